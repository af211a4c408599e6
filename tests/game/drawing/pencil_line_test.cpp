// The pencil driven by queued pointer events through the UI's touch area, as a finger drives it:
// the live stroke, its sampling, the drawing area's pause, the length limit, clearing, and the
// weapon each finished stroke becomes (its colliders, grip and weight).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/drive/automation.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/tags_layers.h"
#include "game/drawing/ray_cast_weapon.h"
#include "game/drawing/stroke_feedback.h"
#include "engine/render/particles.h"
#include "engine/render/presentation.h"
#include "tests/game/drawing/pencil_fixture.h"
#include "tests/game/drawing/test_soldier.h"

namespace {

// The card covers y from 0 to 448 on the 720x1280 screen, so A and B are inside it and the third
// point is well above.
const Vec2 A(200.0f, 200.0f);
const Vec2 B(350.0f, 200.0f);
const Vec2 OUT_OF_AREA(500.0f, 900.0f);
constexpr float NEAR = 1e-5f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = NEAR) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// What automation reports about the pencil, so the tests also cover the state an outside driver
// sees.
nlohmann::json DrawingState() {
    nlohmann::json state;
    Automation::FillState(state);
    return state["drawing"];
}

}  // namespace

TEST_F(PencilFixture, InkFollowsTheFingerInTheFrameItMoves) {
    Press(A);
    // The pencil object itself moves to the pressed point and the line is stored relative to it,
    // which is why point 0 is zero.
    ExpectNear(pencil->GetTransform().Position(), WorldAt(A));
    // The offset is a depth along the camera's forward axis, not a distance from the camera, so
    // strokes lie on a flat plane.
    EXPECT_NEAR(glm::dot(WorldAt(A) - camera->GetTransform().Position(), camera->GetTransform().Forward()),
                PencilLine::LINE_OFFSET_Z, 1e-4f);
    // A press creates two points at once: the fixed start and the live end that follows the
    // finger.
    ASSERT_EQ(Line().PositionCount(), 2);
    ExpectNear(Line().GetPosition(0), Vec3(0.0f));
    EXPECT_EQ(DrawingState(), (nlohmann::json{{"active", true}, {"points", 2}}));

    for (const Vec2 to : {Vec2(230.0f, 210.0f), Vec2(260.0f, 260.0f), Vec2(270.0f, 330.0f)}) {
        Move(to);
        ExpectNear(WorldPoint(Line().PositionCount() - 1), WorldAt(to));   // this frame, not the last
    }
    Release(Vec2(270.0f, 330.0f));
    EXPECT_EQ(DrawingState(), (nlohmann::json{{"active", false}, {"points", 0}}));
}

