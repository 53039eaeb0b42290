/*
 * Moves a preset's four numbers between the object, a binary stream and an XML element, and lifts
 * negative ones to 0. Load and Save must keep the same field order, because the stream carries no
 * names. Neither loader checks ranges; BringWithinRange does that as a separate call.
 */
#include "app/TBasePaintByNumberSettings.h"

#include <algorithm>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"

void TBasePaintByNumberSettings::Load(TBaseBuffer* stream)
{
    mFillColorRecharge = stream->ReadInt32();
    mUseTimer = stream->ReadInt32();
    mMaxErrorsCount = stream->ReadInt32();
    mSecsPerOneCell = static_cast<float>(stream->ReadInt32()) / 1000.0f;
}

void TBasePaintByNumberSettings::LoadXml(const TiXmlElement* element)
{
    mFillColorRecharge = GetXmlInt(element, "fillcolorrecharge", mFillColorRecharge);
    mUseTimer = GetXmlInt(element, "usetimer", mUseTimer);
    mMaxErrorsCount = GetXmlInt(element, "maxerrorscount", mMaxErrorsCount);
    mSecsPerOneCell = GetXmlFloat(element, "secsperonecell", mSecsPerOneCell);
}

void TBasePaintByNumberSettings::Save(TBaseBuffer* stream) const
{
    stream->WriteInt32(mFillColorRecharge);
    stream->WriteInt32(mUseTimer);
    stream->WriteInt32(mMaxErrorsCount);
    stream->WriteFloat(mSecsPerOneCell);  // x 1000, truncated toward zero
}

bool TBasePaintByNumberSettings::BringWithinRange()
{
    // Taken before the clamps, since afterwards no field could be negative. mUseTimer is left out
    // because any non-zero value means on.
    const bool negative = mFillColorRecharge < 0 || mMaxErrorsCount < 0 || mSecsPerOneCell < 0.0f;
    mFillColorRecharge = std::max(mFillColorRecharge, 0);
    mMaxErrorsCount = std::max(mMaxErrorsCount, 0);
    mSecsPerOneCell = std::max(mSecsPerOneCell, 0.0f);
    return negative;
}
