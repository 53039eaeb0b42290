// The two texture draws the engine needs beyond stock SDL2, built on SDL 2.26's float copy and
// geometry calls. They keep clear of SDL's prefix so that a later SDL cannot clash with them.
#pragma once
#include <SDL.h>

// Draws the source rectangle scaled by the two factors with its top-left corner at the destination,
// rotated by the angle (radians, clockwise on screen) about the centre. The centre is in source
// pixels from the source rectangle's top-left corner, so it scales with the image.
int RenderCopyExFloat(SDL_Renderer* renderer, SDL_Texture* texture, float srcX, float srcY, float srcW, float srcH,
                      float dstX, float dstY, float scaleX, float scaleY, double angle, float centerX, float centerY,
                      SDL_RendererFlip flip);

// Draws the texture over count vertices (count / 3 triangles). SDL's geometry ignores the texture's
// colour and alpha modulation, so they are multiplied into the vertex colours here.
int RenderCopyExTri(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count);
