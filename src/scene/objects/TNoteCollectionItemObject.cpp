/*
 * Finds the registry's item by the object's name and shows its picture at full or faint strength.
 * Load sets mAlphaFactor once, and both LoadResources and SetAlpha pass it to SetNoteAlpha. The
 * points text has its own fade, started by enter and leave and advanced in Update. Without an item
 * the factor stays 0 and the text empty.
 */
#include "scene/objects/TNoteCollectionItemObject.h"

#include <cstdio>

#include "app/TTermins.h"
#include "app/XmlHelpers.h"
#include "scene/TCollectionsRegistry.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TNoteCollectionObject.h"
#include "ui/TSimpleTextImage.h"

namespace {
constexpr float kFaint = 0.3f;
}

TNoteCollectionItemObject::TNoteCollectionItemObject() : mPointsText(std::make_unique<TSimpleTextImage>())
{
    mPointsText->SetFont("default");
    mPointsText->mTextColor = Color_t{0.0f, 0.0f, 0.0f, 1.0f};
    mPointsText->SetSize(100, 20);
    mPointsText->SetAlpha(0.0f);
}

TNoteCollectionItemObject::~TNoteCollectionItemObject() = default;

bool TNoteCollectionItemObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mFadeTime = ReadObjectSeconds(element, "text_alpha_time", 0.2f, mName, false);
    mPointsText->SetPosition(GetXmlInt(element, "tx", 0), GetXmlInt(element, "ty", 0));
    mAlphaFactor = 0.0f;
    mPointsText->SetText("");
    mItem = FindCollectionItem(mName);
    if (!mItem) return true;
    mTextureName = mItem->mPicture;
    mAlphaFactor = mItem->mCollected ? 1.0f : kFaint;
    char points[16];
    // The longest int takes 11 characters with its sign; the blank and the end mark make 13 of the
    // 16.
    std::snprintf(points, sizeof points, "%d ", mItem->mPoints);
    mPointsText->mText = TTermins::Instance()->Widen(points) + TTermins::Instance()->GetText("points");
    mCheckOnlyBounds = true;
    return true;
}

void TNoteCollectionItemObject::LoadResources()
{
    TObject::LoadResources();
    SetNoteAlpha(*this, mAlphaFactor, mAlpha);
}

void TNoteCollectionItemObject::SetAlpha(float alpha)
{
    SetNoteAlpha(*this, mAlphaFactor, alpha);
}

void TNoteCollectionItemObject::OnMouseEnter(int32_t x, int32_t y)
{
    if (!mItem || !mItem->mCollected) return;
    const float from = mTextFade.GetValue();
    // The time shrinks with the way left, so the fade keeps its speed when the pointer returns
    // midway: from 0.25 with a fade time of 0.2 it takes 0.15 seconds.
    mTextFade.Start(from, 1.0f, (1.0f - from) * mFadeTime, true);
}

void TNoteCollectionItemObject::OnMouseLeave(int32_t x, int32_t y)
{
    // Needs no test of the item: a text that never appeared fades from 0 to 0 in no time.
    const float from = mTextFade.GetValue();
    mTextFade.Start(from, 0.0f, from * mFadeTime, true);
}

bool TNoteCollectionItemObject::Update(float dt)
{
    TObject::Update(dt);
    mTextFade.Update(dt);
    mPointsText->SetAlpha(mTextFade.GetValue());
    return false;
}

void TNoteCollectionItemObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    // Drawn after the picture, with the alpha Update took from the fade; alphaFactor is not passed
    // on.
    if (mVisible) mPointsText->Draw();
}
