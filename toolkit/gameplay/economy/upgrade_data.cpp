/*
 * Evaluates an upgrade's cost and value curves and its level cap. GetCost and GetValue choose a
 * curve in the same order, but costs end as saturated 64-bit whole numbers while values stay
 * floats. The two formatted getters call them and put the result into the authored text.
 */
#include "toolkit/gameplay/economy/upgrade_data.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "toolkit/gameplay/economy/economy_math.h"
#include "engine/text/number_format.h"

namespace QVGameplay {

namespace {

// Entry min(level, last) of a manual table. Callers pass the current level, never a negative
// one; if one slips through it reads the first entry and says so instead of reading before it.
float ManualEntry(const std::vector<float>& table, int level) {
    // The cast to size_t below would make a negative level huge and pick the last entry, so it is
    // zeroed first.
    if (level < 0) {
        Log::Error("upgrade level ", level, " is negative; reading the first entry of its table");
        level = 0;
    }
    // The table must not be empty, or size() - 1 would wrap; both callers check that first.
    return table[std::min(static_cast<size_t>(level), table.size() - 1)];
}

// truncate((float)L * (float)L): the square the quadratic curves step by.
float SquareStep(int level) {
    // A float holds whole numbers exactly up to 2^24, so squares are exact up to level 4096 and
    // may be rounded above it.
    const float l = static_cast<float>(level);
    return static_cast<float>(TruncateToInt64(l * l));
}

}  // namespace

int64_t UpgradeData::GetCost(int level) const {
    if (!m_cost.manualEntry.empty()) return TruncateToInt64(ManualEntry(m_cost.manualEntry, level));
    const float initial = static_cast<float>(m_cost.initialValue);
    if (m_cost.exponential) {
        const float p = std::pow(m_cost.increaseValue, static_cast<float>(level));
        return TruncateToInt64(p * initial);
    }
    if (m_cost.quadratic) {
        // Initial 10 and increase 2.5 at level 3 give 2.5 * 9 + 10 = 32.5, cut to 32.
        const float cost = m_cost.increaseValue * SquareStep(level) + initial;
        return TruncateToInt64(cost);
    }
    // The linear step is rounded before it is multiplied, unlike in the other curves: an increase
    // of 2.5 becomes 2, so initial 100 at level 3 costs 106.
    const int64_t step = RoundHalfEvenToInt64(static_cast<double>(m_cost.increaseValue));
    return SaturatingMultiplyAdd(m_cost.initialValue, level, step);
}

float UpgradeData::GetValue(int level, bool capped) const {
    // Only an internal cap holds the value down; a plain cap acts through HighestLevel instead.
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal) level = std::min(level, m_levelCap.maxLevel);
    if (!m_value.manualEntry.empty()) return ManualEntry(m_value.manualEntry, level);
    if (m_value.exponential) return m_value.initialValue * std::pow(m_value.increaseValue, static_cast<float>(level));
    if (m_value.quadratic) return m_value.initialValue + m_value.increaseValue * SquareStep(level);
    return m_value.initialValue + m_value.increaseValue * static_cast<float>(level);
}

bool UpgradeData::IsAtLevelCap(int level) const { return level >= HighestLevel(); }

int UpgradeData::HighestLevel() const {
    const bool plainCap = m_levelCap.isCapped && !m_levelCap.cappedInternal;
    return plainCap ? std::min(m_levelCap.maxLevel, LEVEL_LIMIT) : LEVEL_LIMIT;
}

std::string UpgradeData::GetCostFormatted(int level, const std::string& formatOption) const {
    return NumberFormat::Substitute(m_costFormat, NumberFormat::Format(GetCost(level), formatOption));
}

std::string UpgradeData::GetValueFormatted(int level) const {
    return NumberFormat::Substitute(m_benefitFormat, NumberFormat::FloatText(GetValue(level, false)));
}

}  // namespace QVGameplay
