/*
 * Checks the text form of a save bucket from the inside out: Base64, then gzip, then the JSON
 * envelope around both. A compressed entry holds its table as JSON, gzipped and then Base64
 * encoded, under "data"; an uncompressed entry is the table itself. Entries are mostly packed with
 * GzipByHand and Entry, so decoding is not tested only against its own writer. Damage to the whole
 * entry comes back in error, while damage to a single value is listed in dropped and the other
 * keys still load.
 */
#include <zlib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/save/base64.h"
#include "core/save/bucket_entry.h"
#include "core/save/gzip.h"

using namespace QVCore;
using nlohmann::json;

namespace {

// Gzip made here with zlib's own settings (best compression), independent of the game's writer.
std::string GzipByHand(const std::string& text) {
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 asks for a gzip header and trailer in place of
    // zlib's own wrapper.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the upper limit for this stream's settings, so the single deflate call
    // with Z_FINISH has room to complete.
    std::string out(deflateBound(&stream, text.size()), '\0');
    // next_in may be declared without const, hence the cast; zlib only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case. total_out counts the bytes written, and any left
    // beyond them would be trailing data after the gzip end.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Both arguments are pasted in as raw JSON: compressed stands without quotes, so "true" becomes a
// boolean, and data is not escaped, which Base64 text does not need.
std::string Entry(const std::string& data, const char* compressed = "true") {
    return std::string(R"({"version":"0.0.1","compressed":)") + compressed + R"(,"data":")" + data + "\"}";
}

}  // namespace

TEST(Base64, MatchesTheStandardVectors) {
    struct Case { std::string bytes; std::string text; };
    // The lengths cover all three remainders modulo 3, and so two, one and no padding signs. The
    // last case needs its explicit length because it contains a zero byte; its bits split into 63,
    // 63, 56 and 0, which are "//4A".
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                          {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        std::string error;
        EXPECT_EQ(Base64::Decode(c.text, error), c.bytes);
    }
    std::string error;
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy", error), "foobar") << "line breaks are skipped";
}

