/*
 * Turns segmented figures into jointed bodies for fallen soldiers and for the boss.
 * BuildSegmentedFigure supplies the parts, MakeLimp gives them masses, colliders and joints that
 * all lead to the torso, and the torso's body is then passed to the Ragdoll component on the root.
 * The boss goes through the same steps with lighter masses, a larger scale, a crown and a looping
 * taunt. Register publishes the builders under the names in RagdollTemplates.
 */
#include "content/army/ragdoll_figure.h"

#include "content/army/palette.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/army/ragdoll.h"

namespace {

// Masses of the parts; the torso carries most, as a body's trunk does, so the push where a
// soldier fell reads as a shove and the limbs trail after it.
struct PartMasses {
    // The arm and leg values are for one limb each and are applied twice.
    float torso, head, arm, leg;
};

// A whole soldier comes to 60 + 10 + 2 * 12 + 2 * 15 = 124, while the boss below comes to 12.6,
// about a tenth. The same impulse therefore gives the boss far more speed.
constexpr PartMasses SOLDIER_MASSES{60.0f, 10.0f, 12.0f, 15.0f};
// The boss is launched by a smaller kick than a soldier's push, and must still fly high.
constexpr PartMasses BOSS_MASSES{5.0f, 1.2f, 1.2f, 2.0f};
// Set on the boss's root, so the parts and the crown grow together.
constexpr float BOSS_SCALE = 1.4f;

// Also used for the torso and the head, so all parts share the same angular drag, which damps
// their spin.
RigidBody* AddLimbBody(Transform& part, float mass) {
    RigidBody* body = part.GetGameObject().AddComponent<RigidBody>();
    body->SetMass(mass);
    body->SetAngularDrag(0.5f);
    return body;
}

// Expects the part's pivot at its upper end, the shoulder or hip. The box is moved down by half
// its height to hang from there: an arm 0.44 long covers local y from 0 to -0.44.
void Limb(Transform& part, float mass, RigidBody& torso, const Vec3& size, float swing1, float swing2, float twist) {
    AddLimbBody(part, mass);
    part.GetGameObject().AddComponent<BoxCollider>(size, Vec3(0.0f, -size.y * 0.5f, 0.0f));
    auto* joint = part.GetGameObject().AddComponent<ConeTwistJoint>();
    joint->SetConnectedBody(&torso);
    joint->SetAxis(Vec3(0.0f, -1.0f, 0.0f));   // along the limb, from its socket outwards
    joint->SetLimits(swing1, swing2, twist);
}

// Turns the parts of a built figure into bodies and joints; returns the torso, the hips.
RigidBody* MakeLimp(const SegmentedFigure& f, const PartMasses& masses) {
    // The torso comes first because the neck and the four limbs connect to its body.
    RigidBody* torso = AddLimbBody(*f.body, masses.torso);
    // Raised by half its height, so the box stands on the torso's pivot and reaches 0.5 above it.
    f.body->GetGameObject().AddComponent<BoxCollider>(Vec3(0.42f, 0.5f, 0.3f), Vec3(0.0f, 0.25f, 0.0f));
    f.body->GetGameObject().AddComponent<BlobShadow>(0.4f);

    AddLimbBody(*f.head, masses.head);
    f.head->GetGameObject().AddComponent<SphereCollider>(0.17f);
    auto* neck = f.head->GetGameObject().AddComponent<ConeTwistJoint>();
    neck->SetConnectedBody(torso);
    // The joint sits below the head's centre but inside its 0.17 sphere, so the head tilts about
    // the neck and not about its own middle. The axis points up, from the torso to the head,
    // opposite to the limbs.
    neck->SetAnchor(Vec3(0.0f, -0.12f, 0.0f));
    neck->SetAxis(Vec3(0.0f, 1.0f, 0.0f));
    neck->SetLimits(30.0f, 30.0f, 25.0f);

    const Vec3 arm(0.12f, 0.44f, 0.12f);
    Limb(*f.leftArm, masses.arm, *torso, arm, 80.0f, 80.0f, 30.0f);
    Limb(*f.rightArm, masses.arm, *torso, arm, 80.0f, 80.0f, 30.0f);
    const Vec3 leg(0.15f, 0.46f, 0.17f);
    // Legs get one wide swing and one narrow one, where the arms have 80 degrees both ways, so the
    // legs keep closer to a body's natural reach.
    Limb(*f.leftLeg, masses.leg, *torso, leg, 60.0f, 25.0f, 15.0f);
    Limb(*f.rightLeg, masses.leg, *torso, leg, 60.0f, 25.0f, 15.0f);
    return torso;
}

// The boss shakes its fists at the army from the top of its castle.
AnimationClipPtr BossTauntClip() {
    // Made once and shared. Track paths start below the object that holds the animator, so they
    // depend on the figure's part names. The first and last keys are equal, which lets the loop
    // restart without a jump, and the arms move in opposite phase: one is at -150 while the other
    // is at -120.
    static const AnimationClipPtr s_clip = [] {
        auto clip = std::make_shared<AnimationClip>("BossTaunt", 1.2f, true);
        clip->AddLinearTrack("Body/RightArm", AnimProperty::LocalRotation,
                             {{0.0f, {-150, 0, -15, 0}}, {0.6f, {-120, 0, -25, 0}}, {1.2f, {-150, 0, -15, 0}}});
        clip->AddLinearTrack("Body/LeftArm", AnimProperty::LocalRotation,
                             {{0.0f, {-120, 0, 25, 0}}, {0.6f, {-150, 0, 15, 0}}, {1.2f, {-120, 0, 25, 0}}});
        clip->AddLinearTrack("Body/Head", AnimProperty::LocalRotation,
                             {{0.0f, {0, -12, 0, 0}}, {0.6f, {0, 12, 0, 0}}, {1.2f, {0, -12, 0, 0}}});
        return AnimationClipPtr(clip);
    }();
    return s_clip;
}

// The meshes are shared between crowns. The band is 0.08 high, so its top is at 0.04; the points
// span 0.03 to 0.13 and sink a little into it, leaving no gap.
void Crown(Scene& scene, Transform& head) {
    static const MeshPtr s_band = MeshShapes::Cylinder(0.15f, 0.08f, 14);
    static const MeshPtr s_point = MeshShapes::Box({0.05f, 0.1f, 0.05f});
    const MaterialPtr gold = Material::Make(Palette::GOLD, true, "Gold");
    GameObject* crown = scene.CreateGameObject("Crown", &head);
    crown->GetTransform().SetLocalPosition({0.0f, 0.17f, 0.0f});
    crown->AddComponent<MeshFilter>(s_band);
    crown->AddComponent<MeshRenderer>(gold);
    for (int i = 0; i < 5; ++i) {
        const float angle = static_cast<float>(i) * 72.0f;
        GameObject* point = scene.CreateGameObject("CrownPoint", &crown->GetTransform());
        // Five points 72 degrees apart on a circle of radius 0.13. For i = 1 the offset (0, 0.08,
        // 0.13) turns to about (0.124, 0.08, 0.040), and the same turn below makes the point face
        // outwards.
        point->GetTransform().SetLocalPosition(Rotation::Euler({0.0f, angle, 0.0f}) * Vec3(0.0f, 0.08f, 0.13f));
        point->GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
        point->AddComponent<MeshFilter>(s_point);
        point->AddComponent<MeshRenderer>(gold);
    }
}

}  // namespace

