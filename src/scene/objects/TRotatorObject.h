// A scene object that turns its picture (its "img" child) by "turns" full turns in "time" seconds
// each time it is activated, and runs its event reactions when the turn ends. A turn under way when
// the game is saved is not resumed: its reactions run at the first update after loading.
#pragma once
#include <cstdint>
#include <memory>

#include "gfx/TRotationEffect.h"
#include "scene/TObject.h"
#include "scene/objects/TImageRotationEffect.h"

class StaticImage;

class TRotatorObject : public TObject, public TRotationEffectListener {
public:
    static constexpr int32_t kTypeId = 46;
    static constexpr const char* kEffectName = "rotator";

    TRotatorObject();
    ~TRotatorObject() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    bool LoadState(TBaseBuffer& in) override;  // false, with the object as it was, for a short record
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void OnRotationFinished(const std::string& name) override;

    StaticImage& GetRotatorImage() { return *mRotatorImage; }
    bool IsTurning() const;

private:
    float mTurns = 0.0f;
    float mTurnTime = -1.0f;
    bool mFinishPending = false;
    std::unique_ptr<StaticImage> mRotatorImage;  // never null
    RotationEffectList_t mEffects;
};
