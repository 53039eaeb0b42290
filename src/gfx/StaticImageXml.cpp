/*
 * Copies a picture element's attributes onto an image that may already be set up. Position, angle,
 * alpha, visibility and draw offset are written on every call, with a default for a missing
 * attribute, while name, scale, centre and blending keep the image's own value when not given.
 */
#include "gfx/StaticImageXml.h"

#include <tinyxml.h>

#include <cstdint>

#include "app/XmlHelpers.h"
#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"

void LoadStaticImageXml(StaticImage& image, const TiXmlElement* element, const std::string& folderPrefix)
{
    if (!element) return;
    std::string file = GetXmlString(element, "filename");
    if (file.empty()) file = GetXmlString(element, "image");
    // No file named keeps the name the image had, rather than naming the folder itself.
    if (!file.empty()) image.mTextureName = folderPrefix + file;
    const bool centered = GetXmlBool(element, "pos_is_center", false);
    image.SetPosition(static_cast<float>(GetXmlInt(element, "x", 0)), static_cast<float>(GetXmlInt(element, "y", 0)),
                      centered);
    image.SetAngle(DegToRad(static_cast<float>(GetXmlInt(element, "angle", 0))));
    image.mAlpha = GetXmlFloat(element, "alpha", 1.0f);
    image.SetVisible(GetXmlBool(element, "visible", true, "v"));
    image.mOffsetX = static_cast<float>(GetXmlInt(element, "trancex", 0));
    image.mOffsetY = static_cast<float>(GetXmlInt(element, "trancey", 0));
    const float scaleX = GetXmlFloat(element, "scx", -1.0f);
    const float scaleY = GetXmlFloat(element, "scy", -1.0f);
    // -1 stands for a missing factor, so scx without scy changes nothing, and a factor given as
    // exactly -1 counts as missing. The centre below follows the same rule.
    if (scaleX != -1.0f && scaleY != -1.0f) image.SetScale(scaleX, scaleY);
    const int32_t centerX = GetXmlInt(element, "tcx", -1);
    const int32_t centerY = GetXmlInt(element, "tcy", -1);
    if (centerX != -1 && centerY != -1) image.SetCustomCenter(static_cast<float>(centerX), static_cast<float>(centerY));
    // Tested for presence first: a false value switches the image back to alpha blending, a
    // missing one leaves its mode alone.
    if (element->Attribute("additive"))
        image.SetBlendMode(GetXmlBool(element, "additive", false) ? kBlendAdd : kBlendAlpha);
}
