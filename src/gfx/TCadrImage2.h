// A keyframe animation of separate pictures: the items of an XML element, each a texture with its own
// offset, shown one at a time for a fixed time each, looping or holding the last one. All items share
// the animation's position, scale, angle and alpha. It draws nothing until it is restarted.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/StaticImage.h"

struct TCadrImage2Item {
    void Load(const TiXmlElement* element, const std::string& folder = std::string());

    std::string mName;  // texture name, the folder in front
    StaticImage mImage;
    int32_t mX = 0;  // offset from the animation's position
    int32_t mY = 0;
    int32_t mBaseX = 0;  // the animation's position, truncated
    int32_t mBaseY = 0;
    bool mCentered = false;
    float mAngle = 0.0f;  // radians, copied from the animation at every update
};

class TCadrImage2 : public DrawObject {
public:
    TCadrImage2() = default;
    ~TCadrImage2() override = default;

    void Draw(float parentAlpha) override;  // only while playing, one item
    // Moves on by one item once the item's time has passed (the rest of the time is dropped);
    // answers true only while not playing.
    bool Update(float dt) override;
    void SetPosition(float x, float y, bool centered = false) override;
    void SetScale(float sx, float sy) override;
    using DrawObject::SetScale;
    void Restart() override;
    void SetAngle(float angle) override { mKeyAngle = angle; }
    float GetAngle() override { return mKeyAngle; }

    // A scene's animation names its pictures inside the scene's folder, given here.
    void Load(const TiXmlElement* element, bool loadTextures, const std::string& folder = std::string());
    void LoadTextures();
    void FreeTextures();

    float mKeyAngle = 0.0f;
    float mKeyAlpha = 1.0f;
    bool mPlaying = false;
    float mKeyTime = 0.0f;  // seconds per item
    float mElapsed = 0.0f;
    int32_t mKey = 0;
    int32_t mKeyCount = 0;
    std::vector<std::unique_ptr<TCadrImage2Item>> mItems;
    bool mStayOnLastKey = false;

private:
    TCadrImage2Item* CurrentItem();  // null without items
};
