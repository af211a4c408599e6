#include "game/army/soldier_base.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "core/qorvin.h"
#include "core/ui/ui_animator.h"
#include "game/army/blow_effects.h"
#include "game/flow/stereo_pan.h"
#include "engine/base/game_clock.h"
#include "engine/base/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/ai/ai_base_state.h"
#include "game/army/battlefield.h"
#include "game/army/health_bar.h"
#include "game/army/soldier_settings.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/tags_and_layers.h"
#include "toolkit/audio/audio_sound_list.h"
#include "toolkit/audio/haptics_manager.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"

using States::AIState;

namespace {

// Every awoken soldier by its object, until the soldier is gone. Never destroyed itself: a scene
// torn down at exit still takes its soldiers out of it.
std::unordered_map<const GameObject*, SoldierBase*>& SoldiersByObject() {
    static auto* soldiers = new std::unordered_map<const GameObject*, SoldierBase*>();
    return *soldiers;
}

}  // namespace

SoldierBase::SoldierBase(Parts parts)
    : m_states(std::move(parts.states)),
      m_agent(parts.agent),
      m_navObstacle(parts.navObstacle),
      m_uiAnimator(parts.uiAnimator),
      m_arm(parts.arm),
      m_stateMachine(std::make_unique<StateMachine>(AIState::NUM_STATES)) {
    for (MeshRenderer* renderer : parts.bodyRenderers) m_bodyRenderers.emplace_back(renderer);
}

SoldierBase::~SoldierBase() {
    if (m_listedOn) SoldiersByObject().erase(m_listedOn);
}

SoldierBase* SoldierBase::On(const GameObject& object) {
    const auto& soldiers = SoldiersByObject();
    const auto it = soldiers.find(&object);
    if (it != soldiers.end() && !it->second->IsBeingDestroyed()) return it->second;
    return object.GetComponent<SoldierBase>();   // one not awoken yet, or none
}

void SoldierBase::Awake() {
    if (SoldiersByObject().emplace(&GetGameObject(), this).second) m_listedOn = &GetGameObject();
    GameplayEvents::StageClearedEvent.Subscribe<&SoldierBase::HandleStageClearedEvent>(this);
    GameplayEvents::BattleStartEvent.Subscribe<&SoldierBase::HandleBattleStartEvent>(this);
    m_levelCompletedToken = QVGameplay::GameProgressManager::LevelCompleted.Connect([this] { HandleLevelCompeltedEvent(); });
    m_swingStartTime = 0.5f;
}

void SoldierBase::OnDestroy() {
    GameplayEvents::StageClearedEvent.Unsubscribe<&SoldierBase::HandleStageClearedEvent>(this);
    GameplayEvents::BattleStartEvent.Unsubscribe<&SoldierBase::HandleBattleStartEvent>(this);
    QVGameplay::GameProgressManager::LevelCompleted.Disconnect(m_levelCompletedToken);
}

RigidBody* SoldierBase::Body() const { return m_body.Get(); }
NavAgent* SoldierBase::Agent() const { return m_agent.Get(); }
HealthBar* SoldierBase::GetHealthBar() const { return m_healthBar.Get(); }

Color SoldierBase::BodyColour() const {
    for (const Ref<MeshRenderer>& renderer : m_bodyRenderers) {
        if (renderer) return renderer->CurrentMaterial().color;
    }
    return m_startMeshColor;
}

float SoldierBase::StoredBonus(const char* key, int team) {
    const float stored = QVCore::Qorvin::GetFloat(key, 0.0f, std::to_string(team));
    const ClientGameSettings* settings = ClientGameSettings::HasInstance() ? ClientGameSettings::Instance() : nullptr;
    if (!settings) return stored;
    const ClientGameplaySettings& s = settings->gameplaySettings();
    const float cap = std::string_view(key) == BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER ? s.enemyMinDamageValue : s.enemyMinHealthValue;
    if (stored <= cap) return stored;
    // The game keeps every bonus at or below its cap, so one above it is damage; once per value,
    // since every soldier reads it.
    static std::set<std::string> s_reported;
    if (s_reported.insert(std::string(key) + "/" + std::to_string(team)).second) {
        Log::Error("army: the saved ", key, " of team ", team, ", ", stored, ", is above its cap; it reads as ", cap);
    }
    return cap;
}

