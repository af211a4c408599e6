// ExpData: the authored experience table. Entry i describes level i: the experience at which it
// is left (a running total, or the points within the level, depending on the counting mode of the
// Experience reading it) and the reward announced when the level is reached. The table should
// end with a target that is never reached in play.
#pragma once
#include <vector>

namespace QVGameplay {

struct ExpData {
    struct LevelData {
        int nextLevelXP;
        int reward;
    };
    std::vector<LevelData> levelData;
};

}  // namespace QVGameplay
