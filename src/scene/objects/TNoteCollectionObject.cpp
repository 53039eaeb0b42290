/*
 * Dims or brightens a collection picture by a factor that Load takes from the registry record,
 * with later alpha changes passed through the same product.
 */
#include "scene/objects/TNoteCollectionObject.h"

#include "scene/TCollectionsRegistry.h"

namespace {
constexpr float kFaint = 0.3f;
}

void SetNoteAlpha(TObject& note, float factor, float alpha)
{
    const float product = factor * alpha;
    // The qualified call goes past the override, which would call back here without end. A product
    // out of range leaves the alpha unchanged.
    if (product >= 0.0f && product <= 1.0f) note.TObject::SetAlpha(product);
}

bool TNoteCollectionObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mAlphaFactor = 0.0f;
    const Collection_t* collection = FindCollectionRecord(mName);
    if (!collection) return true;
    mTextureName = collection->mPicture;
    mAlphaFactor = kFaint;
    for (const CollectionItem_t& item : collection->mItems)
        if (item.mCollected) mAlphaFactor = 1.0f;
    return true;
}

void TNoteCollectionObject::LoadResources()
{
    TObject::LoadResources();
    SetNoteAlpha(*this, mAlphaFactor, mAlpha);
}

void TNoteCollectionObject::SetAlpha(float alpha)
{
    SetNoteAlpha(*this, mAlphaFactor, alpha);
}
