// The silent backend: the sound seam when no device could be opened, or when chosen.
#include "audio/sound_backends.h"
#include "audio/sound_library.h"

namespace {

class NullSoundLibrary : public SoundLibrary {
public:
    void setMinHardwareChannels(int) override {}
    void setOutput(int) override {}
    void setSpeakerMode(int) override {}
    bool init(int, int, int) override { return true; }
    void setFileCallbacks(SoundOpenCallback, SoundCloseCallback, SoundReadCallback,
                          SoundSeekCallback, SoundTellCallback) override {}
    void close() override {}
    SoundSample* loadSample(int, const char*, int, int, int) override { return nullptr; }
    void freeSample(SoundSample*) override {}
    int playSound(int, SoundSample*) override { return -1; }
    int playSoundEx(int, SoundSample*, void*, bool) override { return -1; }
    bool stopSound(int) override { return false; }
    bool setPaused(int, bool) override { return false; }
    bool isPlaying(int) override { return false; }
    bool setLoopMode(int, int) override { return false; }
    bool setVolume(int, int) override { return false; }
    bool set3dAttributes(int, const float*, const float*) override { return false; }
    bool setDirectFilter(int, float, float) override { return false; }
    void setListenerAttributes(const float*, const float*, float, float, float, float, float,
                               float) override {}
    void update() override {}
    std::unique_ptr<PcmStream> openPcmStream(int) override { return nullptr; }
    void setStreamLevel(float) override {}
};

}  // namespace

SoundLibrary& nullSoundLibrary() {
    static auto* library = new NullSoundLibrary;
    return *library;
}
