/*
 * Draws the start values for the listed channels from a second range list, after loading has
 * dropped every channel without a pair in both lists, so index j matches throughout.
 */
#include "scene/TRandomEffectorOwnSV.h"

#include "app/XmlHelpers.h"
#include "gfx/RandomFloat.h"

bool TRandomEffectorOwnSV::Load(const TiXmlElement* element)
{
    if (!LoadRandomKeys(element)) return false;
    mStartMinMax.clear();
    GetXmlFloatPointList(element, "sminmax", mStartMinMax);
    DropChannelsWithoutRanges({&mMinMax, &mStartMinMax});
    return true;
}

void TRandomEffectorOwnSV::MakeStartValues()
{
    mStartValues.clear();
    for (size_t j = 0; j < mChannels.size() && j < mStartMinMax.size(); ++j)
        mStartValues.push_back(RandomFloat(mStartMinMax[j].first, mStartMinMax[j].second));
}
