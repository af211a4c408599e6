#include "game/data/experience_file.h"

QVGameplay::ExpData ReadExpData(DataValue root) {
    DataObject o = root.Object();
    QVGameplay::ExpData data;
    int previous = 0;
    // The bar counts a running total by default, so each target must lie past the one before;
    // a table without entries would leave the first level without a target.
    for (const DataValue& entry : o.Field("levelData").Array(1)) {
        DataObject e = entry.Object();
        QVGameplay::ExpData::LevelData level{};
        const DataValue target = e.Field("nextLevelXP");
        level.nextLevelXP = target.Int({1, 2147483647});
        if (level.nextLevelXP <= previous) {
            target.Fail("must be more than the previous level's target (" + std::to_string(previous) + ")");
        }
        previous = level.nextLevelXP;
        level.reward = e.Field("reward").Int({0, 1000000000});
        e.Done();
        data.levelData.push_back(level);
    }
    o.Done();
    return data;
}

DataResult<QVGameplay::ExpData> ParseExpData(std::string_view text, std::string_view fileName) {
    return ReadDataFile<QVGameplay::ExpData>(text, fileName, ReadExpData);
}
