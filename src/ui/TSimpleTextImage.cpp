/*
 * Draws one text inside the widget, either as a single line or wrapped, in the normal or the hover
 * colour. Wrapping and measuring share one walk, DrawWrapped, which hands each finished line to
 * DrawLine; a flag decides whether anything is painted, so the measured height matches the drawn
 * lines. The text in mText is either set directly or looked up from mTextKey, and a refresh always
 * looks it up again.
 */
#include "ui/TSimpleTextImage.h"

#include <algorithm>

#include "app/StringHelpers.h"
#include "app/TTermins.h"
#include "gfx/TGameCursors.h"
#include "gfx/font/ImageFont.h"
#include "gfx/font/TFontRegistry.h"
#include "ui/layout/TUIText.h"

namespace {
// Colours come from data files: anything outside 0..255 (or not a number) is brought to the nearest end.
uint32_t ColorByte(float value)
{
    // The test is negated because every comparison with NaN is false: NaN ends here as 0 instead
    // of reaching the cast, where it would be undefined behaviour.
    if (!(value > 0.0f)) return 0;
    return value >= 255.0f ? 255u : static_cast<uint32_t>(value);
}
}  // namespace

TSimpleTextImage::TSimpleTextImage()
{
    mWidth = 300;
    mHeight = 30;
}

void TSimpleTextImage::DrawSelf()
{
    if (mText.empty() || !mFont || !mVisible) return;
    const float alpha = GetInheritedAlpha() * mAlpha * 255.0f;
    const Color_t& rgb = ShowsHover() ? mOverColor : mTextColor;
    const uint32_t color =
        Color32_t(ColorByte(rgb.r * 255.0f), ColorByte(rgb.g * 255.0f), ColorByte(rgb.b * 255.0f), ColorByte(alpha))
            .mValue;
    const int32_t left = GetX() + mDrawOffsetX;
    const int32_t top = GetY() + mDrawOffsetY;
    if (mWrapped) {
        // Measured with the width used for drawing, so the line breaks agree. A height of 100 and
        // a text of 60 give (100 - 60) / 2 - 1 = 19; a text taller than the widget gives a
        // negative offset and starts above its top.
        const int32_t v = (GetHeight() - MeasureWrapped(GetWidth(), mText)) / 2 - 1;
        DrawWrapped(Rect_t{left, top + v, GetWidth(), GetHeight()}, mText, color, mTextAlign);
        return;
    }
    ImageFont* font = dynamic_cast<ImageFont*>(mFont);
    if (!font) return;
    const int32_t textWidth = mFont->StringWidthW(mText);
    int32_t a = 0;
    // In a width of 300, a text 100 wide starts at 100 when centred and at 200 when right-aligned;
    // any other alignment number keeps 0, the left edge.
    if (mTextAlign == kAlignCentre)
        a = (GetWidth() - textWidth) / 2;
    else if (mTextAlign == kAlignRight)
        a = GetWidth() - textWidth;
    // This is the baseline, not the top of the letters: ascent 20 in a height of 30 gives 24.
    const int32_t v = (mFont->GetAscent() + GetHeight()) / 2 - 1;
    font->DrawTextW(left + a, top + v, mText, color, Rect_t(), true);
}

// Walks the text from start, adding up widths and remembering the latest break point. When a
// character no longer fits, the line up to that break is finished and the walk goes back to the
// character after it. With equal characters and room for four, "aa bb cc" becomes "aa", "bb" and
// "cc". Only the rectangle's x, y and w are used, so lines may run below its height.
int32_t TSimpleTextImage::DrawWrapped(const Rect_t& rect, const std::wstring& text, uint32_t color, int32_t align,
                                      bool draw)
{
    if (!mFont) return 0;
    const int32_t lineHeight = mFont->GetLineSpacing();
    int32_t baseline = rect.y + mFont->GetAscent() - mFont->GetAscentPadding();
    const size_t size = text.size();
    size_t start = 0;
    size_t breakAt = 0;
    bool haveBreak = false;
    bool breakIsLineFeed = false;
    int32_t width = 0;
    wchar_t previous = 0;
    size_t i = 0;
    while (i < size) {
        const wchar_t c = text[i];
        bool overflow = false;
        // The break is noted before the blank's own width is added, so a blank that overflows the
        // line can itself be the break.
        if (c == L' ') {
            breakAt = i;
            haveBreak = true;
            breakIsLineFeed = false;
        } else if (c == L'\n') {
            breakAt = i;
            haveBreak = true;
            breakIsLineFeed = true;
            // Forces the line to end here even though there is room left; breakAt has just been
            // set to this line feed.
            overflow = true;
        }
        width += mFont->CharWidthKernW(c, previous);
        previous = c;
        if (!overflow && width <= rect.w) {
            ++i;
            continue;
        }
        if (haveBreak) {
            DrawLine(text, rect.x, baseline, color, rect.w, align, draw, start, static_cast<int32_t>(breakAt - start));
            size_t next = breakAt + 1;
            // A wrapped line swallows the whole run of blanks at its break, so the next one starts
            // with a word. After a line feed, blanks stay as indentation.
            if (!breakIsLineFeed)
                while (next < size && text[next] == L' ') ++next;
            start = next;
        } else {
            // No break point: the word is cut, but a line never holds less than one character.
            const size_t count = std::max<size_t>(1, i - start);
            DrawLine(text, rect.x, baseline, color, rect.w, align, draw, start, static_cast<int32_t>(count));
            start += count;
        }
        i = start;
        baseline += lineHeight;
        haveBreak = false;
        width = 0;
        previous = 0;
    }
    // The last line has not overflowed, so the loop leaves it undrawn. A text that ends in a line
    // feed has nothing left here and gains no empty line.
    if (start < size) {
        DrawLine(text, rect.x, baseline, color, rect.w, align, draw, start, -1);
        baseline += lineHeight;
    }
    // The baseline already stands one line past the last one, hence the step back. With ascent 20,
    // padding 2, spacing 24 and descent 5, two lines have baselines 18 and 42 and the height is
    // 47.
    return mFont->GetDescent() + (baseline - lineHeight) - rect.y;
}

