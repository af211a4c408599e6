// Fuzz target: upgrades.json as its loader reads it, then each upgrade that loads priced and
// written out across its levels, as the shop does, so a curve the loader lets through cannot
// overflow where it is used.
#include "game/data/upgrade_file.h"
#include "tests/fuzz/data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DataResult<UpgradeDefinitions> result = ParseUpgrades(FuzzText(data, size), "upgrades.json");
    CheckDataResult(result, "upgrades.json");
    if (!result.Ok()) return 0;
    for (const QVGameplay::UpgradeData* upgrade : {&result.value->armySize, &result.value->power, &result.value->offlineEarnings}) {
        for (int level : {0, 1, 7, 99, 100000, 2147483647}) {
            upgrade->GetCostFormatted(level, "#,##0");
            upgrade->GetValueFormatted(level);
            upgrade->GetValue(level, true);
            upgrade->IsAtLevelCap(level);
        }
    }
    return 0;
}
