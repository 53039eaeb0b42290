// The registry of named cursors read from "cursors.xml". In drawn mode only drawn cursors are used
// and the system pointer is hidden; in system mode only system cursors are used. Widgets switch the
// current cursor by name; a name the current mode lacks changes nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/TSingleton.h"
#include "gfx/TGameCursor.h"

class TGameCursors : public TSingleton<TGameCursors> {
    friend class TSingleton<TGameCursors>;

public:
    virtual ~TGameCursors() = default;

    void LoadCursors(const TiXmlElement* cursors);
    TGameCursor* Find(const std::string& name) const;  // in the current mode
    void Select(const std::string& name);
    void SelectDefault();
    void SetDrawnMode(bool drawn);
    bool IsDrawnMode() const { return mDrawnMode; }
    void Update(float dt);
    void Draw();  // the drawn cursor at the pointer, after everything else
    void ClearCursors();

    // The frame loop's input reactions.
    void SetMousePosition(int32_t x, int32_t y)
    {
        mMouseX = x;
        mMouseY = y;
    }
    void SetInsideWindow(bool inside) { mInsideWindow = inside; }
    int32_t GetMouseX() const { return mMouseX; }
    int32_t GetMouseY() const { return mMouseY; }

    TGameCursor* GetCurrent() const { return mCurrent; }
    const std::vector<std::unique_ptr<TGameCursor>>& GetCursors() const { return mCursors; }

private:
    TGameCursors() = default;
    void MakeCurrent(TGameCursor* cursor);

    std::vector<std::unique_ptr<TGameCursor>> mCursors;
    TGameCursor* mCurrent = nullptr;
    int32_t mMouseX = 0;
    int32_t mMouseY = 0;
    bool mInsideWindow = true;
    bool mEnabled = true;
    bool mDrawnMode = true;
    bool mNoDefaultLogged = false;
};

// Reads "cursors.xml", loads every cursor's image and selects "default".
void LoadGameCursors(const std::string& path);
