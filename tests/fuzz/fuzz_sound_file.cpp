// A maze's sound file, read as the sound device reads every sample: through the file
// callbacks over the virtual file system into libsndfile, then mixed to mono as a
// positioned sound is.
#include "audio/sound_decoder.h"
#include "audio/vfs_callbacks.h"
#include "fuzz_support.h"

namespace {

// While fuzzing, a sound is cut after this many samples (the game keeps 2^25): past the
// first blocks the decoder only repeats itself, and long decodes cost most of the time.
constexpr int fuzzedSamples = 1 << 15;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceConsole();
    fuzzsupport::Workspace::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Workspace::instance().write("sounds/fuzz.wav", data, size);
    const SoundFileCallbacks callbacks{vfsOpenCallback, vfsCloseCallback, vfsReadCallback, vfsSeekCallback,
                                       vfsTellCallback};
    const int cap = fuzzsupport::replayingStoredInputs() ? maxSoundSamples : fuzzedSamples;
    DecodedSound sound;
    if (!decodeSound("sounds\\fuzz.wav", callbacks, sound, cap)) {
        FUZZ_CHECK(sound.samples.empty() && sound.channels == 0);
        return 0;
    }
    FUZZ_CHECK(sound.channels > 0 && sound.sampleRate > 0);
    FUZZ_CHECK(sound.samples.size() % static_cast<size_t>(sound.channels) == 0);
    FUZZ_CHECK(sound.samples.size() <= static_cast<size_t>(cap));
    const int frames = sound.frames();
    mixToMono(sound);
    FUZZ_CHECK(sound.channels == 1 && sound.frames() == frames);
    return 0;
}
