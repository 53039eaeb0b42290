// How a fly window reports its phases to the window that opened it; OnFlyOutDone carries the
// child's result, the id of the button that closed it.
#pragma once
#include <cstdint>

class TFlyWindow;
class TMyButton;
class TMyWindowContainer;

class TFlyWindowListener {
public:
    virtual ~TFlyWindowListener() = default;
    virtual void OnFlyInStart(TFlyWindow* window, int32_t id) {}
    virtual void OnFlyInDone(TFlyWindow* window, int32_t id) {}
    virtual void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) {}
    // A button of the window was clicked; the window closes after this.
    virtual void OnFlyButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) {}
    virtual void OnFlyOutStart(TFlyWindow* window, int32_t id) {}
    virtual void OnFlyWindowShow(TFlyWindow* window, int32_t id) {}
    virtual void OnFlyWindowHide(TFlyWindow* window, int32_t id) {}
};