TEST(Base64, RejectsMalformedText) {
    struct Case { const char* text; const char* error; };
    // Each text gets past the checks before the one it aims at. "Zm9v!A==" has eight characters,
    // so its length is fine and the "!" is what fails. "Z===" leaves one character of 6 bits, too
    // few for a byte.
    const Case cases[] = {
        {"Zm9", "not a multiple of 4"},      {"Zm9v!A==", "is not Base64"},
        {"Z===", "misplaced \"=\""},         {"Zg==Zg==", "after the \"=\" padding"},
        {"Zm=v", "after the \"=\" padding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Base64::Decode(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Gzip, RoundTripsAndRejectsDamage) {
    const std::string text(5000, 'x');
    std::string error;
    const std::string packed = Gzip::Compress(text);
    EXPECT_EQ(Gzip::Decompress(packed, error), text);
    EXPECT_EQ(Gzip::Decompress(GzipByHand("hello"), error), "hello");

    struct Case { const char* what; std::string bytes; };
    std::string flipped = packed;
    // A gzip stream ends in four bytes of CRC and four of length, so the sixth byte from the end
    // is the third of the CRC. The XOR with a nonzero value is sure to change it.
    flipped[flipped.size() - 6] ^= 0x55;   // inside the CRC trailer
    const Case cases[] = {
        {"not gzip", "plain text"},
        {"cut short", packed.substr(0, packed.size() / 2)},
        {"bad checksum", flipped},
        {"bytes after the end", packed + "junk"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so a message left by the one before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(Gzip::Decompress(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Gzip, RefusesToUnpackBeyondTheLimit) {
    // One byte over the limit once unpacked. Zeros pack very small, so the size of the input gives
    // no hint and the limit has to hold for the output.
    const std::string bomb = GzipByHand(std::string(Gzip::MAX_DECOMPRESSED_BYTES + 1, '\0'));
    std::string error;
    EXPECT_FALSE(Gzip::Decompress(bomb, error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

TEST(BucketEntry, AHandWrittenCompressedEntryLoads) {
    // The money is the largest signed 64-bit number. It is stored as a string because integers in
    // a table are 32 bits wide.
    const std::string table = R"({"level":4,"ratio":0.25,"whole":2.0,"money":"9223372036854775807",)"
                              R"("name":"Ål","items":["a","b"],"on":true})";
    const BucketEntry::Decoded decoded = BucketEntry::Decode(Entry(Base64::Encode(GzipByHand(table))));
    // Stops here on failure, since at() below throws for a key that did not load.
    ASSERT_EQ(decoded.error, "");
    const SaveTable& t = decoded.table;
    EXPECT_EQ(t.at("level"), SaveValue(int32_t{4}));
    EXPECT_EQ(t.at("ratio"), SaveValue(0.25f));
    EXPECT_EQ(t.at("whole"), SaveValue(2.0f)) << "a decimal point makes a float";
    EXPECT_EQ(t.at("money"), SaveValue(std::string("9223372036854775807")));
    EXPECT_EQ(t.at("name"), SaveValue(std::string("Ål")));
    EXPECT_EQ(t.at("items"), SaveValue(std::vector<std::string>{"a", "b"}));
    // A JSON true arrives as the integer 1.
    EXPECT_EQ(t.at("on"), SaveValue(int32_t{1}));
}

TEST(BucketEntry, AnUncompressedEntryIsItsOwnTable) {
    // A missing "compressed" and a false one mean the same: the other keys sit directly in the
    // object.
    for (const char* text : {R"({"level":4})", R"({"compressed":false,"level":4})"}) {
        SCOPED_TRACE(text);
        const BucketEntry::Decoded decoded = BucketEntry::Decode(text);
        ASSERT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.table.at("level"), SaveValue(int32_t{4}));
    }
}

TEST(BucketEntry, TheWrittenEnvelopeHasTheFixedShape) {
    SaveTable table{{"level", int32_t{7}}, {"ratio", 1.5f}, {"money", std::string("-9223372036854775808")}};
    const json envelope = json::parse(BucketEntry::Encode(table, "1.2.3"));
    EXPECT_EQ(envelope.size(), 3u);
    EXPECT_EQ(envelope["version"], "1.2.3");
    EXPECT_EQ(envelope["compressed"], true);
    std::string error;
    // Undoes the envelope by hand, Base64 first and gzip second, the reverse of the order in which
    // it was packed.
    const auto packed = Base64::Decode(envelope["data"].get<std::string>(), error);
    ASSERT_TRUE(packed) << error;
    const auto unpacked = Gzip::Decompress(*packed, error);
    ASSERT_TRUE(unpacked) << error;
    // Compared as parsed JSON, so key order and spacing in the written text do not matter.
    EXPECT_EQ(json::parse(*unpacked), json::parse(R"({"level":7,"ratio":1.5,"money":"-9223372036854775808"})"));
    EXPECT_EQ(BucketEntry::Decode(BucketEntry::Encode(table, "1.2.3")).table, table);
}

TEST(BucketEntry, DamagedEntriesAreReportedNotThrown) {
    struct Case { const char* what; std::string text; const char* error; };
    // The cases fail at successive layers: envelope, Base64, gzip, table, single value. 4294967296
    // is 2^32 and -2147483649 is one below the smallest 32-bit integer. The byte C3 opens a
    // two-byte UTF-8 sequence that the closing quote then breaks off.
    const Case cases[] = {
        {"bad JSON", R"({"compressed":true,"data":)", "not valid JSON"},
        {"not an object", "[1,2]", "not an object"},
        {"data missing", R"({"compressed":true})", "\"data\" as a string"},
        {"bad Base64", Entry("@@@@"), "is not Base64"},
        {"bad gzip", Entry(Base64::Encode("not gzip at all")), "gzip"},
        {"table not JSON", Entry(Base64::Encode(GzipByHand("{oops"))), "not valid UTF-8 JSON"},
        {"bad UTF-8", Entry(Base64::Encode(GzipByHand("{\"k\":\"\xC3\"}"))), "not valid UTF-8 JSON"},
        {"table not an object", Entry(Base64::Encode(GzipByHand("[]"))), "not an object"},
        {"value of no type", R"({"k":null})", "\"k\" is a null"},
        {"list of numbers", R"({"k":[1]})", "holds a number"},
        {"int beyond 32 bits", R"({"k":4294967296})", "does not fit in 32 bits"},
        {"int below 32 bits", R"({"k":-2147483649})", "does not fit in 32 bits"},
        {"float beyond range", R"({"k":1e300})", "out of a float's range"},
        {"compressed as text", R"({"compressed":"true","data":"x"})", "\"compressed\" must be true or false, found \"true\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BucketEntry::Decoded decoded = BucketEntry::Decode(c.text);
        // A damaged value costs only its key: it is named among the dropped ones.
        const std::string named = decoded.error.empty() && decoded.dropped.size() == 1 ? decoded.dropped[0] : decoded.error;
        EXPECT_NE(named.find(c.error), std::string::npos) << named;
        // No case holds a second, good value, so the table is empty whether the entry was refused
        // or its value was dropped.
        EXPECT_TRUE(decoded.table.empty());
    }
}

TEST(BucketEntry, OneDamagedValueCostsOnlyItsKey) {
    const BucketEntry::Decoded decoded = BucketEntry::Decode(
        Entry(Base64::Encode(GzipByHand(R"({"simple_bank_money":9007199254740993,"level":4,"money":"1234","k":null})"))));
    EXPECT_TRUE(decoded.error.empty()) << decoded.error;
    EXPECT_EQ(decoded.table, (SaveTable{{"level", int32_t{4}}, {"money", std::string("1234")}}));
    // "k" is expected first although it comes last in the text: the dropped lines follow key
    // order, not the order of writing.
    ASSERT_EQ(decoded.dropped.size(), 2u);
    EXPECT_NE(decoded.dropped[0].find("\"k\""), std::string::npos) << decoded.dropped[0];
    EXPECT_NE(decoded.dropped[1].find("\"simple_bank_money\""), std::string::npos) << decoded.dropped[1];
}
