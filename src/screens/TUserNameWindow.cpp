/*
 * Asks for a player's name and filters each typed character. SDL text input runs from construction
 * to destruction. The edit field asks AcceptEditChar through its listener, and the opener gets the
 * button id as the result.
 */
#include "screens/TUserNameWindow.h"

#include <SDL.h>

#include "app/StringHelpers.h"
#include "app/TLog.h"
#include "app/TTermins.h"
#include "ui/TMyEditWindow.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr char kLayout[] = "ui/username.xml";
constexpr wchar_t kBrokenSequence = 0xFFFD;
}  // namespace

TUserNameWindow::TUserNameWindow(TFlyWindowListener* listener) : TFlyWindow(listener, true, kLayout)
{
    mId = kWindowId;
    mName = "username";
    mEdit = dynamic_cast<TMyEditWindow*>(FindChild("edit"));
    // Comes before the early return, so the stop in the destructor has a start to match.
    SDL_StartTextInput();
    if (!mEdit) {
        TLog::Instance()->Write("%s has no edit field \"edit\"", kLayout);
        return;
    }
    mEdit->mMaxLength = kMaxNameLength;
    mEdit->mListener = this;
    mEdit->SetText(TTermins::Instance()->GetText("defaultname"), true);
}

TUserNameWindow::~TUserNameWindow()
{
    SDL_StopTextInput();
}

bool TUserNameWindow::IsNameChar(int32_t c)
{
    // The first range is the 64 Cyrillic letters from U+0410 to U+044F; the letter io (U+0401,
    // U+0451) lies outside it and is refused, as are spaces and punctuation.
    return (c >= 0x410 && c <= 0x44F) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool TUserNameWindow::AcceptEditChar(int32_t /*editId*/, int32_t character)
{
    return IsNameChar(character);
}

void TUserNameWindow::OnButtonClick(int32_t /*parentId*/, TMyWindowContainer* /*parent*/, int32_t buttonId,
                                    TMyButton* /*button*/)
{
    // Keeps the window open, so result 1 comes with a name.
    if (buttonId == kConfirmId && GetName().empty()) return;
    Close(buttonId);
}

std::string TUserNameWindow::GetName() const
{
    return mEdit ? WideToUtf8(mEdit->GetText()) : std::string();
}

// U+FFFD, Unicode's replacement character, marks bytes that failed to decode; a single one sends
// the whole name to WidenBytes.
std::wstring PlayerNameText(const std::string& stored)
{
    // Names typed here are UTF-8; a name that is not (written by hand, say) shows byte by byte.
    std::wstring text = Utf8ToWide(stored);
    return text.find(kBrokenSequence) == std::wstring::npos ? text : WidenBytes(stored);
}

TUserNameWindow* ShowUserNameWindow(TFlyWindowListener* listener)
{
    TUserNameWindow* window = new TUserNameWindow(listener);
    TMyWindowManager::Instance()->AddPopup(window, 0.0f);
    return window;
}
