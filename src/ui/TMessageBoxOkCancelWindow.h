// A ready-made dialog, a question with two buttons ("ui/mbokcancel.xml").
#pragma once
#include "ui/TMessageBoxWindow.h"

class TMessageBoxOkCancelWindow : public TMessageBoxWindow {
public:
    TMessageBoxOkCancelWindow(TFlyWindowListener* listener, const std::string& captionKey,
                              const std::string& messageKey, int32_t id);
};
