/*
 * Keeps one shared list of goals, built from an XML file and judged against the play statistics.
 * LoadRewards turns each element into the subclass its type names, fills it in, and then fetches
 * the pictures. CollectNewRewards runs Check on the list, and Check asks the subclass's
 * GetStatistic for the one number to hold against the threshold. The list owns its rewards, so
 * pointers handed out end with the next LoadRewards or FreeRewards.
 */
#include "puzzle/TReward.h"

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TRewardConnector.h"

namespace {
// Built at the first call, so it is ready whichever function here is used first.
std::vector<std::unique_ptr<TReward>>& RewardList()
{
    static std::vector<std::unique_ptr<TReward>> rewards;
    return rewards;
}
}  // namespace

void TReward::Reset()
{
    mAchieved = false;
    mNew = false;
}

// The threshold itself counts: with mValue 500, a statistic of 499 fails and 500 passes. Null
// statistics change nothing. Once mAchieved is set, later calls return false before touching mNew,
// so a reward is reported once until Reset.
bool TReward::Check(const TRewardConnector* stats)
{
    if (mAchieved || !stats) return false;
    const bool reached = GetStatistic(*stats) >= mValue;
    mAchieved = reached;
    mNew = reached;
    return reached;
}

// Restores mAchieved alone; mNew keeps its value, so a reward read back as achieved is not
// announced by this. Must read exactly the byte that Save writes.
void TReward::Load(TBaseBuffer* stream)
{
    mAchieved = stream->ReadByte() != 0;
}

void TReward::LoadXml(const TiXmlElement* element)
{
    mHint = GetXmlString(element, "hint");
    mHintComplete = GetXmlString(element, "hintcomplete");
    // Without a value the threshold is 0, which a statistic still at zero already meets at the
    // first check.
    mValue = GetXmlInt(element, "value", 0);
    mImageName = GetXmlString(element, "image");
    mImageNotGetName = GetXmlString(element, "imagenotget");
    mSmallName = GetXmlString(element, "small");
    mX = GetXmlInt(element, "x", 0);
    mY = GetXmlInt(element, "y", 0);
    mTipX = GetXmlInt(element, "tipx", 0);
    mTipY = GetXmlInt(element, "tipy", 0);
}

void TReward::Save(TBaseBuffer* stream) const
{
    stream->WriteByte(mAchieved ? 1 : 0);
}

// Works from the names LoadXml stored, so it must come after it, and can run again after
// UnloadPictures.
void TReward::LoadPictures()
{
    mImage.SetTexture(mImageName);
    mImageNotGet.SetTexture(mImageNotGetName);
    mSmall.SetTexture(mSmallName);
}

void TReward::UnloadPictures()
{
    mImage.FreeTexture();
    mImageNotGet.FreeTexture();
    mSmall.FreeTexture();
}

int64_t TRewardScores::GetStatistic(const TRewardConnector& stats) const
{
    return stats.mTotalScore;
}

int64_t TRewardRemovePairs10sec::GetStatistic(const TRewardConnector& stats) const
{
    return stats.mPairs10;
}

int64_t TRewardPercentComplete::GetStatistic(const TRewardConnector& stats) const
{
    // Without levels nothing has been done yet: 0 percent rather than a division by zero.
    const int64_t levels = TotalLevelCount(TLevelCatalogue::Instance()->GetStageList(0));
    if (levels <= 0) return 0;
    // Widened and multiplied before dividing, since dividing first would give 0 for any share
    // below the whole. The fraction is cut off: 37 starred of 120 levels is 3700 / 120 = 30, so a
    // threshold of 31 is not met yet.
    return static_cast<int64_t>(stats.mStarredLevels) * 100 / levels;
}

int64_t TRewardRemoveColls::GetStatistic(const TRewardConnector& stats) const
{
    return stats.mRemovedColumns;
}

int64_t TReward3StarsCount::GetStatistic(const TRewardConnector& stats) const
{
    return stats.mThreeStarLevels;
}

int64_t TRewardNotUseHint::GetStatistic(const TRewardConnector& stats) const
{
    return stats.mNoHintLevels;
}

int64_t TRewardNotUseShuffle::GetStatistic(const TRewardConnector& stats) const
{
    return stats.mNoShuffleLevels;
}

std::unique_ptr<TReward> CreateReward(const std::string& type)
{
    if (type == "scores") return std::make_unique<TRewardScores>();
    if (type == "pairs10") return std::make_unique<TRewardRemovePairs10sec>();
    if (type == "percent") return std::make_unique<TRewardPercentComplete>();
    if (type == "removecolls") return std::make_unique<TRewardRemoveColls>();
    if (type == "3stars") return std::make_unique<TReward3StarsCount>();
    if (type == "hint") return std::make_unique<TRewardNotUseHint>();
    if (type == "shuffle") return std::make_unique<TRewardNotUseShuffle>();
    return nullptr;
}

void LoadRewards(const std::string& path)
{
    std::vector<std::unique_ptr<TReward>>& rewards = RewardList();
    rewards.clear();
    // Owns the tree that root and children point into, so it has to outlive the loop.
    std::unique_ptr<TiXmlDocument> document;
    const TiXmlElement* root = LoadXmlDocument(path, document);
    if (!root) return;
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(root, "reward", children);
    for (const TiXmlElement* child : children) {
        const std::string type = GetXmlString(child, "type");
        std::unique_ptr<TReward> reward = CreateReward(type);
        if (!reward) {
            TLog::Instance()->Write("%s: reward type \"%s\" is unknown, reward skipped", path.c_str(), type.c_str());
            continue;
        }
        reward->LoadXml(child);
        rewards.push_back(std::move(reward));
    }
    for (std::unique_ptr<TReward>& reward : rewards) reward->LoadPictures();
}

bool CollectNewRewards(const TRewardConnector* stats, std::vector<TReward*>& out)
{
    bool found = false;
    for (std::unique_ptr<TReward>& reward : RewardList()) {
        // Lets through categories with bit 1 or 2 set, which covers both values the reward types
        // return; a category of 4 would be passed over unchecked.
        if ((reward->GetCategory() & 3) == 0) continue;
        if (reward->Check(stats)) {
            // Appends without clearing out, so earlier entries stay. The pointer is borrowed from
            // the list.
            out.push_back(reward.get());
            found = true;
        }
    }
    return found;
}

void FreeRewards()
{
    RewardList().clear();
}

const std::vector<std::unique_ptr<TReward>>& GetRewards()
{
    return RewardList();
}
