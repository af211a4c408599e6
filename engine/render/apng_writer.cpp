/*
 * Writes an animated PNG frame by frame: each picture is cut down to the rectangle that changed,
 * filtered row by row, deflated and written as chunks. AddFrame opens the file when first needed
 * and remembers the frame for the next comparison; Finish ends the file and goes back to fill in
 * the frame count. The first failure is kept in m_error and stops further frames.
 */
#include "engine/render/apng_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <zlib.h>

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t ANIMATION_CONTROL_SIZE = 8;

// PNG stores integers high byte first, whatever the machine's order: 800 becomes 00 00 03 20 in
// hex.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by taking the one
// nearest to a + b - c. Ties go to a, then b; the decoder repeats that order, so it must not
// change. With a = 10, b = 20, c = 12, p is 18, the distances are 8, 2 and 6, and b wins.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Each row gets the filter whose output has the smallest sum of magnitudes: the usual guess at what
// deflate packs best, and much smaller than unfiltered rows on the game's flat colours.
std::vector<uint8_t> FilterRows(const uint8_t* rgba, int stride, int x, int y, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> out;
    out.reserve((rowBytes + 1) * static_cast<size_t>(height));
    std::vector<uint8_t> candidate[5];
    for (auto& c : candidate) c.resize(rowBytes);
    const std::vector<uint8_t> zeros(rowBytes, 0);
    for (int row = 0; row < height; ++row) {
        const uint8_t* cur = rgba + (static_cast<size_t>(y + row) * static_cast<size_t>(stride) + static_cast<size_t>(x)) * 4;
        // The rectangle's first row sees zeros above it even when the picture has a row there,
        // because a decoder unfilters each frame's rectangle as an image of its own.
        const uint8_t* up = row > 0 ? cur - static_cast<size_t>(stride) * 4 : zeros.data();
        for (size_t i = 0; i < rowBytes; ++i) {
            // Stepping back 4 bytes compares each channel with the same channel of the pixel to
            // the left; the first pixel has none and uses 0.
            const int a = i >= 4 ? cur[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
            candidate[0][i] = cur[i];
            // Differences wrap modulo 256 and the decoder's addition wraps them back: 3 - 5 is
            // stored as 254.
            candidate[1][i] = static_cast<uint8_t>(cur[i] - a);
            candidate[2][i] = static_cast<uint8_t>(cur[i] - b);
            candidate[3][i] = static_cast<uint8_t>(cur[i] - (a + b) / 2);
            candidate[4][i] = static_cast<uint8_t>(cur[i] - Paeth(a, b, c));
        }
        int best = 0;
        uint64_t bestCost = UINT64_MAX;
        for (int f = 0; f < 5; ++f) {
            uint64_t cost = 0;
            // Reading the byte as signed makes 254 cost 2, so a small step down is as cheap as a
            // small step up.
            for (uint8_t v : candidate[f]) cost += static_cast<uint64_t>(std::abs(static_cast<int8_t>(v)));
            if (cost < bestCost) { bestCost = cost; best = f; }
        }
        out.push_back(static_cast<uint8_t>(best));
        out.insert(out.end(), candidate[best].begin(), candidate[best].end());
    }
    return out;
}

bool Deflate(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
    // compressBound gives the worst case; compress2 then sets size to the length it used, and the
    // second resize cuts the buffer to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    out.resize(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return false;
    out.resize(size);
    return true;
}

}  // namespace

ApngWriter::ApngWriter(std::string path, int width, int height, int fps)
    : m_path(std::move(path)), m_width(width), m_height(height), m_fps(fps) {}

ApngWriter::~ApngWriter() {
    if (m_file) std::fclose(m_file);
}

bool ApngWriter::Fail(const std::string& why) {
    // Keeps the first reason, since later failures may just follow from it.
    if (m_error.empty()) m_error = m_path + ": " + why;
    return false;
}

bool ApngWriter::Open() {
    // The rate is written to a 16-bit field of each frame control, hence the upper limit.
    if (m_width <= 0 || m_height <= 0 || m_fps <= 0 || m_fps > 0xFFFF)
        return Fail("a clip needs a positive size and a frame rate from 1 to 65535, got " + std::to_string(m_width) + "x" +
                    std::to_string(m_height) + " at " + std::to_string(m_fps));
    m_file = std::fopen(m_path.c_str(), "wb");
    if (!m_file) return Fail(std::string("cannot open for writing: ") + std::strerror(errno));
    if (std::fwrite(SIGNATURE, 1, sizeof(SIGNATURE), m_file) != sizeof(SIGNATURE)) return Fail("write failed");
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(m_width));
    PutU32(header, static_cast<uint32_t>(m_height));
    header.insert(header.end(), {8, 6, 0, 0, 0});   // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace
    if (!WriteChunk("IHDR", header)) return false;
    // Marks the start of the whole acTL chunk, length field included, so that Finish can write it
    // again complete with a new checksum.
    m_animationControlAt = std::ftell(m_file);
    return WriteChunk("acTL", std::vector<uint8_t>(ANIMATION_CONTROL_SIZE, 0));
}

