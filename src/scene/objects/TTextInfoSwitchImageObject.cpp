/*
 * Joins a text object with a two-picture switcher and a separate preview. Drawing and hit testing
 * both ask the switcher for its current picture, so clicks follow a switch without further work.
 * Saved records hold the base part first and the switcher's part after it, and loading reads them
 * in that order.
 */
#include "scene/objects/TTextInfoSwitchImageObject.h"

#include <tinyxml.h>

#include <cmath>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TTextInfoSwitchImageObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TTextInfoObject::Load(element, folder)) return false;
    const TiXmlElement* switcher = element ? element->FirstChildElement("image_switcher") : nullptr;
    if (!mSwitcher.LoadXml(switcher, folder)) {
        // The scene still loads; a picture that is not there is never drawn nor hit.
        TLog::Instance()->Write("textinfoswitch %s: %s, so the missing picture stays without texture", mName.c_str(),
                                !switcher ? "no \"image_switcher\" element"
                                          : "its \"image_switcher\" lacks one of its two \"image\" elements");
    }
    mPreview.FreeTexture();
    // No separator is added, so a folder has to bring its own: "a/" and "b" give "a/b".
    mPreview.mTextureName = (folder.empty() ? std::string("textures/") : folder) + GetXmlString(element, "preview");
    mPreview.SetPosition(static_cast<float>(GetXmlInt(element, "previewx", 0)),
                         static_cast<float>(GetXmlInt(element, "previewy", 0)), false);
    return true;
}

bool TTextInfoSwitchImageObject::HitTest(int32_t x, int32_t y)
{
    StaticImage& picture = mSwitcher.GetCurrent();
    // Cutting toward zero lets a point less than one pixel before the edge count as the first
    // column: 10 against 10.6 gives 0.
    const double px = std::trunc(static_cast<double>(x) - picture.GetX());
    const double py = std::trunc(static_cast<double>(y) - picture.GetY());
    // Far outside the picture is outside its texture too.
    if (!(std::fabs(px) < 1e9) || !(std::fabs(py) < 1e9)) return false;
    // The bound above also turns NaN away, since a comparison with NaN is false, so both casts
    // stay within int.
    return picture.HitTest(static_cast<int>(px), static_cast<int>(py));
}

void TTextInfoSwitchImageObject::Draw(float alphaFactor)
{
    TTextInfoObject::Draw(alphaFactor);
    if (mVisible && mSwitcher.IsEnabled()) mSwitcher.GetCurrent().Draw(1.0f);
}

void TTextInfoSwitchImageObject::LoadResources()
{
    TTextInfoObject::LoadResources();
    mSwitcher.LoadTextures();
    mPreview.SetTexture(mPreview.mTextureName);
}

void TTextInfoSwitchImageObject::FreeResources()
{
    mPreview.FreeTexture();
    TTextInfoObject::FreeResources();
    mSwitcher.FreeTextures();
}

void TTextInfoSwitchImageObject::SaveState(TBaseBuffer& out)
{
    TTextInfoObject::SaveState(out);
    mSwitcher.Save(out);
}

bool TTextInfoSwitchImageObject::LoadState(TBaseBuffer& in)
{
    // Taken before the base part loads, so that a failure in the switcher's part can undo the
    // base's changes too.
    TObjectRecordGuard before(*this);
    // The switcher reads nothing from a record too short for it.
    if (!TTextInfoObject::LoadState(in) || !mSwitcher.Load(in)) {
        before.Restore();
        return false;
    }
    return true;
}
