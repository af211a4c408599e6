// A press on any control clicks and gives a selection pulse, each unless the control's tag or the
// player's switch says otherwise; and both services are up before the start-up list wakes.
#include <gtest/gtest.h>

#include "engine/scene/tags_layers.h"
#include "engine/ui/button.h"
#include "tests/toolkit/audio/feedback_fixture.h"

TEST(PressedControls, ClickAndSelectionPulseFollowTheTagsAndSwitches) {
    Selectable::RegisterTags();
    // The flags sfx and haptics are the player's switches; click and pulse are what must follow.
    // Each row after the first turns off one thing and loses one kind of feedback: with sound
    // effects off there is no click, but the pulse still comes.
    struct Case { const char* what; const char* tag; bool sfx; bool haptics; bool click; bool pulse; };
    const Case cases[] = {
        {"a plain control", "Untagged", true, true, true, true},
        {"sound effects off", "Untagged", false, true, false, true},
        {"haptics off", "Untagged", true, false, true, false},
        {"tagged silent", Selectable::DONT_TRIGGER_AUTO_SOUND_TAG, true, true, false, true},
        {"tagged still", Selectable::DONT_TRIGGER_HAPTIC_TAG, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedbackWorld world;
        QVCore::Lanthorn::Instance().Audio()->SetSFXEnabled(c.sfx);
        QVCore::Lanthorn::Instance().Haptics()->SetEnabled(c.haptics);
        GameObject* object = world.GetScene().CreateGameObject("Play");
        object->SetTag(c.tag);
        Button* button = object->AddComponent<Button>();
        button->OnPointerDown(PointerEventData{});
        world.Tick(FeedbackWorld::FRAME);

        const auto& plays = world.Recorder().Plays();
        // Asserted, not just expected, because the lines below read the first entry, which does
        // not exist when the click is missing.
        ASSERT_EQ(plays.size(), c.click ? 1u : 0u);
        if (c.click) {
            EXPECT_EQ(plays[0].clip, "button_click");
            EXPECT_EQ(plays[0].kind, PlayKind::OneShot);
            EXPECT_EQ(plays[0].group, MixerGroup::Sfx);
            EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
        }
        ASSERT_EQ(world.Pulses().size(), c.pulse ? 1u : 0u);
        if (c.pulse) {
            EXPECT_EQ(world.Pulses()[0].type, static_cast<int>(QVHaptics::Haptics::HapticType::SELECTION));
        }
    }
}

TEST(PressedControls, AControlThatCannotBePressedGivesNothing) {
    FeedbackWorld world;
    Button* button = world.GetScene().CreateGameObject("Locked")->AddComponent<Button>();
    // The pointer event is the same as in the test above, so this switch is what must stop both
    // the click and the pulse.
    button->SetInteractable(false);
    button->OnPointerDown(PointerEventData{});
    EXPECT_EQ(world.Recorder().PlayCount(), 0u);
    EXPECT_TRUE(world.Pulses().empty());
}

namespace {

// Notes, when its object wakes, whether sound and haptics are reachable.
class StartUpProbe final : public Component {
public:
    // Each service is tested before it is used, so a missing one leaves its flag false instead of
    // being dereferenced. Audio counts only once it has its sound list, and haptics only when it
    // reports support.
    void Awake() override {
        QVCore::Lanthorn& lanthorn = QVCore::Lanthorn::Instance();
        sawAudio = lanthorn.Audio() && lanthorn.Audio()->GetAudioSoundList();
        sawHaptics = lanthorn.Haptics() && lanthorn.Haptics()->GetSupported();
    }
    // Both flags start false, so a probe that never woke cannot pass for one that found the
    // services.
    bool sawAudio = false;
    bool sawHaptics = false;
};

}  // namespace

TEST(FeedbackStartUp, AudioAndHapticsExistBeforeAnyManagerOfTheStartUpListWakes) {
    FeedbackWorld world;
    GameObject* manager = world.GetScene().CreateGameObject("Manager");
    manager->SetActive(false);   // it wakes when the start-up list reaches it
    StartUpProbe* probe = manager->AddComponent<StartUpProbe>();
    QVCore::Bootstrap::Current()->AddToStartUpList({manager});
    // Still false because the inactive object has not woken, which ties the true values below to
    // the tick that follows.
    EXPECT_FALSE(probe->sawAudio);
    world.Tick(FeedbackWorld::FRAME);
    EXPECT_TRUE(probe->sawAudio);
    EXPECT_TRUE(probe->sawHaptics);
    // Looked up by its exact scene name, so renaming the channel objects breaks this check.
    EXPECT_NE(world.GetScene().Find("sfx Channel (2)"), nullptr);
}
