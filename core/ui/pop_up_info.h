// PopUpInfo: the framework's information pop-up: a caption, a body text and one continue button
// that closes it. The body shows the authored text unless the caller gives its own. Its template
// (BuildPopUpInfo) is registered under TEMPLATE_PATH when the core services start, unless the
// game has registered one of its own there first.
#pragma once
#include <string>

#include "core/ui/pop_up_base.h"

class Text;
class Button;

namespace QVCore {

class PopUpInfo final : public PopUpBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpInfo";
    static constexpr const char* CONTINUE_BUTTON = "PopUpInfoContinue";
    static constexpr const char* DEFAULT_CAPTION = "NO CONNECTION";
    static constexpr const char* DEFAULT_BODY = "Please check your internet connection and try again.";

    static void RegisterTemplate();
    static GameObject* BuildPopUpInfo(Scene& scene, Transform* parent);

    void Awake() override;
    void OnDestroy() override;

    // An empty text keeps the authored one.
    void SetBodyText(const std::string& overrideBodyText);
    std::string BodyText() const;
    void OnContinuePressed() { Close(); }

private:
    Ref<Text> m_body;
    Ref<Button> m_continue;
    Signal<>::Token m_clickToken = 0;
};

}  // namespace QVCore
