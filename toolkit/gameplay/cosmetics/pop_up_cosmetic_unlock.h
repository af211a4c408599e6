// PopUpCosmeticUnlock: presents one cosmetic item, its picture and name, and can award it: when
// the player closes it, or by itself after CLOSED_DELAY seconds of game time when asked to close
// on its own. The back key never closes it, so the award is not skipped by accident. Closing with
// the button stops the timed close, so the item is awarded and reported once.
#pragma once
#include <functional>

#include "core/ui/pop_up_base.h"
#include "engine/base/signal.h"
#include "engine/scene/routine.h"
#include "toolkit/gameplay/cosmetics/cosmetic_data.h"

class Button;
class Image;
class Text;

namespace QVGameplay {

class PopUpCosmeticUnlock final : public QVCore::PopUpBase {
public:
    static constexpr float CLOSED_DELAY = 2.0f;
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpCosmeticUnlock";
    static constexpr const char* CLOSE_BUTTON = "PopUpCosmeticUnlockClose";

    static void RegisterTemplate();
    static GameObject* BuildPopUpCosmeticUnlock(Scene& scene, Transform* parent);

    void Awake() override;
    void OnDestroy() override;

    void Config(const CosmeticData& unlockData, std::function<void()> closeCallback, bool autoClose, bool awardOnClose);
    void OnCloseButtonPressed();
    bool AllowHardBackButtonPress() const override { return false; }

private:
    Routine DelayedClose();
    void TryAwardPrize();

    Ref<Image> m_displayImage;
    Ref<Text> m_displayName;   // optional
    std::function<void()> m_closeCallback;
    bool m_autoAwardUnlock = false;
    CosmeticData m_unlockData;
    Ref<Button> m_closeButton;
    Signal<>::Token m_clickToken = 0;
};

}  // namespace QVGameplay
