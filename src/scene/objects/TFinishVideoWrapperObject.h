// Wraps one video object, its first child: once activated, it runs its own event reactions on the
// update after that video next reaches the end of a pass.
#pragma once
#include <cstdint>

#include "scene/TObject.h"
#include "scene/objects/TVideoObject.h"

class TFinishVideoWrapperObject : public TObject, public TVideoObjectListener {
public:
    static constexpr int32_t kTypeId = 78;

    ~TFinishVideoWrapperObject() override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool LoadState(TBaseBuffer& in) override;
    void OnLoaded() override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void OnVideoLoopEnd(int32_t passes) override;

    bool IsArmed() const { return mArmed; }

private:
    TVideoObject* mVideo = nullptr;  // the first child, when it is a video
    bool mArmed = false;
    bool mDone = false;
};
