/*
 * Keys and typed characters enter through OnKeyDown and OnTextInput, which ask the listener and
 * pass what it accepts to HandleInput. That one step edits the text, moves the caret, applies the
 * limits, scrolls, and lets the listener refuse the result, which puts the earlier state back. The
 * mouse handlers change only the caret, the selection anchor and the scroll, using CharIndexAt to
 * turn a position into an index. DrawSelf paints from these same fields, and every width comes
 * from the font of mTextImage, so without a font widths count as 0.
 */
#include "ui/TMyEditWindow.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TDrawBlendScope.h"
#include "app/TTermins.h"
#include "gfx/DrawState.h"
#include "gfx/TGameCursors.h"
#include "gfx/font/TMyFont.h"
#include "ui/TSimpleTextImage.h"
#include "ui/layout/TUIText.h"

namespace {
// These have the values of SDL's own key codes for the three keys, so they can stand beside the
// SDLK_ names in one switch.
constexpr int32_t kKeyBackspace = 8;
constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyDelete = 127;
constexpr int32_t kTextInset = 4;  // the text starts this far right of the box's edge
// The caret and the highlight start this far below the top of the box and end this far above its
// bottom.
constexpr int32_t kCaretInset = 5;

// The alpha argument takes the place of the colour's own. Clamping comes before the cast because a
// negative float has no defined unsigned value; fractions are cut, so 0.35 becomes 89.
uint32_t ArgbOf(const Color_t& color, float alpha)
{
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return Color32_t(byte(color.r), byte(color.g), byte(color.b), byte(alpha)).mValue;
}

// A fill that blends: the renderer's draw colour is opaque unless told otherwise.
void FillBlended(const SDL_Rect& rect, const Color_t& color)
{
    if (!gRenderer || !gRenderer->renderer) return;
    const TDrawBlendScope blend(gRenderer->renderer, SDL_BLENDMODE_BLEND);
    FillRect(rect, color);
}

// This list must match the key cases in HandleInput: a case added there is not reached from
// OnKeyDown until its key is listed here too.
bool IsEditingKey(int32_t key)
{
    return key == kKeyBackspace || key == kKeyEnter || key == kKeyDelete || key == SDLK_HOME || key == SDLK_END ||
           key == SDLK_RIGHT || key == SDLK_LEFT;
}
}  // namespace

TMyEditWindow::TMyEditWindow(TMyWindow* parent)
{
    mWidth = 300;
    mHeight = 100;
    // Shown as they are until a layout gives colours of its own.
    mColors = {Color_t{0.0f, 0.0f, 0.0f, 0.0f}, Color_t{1.0f, 1.0f, 1.0f, 1.0f}, Color_t{1.0f, 1.0f, 1.0f, 1.0f},
               Color_t{1.0f, 1.0f, 1.0f, 0.35f}, Color_t{0.0f, 0.0f, 0.0f, 1.0f}};
    // Made before any layout is applied, since the other methods use it without a null check.
    mTextImage = std::make_unique<TSimpleTextImage>();
    mTextImage->SetFont("default");
    mTextImage->mTextAlign = TSimpleTextImage::kAlignLeft;
    mTextImage->mTextColor = mColors[kTextColor];
    // The search keeps the box from being listed twice under its parent.
    if (parent && std::find(parent->mChildren.begin(), parent->mChildren.end(), this) == parent->mChildren.end())
        parent->AddChild(this);
}

// Defined here, where TSimpleTextImage is a complete type, as the unique_ptr needs for deleting
// it.
TMyEditWindow::~TMyEditWindow() = default;

