/*
 * Turns a replay into a compact byte string and back. Encoding writes the body field by field,
 * then Seal compresses it and puts a header with the build, a checksum and the unpacked size in
 * front. Decoding goes the other way and checks the header before it unpacks anything, then checks
 * each value before the replay is handed out. The body carries no field names, so EncodeBody and
 * DecodeBody, like WriteEvent and ReadEvent, must keep the same order and the same running state.
 */
#include "app/replay/replay_format.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <zlib.h>

#include "engine/device/prefs_format.h"

namespace {

// The position in this list is the byte stored in the file, so reordering it changes what existing
// replays mean. OutcomeCode and DecodeBody both count on three entries.
constexpr const char* OUTCOMES[] = {"cleared", "failed", "level_complete"};
constexpr int MAX_DISPLAY_SIDE = 16384;
constexpr int MAX_FINGER = 15;
constexpr float GRID = 256.0f;   // pointer positions on a 1/256-pixel grid take the short form

// Tag byte of an event: kind (3 bits), slot (1), pointer phase (2), short-form position (1).
constexpr uint8_t SLOT_BIT = 1u << 3;
// The phase fills bits 4 and 5. Bit 7 is left unused, and ReadEvent refuses a tag that sets it.
constexpr int PHASE_SHIFT = 4;
constexpr uint8_t GRID_BIT = 1u << 6;

class Writer {
public:
    void Byte(uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    // Seven bits go into each byte, lowest first, with the top bit set while more follow: 300
    // becomes AC 02 in hex. Values below 128 take one byte.
    void Varint(uint64_t value) {
        while (value >= 0x80) {
            Byte(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<uint8_t>(value));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3. A plain cast would make -1 take ten bytes.
    void Signed(int64_t value) { Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63)); }
    // Low byte first by shifting, so the file does not depend on the machine's byte order.
    void Fixed32(uint32_t value) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
    }
    void Fixed64(uint64_t value) {
        Fixed32(static_cast<uint32_t>(value));
        Fixed32(static_cast<uint32_t>(value >> 32));
    }
    void Float(float value) { Fixed32(std::bit_cast<uint32_t>(value)); }
    void Text(std::string_view text) {
        Varint(text.size());
        m_bytes.append(text);
    }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads until the first problem, then answers zeros; Failed() says whether anything went wrong.
class Reader {
public:
    // Keeps only a view, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool Failed() const { return m_failed; }
    size_t Left() const { return m_bytes.size() - m_at; }
    bool AtEnd() const { return m_at == m_bytes.size(); }

    uint8_t Byte() {
        if (m_failed || m_at >= m_bytes.size()) {
            m_failed = true;
            return 0;
        }
        return static_cast<uint8_t>(m_bytes[m_at++]);
    }
    // Ten bytes are the most a 64-bit value needs; a tenth that still asks for more is a failure.
    // At the end of the input Byte answers 0, which has no continuation bit, so the loop stops
    // there.
    uint64_t Varint() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = Byte();
            value |= static_cast<uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return value;
        }
        m_failed = true;
        return 0;
    }
    // Undoes the folding in Writer::Signed: 3 gives 1 ^ -1, which is -2.
    int64_t Signed() {
        const uint64_t v = Varint();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    uint32_t Fixed32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return value;
    }
    uint64_t Fixed64() {
        // The low half is read in its own statement because the operands of | have no fixed order
        // of evaluation.
        const uint64_t low = Fixed32();
        return low | (static_cast<uint64_t>(Fixed32()) << 32);
    }
    float Float() { return std::bit_cast<float>(Fixed32()); }
    std::string Text() {
        const uint64_t size = Varint();
        // The length is compared with what is left before anything is copied, so a damaged length
        // cannot ask for a huge string.
        if (m_failed || size > Left()) {
            m_failed = true;
            return {};
        }
        std::string text(m_bytes.substr(m_at, size));
        m_at += size;
        return text;
    }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
};

