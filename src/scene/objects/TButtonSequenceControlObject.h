// A scene object whose child buttons must be pressed in the order "right_seq" gives (or, with
// "hasgamestate", all of them in any order while that profile property holds "true"). A pressed
// button stays locked; a full wrong order plays "wrongsound", shows the "ehint" tip and after
// "unlock_time" seconds releases every button and clicks the object.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/TTimer.h"
#include "scene/TObject.h"

class TButtonSequenceControlObject : public TObject {
public:
    static constexpr int32_t kTypeId = 17;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void Unlock() override;  // the buttons come free too
    bool HitTest(int32_t x, int32_t y) override;

    // Every button unlocked and the pressed order forgotten.
    void ResetSequence();

    const std::vector<std::string>& GetPressedSequence() const { return mPressed; }
    bool IsRelocking() const { return mRelockTimer.IsRunning(); }

private:
    TObject* FindPressedButton(const SceneMouseEvent_t& event);
    bool Matches() const;
    bool AllButtonsLocked() const;
    void RefuseWrongOrder();

    std::vector<std::string> mRightSequence;
    std::vector<std::string> mPressed;
    std::string mGameState;
    TTimer mRelockTimer;
    float mUnlockTime = 0.5f;
    std::string mErrorHint;
    std::string mWrongSound;
};
