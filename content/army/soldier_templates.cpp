/*
 * Assembles complete soldiers of both teams. BuildBody makes what they share and collects pointers
 * to it in a Parts value, Bind adds the AI states to that value, and the team's own soldier
 * component is added last, taking over the finished Parts. Friendly soldiers get a hand, a
 * selection ring and a spark effect; enemies get a full set of weapons in the hand. Register
 * publishes both builders as templates.
 */
#include "content/army/soldier_templates.h"

#include "content/army/enemy_weapons.h"
#include "content/army/palette.h"
#include "content/army/soldier_animations.h"
#include "content/army/soldier_parts.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/blob_shadow.h"
#include "engine/scene/scene.h"
#include "engine/scene/tags_layers.h"
#include "engine/scene/templates.h"
#include "game/ai/ai_attack_state.h"
#include "game/ai/ai_move_state.h"
#include "game/ai/ai_searching_state.h"
#include "game/ai/ai_simple_states.h"
#include "game/ai/enemy_states.h"
#include "game/ai/friendly_attack_castle_state.h"
#include "game/army/enemy_soldier.h"
#include "game/army/friendly_soldier.h"
#include "game/drawing/ray_cast_weapon.h"
#include "game/flow/tags_and_layers.h"

namespace {

using States::AIState;
using T = SoldierTemplates;

// Carries the half-built soldier between the steps. Its parts are moved into the soldier component
// at the end, after which only root and figure may still be used.
struct Body {
    GameObject* root;
    SegmentedFigure figure;
    SoldierBase::Parts parts;
};

// Everything both kinds share: the physical body, navigation, figure, animations and bar.
Body BuildBody(Scene& scene, Transform* parent, const char* name, const FigureStyle& style, std::string_view bodyLayer) {
    GameObject* root = scene.CreateGameObject(name, parent);
    root->SetTag(TagsAndLayers::Tags::SOLDIER_BODY_TAG);
    root->SetLayer(Layers::NameToLayer(bodyLayer));
    auto* body = root->AddComponent<RigidBody>();
    body->SetMass(T::BODY_MASS);
    body->SetAngularDrag(5.0f);
    // A soldier stands in its place until its first search lets physics move it: survivors walking
    // into the line pass the soldiers waiting there instead of shoving them off the ground.
    body->SetKinematic(true);
    // The centre is at half the height, so the box runs from the root's origin, at the feet, up to
    // 1.2.
    root->AddComponent<BoxCollider>(Vec3(0.5f, 1.2f, 0.4f), Vec3(0.0f, 0.6f, 0.0f));
    auto* agent = root->AddComponent<NavAgent>();
    agent->SetRadius(T::AGENT_RADIUS);
    agent->SetHeight(SegmentedFigure::FIGURE_HEIGHT);
    // Starts off, in keeping with the kinematic body: a new soldier stands still. The obstacle
    // below has the same radius and height, so the soldier takes up equal room standing or
    // walking.
    agent->SetEnabled(false);
    auto* obstacle = root->AddComponent<NavObstacle>();
    obstacle->SetRadius(T::AGENT_RADIUS);
    obstacle->SetHeight(SegmentedFigure::FIGURE_HEIGHT);

    Body b{root, BuildSegmentedFigure(*root, style), {}};
    // Tilts whatever the hand holds, since weapons are built along the hand's local +y.
    b.figure.hand->SetLocalEulerAngles({T::HAND_PITCH, 0.0f, 0.0f});
    root->AddComponent<BlobShadow>(0.45f);
    BuildHealthBar(scene, *b.figure.root, Palette::HEALTH_GREEN);

    auto* animator = root->AddComponent<Animator>();
    auto* uiAnimator = root->AddComponent<QVCore::UIAnimator>();
    // Both animators get the same state names, taken from the clips themselves, so a name cannot
    // be known to one and missing in the other.
    for (const AnimationClipPtr& clip : {SoldierAnimations::LegsIdle(), SoldierAnimations::RunLegs(),
                                         SoldierAnimations::Celebration(), SoldierAnimations::IdleReady()}) {
        animator->AddState(clip->Name(), clip);
        uiAnimator->AddState(clip->Name());
    }
    // Must follow the loop, which adds the idle state being played.
    animator->Play(SoldierBase::ANIM_IDLE);

    b.parts.agent = agent;
    b.parts.navObstacle = obstacle;
    b.parts.uiAnimator = uiAnimator;
    // The right arm is handed over because the soldier swings it itself; the clips leave it alone.
    b.parts.arm = b.figure.rightArm;
    b.parts.bodyRenderers = b.figure.bodyRenderers;
    return b;
}

// Adds the state as a component on the root and records it with the key it is known by. The
// compiler accepts only an S whose pointer fits the list's entry type.
template <class S>
void Bind(Body& b, AIState state) {
    b.parts.states.push_back({b.root->AddComponent<S>(), state});
}

}  // namespace

