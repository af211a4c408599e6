// AudioClipReference: one named sound of the sound list: the clip and the volume it is played at.
// A reference without a clip plays nothing.
#pragma once
#include "engine/audio/audio_device.h"

namespace QVAudio {

struct AudioClipReference {
    AudioClip audioClip;
    float volume = 1.0f;   // multiplies every playback of the clip on a channel
};

}  // namespace QVAudio
