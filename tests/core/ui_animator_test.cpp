/*
 * Plays states through UIAnimator on a real Animator and counts completions. The tests move time
 * by calling Advance themselves, and the completion must run exactly once, even when the state
 * cannot play.
 */
#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "tests/core/core_fixture.h"

using QVCore::UIAnimator;

namespace {

struct UIAnimators : CoreFixture {
    // The members are initialised in this order and rely on it: both components are added to the
    // object made first.
    GameObject* object = scene->CreateGameObject("Toggle");
    Animator* animator = object->AddComponent<Animator>();
    UIAnimator* ui = object->AddComponent<UIAnimator>();
    int finished = 0;

    UIAnimators() {
        animator->AddState("SlideOn", std::make_shared<AnimationClip>("SlideOn", 0.5f, false));
        ui->AddState("SlideOn");
        ui->AddState("Listed");   // listed here, but the animator has no such state
    }
    UIAnimator::Completion Count() {
        return [this] { ++finished; };
    }
};

}  // namespace

TEST_F(UIAnimators, CompletionRunsOnceWhenTheStateEnds) {
    ui->PlayAnimation("SlideOn", Count());
    // The clip lasts 0.5 s: 0.3 is short of the end, 0.6 is past it.
    animator->Advance(0.3f);
    EXPECT_EQ(finished, 0);
    animator->Advance(0.3f);
    EXPECT_EQ(finished, 1);
    animator->Advance(0.3f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(ui->Finished());
}

TEST_F(UIAnimators, AStateThatCannotPlayLogsAndCompletesAtOnce) {
    struct Case {
        const char* what;
        const char* state;
        bool deactivate;
    };
    const Case cases[] = {
        {"not listed", "Missing", false},
        {"listed but not on the animator", "Listed", false},
        {"object inactive", "SlideOn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        finished = 0;
        object->SetActive(!c.deactivate);
        LogCapture log;
        ui->PlayAnimation(c.state, Count());
        EXPECT_EQ(finished, 1) << "the caller must not wait for ever";
        EXPECT_TRUE(log.ContainsError("\"Toggle\""));
        EXPECT_TRUE(log.ContainsError(std::string("\"") + c.state + "\""));
        object->SetActive(true);
    }
}

TEST_F(UIAnimators, APlayingCheckKeepsTheStateRunning) {
    ui->PlayAnimation("SlideOn", Count());
    animator->Advance(0.3f);
    // The last argument keeps a running state going. A restart would stand at only 0.3 of 0.5 s
    // after the next step, and the null completion must not replace the first one.
    ui->PlayAnimation("SlideOn", nullptr, 0.0f, true);
    animator->Advance(0.3f);
    EXPECT_EQ(finished, 1) << "the first play went on to its end";
    EXPECT_EQ(ui->GetCurrentAnim(), "SlideOn");
}
