/*
 * Plays clips on an Animator and reads the results off the objects it moves, the events they
 * receive and the log. Clips are built in code, added as named states and started with Play or
 * CrossFade. Time then moves in one of two ways: Frames ticks the whole application, with its
 * update order and time scale, while Advance steps one animator by an exact amount. The fixture
 * gives each test a scene with a single animated object, and small helper components record what
 * reached them.
 */
#include <gtest/gtest.h>

#include "engine/anim/animated_targets.h"
#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/scene/application.h"

namespace {

// Receives animation events and keeps them in order of arrival, so a test can count rings or
// compare the words that were passed as arguments.
class Bell final : public Component {
public:
    void Ring() { rings.push_back(Time::GameTime()); }
    void Say(const std::string& word) { words.push_back(word); }
    std::vector<float> rings;
    std::vector<std::string> words;
};

// Stands in for a graphic: it offers its colour and rectangle through the AnimatedColor and
// AnimatedRect interfaces, which is how tracks reach a component whose type the animator does not
// know. It starts opaque white, so a track that touches more than alpha would show.
class Swatch final : public Component, public AnimatedColor, public AnimatedRect {
public:
    Vec4 GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(const Vec4& c) override { color = c; }
    Vec2 GetAnchoredPosition() const override { return anchored; }
    void SetAnchoredPosition(const Vec2& p) override { anchored = p; }
    Vec2 GetSizeDelta() const override { return size; }
    void SetSizeDelta(const Vec2& s) override { size = s; }
    Vec4 color{1.0f};
    Vec2 anchored{0.0f}, size{100.0f};
};

// Writes x = 100 in Update and z = 100 in LateUpdate, around the animator's step.
class Meddler final : public Component {
public:
    // Carries the current z over, so that this write does not disturb the value LateUpdate leaves
    // there.
    void Update() override { GetTransform().SetLocalPosition({100.0f, 0.0f, GetTransform().LocalPosition().z}); }
    void LateUpdate() override {
        const Vec3 p = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({p.x, p.y, 100.0f});
    }
};

// Builds a clip with one constant track on the animator's own object, which the empty path names.
// Both keys have the same value, so results depend on weights and fades and not on the moment of
// sampling.
AnimationClipPtr Hold(const char* name, AnimProperty property, const Vec4& value, float length = 1.0f, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->AddLinearTrack("", property, {{0.0f, value}, {length, value}});
    return clip;
}

// Members are built in the order they are declared: the scene has to exist before the application
// and the object, and the object before its components.
struct AnimFixture : testing::Test {
    Scene scene;
    Application app{scene};
    GameObject* object = scene.CreateGameObject("Figure");
    Animator* animator = object->AddComponent<Animator>();
    Bell* bell = object->AddComponent<Bell>();

    // Registration ties a method name to a member function for the component type, not for one
    // object, so once for the whole suite is enough.
    static void SetUpTestSuite() {
        AnimationEvents::Register<Bell>("Ring", &Bell::Ring);
        AnimationEvents::Register<Bell>("Say", &Bell::Say);
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) app.Tick(dt);
    }
};

}  // namespace

using AnimatorTest = AnimFixture;

