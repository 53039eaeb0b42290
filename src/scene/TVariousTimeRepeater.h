// A repeater whose first period is drawn from stime +- soffset and every later one from
// time +- offset; a period of 0 or less restarts on the next frame.
#pragma once
#include "app/TTimer.h"
#include "scene/TRepeater.h"

class TVariousTimeRepeater : public TRepeater {
public:
    TVariousTimeRepeater(const TiXmlElement* element, TEffector* effector);

    void Update(float dt) override;
    void SaveState(TBaseBuffer& out) const override;
    bool LoadState(TBaseBuffer& in) override;

    const TTimer& GetTimer() const { return mTimer; }

private:
    TTimer mTimer;
    float mTime = 0.0f;
    float mOffset = 0.0f;
    float mStartTime = 0.0f;
    float mStartOffset = 0.0f;
};
