/*
 * Fills two pictures from XML, loads and frees their textures, and keeps the flag and the enabled
 * switch through a save. LoadXml sets just the texture names and positions, so LoadTextures has to
 * follow before there is anything to draw.
 */
#include "scene/objects/TImageSwitcher.h"

#include <tinyxml.h>

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"

namespace {
bool ReadPicture(StaticImage& picture, const TiXmlElement* element, const std::string& folder)
{
    // Emptied first, so that reloading with an element missing leaves no name or texture of the
    // earlier picture.
    picture.FreeTexture();
    picture.mTextureName.clear();
    picture.SetPosition(0.0f, 0.0f, false);
    if (!element) return false;
    picture.mTextureName = folder + GetXmlString(element, "filename");
    picture.SetPosition(static_cast<float>(GetXmlInt(element, "x", 0)), static_cast<float>(GetXmlInt(element, "y", 0)),
                        false);
    return true;
}
}  // namespace

bool TImageSwitcher::LoadXml(const TiXmlElement* element, const std::string& folder)
{
    mFlag = element ? GetXmlBool(element, "flag", false) : false;
    const TiXmlElement* first = element ? element->FirstChildElement("image") : nullptr;
    const TiXmlElement* second = first ? first->NextSiblingElement("image") : nullptr;
    const bool hasFirst = ReadPicture(mPictures[0], first, folder);
    const bool hasSecond = ReadPicture(mPictures[1], second, folder);
    return hasFirst && hasSecond;
}

void TImageSwitcher::LoadTextures()
{
    for (StaticImage& picture : mPictures)
        if (!picture.mTextureName.empty()) picture.SetTexture(picture.mTextureName);
}

void TImageSwitcher::FreeTextures()
{
    for (StaticImage& picture : mPictures) picture.FreeTexture();
}

bool TImageSwitcher::Load(TBaseBuffer& in)
{
    // A record shorter than its two bytes leaves both switches as they were.
    if (in.GetBytesLeft() < 2) return false;
    mFlag = in.ReadByte() != 0;
    mEnabled = in.ReadByte() != 0;
    return true;
}

void TImageSwitcher::Save(TBaseBuffer& out)
{
    out.WriteBool(mFlag);
    out.WriteBool(mEnabled);
}

Point_t TImageSwitcher::GetCentre()
{
    // The first picture gives the centre whichever one is shown. The sum is made in 64 bits, so a
    // position near the int32 limit is clamped instead of overflowing.
    StaticImage& first = mPictures[0];
    return Point_t(ClampToInt32(int64_t{SaturateToInt32(first.GetX())} + first.GetWidth() / 2),
                   ClampToInt32(int64_t{SaturateToInt32(first.GetY())} + first.GetHeight() / 2));
}

bool TImageSwitcher::Toggle()
{
    mFlag = !mFlag;
    return true;
}