// --- configuration -------------------------------------------------------------------------------

void SoldierBase::Config(int teamID) {
    m_teamID = teamID;
    SetupStateMachine();
    m_isEngagingTarged = false;
    m_body = GetComponent<RigidBody>();
    m_dead = false;
    m_soldierStage = Battlefield::Current() ? Battlefield::Current()->CurrentStage() : 0;
    const ClientAiSettings& ai = SoldierSettings().aiSettings();
    m_movementSpeed = ai.defaultMovementSpeed;
    m_swingSpeed = ai.defaultSwingSpeed;
    m_swingAngle = ai.defaultSwingAngle;
    m_knockbackForce = ai.knockbackForce;
    // A fixed centre low in the body, in the body's own frame, keeps a standing soldier steady.
    if (m_body) m_body->SetCenterOfMass(Vec3(0.0f, 0.35f, 0.0f));
    m_healthBar = GetGameObject().GetComponentInChildren<HealthBar>(true);
    for (const Ref<MeshRenderer>& renderer : m_bodyRenderers) {
        if (renderer) {
            m_startMeshColor = renderer->CurrentMaterial().color;
            break;
        }
    }
    m_canUpdate = true;
}

void SoldierBase::SetupStateMachine() {
    for (const State& entry : m_states) entry.state->RegisterState(this, entry.stateName, m_stateMachine.get());
}

void SoldierBase::HandleBattleStartEvent() {
    PlayAnimationByName(ANIM_RUN, nullptr, 0);
    if (HealthBar* bar = m_healthBar.Get()) {
        bar->GetGameObject().SetActive(true);
        bar->Initialise(this);
    }
    m_restrictPosition = true;
    CalculateHealth();
}

void SoldierBase::CalculateHealth() { m_totalHealth = SoldierSettings().aiSettings().baseAiHealth; }

float SoldierBase::GetDamageValue() const { return SoldierSettings().aiSettings().baseDamageAmount; }

void SoldierBase::PlayAnimationByName(const std::string& animName, Callback callback, int layer) {
    if (QVCore::UIAnimator* animator = m_uiAnimator.Get()) {
        animator->PlayAnimation(animName, std::move(callback), 0.0f, false, 0.0f, layer);
    } else if (callback) {
        callback();
    }
}

// --- the frame -----------------------------------------------------------------------------------

void SoldierBase::Update() {
    if (!m_canUpdate) return;
    // Knocked off the ground (into the bridge stage's river, or past an edge) a soldier falls for
    // ever, out of everyone's reach, and its stage could never end: it is lost like any other.
    if (GetTransform().Position().y < FALL_DEATH_HEIGHT) {
        KillSoldier();
        return;
    }
    if (m_stateMachine->StateCount() > 0) {
        m_stateMachine->Update();
        m_activeState = static_cast<AIState>(m_stateMachine->GetState());
    }
    const float dt = Time::DeltaTime();
    if (m_pushedBack) {
        m_pushedBackTimer += dt;
        // A fixed distance per frame, as the game was tuned: the push is shorter at a lower frame rate.
        GetTransform().SetPosition(GetTransform().Position() - GetTransform().Forward() * m_knockbackForce);
        if (m_pushedBackTimer >= SoldierSettings().aiSettings().knockBackTime) {
            m_pushedBack = false;
            m_pushedBackTimer = 0.0f;
        }
    }
    if (m_damageDone) {
        m_damageDoneTimer += dt;
        if (m_damageDoneTimer >= DAMAGE_COOL_DOWN) {
            m_damageDone = false;
            m_damageDoneTimer = 0.0f;
        }
    }
    if (m_targetToAttack || IsAttackingCastle()) Swing();
    if (m_doHitFlash) HitFlash();
    if (m_restrictPosition) ClampPositionForStage();
    KeepUpright();
    SettleWhileCarried();
}