TEST_F(AnimatorTest, EventFiresOncePerPassAndNeverForSkippedTime) {
    auto clip = std::make_shared<AnimationClip>("Loop", 1.0f, true);
    clip->AddEvent(0.5f, "Ring");
    animator->AddState("Loop", clip);
    animator->Play("Loop");
    // Thirty steps of 0.1 s cover 3 s of a 1 s loop, so the event is passed at 0.5, 1.5 and 2.5.
    Frames(30, 0.1f);   // three passes in small steps
    EXPECT_EQ(bell->rings.size(), 3u);

    scene.Clock().SetTimeScale(0.0f);   // frozen frames do not ring again
    Frames(10, 0.1f);
    EXPECT_EQ(bell->rings.size(), 3u);
    // Time has to run again before the next part, whose frames would otherwise leave the clip
    // where it is.
    scene.Clock().SetTimeScale(1.0f);

    bell->rings.clear();
    animator->Play("Loop", -1, 0.75f);   // started past the event: this pass skips it
    Frames(5, 0.1f);                     // up to 1.25
    EXPECT_TRUE(bell->rings.empty());
    Frames(3, 0.1f);                     // past 1.5
    EXPECT_EQ(bell->rings.size(), 1u);

    bell->rings.clear();
    animator->Play("Loop");
    // Going from 0 to 2 in one step passes the event at 0.5 and at 1.5. Checking only the final
    // position in the clip would miss both.
    animator->Advance(2.0f);             // one long step over two passes rings for each pass
    EXPECT_EQ(bell->rings.size(), 2u);
}

TEST_F(AnimatorTest, EventsOfAOneShotClipAtItsStartAndEndFireOnceWithTheirArgument) {
    auto clip = std::make_shared<AnimationClip>("Once", 0.5f, false);
    // Both events sit on the edges of the clip, where a step's range of time has to include them
    // once. The frames below run for 2 s, far past the 0.5 s end, so the held end must not send
    // "end" again.
    clip->AddEvent(0.0f, "Say", "start").AddEvent(0.5f, "Say", "end");
    animator->AddState("Once", clip);
    animator->Play("Once");
    Frames(20, 0.1f);
    EXPECT_EQ(bell->words, (std::vector<std::string>{"start", "end"}));
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsLogged) {
    auto clip = std::make_shared<AnimationClip>("Odd", 0.2f, false);
    clip->AddEvent(0.1f, "NobodyHasThis");
    animator->AddState("Odd", clip);
    LogCapture log;
    animator->Play("Odd");
    Frames(3, 0.1f);
    // Stops here if nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("\"NobodyHasThis\" on \"Figure\" has no receiver"), std::string::npos);
}

TEST_F(AnimatorTest, CrossFadeBlendsByElapsedTimeAndLayersByWeight) {
    animator->AddState("Left", Hold("Left", AnimProperty::LocalPosition, {0, 0, 0, 0}, 1.0f, true));
    animator->AddState("Right", Hold("Right", AnimProperty::LocalPosition, {10, 0, 0, 0}, 1.0f, true));
    animator->Play("Left");
    // The fade is linear over its 1 s: from x = 0 to x = 10, a total of 0.25 s gives 2.5 and 0.5 s
    // gives 5. At 1 s the transition is over, and the last step shows that nothing moves beyond
    // it.
    animator->CrossFade("Right", 1.0f);
    struct Step { float dt; float x; bool fading; };
    const Step steps[] = {{0.25f, 2.5f, true}, {0.25f, 5.0f, true}, {0.5f, 10.0f, false}, {0.5f, 10.0f, false}};
    for (const Step& s : steps) {
        animator->Advance(s.dt);
        EXPECT_NEAR(object->GetTransform().LocalPosition().x, s.x, 1e-4f);
        EXPECT_EQ(animator->IsInTransition(), s.fading);
    }
    EXPECT_EQ(animator->CurrentStateName(), "Right");

    // A second layer at half weight lands half-way between the base layer and its own value.
    animator->AddState("Lift", Hold("Lift", AnimProperty::LocalPosition, {10, 4, 0, 0}, 1.0f, true), 1);
    animator->SetLayerWeight(1, 0.5f);
    // No layer is named, and the state starts on layer 1, where it was added. The base layer goes
    // on playing Right below it.
    animator->Play("Lift");
    animator->Advance(0.1f);
    // Right holds y = 0 and Lift holds y = 4, so half weight gives 2. Both hold x = 10, which
    // leaves y as the telling axis.
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(animator->CurrentStateName(1), "Lift");
}