GameObject* BuildFallenRagdoll(Scene& scene, Transform* parent, const FigureStyle& style) {
    GameObject* root = scene.CreateGameObject("Ragdoll", parent);
    const SegmentedFigure figure = BuildSegmentedFigure(*root, style);
    // MakeLimp runs first, as the argument, because the Ragdoll needs the torso's body that it
    // returns.
    root->AddComponent<Ragdoll>(MakeLimp(figure, SOLDIER_MASSES), false);
    return root;
}

GameObject* BuildBossRagdoll(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Boss", parent);
    root->GetTransform().SetLocalScale(Vec3(BOSS_SCALE));
    const SegmentedFigure figure = BuildSegmentedFigure(*root, Palette::BossStyle());
    Crown(scene, *figure.head);
    RigidBody* hips = MakeLimp(figure, BOSS_MASSES);
    // On the root, since the clip's paths begin at "Body", a child of the root. The state has to
    // be added before it can be played.
    auto* animator = root->AddComponent<Animator>();
    animator->AddState("BossTaunt", BossTauntClip());
    animator->Play("BossTaunt");
    root->AddComponent<Ragdoll>(hips, true);
    return root;
}

// A template builder takes only a scene and a parent, so the lambdas fix the team's style; the
// boss's builder already has that form.
void RagdollTemplates::Register() {
    Templates::Register(FRIENDLY, [](Scene& scene, Transform* parent) {
        return BuildFallenRagdoll(scene, parent, Palette::FriendlyStyle());
    });
    Templates::Register(ENEMY, [](Scene& scene, Transform* parent) {
        return BuildFallenRagdoll(scene, parent, Palette::EnemyStyle());
    });
    Templates::Register(BOSS, BuildBossRagdoll);
}
