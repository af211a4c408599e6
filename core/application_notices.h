// ApplicationNotices: the framework's own pause and quit notices, each sent twice around the save
// store's save, so that framework services can act before the save (high priority) or after it
// (low priority). Going to the background: high-priority pause, save and flush, low-priority pause.
// Coming back: the same notices without the save. Quitting: high-priority quit, save and flush,
// low-priority quit. An explicit save request only saves. The notices ride on the engine's
// lifecycle signals, so every way in (window, SIGINT/SIGTERM, end of the driver's input, the
// driver's commands) takes the same path.
#pragma once
#include <functional>

#include "engine/base/signal.h"

namespace QVCore {

class ApplicationNotices {
public:
    using SaveAction = std::function<void()>;

    explicit ApplicationNotices(SaveAction save);
    ~ApplicationNotices();
    ApplicationNotices(const ApplicationNotices&) = delete;
    ApplicationNotices& operator=(const ApplicationNotices&) = delete;

    static Signal<bool>& HighPriorityPause();   // true going to the background, false coming back
    static Signal<bool>& LowPriorityPause();
    static Signal<>& HighPriorityQuit();
    static Signal<>& LowPriorityQuit();

private:
    void OnPause(bool paused);
    void OnQuit();

    SaveAction m_save;
    Signal<bool>::Token m_pauseToken;
    Signal<>::Token m_quitToken;
    Signal<>::Token m_saveToken;
};

}  // namespace QVCore