// True when the value survives the trip through whole 1/256 steps unchanged. 10.5 scales to 2688
// and comes back exactly; 0.1 scales to 25.6, rounds to 26 and comes back as 0.1015625, so it
// needs the raw float form. The 1e9 bound keeps the integer casts in WriteEvent in range and
// matches the limit ReadEvent applies.
bool OnGrid(float value) {
    if (value == 0.0f && std::signbit(value)) return false;   // the grid has one zero; keep the bits
    const float scaled = value * GRID;
    return std::isfinite(scaled) && std::fabs(scaled) < 1e9f && std::nearbyint(scaled) / GRID == value;
}

// lastPosition is the last point written in short form, whichever finger made it. Points in raw
// form leave it alone, and ReadEvent must do the same or every later difference would be off.
void WriteEvent(Writer& out, const ReplayEvent& event, Vec2& lastPosition) {
    uint8_t tag = static_cast<uint8_t>(event.kind);
    if (event.slot == ReplaySlot::InPoll) tag |= SLOT_BIT;
    // One bit covers both coordinates, so a single one off the grid sends both as raw floats.
    const bool grid = event.kind == ReplayEventKind::Pointer && OnGrid(event.pointer.position.x) && OnGrid(event.pointer.position.y);
    if (event.kind == ReplayEventKind::Pointer) tag |= static_cast<uint8_t>(static_cast<int>(event.pointer.phase) << PHASE_SHIFT);
    if (grid) tag |= GRID_BIT;
    out.Byte(tag);
    switch (event.kind) {
        case ReplayEventKind::Pointer:
            out.Varint(static_cast<uint64_t>(event.pointer.finger));
            if (grid) {
                // Strokes move a few pixels a frame: the difference from the last point is short.
                out.Signed(static_cast<int64_t>(std::nearbyint(event.pointer.position.x * GRID)) -
                           static_cast<int64_t>(std::nearbyint(lastPosition.x * GRID)));
                // A move from 100.0 to 101.5 is a difference of 384 steps, stored as 768 in two
                // bytes instead of a float's four.
                out.Signed(static_cast<int64_t>(std::nearbyint(event.pointer.position.y * GRID)) -
                           static_cast<int64_t>(std::nearbyint(lastPosition.y * GRID)));
                lastPosition = event.pointer.position;
            } else {
                out.Float(event.pointer.position.x);
                out.Float(event.pointer.position.y);
            }
            break;
        case ReplayEventKind::Clock: out.Signed(event.epoch); break;
        case ReplayEventKind::Display:
            out.Varint(static_cast<uint64_t>(event.width));
            out.Varint(static_cast<uint64_t>(event.height));
            break;
        case ReplayEventKind::BackKey:
        case ReplayEventKind::Pause:
        case ReplayEventKind::Resume: break;
    }
}

