// ScreensWorld: the game's screens over the real core services and saved managers, as the game
// runs them, without the level: a root canvas with the screen stack, the input and UI systems in
// the frame, the settings (2 failures open the panel; a level pays 100 + 10.5 a level), three
// upgrades, and the level flow pointed at counters the cases read and switches they set.
#pragma once
#include <optional>

#include "content/ui/ui_content.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/game_screen_manager.h"
#include "game/screens/game_screen.h"
#include "game/screens/level_flow.h"
#include "tests/toolkit/gameplay/progression/progression_fixture.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"
#include "toolkit/ui/screen_manager.h"

// gtest builds a new instance for each test, so the counters start at zero and the switches at
// false. The managers and the input are reached through Instance(), beyond this object, which is
// why construction and destruction both reset shared state.
struct ScreensWorld : ProgressionFixture {
    static constexpr float FRAME = 1.0f / 60.0f;

    // The upgrade manager is given the addresses of these three, so they are members rather than
    // locals of the constructor.
    QVGameplay::UpgradeData army = Upgrade(100, {false, false, 0}, 0, "ARMY");
    QVGameplay::UpgradeData power = Upgrade(150, {false, false, 0}, 1, "POWER");
    QVGameplay::UpgradeData offline = Upgrade(40, {true, false, 0}, 2, "OFFLINE");
    InputSystem input;
    // Optional so that it can be built inside the constructor, after the templates are registered,
    // and destroyed at a chosen point in the destructor.
    std::optional<UiSystem> ui;
    bool allArmed = false;
    bool allSurvived = false;
    bool friendlyFell = false;
    int restarts = 0;
    int cameraPops = 0;
    int levelBuilds = 0;
    int stageCount = 4;

    // Static, so the member initialisers above can call it before the constructor body runs.
    static QVGameplay::UpgradeData Upgrade(int64_t cost, QVGameplay::UpgradeLevelCap cap, int order, const char* name) {
        QVGameplay::UpgradeData data(QVGameplay::UpgradeCost{false, false, cost, 0.0f, 0, -1, {}},
                                     QVGameplay::UpgradeValue{false, false, 1.0f, 1.0f, {}}, cap);
        data.SetName(name);
        data.SetOrder(order);
        data.SetBenefitFormatString("x{0}");
        return data;
    }

    ScreensWorld() {
        // Clears input and touch state that an earlier test in the same process may have left
        // behind.
        Input::Instance().Reset();
        QVGameplay::TouchArea::ResetPressed();
        UiContent::RegisterTemplates();
        app->AddSystem(input);
        ui.emplace(*scene);
        app->AddSystem(*ui);
        ClientGameplaySettings gameplay{};
        gameplay.showUpgradePanelAfterXFails = 2;
        ClientEconomySettings economy{};
        economy.baseEarningsForWin = 100;
        economy.winIncreaseValue = 10.5f;
        scene->CreateGameObject("Settings")->AddComponent<ClientGameSettings>(gameplay, ClientAiSettings{}, economy);
        QVGameplay::UpgradeManager& upgrades = *QVGameplay::UpgradeManager::Instance();
        upgrades.Register("army_size", &army, 0);
        upgrades.Register("power", &power, 0);
        upgrades.RegisterOfflineEarnings("offline_earnings", &offline, 0);
        upgrades.Configure(false);
        QVUserInterface::ScreenManager::Instance()->SetRootCanvas(UiFactory::CreateCanvas(*scene, "RootCanvas"));
        // The hooks are matched by position, so their order matters. Each lambda captures this and
        // reads the member when called, so a test can change stageCount or a switch at any time
        // and the next call sees it.
        LevelFlow::SetHooks({[this] { return allArmed; }, [this] { return allSurvived; }, [this] { ++restarts; },
                             [this] { ++cameraPops; }, nullptr, [this] { ++levelBuilds; }, [this] { return stageCount; },
                             [this] { return friendlyFell; }});
    }
    // The hooks go first because they point into this object. Both systems are then taken out of
    // the app before ui is destroyed, so no tick can reach a dead one.
    ~ScreensWorld() override {
        LevelFlow::ClearHooks();
        app->RemoveSystem(*ui);
        app->RemoveSystem(input);
        ui.reset();
        Input::Instance().Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Tick(FRAME);
    }
    // Adding 0.5 before the cut rounds to the nearest whole frame, so a product that lands just
    // under 18 for 0.3 s still gives 18.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    QVGameplay::SimpleBank& Bank() { return *QVGameplay::SimpleBank::Instance(); }

    // The single frame after the push lets the new screen update once. The result is null if the
    // pushed screen is not a GameScreen.
    GameScreen* OpenGameScreen() {
        auto* screen = dynamic_cast<GameScreen*>(GameScreenManager::PushScreen(GameScreenManager::ScreenID::GAME_SCREEN, false));
        Frames(1);
        return screen;
    }
    GameObject* Named(const std::string& name) {
        for (Transform* t : {&scene->Find("RootCanvas")->GetTransform()}) {
            if (GameObject* found = FindBelow(*t, name)) return found;
        }
        return nullptr;
    }
    // Searches depth first, testing t itself before its children, so with duplicate names the
    // first in child order wins. Returns null when nothing matches.
    static GameObject* FindBelow(Transform& t, const std::string& name) {
        if (t.GetGameObject().Name() == name) return &t.GetGameObject();
        for (size_t i = 0; i < t.ChildCount(); ++i) {
            if (GameObject* found = FindBelow(*t.GetChild(i), name)) return found;
        }
        return nullptr;
    }
    // Taps the control's centre, with press and release in separate frames so that the UI sees
    // each phase in its own tick. A successful press therefore advances time by two frames; a
    // control that is not visible returns false and queues nothing.
    bool Press(const std::string& control) {
        const auto rect = ui->FindVisibleControl(control);
        if (!rect) return false;
        const Vec2 centre(rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f);
        Input::Instance().Queue({PointerPhase::Down, centre, 0});
        Frames(1);
        Input::Instance().Queue({PointerPhase::Up, centre, 0});
        Frames(1);
        return true;
    }
};
