// What the tests of the settings and the profile share: byte texts written as hex, a level
// catalogue of a chosen shape, and a fresh settings object and profile per test.
#pragma once
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/TAppShell.h"
#include "app/TLevelCountProvider.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"

// "E8 03 00 00" to its bytes; blanks are ignored.
inline std::string HexBytes(const std::string& hex)
{
    std::string bytes, digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::string ToHex(const std::string& bytes)
{
    std::string hex;
    char part[4];
    for (unsigned char c : bytes) {
        snprintf(part, sizeof(part), "%02X ", c);
        hex += part;
    }
    if (!hex.empty()) hex.pop_back();
    return hex;
}

// Stage lists given as the level count of each stage, for mode 0 and mode 1.
class TFakeCatalogue : public TLevelCountProvider {
public:
    TFakeCatalogue(std::vector<int32_t> mode0, std::vector<int32_t> mode1) : mStages{std::move(mode0), std::move(mode1)}
    {}
    int32_t GetStageCount(int32_t mode) const override
    {
        return mode == 0 || mode == 1 ? static_cast<int32_t>(mStages[mode].size()) : 0;
    }
    int32_t GetLevelCount(int32_t stage, int32_t mode) const override
    {
        if (stage < 0 || stage >= GetStageCount(mode)) return 0;
        return mStages[mode][stage];
    }
    int32_t GetMostStars() const override { return kMostStars; }
    static constexpr int32_t kMostStars = 3;  // as the shipped levels' lists of rules

private:
    std::vector<int32_t> mStages[2];
};

class PlayerTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        DestroySettings();
        SetLevelCountProvider(nullptr);
        CreateSettings("mysettings");
    }
    void TearDown() override
    {
        DestroySettings();
        SetLevelCountProvider(nullptr);
        gAppShell = nullptr;
        THeadlessTest::TearDown();
    }
    bool UserPathExists(const std::string& name) const { return std::filesystem::exists(mUserFolder + "/" + name); }
};
