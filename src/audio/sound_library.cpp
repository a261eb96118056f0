#include "audio/sound_library.h"

#include "audio/sound_backends.h"

namespace {
SoundLibrary* installed = nullptr;
SoundLibrary* chosen = nullptr;
}  // namespace

SoundLibrary* soundBackend(const std::string& name) {
    if (name == "openal") return &openALSoundLibrary();
    if (name == "null") return &nullSoundLibrary();
    return nullptr;
}

bool chooseSoundBackend(const std::string& name) {
    SoundLibrary* backend = soundBackend(name);
    if (backend) chosen = backend;
    return backend != nullptr;
}

SoundLibrary& soundLibrary() {
    if (installed) return *installed;
    return chosen ? *chosen : openALSoundLibrary();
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
