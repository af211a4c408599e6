// Chunks: the tables of an earlier, chunk-based way of building levels. Nothing reads them any
// more; they are kept, with the values they always had, for the tools that still list them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/base/math.h"

struct Chunks {
    static inline const Vec3 SCENARIO_START_OFFSET{0.0f, 0.0f, 0.0f};
    static inline const Vec3 CHUNK_BETWEEN_OFFSET{0.0f, 0.0f, 0.0f};
    static inline const Vec3 CHUNK_START_OFFSET{0.0f, 0.0f, 0.0f};
    static constexpr int RandomSeedFudge = 360;
    static inline const std::string StarterChunk;
    static inline const std::string FinalChunk;
    static inline const std::string InBetweenChunk;
    static inline const std::array<std::vector<std::string>, 5> ChunksByDifficulty{
        std::vector<std::string>{"Template"}, std::vector<std::string>{"Template"}, std::vector<std::string>{"Template"},
        std::vector<std::string>{"Template"}, std::vector<std::string>{"Template"}};
    static constexpr std::array<int, 10> ScenarioSizes{3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    static constexpr int IncreaseDifficultEveryXLevels = 5;
    static inline const std::array<std::vector<std::string>, 2> LevelOverride{
        std::vector<std::string>(5, "Template"), std::vector<std::string>{"Template"}};
    static inline const std::vector<std::string> SimpleLevels;
};
