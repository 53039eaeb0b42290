// A sound tied to a scene object: the sound whose id is the object's "id" runs while the object's
// scene is shown and the object is unlocked.
#pragma once
#include "scene/TObject.h"

class TSoundObject : public TObject {
public:
    static constexpr int32_t kTypeId = 54;

    int32_t GetType() const override { return kTypeId; }
    void OnSceneShow() override;
    void OnSceneHide() override;
    void Unlock() override;  // plays at once, even while the scene is hidden
    void Lock() override;
};
