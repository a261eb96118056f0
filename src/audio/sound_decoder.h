#pragma once
// Decodes a whole sound file (WAV, MP3, OGG Vorbis, FLAC and the rest libsndfile reads)
// through the sound library's file callbacks, into interleaved float samples.
#include <vector>

#include "audio/sound_library.h"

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
    int frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
};

// False (and result left empty) when the file cannot be opened, is not a sound, or
// holds no frame. The file is opened with callbacks.open and always closed again.
bool decodeSound(const char* name, const SoundFileCallbacks& callbacks, DecodedSound& result);

// Mixes the channels down to one (their average).
void mixToMono(DecodedSound& sound);