int32_t TSimpleTextImage::DrawLine(const std::wstring& text, int32_t x, int32_t y, uint32_t color, int32_t width,
                                   int32_t align, bool draw, size_t start, int32_t count)
{
    // A start equal to the size is allowed and gives an empty part; beyond it substr would throw.
    if (!mFont || start > text.size()) return 0;
    const std::wstring part =
        count < 0 ? text.substr(start) : text.substr(start, static_cast<size_t>(count));  // substr clamps
    const int32_t partWidth = mFont->StringWidthW(part);
    if (draw) {
        if (align == kAlignCentre)
            x += (width - partWidth) / 2;
        else if (align == kAlignRight)
            x += width - partWidth;
        if (ImageFont* font = dynamic_cast<ImageFont*>(mFont)) font->DrawTextW(x, y, part, color, Rect_t(), true);
    }
    return partWidth;
}

int32_t TSimpleTextImage::MeasureWrapped(int32_t width, const std::wstring& text)
{
    // Nothing would show at colour 0: measuring draws nothing at all.
    return DrawWrapped(Rect_t{0, 0, width, 0}, text, 0, 2, false);
}

// Leaving tests mHandCursor again before it restores the default cursor, so the flag should not
// change while the pointer is over the widget.
void TSimpleTextImage::OnMouseEnter()
{
    TMyWindow::OnMouseEnter();
    if (mHandCursor) SetHandCursor(true);
}

void TSimpleTextImage::OnMouseLeave()
{
    if (mHandCursor) SetHandCursor(false);
    TMyWindow::OnMouseLeave();
}

void TSimpleTextImage::SetHandCursor(bool hand)
{
    TGameCursors* cursors = TGameCursors::Existing();
    if (!cursors) return;
    if (hand)
        cursors->Select("handspot");  // nothing when missing or current already
    else
        cursors->SelectDefault();
}

void TSimpleTextImage::SetPosition(int32_t x, int32_t y)
{
    SetRect(x, y, GetWidth(), GetHeight());
}

void TSimpleTextImage::ApplyStyle(const TUIImageText* record)
{
    if (!record) return;
    mVAlign = record->mVAlign;
    mHAlign = record->mHAlign;
    // The size is set before the position because SetPosition passes the current width and height
    // on to SetRect.
    SetWidth(record->mW);
    SetHeight(record->mH);
    SetPosition(record->mX, record->mY);
    SetFont(record->mFont);
    mTextAlign = record->mFlags;
    mTextColor = record->mColor;
    mOverColor = record->mOverColor;
    SetTextKey(record->mTextKey);
    mWrapped = record->mWrapped;
    mId = record->mId;
    mName = record->mName;
    mHandCursor = record->mFinger;
}

void TSimpleTextImage::SetFont(const std::string& id)
{
    mFont = TFontRegistry::Instance()->Find(id);
}

// The key is kept, so the next RefreshText replaces this text with the one for the key.
void TSimpleTextImage::SetText(const std::string& text)
{
    mText = WidenBytes(text);
}

void TSimpleTextImage::SetTextKey(const std::string& key)
{
    mTextKey = key;
    RefreshText();
}

void TSimpleTextImage::ClearTextKey()
{
    mTextKey.clear();
    RefreshText();
}

void TSimpleTextImage::RefreshText()
{
    mText = TTermins::Instance()->GetText(mTextKey);
}

// The widget joins its parent before it is styled. A null record still gives a widget, with the
// constructor's 300 by 30 size; without a parent the caller has to keep the pointer.
TSimpleTextImage* CreateSimpleTextImage(const TUIImageText* record, TMyWindow* parent)
{
    TSimpleTextImage* text = new TSimpleTextImage();
    if (parent) parent->AddChild(text);
    text->ApplyStyle(record);
    return text;
}
