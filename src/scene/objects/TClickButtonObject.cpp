/*
 * Chooses between two pictures by one flag, which a taken press sets and a release clears. Drawing
 * and hit testing both go through Shown, so the clickable area changes together with the picture.
 */
#include "scene/objects/TClickButtonObject.h"

#include <tinyxml.h>

#include "gfx/StaticImageXml.h"
#include "scene/objects/ImageHit.h"

// A button with one "img" has no pressed picture of its own: it keeps showing the one it has.
bool TClickButtonObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    const TiXmlElement* normal = element->FirstChildElement("img");
    const TiXmlElement* pressed = normal ? normal->NextSiblingElement("img") : nullptr;
    LoadStaticImageXml(mNormalImage, normal, folder);
    LoadStaticImageXml(mPressedImage, pressed ? pressed : normal, folder);
    return true;
}

bool TClickButtonObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    // Cleared first, so a refused press leaves the button up and the base tests the press against
    // the normal picture.
    mPressed = false;
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool taken = TObject::OnMouseDown(event);
    // The press may run reactions that delete the button; the flag is written only if it survived.
    if (taken && alive.IsAlive()) mPressed = true;
    return taken;
}

bool TClickButtonObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    // Cleared whatever the base answers, and before its call, so no member is touched after it.
    mPressed = false;
    return TObject::OnMouseUp(event);
}

bool TClickButtonObject::HitTest(int32_t x, int32_t y)
{
    if (TObject::HitTest(x, y)) return true;
    // The picture adds to the base's own hit area and does not replace it.
    return mVisible && HitsImage(Shown(), x, y);
}

void TClickButtonObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (mVisible) Shown().Draw(alphaFactor);
}

void TClickButtonObject::LoadResources()
{
    TObject::LoadResources();
    mNormalImage.SetTexture(mNormalImage.mTextureName);
    mPressedImage.SetTexture(mPressedImage.mTextureName);
}

void TClickButtonObject::FreeResources()
{
    TObject::FreeResources();
    mNormalImage.FreeTexture();
    mPressedImage.FreeTexture();
}
