// SoldierBase: what every soldier is, friendly or enemy. It owns the soldier's AI state machine
// and registers its state components in it; it holds health, speeds, the swing and the knock-back;
// it swings the weapon arm whenever there is something to fight; it takes and deals blows (with a
// short cool-down after each), flashes red when struck, pushes back, dies into a ragdoll; it keeps
// the soldier inside its stage's strip of ground once the battle has started, and moves a friendly
// survivor on to the next stage.
//
// The AI states, the weapon's rays, the stage controller, the army manager and the stalemate
// breaker drive it through the public operations below. Its links to other soldiers (target,
// hunter) are Refs: a soldier destroyed at the end of a frame reads as none from then on.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/ai/state_machine.h"
#include "game/drawing/weapon_holder.h"

class AiBaseState;
class HealthBar;
class MeshRenderer;
class NavAgent;
class NavObstacle;
class RigidBody;
class StageController;
namespace QVCore {
class UIAnimator;
}

class SoldierBase : public Component, public WeaponHolder {
public:
    static constexpr float HIT_FLASH_TIME = 0.5f;
    static constexpr float MAX_X_POS = 5.5f;
    static constexpr float MAX_Z_OFFSET = 8.0f;
    static constexpr float MIN_Z_OFFSET = 2.75f;
    static constexpr float DAMAGE_COOL_DOWN = 0.03f;
    static constexpr float STAGE_LENGTH = 30.0f;
    static constexpr float RUN_TO_POINT_TIME = 1.5f;
    static constexpr float FALL_DEATH_HEIGHT = -3.0f;   // this far below the ground nobody climbs back
    static constexpr const char* ANIM_IDLE = "Anim-Legs-Idle";
    static constexpr const char* ANIM_RUN = "Anim-Run-Legs";
    static constexpr const char* ANIM_CELEBRATE = "Celebration";
    static constexpr const char* ANIM_IDLE_READY = "IdleReady";

    using Callback = std::function<void()>;

    // The stored enemy-scaling bonus of a team (0 unless saved), the team as the sub-key.
    static float StoredBonus(const char* key, int team);

    struct State {
        AiBaseState* state;
        States::AIState stateName;
    };

    // The authored parts of a soldier template.
    struct Parts {
        std::vector<State> states;
        NavAgent* agent = nullptr;
        NavObstacle* navObstacle = nullptr;
        QVCore::UIAnimator* uiAnimator = nullptr;
        Transform* arm = nullptr;
        std::vector<MeshRenderer*> bodyRenderers;
    };

    explicit SoldierBase(Parts parts);
    ~SoldierBase() override;

    // The soldier on an object, as object.GetComponent<SoldierBase>() finds it, without a
    // dynamic_cast over each of its components: soldiers' bodies touch thousands of times a battle.
    // An object carries one soldier at most.
    static SoldierBase* On(const GameObject& object);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    virtual void Config(int teamID);
    virtual void SetupStateMachine();
    virtual void HandleBattleStartEvent();
    virtual void CalculateHealth();
    virtual void PlayAnimationByName(const std::string& animName, Callback callback, int layer);
    virtual void DoDamage(float damageTaken, Callback soldierKilledCallback);
    virtual void TryDoDamage(SoldierBase* soldierToAtack);
    virtual float GetDamageValue() const;
    virtual void TryToKnockBack(SoldierBase* soldierToAtack);

    StateMachine& AiStateMachine() { return *m_stateMachine; }
    SoldierBase* TargetToAttack() const { return m_targetToAttack.Get(); }
    int TeamID() const override { return m_teamID; }
    // A weapon's strikes: the struck holder is a soldier, or none.
    void TryDoDamage(WeaponHolder* soldierToAtack) final;
    void TryToKnockBack(WeaponHolder* soldierToAtack) final;
    // Dead or cooling down from a blow, both strikes return at once: see TryDoDamage and TryToKnockBack.
    bool StrikesCount() const override { return !m_dead && !m_damageDone; }
    bool IsEngagingTarget() const { return m_isEngagingTarged; }
    void SetIsEngagingTarget(bool engaging) { m_isEngagingTarged = engaging; }

