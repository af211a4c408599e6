/*
 * Checks the replay file format by encoding one rich sample and decoding it again, whole or
 * spoilt. Sample is the shared starting point: the first test wants it back unchanged, the second
 * damages its encoded bytes, and the third spoils its fields before encoding. Decode answers with
 * either a replay or a reason, and the refusal tests check both sides of that.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/replay/replay_format.h"

namespace {

// Stands in the sample and is passed to Decode, since a replay is refused unless the two builds
// agree.
constexpr const char* BUILD = "1.2.3";

// A short session with every kind of input, both slots, and pointer positions on and off the
// 1/256-pixel grid (a window's whole pixels, a bot's arbitrary floats, a negative zero).
Replay Sample() {
    Replay r;
    r.build = BUILD;
    r.randomState = {1u, 0xdeadbeefu, 42u, 0xffffffffu};
    r.fixedStep = 0.02f;
    r.startedBeforeFirstFrame = true;
    r.displayWidth = 720;
    r.displayHeight = 1280;
    r.startEpoch = 1798231316;
    r.prefs = R"({"simple_bank_money":{"s":"100000"},"progress_manager_level":{"i":9}})";
    // Runs of equal frame times: 120 + 1 + 179 = 300 frames, which has to match the 300 in the
    // battle below or Decode refuses the replay.
    r.frameTimes = {{120, 1.0f / 60.0f}, {1, 0.0171234f}, {179, 1.0f / 60.0f}};
    const auto pointer = [](int64_t frame, PointerPhase phase, float x, float y, int finger = 0) {
        ReplayEvent e;
        e.frame = frame;
        e.pointer = {phase, Vec2(x, y), finger};
        return e;
    };
    const auto other = [](int64_t frame, ReplayEventKind kind, ReplaySlot slot) {
        ReplayEvent e;
        e.frame = frame;
        e.kind = kind;
        e.slot = slot;
        return e;
    };
    // The order of these events matters to the tests: index 0 must be a pointer event, index 2 the
    // one with the negative zero, and the last one the display change.
    r.events.push_back(pointer(8, PointerPhase::Down, 197.92352294921875f, 480.7870178222656f));
    r.events.push_back(pointer(9, PointerPhase::Move, 200.0f, 470.5f));
    r.events.push_back(pointer(9, PointerPhase::Move, -3.25f, -0.0f, 1));
    r.events.push_back(pointer(10, PointerPhase::Up, 1e7f, 3.0f));
    ReplayEvent clock = other(10, ReplayEventKind::Clock, ReplaySlot::BeforeFrame);
    // A negative time checks that the sign survives.
    clock.epoch = -5;
    r.events.push_back(clock);
    r.events.push_back(other(40, ReplayEventKind::Pause, ReplaySlot::BeforeFrame));
    r.events.push_back(other(41, ReplayEventKind::Resume, ReplaySlot::InPoll));
    r.events.push_back(other(200, ReplayEventKind::BackKey, ReplaySlot::InPoll));
    ReplayEvent display = other(299, ReplayEventKind::Display, ReplaySlot::InPoll);
    display.width = 1080;
    display.height = 1920;
    r.events.push_back(display);
    // The eight bytes of the last number all differ, so a mixed-up byte order would show.
    r.battle = {0, 2, 120, 300, "level_complete", 3, 48, 30, 0x0123456789abcdefull};
    return r;
}

}  // namespace

TEST(ReplayFormat, EveryInputComesBackBitForBit) {
    const Replay sample = Sample();
    const ReplayFormat::DecodeResult decoded = ReplayFormat::Decode(ReplayFormat::Encode(sample), BUILD);
    ASSERT_EQ(decoded.error, "");
    ASSERT_TRUE(decoded.replay);
    EXPECT_EQ(*decoded.replay, sample);
    // A negative zero equals zero; only its bits tell them apart, and the battle may.
    EXPECT_TRUE(std::signbit(decoded.replay->events[2].pointer.position.y));
}

// Whatever is wrong with a file, it is refused with the reason, never played.
TEST(ReplayFormat, AForeignOrDamagedFileIsRefusedWithItsReason) {
    const std::string good = ReplayFormat::Encode(Sample());
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* build;
        std::string error;
    };
    // Builds a function that damages its own copy, leaving the good bytes for the other rows. The
    // position and the value are captured by copy because they are gone once this call returns;
    // good lives as long as the test.
    const auto changed = [&](size_t at, char to) {
        return [&good, at, to] {
            std::string bytes = good;
            bytes[at] = to;
            return bytes;
        };
    };
    // The rows follow the order of the checks. Byte 4 comes right after the four letters \"SFRP\"
    // and holds the format; changing it also breaks the contents, yet the format is what gets
    // reported. Seven bytes reach past both but end inside the header. The XOR with 0x10 changes
    // the byte whatever its value.
    const Case cases[] = {
        {"empty", [] { return std::string(); }, BUILD, "not a replay file (it does not start with \"SFRP\")"},
        {"a picture", [] { return std::string("\x89PNG\r\n\x1a\n"); }, BUILD, "not a replay file (it does not start with \"SFRP\")"},
        {"another format", changed(4, 9), BUILD, "a replay of format 9; this build reads format 1"},
        {"another build", [&] { return good; }, "1.2.4",
         "recorded by strokeforge 1.2.3; this is strokeforge 1.2.4, which would play a different battle"},
        {"cut in its header", [&] { return good.substr(0, 7); }, BUILD, "damaged: it ends inside its header"},
        {"cut in its body", [&] { return good.substr(0, good.size() - 3); }, BUILD, "damaged: its checksum does not match its contents"},
        {"one byte changed", changed(good.size() - 5, static_cast<char>(good[good.size() - 5] ^ 0x10)), BUILD,
         "damaged: its checksum does not match its contents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayFormat::DecodeResult decoded = ReplayFormat::Decode(c.bytes(), c.build);
        EXPECT_FALSE(decoded.replay);
        EXPECT_EQ(decoded.error, c.error);
    }
}

// A file whose checksum holds but whose contents do not make a battle (a writer's fault, or a
// file made by hand) is refused too, saying what does not fit.
TEST(ReplayFormat, ContentsThatDoNotMakeABattleAreRefused) {
    struct Case {
        const char* error;
        std::function<void(Replay&)> spoil;
    };
    // The numbers sit just outside the sample's 300 frames: an input at 301, 121 frames after
    // dropping the last run, 305 after adding one of 5.
    const Case cases[] = {
        {"damaged: an input comes outside the recorded frames", [](Replay& r) { r.events.back().frame = 301; }},
        {"damaged: its frame times stop before the battle ends", [](Replay& r) { r.frameTimes.pop_back(); }},
        {"damaged: its frame times run past the battle", [](Replay& r) { r.frameTimes.push_back({5, 0.01f}); }},
        {"damaged: a frame time is out of range", [](Replay& r) { r.frameTimes[1].seconds = -1.0f; }},
        {"damaged: its battle's frames are out of order", [](Replay& r) { r.battle.firstFrame = 301; }},
        {"damaged: its fixed step is out of range", [](Replay& r) { r.fixedStep = 0.0f; }},
        {"damaged: its screen size is out of range", [](Replay& r) { r.displayWidth = 0; }},
        {"damaged: a screen size out of range", [](Replay& r) { r.events.back().width = 100000; }},
        {"damaged: a pointer event at no place", [](Replay& r) { r.events[0].pointer.position.x = NAN; }},
        {"damaged: a pointer event of finger 99", [](Replay& r) { r.events[0].pointer.finger = 99; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh sample for each row, so that one fault cannot hide behind another.
        Replay spoilt = Sample();
        c.spoil(spoilt);
        const ReplayFormat::DecodeResult decoded = ReplayFormat::Decode(ReplayFormat::Encode(spoilt), BUILD);
        EXPECT_FALSE(decoded.replay);
        EXPECT_EQ(decoded.error, c.error);
    }
    Replay badPrefs = Sample();
    badPrefs.prefs = "{not json";
    const std::string error = ReplayFormat::Decode(ReplayFormat::Encode(badPrefs), BUILD).error;
    // This message ends in a detail that is not pinned down, so rfind from position 0 checks just
    // its beginning.
    EXPECT_EQ(error.rfind("damaged: its saved values do not read: ", 0), 0u) << error;
}
