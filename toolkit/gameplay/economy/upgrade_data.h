// UpgradeData: the authored definition of one buyable upgrade: how much each level costs, what
// each level is worth, where it stops, and how both are written on its button.
//
// Levels are zero-based; the cost of level L is the price of going from L to L + 1 and the value
// of level L is the benefit while at L. The first curve that applies wins: a manual table, then
// exponential, then quadratic, else linear. The float steps are done in single precision, the way
// the curves were tuned, so 100 * 1.5^3 costs 337 and not 338.
//
// Two kinds of cap: a plain cap (isCapped) stops the purchases at maxLevel; an internal cap
// (isCapped and cappedInternal) lets the player keep buying and keep seeing a rising value while
// the value the game uses stops at maxLevel. Past LEVEL_LIMIT no upgrade goes, capped or not, so
// that a level plus one always fits in an int.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace QVGameplay {

struct UpgradeCost {
    bool exponential;
    bool quadratic;
    int64_t initialValue;
    float increaseValue;
    int gamesPlayedThisBootBeforeAdsOffered;
    int attemptsWhilstAvailableBeforeUpgradeHint;   // -1: never hint
    std::vector<float> manualEntry;                  // empty: no table
};

struct UpgradeValue {
    bool exponential;
    bool quadratic;
    float initialValue;
    float increaseValue;
    std::vector<float> manualEntry;
};

struct UpgradeLevelCap {
    bool isCapped;
    bool cappedInternal;
    int maxLevel;
};

class UpgradeData {
public:
    static constexpr int LEVEL_LIMIT = 1'000'000;

    UpgradeData() = default;
    UpgradeData(UpgradeCost cost, UpgradeValue value, UpgradeLevelCap levelCap)
        : m_cost(std::move(cost)), m_value(std::move(value)), m_levelCap(levelCap) {}

    int64_t GetCost(int level) const;
    float GetValue(int level, bool capped) const;
    bool IsAtLevelCap(int level) const;
    // The highest level the game can reach: a plain cap's maxLevel, else LEVEL_LIMIT.
    int HighestLevel() const;
    // The cost as a whole number in `formatOption` ("#,##0"), put in the cost format ("${0}").
    std::string GetCostFormatted(int level, const std::string& formatOption) const;
    // The uncapped value as plain float text, put in the benefit format ("{0}s").
    std::string GetValueFormatted(int level) const;

    const std::string& GetName() const { return m_name; }
    int GetOrder() const { return m_order; }
    bool GetFreeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    int GetGamesPlayedThisBootForVideoReward() const { return m_cost.gamesPlayedThisBootBeforeAdsOffered; }
    int GetAttemptsWhilstAvailableBeforeUpgradeHint() const { return m_cost.attemptsWhilstAvailableBeforeUpgradeHint; }
    const std::string& GetCostFormat() const { return m_costFormat; }
    const std::string& GetBenefitFormat() const { return m_benefitFormat; }

    void SetUpgradeCostObject(UpgradeCost cost) { m_cost = std::move(cost); }
    void SetUpgradeValueObject(UpgradeValue value) { m_value = std::move(value); }
    void SetUpgradeLevelCapObject(UpgradeLevelCap levelCap) { m_levelCap = levelCap; }
    void SetCostFormatString(std::string format) { m_costFormat = std::move(format); }
    void SetBenefitFormatString(std::string format) { m_benefitFormat = std::move(format); }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetFreeUpgradeAfterUpgrading(bool free) { m_freeUpgradeAfterUpgrading = free; }
    void SetOrder(int order) { m_order = order; }

private:
    std::string m_costFormat = "${0}";
    std::string m_benefitFormat = "{0}s";
    std::string m_name = "override me";
    UpgradeCost m_cost{};
    UpgradeValue m_value{};
    UpgradeLevelCap m_levelCap{};
    bool m_freeUpgradeAfterUpgrading = false;
    int m_order = -1;   // negative: the button stays where it was placed
};

}  // namespace QVGameplay
