// Particles: the world's short-lived specks (sparks of a clash, dust of a knocked brick), one pool
// for the whole run. A burst is emitted where something happened and flies, falls and fades on
// its own; the frame builder hands the live ones to the backend, which draws them all in one
// batch. Only a renderer that draws switches the pool on: in a headless run Emit returns at
// once, so nothing is spent on what nobody sees.
//
// Presentation only: the pool draws its scatter from its own generator, never the game's, and
// nothing in the simulation reads a particle, so sparks never change a battle.
#pragma once
#include <array>
#include <cstdint>

#include "engine/base/math.h"
#include "engine/render/color.h"

struct ParticleBurst {
    Vec3 at{0.0f};
    int count = 8;
    Color color = Colors::WHITE;
    Color fadeTo = Colors::WHITE;   // the colour at the end of a particle's life (alpha fades to 0 anyway)
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float spread = 1.0f;            // 0: all along direction; 1: any way in the half space around it
    float speedMin = 1.0f, speedMax = 3.0f;
    float sizeMin = 0.06f, sizeMax = 0.12f;
    float lifeMin = 0.2f, lifeMax = 0.4f;
    float gravity = 9.0f;           // units a second squared, downwards
    float drag = 2.0f;              // fraction of speed lost a second
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Color color = Colors::WHITE;
    Color fadeTo = Colors::WHITE;
    float size = 0.1f;
    float age = 0.0f;
    float life = 0.0f;               // 0: a free slot
    float gravity = 0.0f;
    float drag = 0.0f;

    bool Alive() const { return age < life; }
    Color CurrentColor() const;
    float CurrentSize() const;
};

class Particles {
public:
    static constexpr int CAPACITY = 512;   // a burst past it takes over the oldest slots

    static Particles& Instance();

    void SetEnabled(bool enabled);   // off clears the pool
    bool Enabled() const { return m_enabled; }

    void Emit(const ParticleBurst& burst);
    void Advance(float seconds);
    void Clear();

    const std::array<Particle, CAPACITY>& Slots() const { return m_slots; }
    int LiveCount() const { return m_live; }

private:
    float Random01();

    std::array<Particle, CAPACITY> m_slots{};
    int m_next = 0;
    int m_live = 0;
    bool m_enabled = false;
    uint32_t m_seed = 0x9E3779B9u;
};