// A null record leaves the constructor's values. The text, the listener and the two limits are not
// set here.
void TMyEditWindow::ApplyInfo(TUIEdit* info)
{
    if (!info) return;
    mX = info->mX;
    mY = info->mY;
    mWidth = info->mW;
    mHeight = info->mH;
    mTextImage->mX = info->mX;
    mTextImage->mY = info->mY;
    mTextImage->SetFont(info->mFont);
    mTextImage->mWidth = info->mW;
    mTextImage->mHeight = info->mH;
    mTextImage->mTextAlign = info->mFlags;
    mId = info->mId;
    mName = info->mName;
    mHandCursor = info->mFinger;
    mDrawOutline = info->mDrawOutline;
    // The order must follow ColorIndex, because the loop below pairs the entries by position.
    const Color_t given[] = {info->mBackColor, info->mOutlineColor, info->mTextColor, info->mHiliteColor,
                             info->mHiliteTextColor};
    for (size_t i = 0; i < mColors.size(); ++i)
        if (IsColorGiven(given[i])) mColors[i] = given[i];
    mTextImage->mTextColor = mColors[kTextColor];
}

// The range is half open and its end is cut to the text: for "abc", from 1 to 9 measures "bc".
int32_t TMyEditWindow::TextWidth(size_t from, size_t to) const
{
    TMyFont* font = mTextImage->mFont;
    if (!font || from >= to || from >= mText.size()) return 0;
    return font->StringWidthW(mText.substr(from, std::min(to, mText.size()) - from));
}

// Measures a candidate that is not yet in mText, so it cannot use TextWidth. With the default
// limit of 10, an eleventh character fails.
bool TMyEditWindow::Fits(const std::wstring& text) const
{
    if (mMaxLength != -1 && static_cast<int32_t>(text.size()) > mMaxLength) return false;
    if (mMaxWidth > 0 && mTextImage->mFont && mTextImage->mFont->StringWidthW(text) > mMaxWidth) return false;
    return true;
}

void TMyEditWindow::RestartBlink()
{
    mBlinkTime = 0.0f;
    mCaretOn = true;
}

// Time beyond the period is dropped, so a long frame toggles the caret once. With the default
// period it is shown for one second and hidden for the next.
bool TMyEditWindow::Update(float dt)
{
    TMyWindowContainer::Update(dt);
    mBlinkTime += dt;
    if (mBlinkTime >= mBlinkPeriod) {
        mBlinkTime = 0.0f;
        mCaretOn = !mCaretOn;
    }
    return false;
}

