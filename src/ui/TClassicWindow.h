// A window built from a layout document: one control per layout record, its size, position,
// background and fade-in from the record named "window", a fade when shown and hidden, and a
// result code it ends with. It is the default listener of the buttons, sliders and edit boxes it
// creates. Every screen and dialog derives from it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"
#include "ui/TBaseSliderListener.h"
#include "ui/TMyButtonListener.h"
#include "ui/TMyEditListener.h"
#include "ui/TMyWindow.h"

class TUIBaseBox;
class TUIClassicWindow;
class TUIInfoHolder;

class TClassicWindow : public TMyWindow, public TMyButtonListener, public TBaseSliderListener, public TMyEditListener {
public:
    // The name of a record of the global layout holder, for windows built from one.
    struct InfoName_t {
        std::string mName;
    };

    TClassicWindow(const std::string& layoutPath, bool loadNow);
    // Id 4, not deleted by the window manager; no controls are made.
    explicit TClassicWindow(const InfoName_t& info);
    ~TClassicWindow() override;

    int32_t GetType() const override { return kClassicWindow; }  // also the button listener's answer
    bool Update(float dt) override;                              // children, then the fade
    void DrawSelf() override;
    void OnShow() override;  // fades in when the layout asks for it
    void OnHide() override;
    void PlaceAt(int32_t x, int32_t y) override;  // the point becomes the centre

    virtual void LoadLayout(const std::string& path, bool loadBase = true);
    virtual TMyWindow* CreateControl(TUIBaseBox* info);  // null for kinds the window does not build
    // Replaces the holder with a new, empty one; derived windows make holders that know more types.
    virtual TUIInfoHolder* CreateInfoHolder();
    virtual void ApplyWindowInfo(TUIClassicWindow* info);
    virtual void SetButtonsListener(TMyButtonListener* listener);  // every direct child that is a button
    virtual void Close(int32_t result);                            // the manager removes it at its next update

    // The width and height, taking the background's size for what was not given, and the position
    // centred on the window record's point (the corner without a record).
    void SizeAndCentre(int32_t width, int32_t height, bool widthGiven, bool heightGiven);
    TUIInfoHolder* GetInfoHolder() const { return mInfoHolder.get(); }

    IncValue_t mFade;                         // its value is the window's opacity; at rest 1
    TUIClassicWindow* mWindowInfo = nullptr;  // the record named "window"; the holder owns it
    float mStayTime = 0.0f;                   // seconds a fly window has rested
    StaticImage mBackground;                  // drawn centred on the window
    int32_t mResult = -1;
    std::unique_ptr<TUIInfoHolder> mInfoHolder;

protected:
    // The size rule of a loaded layout: the record's size, else the screen's, then SizeAndCentre.
    void ApplyLayoutSize();
    void DrawBackground(float alpha);
};