TEST_F(PencilFixture, FixesAPointOnceTheLiveEndHasMovedAHundredthOfAUnit) {
    // One pixel is 0.00364 world units on the drawing plane.
    struct Case { const char* what; float pixels; int moves; int points; };
    // The limit is 0.01. Two moves of 1 px reach 0.0073 and the third 0.0109, so nine moves fix
    // three points. Moves of 2 px pass it at 0.0146 on the second, and 3 px passes it at once. The
    // extra 2 are the start and the live end.
    const Case cases[] = {
        {"1 px moves: every third move fixes a point", 1.0f, 9, 2 + 3},
        {"2 px moves: every second", 2.0f, 10, 2 + 5},
        {"3 px moves: every move", 3.0f, 10, 2 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(A);
        for (int i = 1; i <= c.moves; ++i) Move(A + Vec2(c.pixels * i, 0.0f));
        EXPECT_EQ(Line().PositionCount(), c.points);
        // Stops before the last point: the live end may lie on top of the newest fixed point, so
        // the spacing rule does not cover it.
        for (int i = 1; i + 1 < Line().PositionCount(); ++i) {
            EXPECT_GT(glm::distance(Line().GetPosition(i), Line().GetPosition(i - 1)), PencilLine::NEW_POINT_EVERY_X);
        }
        Release(A + Vec2(c.pixels * c.moves, 0.0f));
    }
}

TEST_F(PencilFixture, AStrokeMustBeLongerThanTheMinimumLength) {
    const std::vector<Vec2> stroke = Straight(A, Vec2(10.0f, 0.0f), 20);
    Press(stroke.front());
    for (size_t i = 1; i < stroke.size(); ++i) Move(stroke[i]);
    // Measured before the release, while the points still exist. The same value then serves as the
    // limit.
    const float length = pencil->CalculateApproxLength();
    ASSERT_GT(length, 0.5f);

    UseMinDrawingLength(length);
    Release(stroke.back());
    EXPECT_TRUE(made.empty()) << "exactly the minimum is not enough";
    EXPECT_EQ(Line().PositionCount(), 0);
    EXPECT_FALSE(pencil->Drawing());

    // The next smaller float. This works only if redrawing the same stroke gives the same length
    // to the last bit.
    UseMinDrawingLength(std::nextafter(length, 0.0f));
    Draw(stroke);
    EXPECT_EQ(made.size(), 1u) << "the same stroke is enough once the minimum is a hair shorter";
    EXPECT_EQ(Line().PositionCount(), 0);
}

TEST_F(PencilFixture, LeavingTheDrawingAreaPausesTheStroke) {
    Press(A);
    Move(B);
    // Three points here: the start, B as fixed, and the live end on top of it.
    const int points = Line().PositionCount();
    const Vec3 lastInside = WorldPoint(points - 1);
    Move(OUT_OF_AREA);
    Move(OUT_OF_AREA + Vec2(-100.0f, 50.0f));
    EXPECT_EQ(Line().PositionCount(), points);
    ExpectNear(WorldPoint(points - 1), lastInside);
    EXPECT_TRUE(pencil->Drawing());

    // Back inside elsewhere: one straight segment from the last fixed point (B) to the finger.
    const Vec2 back(350.0f, 400.0f);
    Move(back);
    ASSERT_EQ(Line().PositionCount(), points + 1);
    ExpectNear(WorldPoint(points - 2), lastInside);
    // The old live end is fixed at the finger and a new live end is added on the same spot, so the
    // last two points coincide.
    ExpectNear(WorldPoint(points - 1), WorldAt(back));
    ExpectNear(WorldPoint(points), WorldAt(back));

    Release(OUT_OF_AREA);   // ended normally outside, the release position adds nothing
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(pencil->Drawing());
    const float expected = glm::distance(WorldAt(A), WorldAt(B)) + glm::distance(WorldAt(B), WorldAt(back));
    // Despite the name, the value is not a count: multiplied by the weight distance it gives the
    // stroke's world length. It is read after the release, so it outlives the cleared line.
    EXPECT_NEAR(pencil->LinePointCountBeforeSimplify() * MAX_DISTANCE_FOR_WEIGHT, expected, 1e-4f);
}

TEST_F(PencilFixture, APressOutsideTheAreaStartsAtThePreviousStrokesStart) {
    Draw(Straight(A, Vec2(10.0f, 0.0f), 5));
    // The drawing area shrinks to the card's left half; the touch area still takes the right.
    DrawingArea::SetRect(UiRect{0.0f, 0.0f, 360.0f, 448.0f});
    // Beyond the shrunken area's edge at x = 360 but still on the touch area, so the pencil gets
    // the press without a usable drawing position.
    const Vec2 right(600.0f, 300.0f);
    Press(right);
    ExpectNear(pencil->GetTransform().Position(), WorldAt(A));
    Move(right + Vec2(20.0f, 0.0f));
    // The two points from the press, both still at the old start.
    EXPECT_EQ(Line().PositionCount(), 2);
    ExpectNear(WorldPoint(1), WorldAt(A));   // outside the area the stroke does not grow
    // Back inside, the stroke grows from that old start and not from where the finger went down.
    Move(Vec2(300.0f, 300.0f));
    ExpectNear(WorldPoint(Line().PositionCount() - 1), WorldAt(Vec2(300.0f, 300.0f)));
    Release(Vec2(300.0f, 300.0f));
}

TEST_F(PencilFixture, AClearDuringAStrokeDropsItAndStopsSampling) {
    Press(A);
    Move(B);
    GameplayEvents::SendClearDrawingEvent();
    EXPECT_EQ(Line().PositionCount(), 0);
    EXPECT_FALSE(pencil->Drawing());
    // Still inside the drawing area (y = 350), so it is the clear that stops the sampling and not
    // the pause. The finger has to lift and press again to draw.
    Move(B + Vec2(0.0f, 150.0f));
    EXPECT_EQ(Line().PositionCount(), 0);
    Release(B + Vec2(0.0f, 150.0f));
    EXPECT_TRUE(made.empty());
    GameplayEvents::SendClearDrawingEvent();   // nothing to clear: nothing happens
    EXPECT_EQ(DrawingState(), (nlohmann::json{{"active", false}, {"points", 0}}));
}

TEST_F(PencilFixture, UpToAHundredPointsGetABoxPerSegmentBeyondThatOneConvexHull) {
    const int weaponLayer = Layers::NameToLayer(TagsAndLayers::Layers::FRIENDLY_WEAPON_LAYER);
    struct Case { const char* what; int points; int boxes; bool hull; };
    const Case cases[] = {
        {"100 points: 99 boxes", 100, 99, false},
        {"101 points: one convex hull", 101, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        made.clear();
        // The press is the first point, so points - 1 corners give the wanted number. At 101
        // points x reaches 660, still on the card.
        Draw(Zigzag(c.points - 1));
        ASSERT_EQ(made.size(), 1u);
        GameObject* root = made[0].weapon;
        EXPECT_EQ(root->Name(), "DrawnWeapon");
        EXPECT_EQ(root->Layer(), weaponLayer);
        Transform* child = root->GetTransform().Find("WeaponChild");
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->GetGameObject().CompareTag("Weapon"));
        EXPECT_EQ(child->GetGameObject().Layer(), weaponLayer);
        const MeshPtr& mesh = child->GetGameObject().GetComponent<MeshFilter>()->GetMesh();
        // Four vertices per line point. A corner lost to simplification, or a live end left in as
        // a duplicate, would change the count and could move a case across the limit of 100.
        EXPECT_EQ(mesh->VertexCount(), static_cast<size_t>(c.points) * 4) << "every corner survives simplifying";
        EXPECT_NE(child->GetGameObject().GetComponent<MeshRenderer>(), nullptr);

        // Boxes sit on children of the mesh object, one per segment, while the hull is a component
        // of the mesh object itself.
        const auto boxes = root->GetComponentsInChildren<BoxCollider>();
        ASSERT_EQ(static_cast<int>(boxes.size()), c.boxes);
        const auto* hull = child->GetGameObject().GetComponent<MeshCollider>();
        EXPECT_EQ(hull != nullptr, c.hull);
        if (hull) {
            EXPECT_EQ(hull->Vertices(), mesh->Vertices());
            ASSERT_TRUE(hull->Material().has_value());
            EXPECT_EQ(hull->Material()->friction, DrawingContent::WeaponPhysicsMaterial().friction);
        }
        // Every corner survives, so the stroke's points are the zigzag's, from its first.
        const std::vector<Vec2> path = Zigzag(c.points - 1);
        // Relative to the stroke's start, as the line's own points are.
        auto point = [&](int k) { return WorldAt(path[static_cast<size_t>(k)]) - WorldAt(path[0]); };
        for (int i = 1; i <= c.boxes; ++i) {
            const BoxCollider& box = *boxes[static_cast<size_t>(i - 1)];
            const GameObject& object = box.GetGameObject();
            EXPECT_EQ(object.Name(), "Compound Collider_" + std::to_string(i));
            EXPECT_EQ(&object.GetTransform().Parent()->GetGameObject(), &child->GetGameObject());
            EXPECT_TRUE(object.CompareTag("Weapon"));
            EXPECT_EQ(object.Layer(), weaponLayer);
            // Box i joins points i and i - 1, so numbering starts at 1 and the box runs backwards
            // along the stroke.
            const Vec3 from = point(i);
            const Vec3 to = point(i - 1);
            // The segment's midpoint, moved back by 0.1 to the middle of the mesh's depth of 0.2.
            ExpectNear(object.GetTransform().LocalPosition(), (from + to) * 0.5f + Vec3(0, 0, 0.1f), 1e-4f);
            EXPECT_NEAR(box.Size().x, PencilLine::COLLIDER_X_OVERRIDE, 1e-6f);
            EXPECT_NEAR(box.Size().y, PencilLine::LINE_WIDTH, 1e-6f);
            // The box's z axis lies along the segment, so its length goes into z.
            EXPECT_NEAR(box.Size().z, glm::distance(from, to), 1e-4f);
            EXPECT_GT(glm::dot(box.Forward(), glm::normalize(to - from)), 0.95f) << "runs from point i towards i - 1";
        }
    }
}

TEST_F(PencilFixture, TheGripIsTheLowestVertexOrTheStrokesStart) {
    struct Case { const char* what; std::vector<Vec2> stroke; bool fromStart; };
    // The hook has its lowest point in the middle of the stroke, so picking the lower of the two
    // ends would not pass.
    const Case cases[] = {
        {"straight up: nothing below the start", Straight(A, Vec2(0.0f, 15.0f), 12), true},
        {"down and to the side", Straight(Vec2(300.0f, 400.0f), Vec2(8.0f, -20.0f), 12), false},
        {"a hook below the start", {A, A + Vec2(0, -80), A + Vec2(60, -120), A + Vec2(120, 100)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        made.clear();
        Draw(c.stroke);
        ASSERT_EQ(made.size(), 1u);
        Transform& root = made[0].weapon->GetTransform();
        Transform& child = *root.Find("WeaponChild");
        const std::vector<Vec3>& v = child.GetGameObject().GetComponent<MeshFilter>()->GetMesh()->Vertices();
        // Starts at 0, the height of the stroke's start, so a vertex has to lie below the start to
        // count.
        float lowest = 0.0f;
        for (const Vec3& vertex : v) lowest = std::min(lowest, vertex.y);
        if (c.fromStart) {
            ExpectNear(child.LocalPosition(), Vec3(0.0f));
        } else {
            ASSERT_LT(lowest, -0.1f);
            const Vec3* first = nullptr;
            for (const Vec3& vertex : v) {
                // Front and depth vertices of one side share the same y, so ties are normal and
                // the first in mesh order wins. Exact comparison is fine, as the minimum is a copy
                // of one of these values.
                if (vertex.y == lowest) {
                    first = &vertex;
                    break;
                }
            }
            // The child is shifted so that this vertex lands on the root's origin, the point the
            // weapon turns about when a hand moves it.
            ExpectNear(child.TransformPoint(*first), root.Position());
        }
    }
}

TEST_F(PencilFixture, WeightFollowsTheLengthBeforeSimplifyingWhateverTheShape) {
    // 300 pixels each; a straight line simplifies to two points, the corners do not.
    const std::vector<std::vector<Vec2>> strokes = {
        Straight(A, Vec2(10.0f, 0.0f), 30),
        Straight(Vec2(600.0f, 50.0f), Vec2(0.0f, 10.0f), 30),
        {A, A + Vec2(150.0f, 0.0f), A + Vec2(150.0f, 150.0f)},
        {A, A + Vec2(50.0f, 0.0f), A + Vec2(50.0f, 100.0f), A + Vec2(200.0f, 100.0f)},
    };
    for (const auto& stroke : strokes) Draw(stroke);
    ASSERT_EQ(made.size(), strokes.size());
    // One pixel covers the same distance anywhere on the drawing plane, so 300 of them come to
    // about 1.09 units in each shape. Divided by 3 that is about 0.36 on the curve.
    const float length = 300.0f * glm::distance(WorldAt(A), WorldAt(A + Vec2(1.0f, 0.0f)));
    const float expected = 1.0f - DrawingContent::WeightCurve().Evaluate(length / MAX_DISTANCE_FOR_WEIGHT);
    for (const Made& m : made) EXPECT_NEAR(m.weight, expected, 1e-4f);
}

TEST_F(PencilFixture, TheSameInputGivesTheSameWeapon) {
    Draw(Zigzag(40));
    Draw(Zigzag(40));
    ASSERT_EQ(made.size(), 2u);
    // Exact equality here and below, not a tolerance: nothing left over from the first stroke may
    // shift the second by even a rounding step.
    EXPECT_EQ(made[0].weight, made[1].weight);
    const auto first = made[0].weapon->GetComponentsInChildren<BoxCollider>();
    const auto second = made[1].weapon->GetComponentsInChildren<BoxCollider>();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->Size(), second[i]->Size());
        EXPECT_EQ(first[i]->GetTransform().Position(), second[i]->GetTransform().Position());
        EXPECT_EQ(first[i]->GetTransform().Rotation(), second[i]->GetTransform().Rotation());
    }
}

TEST_F(PencilFixture, ADrawnSwordInAHandStrikesWhatItIsSwungThrough) {
    Draw(Straight(A, Vec2(0.0f, 12.0f), 20));   // straight up the screen, about 0.9 long
    ASSERT_EQ(made.size(), 1u);
    Calls calls;
    GameObject* hero = scene.CreateGameObject("Hero");
    hero->AddComponent<TestSoldier>(WeaponHolder::FRIENDLY_ID, calls);
    GameObject* hand = scene.CreateGameObject("Hand", &hero->GetTransform());
    hand->GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    GameObject* weapon = made[0].weapon;
    // Keeps the local pose, so the root's origin, and with it the grip, moves into the hand.
    weapon->GetTransform().SetParent(&hand->GetTransform(), false);
    weapon->AddComponent<RayCastWeapon>()->Initialise(*hero->GetComponent<TestSoldier>());
    EXPECT_TRUE(weapon->GetComponent<RayCastWeapon>()->UsesCompoundColliders());

    GameObject* foe = scene.CreateGameObject("Foe");
    foe->AddComponent<TestSoldier>(1, calls);
    GameObject* body = scene.CreateGameObject("FoeBody", &foe->GetTransform());
    // About 0.68 from the hand, within the blade's length of about 0.9.
    body->GetTransform().SetPosition(Vec3(0.0f, 1.4f, 0.55f));
    body->SetTag(TagsAndLayers::Tags::SOLDIER_BODY_TAG);
    body->SetLayer(Layers::NameToLayer(TagsAndLayers::Layers::ENEMY_SOLDIER_BODY));
    body->AddComponent<BoxCollider>(Vec3(0.4f, 0.2f, 0.2f));

    // Raised overhead, then chopped forward and down through the foe.
    for (float pitch = -30.0f; pitch <= 90.0f; pitch += 10.0f) {
        hand->GetTransform().SetLocalEulerAngles(Vec3(pitch, 0.0f, 0.0f));
        // A frame per 10 degrees lets the weapon see the swing as a series of poses, as in play.
        Frame();
    }
    // The list must hold one entry: repeated damage during the same swing, or a hit on the hero,
    // would add more.
    EXPECT_EQ(calls, (Calls{"damage Foe"}));
}

TEST(DrawingContent, LongerStrokesMakeHeavierWeapons) {
    const Curve curve = DrawingContent::WeightCurve();
    // Above any weight the curve gives, so the first comparison passes.
    float previous = 2.0f;
    for (int i = 0; i <= 20; ++i) {
        const float weight = 1.0f - curve.Evaluate(i / 20.0f);
        // The number falls as the stroke grows: close to 1 is light and 0 is heaviest.
        EXPECT_LT(weight, previous) << "at " << i / 20.0f;
        EXPECT_GE(weight, 0.0f);
        previous = weight;
    }
    EXPECT_NEAR(1.0f - curve.Evaluate(0.2f), 0.88f, 1e-3f);
    // Past its end the curve holds its last value of 1, so the weight cannot become negative.
    EXPECT_EQ(1.0f - curve.Evaluate(2.0f), 0.0f) << "beyond the longest stroke it stays at 0";
}

// The live ink is the weight gauge: it thickens with the weight rule the weapon gets, so its width
// at the release matches the weapon that comes out, and stays pale while the stroke could not arm
// anyone yet.
TEST_F(PencilFixture, TheLiveInkShowsTheWeightTheWeaponWillGet) {
    // After 65 moves x reaches the card's right edge at 720 (200 + 65 * 8). Beyond it the stroke
    // pauses, so the scale may stay level and the check below allows equality.
    const std::vector<Vec2> stroke = Straight(A, Vec2(8.0f, 3.0f), 80);
    Press(stroke.front());
    float lastScale = 0.0f;
    bool sawPale = false, sawFull = false;
    for (size_t i = 1; i < stroke.size(); ++i) {
        Move(stroke[i]);
        const float scale = Line().DrawnWidthScale();
        EXPECT_GE(scale, lastScale) << "a longer stroke never reads lighter";
        lastScale = scale;
        // The same strict comparison that decides at the release, so the ink turns full exactly
        // when a weapon would result.
        const bool longEnough = pencil->CalculateApproxLength() > MIN_DRAWING_LENGTH;
        EXPECT_FLOAT_EQ(Line().CurrentMaterial().color.a, longEnough ? 1.0f : StrokeFeedback::SHORT_INK_ALPHA);
        (longEnough ? sawFull : sawPale) = true;
    }
    EXPECT_TRUE(sawPale && sawFull) << "the stroke should cross the minimum length on its way";
    EXPECT_FLOAT_EQ(Line().StartWidth(), PencilLine::LINE_WIDTH) << "the weapon's width is not the gauge's";
    Release(stroke.back());
    ASSERT_EQ(made.size(), 1u);
    // Weight runs from 1 for light to 0 for heavy, so it is turned round to match the gauge.
    const float heaviness = 1.0f - made[0].weight;
    EXPECT_GT(heaviness, 0.2f);
    // A straight blend: heaviness 0 draws at scale 1 and heaviness 1 at the heaviest scale. The
    // last scale was read before the release, which clears the line.
    EXPECT_NEAR(lastScale, 1.0f + (StrokeFeedback::HEAVIEST_WIDTH_SCALE - 1.0f) * heaviness, 1e-3f);
}

struct RejectionCounter {
    int count = 0;
    void OnRejected() { ++count; }
};

TEST_F(PencilFixture, AStrokeTooShortShakesAndFadesAndANewOneMayStartAtOnce) {
    RejectionCounter rejections;
    // The subscription points at a local object, so it has to be removed before the test returns.
    GameplayEvents::StrokeRejectedEvent.Subscribe<&RejectionCounter::OnRejected>(&rejections);
    StrokeFeedback* feedback = pencil->GetComponent<StrokeFeedback>();
    ASSERT_NE(feedback, nullptr);
    // A separate line from the pencil's own, which lets the rejected stroke linger while a new one
    // is drawn.
    LineRenderer& ink = *feedback->RejectedInk();

    // 30 pixels, about 0.11 units against the minimum of 0.6.
    const std::vector<Vec2> dab = Straight(A, Vec2(6.0f, 0.0f), 5);
    Draw(dab);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(rejections.count, 1);
    EXPECT_EQ(Line().PositionCount(), 0) << "the pencil itself is free for the next stroke";
    ASSERT_GE(ink.PositionCount(), 2);
    // The ink may already be displaced by the shake, so its start is expected near A and not on
    // it.
    EXPECT_NEAR(glm::distance(ink.GetPosition(0), WorldAt(A)), 0.0f, StrokeFeedback::SHAKE_AMPLITUDE + 1e-4f);
    const float alphaAtFirst = ink.CurrentMaterial().color.a;
    Frame();
    Frame();
    EXPECT_LT(ink.CurrentMaterial().color.a, alphaAtFirst) << "fading";

    Press(B);   // at once: the shaking ink goes, the new stroke is drawn as ever
    EXPECT_EQ(ink.PositionCount(), 0);
    EXPECT_TRUE(pencil->Drawing());
    Release(B);
    EXPECT_EQ(rejections.count, 2) << "a tap is a stroke too short as well";

    // The cast rounds down, so the two extra frames make sure the full time has passed.
    const int frames = static_cast<int>(StrokeFeedback::REJECT_SECONDS / FRAME) + 2;
    for (int i = 0; i < frames; ++i) Frame();
    EXPECT_EQ(ink.PositionCount(), 0) << "gone after its half second";
    EXPECT_FALSE(feedback->ShowingRejected());

    Press(A);
    GameplayEvents::SendClearDrawingEvent();   // the panel opening drops a stroke: that is no rejection
    Release(A);
    EXPECT_EQ(rejections.count, 2);
    GameplayEvents::StrokeRejectedEvent.Unsubscribe<&RejectionCounter::OnRejected>(&rejections);
}

// Where it is drawn, the finished stroke flies into the weapon's place and the weapon shows when
// it lands; the weapon itself is made, placed and given its colliders at the release all the same.
TEST_F(PencilFixture, WhereDrawnTheStrokeFliesToItsWeaponWhichShowsOnLanding) {
    // A global switch, so it is set back below, both for the second half of this test and for the
    // tests that follow.
    Presentation::SetDrawn(true);
    StrokeFeedback* feedback = pencil->GetComponent<StrokeFeedback>();
    Draw(Straight(A, Vec2(8.0f, 3.0f), 60));
    ASSERT_EQ(made.size(), 1u);
    MeshRenderer* mesh = made[0].weapon->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->Enabled()) << "hidden while the ink flies";
    EXPECT_TRUE(feedback->Flying());
    EXPECT_GE(feedback->FlyingInk()->PositionCount(), 2);
    // Hiding affects the mesh renderer alone, so code that reacts to the new weapon finds its
    // colliders in place.
    EXPECT_FALSE(made[0].weapon->GetComponentsInChildren<BoxCollider>().empty()) << "the weapon is whole from the start";

    const int frames = static_cast<int>(StrokeFeedback::FLIGHT_SECONDS / FRAME) + 2;
    for (int i = 0; i < frames; ++i) Frame();
    EXPECT_TRUE(mesh->Enabled());
    EXPECT_FALSE(feedback->Flying());
    EXPECT_EQ(feedback->FlyingInk()->PositionCount(), 0);
    EXPECT_GT(Particles::Instance().LiveCount(), 0) << "a burst where it landed";
    Presentation::SetDrawn(false);

    // The same stroke with drawing off: no flight starts, so no later frame is needed to make the
    // weapon visible.
    Draw(Straight(A, Vec2(8.0f, 3.0f), 60));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[1].weapon->GetComponentInChildren<MeshRenderer>()->Enabled()) << "an undrawn run shows the weapon at once";
    EXPECT_FALSE(feedback->Flying());
}
