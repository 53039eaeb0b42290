// A screen transition: darkens the screen, tells its listener when it is fully dark (the moment the
// window manager swaps screens), lightens it again and reports the end.
#pragma once

class TFader;

class TFaderListener {
public:
    virtual ~TFaderListener() = default;
    virtual void OnFadeStarted(TFader* fader) {}
    virtual void OnFaderDimmed(TFader* fader) {}
    virtual void OnFadeFinished(TFader* fader) {}
};

class TFader {
public:
    virtual ~TFader() = default;
    virtual void Update(float dt) {}
    virtual void Draw() {}
    virtual void SpareHookA(int) {}
    virtual void StartFade() {}
    virtual void SpareHookB() {}
    virtual void ReloadTexture() {}

    TFaderListener* mListener = nullptr;
};
