// A path mover that shows a "curcount/count" counter in its first text child, "textx", "texty" from
// its own place, and carries it along while that text is its first child. Clicks never step it; its
// saved state is the count found, not the path.
#pragma once
#include <cstdint>

#include "gfx/IncValue.h"
#include "scene/objects/TMoverObject.h"

class TTextObject;

class TFinderMoverObject : public TMoverObject {
public:
    bool Update(float dt) override;
    // False, with the object as it was, for a record cut short.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void OnAfterLoad() override;

    int32_t GetFoundCount() const { return mFoundCount; }
    TTextObject* GetCounterText() const { return mCounterText; }

private:
    TTextObject* FindCounterText(bool firstChildOnly) const;
    void PlaceCounterText(bool firstChildOnly);
    void ShowCount();

    TTextObject* mCounterText = nullptr;  // a child, not owned
    int32_t mTextX = 0;
    int32_t mTextY = 0;
    int32_t mFindCount = 0;   // "count"
    int32_t mFoundCount = 0;  // "curcount"
    bool mMoveWhenComplete = true;
    IncValue_t mAway;  // idle until started; at its end the mover steps
    float mAwayTime = 1.0f;
};
