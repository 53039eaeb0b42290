/*
 * Builds the list of cursors, which owns them, and passes updates and drawing on to the current
 * one, a plain pointer into that list. Lookups see only the cursors of the current mode, so one
 * name can stand for both a drawn and a system cursor.
 */
#include "gfx/TGameCursors.h"

#include <SDL.h>

#include "app/TLog.h"
#include "app/XmlHelpers.h"

void TGameCursors::LoadCursors(const TiXmlElement* cursors)
{
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(cursors, "cursor", children);
    for (const TiXmlElement* element : children) {
        std::unique_ptr<TGameCursor> cursor = NewGameCursor(GetXmlBool(element, "system", false));
        cursor->Load(element);
        mCursors.push_back(std::move(cursor));
    }
}

TGameCursor* TGameCursors::Find(const std::string& name) const
{
    // The two flags differ for a drawn cursor in drawn mode and for a system cursor in system
    // mode. The first of several equal names wins.
    for (const auto& cursor : mCursors)
        if (cursor->mName == name && cursor->mSystem != mDrawnMode) return cursor.get();
    return nullptr;
}

void TGameCursors::MakeCurrent(TGameCursor* cursor)
{
    mCurrent = cursor;
    if (mCurrent) mCurrent->Activate();
}

void TGameCursors::Select(const std::string& name)
{
    TGameCursor* cursor = Find(name);
    // Choosing the current cursor again must not activate it, or its animation would start over
    // each time.
    if (cursor && cursor != mCurrent) MakeCurrent(cursor);
}

void TGameCursors::SelectDefault()
{
    if (mCursors.empty()) return;
    TGameCursor* cursor = Find("default");
    if (!cursor && !mNoDefaultLogged) {
        TLog::Instance()->Write("cursors.xml has no \"default\" cursor for the %s mode",
                                mDrawnMode ? "drawn" : "system");
        mNoDefaultLogged = true;
    }
    // Without a default the current cursor becomes null, whereas Select would have kept the old
    // one.
    MakeCurrent(cursor);
}

void TGameCursors::SetDrawnMode(bool drawn)
{
    mDrawnMode = drawn;
    SDL_ShowCursor(drawn ? SDL_DISABLE : SDL_ENABLE);
    if (!mCurrent) return;
    TGameCursor* cursor = Find(mCurrent->mName);
    // If the new mode lacks this name, the old cursor stays current and Draw skips it.
    if (cursor && cursor != mCurrent) MakeCurrent(cursor);
}

void TGameCursors::Update(float dt)
{
    if (mInsideWindow && mEnabled && mCurrent) mCurrent->Update(dt);
    SDL_ShowCursor(mDrawnMode ? SDL_DISABLE : SDL_ENABLE);
}

void TGameCursors::Draw()
{
    // In system mode the system pointer shows; a drawn cursor kept current must not add a second one.
    if (!mInsideWindow || !mEnabled || !mCurrent || !mDrawnMode || mCurrent->mSystem) return;
    mCurrent->DrawAtMouse(mMouseX, mMouseY);
}

void TGameCursors::ClearCursors()
{
    // Cleared first, since the pointer would dangle once the list is emptied.
    mCurrent = nullptr;
    mCursors.clear();
}

void LoadGameCursors(const std::string& path)
{
    TiXmlElement* root = LoadXmlFile(path);
    if (!root) return;
    TGameCursors* cursors = TGameCursors::Instance();
    cursors->LoadCursors(root->FirstChildElement("cursors"));
    // Images come before SelectDefault, whose activation needs the texture's size.
    for (const auto& cursor : cursors->GetCursors()) cursor->LoadImage();
    cursors->SelectDefault();
    FreeXmlFile();
}
