/*
 * Converts between RIFF WAVE bytes and 16-bit samples. Read loads a whole file and passes it to
 * Parse, which walks the chunks, has CheckFormat judge the header and then widens or copies the
 * samples. Write builds the complete file in memory before it opens the target. Numbers are put
 * together byte by byte, low byte first, so the machine's own byte order does not matter. Failures
 * come back as an empty result or false, with the reason in error.
 */
#include "engine/audio/wav_file.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The top byte is made unsigned before its shift; as an int, 0x80 shifted by 24 would not fit.
uint32_t U32(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24)); }

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Copies exactly four characters, without the terminator, so a tag must have at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// An empty string means the format is accepted.
std::string CheckFormat(const Format& f) {
    if (f.tag != FORMAT_PCM) return "only PCM samples are supported (format " + std::to_string(f.tag) + ")";
    if (f.channels < 1 || f.channels > 2) return "expected 1 or 2 channels, found " + std::to_string(f.channels);
    if (f.bits != 8 && f.bits != 16) return "expected 8 or 16 bits a sample, found " + std::to_string(f.bits);
    if (f.rate <= 0) return "the sample rate is " + std::to_string(f.rate);
    return "";
}

}  // namespace

int16_t WavFile::Peak() const {
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit 16 bits; the return clamps it to
    // 32767.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<int16_t>(std::min(peak, 32767));
}

double WavFile::Rms() const {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    // Scaled so that full scale is 1: samples all at 16384 give 0.5.
    for (int16_t s : samples) sum += (s / 32768.0) * (s / 32768.0);
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

std::optional<WavFile> WavFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the sound file";
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, path, error);
}

std::optional<WavFile> WavFile::Parse(const std::vector<uint8_t>& bytes, const std::string& path, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = path + ": " + why;
        return std::nullopt;
    };
    // The size at bytes 4 to 7 is not checked; the chunk walk relies on the real byte count.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a RIFF WAVE file");
    }
    Format format;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = U32(chunk + 4);
        const size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both bounds matter: 16 bytes hold the plain fields, and a chunk larger than what is
            // left would be read past the end.
            if (size < 16 || size > available) return fail("the format chunk is cut short");
            format.tag = U16(chunk + 8);
            format.channels = U16(chunk + 10);
            format.rate = static_cast<int>(U32(chunk + 12));
            format.bits = U16(chunk + 22);
            if (format.tag == FORMAT_EXTENSIBLE) {
                if (size < 40) return fail("the extensible format chunk is cut short");
                format.tag = U16(chunk + 8 + 24);   // the sub-format GUID starts with the plain tag
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A writer that was never closed leaves the size unset: take what is there.
            dataSize = std::min(size, available);
            // The walk ends at the first data chunk, so a format chunk that comes after it is not
            // seen and the file is refused.
            break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (format.tag == 0) return fail("no format chunk");
    // Also ensures 8 or 16 bits, so the division by bytesPerSample below cannot be by zero.
    if (std::string problem = CheckFormat(format); !problem.empty()) return fail(problem);
    if (!data) return fail("no data chunk");

    WavFile wav;
    wav.sampleRate = format.rate;
    wav.channels = format.channels;
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    // Rounds down, so an odd last byte of 16-bit data is dropped.
    const size_t count = dataSize / bytesPerSample;
    wav.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (format.bits == 16) {
            wav.samples[i] = static_cast<int16_t>(U16(data + 2 * i));
        } else {
            // 8-bit samples are unsigned around 128: 128 becomes 0, 255 becomes 32512 and 0
            // becomes -32768.
            wav.samples[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) << 8);
        }
    }
    return wav;
}

bool WavFile::Write(const std::string& path, std::string& error) const {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // header, then the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, FORMAT_PCM);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes a second, then bytes a frame: 44100 Hz mono gives 88200 and 2.
    Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<uint32_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        error = path + ": cannot write the sound file";
        return false;
    }
    return true;
}
