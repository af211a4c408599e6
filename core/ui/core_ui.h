// CoreUI: the framework's UI service, one object made when the core services start. It opens the
// information pop-up, turns the device's back key into the system back-key notice each frame, and
// adds the driver's `popups` state section: the names of the live pop-ups, bottom to top.
#pragma once
#include <functional>
#include <string>

#include "core/base_behaviour.h"
#include "engine/drive/automation.h"

namespace QVCore {

class PopUpInfo;

class CoreUI final : public BaseBehaviour {
public:
    static constexpr const char* OBJECT_NAME = "CoreUI";

    // The body shows overrideBodyText when it is not empty; closedCallback runs when it closes.
    PopUpInfo* ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Automation::Token m_stateToken = 0;
};

}  // namespace QVCore
