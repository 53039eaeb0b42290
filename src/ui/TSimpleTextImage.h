// The text widget: one text drawn with a registry font inside the window's rectangle, aligned
// left, centred or right, on one line centred vertically or wrapped at blanks and line feeds. The
// text comes from a text key or straight from the code; it takes another colour under the pointer
// and, when clickable, shows the "handspot" cursor.
#pragma once
#include <cstdint>
#include <string>

#include "common/Color.h"
#include "gfx/DrawState.h"
#include "ui/TMyWindow.h"

class TMyFont;
class TUIImageText;

class TSimpleTextImage : public TMyWindow {
public:
    TSimpleTextImage();
    TSimpleTextImage(const TSimpleTextImage&) = default;  // shares the font, holds its own strings
    TSimpleTextImage& operator=(const TSimpleTextImage&) = default;

    int32_t GetType() const override { return kTextImage; }
    void DrawSelf() override;
    // Whether the text is drawn in its hover colour while the window manager marks it hovered.
    virtual bool ShowsHover() const { return mIsHovered; }
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void SetHandCursor(bool hand) override;  // this widget's pointer is "handspot"
    void SetPosition(int32_t x, int32_t y) override;
    void Refresh() override { RefreshText(); }

    // Anchors, size, position, font, alignment, colours, text key, wrapping, id, name and finger
    // from the record; a null record does nothing.
    void ApplyStyle(const TUIImageText* record);
    void SetFont(const std::string& id);    // null when the registry has no such font
    void SetText(const std::string& text);  // widened byte by byte; the key stays
    void SetTextKey(const std::string& key);
    void ClearTextKey();
    void RefreshText();  // the text table's text for the key
    // The height of the text wrapped into that width.
    int32_t MeasureWrapped(int32_t width, const std::wstring& text);
    // Draws the text wrapped into the rectangle, each line aligned by itself; answers the height
    // from the rectangle's top to the descent of the last line. With draw clear it only measures.
    int32_t DrawWrapped(const Rect_t& rect, const std::wstring& text, uint32_t color, int32_t align, bool draw = true);
    // Count characters from start (to the end when negative or too many), aligned in the width;
    // answers their width.
    int32_t DrawLine(const std::wstring& text, int32_t x, int32_t y, uint32_t color, int32_t width, int32_t align,
                     bool draw, size_t start, int32_t count);

    // How a line stands in its width. The layout files give the number; any other number is left.
    enum TextAlign : int32_t { kAlignCentre = 0, kAlignRight = 1, kAlignLeft = 2 };

    TMyFont* mFont = nullptr;  // the registry's; not owned
    std::string mTextKey;      // empty when the text is set directly
    std::wstring mText;
    Color_t mTextColor{1.0f, 1.0f, 1.0f, 1.0f};  // red, green and blue count; the opacity is the window's
    Color_t mOverColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t mTextAlign = kAlignCentre;  // a TextAlign, or any other number for left
    bool mWrapped = false;
};

// A text image for the record, appended to the parent's children when there is a parent.
TSimpleTextImage* CreateSimpleTextImage(const TUIImageText* record, TMyWindow* parent);
