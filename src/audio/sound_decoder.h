#pragma once
// Decodes a whole sound file (WAV, MP3, OGG Vorbis, FLAC and the rest libsndfile reads)
// through the sound library's file callbacks, into interleaved float samples.
#include <vector>

#include "audio/sound_library.h"
#include "common/tuning.h"

struct SoundFileCallbacks {
    SoundOpenCallback open = nullptr;
    SoundCloseCallback close = nullptr;
    SoundReadCallback read = nullptr;
    SoundSeekCallback seek = nullptr;
    SoundTellCallback tell = nullptr;
};

struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // frames * channels, interleaved, nominally -1..1
    bool cut = false;            // the file holds more than the samples kept
    int frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
};

// False (and result left empty) when the file cannot be opened, is not a sound, or
// holds no frame. The file is opened with callbacks.open and always closed again.
// At most maxSamples samples (whole frames) are kept; result.cut tells that more were
// left unread.
bool decodeSound(const char* name, const SoundFileCallbacks& callbacks, DecodedSound& result,
                 int maxSamples = maxSoundSamples);

// The seconds a cut sound keeps, rounded down.
int keptSeconds(const DecodedSound& sound);

// Mixes the channels down to one (their average).
void mixToMono(DecodedSound& sound);