// Returns the problem, or an empty string. Running out of bytes is not always reported here, since
// the reader then answers zeros; the caller has to ask Failed() before it keeps the event.
std::string ReadEvent(Reader& in, ReplayEvent& event, Vec2& lastPosition) {
    const uint8_t tag = in.Byte();
    const uint8_t kind = tag & 0x7;
    if (kind > static_cast<uint8_t>(ReplayEventKind::Display) || (tag & 0x80)) return "an input of an unknown kind";
    event.kind = static_cast<ReplayEventKind>(kind);
    event.slot = (tag & SLOT_BIT) ? ReplaySlot::InPoll : ReplaySlot::BeforeFrame;
    const int phase = (tag >> PHASE_SHIFT) & 0x3;
    // Phase and grid bits belong to pointer events alone, so other kinds must leave them clear.
    if (event.kind != ReplayEventKind::Pointer && (tag & ~(0x7 | SLOT_BIT))) return "an input with stray marks";
    switch (event.kind) {
        case ReplayEventKind::Pointer: {
            if (phase > static_cast<int>(PointerPhase::Up)) return "a pointer event of an unknown phase";
            event.pointer.phase = static_cast<PointerPhase>(phase);
            const uint64_t finger = in.Varint();
            // Compared at full width, before the cast to int could cut a large number down to a
            // valid one.
            if (finger > MAX_FINGER) return "a pointer event of finger " + std::to_string(finger);
            event.pointer.finger = static_cast<int>(finger);
            if (tag & GRID_BIT) {
                const int64_t dx = in.Signed(), dy = in.Signed();
                // Added as doubles because a damaged difference can be near the 64-bit limit,
                // where an integer sum would overflow. Below 1e9 in size the sum of whole steps is
                // exact.
                const double x = std::nearbyint(lastPosition.x * GRID) + static_cast<double>(dx);
                const double y = std::nearbyint(lastPosition.y * GRID) + static_cast<double>(dy);
                if (std::fabs(x) >= 1e9 || std::fabs(y) >= 1e9) return "a pointer event far off the screen";
                event.pointer.position = Vec2(static_cast<float>(x) / GRID, static_cast<float>(y) / GRID);
                lastPosition = event.pointer.position;
            } else {
                const float x = in.Float();   // read in order: the arguments of a call have none
                const float y = in.Float();
                event.pointer.position = Vec2(x, y);
                if (!std::isfinite(event.pointer.position.x) || !std::isfinite(event.pointer.position.y)) {
                    return "a pointer event at no place";
                }
            }
            break;
        }
        case ReplayEventKind::Clock: event.epoch = in.Signed(); break;
        case ReplayEventKind::Display: {
            const uint64_t w = in.Varint(), h = in.Varint();
            if (w < 1 || h < 1 || w > MAX_DISPLAY_SIDE || h > MAX_DISPLAY_SIDE) return "a screen size out of range";
            event.width = static_cast<int>(w);
            event.height = static_cast<int>(h);
            break;
        }
        case ReplayEventKind::BackKey:
        case ReplayEventKind::Pause:
        case ReplayEventKind::Resume: break;
    }
    return "";
}

int OutcomeCode(const std::string& outcome) {
    for (int i = 0; i < 3; ++i) {
        if (outcome == OUTCOMES[i]) return i;
    }
    return 0;
}

// The build is not part of the body; Seal puts it in the header, where Decode can compare it
// before unpacking.
std::string EncodeBody(const Replay& r) {
    Writer out;
    for (uint32_t word : r.randomState) out.Fixed32(word);
    out.Float(r.fixedStep);
    out.Byte(r.startedBeforeFirstFrame ? 1 : 0);
    out.Varint(static_cast<uint64_t>(r.displayWidth));
    out.Varint(static_cast<uint64_t>(r.displayHeight));
    out.Signed(r.startEpoch);
    out.Text(r.prefs);
    const BattleRecord& b = r.battle;
    out.Varint(static_cast<uint64_t>(b.level));
    out.Varint(static_cast<uint64_t>(b.stage));
    out.Varint(static_cast<uint64_t>(b.firstFrame));
    out.Varint(static_cast<uint64_t>(b.lastFrame));
    out.Byte(static_cast<uint8_t>(OutcomeCode(b.outcome)));
    out.Varint(static_cast<uint64_t>(b.survivors));
    out.Signed(b.coinsPaid);
    out.Signed(b.coinsSpent);
    out.Fixed64(b.checksum);
    out.Varint(r.frameTimes.size());
    for (const FrameTimeRun& run : r.frameTimes) {
        out.Varint(run.frames);
        out.Float(run.seconds);
    }
    out.Varint(r.events.size());
    int64_t frame = 0;
    // Both sides start from point (0, 0) and frame 0, so the first event is stored as a difference
    // as well.
    Vec2 lastPosition(0.0f);
    for (const ReplayEvent& event : r.events) {
        // Events must be in frame order: frames 5, 5, 9 are stored as 5, 0, 4. A step backwards
        // would wrap to a huge number, which DecodeBody refuses.
        out.Varint(static_cast<uint64_t>(event.frame - frame));
        frame = event.frame;
        WriteEvent(out, event, lastPosition);
    }
    // Bytes() returns a reference, so the move is needed to hand over the buffer without copying
    // it.
    return std::move(out.Bytes());
}

