/*
 * Expands a 64-bit seed into four state words and derives every number from successive NextU32
 * draws. Ranges, floats and points are all built on that one step, so a sequence repeats only if
 * the same calls are made in the same order. The Random functions share one generator, while each
 * SystemRandom owns its own and leaves the shared sequence alone.
 */
#include "engine/base/random.h"

#include <chrono>
#include <cmath>

namespace {

// Advances x through the reference, so consecutive calls yield different words.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined.
uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    // The mix is one-to-one and x differs between the two calls, so a and b cannot both be zero.
    // That matters because an all-zero state would produce nothing but zeros.
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    m_state[0] = static_cast<uint32_t>(a);
    m_state[1] = static_cast<uint32_t>(a >> 32);
    m_state[2] = static_cast<uint32_t>(b);
    m_state[3] = static_cast<uint32_t>(b >> 32);
}

void RandomGenerator::SetState(const std::array<uint32_t, 4>& state) {
    for (size_t i = 0; i < state.size(); ++i) m_state[i] = state[i];
}

uint32_t RandomGenerator::NextU32() {
    // The result is taken from the old state, before the steps below change it; their order is
    // part of the algorithm.
    const uint32_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 11);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty range consumes no draw, so it leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the distance between two ints can exceed the int range.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by the span and keeps the high half: with span 6, a draw of 0x80000000 picks
    // 3. The result stays below span.
    const uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float RandomGenerator::Value() {
    constexpr uint32_t STEPS = (1u << 24) - 1;
    // 24 bits fit a float exactly, and dividing by the largest such value makes 1 reachable.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(STEPS);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting the cube's corners keeps the points evenly spread, at the price of a varying
        // number of draws.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float length = glm::length(p);
        // Points very near the centre are redrawn, as their direction is coarse and a zero length
        // cannot be divided by.
        if (length > 1e-3f) return p / length;
    }
}

namespace Random {

RandomGenerator& Shared() {
    // Built on first use with seed 0, which holds until InitState is called.
    static RandomGenerator s_shared(0);
    return s_shared;
}

void InitState(uint64_t seed) { Shared().Seed(seed); }
int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
float Value() { return Shared().Value(); }
Vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
Vec2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
Vec3 OnUnitSphere() { return Shared().OnUnitSphere(); }

}  // namespace Random

SystemRandom::SystemRandom()
    : m_generator(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

SystemRandom::SystemRandom(uint64_t seed) : m_generator(seed) {}

// The shift leaves 31 bits, and the remainder turns the one excluded value, 0x7FFFFFFF, into 0.
int SystemRandom::Next() { return static_cast<int>(m_generator.NextU32() >> 1) % 0x7FFFFFFF; }
int SystemRandom::Next(int maxExclusive) { return m_generator.Range(0, maxExclusive); }
int SystemRandom::Next(int minInclusive, int maxExclusive) { return m_generator.Range(minInclusive, maxExclusive); }
double SystemRandom::NextDouble() { return static_cast<double>(m_generator.NextU32()) / 4294967296.0; }