GameObject* BuildFriendlySoldier(Scene& scene, Transform* parent) {
    Body b = BuildBody(scene, parent, "FriendlySoldier", Palette::FriendlyStyle(), TagsAndLayers::Layers::FRIENDLY_SOLDIER_BODY);
    // All states must be bound before the parts are moved into the soldier component below. This
    // team waits for a weapon where the enemy has an idle state, and it alone has a state for the
    // castle.
    Bind<AIWaitingState>(b, AIState::WAITING_FOR_WEAPON);
    Bind<AISearchingState>(b, AIState::SEARCHING);
    Bind<AIMoveState>(b, AIState::MOVE);
    Bind<AIAttackState>(b, AIState::ATTACK);
    Bind<AIDeadState>(b, AIState::DEAD);
    Bind<FriendlyAttackCastleState>(b, AIState::CASTLE_DESTROY);
    FriendlySoldier::FriendlyParts friendly;
    // No weapon is built for this team here; the soldier gets only the hand to hold one.
    friendly.handTransform = b.figure.hand;
    friendly.selectionRing = BuildSelectionRing(scene, b.root->GetTransform());
    friendly.equippedParticle = BuildEquippedEffect(scene, b.root->GetTransform());
    b.root->AddComponent<FriendlySoldier>(std::move(b.parts), friendly);
    return b.root;
}

GameObject* BuildEnemySoldier(Scene& scene, Transform* parent) {
    Body b = BuildBody(scene, parent, "EnemySoldier", Palette::EnemyStyle(), TagsAndLayers::Layers::ENEMY_SOLDIER_BODY);
    // BuildBody leaves the agent's speed unset, and only the enemy gets one here.
    b.root->GetComponent<NavAgent>()->SetSpeed(T::ENEMY_AGENT_SPEED);
    Bind<AIIdleState>(b, AIState::IDLE);
    Bind<EnemySearchingState>(b, AIState::SEARCHING);
    Bind<EnemyMoveState>(b, AIState::MOVE);
    Bind<EnemyAttackState>(b, AIState::ATTACK);
    Bind<AIDeadState>(b, AIState::DEAD);
    EnemySoldier::WeaponObjects weapons{};
    const auto objects = BuildEnemyWeapons(scene, *b.figure.hand);
    // Keeps the index from BuildEnemyWeapons, so entry i is still the weapon of kind i. The
    // component goes on the weapon's root, above its strike collider.
    for (size_t i = 0; i < objects.size(); ++i) weapons[i] = objects[i]->AddComponent<RayCastWeapon>();
    b.root->AddComponent<EnemySoldier>(std::move(b.parts), weapons);
    return b.root;
}

void SoldierTemplates::Register() {
    // Both builders already take a scene and a parent, so they are registered directly, without a
    // lambda.
    Templates::Register(FRIENDLY, BuildFriendlySoldier);
    Templates::Register(ENEMY, BuildEnemySoldier);
}
