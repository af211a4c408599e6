#include "game/army/blow_effects.h"

#include "engine/render/camera_shake.h"
#include "engine/render/color.h"
#include "engine/render/particles.h"
#include "engine/render/presentation.h"

namespace BlowEffects {

namespace {

constexpr Color SPARK = Colors::Hex("#FFF3B0");
constexpr Color SPARK_END = Colors::Hex("#FF9A2E");
constexpr Color FRIENDLY = Colors::Hex("#3D7BFF");
constexpr Color ENEMY = Colors::Hex("#FF4D4D");
constexpr Color BRICK_DUST = Colors::Hex("#F4EEE2");
constexpr Color BRICK_DUST_END = Colors::Hex("#C9B79C");
const Vec3 UP(0.0f, 1.0f, 0.0f);

}  // namespace

bool Shown() { return Presentation::Drawn(); }

void Clash(const Vec3& a, const Vec3& b) {
    if (!Shown()) return;
    ParticleBurst sparks;
    sparks.at = (a + b) * 0.5f + UP * (CHEST_HEIGHT + 0.25f);
    sparks.count = 14;
    sparks.color = SPARK;
    sparks.fadeTo = SPARK_END;
    sparks.spread = 1.0f;
    sparks.speedMin = 2.5f;
    sparks.speedMax = 5.5f;
    sparks.sizeMin = 0.12f;
    sparks.sizeMax = 0.22f;
    sparks.lifeMin = 0.15f;
    sparks.lifeMax = 0.35f;
    sparks.gravity = 12.0f;
    sparks.drag = 3.0f;
    Particles::Instance().Emit(sparks);
}

void BodyHit(const Vec3& struck, const Vec3& striker, bool friendlyStruck, bool killed) {
    if (!Shown()) return;
    Vec3 away = struck - striker;
    away.y = 0.0f;
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : UP;
    ParticleBurst splash;
    splash.at = struck + UP * CHEST_HEIGHT - away * 0.2f;
    splash.count = killed ? 18 : 10;
    splash.color = friendlyStruck ? FRIENDLY : ENEMY;
    splash.fadeTo = Colors::WHITE;
    splash.direction = away + UP * 0.6f;
    splash.spread = 0.6f;
    splash.speedMin = 1.5f;
    splash.speedMax = 4.0f;
    splash.sizeMin = 0.16f;
    splash.sizeMax = 0.3f;
    splash.lifeMin = 0.2f;
    splash.lifeMax = 0.45f;
    Particles::Instance().Emit(splash);
    ParticleBurst flash = splash;   // a few white specks, the impact itself
    flash.count = 6;
    flash.color = Colors::WHITE;
    flash.spread = 1.0f;
    flash.lifeMax = 0.2f;
    Particles::Instance().Emit(flash);
    if (killed) CameraShake::Instance().Kick(KILL_SHAKE, KILL_SHAKE_SECONDS);
}

void BrickKnocked(const Vec3& brick) {
    if (!Shown()) return;
    ParticleBurst dust;
    dust.at = brick;
    dust.count = 8;
    dust.color = BRICK_DUST;
    dust.fadeTo = BRICK_DUST_END;
    dust.color.a = 0.85f;
    dust.spread = 1.0f;
    dust.speedMin = 0.5f;
    dust.speedMax = 1.8f;
    dust.sizeMin = 0.3f;
    dust.sizeMax = 0.6f;
    dust.lifeMin = 0.35f;
    dust.lifeMax = 0.7f;
    dust.gravity = 1.0f;
    dust.drag = 2.5f;
    Particles::Instance().Emit(dust);
}

void CastleBurst(const Vec3& centre) {
    if (!Shown()) return;
    ParticleBurst dust;
    dust.at = centre + UP * 1.5f;
    dust.count = 90;
    dust.color = BRICK_DUST;
    dust.fadeTo = BRICK_DUST_END;
    dust.spread = 1.0f;
    dust.speedMin = 2.0f;
    dust.speedMax = 7.0f;
    dust.sizeMin = 0.5f;
    dust.sizeMax = 1.1f;
    dust.lifeMin = 0.6f;
    dust.lifeMax = 1.3f;
    dust.gravity = 2.0f;
    dust.drag = 1.5f;
    Particles::Instance().Emit(dust);
    CameraShake::Instance().Kick(CASTLE_SHAKE, CASTLE_SHAKE_SECONDS);
}

}  // namespace BlowEffects
