// The base of every scene: a named drawable with an offset that its objects add when they draw, a
// parent scene (a pocket's room) and the listener interface its objects report to. The scene file,
// showing, input and state come with the scene classes; this holds what objects ask of their scene.
#pragma once
#include <string>

#include "gfx/DrawObject.h"
#include "scene/TObjectListener.h"

class TTool;

class TGameSpace : public DrawObject, public TObjectListener {
public:
    ~TGameSpace() override = default;

    virtual void PlaySound(const std::string& id);  // through the sound manager; nothing for ""

    // The room and the pocket answer true.
    virtual bool IsRoom() const { return false; }
    virtual TGameSpace* FindPocket(const std::string& name) { return nullptr; }
    // Whether the scene holds something to hint at.
    virtual bool CheckHints() { return false; }
    // Scenes of the host's scenes manager, by name, and the one shown now; none without a host.
    virtual TGameSpace* FindLinkedScene(const std::string& name) { return nullptr; }
    virtual TGameSpace* GetCurrentScene() { return nullptr; }
    // A tool of the host's tool list; none when the host keeps no list.
    virtual TTool* FindHostTool(const std::string& name) { return nullptr; }

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    TGameSpace* GetParent() const { return mParent; }
    void SetParent(TGameSpace* parent) { mParent = parent; }
    // The drawn offset that objects add to their origin.
    float GetOffsetX() const { return mOffsetX; }
    float GetOffsetY() const { return mOffsetY; }
    void SetOffset(float x, float y)
    {
        mOffsetX = x;
        mOffsetY = y;
    }

private:
    TGameSpace* mParent = nullptr;
};
