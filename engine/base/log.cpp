/*
 * Routes each log line either to stderr or, while a LogCapture exists, into the newest capture's
 * list. One mutex keeps writes from overlapping the arrival or removal of a capture. Captures form
 * a stack linked through m_previous, so they must be destroyed in the reverse order of their
 * construction.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

namespace {
LogLevel s_minimumLevel = LogLevel::Info;
LogCapture* s_capture = nullptr;
std::mutex s_mutex;   // lines come from the game thread and from the save writer's
}  // namespace

namespace Log {

void SetMinimumLevel(LogLevel level) { s_minimumLevel = level; }
// Reports Info during a capture, so that Log::Info still builds and passes on its line when the
// level is set to Error.
LogLevel MinimumLevel() { return s_capture ? LogLevel::Info : s_minimumLevel; }

void Write(LogLevel level, std::string_view message) {
    const std::lock_guard lock(s_mutex);
    if (s_capture) {
        s_capture->m_lines.push_back({level, std::string(message)});
        return;
    }
    if (level == LogLevel::Info && s_minimumLevel == LogLevel::Error) return;
    const char* prefix = level == LogLevel::Error ? "error: " : "info: ";
    // A string_view need not end in a null character, so its length goes in as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace Log

LogCapture::LogCapture() {
    const std::lock_guard lock(s_mutex);
    m_previous = s_capture;
    m_previousLevel = s_minimumLevel;
    s_capture = this;
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(s_mutex);
    s_capture = m_previous;
    // Also undoes a SetMinimumLevel call made while the capture was alive.
    s_minimumLevel = m_previousLevel;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : m_lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::ContainsError(std::string_view fragment) const {
    for (const Line& line : m_lines) {
        if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}
