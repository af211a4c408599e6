/*
 * Binds the information pop-up's behaviour to its objects by name: Awake looks up the body and
 * button under the card and connects the press to Close, OnDestroy disconnects it, and the text
 * methods work through the body reference found in Awake.
 */
#include "core/ui/pop_up_info.h"

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace QVCore {
namespace {
template <class T>
T* FindBelow(Transform& root, const char* path) {
    // Null when either the path or the component is missing.
    Transform* found = root.Find(path);
    return found ? found->GetGameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void PopUpInfo::RegisterTemplate() {
    if (!Templates::Exists(TEMPLATE_PATH)) Templates::Register(TEMPLATE_PATH, BuildPopUpInfo);
}

void PopUpInfo::Awake() {
    m_body = FindBelow<Text>(GetTransform(), "Card/Body");
    m_continue = FindBelow<Button>(GetTransform(), (std::string("Card/") + CONTINUE_BUTTON).c_str());
    if (Button* button = m_continue.Get()) {
        m_clickToken = button->OnClick().Connect([this] { OnContinuePressed(); });
    }
}

void PopUpInfo::OnDestroy() {
    // The button may already be gone, so the Ref is checked before disconnecting.
    if (Button* button = m_continue.Get()) button->OnClick().Disconnect(m_clickToken);
    PopUpBase::OnDestroy();
}

void PopUpInfo::SetBodyText(const std::string& overrideBodyText) {
    if (Text* body = m_body.Get(); body && !overrideBodyText.empty()) body->SetText(overrideBodyText);
}

std::string PopUpInfo::BodyText() const {
    const Text* body = m_body.Get();
    return body ? body->GetText() : "";
}

}  // namespace QVCore
