/*
 * Draws the picture that matches the current position of a spinner found by name. OnSceneShow
 * looks the spinner up and takes a life watch on it, and Draw asks for its position each time, so
 * no change has to be reported here. Since the spinner belongs to another part of the room and may
 * go away first, the raw pointer is read through GetSpinner.
 */
#include "scene/objects/TSpinnerEchoObject.h"

#include <tinyxml.h>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImageXml.h"
#include "scene/TGameSpace.h"
#include "scene/objects/TSpinnerObject.h"

bool TSpinnerEchoObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mSpinnerName = GetXmlString(element, "objname", "");
    // Emptied first, so a second Load does not add to the pictures of the first.
    mImages.clear();
    for (const TiXmlElement* child = element->FirstChildElement("img"); child;
         child = child->NextSiblingElement("img")) {
        auto image = std::make_unique<StaticImage>();
        LoadStaticImageXml(*image, child, folder);
        mImages.push_back(std::move(image));
    }
    return true;
}

// Every part of the name but the last is a pocket inside the scene reached so far, starting from
// the top scene; the last part is the spinner in the scene reached.
TSpinnerObject* TSpinnerEchoObject::FindSpinner() const
{
    TGameSpace* scene = GetTopScene();
    std::string rest = mSpinnerName;
    for (size_t dot = rest.find('.'); scene && dot != std::string::npos; dot = rest.find('.')) {
        scene = scene->FindPocket(rest.substr(0, dot));
        // Drops the part just used and its dot: "drawer.dial" looks up the pocket "drawer" and
        // leaves "dial", which has no dot and ends the loop.
        rest.erase(0, dot + 1);
    }
    // The name is empty here when "objname" is missing or ends in a dot.
    if (!scene || rest.empty()) return nullptr;
    // An object of that name that is no spinner counts as not found.
    return dynamic_cast<TSpinnerObject*>(scene->FindObject(rest));
}

TSpinnerObject* TSpinnerEchoObject::GetSpinner() const
{
    // The watch is asked before the pointer is handed out, so callers get null instead of a
    // dangling pointer.
    return mSpinner && mSpinnerAlive.IsAlive() ? mSpinner : nullptr;
}

void TSpinnerEchoObject::OnSceneShow()
{
    TObject::OnSceneShow();
    // A spinner still alive is kept. One that is gone or was not found is searched for again at
    // each show.
    if (GetSpinner()) return;
    mSpinner = FindSpinner();
    if (!mSpinner) {
        if (!mMissingTold)
            TLog::Instance()->Write("spinner_echo %s: no spinner \"%s\" to follow", mName.c_str(),
                                    mSpinnerName.c_str());
        mMissingTold = true;
        return;
    }
    mSpinnerAlive = mSpinner->GetReactions().Watch();
    // Too few pictures is only logged, and Draw skips the positions that have none.
    if (mSpinner->GetImageCount() > mImages.size())
        TLog::Instance()->Write("spinner_echo %s: %zu pictures for the %zu of spinner \"%s\", the rest show nothing",
                                mName.c_str(), mImages.size(), mSpinner->GetImageCount(), mSpinnerName.c_str());
}

void TSpinnerEchoObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    const TSpinnerObject* spinner = GetSpinner();
    if (!mVisible || !spinner) return;
    const int32_t position = spinner->GetPosition();
    // The sign is tested first, because a negative position cast to size_t would turn into a huge
    // index.
    if (position < 0 || static_cast<size_t>(position) >= mImages.size()) return;
    mImages[position]->Draw(alphaFactor);
}

void TSpinnerEchoObject::LoadResources()
{
    TObject::LoadResources();
    // Each picture loads from the texture name it kept from Load, so resources can be freed and
    // loaded again without the XML.
    for (const auto& image : mImages) image->SetTexture(image->mTextureName);
}

void TSpinnerEchoObject::FreeResources()
{
    TObject::FreeResources();
    for (const auto& image : mImages) image->FreeTexture();
}
