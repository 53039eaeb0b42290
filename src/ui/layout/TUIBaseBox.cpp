/*
 * Reads the attributes shared by all layout objects into a plain record and then lets a named
 * style complete or override them. Positions and sizes go through the reading helpers, which cut
 * them to a common range so that later sums stay within int32_t. Load has to come before
 * ApplyStyle, since the style's effect on the size depends on what the element left at 0.
 */
#include "ui/layout/TUIBaseBox.h"

#include <algorithm>
#include <climits>

#include "app/TPlatform.h"
#include "app/XmlHelpers.h"
#include "ui/layout/TUIStyle.h"

bool IsColorGiven(const Color_t& color)
{
    // Fully transparent black therefore cannot be told from a missing colour, while opaque black
    // counts as given.
    return color.r != 0.0f || color.g != 0.0f || color.b != 0.0f || color.a != 0.0f;
}

namespace {
// Far beyond any screen, and small enough that the sums of positions, sizes and offsets that
// drawing and hit tests make can never overflow.
constexpr int32_t kMaxLayoutValue = 1 << 20;

int32_t ClampLayoutValue(int32_t value)
{
    return std::clamp(value, -kMaxLayoutValue, kMaxLayoutValue);
}
}  // namespace

bool ReadLayoutRect(const TiXmlElement* element, const char* name, Rect_t& rect)
{
    // Read into a copy, so that an incomplete key leaves the caller's rectangle as it was.
    Rect_t read = rect;
    if (!GetXmlInts4(read.x, read.y, read.w, read.h, ".", element, name)) return false;
    rect = {ClampLayoutValue(read.x), ClampLayoutValue(read.y), ClampLayoutValue(read.w), ClampLayoutValue(read.h)};
    return true;
}

int32_t ReadLayoutX(const TiXmlElement* element, const char* name, int32_t defaultValue)
{
    return ClampLayoutValue(GetXmlSize(element, name, GetScreenWidth(), defaultValue));
}

int32_t ReadLayoutInt(const TiXmlElement* element, const char* name, int32_t defaultValue)
{
    return ClampLayoutValue(GetXmlInt(element, name, defaultValue));
}

int32_t ReadLayoutY(const TiXmlElement* element, const char* name, int32_t defaultValue)
{
    return ClampLayoutValue(GetXmlSize(element, name, GetScreenHeight(), defaultValue));
}

void TUIBaseBox::Load(const TiXmlElement* element)
{
    Rect_t rect;
    // A complete "rect" wins and the single keys are not looked at. Only the single keys can be
    // given as a share of the screen; the rectangle takes whole numbers.
    if (ReadLayoutRect(element, "rect", rect)) {
        mX = rect.x;
        mY = rect.y;
        mW = rect.w;
        mH = rect.h;
    } else {
        mX = ReadLayoutX(element, "x", 0);
        mY = ReadLayoutY(element, "y", 0);
        mW = ReadLayoutX(element, "w", 0);
        mH = ReadLayoutY(element, "h", 0);
    }
    // Colour and anchors default to the member's present value, so what was set before Load
    // survives a missing key; the other plain keys fall back to fixed defaults.
    mColor = GetXmlColor(element, "color", mColor);
    mStyleName = GetXmlString(element, "style", "");
    mId = GetXmlInt(element, "id", 0);
    mParam = GetXmlString(element, "param", "");
    mFloatParam = GetXmlFloat(element, "float_param", 0.0f);
    mSoundEnter = GetXmlString(element, "soundmouseenter", "btnmouseenter");
    mSoundLeave = GetXmlString(element, "soundmouseleave", "");
    mSoundDown = GetXmlString(element, "soundmousedown", "btnmousedown");
    mCreate = GetXmlBool(element, "create", true);
    mAllowMouseReaction = GetXmlBool(element, "allowmousereaction", true);
    mVAlign = GetXmlInt(element, "valign", mVAlign);
    mHAlign = GetXmlInt(element, "halign", mHAlign);
    std::vector<std::pair<int32_t, int32_t>> points;
    GetXmlPointList(element, "points", points);
    // Points are appended, so loading the same record twice would hold them twice.
    for (const auto& [x, y] : points) mPoints.emplace_back(x, y);
    // Set on every Load, so a derived record of another kind has to store its own after calling
    // this one.
    mKind = kUIBox;
}

void TUIBaseBox::ApplyStyle(const TUIStyle* style)
{
    if (!style) return;
    // INT32_MAX marks a number the style does not give. The size only fills a gap: with a style
    // width of 200, an element width of 120 stays and 0 becomes 200. The anchors below replace
    // even values the element gave.
    if (style->mW != INT32_MAX && mW == 0) mW = style->mW;
    if (style->mH != INT32_MAX && mH == 0) mH = style->mH;
    if (style->mVAlign != INT32_MAX) mVAlign = style->mVAlign;
    if (style->mHAlign != INT32_MAX) mHAlign = style->mHAlign;
    if (IsColorGiven(style->mColor)) mColor = style->mColor;
    // An empty name counts as not given, so a style can change a sound but not silence it.
    if (!style->mSoundEnter.empty()) mSoundEnter = style->mSoundEnter;
    if (!style->mSoundLeave.empty()) mSoundLeave = style->mSoundLeave;
    if (!style->mSoundDown.empty()) mSoundDown = style->mSoundDown;
}

int32_t ReadButtonStates(const TiXmlElement* element, Rect_t& normal, Rect_t& over, Rect_t& down, Rect_t& disabled)
{
    // Without "normalrect" the other three rectangle keys are ignored and the caller's rectangles
    // stay untouched.
    if (!ReadLayoutRect(element, "normalrect", normal)) return GetXmlInt(element, "states", 3);
    ReadLayoutRect(element, "overrect", over);
    ReadLayoutRect(element, "downrect", down);
    ReadLayoutRect(element, "disabledrect", disabled);
    // The caller has to pass disabled in with a negative width for "not given": -1 without the key
    // answers 3, while a width of 0 would already answer 4.
    return disabled.w >= 0 ? 4 : 3;
}
