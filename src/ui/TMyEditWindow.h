// The single-line text field (the player's name): a wide text with a caret and an optional
// selection, scrolled to keep the caret in view, limited by length and by drawn width, and checked
// key by key, character by character and text by text with its edit listener.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Color.h"
#include "ui/TMyEditListener.h"
#include "ui/TMyWindow.h"

class TSimpleTextImage;
class TUIEdit;

class TMyEditWindow : public TMyWindow {
public:
    enum ColorIndex : size_t {
        kBackColor = 0,
        kOutlineColor = 1,
        kTextColor = 2,
        kHiliteColor = 3,
        kHiliteTextColor = 4
    };

    explicit TMyEditWindow(TMyWindow* parent);  // 300 x 100, appended to the parent's children
    ~TMyEditWindow() override;

    int32_t GetType() const override { return kPlainWindow; }
    bool Update(float dt) override;  // the caret blinks
    void DrawSelf() override;
    void OnMouseDown(MouseEvent_t* event) override;  // the caret under the pointer
    void OnMouseUp(MouseEvent_t* event) override;
    void OnMouseDrag(MouseEvent_t* event) override;  // selects from the press point
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool OnKeyDown(KeyEvent_t* event) override;  // true only for the editing keys it used
    void OnTextInput(int32_t character) override;

    // One editing step: a key code, or 0 and a typed character.
    virtual void HandleInput(int32_t key, int32_t character);
    virtual void SelectWord();  // the run of valid characters around the caret
    virtual void SetTextNarrow(const std::string& text, bool resetScroll);
    // The whole new text is selected, so the next character typed replaces it.
    virtual void SetText(const std::wstring& text, bool resetScroll);
    static bool IsValidChar(int32_t c);      // A to Z, a to z, 0 to 9 and '_'
    virtual int32_t CharIndexAt(int32_t x);  // the caret index for a local x
    virtual void ScrollToCaret(bool fast);

    void ApplyInfo(TUIEdit* info);
    bool HasSelection() const { return mSelAnchor != -1 && mSelAnchor != mCaret; }
    int32_t TextWidth(size_t from, size_t to) const;  // characters from to to - 1
    const std::wstring& GetText() const { return mText; }

    std::vector<Color_t> mColors;  // back, outline and caret, text, highlight, highlight text
    std::wstring mText;
    TMyEditListener* mEditListener = nullptr;  // not owned
    bool mCaretOn = true;
    int32_t mCaret = 0;
    int32_t mSelAnchor = -1;  // the other end of the selection; -1 for none
    float mBlinkTime = 0.0f;
    float mBlinkPeriod = 1.0f;
    int32_t mScroll = 0;      // the first character drawn
    int32_t mMaxLength = 10;  // characters; -1 for no limit
    int32_t mMaxWidth = -1;   // font units; 0 or less for no limit
    bool mDrawOutline = true;
    std::unique_ptr<TSimpleTextImage> mTextImage;  // draws and measures

private:
    void RestartBlink();
    bool Fits(const std::wstring& text) const;  // within the length and width limits
};

TMyEditWindow* CreateMyEditWindow(TUIEdit* info, TMyWindow* parent);
