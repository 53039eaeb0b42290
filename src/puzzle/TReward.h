// Rewards: goals over the play statistics ("rewards.xml"), each with a type that picks the statistic
// and a threshold. A reward is achieved once per run, at the first check that meets its threshold;
// the subclasses below are the seven types.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/StaticImage.h"

class TBaseBuffer;
class TiXmlElement;
class TRewardConnector;

class TReward {
public:
    TReward() = default;
    TReward(const TReward&) = delete;
    TReward& operator=(const TReward&) = delete;
    virtual ~TReward() = default;  // the pictures let go of their textures

    virtual void Reset();
    // False once achieved; otherwise whether the statistic has reached the threshold, which then
    // marks the reward achieved and new.
    virtual bool Check(const TRewardConnector* stats);
    virtual int GetCategory() const { return 1; }
    virtual void Load(TBaseBuffer* stream);  // one byte: achieved
    virtual void LoadXml(const TiXmlElement* element);
    virtual void Save(TBaseBuffer* stream) const;
    virtual void LoadPictures();
    virtual void UnloadPictures();

    bool mAchieved = false;
    bool mNew = false;
    std::string mHint;          // text key
    std::string mHintComplete;  // text key
    int32_t mValue = 0;         // the threshold
    StaticImage mImage;
    StaticImage mImageNotGet;
    StaticImage mSmall;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mTipX = 0;
    int32_t mTipY = 0;

protected:
    // The statistic this type compares with the threshold.
    virtual int64_t GetStatistic(const TRewardConnector& /*stats*/) const { return 0; }

private:
    std::string mImageName;
    std::string mImageNotGetName;
    std::string mSmallName;
};

class TRewardScores : public TReward {  // "scores": the total score
protected:
    int64_t GetStatistic(const TRewardConnector& stats) const override;
};

class TRewardRemovePairs10sec : public TReward {  // "pairs10"
public:
    int GetCategory() const override { return 2; }

protected:
    int64_t GetStatistic(const TRewardConnector& stats) const override;
};

// "percent": the share of the first mode's levels that earned a star, in whole percent.
class TRewardPercentComplete : public TReward {
protected:
    int64_t GetStatistic(const TRewardConnector& stats) const override;
};

class TRewardRemoveColls : public TReward {  // "removecolls"
public:
    int GetCategory() const override { return 2; }

protected:
    int64_t GetStatistic(const TRewardConnector& stats) const override;
};

class TReward3StarsCount : public TReward {  // "3stars"
protected:
    int64_t GetStatistic(const TRewardConnector& stats) const override;
};

class TRewardNotUseHint : public TReward {  // "hint"
protected:
    int64_t GetStatistic(const TRewardConnector& stats) const override;
};

class TRewardNotUseShuffle : public TReward {  // "shuffle"
protected:
    int64_t GetStatistic(const TRewardConnector& stats) const override;
};

// The reward of a "type", compared exactly; null for any other.
std::unique_ptr<TReward> CreateReward(const std::string& type);
// Replaces the list with the file's rewards and loads their pictures; a missing file leaves it empty.
void LoadRewards(const std::string& path);
// Checks every reward and appends those achieved by this check; true when there was one.
bool CollectNewRewards(const TRewardConnector* stats, std::vector<TReward*>& out);
void FreeRewards();
const std::vector<std::unique_ptr<TReward>>& GetRewards();