void SoldierBase::Swing() {
    if (!m_arm) return;
    const float p = Mathf::PingPong(m_swingStartTime - Time::GameTime() * m_swingSpeed, 1.0f);
    const float angle = Mathf::SmoothStep(-m_swingAngle, m_swingAngle, p);
    m_arm->SetLocalEulerAngles({0.0f, angle, 0.0f});
}

void SoldierBase::HitFlash() {
    m_flashTimer -= Time::DeltaTime();
    const Color colour = glm::mix(m_startMeshColor, Colors::RED, Mathf::Clamp01(m_flashTimer * 2.0f));
    for (const Ref<MeshRenderer>& renderer : m_bodyRenderers) {
        if (renderer) renderer->GetMaterial().color = colour;
    }
    if (m_flashTimer <= 0.0f) m_doHitFlash = false;
}

void SoldierBase::ClampPositionForStage() {
    const float stageStart = static_cast<float>(m_soldierStage) * STAGE_LENGTH;
    Vec3 p = GetTransform().Position();
    const Vec3 clamped(Mathf::Clamp(p.x, -MAX_X_POS, MAX_X_POS), p.y,
                       Mathf::Clamp(p.z, stageStart + MIN_Z_OFFSET, stageStart + STAGE_LENGTH - MAX_Z_OFFSET));
    if (clamped != p) GetTransform().SetPosition(clamped);
}

// The body is a physical box moved by pushes, charges and contacts; it may turn about y only, as
// a soldier standing on its feet does.
void SoldierBase::KeepUpright() {
    RigidBody* body = m_body.Get();
    if (!body || body->IsKinematic()) return;
    const Vec3 forward = GetTransform().Forward();
    const Vec3 flat(forward.x, 0.0f, forward.z);
    if (std::abs(forward.y) > 1e-4f && glm::length(flat) > 1e-4f) {
        GetTransform().SetRotation(Rotation::LookRotation(glm::normalize(flat)));
    }
    const Vec3 spin = body->AngularVelocity();
    if (spin.x != 0.0f || spin.z != 0.0f) body->SetAngularVelocity({0.0f, spin.y, 0.0f});
}

// While the navigation agent carries the soldier it sets the body's place every step, about one
// mesh cell above the ground, so the body never lands. Gravity keeps adding to a fall it never
// takes: let go at once (the agent stops or is switched off), a fall speed built up over seconds
// would carry the body through the ground in a single physics step. And nothing rubs away a slide
// that a shove or a contact started: it would drag the soldier across the field for ever, or hold
// it in a corner against its own walk (a bank's edge by the stage's side), so the slide slows as
// the ground's friction would slow it.
void SoldierBase::SettleWhileCarried() {
    constexpr float GROUND_FRICTION = PhysicsMaterial{}.friction;   // the body's and the ground's colliders have no other
    RigidBody* body = m_body.Get();
    const NavAgent* agent = m_agent.Get();
    if (!body || body->IsKinematic() || !agent || !agent->Enabled() || !agent->IsOnNavMesh()) return;
    const Vec3 velocity = body->Velocity();
    const Vec3 slide(velocity.x, 0.0f, velocity.z);
    const float speed = glm::length(slide);
    const float slowed = std::max(speed - GROUND_FRICTION * glm::length(Physics::Gravity()) * Time::DeltaTime(), 0.0f);
    const Vec3 settled = slide * (speed > 0.0f ? slowed / speed : 0.0f) + Vec3(0.0f, std::max(velocity.y, 0.0f), 0.0f);
    if (settled != velocity) body->SetVelocity(settled);
}

// --- operations for the AI and the stage ---------------------------------------------------------

void SoldierBase::SetTarget(SoldierBase* newTarget) {
    m_targetToAttack = newTarget;
    if (newTarget) newTarget->SetHunter(this);
}

