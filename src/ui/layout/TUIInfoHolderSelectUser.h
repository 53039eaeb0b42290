// A layout holder that also knows selectable text rows, for the player list.
#pragma once
#include "ui/layout/TUIInfoHolder.h"

class TUIInfoHolderSelectUser : public TUIInfoHolder {
public:
    std::unique_ptr<TUIBaseBox> CreateInfo(const std::string& type) override;
    std::unique_ptr<TUIStyle> CreateStyle(const std::string& type) override;
};
