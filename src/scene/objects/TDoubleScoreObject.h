// Holds the length of a score-doubling bonus ("time") for the host game; no behaviour of its own.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TDoubleScoreObject : public TObject {
public:
    static constexpr int32_t kTypeId = 67;

    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;

    float GetTime() const { return mTime; }

private:
    float mTime = 7.0f;
};