    void ForceStateChange(States::AIState forceState) { m_stateMachine->SetState(forceState); }
    int GetCurrentState() const { return m_stateMachine->GetState(); }
    bool IsInState(States::AIState state) const { return m_stateMachine->IsState(state); }
    void SetTarget(SoldierBase* newTarget);
    void SetHunter(SoldierBase* hunter) { m_hunter = hunter; }
    SoldierBase* GetHunter() const { return m_hunter.Get(); }
    void SetMovementDestination(const Vec3& pos);
    void ToggleNavComponents(bool moving, const Callback& callback = nullptr);
    void SetBodyKinematic(bool isKinematic);
    float GetMovementSpeed() const { return m_movementSpeed; }
    bool IsPushed() const { return m_pushedBack; }
    void Knockback();
    bool IsAttackingCastle() const;
    void RunToPoint(const Vec3& point, Callback callback);
    void UpdateValuesFromStalemate(float swingSpeed, float knockbackForce) {
        m_swingSpeed = swingSpeed;
        m_knockbackForce = knockbackForce;
    }
    void KillSoldier();

    // Read by tests and the driver.
    float CurrentHealth() const { return m_currentHealth; }
    float TotalHealth() const { return m_totalHealth; }
    float SwingSpeed() const { return m_swingSpeed; }
    float SwingAngle() const { return m_swingAngle; }
    float KnockbackForce() const { return m_knockbackForce; }
    bool IsDead() const { return m_dead; }
    bool IsCoolingDown() const { return m_damageDone; }
    int SoldierStage() const { return m_soldierStage; }
    Transform* Arm() const { return m_arm; }
    HealthBar* GetHealthBar() const;
    RigidBody* Body() const;
    NavAgent* Agent() const;
    Color BodyColour() const;

protected:
    void ClampPositionForStage();

    std::vector<State> m_states;
    Ref<NavAgent> m_agent;
    Ref<NavObstacle> m_navObstacle;
    Ref<QVCore::UIAnimator> m_uiAnimator;
    Transform* m_arm;
    std::vector<Ref<MeshRenderer>> m_bodyRenderers;
    std::unique_ptr<StateMachine> m_stateMachine;
    Ref<SoldierBase> m_targetToAttack;
    int m_teamID = 0;
    bool m_isEngagingTarged = false;
    bool m_canUpdate = false;
    bool m_dead = false;
    bool m_pushedBack = false;
    bool m_damageDone = false;
    bool m_doHitFlash = false;
    bool m_restrictPosition = false;
    Ref<RigidBody> m_body;
    States::AIState m_activeState = States::AIState::IDLE;
    float m_totalHealth = 0.0f;
    float m_currentHealth = 0.0f;
    float m_movementSpeed = 0.0f;
    float m_swingSpeed = 0.0f;
    float m_swingAngle = 0.0f;
    float m_knockbackForce = 0.0f;
    float m_pushedBackTimer = 0.0f;
    float m_damageDoneTimer = 0.0f;
    float m_flashTimer = 0.0f;
    float m_swingStartTime = 0.5f;
    int m_soldierStage = 0;
    Ref<SoldierBase> m_hunter;
    Ref<HealthBar> m_healthBar;
    Color m_startMeshColor{1.0f};

private:
    void Swing();
    void HitFlash();
    void HandleStageClearedEvent(StageController* stageController);
    void HandleLevelCompeltedEvent();
    void ResetForNextStage();
    Routine RunToPointRoutine(Vec3 point, Callback callback);
    void KeepUpright();
    void SettleWhileCarried();

    uint64_t m_levelCompletedToken = 0;
    const GameObject* m_listedOn = nullptr;   // the object SoldierBase::On finds it by
};
