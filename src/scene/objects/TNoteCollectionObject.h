// A whole collection shown with its picture: at full alpha once any of its items is collected, else
// faint; without a registry record it is not seen at all.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TNoteCollectionObject : public TObject {
public:
    static constexpr int32_t kTypeId = 65;

    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SetAlpha(float alpha) override;  // times the factor

private:
    float mAlphaFactor = 0.0f;
};

// The alpha of a note: factor times a, unless that falls outside 0 to 1.
void SetNoteAlpha(TObject& note, float factor, float alpha);
