// A ready-made dialog, a message with one button ("ui/mbok.xml").
#pragma once
#include "ui/TMessageBoxWindow.h"

class TMessageBoxOkWindow : public TMessageBoxWindow {
public:
    TMessageBoxOkWindow(TFlyWindowListener* listener, const std::string& captionKey, const std::string& messageKey,
                        int32_t id);
};
