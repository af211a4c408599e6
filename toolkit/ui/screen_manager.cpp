#include "toolkit/ui/screen_manager.h"

#include <nlohmann/json.hpp>

#include "core/ui/pop_up_base.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace QVUserInterface {

// The back key belongs to the top pop-up while one is open. Its count drops only when the pop-up's
// object is gone (end of frame), so one press never closes a pop-up and pops a screen as well.
int ScreenManager::OpenPopupCount() { return QVCore::PopUpBase::NumPopupsActive(); }

void ScreenManager::Init() {
    m_stateToken = Automation::AddStateSection([this](nlohmann::json& state) { state["screens"] = GetScreenPaths(); });
}

void ScreenManager::OnDestroy() {
    if (m_stateToken != 0) Automation::RemoveStateSection(m_stateToken);
    m_stateToken = 0;
    SingletonComponent::OnDestroy();
}

void ScreenManager::Update() {
    if (!Input::Instance().BackKeyPressed() || OpenPopupCount() > 0) return;
    if (Screen* top = GetCurrentScreen()) top->OnBackPressed();
}

// --- the root canvas ----------------------------------------------------------------------------

void ScreenManager::SetRootCanvas(Canvas* canvas) {
    m_canvas = canvas;
    m_canvasScaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr;
}

Canvas* ScreenManager::GetCanvas() const { return m_canvas.Get(); }

Vec2 ScreenManager::GetCanvasRefResolution() const {
    if (const CanvasScaler* scaler = m_canvasScaler.Get()) return scaler->ReferenceResolution();
    return GetCanvasResolution();
}

Vec2 ScreenManager::GetCanvasResolution() const {
    const Canvas* canvas = m_canvas.Get();
    return canvas ? canvas->Size() : Vec2(0.0f);
}

// --- reading the stack --------------------------------------------------------------------------
// A screen destroyed by someone else (its canvas went, say) reads as gone here at once and is
// dropped from the stack at the next change.

std::vector<Screen*> ScreenManager::GetScreenStack() const {
    std::vector<Screen*> screens;
    for (const Entry& entry : m_screenStack) {
        if (Screen* screen = entry.screen.Get()) screens.push_back(screen);
    }
    return screens;
}

std::vector<std::string> ScreenManager::GetScreenPaths() const {
    std::vector<std::string> paths;
    for (const Entry& entry : m_screenStack) {
        if (entry.screen) paths.push_back(entry.path);
    }
    return paths;
}

int ScreenManager::GetScreenStackCount() const { return static_cast<int>(GetScreenStack().size()); }

Screen* ScreenManager::GetCurrentScreen() const { return Top(); }

Screen* ScreenManager::Top() const {
    for (auto it = m_screenStack.rbegin(); it != m_screenStack.rend(); ++it) {
        if (Screen* screen = it->screen.Get()) return screen;
    }
    return nullptr;
}

void ScreenManager::DropDestroyedScreens() {
    std::erase_if(m_screenStack, [](const Entry& entry) { return entry.screen == nullptr; });
}

// --- changing the stack -------------------------------------------------------------------------
// Every change first drops screens destroyed from outside, so the top of the list is the top screen.

Screen* ScreenManager::CreateScreen(std::string_view path) {
    Canvas* canvas = m_canvas.Get();
    if (!canvas) {
        Log::Error("ScreenManager: cannot open \"", path, "\": no root canvas is set");
        return nullptr;
    }
    if (!Templates::Exists(path)) {
        Log::Error("ScreenManager: cannot open \"", path, "\": no screen template is registered under it");
        return nullptr;
    }
    // Parented without keeping the world pose: the template's layout is relative to the canvas.
    GameObject* object = canvas->GetGameObject().GetScene().Instantiate(path, &canvas->GetTransform());
    Screen* screen = object ? object->GetComponent<Screen>() : nullptr;
    if (!screen) {
        Log::Error("ScreenManager: cannot open \"", path, "\": its template has no Screen at its root");
        Destroy(object);
    }
    return screen;
}

void ScreenManager::PlaceBehind(Screen& instance, Screen* covered) {
    if (!covered) return;
    // Taking the covered screen's index moves it, and every sibling after it, one place later.
    instance.GetTransform().SetSiblingIndex(covered->GetTransform().SiblingIndex());
}

Screen* ScreenManager::PushScreen(std::string_view screenDir, bool pushBehind) {
    DropDestroyedScreens();
    Screen* instance = CreateScreen(screenDir);
    if (!instance) return nullptr;
    Screen* prevScreen = Top();
    m_screenStack.push_back({instance, std::string(screenDir)});
    if (pushBehind) PlaceBehind(*instance, prevScreen);
    DoScreenSwap(prevScreen);
    return instance;
}

Screen* ScreenManager::ReplaceScreen(std::string_view screenDir, bool pushBehind) {
    DropDestroyedScreens();
    Screen* instance = CreateScreen(screenDir);
    if (!instance) return nullptr;
    Screen* prevScreen = Top();
    if (prevScreen) m_screenStack.pop_back();
    if (pushBehind) PlaceBehind(*instance, prevScreen);
    if (prevScreen) m_screensToDestory.emplace_back(prevScreen);
    m_screenStack.push_back({instance, std::string(screenDir)});
    DoScreenSwap(prevScreen);
    return instance;
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(std::string_view screenDir, int stackLevel) {
    DropDestroyedScreens();
    Screen* instance = CreateScreen(screenDir);
    if (!instance) return nullptr;
    Screen* prevScreen = Top();
    while (!m_screenStack.empty() && static_cast<int>(m_screenStack.size()) > stackLevel) {
        m_screensToDestory.push_back(m_screenStack.back().screen);
        m_screenStack.pop_back();
    }
    m_screenStack.push_back({instance, std::string(screenDir)});
    DoScreenSwap(prevScreen);
    return instance;
}

Screen* ScreenManager::ReplaceAllScreens(std::string_view screenDir) { return ReplaceScreenAtStackLevel(screenDir, 0); }

void ScreenManager::PopScreen() {
    DropDestroyedScreens();
    if (m_screenStack.size() < 2) {
        Log::Info("ScreenManager: the last screen is not popped");
        return;
    }
    Screen* prevScreen = Top();
    m_screenStack.pop_back();
    m_screensToDestory.emplace_back(prevScreen);
    DoScreenSwap(prevScreen);
    // The screen it uncovers was switched off when it was covered; the player returns to it.
    Top()->GetGameObject().SetActive(true);
}

// The incoming screen is left as it is: a new one keeps its template's active state.
void ScreenManager::DoScreenSwap(Screen* prevScreen) {
    if (prevScreen) prevScreen->GetGameObject().SetActive(false);
    for (const Ref<Screen>& leaving : m_screensToDestory) {
        if (Screen* screen = leaving.Get()) Destroy(&screen->GetGameObject());
    }
    m_screensToDestory.clear();
}

}  // namespace QVUserInterface
