// Reads the common attributes of a picture element into an image: the texture's name (with a folder
// in front), position, angle, alpha, visibility, draw offset, scale, rotation centre and blending.
#pragma once
#include <string>

class StaticImage;
class TiXmlElement;

// Nothing happens for a null element. The texture is only named here; the image loads it later.
void LoadStaticImageXml(StaticImage& image, const TiXmlElement* element, const std::string& folderPrefix);
