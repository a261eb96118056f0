#include "audio/sound_library.h"

namespace {
SoundLibrary* installed = nullptr;
}

SoundLibrary& soundLibrary() {
    return installed ? *installed : realSoundLibrary();
}

void setSoundLibrary(SoundLibrary* library) {
    installed = library;
}

ScopedSoundLibrary::ScopedSoundLibrary(SoundLibrary& library) : previous_(installed) {
    installed = &library;
}

ScopedSoundLibrary::~ScopedSoundLibrary() {
    installed = previous_;
}

std::unique_ptr<PcmStream> openPcmStream(int sampleRate) {
    return soundLibrary().openPcmStream(sampleRate);
}
