// PrefsWriter: the preferences store's own thread, which replaces the file crash-safely
// (SafeFile::Replace) with the texts handed to it, so that a save never waits for the disk on the
// game thread. Each text carries its version, higher than any handed over before. A text handed
// over while another still waits its turn replaces it (only the newest state matters), and a write
// that has started is always finished before the next begins, so two writes never mix. A failed
// write is logged naming the file and the cause. Every field the two threads share is guarded by
// one mutex.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/device/file_ops.h"

class PrefsWriter {
public:
    // The file as it is on the disk at the start counts as version 0.
    PrefsWriter(std::string path, FileOps& ops);
    ~PrefsWriter();   // finishes the waiting and the running write before the thread ends
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Returns at once; the write starts as soon as the one running (if any) has finished.
    void Submit(std::string text, uint64_t version);
    // Whether this version or a later one is on the disk, being written or waiting to be.
    bool Covers(uint64_t version) const;
    // Blocks until no write waits or runs, and answers Error().
    std::string Wait();
    // Why the last write that finished failed, naming the file; empty when it went through.
    std::string Error() const;

private:
    void Run();

    const std::string m_path;
    FileOps& m_ops;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;   // a text waits, or the thread must end
    std::condition_variable m_idle;   // no write waits or runs
    std::optional<std::string> m_waiting;
    uint64_t m_waitingVersion = 0;
    bool m_running = false;
    uint64_t m_runningVersion = 0;
    uint64_t m_writtenVersion = 0;
    std::string m_error;
    bool m_stop = false;
    std::thread m_thread;   // last, so that it starts once every field above is ready
};
