// PopUpFixture: the core services started by a Bootstrap, with the input and UI systems in the
// frame, as the game runs them. TestPopUp is a bare pop-up (no animations) whose back-key answer a
// case chooses; its object name is its kind, which no input-blocking list names.
#pragma once
#include <optional>

#include "core/lanthorn.h"
#include "core/ui/pop_up_base.h"
#include "core/ui/pop_up_info.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "tests/core/core_fixture.h"

class TestPopUp final : public QVCore::PopUpBase {
public:
    bool allowBack = true;
    bool AllowHardBackButtonPress() const override { return allowBack; }
};

inline GameObject* BuildTestPopUp(Scene& scene, Transform* parent) {
    GameObject* object = scene.CreateGameObject("TestPopUp", parent);
    object->AddComponent<TestPopUp>();
    return object;
}

struct PopUpFixture : CoreFixture {
    static constexpr float FRAME = 1.0f / 60.0f;
    InputSystem input;
    std::optional<UiSystem> ui;

    PopUpFixture() {
        Input::Instance().Reset();
        app->AddSystem(input);
        ui.emplace(*scene);
        app->AddSystem(*ui);
    }
    ~PopUpFixture() override {
        app->RemoveSystem(*ui);
        app->RemoveSystem(input);
        ui.reset();
        Input::Instance().Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Tick(FRAME);
    }
    // Enough frames for any intro or outro to play out and the destroy queue to run.
    void Settle() { Frames(40); }

    QVCore::PopUpInfo* ShowInfo(std::function<void()> closed = nullptr, const std::string& body = "") {
        QVCore::Lanthorn::Instance().Core()->ShowPopUpInfo(std::move(closed), body);
        return scene->FindObjectOfType<QVCore::PopUpInfo>();
    }
    TestPopUp* ShowTest(std::function<void()> closed = nullptr) {
        return QVCore::PopUpBase::ShowPopup<TestPopUp>(BuildTestPopUp, std::move(closed));
    }
};
