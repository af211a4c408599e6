/*
 * Turns blows into particle bursts and camera shakes. Each public function first asks Shown, then
 * copies one of the constant bursts, fills in what depends on the blow and hands it to the
 * particle system; kills and the castle's fall also shake the camera.
 */
#include "game/army/blow_effects.h"

#include "engine/render/camera_shake.h"
#include "engine/render/color.h"
#include "engine/render/particles.h"
#include "engine/render/presentation.h"

namespace BlowEffects {

namespace {

constexpr Color BRICK_DUST = Colors::Hex("#F4EEE2");
constexpr Color BRICK_DUST_END = Colors::Hex("#C9B79C");
const Vec3 UP(0.0f, 1.0f, 0.0f);

// Each burst as authored; only where it happens, and for a hit its direction, are filled in.
const ParticleBurst SPARKS{.count = 14, .color = Colors::Hex("#FFF3B0"), .fadeTo = Colors::Hex("#FF9A2E"),
                           .speedMin = 2.5f, .speedMax = 5.5f, .sizeMin = 0.12f, .sizeMax = 0.22f,
                           .lifeMin = 0.15f, .lifeMax = 0.35f, .gravity = 12.0f, .drag = 3.0f};
// No colour is set here because BodyHit picks it by the struck team.
const ParticleBurst SPLASH{.count = 10, .fadeTo = Colors::WHITE, .spread = 0.6f, .speedMin = 1.5f, .speedMax = 4.0f,
                           .sizeMin = 0.16f, .sizeMax = 0.3f, .lifeMin = 0.2f, .lifeMax = 0.45f};
const ParticleBurst IMPACT{.count = 6, .color = Colors::WHITE, .speedMin = 1.5f, .speedMax = 4.0f,
                           .sizeMin = 0.16f, .sizeMax = 0.3f, .lifeMin = 0.2f, .lifeMax = 0.2f};
const ParticleBurst KNOCK_DUST{.count = 8, .color = Color(Vec3(BRICK_DUST), 0.85f), .fadeTo = BRICK_DUST_END,
                               .speedMin = 0.5f, .speedMax = 1.8f, .sizeMin = 0.3f, .sizeMax = 0.6f,
                               .lifeMin = 0.35f, .lifeMax = 0.7f, .gravity = 1.0f, .drag = 2.5f};
const ParticleBurst BURST_DUST{.count = 90, .color = BRICK_DUST, .fadeTo = BRICK_DUST_END, .speedMin = 2.0f,
                               .speedMax = 7.0f, .sizeMin = 0.5f, .sizeMax = 1.1f, .lifeMin = 0.6f, .lifeMax = 1.3f,
                               .gravity = 2.0f, .drag = 1.5f};

// The burst is taken by value, so setting its position leaves the shared constants unchanged.
void Emit(ParticleBurst burst, const Vec3& at) {
    burst.at = at;
    Particles::Instance().Emit(burst);
}

}  // namespace

bool Shown() { return Presentation::Drawn(); }

void Clash(const Vec3& a, const Vec3& b) {
    // Halfway between the two soldiers and, with a chest height of 0.75, one unit above their
    // feet.
    if (Shown()) Emit(SPARKS, (a + b) * 0.5f + UP * (CHEST_HEIGHT + 0.25f));
}

void BodyHit(const Vec3& struck, const Vec3& striker, bool friendlyStruck, bool killed) {
    if (!Shown()) return;
    Vec3 away = struck - striker;
    away.y = 0.0f;
    // Height is dropped so the push is level. Two soldiers on the same spot give a zero vector,
    // which cannot be normalized, so the splash goes straight up instead.
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : UP;
    // Pulled 0.2 back towards the striker, so the burst starts on the side that was hit.
    const Vec3 at = struck + UP * CHEST_HEIGHT - away * 0.2f;
    ParticleBurst splash = SPLASH;
    splash.color = friendlyStruck ? Colors::Hex("#3D7BFF") : Colors::Hex("#FF4D4D");
    splash.direction = away + UP * 0.6f;
    // A kill throws 18 specks instead of 10.
    if (killed) splash.count += 8;
    Emit(splash, at);
    ParticleBurst impact = IMPACT;
    impact.direction = splash.direction;
    Emit(impact, at);
    if (killed) CameraShake::Instance().Kick(KILL_SHAKE, KILL_SHAKE_SECONDS);
}

void BrickKnocked(const Vec3& brick) {
    if (Shown()) Emit(KNOCK_DUST, brick);
}

void CastleBurst(const Vec3& centre) {
    if (!Shown()) return;
    Emit(BURST_DUST, centre + UP * 1.5f);
    CameraShake::Instance().Kick(CASTLE_SHAKE, CASTLE_SHAKE_SECONDS);
}

}  // namespace BlowEffects