// Returns the problem, or an empty string. Values are read in groups, and Failed() is asked before
// their ranges are checked, so a cut-off body is reported as such and not as a bad zero. On a
// problem r may be partly filled.
std::string DecodeBody(std::string_view body, Replay& r) {
    Reader in(body);
    for (uint32_t& word : r.randomState) word = in.Fixed32();
    r.fixedStep = in.Float();
    const uint8_t started = in.Byte();
    const uint64_t w = in.Varint(), h = in.Varint();
    r.startEpoch = in.Signed();
    r.prefs = in.Text();
    if (in.Failed()) return "it ends inside its start-up values";
    if (!std::isfinite(r.fixedStep) || r.fixedStep <= 0.0f || r.fixedStep > 1.0f) return "its fixed step is out of range";
    if (started > 1) return "its start is of an unknown kind";
    r.startedBeforeFirstFrame = started == 1;
    if (w < 1 || h < 1 || w > MAX_DISPLAY_SIDE || h > MAX_DISPLAY_SIDE) return "its screen size is out of range";
    r.displayWidth = static_cast<int>(w);
    r.displayHeight = static_cast<int>(h);
    // Decoded only to prove that the text reads; the replay keeps the text itself.
    if (const PrefsDecodeResult prefs = DecodePrefs(r.prefs); !prefs.error.empty()) return "its saved values do not read: " + prefs.error;

    BattleRecord& b = r.battle;
    const uint64_t level = in.Varint(), stage = in.Varint(), first = in.Varint(), last = in.Varint();
    const uint8_t outcome = in.Byte();
    const uint64_t survivors = in.Varint();
    b.coinsPaid = in.Signed();
    b.coinsSpent = in.Signed();
    b.checksum = in.Fixed64();
    if (in.Failed()) return "it ends inside its battle's figures";
    // Checked while still unsigned and 64 bits wide: indexes up to 2^24 fit an int, and frames up
    // to 2^40 leave ample room for the sums below.
    constexpr uint64_t MAX_INDEX = 1u << 24, MAX_FRAME = 1ull << 40;
    if (level > MAX_INDEX || stage > MAX_INDEX || survivors > MAX_INDEX) return "its battle's level, stage or survivors are out of range";
    if (first < 1 || first > last || last > MAX_FRAME) return "its battle's frames are out of order";
    if (outcome >= 3) return "its battle has an unknown outcome";
    b.level = static_cast<int>(level);
    b.stage = static_cast<int>(stage);
    b.firstFrame = static_cast<int64_t>(first);
    b.lastFrame = static_cast<int64_t>(last);
    b.outcome = OUTCOMES[outcome];
    b.survivors = static_cast<int>(survivors);

    const uint64_t runs = in.Varint();
    // A run takes at least five bytes, one for the count and four for the float, so 12 bytes left
    // can hold two runs at most.
    if (runs > in.Left() / 5) return "it counts more frame times than it holds";
    uint64_t frames = 0;
    for (uint64_t i = 0; i < runs; ++i) {
        FrameTimeRun run;
        const uint64_t count = in.Varint();
        run.seconds = in.Float();
        if (in.Failed()) return "it ends inside its frame times";
        if (count < 1 || count > UINT32_MAX || !std::isfinite(run.seconds) || run.seconds < 0.0f || run.seconds > 1.0f) {
            return "a frame time is out of range";
        }
        run.frames = static_cast<uint32_t>(count);
        frames += count;
        // Checked after each run, so the total stays near 2^40 at most and cannot wrap.
        if (frames > last) return "its frame times run past the battle";
        r.frameTimes.push_back(run);
    }
    // The runs must cover frame 1 to the last frame exactly: for a battle ending at frame 300,
    // runs of 200 and 100 pass, while 200 and 99 do not.
    if (frames != last) return "its frame times stop before the battle ends";

    const uint64_t count = in.Varint();
    // An event takes at least two bytes, its frame step and its tag. The test has to come before
    // reserve, or a damaged count could ask for far too much memory.
    if (count > in.Left() / 2) return "it counts more inputs than it holds";
    r.events.reserve(count);
    int64_t frame = 0;
    Vec2 lastPosition(0.0f);
    for (uint64_t i = 0; i < count; ++i) {
        ReplayEvent event;
        const uint64_t step = in.Varint();
        // The previous frame is at most lastFrame and the step at most 2^40, so the sum cannot
        // overflow. Steps are unsigned, which keeps the events in frame order.
        if (step > MAX_FRAME) return "an input's frame is out of range";
        event.frame = frame + static_cast<int64_t>(step);
        frame = event.frame;
        if (std::string problem = ReadEvent(in, event, lastPosition); !problem.empty()) return problem;
        if (in.Failed()) return "it ends inside its inputs";
        if (event.frame < 1 || event.frame > b.lastFrame) return "an input comes outside the recorded frames";
        r.events.push_back(event);
    }
    // Catches a body that ends inside the input count itself: the count then reads as 0 and the
    // loop never runs.
    if (in.Failed()) return "it ends inside its inputs";
    if (!in.AtEnd()) return "it has bytes after its last input";
    return "";
}

