// UpgradePanelNotification: the badge on the upgrade panel's open control, lit while the next
// level of army size or of power is affordable (offline earnings do not count: they are not what
// wins the next battle). Any purchase puts it out, and so does opening the panel; the game screen
// asks it to look again when the panel has closed.
#pragma once
#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"


namespace QVGameplay {

class UpgradePanelNotification final : public Component {
public:
    UpgradePanelNotification(Image* notificationIcon, Text* notificationText)
        : m_notificationIcon(notificationIcon), m_notificationText(notificationText) {}

    void Awake() override;
    void OnDestroy() override;

    void CheckCanShow();
    void DisableNotifiation();
    static bool CanAffordAnyUpgrade();
    bool Showing() const;

private:
    void SetShown(bool shown);

    Ref<Image> m_notificationIcon;
    Ref<Text> m_notificationText;
    Signal<int64_t>::Token m_moneyToken = 0;
    Signal<const std::string&>::Token m_upgradedToken = 0;
};

}  // namespace QVGameplay
