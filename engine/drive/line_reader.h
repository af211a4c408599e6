// LineReader: whole lines from a file descriptor (the driver's stdin), either waiting for the next
// one (headless: the game does nothing until told) or only taking what has already arrived (window:
// the game keeps running). A signal that interrupts the wait makes Next return with no line.
#pragma once
#include <string>

class LineReader {
public:
    enum class Result { Line, NoLine, End };

    explicit LineReader(int fd) : m_fd(fd) {}
    Result Next(std::string& line, bool wait);

private:
    bool TakeBuffered(std::string& line);

    int m_fd;
    std::string m_buffer;
    bool m_ended = false;
};
