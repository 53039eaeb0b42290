// Two pictures of which one is shown at a time ("flag" picks the second), read from an
// "image_switcher" element with its two "image" children. Its flag and enabled switch are saved.
#pragma once
#include <string>

#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"
#include "scene/TSaveable.h"

class TiXmlElement;

class TImageSwitcher : public TSaveable {
public:
    bool Load(TBaseBuffer& in) override;
    void Save(TBaseBuffer& out) override;
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }
    Point_t GetCentre();
    // False when the element or one of its two pictures is missing; a missing picture keeps no name,
    // so it never takes a texture.
    bool LoadXml(const TiXmlElement* element, const std::string& folder);
    bool Toggle();

    bool GetFlag() const { return mFlag; }
    void SetFlag(bool flag) { mFlag = flag; }
    StaticImage& GetPicture(int index) { return mPictures[index == 0 ? 0 : 1]; }
    StaticImage& GetCurrent() { return mPictures[mFlag ? 1 : 0]; }
    bool HasPicture(int index) const { return !mPictures[index == 0 ? 0 : 1].mTextureName.empty(); }

    void LoadTextures();
    void FreeTextures();

private:
    StaticImage mPictures[2];
    bool mFlag = false;
    bool mEnabled = true;
};
