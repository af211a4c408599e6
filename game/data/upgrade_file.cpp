/*
 * Reads the upgrade list into three fixed slots, one per key, and refuses a list with a key
 * missing or repeated. Small readers turn the cost, value and level cap objects into plain
 * records, which ReadUpgrades stores in the slot's UpgradeData. Range checks on single numbers
 * cannot tell what a curve reaches, so the values of two upgrades are also computed level by level
 * and held to their bounds. A failed check throws DataFault, which ReadDataFile turns into the
 * error text that ParseUpgrades returns.
 */
#include "game/data/upgrade_file.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "game/flow/project_upgrades.h"
#include "engine/text/number_format.h"
#include "toolkit/gameplay/economy/offline_earnings.h"

using QVGameplay::UpgradeCost;
using QVGameplay::UpgradeData;
using QVGameplay::UpgradeLevelCap;
using QVGameplay::UpgradeValue;

namespace {

constexpr DataRange PRICE{0, 1e12};
// Reaches below 0, so a negative increaseValue is accepted for costs and values alike.
constexpr DataRange CURVE_STEP{-1e6, 1e6};
constexpr DataRange BENEFIT{-1e9, 1e9};
constexpr DataRange LEVELS{0, 100000};

// What the game does with an upgrade's value bounds it at every level a player can reach: the
// army is a count of soldiers (the value truncated), offline earnings are coins a minute, and two
// hours of them must fit in one pay-out.
struct ValueBounds {
    std::string_view key;
    DataRange range;
    const char* what;
};
// Whole-number division rounds the limit down so that the full time away still fits. For two hours
// the divisor is 120, which gives 17895697, and 120 times that is 2147483640, just under
// INT32_MAX.
constexpr double MAX_COINS_PER_MINUTE =
    INT32_MAX / static_cast<int>(QVGameplay::OfflineEarnings::MAX_TIME_AWAY / 60.0f);
// ProjectUpgrades::POWER has no row, so its curve is not walked and only its single numbers are
// held to a range.
constexpr ValueBounds BOUNDED_VALUES[] = {
    {ProjectUpgrades::ARMY_SIZE, {1, ProjectUpgrades::MAX_ARMY_SIZE}, "soldiers"},
    {ProjectUpgrades::OFFLINE_EARNINGS, {0, MAX_COINS_PER_MINUTE}, "coins a minute"},
};

// Levels 0 to the cap, or for an upgrade without one, as far as any cap may go.
void CheckValueAtEveryLevel(const UpgradeData& data, const UpgradeLevelCap& cap, const ValueBounds& bounds,
                            const DataValue& field) {
    // Without a cap the loop runs up to 100001 times, and the maxLevel in the file plays no part
    // in this check.
    const int last = cap.isCapped ? cap.maxLevel : static_cast<int>(LEVELS.max);
    const bool wholeNumbers = bounds.key == ProjectUpgrades::ARMY_SIZE;
    for (int level = 0; level <= last; ++level) {
        const float raw = data.GetValue(level, true);
        // Truncated as the army count is: 1.9 becomes 1 and passes, 0.9 becomes 0 and fails.
        const double value = wholeNumbers ? std::trunc(raw) : raw;
        // Asks whether the value is inside the range, so a NaN, which fails both comparisons, ends
        // in Fail as well.
        if (value >= bounds.range.min && value <= bounds.range.max) continue;
        field.Fail("gives " + NumberFormat::FloatText(raw) + " " + bounds.what + " at level " + std::to_string(level) +
                   "; expected " + std::to_string(static_cast<int64_t>(bounds.range.min)) + " to " +
                   std::to_string(static_cast<int64_t>(bounds.range.max)) + " at every level up to " +
                   (cap.isCapped ? "its cap (" + std::to_string(last) + ")" : std::to_string(last) + ", as it has no cap"));
    }
}

// The table is optional: absent means no table, as an empty one does.
std::vector<float> ReadManualEntry(DataObject& o, DataRange range) {
    const DataValue table = o.Field("manualEntry");
    std::vector<float> entries;
    // Tested before Array, which would refuse a missing field. A null written in the file is not
    // missing, so it goes on to Array.
    if (table.IsMissing()) return entries;
    for (const DataValue& entry : table.Array()) entries.push_back(entry.Float(range));
    return entries;
}

UpgradeCost ReadCost(DataValue value) {
    DataObject o = value.Object();
    UpgradeCost cost{};
    cost.exponential = o.Field("exponential").Bool();
    cost.quadratic = o.Field("quadratic").Bool();
    cost.initialValue = o.Field("initialValue").Int64(PRICE);
    cost.increaseValue = o.Field("increaseValue").Float(CURVE_STEP);
    cost.gamesPlayedThisBootBeforeAdsOffered = o.Field("gamesPlayedThisBootBeforeAdsOffered").Int({0, 1000});
    cost.attemptsWhilstAvailableBeforeUpgradeHint = o.Field("attemptsWhilstAvailableBeforeUpgradeHint").Int({-1, 1000});
    cost.manualEntry = ReadManualEntry(o, PRICE);
    o.Done();
    return cost;
}

UpgradeValue ReadValue(DataValue value) {
    DataObject o = value.Object();
    UpgradeValue v{};
    v.exponential = o.Field("exponential").Bool();
    v.quadratic = o.Field("quadratic").Bool();
    v.initialValue = o.Field("initialValue").Float(BENEFIT);
    v.increaseValue = o.Field("increaseValue").Float(CURVE_STEP);
    v.manualEntry = ReadManualEntry(o, BENEFIT);
    o.Done();
    return v;
}

UpgradeLevelCap ReadLevelCap(DataValue value) {
    DataObject o = value.Object();
    UpgradeLevelCap cap{};
    cap.isCapped = o.Field("isCapped").Bool();
    cap.cappedInternal = o.Field("cappedInternal").Bool();
    cap.maxLevel = o.Field("maxLevel").Int(LEVELS);
    o.Done();
    return cap;
}

std::string ReadFormat(const DataValue& value) {
    std::string format = value.String();
    // An empty problem text means the format can be used; otherwise the text becomes part of the
    // error.
    if (const std::string problem = NumberFormat::CompositeFormatProblem(format); !problem.empty()) {
        value.Fail("\"" + format + "\" is not a usable format: " + problem);
    }
    return format;
}

}  // namespace

