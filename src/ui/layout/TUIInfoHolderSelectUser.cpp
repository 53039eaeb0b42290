/*
 * Adds one type name to the layout factories, used for both a row record and its style, and hands
 * other names to the base class, whose Load reaches these overrides through virtual calls.
 */
#include "ui/layout/TUIInfoHolderSelectUser.h"

#include "ui/layout/TUISelectedTextStyle.h"
#include "ui/layout/TUITextSelected.h"

namespace {
constexpr char kSelectableType[] = "textselectuser";
}

std::unique_ptr<TUIBaseBox> TUIInfoHolderSelectUser::CreateInfo(const std::string& type)
{
    if (type == kSelectableType) return std::make_unique<TUITextSelected>();
    return TUIInfoHolder::CreateInfo(type);
}

std::unique_ptr<TUIStyle> TUIInfoHolderSelectUser::CreateStyle(const std::string& type)
{
    if (type == kSelectableType) return std::make_unique<TUISelectedTextStyle>();
    return TUIInfoHolder::CreateStyle(type);
}
