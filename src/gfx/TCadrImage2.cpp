/*
 * Plays a row of separate pictures, each shown for mKeyTime, instead of the frames of one sheet.
 * Load makes one item per child element, Update moves mKey along them, and Draw places and draws
 * the current item alone. While mPlaying is false, Update changes nothing and Draw shows nothing;
 * Restart sets it.
 */
#include "gfx/TCadrImage2.h"

#include "app/XmlHelpers.h"
#include "gfx/DrawState.h"

void TCadrImage2Item::Load(const TiXmlElement* element, const std::string& folder)
{
    mName = GetXmlString(element, "name", "");
    // An empty name stays empty instead of turning into the bare folder, so SetTexture loads
    // nothing for it.
    if (!mName.empty()) mName = folder + mName;
    mImage.mTextureName = mName;
    mX = GetXmlInt(element, "x", 0);
    mY = GetXmlInt(element, "y", 0);
}

void TCadrImage2::Load(const TiXmlElement* element, bool loadTextures, const std::string& folder)
{
    mKeyTime = GetXmlFloat(element, "time", 0.2f);
    mX = static_cast<float>(GetXmlInt(element, "x", 0));
    mY = static_cast<float>(GetXmlInt(element, "y", 0));
    const float scaleX = GetXmlFloat(element, "scalex", 1.0f);
    const float scaleY = GetXmlFloat(element, "scaley", 1.0f);
    mKeyAlpha = GetXmlFloat(element, "a", 1.0f);
    mKeyAngle = DegToRad(GetXmlFloat(element, "angle", 0.0f));
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(element, "item", children);
    mItems.clear();
    for (const TiXmlElement* child : children) {
        auto item = std::make_unique<TCadrImage2Item>();
        item->Load(child, folder);
        mItems.push_back(std::move(item));
    }
    mKeyCount = static_cast<int32_t>(mItems.size());
    if (loadTextures) LoadTextures();
    // Position and scale are handed on to the items, so both calls must come after the items are
    // made.
    SetPosition(mX, mY, false);
    SetScale(scaleX, scaleY);
    const int32_t blend = GetXmlBool(element, "additive", false) ? kBlendAdd : kBlendAlpha;
    for (auto& item : mItems) item->mImage.SetBlendMode(blend);
}

void TCadrImage2::LoadTextures()
{
    // Loads by the item's own mName, which FreeTextures leaves alone, so textures can be freed and
    // loaded again.
    for (auto& item : mItems) item->mImage.SetTexture(item->mName);
}

void TCadrImage2::FreeTextures()
{
    for (auto& item : mItems) item->mImage.FreeTexture();
}

void TCadrImage2::SetPosition(float x, float y, bool centered)
{
    mX = x;
    mY = y;
    for (auto& item : mItems) {
        // The fraction is cut off: 10.7 places the items from 10, while mX keeps 10.7.
        item->mBaseX = static_cast<int32_t>(x);
        item->mBaseY = static_cast<int32_t>(y);
        item->mCentered = centered;
    }
}

void TCadrImage2::SetScale(float sx, float sy)
{
    DrawObject::SetScale(sx, sy);
    for (auto& item : mItems) item->mImage.SetScale(sx, sy);
}

void TCadrImage2::Restart()
{
    mElapsed = 0.0f;
    mKey = 0;
    mPlaying = true;
}

// Null without items; a key out of range goes back to 0. The item belongs to mItems, so the
// pointer dies with the next Load.
TCadrImage2Item* TCadrImage2::CurrentItem()
{
    if (mItems.empty()) return nullptr;
    if (mKey < 0 || mKey >= static_cast<int32_t>(mItems.size())) mKey = 0;
    return mItems[static_cast<size_t>(mKey)].get();
}

bool TCadrImage2::Update(float dt)
{
    if (!mPlaying) return true;
    mElapsed += dt;
    // At most one key per call, and the time left over is dropped: with mKeyTime 0.2, a dt of 0.5
    // moves one key.
    if (mKeyTime <= mElapsed) {
        ++mKey;
        mElapsed = 0.0f;
        const int32_t count = static_cast<int32_t>(mItems.size());
        // Past the last of four keys this gives 3 or 0; the count test keeps an empty list from
        // giving -1.
        if (mKey >= count) mKey = mStayOnLastKey && count > 0 ? count - 1 : 0;
    }
    if (TCadrImage2Item* item = CurrentItem()) item->mAngle = mKeyAngle;
    return false;
}

void TCadrImage2::Draw(float parentAlpha)
{
    if (!mPlaying) return;
    TCadrImage2Item* item = CurrentItem();
    if (!item) return;
    item->mImage.SetAngle(item->mAngle);
    // The item's own offset is added to the base here, at draw time, so SetPosition only has to
    // store the base.
    item->mImage.SetPosition(static_cast<float>(item->mBaseX + item->mX), static_cast<float>(item->mBaseY + item->mY),
                             item->mCentered);
    item->mImage.Draw(mKeyAlpha * parentAlpha);
}
