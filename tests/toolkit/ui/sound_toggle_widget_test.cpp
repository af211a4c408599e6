/*
 * Drives a sound toggle widget inside a full game world and reads back both the audio switches and
 * which of two objects is active. The fixture wires the pair and runs one frame, so each test
 * starts from a widget that has already shown its state.
 */
#include "core/qorvin.h"
#include "engine/scene/scene.h"
#include "tests/toolkit/ui/widget_world.h"
#include "toolkit/ui/sound_toggle_widget.h"

using QVGameplay::SoundToggleWidget;

namespace {

struct SoundToggle : WidgetWorld {
    GameObject* on = GetScene().CreateGameObject("On");
    GameObject* off = GetScene().CreateGameObject("Off");
    SoundToggleWidget* widget = nullptr;

    SoundToggle() {
        widget = GetScene().CreateGameObject("SoundToggle")->AddComponent<SoundToggleWidget>();
        widget->Wire(on, off);
        Frame();
    }
};

}  // namespace

TEST_F(SoundToggle, SwitchesMusicAndEffectsTogetherLedByTheMusic) {
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());

    widget->OnMusicTooglePressed();
    EXPECT_FALSE(world.Audio().MusicEnabled());
    EXPECT_FALSE(world.Audio().SFXEnabled());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    // Effects switched on by themselves (the settings pop-up) do not lead: the music does.
    world.Audio().SetSFXEnabled(true);
    // Music is off and effects are on here. Flipping each switch by itself would leave effects
    // off, so this press tells following the music apart from two separate flips.
    widget->OnMusicTooglePressed();
    EXPECT_TRUE(world.Audio().MusicEnabled());
    EXPECT_TRUE(world.Audio().SFXEnabled()) << "both on, not effects toggled back off";
    EXPECT_TRUE(on->ActiveSelf());
}

TEST_F(SoundToggle, StartsFromTheStoredMusicSwitch) {
    world.Audio().SetMusicEnabled(false);
    QVCore::Qorvin::Save();
    // The fixture's own pair and widget are left alone from here on; the test builds new ones in
    // the restarted world's scene.
    world.Restart();
    GameObject* on2 = world.GetScene().CreateGameObject("On");
    GameObject* off2 = world.GetScene().CreateGameObject("Off");
    world.GetScene().CreateGameObject("Toggle")->AddComponent<SoundToggleWidget>()->Wire(on2, off2);
    world.App().Tick(FeedbackWorld::FRAME);
    EXPECT_FALSE(on2->ActiveSelf());
    EXPECT_TRUE(off2->ActiveSelf());
}
