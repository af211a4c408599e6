/*
 * Tests three small components: the camera viewport fit, the text writer that types a message step
 * by step, and the label that follows an object in the world. The viewport fit is a plain
 * calculation, while the other two need frames to pass, so their tests set a component up, advance
 * time and read the label's text or position.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/toolkit/ui/widget_world.h"
#include "toolkit/ui/camera_auto_fit.h"
#include "toolkit/ui/text_writer.h"
#include "toolkit/ui/ui_follow_world_space_object.h"

using QVGameplay::CameraAutoFit;
using QVGameplay::TextWriter;

TEST(CameraAutoFit, BandsAtTheSidesOfAWiderScreenAndAboveAndBelowANarrowerOne) {
    const ViewportRect wide = CameraAutoFit::FitFor(9.0f, 16.0f);
    EXPECT_NEAR(wide.x, 0.00136f, 0.0001f) << "9:16 is a little wider than the reference";
    EXPECT_NEAR(wide.w, 1.0f - 2.0f * wide.x, 1e-6f);
    EXPECT_EQ(wide.y, 0.0f);
    EXPECT_EQ(wide.h, 1.0f);

    const ViewportRect tall = CameraAutoFit::FitFor(9.0f, 19.5f);
    EXPECT_EQ(tall.x, 0.0f);
    EXPECT_EQ(tall.w, 1.0f);
    // 9 / 19.5 is about 0.46 and the reference aspect about 0.56, so the view takes roughly 0.82
    // of the height, with a band of about 0.09 above and below.
    EXPECT_NEAR(tall.h, (9.0f / 19.5f) / CameraAutoFit::REFERENCE_ASPECT, 1e-6f);
    EXPECT_NEAR(tall.y, (1.0f - tall.h) * 0.5f, 1e-6f);
}

namespace {

struct Writer : WidgetWorld {
    static constexpr float PAUSE = 0.05f;
    // Initialised after the WidgetWorld base is built, so the scene already exists at this point.
    Text* label = GetScene().CreateGameObject("Label")->AddComponent<Text>();

    TextWriter* Make(bool richText) {
        return label->GetGameObject().AddComponent<TextWriter>(nullptr, PAUSE, richText);
    }
    // The label after each typing step, until it stops changing.
    std::vector<std::string> Steps(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            // Reads the label before advancing, so the first entry is the text as SetText left it.
            // Frames without a change add nothing: typing "ab" yields "", "a", "ab".
            if (seen.empty() || seen.back() != label->GetText()) seen.push_back(label->GetText());
            Frame();
        }
        return seen;
    }
};

}  // namespace

TEST_F(Writer, TypesWholeCharactersAndOneLetterTagPairsInOneStep) {
    // The letter é takes two bytes in UTF-8, so a writer that stepped by bytes would show an
    // extra, broken step.
    struct Case { const char* what; bool rich; const char* message; std::vector<std::string> steps; };
    const Case cases[] = {
        {"a letter a step", false, "ab", {"a", "ab"}},
        {"a two-byte letter is never split", false, "é!", {"é", "é!"}},
        {"a bold pair appears whole", true, "<b>hi</b>!", {"<b>hi</b>", "<b>hi</b>!"}},
        {"without rich text the tag is typed", false, "<b>", {"<", "<b", "<b>"}},
        {"a longer tag is typed like text", true, "<br>", {"<", "<b", "<br", "<br>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextWriter* writer = Make(c.rich);
        bool done = false;
        writer->SetText(c.message, [&] { done = true; });
        std::vector<std::string> steps = Steps(60);
        std::erase(steps, std::string());   // the emptied label before the first step
        EXPECT_EQ(steps, c.steps);
        EXPECT_TRUE(done);
        // The callback refers to done, which ends with this pass of the loop, and the next case
        // adds a writer to the same label. The old writer therefore has to be gone first.
        Destroy(writer);
        Frame();
    }
}

TEST_F(Writer, FinishMessageShowsEverythingAndDropsTheCallbackAndTalkSoundsEverySecondStep) {
    TextWriter* writer = Make(false);
    world.Recorder().ClearPlays();
    int done = 0;
    writer->SetText("abcdef", [&] { ++done; });
    // Three and a half pauses allow several letters but not all six, so FinishMessage really
    // interrupts the typing. A sound on each letter would give at least three plays by now.
    Tick(PAUSE * 3.5f);
    const size_t talks = Plays().size();
    EXPECT_GE(talks, 1u);
    EXPECT_LT(talks, 3u) << "a blip on every second letter, not on each";
    writer->FinishMessage();
    EXPECT_EQ(label->GetText(), "abcdef");
    // One second is twenty pauses, more than six letters need, so typing that was still running
    // would have called the callback by now.
    Tick(1.0f);
    EXPECT_EQ(done, 0) << "the cut-short typing never reports finished";
    EXPECT_EQ(label->GetText(), "abcdef");
}

TEST(UIFollowWorldSpaceObject, SitsOverItsTargetFromTheCanvasCentre) {
    Scene scene;
    Application app(scene);
    scene.CreateGameObject("Camera")->AddComponent<Camera>();
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    GameObject* target = scene.CreateGameObject("Target");
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    RectTransform* label = UiFactory::CreateRect(scene, "Label", &canvas->GetTransform());
    UIFollowWorldSpaceObject* follow = label->GetGameObject().AddComponent<UIFollowWorldSpaceObject>(Vec2(0.0f, 50.0f));
    follow->SetCanvas(canvas);
    follow->SetTarget(&target->GetTransform());
    app.Tick(1.0f / 60.0f);
    EXPECT_NEAR(label->AnchoredPosition().x, 0.0f, 1e-3f) << "straight ahead is the centre";
    EXPECT_NEAR(label->AnchoredPosition().y, 50.0f, 1e-3f) << "plus the offset";

    target->GetTransform().SetPosition({3.0f, 0.0f, 10.0f});
    app.Tick(1.0f / 60.0f);
    // Only the direction and a rough minimum are checked, because the exact distance depends on
    // the camera's projection.
    EXPECT_GT(label->AnchoredPosition().x, 10.0f) << "a target to the right moves the label right";
    follow->SetFollow(false);
    const Vec2 held = label->AnchoredPosition();
    // Moving the target to the other side would pull a label that still followed to the left, so
    // an unchanged position shows that it is held.
    target->GetTransform().SetPosition({-3.0f, 0.0f, 10.0f});
    app.Tick(1.0f / 60.0f);
    EXPECT_EQ(label->AnchoredPosition(), held);
}