void SoldierBase::SetMovementDestination(const Vec3& pos) {
    if (NavAgent* agent = m_agent.Get()) agent->SetDestination(pos);
}

void SoldierBase::ToggleNavComponents(bool moving, const Callback& callback) {
    NavAgent* agent = m_agent.Get();
    if (agent) agent->SetEnabled(moving);
    if (NavObstacle* obstacle = m_navObstacle.Get()) obstacle->SetEnabled(!(agent && agent->Enabled()));
    if (callback) callback();
}

void SoldierBase::SetBodyKinematic(bool isKinematic) {
    if (RigidBody* body = m_body.Get()) body->SetKinematic(isKinematic);
}

void SoldierBase::Knockback() {
    if (!m_pushedBack) m_pushedBack = true;
}

bool SoldierBase::IsAttackingCastle() const {
    if (!m_stateMachine->IsState(AIState::CASTLE_DESTROY)) return false;   // asked every frame: the cheap test first
    const Battlefield* field = Battlefield::Current();
    return field && field->IsCastleStage();
}

void SoldierBase::RunToPoint(const Vec3& point, Callback callback) { StartRoutine(RunToPointRoutine(point, std::move(callback))); }

Routine SoldierBase::RunToPointRoutine(Vec3 point, Callback callback) {
    float timer = 0.0f;
    const Vec3 start = GetTransform().Position();
    Vec3 last = start;
    while (timer < RUN_TO_POINT_TIME) {
        timer += Time::DeltaTime();
        const Vec3 position = glm::mix(start, point, Mathf::Clamp01(timer / RUN_TO_POINT_TIME));
        GetTransform().SetPosition(position);
        const Vec3 step = position - last;
        if (glm::length(step) > 1e-6f) GetTransform().SetRotation(Rotation::LookRotation(glm::normalize(step)));
        last = position;
        co_await NextFrame();
    }
    GetTransform().SetPosition(point);
    SetupStateMachine();
    if (callback) callback();
    m_canUpdate = true;
    m_pushedBack = false;
    m_stateMachine->Enable();
    PlayAnimationByName(ANIM_IDLE, nullptr, 0);
}

// --- blows ---------------------------------------------------------------------------------------

// A fallen soldier's body and weapon stay in the scene until the frame ends; they strike nothing
// more, or a blow from the last enemy, already dead, could fell a survivor of the cleared stage.
void SoldierBase::TryDoDamage(SoldierBase* soldierToAtack) {
    if (m_dead || !soldierToAtack || soldierToAtack->IsBeingDestroyed() || soldierToAtack->IsInState(AIState::DEAD) || m_damageDone) {
        return;
    }
    Knockback();
    soldierToAtack->Knockback();
    // The enemy bonus has no floor, so after many lost stages a weak enemy's damage can come out
    // below zero; such a blow lands but must not heal.
    const float damage = std::max(0.0f, GetDamageValue());
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::BODY_HIT, StereoPan::At(soldierToAtack->GetTransform().Position()));
    Ref<SoldierBase> self(this);
    soldierToAtack->DoDamage(damage, [self] {
        if (self) self->Knockback();
    });
    m_damageDone = true;
    BlowEffects::BodyHit(soldierToAtack->GetTransform().Position(), GetTransform().Position(),
                         soldierToAtack->TeamID() == WeaponHolder::FRIENDLY_ID, soldierToAtack->IsDead());
}

void SoldierBase::DoDamage(float damageTaken, Callback soldierKilledCallback) {
    m_currentHealth -= damageTaken;
    if (HealthBar* bar = m_healthBar.Get()) bar->UpdateVisuals(m_totalHealth > 0.0f ? m_currentHealth / m_totalHealth : 0.0f);
    m_flashTimer = HIT_FLASH_TIME;
    m_doHitFlash = true;
    if (m_currentHealth <= 0.0f) {
        KillSoldier();
        if (soldierKilledCallback) soldierKilledCallback();
    }
}

