// ScenarioDifficulty: authored difficulty per chunk of each level, from the chunk-based level
// scheme. Loaded with the level list and kept, but nothing in the game reads it.
#pragma once
#include <vector>

struct ScenarioDifficulty {
    enum class Difficulty {
        DIFFICULTY_EASY = 0,
        DIFFICULTY_EASY_MEDIUM = 1,
        DIFFICULTY_MEDIUM = 2,
        DIFFICULTY_MEDIUM_HARD = 3,
        DIFFICULTY_HARD = 4,
    };
    static constexpr int DIFFICULTY_COUNT = 5;

    struct LevelDifficulty {
        std::vector<Difficulty> m_chunkDifficulties;
    };
    std::vector<LevelDifficulty> Levels;
};
