/*
 * Reads two JSON documents into typed records: one with the gameplay, AI and economy sections, the
 * other with a list of stats per weapon. Each Parse function passes its root reader to
 * ReadDataFile, which parses the text and turns a thrown DataFault into error text. The readers
 * open an object, ask for its fields by name, and call Done last, because Done refuses names not
 * asked for by then. A field added to the JSON therefore needs a read here, and a field read here
 * must be in the JSON.
 */
#include "game/data/settings_file.h"

#include <array>

#include "game/data/level_file.h"
#include "engine/text/number_format.h"

namespace {

// Ranges wide enough for any sensible tuning, narrow enough to catch a slipped digit or sign.
constexpr DataRange COUNT{0, 1000};
// The limit is 100, not 1, so a value of 1.5 passes.
constexpr DataRange FRACTION_OF_SPEED{0, 100};
constexpr DataRange SPEED{0.1, 100};            // the soldiers' stats are raised to 0.1 anyway
constexpr DataRange ANGLE{0.1, 360};
// Starts at 1, so a health of 0 or 0.5 is refused, whereas AMOUNT lets 0 through.
constexpr DataRange HEALTH{1, 1e6};
constexpr DataRange AMOUNT{0, 1e6};
constexpr DataRange LENGTH{0.01, 100};
// 1e12 is past the 32-bit limit of 2147483647, so whole amounts in this range are read with Int64
// rather than Int.
constexpr DataRange COINS{0, 1e12};

ClientGameplaySettings ReadGameplay(DataValue value) {
    DataObject o = value.Object();
    ClientGameplaySettings s{};
    s.aiRespawn = o.Field("aiRespawn").Bool();
    s.minDrawingLength = o.Field("minDrawingLength").Float(LENGTH);
    s.showUpgradePanelAfterXFails = o.Field("showUpgradePanelAfterXFails").Int(COUNT);
    s.minNumClashesToEnable = o.Field("minNumClashesToEnable").Int(COUNT);
    s.swingSpeedReduction = o.Field("swingSpeedReduction").Float(FRACTION_OF_SPEED);
    s.minStalemateSwingSpeed = o.Field("minStalemateSwingSpeed").Float(SPEED);
    s.knockbackForceReduction = o.Field("knockbackForceReduction").Float(FRACTION_OF_SPEED);
    s.minStalemateKnockBack = o.Field("minStalemateKnockBack").Float(AMOUNT);
    s.enemyDamageIncrease = o.Field("enemyDamageIncrease").Float(AMOUNT);
    s.enemyDamageDecrease = o.Field("enemyDamageDecrease").Float(AMOUNT);
    s.enemyMinDamageValue = o.Field("enemyMinDamageValue").Float(AMOUNT);
    s.enemyHealthIncrease = o.Field("enemyHealthIncrease").Float(AMOUNT);
    s.enemyHealthDecrease = o.Field("enemyHealthDecrease").Float(AMOUNT);
    s.enemyMinHealthValue = o.Field("enemyMinHealthValue").Float(AMOUNT);
    s.enemyWinIncreaseMultiplier = o.Field("enemyWinIncreaseMultiplier").Float({0, 100});
    o.Done();
    return s;
}

// min <= default <= max would be too strict (a default may sit outside the weapon range on
// purpose), but min above max turns the weight curve upside down, which is never meant.
void ReadMinMax(DataObject& o, const char* minName, const char* maxName, DataRange range, float& min, float& max) {
    min = o.Field(minName).Float(range);
    // Kept as a DataValue so that the failure below can name the path of the maximum.
    const DataValue maxValue = o.Field(maxName);
    max = maxValue.Float(range);
    // Equal values pass. With a minimum of 5 and a maximum of 3 the read stops at the maximum's
    // path, and the message gives the minimum's name and value.
    if (min > max) maxValue.Fail(std::string("must be at least ") + minName + " (" + NumberFormat::FloatText(min) + ")");
}

ClientAiSettings ReadAi(DataValue value) {
    DataObject o = value.Object();
    ClientAiSettings s{};
    ReadMinMax(o, "minMovementSpeed", "maxMovementSpeed", SPEED, s.minMovementSpeed, s.maxMovementSpeed);
    s.defaultMovementSpeed = o.Field("defaultMovementSpeed").Float(SPEED);
    ReadMinMax(o, "minSwingSpeed", "maxSwingSpeed", SPEED, s.minSwingSpeed, s.maxSwingSpeed);
    s.defaultSwingSpeed = o.Field("defaultSwingSpeed").Float(SPEED);
    ReadMinMax(o, "minSwingAngle", "maxSwingAngle", ANGLE, s.minSwingAngle, s.maxSwingAngle);
    s.defaultSwingAngle = o.Field("defaultSwingAngle").Float(ANGLE);
    s.baseAiHealth = o.Field("baseAiHealth").Float(HEALTH);
    s.enemyHealthIncreasePerLevel = o.Field("enemyHealthIncreasePerLevel").Float(AMOUNT);
    s.friendlyHealthPerPowerLevel = o.Field("friendlyHealthPerPowerLevel").Float(AMOUNT);
    s.damageMultiplier = o.Field("damageMultiplier").Float({0, 100});
    s.baseDamageAmount = o.Field("baseDamageAmount").Float(AMOUNT);
    s.knockbackForce = o.Field("knockbackForce").Float({0, 10});
    s.knockBackTime = o.Field("knockBackTime").Float({0, 10});
    s.maxDistanceForWeight = o.Field("maxDistanceForWeight").Float(LENGTH);
    o.Done();
    return s;
}

ClientEconomySettings ReadEconomy(DataValue value) {
    DataObject o = value.Object();
    ClientEconomySettings s{};
    s.baseEarningsPerKill = o.Field("baseEarningsPerKill").Int64(COINS);
    s.killIncreaseValue = o.Field("killIncreaseValue").Float(COINS);
    s.baseEarningsForWin = o.Field("baseEarningsForWin").Int64(COINS);
    s.winIncreaseValue = o.Field("winIncreaseValue").Float(COINS);
    s.baseEarningsForFail = o.Field("baseEarningsForFail").Int64(COINS);
    s.failIncreaseValue = o.Field("failIncreaseValue").Float(COINS);
    o.Done();
    return s;
}

}  // namespace