void SoldierBase::TryToKnockBack(SoldierBase* soldierToAtack) {
    if (m_dead || !soldierToAtack || soldierToAtack->IsBeingDestroyed() || soldierToAtack->TeamID() == m_teamID || m_damageDone ||
        m_pushedBack) {
        return;
    }
    m_pushedBack = true;
    soldierToAtack->TryToKnockBack(this);
}

void SoldierBase::TryDoDamage(WeaponHolder* soldierToAtack) { TryDoDamage(dynamic_cast<SoldierBase*>(soldierToAtack)); }

void SoldierBase::TryToKnockBack(WeaponHolder* soldierToAtack) {
    TryToKnockBack(dynamic_cast<SoldierBase*>(soldierToAtack));
}

void SoldierBase::KillSoldier() {
    if (m_dead) return;
    // Marked first: the report may end the stage, and nothing in it may report this death again.
    m_dead = true;
    m_stateMachine->SetState(AIState::DEAD);
    if (Battlefield* field = Battlefield::Current()) field->SoldierKilled(*this, m_teamID);
    QVCore::Qorvin::TriggerHaptics(QVHaptics::Haptics::HapticType::MEDIUM);
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::SOLDIER_DEATH, StereoPan::At(GetTransform().Position()));
    Destroy(&GetGameObject());
}

void SoldierBase::OnCollisionEnter(const Collision& collision) {
    GameObject& other = collision.GetGameObject();
    if (!other.CompareTag(TagsAndLayers::Tags::SOLDIER_BODY_TAG)) return;
    SoldierBase* soldier = On(other);
    if (soldier && soldier->TeamID() != m_teamID) TryDoDamage(soldier);
}

// --- moving on -----------------------------------------------------------------------------------

void SoldierBase::HandleStageClearedEvent(StageController* stageController) {
    const Battlefield* field = Battlefield::Current();
    // A friendly felled in the frame the stage was cleared is no survivor: counting it would call
    // the army whole, and the next stage would neither show the drawing area nor refill the line.
    if (m_dead || m_teamID != 0 || !stageController || !field || field->StageIndexOf(*stageController) != m_soldierStage) return;
    m_stateMachine = std::make_unique<StateMachine>(AIState::NUM_STATES);
    ResetForNextStage();
    PlayAnimationByName(ANIM_CELEBRATE, [this] { PlayAnimationByName(ANIM_RUN, nullptr, 0); }, 0);
}

void SoldierBase::ResetForNextStage() {
    m_restrictPosition = false;
    m_pushedBack = false;
    m_stateMachine->Disable();
    if (NavObstacle* obstacle = m_navObstacle.Get()) obstacle->SetEnabled(false);
    if (NavAgent* agent = m_agent.Get()) agent->SetEnabled(false);
    if (RigidBody* body = m_body.Get()) {
        body->SetKinematic(true);
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
    Battlefield* field = Battlefield::Current();
    field->FriendlySurvivedStage(*this, m_soldierStage);
    m_soldierStage = field->CurrentStage();
    if (Transform* next = field->NextStageTransform()) GetTransform().SetParent(next, true);
}

void SoldierBase::HandleLevelCompeltedEvent() {
    m_canUpdate = false;
    SetBodyKinematic(true);
    PlayAnimationByName(ANIM_CELEBRATE, [this] {
        if (m_arm) m_arm->SetEulerAngles(Vec3(0.0f));
        PlayAnimationByName(ANIM_IDLE, nullptr, 0);
    }, 0);
    const Battlefield* field = Battlefield::Current();
    if (const std::optional<Vec3> viewer = field ? field->ViewerPosition() : Battlefield::MainCameraPosition()) {
        const Vec3 to = *viewer - GetTransform().Position();
        const Vec3 flat(to.x, 0.0f, to.z);
        if (glm::length(flat) > 1e-5f) GetTransform().SetRotation(Rotation::LookRotation(glm::normalize(flat)));
    }
}