// Of two tracks of one clip on one property of one object, the later counts, also for what a
// layer above blends over.
TEST_F(AnimatorTest, TheLaterOfTwoTracksOnOnePropertyIsWhatALayerAboveBlendsOver) {
    auto twice = std::make_shared<AnimationClip>("Twice", 1.0f, true);
    twice->AddLinearTrack("", AnimProperty::LocalPosition, {{0.0f, {2, 0, 0, 0}}, {1.0f, {2, 0, 0, 0}}});
    twice->AddLinearTrack("", AnimProperty::LocalPosition, {{0.0f, {6, 0, 0, 0}}, {1.0f, {6, 0, 0, 0}}});
    animator->AddState("Twice", twice);
    animator->AddState("Push", Hold("Push", AnimProperty::LocalPosition, {10, 0, 0, 0}, 1.0f, true), 1);
    animator->Play("Twice");
    animator->Advance(0.1f);
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, 6.0f, 1e-4f);
    animator->SetLayerWeight(1, 0.5f);
    animator->Play("Push");
    animator->Advance(0.1f);
    // Half-way from 6 to Push's 10 is 8. Blending over the first track's 2 would give 6, and over
    // the object's own 0 it would give 5.
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, 8.0f, 1e-4f);
}

TEST_F(AnimatorTest, FadingToAStateThatLeavesAPropertyAloneReturnsItToItsOwnValue) {
    // The object's own scale has to be set before the clip starts writing, since this is the value
    // the fade returns to.
    object->GetTransform().SetLocalScale(Vec3(1.0f));
    animator->AddState("Big", Hold("Big", AnimProperty::LocalScale, {3, 3, 3, 0}));
    animator->AddState("Still", std::make_shared<AnimationClip>("Still", 1.0f, false));
    animator->Play("Big");
    // Play poses the object at once; no time has been advanced yet.
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 3.0f, 1e-5f);
    animator->CrossFade("Still", 0.5f);
    animator->Advance(0.25f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 2.0f, 1e-4f) << "half-way from the old clip's 3 to the object's own 1";
    animator->Advance(0.25f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, FinishedIsSentOncePerPlayAtTheEndOfTheFirstPass) {
    animator->AddState("Celebration", Hold("Celebration", AnimProperty::LocalPosition, {0, 1, 0, 0}, 0.5f, false));
    animator->AddState("Run", Hold("Run", AnimProperty::LocalPosition, {0, 0, 0, 0}, 0.5f, true));
    std::vector<std::string> finished;
    // Joins the layer number and the state name, so one string comparison covers both arguments of
    // the signal.
    animator->StateFinished().Connect([&](int layer, const std::string& state) { finished.push_back(std::to_string(layer) + state); });
    animator->Play("Celebration");
    // Four frames reach 0.4 s of a 0.5 s clip, so the end is still ahead.
    Frames(4, 0.1f);
    EXPECT_TRUE(finished.empty());
    Frames(10, 0.1f);
    EXPECT_EQ(finished, (std::vector<std::string>{"0Celebration"}));
    EXPECT_NEAR(animator->NormalizedTime(), 1.0f, 1e-5f) << "a one-shot clip holds its end";
    animator->Play("Run");
    // 2 s of a 0.5 s loop is four passes, yet the signal is expected for the first one alone.
    Frames(20, 0.1f);
    EXPECT_EQ(finished, (std::vector<std::string>{"0Celebration", "0Run"}));
    EXPECT_NEAR(animator->NormalizedTime(), 4.0f, 1e-4f) << "a looping clip counts its passes";
}

