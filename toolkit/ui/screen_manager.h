// ScreenManager: the stack of full-screen screens drawn on the one root canvas. Every change makes
// the new screen from the template registered under its resource path, as a child of the root
// canvas, and ends in one swap: the screen that was on top is switched off, and every screen that
// left the stack is destroyed then, in the order it left (the old top first). A covered screen
// stays on the stack, switched off, with its state kept; a pop shows the screen it uncovers again.
// A path with no screen template behind it is logged and changes nothing. The last screen is
// never popped, so the player is never left with no screen at all.
// The device's back key goes to the top screen's OnBackPressed, but only while no pop-up is open:
// an open pop-up owns the back key.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_component.h"
#include "engine/base/math.h"
#include "engine/drive/automation.h"
#include "engine/scene/ref.h"
#include "toolkit/ui/screen.h"

class Canvas;
class CanvasScaler;

namespace QVUserInterface {

class ScreenManager final : public QVCore::SingletonComponent<ScreenManager> {
public:
    // The number of pop-ups open now, which keeps the back key from the screens. Pop-ups do not
    // exist yet, so it answers 0; it becomes PopUpBase::NumPopupsActive() when they do.
    static int OpenPopupCount();

    void Init() override;
    void Update() override;
    void OnDestroy() override;

    // Must run before the first screen is made.
    void SetRootCanvas(Canvas* canvas);
    Canvas* GetCanvas() const;
    Vec2 GetCanvasRefResolution() const;   // the scaler's reference; the canvas size without a scaler
    Vec2 GetCanvasResolution() const;      // the root canvas's own size, in canvas units

    std::vector<Screen*> GetScreenStack() const;            // bottom to top
    std::vector<std::string> GetScreenPaths() const;        // template paths, bottom to top
    int GetScreenStackCount() const;
    Screen* GetCurrentScreen() const;                        // the top screen, or null

    // Each returns the new screen, or null (logged, stack unchanged) when none could be made.
    // pushBehind draws the new screen beneath the one it covers (it takes that screen's place
    // among the canvas's children).
    Screen* PushScreen(std::string_view screenDir, bool pushBehind);
    Screen* ReplaceScreen(std::string_view screenDir, bool pushBehind);
    // Keeps the lowest stackLevel screens and puts the new one on top of them.
    Screen* ReplaceScreenAtStackLevel(std::string_view screenDir, int stackLevel);
    Screen* ReplaceAllScreens(std::string_view screenDir);
    void PopScreen();

private:
    struct Entry {
        Ref<Screen> screen;
        std::string path;
    };

    Screen* CreateScreen(std::string_view path);
    void DropDestroyedScreens();
    Screen* Top() const;
    void PlaceBehind(Screen& instance, Screen* covered);
    void DoScreenSwap(Screen* prevScreen);

    Ref<Canvas> m_canvas;
    Ref<CanvasScaler> m_canvasScaler;
    std::vector<Entry> m_screenStack;              // bottom to top
    std::vector<Ref<Screen>> m_screensToDestory;   // left the stack, destroyed at the next swap
    Automation::Token m_stateToken = 0;
};

}  // namespace QVUserInterface
