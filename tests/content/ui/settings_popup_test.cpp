/*
 * Opens the settings pop-up over recorded audio and haptics and checks its switches, its hidden
 * rows and the clips it plays. A test first sets the audio and haptics switches, then calls Open,
 * so the pop-up is built from values already in place. After that it presses the pop-up's handlers
 * directly and reads the result back through StateOf and LastClip. All of these work on the one
 * FeedbackWorld of the fixture.
 */
#include <gtest/gtest.h>

#include "content/ui/ui_content.h"
#include "core/qorvin.h"
#include "core/ui/ui_animator.h"
#include "engine/scene/scene.h"
#include "tests/toolkit/audio/feedback_fixture.h"
#include "toolkit/ui/pop_up_settings.h"

using QVUserInterface::PopUpSettings;

namespace {

struct SettingsPopUp : testing::Test {
    FeedbackWorld world;
    std::vector<Pulse> pulses;

    // Registered before a test body runs, since Open asks for the pop-up by its template path.
    SettingsPopUp() { UiContent::RegisterTemplates(); }

    PopUpSettings* Open(bool hapticsSupported) {
        // A new recording device goes in at each Open, so cases in one loop can differ in whether
        // haptics are supported.
        world.Haptics().Initialise(std::make_unique<RecordingHaptics>(pulses, hapticsSupported),
                                   FeedbackWorld::ENOUGH_MEMORY_MB);
        // Cleared before the pop-up is shown, so the first recorded play afterwards is the opening
        // sound.
        world.Recorder().ClearPlays();
        PopUpSettings* popup = QVCore::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::TEMPLATE_PATH);
        world.Tick(0.5f);
        return popup;
    }
    // Inactive objects too, so a hidden row can be asked whether it is hidden.
    GameObject* Named(const std::string& name) {
        // Animated objects are found by name anywhere in the scene. Others, such as a plain row,
        // are looked up under the Card of the open pop-up, and the result is null when no pop-up
        // is open.
        for (QVCore::UIAnimator* animator : world.GetScene().FindObjectsOfType<QVCore::UIAnimator>(true)) {
            if (animator->GetGameObject().Name() == name) return &animator->GetGameObject();
        }
        PopUpSettings* popup = world.GetScene().FindObjectOfType<PopUpSettings>();
        Transform* found = popup ? popup->GetTransform().Find("Card/" + name) : nullptr;
        return found ? &found->GetGameObject() : nullptr;
    }
    std::string StateOf(const char* toggle) {
        GameObject* object = Named(toggle);
        // "(missing)" keeps an absent object apart from one that is there but has no current
        // animation, which reads as "".
        return object ? object->GetComponent<QVCore::UIAnimator>()->GetCurrentAnim() : "(missing)";
    }
    std::string LastClip() {
        const auto& plays = world.Recorder().Plays();
        return plays.empty() ? "" : plays.back().clip;
    }
};

}  // namespace

TEST_F(SettingsPopUp, OpensShowingTheSwitchesAtRestAndHidesWhatTheDeviceCannotDo) {
    struct Case { const char* what; bool sfx; bool supported; bool haptics; const char* sound; const char* haptic; };
    const Case cases[] = {
        {"everything on", true, true, true, "On", "On"},
        {"effects off: the toggle rests off, no slide", false, true, false, "Off", "Off"},
        {"no haptics on this device: the row hides and plays nothing", true, false, true, "On", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Audio().SetSFXEnabled(c.sfx);
        world.Haptics().SetEnabled(c.haptics);
        PopUpSettings* popup = Open(c.supported);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(StateOf(UiContent::SOUND_TOGGLE), c.sound);
        EXPECT_EQ(Named("HapticsRow")->ActiveSelf(), c.supported);
        EXPECT_EQ(StateOf(UiContent::HAPTICS_TOGGLE), c.haptic);
        EXPECT_FALSE(Named("SettingsFeedback")->ActiveSelf());
        EXPECT_FALSE(Named("SettingsPrivacy")->ActiveSelf());
        EXPECT_EQ(world.Recorder().Plays().front().clip, "positive") << "the opening sound";
        // Cleared again so that the count of one below covers the close alone.
        world.Recorder().ClearPlays();
        popup->OnClosePressed();
        world.Tick(1.0f);
        EXPECT_EQ(world.GetScene().FindObjectOfType<PopUpSettings>(), nullptr);
        ASSERT_EQ(world.Recorder().Plays().size(), 1u) << "its own close sounds once, not twice";
        EXPECT_EQ(LastClip(), "negative");
    }
}

TEST_F(SettingsPopUp, SoundToggleSlidesTheEffectsSwitchAndLeavesTheMusic) {
    // Effects and music start out different, so a press that flipped both switches would turn the
    // music off and be noticed.
    world.Audio().SetSFXEnabled(false);
    world.Audio().SetMusicEnabled(true);
    PopUpSettings* popup = Open(true);
    popup->OnSoundTogglePressed();
    EXPECT_TRUE(world.Audio().SFXEnabled());
    EXPECT_TRUE(world.Audio().MusicEnabled());
    EXPECT_EQ(StateOf(UiContent::SOUND_TOGGLE), PopUpSettings::ANIM_SLIDEON);
    EXPECT_EQ(LastClip(), "positive");

    popup->OnSoundTogglePressed();
    EXPECT_FALSE(world.Audio().SFXEnabled());
    EXPECT_TRUE(world.Audio().MusicEnabled()) << "music is not this switch's";
    EXPECT_EQ(StateOf(UiContent::SOUND_TOGGLE), PopUpSettings::ANIM_SLIDEOFF);
    // An assertion, because the next line calls back() on the plays and needs at least one.
    ASSERT_EQ(LastClip(), "negative");
    EXPECT_EQ(world.Recorder().Plays().back().gain, 0.0f) << "the off click plays into the silenced effects";
}

TEST_F(SettingsPopUp, HapticToggleFlipsTheStoredSwitchAndItOutlivesThePopUp) {
    world.Haptics().SetEnabled(true);
    PopUpSettings* popup = Open(true);
    popup->OnHapticTogglePressed();
    EXPECT_FALSE(world.Haptics().Enabled());
    EXPECT_EQ(StateOf(UiContent::HAPTICS_TOGGLE), PopUpSettings::ANIM_SLIDEOFF);
    EXPECT_EQ(LastClip(), "negative");
    popup->OnClosePressed();
    world.Tick(1.0f);
    // The pop-up is closed by now, so the value read after the restart comes from what was saved,
    // not from the pop-up.
    QVCore::Qorvin::Save();
    world.Restart();
    EXPECT_FALSE(world.Haptics().Enabled()) << "the manager stored it";
}
