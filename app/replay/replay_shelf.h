// ReplayShelf: the folder of kept battles (replays/ in the data folder). The game hands it each
// battle as it ends and goes on at once: a thread of its own encodes the file, writes it
// crash-safely (SafeFile) and drops the oldest files past the last KEEP or past MAX_BYTES in all.
// Files are numbered in the order they were kept, so the order survives a restart. In a page,
// which has no threads, Keep writes the file itself.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "app/replay/replay.h"

class ReplayShelf {
public:
    static constexpr size_t KEEP = 20;
    static constexpr uint64_t MAX_BYTES = 16u << 20;
    static constexpr const char* FOLDER = "replays";
    static constexpr const char* EXTENSION = ".sfreplay";

    explicit ReplayShelf(std::string dataDir);
    ~ReplayShelf();   // writes what was handed over before the thread ends
    ReplayShelf(const ReplayShelf&) = delete;
    ReplayShelf& operator=(const ReplayShelf&) = delete;

    void Keep(Replay replay);   // returns at once
    void Wait();                // until every battle handed over is on the disk (or failed, logged)
    const std::string& Folder() const { return m_folder; }

private:
    void Run();
    void Store(const Replay& replay);   // writes it and prunes; on the thread (in a page, at once)
    void Write(const Replay& replay);
    void Prune();

    const std::string m_folder;
    uint64_t m_next = 0;   // the number of the next file; found on the first write
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Replay> m_waiting;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;   // last, so that it starts once every field above is ready
};
