// Fuzz target: the driver's stdin framing. The input goes through a pipe in pieces whose sizes
// come from its first bytes, read as the headless loop reads it (waiting) or the window loop does
// (taking only what has arrived). The lines that come out, joined with newlines, must be the text
// that went in, less one carriage return before each newline.
#include <unistd.h>

#include <string>

#include "engine/drive/line_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// What the reader must give back: every line, with a "\r\n" ending read as "\n", and a last line
// without its newline as a line of its own.
std::string Expected(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.append(line).push_back('\n');
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const bool wait = data[0] & 1;
    const size_t piece = 1 + data[1];   // bytes per write, 1 to 256: lines split across reads
    const std::string_view text = FuzzText(data + 2, size - 2);
    if (text.size() > 60000) return 0;   // the pipe holds it all, so no writer thread is needed
    int fds[2];
    if (pipe(fds) != 0) FuzzFail("no pipe");
    LineReader reader(fds[0]);
    std::string got, line;
    for (size_t at = 0; at < text.size(); at += piece) {
        const size_t n = std::min(piece, text.size() - at);
        if (write(fds[1], text.data() + at, n) != static_cast<ssize_t>(n)) FuzzFail("the pipe is full");
        // The window loop takes what has arrived after every write; the headless loop waits only
        // once everything is written, since it would block on a line not yet complete.
        if (!wait) {
            while (reader.Next(line, false) == LineReader::Result::Line) got.append(line).push_back('\n');
        }
    }
    close(fds[1]);
    for (;;) {
        const LineReader::Result result = reader.Next(line, true);
        if (result == LineReader::Result::End) break;
        if (result == LineReader::Result::Line) got.append(line).push_back('\n');
    }
    close(fds[0]);
    if (got != Expected(text)) FuzzFail("the lines read are not the lines written");
    return 0;
}
