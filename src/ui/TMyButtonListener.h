// How a button reports to its owner, by default the window that created it. Every operation has a
// default body; parentId is the id of the button's parent, -1 without one.
#pragma once
#include <cstdint>

class TMyButton;
class TMyWindowContainer;

class TMyButtonListener {
public:
    virtual ~TMyButtonListener() = default;
    // 1 marks a listener that wants the recharging button's notice; windows answer their window
    // type through the same operation.
    virtual int32_t GetType() const { return 0; }
    // Clearing *allow cancels the click.
    virtual void OnButtonBeforeClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button,
                                     bool* allow)
    {
        *allow = true;
    }
    virtual void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) {}
    virtual void OnDisabledButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId,
                                       TMyButton* button)
    {}
    // True keeps a disabled button inert under the pointer; false lets it react like an enabled one.
    virtual bool OnDisabledButtonMove(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
    {
        return true;
    }
    virtual void OnButtonDown(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) {}
    virtual void OnButtonEnter(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) {}
    virtual void OnButtonLeave(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) {}
    virtual void OnButtonMoveDone(TMyButton* button) {}
    virtual void OnButtonMoveStart(TMyButton* button) {}
    // The first step of every release, press and move the button handles.
    virtual void OnButtonMouseUp(TMyButton* button) {}
    virtual void OnButtonMouseDown(TMyButton* button) {}
    virtual void OnButtonMouseMove(TMyButton* button) {}
    // True overrides the button's own look with *state (0 normal, 1 over, 2 down, 3 disabled).
    virtual bool GetButtonState(TMyButton* button, int32_t* state) { return false; }
};
