// The game screen's template in parts, each a function that builds one region under the screen's
// root and hands back what the screen is wired to. game_screen_template.cpp puts them together.
#pragma once
#include <array>

class Animator;
class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
class Transform;

namespace QVCore {
class UIAnimator;
}
namespace QVGameplay {
class CoinWidget;
class TouchArea;
class UpgradePanelNotification;
}

namespace UiContent {

struct HudParts {
    Text* levelText;
    GameObject* uiCoin;
    Animator* coinDisplayAnimator;
};
// The top band: settings button, level caption, the stage progress bar, the coin counter.
HudParts BuildHud(Scene& scene, Transform* root);

struct CoinCounterParts {
    GameObject* pill;
    GameObject* icon;
    QVGameplay::CoinWidget* widget;
};
// The coin counter at the top right, following the bank's balance (the level-complete card shows
// one too, where the reward's coins land).
CoinCounterParts BuildCoinCounter(Scene& scene, Transform* root);

struct DrawingCardParts {
    RectTransform* drawingRect;
    QVGameplay::TouchArea* touchArea;
    Text* drawingAreaText;
    QVCore::UIAnimator* drawingAreaAnimator;
};
// The lower third: the translucent drawing card with its caption and the tutorial hand.
DrawingCardParts BuildDrawingCard(Scene& scene, Transform* root);

struct UpgradePanelParts {
    GameObject* upgradePanel;   // everything of the panel, hidden during battles
    QVCore::UIAnimator* upgradePanelAnimator;
    QVGameplay::UpgradePanelNotification* notification;
    Button* fullscreenButton;
    Button* openButton;
    Button* closeButton;
    std::array<GameObject*, 3> ftueArrows;
};
// The panel's control, and the panel with its three buttons over a backdrop that closes it.
UpgradePanelParts BuildUpgradePanel(Scene& scene, Transform* root);

}  // namespace UiContent