SettingsRecords ReadSettings(DataValue root) {
    DataObject o = root.Object();
    SettingsRecords records{};
    // Sections are read in this order and the first fault ends the read, so a mistake in ai shows
    // up only once gameplay reads without one.
    records.gameplay = ReadGameplay(o.Field("gameplay"));
    records.ai = ReadAi(o.Field("ai"));
    records.economy = ReadEconomy(o.Field("economy"));
    o.Done();
    return records;
}

DataResult<SettingsRecords> ParseSettings(std::string_view text, std::string_view fileName) {
    return ReadDataFile<SettingsRecords>(text, fileName, ReadSettings);
}

// Checks the list in two passes: the loop refuses a second record for a weapon, and the pass after
// it refuses a weapon with none, so what is returned has exactly one record per weapon.
std::vector<EnemyAiDefaultStats> ReadEnemyStats(DataValue root) {
    DataObject o = root.Object();
    // Held on to because the check after the loop reports a missing weapon against the whole list,
    // not one entry.
    const DataValue list = o.Field("enemyStats");
    std::vector<EnemyAiDefaultStats> stats;
    // Indexed by the weapon's enum value, which ReadWeapon keeps from 0 to WEAPON_COUNT - 1 by
    // choosing among one name per weapon.
    std::array<bool, LevelScriptable::WEAPON_COUNT> seen{};
    for (const DataValue& entry : list.Array()) {
        DataObject e = entry.Object();
        EnemyAiDefaultStats s{};
        const DataValue type = e.Field("soldierType");
        s.soldierType = ReadWeapon(type);
        if (seen[static_cast<size_t>(s.soldierType)]) type.Fail(std::string(WeaponName(s.soldierType)) + " has stats already");
        seen[static_cast<size_t>(s.soldierType)] = true;
        s.soldierDefaultHealth = e.Field("soldierDefaultHealth").Float(HEALTH);
        s.soldierDefaultDamage = e.Field("soldierDefaultDamage").Float(AMOUNT);
        s.soldierDefaultMovementSpeed = e.Field("soldierDefaultMovementSpeed").Float(SPEED);
        s.soldierDefaultSwingSpeed = e.Field("soldierDefaultSwingSpeed").Float(SPEED);
        s.soldierDefaultSwingAngle = e.Field("soldierDefaultSwingAngle").Float(ANGLE);
        e.Done();
        stats.push_back(s);
    }
    // Array() is given no minimum, so an empty list gets this far and fails on weapon 0.
    for (int i = 0; i < LevelScriptable::WEAPON_COUNT; ++i) {
        if (!seen[static_cast<size_t>(i)]) {
            list.Fail(std::string("has no stats for ") + WeaponName(static_cast<LevelScriptable::Weapons>(i)) +
                      "; every weapon an enemy can carry needs them");
        }
    }
    o.Done();
    return stats;
}

DataResult<std::vector<EnemyAiDefaultStats>> ParseEnemyStats(std::string_view text, std::string_view fileName) {
    return ReadDataFile<std::vector<EnemyAiDefaultStats>>(text, fileName, ReadEnemyStats);
}