ApngWriter::Rect ApngWriter::ChangedRect(const uint8_t* rgba) const {
    if (m_previous.empty()) return {0, 0, m_width, m_height};
    // Starts as an empty box that the first changed pixel opens; maxX still at -1 afterwards means
    // that nothing changed.
    int minX = m_width, minY = m_height, maxX = -1, maxY = -1;
    for (int y = 0; y < m_height; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(m_width);
        for (int x = 0; x < m_width; ++x) {
            const size_t at = (row + static_cast<size_t>(x)) * 4;
            if (std::memcmp(rgba + at, m_previous.data() + at, 4) == 0) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    // An unchanged frame still needs a region: one pixel, rewritten as it was.
    if (maxX < 0) return {0, 0, 1, 1};
    // Both ends are included, hence the + 1: changes at x 3 and x 7 give a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

bool ApngWriter::AddFrame(const uint8_t* rgba) {
    if (m_finished) return Fail("frame added after Finish");
    if (!m_error.empty()) return false;
    if (!m_file && !Open()) return false;
    // Must run before m_previous and m_frames are updated: the comparison needs the old picture,
    // and the first frame is recognised by a count of 0.
    if (!WriteFrame(rgba, ChangedRect(rgba))) return false;
    m_previous.assign(rgba, rgba + static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    ++m_frames;
    return true;
}

bool ApngWriter::WriteFrame(const uint8_t* rgba, const Rect& rect) {
    std::vector<uint8_t> control;
    // Frame controls and fdAT chunks share one counter that must run without gaps in file order:
    // the first frame takes 0, the second 1 and 2, the third 3 and 4.
    PutU32(control, m_sequence++);
    PutU32(control, static_cast<uint32_t>(rect.width));
    PutU32(control, static_cast<uint32_t>(rect.height));
    PutU32(control, static_cast<uint32_t>(rect.x));
    PutU32(control, static_cast<uint32_t>(rect.y));
    // The delay is a fraction of a second, 1 over fps, so 30 frames a second needs no rounding.
    PutU16(control, 1);
    PutU16(control, static_cast<uint16_t>(m_fps));
    control.push_back(0);   // dispose: leave the frame as it is for the next one to draw over
    control.push_back(0);   // blend: replace the region, alpha and all
    if (!WriteChunk("fcTL", control)) return false;

    std::vector<uint8_t> compressed;
    if (!Deflate(FilterRows(rgba, m_width, rect.x, rect.y, rect.width, rect.height), compressed))
        return Fail("compression failed");
    // The first frame goes out as IDAT, which has no sequence number and must cover the whole
    // picture; ChangedRect sees to that while m_previous is empty.
    if (m_frames == 0) return WriteChunk("IDAT", compressed);
    std::vector<uint8_t> data;
    data.reserve(compressed.size() + 4);
    PutU32(data, m_sequence++);
    data.insert(data.end(), compressed.begin(), compressed.end());
    return WriteChunk("fdAT", data);
}

bool ApngWriter::WriteChunk(const char type[4], const std::vector<uint8_t>& data) {
    std::vector<uint8_t> head;
    PutU32(head, static_cast<uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    // The checksum covers the type and the data but not the length.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // zlib takes a null buffer as a request for the initial value, and fwrite may not be given one
    // at all, so an empty chunk (IEND) skips both calls.
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    std::vector<uint8_t> tail;
    PutU32(tail, static_cast<uint32_t>(crc));
    if (std::fwrite(head.data(), 1, head.size(), m_file) != head.size() ||
        (!data.empty() && std::fwrite(data.data(), 1, data.size(), m_file) != data.size()) ||
        std::fwrite(tail.data(), 1, tail.size(), m_file) != tail.size())
        return Fail("write failed");
    return true;
}

bool ApngWriter::Finish(std::string* error) {
    auto failed = [&] {
        if (error) *error = m_error;
        if (m_file) std::fclose(m_file);
        m_file = nullptr;
        return false;
    };
    if (m_finished) { Fail("finished twice"); return failed(); }
    // Set before the remaining checks, so a failed attempt also counts as finished and cannot be
    // repeated.
    m_finished = true;
    if (!m_error.empty()) return failed();
    if (m_frames == 0) { Fail("a clip needs at least one frame"); return failed(); }
    if (!WriteChunk("IEND", {})) return failed();
    std::vector<uint8_t> control;
    PutU32(control, m_frames);
    PutU32(control, 0);   // play forever
    // The data is again 8 bytes long, so the rewrite covers exactly the placeholder and leaves the
    // chunks after it untouched.
    if (std::fseek(m_file, m_animationControlAt, SEEK_SET) != 0 || !WriteChunk("acTL", control))
        { Fail("write failed"); return failed(); }
    // Buffered bytes may reach the file only now, so the result matters. The pointer is cleared on
    // failure too, because a stream must not be closed twice.
    if (std::fclose(m_file) != 0) { m_file = nullptr; Fail("write failed"); return failed(); }
    m_file = nullptr;
    return true;
}
