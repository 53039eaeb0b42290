// A scene object that holds one information text ("text") for whoever asks; no behaviour of its own.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TTextInfoObject : public TObject {
public:
    static constexpr int32_t kTypeId = 49;

    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;

    const std::string& GetText() const { return mText; }

private:
    std::string mText;
};
