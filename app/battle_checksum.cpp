/*
 * Folds the raw bytes of poses, velocities and health into one running 64-bit hash. Each byte's
 * effect depends on those before it, so visiting the same objects in another order changes the
 * result.
 */
#include "app/battle_checksum.h"

#include <cstdio>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "game/army/soldier_base.h"

void BattleChecksum::Mix(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        // FNV-1a needs the xor before the multiply; the unsigned product wraps at 64 bits.
        m_hash ^= p[i];
        m_hash *= 0x100000001b3ull;   // FNV-1a's prime
    }
}

void BattleChecksum::MixPose(const Transform& t) {
    Mix(t.Position());
    Mix(t.Rotation());
}

void BattleChecksum::AddFrame(const Scene& scene) {
    for (const RigidBody* body : scene.FindObjectsOfType<RigidBody>()) {
        MixPose(body->GetTransform());
        Mix(body->Velocity());
        Mix(body->AngularVelocity());
    }
    for (const SoldierBase* soldier : scene.FindObjectsOfType<SoldierBase>()) {
        MixPose(soldier->GetTransform());
        Mix(soldier->CurrentHealth());
        Mix(soldier->IsDead());
    }
}

std::string BattleChecksum::Hex() const {
    // Sixteen zero-padded hex digits plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
    return text;
}
