// Star rules: a finished level earns one star for each rule of its difficulty group that its
// statistics pass. The rules are a fixed registry of named objects shared by every level; the
// subclasses below are that family, each a one-line test and a text key.
#pragma once
#include <cstdint>
#include <string>

// The statistics of the level in play, filled by the board.
struct StarStats_t {
    int32_t mHints = 0;
    int32_t mMistakes = 0;
    float mTimeUsed = 0.0f;   // seconds
    float mTimeLimit = 0.0f;  // seconds; 0 without a time limit
};

class TMosaicStar {
public:
    explicit TMosaicStar(const std::string& name) : mName(name) {}
    virtual ~TMosaicStar() = default;

    virtual bool Check(const StarStats_t* /*stats*/) const { return false; }
    virtual std::wstring GetText(const StarStats_t* /*stats*/) const { return std::wstring(); }

    std::string mName;  // the name levels list it by
};

class TMosaicStarCompleteLevel : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

// The hint and mistake rules: at most a number of hints or of mistakes.
class TMosaicStar0Hint : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar1Hint : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar2Hint : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar3Hint : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar4Hint : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar5Hint : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar6Hint : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar0Error : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar1Error : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar2Error : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar3Error : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

class TMosaicStar4Error : public TMosaicStar {
public:
    using TMosaicStar::TMosaicStar;
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;
};

// Passes when the level took at most mPercent of its time limit; never without a limit.
class TMosaicStar90Time : public TMosaicStar {
public:
    explicit TMosaicStar90Time(const std::string& name, int32_t percent = 90) : TMosaicStar(name), mPercent(percent) {}
    bool Check(const StarStats_t* stats) const override;
    std::wstring GetText(const StarStats_t* stats) const override;  // "star_time" with "$$" as the limit

    int32_t mPercent = 90;
};

class TMosaicStar85Time : public TMosaicStar90Time {
public:
    explicit TMosaicStar85Time(const std::string& name) : TMosaicStar90Time(name, 85) {}
};

class TMosaicStar80Time : public TMosaicStar90Time {
public:
    explicit TMosaicStar80Time(const std::string& name) : TMosaicStar90Time(name, 80) {}
};

class TMosaicStar75Time : public TMosaicStar90Time {
public:
    explicit TMosaicStar75Time(const std::string& name) : TMosaicStar90Time(name, 75) {}
};

// Builds the registry of the eighteen rules; a second call starts it afresh.
void CreateMosaicStars();
void FreeMosaicStars();
// Exact, case-sensitive; null for a name the registry lacks.
TMosaicStar* FindMosaicStar(const std::string& name);
std::wstring GetStarText(const std::string& key);  // from the text table; the key when it lacks one
// Whole minutes and seconds of a time limit, "m : ss"; hours are dropped.
std::string FormatStarTime(float seconds);