uint32_t Crc(std::string_view bytes) {
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

namespace ReplayFormat {

std::string Encode(const Replay& replay) { return Seal(EncodeBody(replay), replay.build); }

// The header is the magic text, a version byte, the build, the checksum of the packed bytes and
// the unpacked size; the packed bytes fill the rest, so they need no length of their own.
std::string Seal(std::string_view body, std::string_view build) {
    // compressBound gives the worst case for the buffer; compress2 then writes the real size back
    // into packedSize, and the string is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
              static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    Writer out;
    out.Bytes().append(MAGIC);
    out.Byte(VERSION);
    out.Text(build);
    out.Fixed32(Crc(packed));
    // The unpacked size is stored because uncompress needs its whole output buffer beforehand.
    out.Varint(body.size());
    out.Bytes().append(packed);
    return std::move(out.Bytes());
}

// Fills in either the replay or the error. The version is compared before the rest of the header
// is read, because another format may lay it out differently.
DecodeResult Decode(std::string_view bytes, std::string_view build) {
    DecodeResult result;
    const size_t magic = std::strlen(MAGIC);
    if (bytes.size() < magic || bytes.substr(0, magic) != MAGIC) {
        result.error = "not a replay file (it does not start with \"" + std::string(MAGIC) + "\")";
        return result;
    }
    Reader in(bytes.substr(magic));
    const uint8_t version = in.Byte();
    std::string recordedBy = in.Text();
    if (in.Failed()) {
        result.error = "damaged: it ends inside its header";
        return result;
    }
    if (version != VERSION) {
        result.error = "a replay of format " + std::to_string(version) + "; this build reads format " + std::to_string(VERSION);
        return result;
    }
    if (recordedBy != build) {
        result.error = "recorded by strokeforge " + recordedBy + "; this is strokeforge " + std::string(build) +
                       ", which would play a different battle";
        return result;
    }
    const uint32_t crc = in.Fixed32();
    const uint64_t bodySize = in.Varint();
    if (in.Failed()) {
        result.error = "damaged: it ends inside its header";
        return result;
    }
    // Left() counts from the end, so it works on the full input although the reader started after
    // the magic: with 1000 bytes and 940 left, the packed part starts at 60.
    const std::string_view packed = bytes.substr(bytes.size() - in.Left());
    if (Crc(packed) != crc) {
        result.error = "damaged: its checksum does not match its contents";
        return result;
    }
    // The checksum covers only the packed bytes, not this size, so the size gets its own limit
    // before the buffer is allocated.
    if (bodySize > MAX_BODY_BYTES) {
        result.error = "damaged: it claims " + std::to_string(bodySize) + " bytes of recording, more than any battle";
        return result;
    }
    std::string body(bodySize, '\0');
    uLongf unpacked = static_cast<uLongf>(bodySize);
    // A recording longer than the stated size makes uncompress fail; a shorter one succeeds, and
    // only the size comparison catches it.
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &unpacked, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        unpacked != bodySize) {
        result.error = "damaged: its recording does not unpack";
        return result;
    }
    Replay replay;
    replay.build = std::move(recordedBy);
    if (std::string problem = DecodeBody(body, replay); !problem.empty()) {
        result.error = "damaged: " + problem;
        return result;
    }
    result.replay = std::move(replay);
    return result;
}

}  // namespace ReplayFormat
