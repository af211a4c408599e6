/*
 * Checks WavFile against real files in the temporary folder. Small helpers assemble a RIFF file's
 * bytes field by field, so a test controls the format tag, channel count, bit depth and where the
 * file is cut. WavFile::Read then gives back 16-bit samples, or nothing and an error text that
 * starts with the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/wav_file.h"

namespace {

std::string TempPath(const std::string& name) { return (std::filesystem::temp_directory_path() / name).string(); }

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before a following Read opens the path. Opening it also empties whatever an earlier call
    // left there.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Low byte first. The masks work for negative values too: -1000 becomes the bytes 18 FC.
std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<int>(v & 0xFFFF)) + Le16(static_cast<int>(v >> 16)); }

// A header with the given format fields and `samples` bytes of data.
std::string Wave(int tag, int channels, int bits, const std::string& samples, int fmtSize = 16) {
    std::string fmt = Le16(tag) + Le16(channels) + Le32(48000) + Le32(48000 * channels * bits / 8) +
                      Le16(channels * bits / 8) + Le16(bits);
    // The extension's size field counts the 22 bytes after it: 2 + 4 + 2 + 14. With the 16 basic
    // bytes and the size field itself that makes 40. Le16(1) names PCM, the real format behind the
    // extensible tag 0xFFFE.
    if (fmtSize == 40) fmt += Le16(22) + Le16(bits) + Le32(4) + Le16(1) + std::string(14, '\0');
    const std::string body = "WAVEfmt " + Le32(static_cast<uint32_t>(fmt.size())) + fmt + "data" +
                             Le32(static_cast<uint32_t>(samples.size())) + samples;
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

}  // namespace

TEST(WavFile, WritesAndReadsBackTheSameSamples) {
    WavFile wav;
    wav.sampleRate = 22050;
    wav.channels = 2;
    wav.samples = {0, 32767, -32768, 1234, -1, 5};
    const std::string path = TempPath("sf-wav-roundtrip.wav");
    std::string error;
    ASSERT_TRUE(wav.Write(path, error)) << error;
    auto back = WavFile::Read(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, wav.samples);
    EXPECT_EQ(back->FrameCount(), 3u);
    // -32768 has no positive counterpart in 16 bits, so the peak stays at 32767.
    EXPECT_EQ(back->Peak(), 32767);
}

TEST(WavFile, ReadsWhatOpenAlsWaveWriterWrites) {
    const std::string path = TempPath("sf-wav-extensible.wav");
    WriteBytes(path, Wave(0xFFFE, 1, 16, Le16(1000) + Le16(-1000), 40));
    std::string error;
    auto wav = WavFile::Read(path, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->samples, (std::vector<int16_t>{1000, -1000}));
    WriteBytes(path, Wave(1, 1, 8, std::string{static_cast<char>(255), static_cast<char>(128)}));
    wav = WavFile::Read(path, error);
    ASSERT_TRUE(wav) << error;
    // Widening subtracts 128 and multiplies by 256: (255 - 128) * 256 = 32512, and 128 is silence.
    EXPECT_EQ(wav->samples, (std::vector<int16_t>{32512, 0})) << "8-bit samples are unsigned around 128";
}

TEST(WavFile, BadFilesAreRefusedWithTheReason) {
    struct Case { const char* what; std::string bytes; const char* error; };
    // With no samples, Wave gives 44 bytes. The first 36 end right after the format fields, and
    // the first 24 hold just four of the sixteen format bytes.
    const Case cases[] = {
        {"not RIFF", "hello there, not a sound at all", "not a RIFF WAVE file"},
        {"compressed", Wave(2, 1, 4, "ab"), "only PCM samples are supported (format 2)"},
        {"six channels", Wave(1, 6, 16, "abcd"), "expected 1 or 2 channels, found 6"},
        {"24-bit", Wave(1, 1, 24, "abc"), "expected 8 or 16 bits a sample, found 24"},
        {"no data", Wave(1, 1, 16, "").substr(0, 36), "no data chunk"},
        {"cut format", Wave(1, 1, 16, "").substr(0, 24), "the format chunk is cut short"},
        {"data only", "RIFF" + Le32(12) + "WAVEdata" + Le32(0), "no format chunk"},
    };
    const std::string path = TempPath("sf-wav-bad.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.bytes);
        std::string error;
        EXPECT_FALSE(WavFile::Read(path, error));
        EXPECT_EQ(error, path + ": " + c.error);
    }
}