TEST_F(AnimatorTest, TracksReachChildrenColoursRectanglesAndActivity) {
    GameObject* arm = scene.CreateGameObject("RightArm", &object->GetTransform());
    GameObject* badge = scene.CreateGameObject("Badge", &arm->GetTransform());
    Swatch* swatch = badge->AddComponent<Swatch>();
    auto clip = std::make_shared<AnimationClip>("Wave", 1.0f, false);
    // Rotation keys are Euler angles in degrees. Half-way to -90 is -45, which reads back as 315
    // below, because the angle is reported in the range from 0 up to 360.
    clip->AddLinearTrack("RightArm", AnimProperty::LocalRotation, {{0.0f, {0, 0, 0, 0}}, {1.0f, {-90, 0, 0, 0}}});
    // A property with one number takes it from the first component of the key; the other three are
    // filler.
    clip->AddLinearTrack("RightArm/Badge", AnimProperty::Alpha, {{0.0f, {1, 0, 0, 0}}, {1.0f, {0, 0, 0, 0}}});
    clip->AddLinearTrack("RightArm/Badge", AnimProperty::AnchoredPosition, {{0.0f, {0, 0, 0, 0}}, {1.0f, {40, -20, 0, 0}}});
    // Two keys 0.01 s apart turn straight-line sampling into a near step: active at 0.5, inactive
    // from 0.76 on. The last key holds to the end of the clip at 1.
    clip->AddLinearTrack("RightArm/Badge", AnimProperty::Active, {{0.0f, {1, 0, 0, 0}}, {0.75f, {1, 0, 0, 0}}, {0.76f, {0, 0, 0, 0}}});
    animator->AddState("Wave", clip);
    animator->Play("Wave");
    animator->Advance(0.5f);
    const Vec3 euler = arm->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 315.0f, 1e-2f);
    EXPECT_NEAR(swatch->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(swatch->color.r, 1.0f, 1e-6f) << "an alpha track leaves the colour itself alone";
    EXPECT_EQ(swatch->anchored, Vec2(20.0f, -10.0f));
    EXPECT_TRUE(badge->ActiveSelf());
    animator->Advance(0.5f);
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(AnimatorTest, RunsAfterUpdateAndBeforeLateUpdate) {
    object->AddComponent<Meddler>();
    animator->AddState("Pose", Hold("Pose", AnimProperty::LocalPosition, {1, 2, 3, 0}, 1.0f, true));
    animator->Play("Pose");
    Frames(2, 0.1f);
    // Each axis tells part of the order. x is 1 and not 100, so the animator wrote after Update; z
    // is 100 and not 3, so LateUpdate wrote after the animator.
    EXPECT_EQ(object->GetTransform().LocalPosition(), Vec3(1.0f, 2.0f, 100.0f));
}

TEST_F(AnimatorTest, UnknownStatesChangeNothing) {
    animator->AddState("Idle", Hold("Idle", AnimProperty::LocalPosition, {1, 0, 0, 0}));
    animator->Play("Idle");
    LogCapture log;
    EXPECT_FALSE(animator->Play("Nope"));
    EXPECT_FALSE(animator->CrossFade("Nope", 0.2f));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->HasState("Nope"));
    // One failed Play and one failed CrossFade account for the two lines; asking for the name or
    // for HasState adds none.
    EXPECT_EQ(log.Lines().size(), 2u);
}

