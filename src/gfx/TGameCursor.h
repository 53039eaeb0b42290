// One named mouse cursor of "cursors.xml": an image (possibly a row-by-row sprite sheet animated at a
// fixed rate) drawn with its hot spot on the mouse position, or, as TSystemGameCursor, the image
// handed to the operating system as its colour cursor.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"

class TiXmlElement;

class TGameCursor {
public:
    TGameCursor() = default;
    TGameCursor(const TGameCursor&) = delete;
    TGameCursor& operator=(const TGameCursor&) = delete;
    virtual ~TGameCursor() = default;

    virtual void LoadImage();
    virtual void Update(float dt);
    virtual void Activate();
    virtual void DrawAtMouse(int32_t x, int32_t y);
    virtual void DrawAt(int32_t x, int32_t y);

    void Load(const TiXmlElement* element);
    Rect_t GetFrameRect(int32_t frame);
    bool IsSystem() const { return mSystem; }

    std::string mName;
    std::string mFile;
    Rect_t mFrameRect;  // a still cursor's source; the size of each frame of an animated one
    Point_t mHotSpot;
    int32_t mFrames = 1;
    float mFrameTime = 0.0f;  // seconds per frame
    bool mSystem = false;
    int32_t mFrame = 0;
    float mFrameElapsed = 0.0f;
    StaticImage mImage;

protected:
    void ApplyFrame();
};

class TSystemGameCursor : public TGameCursor {
public:
    ~TSystemGameCursor() override;
    void Update(float dt) override {}
    void Activate() override;  // makes its colour cursor once and gives it to the system
    void DrawAtMouse(int32_t x, int32_t y) override {}

    SDL_Cursor* GetSdlCursor() const { return mSdlCursor; }

private:
    SDL_Cursor* mSdlCursor = nullptr;
    bool mTried = false;
};

std::unique_ptr<TGameCursor> NewGameCursor(bool system);

// Shows the picture (".png" added to a name without an extension) as the system's colour cursor,
// read through the same bounded loader as every picture. The cursor it replaces is freed; a picture
// that is missing, refused or that the system makes no cursor of leaves the cursor as it is.
void SetSystemCursorImage(const std::string& name, int32_t hotX, int32_t hotY);
