// PopUpBase: the base of every pop-up. A pop-up is cloned from its template (ShowPopup), counts
// itself among the live pop-ups from showing until its object is gone, plays "Intro" when it has
// one, and on Close plays "Outro" when it has one before running its closed-callback and removing
// itself. The back key closes only the top pop-up (the one shown last that is still alive), and
// only when that one allows it: a pop-up underneath never closes behind the player's back, and a
// screen stack asks IsTherePopupActive() so that the same key does not also leave a screen.
// A pop-up closes once: a second Close (a double tap, the back key during the outro) does nothing.
// Closing is announced (UiNotices::PopUpClosing) as it begins, and audio plays the close sound.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_behaviour.h"
#include "engine/base/log.h"
#include "engine/base/signal.h"
#include "engine/scene/scene.h"

namespace QVCore {

class UIAnimator;

class PopUpBase : public BaseBehaviour {
public:
    using ClosedCallback = std::function<void()>;

    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    // Clones the template at path and initialises its T; null (logged) when the path does not
    // resolve or the clone carries no T.
    template <class T>
    static T* ShowPopup(std::string_view path, ClosedCallback closedCallback = nullptr) {
        const TemplateBuilder* builder = Templates::Find(path);
        if (!builder || !Scene::HasCurrent()) {
            Log::Error("ShowPopup: no pop-up template is registered under \"", path, "\"");
            return nullptr;
        }
        return ShowPopup<T>(*builder, std::move(closedCallback));
    }
    template <class T>
    static T* ShowPopup(const TemplateBuilder& builder, ClosedCallback closedCallback = nullptr) {
        GameObject* object = Scene::Current().Instantiate(builder);
        if (!object) return nullptr;
        T* popup = object->GetComponent<T>();
        if (!popup) {
            Log::Error("ShowPopup: the template \"", object->Name(), "\" carries no pop-up of the asked kind");
            Destroy(object);
            return nullptr;
        }
        popup->InitialiseBase(std::move(closedCallback));
        return popup;
    }

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int NumPopupsActive() { return s_popupsActive; }
    // Names of the live pop-ups' objects, in the order they were shown (the top one last).
    static std::vector<std::string> ActivePopupNames();

    void InitialiseBase(ClosedCallback closedCallback);
    void Close();
    bool IsClosing() const { return m_closing; }
    virtual bool AllowHardBackButtonPress() const { return true; }

    void OnDestroy() override;

private:
    void OnBackKey();
    void Finish();

    ClosedCallback m_closedcallback;
    Ref<UIAnimator> m_uiAnimator;
    Signal<>::Token m_backKeyToken = 0;
    bool m_shown = false;
    bool m_closing = false;

    inline static int s_popupsActive = 0;
};

}  // namespace QVCore
