/*
 * Watches a castle from the battle start until it collapses, then blows it apart and clears the
 * stage. The battle start records where each piece stands and turns on the checks in Update. Two
 * paths lead to EndFlow, enough displaced pieces or the time limit, and m_fallen lets only the
 * first through. Pieces are compared as transforms, while blows and the explosion work on the
 * rigid bodies gathered in Start. Initialise has to be called for any of this to begin, since it
 * makes the subscription.
 */
#include "game/levels/castle_controller.h"

#include "core/lanthorn.h"
#include "core/qorvin.h"
#include "engine/base/game_clock.h"
#include "engine/drive/automation.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "game/levels/level_manager.h"
#include "game/army/blow_effects.h"
#include "game/army/ragdoll.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/stereo_pan.h"
#include "toolkit/audio/audio_sound_list.h"
#include "toolkit/audio/haptics_manager.h"

namespace {

// The castle's transforms, the root first, depth first in child order: the order in which the
// start positions are recorded and compared.
template <class Visit>
void ForEachPiece(Transform& transform, size_t& index, Visit&& visit) {
    // A piece takes its number before its children: root 0, first child 1, that child's own child
    // 2, second child 3. The index is shared by reference through the recursion, so numbers match
    // between walks as long as the hierarchy is unchanged.
    visit(transform, index++);
    for (Transform* child : transform.Children()) ForEachPiece(*child, index, visit);
}

}  // namespace

void CastleController::Start() {
    for (RigidBody* body : GetGameObject().GetComponentsInChildren<RigidBody>()) m_brickBodies.emplace_back(body);
}

void CastleController::Initialise() {
    if (m_subscribed) return;
    GameplayEvents::BattleStartEvent.Subscribe<&CastleController::HandleBattleStart>(this);
    m_subscribed = true;
    // The state section holds a Ref and tests it, so a query made once the castle is gone writes
    // nothing.
    Ref<CastleController> self(this);
    m_stateToken = Automation::AddStateSection([self](nlohmann::json& state) {
        if (!self) return;
        state["castle"] = {{"bricks", self->BrickCount()}, {"moved", self->MovedBricks()}, {"fallen", self->HasFallen()}};
    });
}

void CastleController::OnDestroy() {
    // Without Initialise there is neither a subscription nor a state token to give back.
    if (!m_subscribed) return;
    GameplayEvents::BattleStartEvent.Unsubscribe<&CastleController::HandleBattleStart>(this);
    Automation::RemoveStateSection(m_stateToken);
}

void CastleController::HandleBattleStart() {
    size_t index = 0;
    ForEachPiece(GetTransform(), index, [&](Transform& piece, size_t) { m_brickStartPositions.push_back(piece.Position()); });
    m_canCheck = true;
    m_castleExplosionTimer = 0.0f;
}

void CastleController::Update() {
    if (!m_canCheck) return;
    AnswerBlows();
    ++m_framesPassed;
    // The comparison runs on frames 10, 20, 30 and so on. When it brings the castle down, the
    // return skips the timer for that frame.
    if (m_framesPassed % MAX_NUM_FRAMES == 0 && ComparePieces()) return;
    m_castleExplosionTimer += Time::DeltaTime();
    if (m_castleExplosionTimer >= MAX_TIME_BEFORE_EXPLOSION) {
        m_canCheck = false;
        EndFlow();
    }
}

bool CastleController::ComparePieces() {
    int moved = 0;
    size_t index = 0;
    ForEachPiece(GetTransform(), index, [&](Transform& piece, size_t i) {
        // Positions are in world space, so moving a parent also counts the children it carries.
        // Pieces numbered beyond the recorded list have no start to compare with and are passed
        // over.
        if (i < m_brickStartPositions.size() && glm::distance(piece.Position(), m_brickStartPositions[i]) > MAX_DISTANCE) {
            ++moved;
        }
    });
    m_movedBricks = moved;
    // 19 moved pieces leave the castle standing; 20 bring it down.
    if (moved < MIN_BRICKS_MOVED_BEFORE_EXPLOSION) return false;
    EndFlow();
    m_canCheck = false;
    return true;
}

// A brick that starts to move after resting was struck: dust where it is, and a knock, not more
// often than KNOCK_INTERVAL so that a wall bashed by the whole army rattles rather than roars.
// Only watched when it is shown.
void CastleController::AnswerBlows() {
    if (!BlowEffects::Shown()) return;
    // Keeps last frame's entries and adds any new ones as resting.
    m_brickMoving.resize(m_brickBodies.size(), false);
    // Unscaled time keeps the knocks equally far apart in real seconds when the game's time is
    // slowed.
    m_knockCooldown -= Time::UnscaledDeltaTime();
    for (size_t i = 0; i < m_brickBodies.size(); ++i) {
        const RigidBody* brick = m_brickBodies[i].Get();
        const bool moving = brick && glm::length(brick->Velocity()) > KNOCK_SPEED;
        // Only the change from rest to motion counts: a brick above KNOCK_SPEED for three frames
        // raises dust once, and must slow down before it can again. A destroyed brick counts as
        // resting.
        if (moving && !m_brickMoving[i]) {
            BlowEffects::BrickKnocked(brick->GetTransform().Position());
            if (m_knockCooldown <= 0.0f) {
                QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::BRICK_KNOCK, StereoPan::At(brick->GetTransform().Position()));
                m_knockCooldown = KNOCK_INTERVAL;
            }
        }
        m_brickMoving[i] = moving;
    }
}

void CastleController::EndFlow() {
    if (m_fallen) return;
    // Set before the effects and the report, so a call arriving from within them returns at once.
    m_fallen = true;
    BlowEffects::CastleBurst(GetTransform().Position());
    if (m_bossRagdoll) m_bossRagdoll->Launch(Vec3(0.0f, 1.0f, 0.0f));
    Explode();
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::CASTLE_EXPLOSION);
    if (auto* haptics = QVCore::Lanthorn::Instance().Haptics()) {
        haptics->TriggerBurst(HAPTIC_BURST_COUNT, HAPTIC_BURST_INTERVAL, QVHaptics::Haptics::HapticType::HEAVY, false);
    }
    // Reported last, after the burst, launch and explosion have been set off, because clearing the
    // stage moves the game on.
    ReportStageCleared();
}

void CastleController::Explode() {
    const Vec3 centre = GetTransform().Position();
    for (const Ref<RigidBody>& brick : m_brickBodies) {
        if (!brick) continue;
        const Vec3 out = brick->GetTransform().Position() - centre;
        const float length = glm::length(out);
        // A brick exactly at the centre has no outward direction, and dividing by its zero length
        // would give an invalid force, so it goes straight up.
        const Vec3 direction = length > Mathf::EPSILON ? out / length : Vec3(0.0f, 1.0f, 0.0f);
        // The impulse is 300 for each brick whatever its distance, so lighter bricks fly off
        // faster.
        brick->AddForce(direction * EXPLOSION_FORCE, ForceMode::Impulse);
    }
}

void CastleController::ReportStageCleared() {
    // Without a level manager the castle still falls, but no clear is reported.
    if (LevelManager* levels = LevelManager::Instance()) levels->StageCleared();
}
