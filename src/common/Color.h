// A colour of four floats, red, green, blue and alpha, each from 0 to 1. It lives down here because
// the XML readers of the application core fill it as well as the drawing code.
#pragma once

struct Color_t {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};
