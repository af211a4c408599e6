// Random numbers. `Random` is the shared, seedable generator the whole game draws from (seeded once
// from --seed), so a seed and a fixed frame time replay the same battle. `SystemRandom` is an
// independent generator, clock-seeded unless given a seed, for things that must not disturb the
// shared sequence. Both use xoshiro128** and map to ranges with integer arithmetic only, so the
// numbers are the same on every compiler and standard library.
#pragma once
#include <array>
#include <cstdint>

#include "engine/base/math.h"

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    // The whole state, so that a replay starts where the recorded run started.
    std::array<uint32_t, 4> State() const { return {m_state[0], m_state[1], m_state[2], m_state[3]}; }
    void SetState(const std::array<uint32_t, 4>& state);

    uint32_t NextU32();
    int Range(int minInclusive, int maxExclusive);     // min when max <= min
    float Range(float minInclusive, float maxInclusive);
    float Value();                                     // [0, 1], both ends included
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();

private:
    uint32_t m_state[4];
};

namespace Random {

void InitState(uint64_t seed);
RandomGenerator& Shared();
int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
float Value();
Vec3 InsideUnitSphere();
Vec2 InsideUnitCircle();
Vec3 OnUnitSphere();

}  // namespace Random

class SystemRandom {
public:
    SystemRandom();                        // seeded from the clock
    explicit SystemRandom(uint64_t seed);

    int Next();                            // [0, 2^31 - 1)
    int Next(int maxExclusive);
    int Next(int minInclusive, int maxExclusive);
    double NextDouble();                   // [0, 1)

private:
    RandomGenerator m_generator;
};
