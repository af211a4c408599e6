/*
 * Runs a fixed ring of particle slots: Emit fills them in turn, Advance ages and moves the live
 * ones, and colour and size are derived from age on request. Emit, Advance and Clear keep the live
 * count in step, which lets Advance return early when nothing is alive.
 */
#include "engine/render/particles.h"

#include <algorithm>

Color Particle::CurrentColor() const {
    const float t = life > 0.0f ? std::clamp(age / life, 0.0f, 1.0f) : 1.0f;
    Color c = glm::mix(color, fadeTo, t);
    // Replaces the mixed alpha, so fadeTo's alpha has no effect; half way through life 75% is
    // left.
    c.a = color.a * (1.0f - t * t);
    return c;
}

float Particle::CurrentSize() const {
    const float t = life > 0.0f ? std::clamp(age / life, 0.0f, 1.0f) : 1.0f;
    return size * (1.0f - 0.5f * t);
}

Particles& Particles::Instance() {
    static Particles s_particles;
    return s_particles;
}

void Particles::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) Clear();
}

void Particles::Clear() {
    for (Particle& p : m_slots) p.life = 0.0f;
    m_live = 0;
}

// xorshift32: cheap, and apart from the game's own random numbers.
float Particles::Random01() {
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    // The top 24 bits fit a float exactly, giving 0 up to but not including 1.
    return static_cast<float>(m_seed >> 8) * (1.0f / 16777216.0f);
}

void Particles::Emit(const ParticleBurst& burst) {
    if (!m_enabled) return;
    const Vec3 axis = glm::length(burst.direction) > 1e-6f ? glm::normalize(burst.direction) : Vec3(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < burst.count; ++i) {
        // A random direction, pulled towards the axis as the spread narrows.
        Vec3 random(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f);
        if (glm::dot(random, axis) < 0.0f) random = -random;
        const Vec3 way = glm::length(random) > 1e-4f ? glm::normalize(random) : axis;
        const Vec3 heading = glm::normalize(glm::mix(axis, way, std::clamp(burst.spread, 0.0f, 1.0f)) + axis * 1e-3f);
        Particle& p = m_slots[static_cast<size_t>(m_next)];
        // Overwriting a live slot leaves the count unchanged.
        if (!p.Alive()) ++m_live;
        m_next = (m_next + 1) % CAPACITY;
        p.position = burst.at;
        p.velocity = heading * glm::mix(burst.speedMin, burst.speedMax, Random01());
        p.color = burst.color;
        p.fadeTo = burst.fadeTo;
        p.size = glm::mix(burst.sizeMin, burst.sizeMax, Random01());
        p.age = 0.0f;
        // A life of zero would mark the slot free although it was just counted.
        p.life = std::max(glm::mix(burst.lifeMin, burst.lifeMax, Random01()), 1e-3f);
        p.gravity = burst.gravity;
        p.drag = burst.drag;
    }
}

void Particles::Advance(float seconds) {
    if (m_live == 0 || seconds <= 0.0f) return;
    int live = 0;
    for (Particle& p : m_slots) {
        if (!p.Alive()) continue;
        p.age += seconds;
        if (!p.Alive()) continue;
        p.velocity.y -= p.gravity * seconds;
        // The clamp keeps a long step from reversing the motion: drag 2 over 0.6 seconds would
        // give -0.2.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * seconds);
        p.position += p.velocity * seconds;
        ++live;
    }
    m_live = live;
}
