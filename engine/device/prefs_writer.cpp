/*
 * Runs one thread that takes the newest text from a single slot and replaces the file with it.
 * Submitting fills the slot and wakes the thread; waiting sleeps until the slot is empty and no
 * write runs. The mutex guards the slot, the versions and the last error, but is released during
 * the disk work.
 */
#include "engine/device/prefs_writer.h"

#include <algorithm>
#include <csignal>
#include <pthread.h>

#include "engine/base/log.h"
#include "engine/device/safe_file.h"

namespace {

// The writer takes no signals: a quit signal must reach the game thread, whose wait for the
// driver's input it cuts short, and none may cut into a write.
template <class Fn>
std::thread StartWithoutSignals(Fn run) {
    sigset_t all, previous;
    sigfillset(&all);
    // A new thread inherits its creator's signal mask, so signals are blocked before it starts and
    // restored afterwards.
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    std::thread thread(std::move(run));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

}  // namespace

PrefsWriter::PrefsWriter(std::string path, FileOps& ops)
    : m_path(std::move(path)), m_ops(ops), m_thread(StartWithoutSignals([this] { Run(); })) {}

PrefsWriter::~PrefsWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void PrefsWriter::Submit(std::string text, uint64_t version) {
    {
        const std::lock_guard lock(m_mutex);
        // With version 4 being written and 5 waiting, submitting 6 drops 5 unwritten.
        m_waiting = std::move(text);
        m_waitingVersion = version;
    }
    m_wake.notify_one();
}

bool PrefsWriter::Covers(uint64_t version) const {
    const std::lock_guard lock(m_mutex);
    return m_writtenVersion >= version || (m_waiting && m_waitingVersion >= version) ||
           (m_running && m_runningVersion >= version);
}

std::string PrefsWriter::Wait() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_waiting && !m_running; });
    return m_error;
}

std::string PrefsWriter::Error() const {
    const std::lock_guard lock(m_mutex);
    return m_error;
}

void PrefsWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_waiting || m_stop; });
        // The slot is tested before the stop flag matters, so a text submitted before destruction
        // is still written.
        if (!m_waiting) return;   // asked to end, and everything handed over is written
        const std::string text = std::move(*m_waiting);
        m_waiting.reset();
        // Set under the same lock that emptied the slot, so no other thread sees the text as
        // neither waiting nor running.
        m_running = true;
        m_runningVersion = m_waitingVersion;
        lock.unlock();
        std::string error = SafeFile::Replace(m_path, text, m_ops);
        if (!error.empty()) {
            error = "could not save \"" + m_path + "\": " + error;
            Log::Error("preferences: ", error, "; the next save tries again");
        }
        lock.lock();
        m_running = false;
        if (error.empty()) m_writtenVersion = std::max(m_writtenVersion, m_runningVersion);
        m_error = std::move(error);
        if (!m_waiting) m_idle.notify_all();
    }
}
