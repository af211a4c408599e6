// ScreenStackFixture: a scene with the frame, the input and UI systems, a root canvas (behind one
// backdrop child, so sibling places are not trivially zero) and a screen manager on it. Test
// screens are registered by path; each is a RecordingScreen named after its path's last part,
// which writes its name into DestroyedScreens() when its destruction takes effect.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/drive/automation.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "toolkit/ui/screen_manager.h"

class RecordingScreen : public QVUserInterface::Screen {
public:
    static std::vector<std::string>& DestroyedScreens() {
        static std::vector<std::string> s_destroyed;
        return s_destroyed;
    }
    void OnDestroy() override {
        DestroyedScreens().push_back(GetGameObject().Name());
        Screen::OnDestroy();
    }
};

struct ScreenStackFixture : testing::Test {
    Scene scene;
    Application app{scene};
    InputSystem input;
    UiSystem ui{scene};
    Canvas* canvas = nullptr;
    QVUserInterface::ScreenManager* manager = nullptr;

    ScreenStackFixture() {
        Input::Instance().Reset();
        RecordingScreen::DestroyedScreens().clear();
        app.AddSystem(input);
        app.AddSystem(ui);
        canvas = UiFactory::CreateCanvas(scene, "RootCanvas");
        UiFactory::CreateRect(scene, "Backdrop", &canvas->GetTransform());
        manager = QVUserInterface::ScreenManager::Instance();
        manager->SetRootCanvas(canvas);
    }
    ~ScreenStackFixture() override { Input::Instance().Reset(); }

    void Frame() { app.Tick(1.0f / 60.0f); }

    template <class T = RecordingScreen>
    static void RegisterScreen(const std::string& path) {
        const std::string name = path.substr(path.rfind('/') + 1);
        Templates::Register(path, [name](Scene& scene, Transform* parent) {
            RectTransform* rect = UiFactory::CreateRect(scene, name, parent);
            rect->Stretch();
            rect->GetGameObject().AddComponent<T>();
            return &rect->GetGameObject();
        });
    }

    std::vector<std::string> StateScreens() {
        nlohmann::json state = nlohmann::json::object();
        Automation::FillState(state);
        return state.at("screens").get<std::vector<std::string>>();
    }
};
