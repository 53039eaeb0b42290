// The record of one "object" element of a layout document, and the base of every object record:
// the position, size, id, tint, anchors, style name, sounds and the create and mouse flags that
// every object understands. Records are plain data that widgets read when they build themselves.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/Color.h"
#include "gfx/DrawState.h"

class TUIStyle;

// Kind numbers, what a window's control factory switches on.
enum UIInfoKind : int32_t {
    kUIButton = 0,  // also the video recharging button
    kUIListBox = 4,
    kUIToolHolder = 5,
    kUIRegenerateButton2 = 6,
    kUITextSelected = 7,
    kUIText = 8,
    kUIImageText = 9,
    kUITutorialWindow = 10,
    kUITutorial = 11,
    kUIClassicWindow = 12,
    kUIFlyWindow = 13,
    kUISlider = 14,
    kUIEdit = 15,
    kUIImage = 16,
    kUIBox = 17,  // a plain rectangle and the records only code looks up by name
    kUILockInterfButton = 18,
};

class TUIBaseBox {
public:
    virtual ~TUIBaseBox() = default;
    virtual void Load(const TiXmlElement* element);
    virtual void ApplyStyle(const TUIStyle* style);  // fills an unset size; anchors, colour, sounds win

    int32_t mKind = kUIBox;
    std::string mName;  // set by the holder after Load and ApplyStyle
    std::string mParam;
    float mFloatParam = 0.0f;
    int32_t mX = 0;  // virtual-screen pixels; mW or mH of 0 means not given
    int32_t mY = 0;
    int32_t mW = 0;
    int32_t mH = 0;
    int32_t mId = 0;
    Color_t mColor;        // all zero: no colour given
    int32_t mVAlign = -1;  // 0: y is the centre, 1: y is the bottom edge, other: the top edge
    int32_t mHAlign = -1;  // 0: x is the centre, 1: x is the right edge, other: the left edge
    std::string mStyleName;
    std::string mSoundEnter = "btnmouseenter";
    std::string mSoundLeave;
    std::string mSoundDown = "btnmousedown";
    bool mCreate = true;  // a window makes a widget for this record only when set
    bool mAllowMouseReaction = true;
    std::vector<Point_t> mPoints;
};

bool IsColorGiven(const Color_t& color);  // any component not zero
// A rectangle key "x.y.w.h": stored only when all four numbers are there.
bool ReadLayoutRect(const TiXmlElement* element, const char* name, Rect_t& rect);
// A button's state strip: its state rectangles when "normalrect" is given (three, or four with
// "disabledrect"), else "states" equal frames. Answers the number of states.
int32_t ReadButtonStates(const TiXmlElement* element, Rect_t& normal, Rect_t& over, Rect_t& down, Rect_t& disabled);
// The size rule against the current screen: a whole number is pixels, a value with a fraction is
// that share of the screen width (horizontal) or height (vertical), its integral part dropped.
int32_t ReadLayoutX(const TiXmlElement* element, const char* name, int32_t defaultValue);
// A plain layout number (an offset, a count, a size in pixels), cut to the range of ReadLayoutX.
int32_t ReadLayoutInt(const TiXmlElement* element, const char* name, int32_t defaultValue);
int32_t ReadLayoutY(const TiXmlElement* element, const char* name, int32_t defaultValue);
