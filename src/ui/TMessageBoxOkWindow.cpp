/*
 * Picks the one-button layout and leaves the rest to the shared message box.
 */
#include "ui/TMessageBoxOkWindow.h"

TMessageBoxOkWindow::TMessageBoxOkWindow(TFlyWindowListener* listener, const std::string& captionKey,
                                         const std::string& messageKey, int32_t id)
    : TMessageBoxWindow(listener, "ui/mbok.xml", captionKey, messageKey, id)
{}
