// A scene object that counts its activations down from "count" and runs its event reactions once,
// on the activation that brings the count to exactly 0; later activations fire nothing.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TActivateCounter : public TObject {
public:
    static constexpr int32_t kTypeId = 48;

    int32_t GetType() const override { return kTypeId; }
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    // Counts down in place of the base activation: no flag, no sounds.
    void Activate(int32_t n, int32_t x, int32_t y) override;

    int32_t GetCount() const { return mCount; }

private:
    int32_t mCount = 1;
    int32_t mLoadedCount = 1;  // what the scene file gave: a saved count can only be at most this
};
