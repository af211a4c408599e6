// WavFile: 16-bit PCM sound in memory, read from and written to RIFF WAVE files. The game's own
// sounds are written by the synthesiser in tools/ and read back here; the reader also takes 8-bit
// PCM and the extensible header that OpenAL Soft's wave writer produces, so tests can read what
// the device played. Anything else is refused with a message naming the file and the problem.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WavFile {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;   // interleaved

    size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float LengthSeconds() const { return sampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(sampleRate) : 0.0f; }
    int16_t Peak() const;           // largest magnitude
    double Rms() const;             // 0..1

    static std::optional<WavFile> Read(const std::string& path, std::string& error);
    // The same from the file's bytes; `path` only names it in the error.
    static std::optional<WavFile> Parse(const std::vector<uint8_t>& bytes, const std::string& path, std::string& error);
    bool Write(const std::string& path, std::string& error) const;
};
