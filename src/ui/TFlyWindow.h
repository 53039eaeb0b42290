// A classic window that flies in from a start point to its resting place, may rest for a limited
// time, and flies out to an end point before it ends. Its listener hears every phase and, when the
// window has flown out, the window's id and its result: the id of the button that closed it.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/IncValue.h"
#include "ui/TClassicWindow.h"
#include "ui/TFlyWindowListener.h"

class TUIFlyWindow;

class TFlyWindow : public TClassicWindow {
public:
    enum FlyState : int32_t {
        kFlyWaiting = 0,  // for the first update
        kFlyingIn = 1,
        kFlyResting = 2,
        kFlyingOut = 3,
        kFlyClosed = 4,
    };

    TFlyWindow(TFlyWindowListener* listener, bool loadNow, const std::string& layoutPath);

    int32_t GetType() const override { return kFlyWindow; }
    bool Update(float dt) override;  // the flight; finished once flown out
    void OnShow() override;
    void OnHide() override;
    bool AcceptsInput() const override;  // only at rest: a window in flight cannot be hit
    // The flight is set up here, so a window that loads its layout after construction flies too.
    void LoadLayout(const std::string& path, bool loadBase = true) override;
    void Close(int32_t result) override;  // stores the result and flies out
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;

    // Hooks for derived windows, called before the listener hears the same.
    virtual void OnFlyInDone(TFlyWindow* window, int32_t id) {}
    virtual void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) {}
    virtual void OnFlyButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) {}
    virtual void OnFlyInStart(TFlyWindow* window, int32_t id) {}
    virtual void OnFlyOutStart(TFlyWindow* window, int32_t id) {}

    virtual void StartFlyOut();
    int32_t GetFlyState() const { return mFlyState; }

    TFlyWindowListener* mFlyListener = nullptr;  // not owned
    IncValue_t mFlyX;                            // the window's centre during flights
    IncValue_t mFlyY;
    TUIFlyWindow* mFlyInfo = nullptr;  // the "window" record as a fly record; the holder owns it
    int32_t mFlyState = kFlyResting;
    std::string mFlyInSound = "flywindow";
    std::string mFlyOutSound = "flywindow";

protected:
    // Flies in again from (fromX, fromY) to rest at (restX, restY); a record without flight time
    // rests there at once.
    void RestartFlight(int32_t fromX, int32_t fromY, int32_t restX, int32_t restY);
    void PlaceAtFlight();  // the window centred on the flight's point

    // The flight's points, the record's unless a derived window moves them.
    int32_t mFromX = 0;
    int32_t mFromY = 0;
    int32_t mRestX = 0;
    int32_t mRestY = 0;
    int32_t mOutX = 0;
    int32_t mOutY = 0;

private:
    bool StepFlight(float dt);  // horizontally first, then vertically; true when both have arrived
    float HalfTime() const;
};