void TMyEditWindow::HandleInput(int32_t key, int32_t character)
{
    // Kept for the very end, where the listener may still refuse the finished text.
    const std::wstring oldText = mText;
    const int32_t oldCaret = mCaret, oldAnchor = mSelAnchor, oldScroll = mScroll;
    const bool selection = HasSelection();
    // The anchor may lie on either side of the caret, so the ends are sorted: caret 2 and anchor 5
    // give low 2 and high 5. Without a selection both equal the caret.
    const int32_t low = selection ? std::min(mCaret, mSelAnchor) : mCaret;
    const int32_t high = selection ? std::max(mCaret, mSelAnchor) : mCaret;
    const int32_t length = static_cast<int32_t>(mText.size());
    bool keepSelection = false;
    auto eraseSelection = [&] {
        mText.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
        mCaret = low;
    };
    switch (key) {
    case kKeyBackspace:
        if (mText.empty()) break;
        if (selection)
            eraseSelection();
        else if (mCaret > 0 && mCaret <= length) {
            mText.erase(static_cast<size_t>(mCaret - 1), 1);
            --mCaret;
        }
        break;
    // Enter leaves the text alone, but still goes through the common steps below, which drop the
    // selection.
    case kKeyEnter:
        if (mEditListener) mEditListener->OnEditEnter(mId, mText);
        break;
    case kKeyDelete:
        if (mText.empty()) break;
        if (selection)
            eraseSelection();
        else if (mCaret >= 0 && mCaret < length)
            mText.erase(static_cast<size_t>(mCaret), 1);
        break;
    case SDLK_HOME:
        mCaret = 0;
        break;
    case SDLK_END:
        mCaret = length;
        break;
    // A selection collapses to its right end. Otherwise the caret may step one past the text here,
    // and the clamp after the switch brings it back; Left works the same way at 0.
    case SDLK_RIGHT:
        mCaret = selection ? high : mCaret + 1;
        break;
    case SDLK_LEFT:
        mCaret = selection ? low : mCaret - 1;
        break;
    default: {
        // Keys carry no character: only typed text is inserted, and only glyphs the font has.
        const wchar_t c = static_cast<wchar_t>(character);
        TMyFont* font = mTextImage->mFont;
        // Testing for 0 first keeps the listener from being asked about keys without a character.
        // A character from OnTextInput has been asked about once already, so the answer should not
        // depend on the number of calls.
        if (character == 0 || !font || font->StringWidthW(std::wstring(1, c)) < 1 ||
            (mEditListener && !mEditListener->AcceptEditChar(mId, character))) {
            keepSelection = true;
            break;
        }
        // Built in a copy so that a refusal costs neither text nor selection. Typing "a" over
        // characters 1 to 3 of "hello" gives "hao" with the caret at 2.
        std::wstring edited = mText;
        const int32_t at = std::clamp(low, 0, length);
        edited.erase(static_cast<size_t>(at), static_cast<size_t>(std::clamp(high, at, length) - at));
        edited.insert(static_cast<size_t>(at), 1, c);
        // At a limit the character is refused; the text already there stays whole.
        if (!Fits(edited)) {
            keepSelection = true;
            break;
        }
        mText = edited;
        mCaret = at + 1;
        ScrollToCaret(false);
        break;
    }
    }
    // SetText does not check the limits, so a text that was set too long is cut here at the next
    // editing step.
    if (mMaxLength != -1 && static_cast<int32_t>(mText.size()) > mMaxLength)
        mText.resize(static_cast<size_t>(std::max(mMaxLength, 0)));
    if (mMaxWidth > 0)
        while (!mText.empty() && TextWidth(0, mText.size()) > mMaxWidth) mText.pop_back();
    // Clamped before the comparison, so pressing Left at the start does not restart the blink.
    mCaret = std::clamp(mCaret, 0, static_cast<int32_t>(mText.size()));
    if (mCaret != oldCaret) RestartBlink();
    ScrollToCaret(true);
    if (!keepSelection || mSelAnchor == mCaret) mSelAnchor = -1;
    if (mSelAnchor > static_cast<int32_t>(mText.size())) mSelAnchor = -1;
    // Asked last, and after plain caret moves as well. Text, caret, anchor and scroll go back
    // together, since the indices are only meaningful for the text they belong to.
    if (mEditListener && !mEditListener->AcceptEditText(mId, mText)) {
        mText = oldText;
        mCaret = oldCaret;
        mSelAnchor = oldAnchor;
        mScroll = oldScroll;
    }
}

// In "ab cd" with the caret at 4, the start moves back to 3 and the end to 5, selecting "cd". With
// no valid character on either side, the old selection stays.
void TMyEditWindow::SelectWord()
{
    const int32_t length = static_cast<int32_t>(mText.size());
    int32_t start = std::clamp(mCaret, 0, length);
    int32_t end = start;
    while (start > 0 && IsValidChar(mText[static_cast<size_t>(start - 1)])) --start;
    while (end < length && IsValidChar(mText[static_cast<size_t>(end)])) ++end;
    if (start == end) return;
    mSelAnchor = start;
    mCaret = end;
    ScrollToCaret(true);
}

void TMyEditWindow::SetTextNarrow(const std::string& text, bool resetScroll)
{
    SetText(TTermins::Instance()->Widen(text), resetScroll);
}

// Neither the limits nor the listener are consulted. For an empty text the anchor and the caret
// are both 0, which counts as no selection.
void TMyEditWindow::SetText(const std::wstring& text, bool resetScroll)
{
    mText = text;
    mCaret = static_cast<int32_t>(mText.size());
    mSelAnchor = 0;
    if (resetScroll)
        mScroll = 0;
    else
        ScrollToCaret(true);
}

