// A difficulty preset: whether a level runs against a time limit and how much time each cell adds,
// how long the fill button recharges, and how many mistakes are allowed. The profile holds the
// player's own; "settings.xml" supplies the ready-made ones.
#pragma once
#include <cstdint>

class TBaseBuffer;
class TiXmlElement;

class TBasePaintByNumberSettings {
public:
    virtual ~TBasePaintByNumberSettings() = default;

    // 16 bytes: recharge, use timer, max errors, seconds per cell in thousandths; int32 each,
    // lowest byte first. No label, length or checksum of its own.
    virtual void Load(TBaseBuffer* stream);
    // "fillcolorrecharge", "usetimer", "maxerrorscount", "secsperonecell"; an absent key keeps the field.
    virtual void LoadXml(const TiXmlElement* element);
    virtual void Save(TBaseBuffer* stream) const;
    // No recharge, mistake count or time per cell below 0, as no slider or preset gives; true when one was.
    bool BringWithinRange();

    int32_t mUseTimer = 0;            // non-zero: the level runs against a time limit
    int32_t mFillColorRecharge = 30;  // seconds
    int32_t mMaxErrorsCount = 0;      // used when the level sets no limit of its own
    float mSecsPerOneCell = 2.0f;     // the time limit is rows x columns x this
};
