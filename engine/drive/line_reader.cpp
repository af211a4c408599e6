/*
 * Collects bytes in a buffer and hands them out one line at a time, reading more only when the
 * buffer holds no complete line. Once the input ends or fails, what is left is returned as a last
 * line, then End.
 */
#include "engine/drive/line_reader.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

bool LineReader::TakeBuffered(std::string& line) {
    const size_t end = m_buffer.find('\n');
    if (end == std::string::npos) return false;
    line.assign(m_buffer, 0, end);
    // Accepts CRLF input: "step\r\n" yields "step".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_buffer.erase(0, end + 1);
    return true;
}

LineReader::Result LineReader::Next(std::string& line, bool wait) {
    for (;;) {
        if (TakeBuffered(line)) return Result::Line;
        if (m_ended) {
            if (m_buffer.empty()) return Result::End;
            line.swap(m_buffer);   // a last line without its newline still counts
            m_buffer.clear();
            return Result::Line;
        }
        pollfd pfd{m_fd, POLLIN, 0};
        // A timeout of -1 blocks until something arrives; 0 only looks.
        const int ready = poll(&pfd, 1, wait ? -1 : 0);
        if (ready < 0) {
            if (errno == EINTR) return Result::NoLine;
            m_ended = true;
            continue;
        }
        if (ready == 0) return Result::NoLine;
        char chunk[4096];
        const ssize_t got = read(m_fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) return Result::NoLine;
            // Nothing to read after all, so poll decides again.
            if (errno == EAGAIN) continue;
            m_ended = true;
        } else if (got == 0) {
            m_ended = true;
        } else {
            m_buffer.append(chunk, static_cast<size_t>(got));
        }
    }
}
