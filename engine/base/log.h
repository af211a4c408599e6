// Log: the game's two levels, information and error, written one line each to stderr (stdout
// belongs to the automation driver). Tests capture the lines with a LogCapture in scope.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Error };

namespace Log {

void Write(LogLevel level, std::string_view message);
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();

template <class... Args>
std::string Concat(Args&&... args) {
    std::ostringstream out;
    (out << ... << std::forward<Args>(args));
    return out.str();
}

template <class... Args>
void Info(Args&&... args) {
    if (MinimumLevel() == LogLevel::Info) Write(LogLevel::Info, Concat(std::forward<Args>(args)...));
}

template <class... Args>
void Error(Args&&... args) {
    Write(LogLevel::Error, Concat(std::forward<Args>(args)...));
}

}  // namespace Log

// While alive, every line logged (at any level) is kept here instead of going to stderr.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;
    bool ContainsError(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<Line> m_lines;
    LogCapture* m_previous;
    LogLevel m_previousLevel;
};
