/*
 * Picks the two-button layout and leaves everything else to the shared message box.
 */
#include "ui/TMessageBoxOkCancelWindow.h"

TMessageBoxOkCancelWindow::TMessageBoxOkCancelWindow(TFlyWindowListener* listener, const std::string& captionKey,
                                                     const std::string& messageKey, int32_t id)
    : TMessageBoxWindow(listener, "ui/mbokcancel.xml", captionKey, messageKey, id)
{}
