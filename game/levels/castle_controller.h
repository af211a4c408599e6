// CastleController: the castle of a level's last stage, a pile of loose physical bricks with the
// boss standing on it. From the battle start it watches its own pieces; as soon as enough of them
// have been knocked away from where they stood, or at the latest MAX_TIME_BEFORE_EXPLOSION after the
// start, it blows itself apart, launches the boss and reports the stage as cleared. That happens
// once per castle: the castle stage cannot be lost, and nothing rebuilds a fallen castle.
// Where blows are shown, each brick set moving answers with dust and a knock (BlowEffects).
#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/army/ragdoll.h"

class RigidBody;

class CastleController final : public Component {
public:
    static constexpr int MAX_NUM_FRAMES = 10;                    // pieces are compared every 10th frame
    static constexpr float MAX_DISTANCE = 0.5f;                  // moved: strictly further than this
    static constexpr int MIN_BRICKS_MOVED_BEFORE_EXPLOSION = 20;
    static constexpr float EXPLOSION_FORCE = 300.0f;
    static constexpr float MAX_TIME_BEFORE_EXPLOSION = 6.0f;
    static constexpr int HAPTIC_BURST_COUNT = 5;
    static constexpr float HAPTIC_BURST_INTERVAL = 0.15f;
    static constexpr float KNOCK_SPEED = 0.6f;       // units a second: a brick faster than this was struck
    static constexpr float KNOCK_INTERVAL = 0.12f;   // seconds between knock sounds at least

    explicit CastleController(Ragdoll* bossRagdoll) : m_bossRagdoll(bossRagdoll) {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Listens for the battle start, and shows the castle in the driver's state as "castle":
    // {"bricks", "moved", "fallen"}. Safe to call again: the castle listens once.
    void Initialise();

    bool IsChecking() const { return m_canCheck; }
    bool HasFallen() const { return m_fallen; }
    int BrickCount() const { return static_cast<int>(m_brickBodies.size()); }
    int MovedBricks() const { return m_movedBricks; }   // at the last comparison
    Ragdoll* BossRagdoll() const { return m_bossRagdoll.Get(); }

private:
    void HandleBattleStart();
    // Counts the pieces moved since the battle start; true when the castle came down.
    bool ComparePieces();
    void EndFlow();
    void AnswerBlows();
    void Explode();
    void ReportStageCleared();

    Ref<Ragdoll> m_bossRagdoll;
    std::vector<Vec3> m_brickStartPositions;
    int m_framesPassed = 0;
    bool m_canCheck = false;
    std::vector<Ref<RigidBody>> m_brickBodies;
    float m_castleExplosionTimer = 0.0f;
    bool m_subscribed = false;
    uint64_t m_stateToken = 0;
    bool m_fallen = false;
    int m_movedBricks = 0;
    std::vector<bool> m_brickMoving;   // last frame's, for the knock of a brick set moving
    float m_knockCooldown = 0.0f;
};