// The objects a clip's paths name are kept between frames; whatever changes the hierarchy under
// the animator (a rename, a new object, one moved among its siblings or away, one destroyed), the
// next frame animates the object the path names then, and the one animated before has its own
// value back.
TEST_F(AnimatorTest, TracksFollowTheHierarchyAsItChanges) {
    Transform& figure = object->GetTransform();
    GameObject* arm = scene.CreateGameObject("Arm", &figure);
    GameObject* spare = scene.CreateGameObject("Spare", &figure);
    GameObject* namesake = scene.CreateGameObject("Arm", &figure);
    GameObject* holder = scene.CreateGameObject("Holder", &figure);
    GameObject* deep = scene.CreateGameObject("Deep", &holder->GetTransform());
    auto clip = std::make_shared<AnimationClip>("Reach", 1.0f, true);
    clip->AddLinearTrack("Arm", AnimProperty::LocalPosition, {{0.0f, {7, 0, 0, 0}}, {1.0f, {7, 0, 0, 0}}});
    animator->AddState("Reach", clip);
    animator->Play("Reach");
    Frames(1, 0.1f);
    ASSERT_FLOAT_EQ(arm->GetTransform().LocalPosition().x, 7.0f);
    struct Case {
        const char* what;
        std::function<GameObject*()> change;   // returns the object the path names after it
    };
    // A Ref and not a plain pointer, because one of the cases destroys the object and the check
    // below has to notice that it is gone.
    Ref<GameObject> animated(arm);
    // The cases build on each other: each one starts from the hierarchy the one before left, so
    // their order matters.
    const std::vector<Case> cases = {
        {"renamed, another renamed to its name", [&] {
             // Two children are now called Arm. Spare was created before namesake and comes first
             // among the siblings, so it is the one the path names.
             arm->SetName("Leg");
             spare->SetName("Arm");
             return spare;
         }},
        {"a namesake moved before it", [&] {
             namesake->GetTransform().SetAsFirstSibling();
             return namesake;
         }},
        {"moved away, leaving the other", [&] {
             namesake->GetTransform().SetParent(nullptr);
             return spare;
         }},
        {"destroyed, another made", [&] {
             // A frame runs before the new Arm exists, so the animator has to pick it up later and
             // not settle on having found nothing.
             Destroy(spare);
             Frames(1, 0.1f);
             return scene.CreateGameObject("Arm", &figure);
         }},
        {"moved below another child, renamed there, another there renamed to its name", [&] {
             // The lambda captures by reference, so this is the Arm made in the previous case.
             // Deep sits under Holder, yet the path "Arm" is expected to reach it: the name is not
             // limited to direct children.
             animated->GetTransform().SetParent(&holder->GetTransform());
             Frames(1, 0.1f);
             animated->SetName("Hand");
             deep->SetName("Arm");
             return deep;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* expected = c.change();
        Frames(1, 0.1f);
        EXPECT_FLOAT_EQ(expected->GetTransform().LocalPosition().x, 7.0f);
        // Skipped when the old object was destroyed, as there is nothing left to read.
        if (animated && animated.Get() != expected) {
            EXPECT_EQ(animated->GetTransform().LocalPosition().x, 0.0f) << "the one animated before has its own value back";
        }
        animated = expected;
    }
}

// Animators sharing a clip each see the moment they are at, whether or not another one just
// sampled the clip at the same moment or at another.
TEST_F(AnimatorTest, AnimatorsSharingAClipEachSeeTheirOwnMoment) {
    auto clip = std::make_shared<AnimationClip>("Sway", 1.0f, true);
    // Yaw grows by 90 degrees in 1 s, so the expected angle is 90 times the position: 45 at 0.5
    // and 67.5 at 0.75.
    clip->AddLinearTrack("", AnimProperty::LocalRotation, {{0.0f, {0, 0, 0, 0}}, {1.0f, {0, 90, 0, 0}}});
    GameObject* other = scene.CreateGameObject("Other");
    Animator* second = other->AddComponent<Animator>();
    animator->AddState("Sway", clip);
    second->AddState("Sway", clip);
    animator->Play("Sway");
    // The third argument starts the clip part of the way in, as a fraction of its length.
    second->Play("Sway", -1, 0.5f);
    const auto yaw = [](GameObject* o) { return o->GetTransform().LocalEulerAngles().y; };
    EXPECT_NEAR(yaw(object), 0.0f, 1e-3f);
    EXPECT_NEAR(yaw(other), 45.0f, 1e-3f);
    animator->Advance(0.5f);   // to the moment the other one was just sampled at
    second->Advance(0.25f);
    EXPECT_NEAR(yaw(object), 45.0f, 1e-3f);
    EXPECT_NEAR(yaw(other), 67.5f, 1e-3f);
    // Brings this animator to 0.75, again the moment the other one has just sampled.
    animator->Advance(0.25f);
    EXPECT_NEAR(yaw(object), 67.5f, 1e-3f);
}