UpgradeDefinitions ReadUpgrades(DataValue root) {
    // Same order as slots below: the index found among these keys picks the slot, so both must
    // change together, along with the array size of 3.
    static const std::vector<std::string_view> KEYS{ProjectUpgrades::ARMY_SIZE, ProjectUpgrades::POWER,
                                                    ProjectUpgrades::OFFLINE_EARNINGS};
    DataObject o = root.Object();
    const DataValue list = o.Field("upgrades");
    UpgradeDefinitions definitions;
    std::array<UpgradeData*, 3> slots{&definitions.armySize, &definitions.power, &definitions.offlineEarnings};
    std::array<bool, 3> seen{};
    for (const DataValue& entry : list.Array()) {
        DataObject u = entry.Object();
        const DataValue keyValue = u.Field("key");
        const int key = keyValue.Choice(KEYS);
        if (seen[static_cast<size_t>(key)]) keyValue.Fail("\"" + std::string(KEYS[static_cast<size_t>(key)]) + "\" is defined already");
        seen[static_cast<size_t>(key)] = true;
        UpgradeData& data = *slots[static_cast<size_t>(key)];
        data.SetCostFormatString(ReadFormat(u.Field("costFormat")));
        data.SetBenefitFormatString(ReadFormat(u.Field("benefitFormat")));
        data.SetName(u.Field("name").String());
        data.SetUpgradeCostObject(ReadCost(u.Field("cost")));
        const DataValue valueField = u.Field("value");
        data.SetUpgradeValueObject(ReadValue(valueField));
        const UpgradeLevelCap cap = ReadLevelCap(u.Field("levelCap"));
        data.SetUpgradeLevelCapObject(cap);
        // Runs after the setters for value and cap, because the check asks data itself for the
        // value at each level. A failure is reported at the value field.
        for (const ValueBounds& bounds : BOUNDED_VALUES) {
            if (bounds.key == KEYS[static_cast<size_t>(key)]) CheckValueAtEveryLevel(data, cap, bounds, valueField);
        }
        data.SetFreeUpgradeAfterUpgrading(u.Field("freeUpgradeAfterUpgrading").Bool());
        data.SetOrder(u.Field("order").Int({-1, 1000}));
        u.Done();
    }
    // Catches an empty list too, since Array() is given no minimum.
    for (size_t i = 0; i < KEYS.size(); ++i) {
        if (!seen[i]) list.Fail("has no upgrade \"" + std::string(KEYS[i]) + "\"; the game registers all three");
    }
    o.Done();
    return definitions;
}

DataResult<UpgradeDefinitions> ParseUpgrades(std::string_view text, std::string_view fileName) {
    return ReadDataFile<UpgradeDefinitions>(text, fileName, ReadUpgrades);
}
