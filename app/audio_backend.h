// AudioBackend: the sound of one run, chosen once from the command line: null (silent, it records
// what plays) or OpenAL; Auto means null headless and OpenAL in a window. When OpenAL finds no
// sound device the run carries on with the null backend, and the log says so once. While alive it
// is the current AudioDevice, advances in the frame, and adds an "audio" section to the driver's
// state: the backend, the mixer's snapshot and group volumes, and with the null backend the
// sounds played so far.
#pragma once
#include <cstdint>
#include <memory>

#include "app/options.h"
#include "engine/audio/audio_device.h"

class Application;

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioBackendChoice choice, bool headless);

class AudioBackend {
public:
    AudioBackend(Application& app, AudioBackendChoice choice, bool headless);
    ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    AudioDevice& Device() { return *m_device; }

private:
    Application& m_app;
    std::unique_ptr<AudioDevice> m_device;
    uint64_t m_stateToken;
};
