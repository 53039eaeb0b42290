/*
 * Steps round a ring of pictures by driving the fade of the current one alone. Activate starts its
 * fade to 0, Update advances it, and once it has ended at 0 ShowNext moves the index on and starts
 * the next picture's fade to 1. Load must fill the list first; with an empty list mCurrent is -1,
 * CurrentPicture gives null and the other methods do nothing of their own.
 */
#include "scene/objects/TChangeOnActivateObject.h"

#include <tinyxml.h>

#include <cmath>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImageXml.h"
#include "scene/objects/PuzzleParts.h"

TChangeOnActivateObject::TChangeOnActivateObject() = default;
TChangeOnActivateObject::~TChangeOnActivateObject() = default;

bool TChangeOnActivateObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mFadeTime = GetXmlFloat(element, "alpha_time", 0.1f);
    if (!std::isfinite(mFadeTime)) {
        TLog::Instance()->Write("change on activate %s: \"alpha_time\" is no number, 0.1 used", mName.c_str());
        mFadeTime = 0.1f;
    }
    mPictures.clear();
    for (const TiXmlElement* img = element->FirstChildElement("img"); img; img = img->NextSiblingElement("img")) {
        auto picture = std::make_unique<AlphaStaticImage>();
        LoadStaticImageXml(*picture, img, folder);
        mPictures.push_back(std::move(picture));
    }
    // The default -1 stands for "no start given" and takes the first picture without a call to
    // CheckIndex.
    const int32_t start = GetXmlInt(element, "cur_idx", -1);
    if (mPictures.empty()) {
        TLog::Instance()->Write("change on activate %s has no \"img\" to show", mName.c_str());
        mCurrent = -1;
    } else if (start == -1 || !CheckIndex(start, mPictures.size(), mName, "\"cur_idx\"")) {
        mCurrent = 0;
    } else {
        mCurrent = start;
    }
    return true;
}

AlphaStaticImage* TChangeOnActivateObject::CurrentPicture() const
{
    if (mCurrent < 0 || static_cast<size_t>(mCurrent) >= mPictures.size()) return nullptr;
    return mPictures[static_cast<size_t>(mCurrent)].get();
}

bool TChangeOnActivateObject::IsFading() const
{
    const AlphaStaticImage* current = CurrentPicture();
    // Both halves of a change count as fading, the way out and the way in.
    return current && !current->mFade.mDone;
}

void TChangeOnActivateObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    AlphaStaticImage* current = CurrentPicture();
    if (!current || IsFading()) return;
    // The fade starts from the alpha the picture has now rather than from 1, so a half-transparent
    // picture does not jump.
    current->StartFade(current->mAlpha, 0.0f, mFadeTime);
    // A picture that is already transparent has nothing to fade: the next one comes in at once.
    if (current->mFade.mDone) ShowNext();
}

void TChangeOnActivateObject::ShowNext()
{
    // With three pictures index 2 gives 3 % 3 = 0. A single picture follows itself: it fades out
    // and comes back. The callers have already found a current picture, so the size is not zero
    // here.
    mCurrent = (mCurrent + 1) % static_cast<int32_t>(mPictures.size());
    CurrentPicture()->StartFade(0.0f, 1.0f, mFadeTime);
}

// The picture passes through transparency: the next one starts once the old one is fully gone.
bool TChangeOnActivateObject::Update(float dt)
{
    TObject::Update(dt);
    AlphaStaticImage* current = CurrentPicture();
    if (!current || current->mFade.mDone) return false;
    // The alpha tells the two fades apart: one that ended at 0 brings the next picture, one that
    // ended at 1 leaves its picture at rest.
    if (current->Update(dt) && current->mAlpha == 0.0f) ShowNext();
    return false;
}

void TChangeOnActivateObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (!mVisible) return;
    if (AlphaStaticImage* current = CurrentPicture()) current->Draw(mAlpha * alphaFactor);
}

void TChangeOnActivateObject::LoadResources()
{
    TObject::LoadResources();
    for (const auto& picture : mPictures) picture->SetTexture(picture->mTextureName);
}

void TChangeOnActivateObject::FreeResources()
{
    TObject::FreeResources();
    // The list and mCurrent stay, so LoadResources can fetch the textures again by the names kept
    // in the pictures.
    for (const auto& picture : mPictures) picture->FreeTexture();
}
