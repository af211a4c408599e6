// Fuzz target: a WAV file's bytes as the sound reader takes them. A read gives a sound of one or
// two channels at a positive rate, or an error that names the file; never both.
#include <vector>

#include "engine/audio/wav_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    const std::optional<WavFile> wav = WavFile::Parse(bytes, "sound.wav", error);
    if (wav && !error.empty()) FuzzFail("a sound and an error at once: " + error);
    if (!wav && error.rfind("sound.wav: ", 0) != 0) FuzzFail("an error that does not name the file: " + error);
    if (wav && (wav->channels < 1 || wav->channels > 2 || wav->sampleRate <= 0)) FuzzFail("a sound in an unusable format");
    if (wav) {
        volatile double level = wav->Rms() + wav->Peak() + wav->LengthSeconds();
        (void)level;
    }
    return 0;
}
