#include "audio/loopback.h"

#include "audio/device.h"
#include "audio/sound_backends.h"
#include "audio/sound_library.h"

LoopbackAudio::LoopbackAudio(SoundOutput output) : previous_(&soundLibrary()) {
    SoundLibrary& openAL = openALSoundLibrary();
    setSoundLibrary(&openAL);
    openAL.close();
    useOpenALLoopback(true, output);
    initAudio();
}

LoopbackAudio::~LoopbackAudio() {
    closeAudio();
    useOpenALLoopback(false, SoundOutput::panned);
    setSoundLibrary(previous_);
}

std::vector<float> LoopbackAudio::render(int frames) {
    std::vector<float> mix(2 * static_cast<size_t>(frames > 0 ? frames : 0), 0.0f);
    renderOpenALLoopback(mix.data(), frames);
    return mix;
}

bool LoopbackAudio::isOpen() const {
    return openALLoopbackOpen();
}

bool LoopbackAudio::hrtfEnabled() const {
    return openALHrtfEnabled();
}
