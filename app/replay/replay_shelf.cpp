/*
 * Turns each battle handed to Keep into a numbered file and clears out old ones. Keep puts the
 * replay on a queue, and Run takes replays off in order and passes each to Store, which finds the
 * next number, writes and then prunes; under Emscripten, Keep calls Store directly. The mutex
 * guards the queue and the two flags, while m_next is touched only under Store and so needs no
 * lock.
 */
#include "app/replay/replay_shelf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/replay/replay_format.h"
#include "engine/base/log.h"
#include "engine/device/safe_file.h"

namespace fs = std::filesystem;

namespace {

struct Kept {
    uint64_t number;
    fs::path path;
    uint64_t bytes;
};

// "battle-000042.sfreplay" is number 42; anything else in the folder is not ours and stays.
std::optional<uint64_t> NumberOf(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::string prefix = "battle-";
    const std::string extension = ReplayShelf::EXTENSION;
    // The length test leaves at least one character between prefix and extension, so the substr
    // length below cannot wrap.
    if (name.size() <= prefix.size() + extension.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return std::nullopt;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    // Eighteen digits always fit in 64 bits, so stoull cannot overflow and throw.
    if (digits.empty() || digits.size() > 18 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoull(digits);
}

std::vector<Kept> ListKept(const std::string& folder) {
    std::vector<Kept> kept;
    std::error_code error;
    // The error_code forms do not throw: a folder that cannot be opened gives an empty list, and a
    // failure on the way keeps what was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (const auto number = NumberOf(it->path())) {
            std::error_code sizeError;
            const uint64_t bytes = it->file_size(sizeError);
            kept.push_back({*number, it->path(), sizeError ? 0 : bytes});
        }
    }
    // Directory order is unspecified. Store takes the last entry as the highest number and Prune
    // drops from the front, so both depend on this sort.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.number < b.number; });
    return kept;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// A page's module has no threads: the battle is written as it is handed over, into the page's
// memory (a few kilobytes), and the page stores it in the browser with the next save.
ReplayShelf::ReplayShelf(std::string dataDir) : m_folder(std::move(dataDir) + "/" + FOLDER) {}

ReplayShelf::~ReplayShelf() = default;

void ReplayShelf::Keep(Replay replay) { Store(replay); }

void ReplayShelf::Wait() {}
#else
ReplayShelf::ReplayShelf(std::string dataDir) : m_folder(std::move(dataDir) + "/" + FOLDER), m_thread([this] { Run(); }) {}

ReplayShelf::~ReplayShelf() {
    {
        // Set under the mutex, so that the thread cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ReplayShelf::Keep(Replay replay) {
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(replay));
    }
    m_wake.notify_all();
}

void ReplayShelf::Wait() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: Run takes a replay off before writing it, and m_busy covers
    // that time.
    m_idle.wait(lock, [this] { return m_waiting.empty() && !m_busy; });
}

void ReplayShelf::Run() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
        if (m_waiting.empty()) return;   // stopping, with nothing left to write
        Replay replay = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_busy = true;
        // Encoding and writing run unlocked, so that Keep does not wait for the disk.
        lock.unlock();
        Store(replay);
        lock.lock();
        m_busy = false;
        if (m_waiting.empty()) m_idle.notify_all();
    }
}
#endif

void ReplayShelf::Store(const Replay& replay) {
    if (m_next == 0) {
        std::error_code error;
        fs::create_directories(m_folder, error);
        const std::vector<Kept> kept = ListKept(m_folder);
        // Numbering goes on from the highest file: with 7 and 42 in the folder, the next is 43.
        m_next = kept.empty() ? 1 : kept.back().number + 1;
    }
    Write(replay);
    Prune();
}

void ReplayShelf::Write(const Replay& replay) {
    char name[64];
    // The number is used up even when the replay is then not kept, so gaps can appear.
    std::snprintf(name, sizeof name, "battle-%06llu%s", static_cast<unsigned long long>(m_next++), EXTENSION);
    const std::string bytes = ReplayFormat::Encode(replay);
    if (bytes.size() > MAX_BYTES) {
        Log::Error("replay of level ", replay.battle.level + 1, " stage ", replay.battle.stage + 1, " not kept: ", bytes.size(),
                   " bytes, more than the shelf holds (the session ran very long)");
        return;
    }
    if (const std::string problem = SafeFile::Replace(m_folder + "/" + name, bytes); !problem.empty()) {
        Log::Error("replay not kept: ", problem);
    }
}

void ReplayShelf::Prune() {
    std::vector<Kept> kept = ListKept(m_folder);
    uint64_t total = 0;
    for (const Kept& file : kept) total += file.bytes;
    // The newest always stays; older ones go first, until the count and the size both fit.
    size_t drop = 0;
    while (kept.size() - drop > 1 && (kept.size() - drop > KEEP || total > MAX_BYTES)) {
        std::error_code error;
        fs::remove(kept[drop].path, error);
        if (error) Log::Error("cannot remove the old replay \"", kept[drop].path.string(), "\": ", error.message());
        total -= kept[drop].bytes;
        // A file that could not be removed counts as dropped too, so the loop ends; the next Prune
        // lists it and tries again.
        ++drop;
    }
}
