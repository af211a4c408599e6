/*
 * Listens to the application's pause, quit and save signals and relays the first two as static
 * signals around the save action. The signals are shared by all instances, so a second live
 * instance would send every notice, and save, twice.
 */
#include "core/application_notices.h"

#include "engine/scene/application.h"

namespace QVCore {

// The action must not be empty, since calling an empty std::function throws.
ApplicationNotices::ApplicationNotices(SaveAction save) : m_save(std::move(save)) {
    m_pauseToken = Application::Paused().Connect([this](bool paused) { OnPause(paused); });
    m_quitToken = Application::Quitting().Connect([this] { OnQuit(); });
    m_saveToken = Application::SaveRequested().Connect([this] { m_save(); });
}

// The connected lambdas hold this object's pointer, so they must go before it does.
ApplicationNotices::~ApplicationNotices() {
    Application::Paused().Disconnect(m_pauseToken);
    Application::Quitting().Disconnect(m_quitToken);
    Application::SaveRequested().Disconnect(m_saveToken);
}

Signal<bool>& ApplicationNotices::HighPriorityPause() {
    // Created on first use and independent of any instance, so listeners can connect before one
    // exists.
    static Signal<bool> s_signal;
    return s_signal;
}

Signal<bool>& ApplicationNotices::LowPriorityPause() {
    static Signal<bool> s_signal;
    return s_signal;
}

Signal<>& ApplicationNotices::HighPriorityQuit() {
    static Signal<> s_signal;
    return s_signal;
}

Signal<>& ApplicationNotices::LowPriorityQuit() {
    static Signal<> s_signal;
    return s_signal;
}

void ApplicationNotices::OnPause(bool paused) {
    HighPriorityPause().Send(paused);
    // Sits between the two sends, so changes made by high-priority listeners are included in the
    // save.
    if (paused) m_save();
    LowPriorityPause().Send(paused);
}

void ApplicationNotices::OnQuit() {
    HighPriorityQuit().Send();
    m_save();
    LowPriorityQuit().Send();
}

}  // namespace QVCore
