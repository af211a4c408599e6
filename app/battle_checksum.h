// BattleChecksum: a fingerprint of the battle as it was played, frame by frame, for the benchmark
// to show that a change to the engine's insides left the simulation bit for bit the same. Each
// frame folds in every live rigid body's pose and velocities and every soldier's pose and health,
// in the scene's own order; the bench line prints the fold of all its frames, the autoplay summary
// the fold of a frame every half-second.
#pragma once
#include <cstdint>
#include <string>

class Scene;
class Transform;

class BattleChecksum {
public:
    void AddFrame(const Scene& scene);
    uint64_t Value() const { return m_hash; }
    std::string Hex() const;

private:
    void Mix(const void* bytes, size_t size);
    void MixPose(const Transform& t);
    template <class T> void Mix(const T& value) { Mix(&value, sizeof value); }

    uint64_t m_hash = 0xcbf29ce484222325ull;   // FNV-1a's offset basis
};