// Only SelectWord uses this, to find the ends of a word; it does not restrict typing.
bool TMyEditWindow::IsValidChar(int32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A character is passed once x reaches its middle plus 5: with characters 10 wide and no scroll, x
// 9 gives index 0 and x 10 gives 1. The result is never below the scroll, even for an x left of
// the box.
int32_t TMyEditWindow::CharIndexAt(int32_t x)
{
    // Counted from the first drawn character, so a click in a scrolled box lands where it points.
    const int32_t length = static_cast<int32_t>(mText.size());
    const int32_t scroll = std::clamp(mScroll, 0, length);
    int32_t index = scroll;
    for (int32_t i = scroll; i < length; ++i) {
        const int32_t w1 = TextWidth(static_cast<size_t>(scroll), static_cast<size_t>(i));
        const int32_t w2 = TextWidth(static_cast<size_t>(scroll), static_cast<size_t>(i + 1));
        if (x >= (w1 + w2) / 2 + 5) index = i + 1;
    }
    return index;
}

void TMyEditWindow::ScrollToCaret(bool fast)
{
    // The fast step can overshoot to the left and so show text before the caret: scroll 12 with
    // caret 5 becomes 2, where single steps would stop at 5.
    const int32_t step = fast ? 10 : 1;
    while (mScroll > mCaret) mScroll = std::max(mScroll - step, 0);
    if (mWidth <= 9) return;  // no room to show a scrolled text: a box this narrow never scrolls
    const int32_t length = static_cast<int32_t>(mText.size());
    // Never past the caret, nor past the last character: the loop ends whatever the glyph widths.
    const int32_t limit = std::max(0, std::min(mCaret, length - 1));
    // The caret must end up less than mWidth - 8 from the first drawn character. In a box 108
    // wide, with 15 characters of 10 and the caret at the end, single steps stop at scroll 6 and
    // the fast step at 10.
    while (mScroll < limit &&
           TextWidth(0, static_cast<size_t>(mCaret)) - TextWidth(0, static_cast<size_t>(mScroll)) >= mWidth - 8)
        mScroll = std::min(mScroll + step, limit);
}

// Painted from back to front: highlight, caret, text, outline.
void TMyEditWindow::DrawSelf()
{
    TMyFont* font = mTextImage->mFont;
    const int32_t left = mX + mDrawOffsetX;
    const int32_t top = mY + mDrawOffsetY;
    const float alpha = GetDrawAlpha();
    const int32_t length = static_cast<int32_t>(mText.size());
    const int32_t scroll = std::clamp(mScroll, 0, length);
    const auto offsetOf = [&](int32_t index) {
        return TextWidth(0, static_cast<size_t>(index)) - TextWidth(0, static_cast<size_t>(scroll));
    };
    // Only what fits in the box is drawn.
    int32_t end = scroll;
    while (end < length && offsetOf(end + 1) <= mWidth - kTextInset) ++end;
    if (HasSelection()) {
        // Only the visible part is highlighted: a selection from 2 to 8 with characters 4 to 6 in
        // view is painted from 4 to 7.
        const int32_t from = std::clamp(std::min(mCaret, mSelAnchor), scroll, end);
        const int32_t to = std::clamp(std::max(mCaret, mSelAnchor), scroll, end);
        if (to > from) {
            Color_t hilite = mColors[kHiliteColor];
            hilite.a *= alpha;
            FillBlended(SDL_Rect{left + kTextInset + offsetOf(from), top + kCaretInset, offsetOf(to) - offsetOf(from),
                                 mHeight - 2 * kCaretInset},
                        hilite);
        }
    }
    if (mCaretOn) {
        const int32_t caretX = std::min(kTextInset + offsetOf(std::clamp(mCaret, scroll, length)), mWidth - 8);
        Color_t caret = mColors[kOutlineColor];
        caret.a *= alpha;
        FillBlended(SDL_Rect{left + caretX, top + kCaretInset, 1, mHeight - 2 * kCaretInset}, caret);
    }
    if (font && end > scroll) {
        // Centres the text by its ascent: an ascent of 20 in a box 100 high puts the baseline 59
        // below the top.
        const int32_t baseline = top + (font->GetAscent() + mHeight) / 2 - 1;
        // Without a selection, -1 clamps to the scroll, so the first two runs are empty and the
        // third draws everything in the text colour.
        const int32_t selFrom = HasSelection() ? std::min(mCaret, mSelAnchor) : -1;
        const int32_t selTo = HasSelection() ? std::max(mCaret, mSelAnchor) : -1;
        // Three runs, the selected one in the highlight text colour, all left-aligned so that they
        // agree with the caret.
        const int32_t cuts[] = {scroll, std::clamp(selFrom, scroll, end), std::clamp(selTo, scroll, end), end};
        for (int run = 0; run < 3; ++run) {
            const int32_t from = cuts[run], to = std::max(cuts[run + 1], from);
            if (to <= from) continue;
            const Color_t& color = run == 1 ? mColors[kHiliteTextColor] : mColors[kTextColor];
            mTextImage->DrawLine(mText, left + kTextInset + offsetOf(from), baseline, ArgbOf(color, alpha), 0,
                                 TSimpleTextImage::kAlignLeft, true, static_cast<size_t>(from), to - from);
        }
    }
    if (mDrawOutline) {
        Color_t outline = mColors[kOutlineColor];
        outline.a *= alpha;
        if (gRenderer && gRenderer->renderer) {
            const TDrawBlendScope blend(gRenderer->renderer, SDL_BLENDMODE_BLEND);
            DrawRectFrame(left, top, mWidth, mHeight, outline);
        }
    }
}

void TMyEditWindow::OnMouseDown(MouseEvent_t* event)
{
    TMyWindow::OnMouseDown(event);
    mSelAnchor = -1;
    mCaret = CharIndexAt(event->mX);
    RestartBlink();
    ScrollToCaret(false);
}

void TMyEditWindow::OnMouseUp(MouseEvent_t* event)
{
    TMyWindow::OnMouseUp(event);
    if (mSelAnchor == mCaret) mSelAnchor = -1;
}

void TMyEditWindow::OnMouseDrag(MouseEvent_t* event)
{
    // The first drag step fixes the anchor at the caret the press has set. Dragging back over that
    // point sets the same value again, so the anchor holds.
    if (!HasSelection()) mSelAnchor = mCaret;
    mCaret = CharIndexAt(event->mX);
    ScrollToCaret(false);
}

void TMyEditWindow::OnMouseEnter()
{
    TMyWindow::OnMouseEnter();
    if (TGameCursors* cursors = TGameCursors::Existing()) cursors->Select("text");
}

void TMyEditWindow::OnMouseLeave()
{
    TMyWindow::OnMouseLeave();
    if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
}

// False means the key was not used, either because it edits nothing or because the listener
// refused it. Enter counts as used even without a listener.
bool TMyEditWindow::OnKeyDown(KeyEvent_t* event)
{
    if (!IsEditingKey(event->mKey)) return false;
    if (mEditListener && !mEditListener->AcceptEditKey(mId, event->mKey)) return false;
    HandleInput(event->mKey, 0);
    return true;
}

void TMyEditWindow::OnTextInput(int32_t character)
{
    if (mEditListener && !mEditListener->AcceptEditChar(mId, character)) return;
    HandleInput(0, character);
}

// A null record still gives a box, with the constructor's size and colours.
TMyEditWindow* CreateMyEditWindow(TUIEdit* info, TMyWindow* parent)
{
    TMyEditWindow* edit = new TMyEditWindow(parent);
    edit->ApplyInfo(info);
    return edit;
}
