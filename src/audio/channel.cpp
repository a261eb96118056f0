#include "audio/channel.h"

#include <cstdio>

#include "audio/vfs_callbacks.h"
#include "common/printed_address.h"
#include "common/tuning.h"
#include "vfs/vfs.h"

Channel::Channel(const char* path, int mode) {
    load(path, mode);
}

Channel::~Channel() {
    std::printf("deleting Channel (%x)\n", printedAddress(this));
    if (channel >= 0) soundLibrary().stopSound(channel);
    soundLibrary().freeSample(sample);
}

// The sample waits bound to a paused playback until the first play().
void Channel::load(const char* path, int mode) {
    SoundLibrary& library = soundLibrary();
    sample = library.loadSample(soundFree, path, mode, 0, 0);
    channel = library.playSoundEx(soundFree, sample, nullptr, true);
}

int Channel::play() {
    if (channel >= 0) stop();
    channel = soundLibrary().playSound(soundFree, sample);
    return channel;
}

void Channel::stop() {
    if (channel < 0) return;
    soundLibrary().stopSound(channel);
    channel = -1;
}

// The layer ignores a handle of -1, so no test here.
void Channel::pause() {
    soundLibrary().setPaused(channel, true);
}

bool Channel::isPlaying() {
    return channel >= 0 && soundLibrary().isPlaying(channel);
}

void Channel::setLoop(bool on) {
    if (channel < 0) return;
    soundLibrary().setLoopMode(channel, on ? soundModeLoopNormal : soundModeLoopOff);
}

void Channel::setVolume(int volume) {
    if (channel < 0) return;
    soundLibrary().setVolume(channel, volume);
}

// The layer ignores a handle of -1, so no test here.
void Channel::setPosition(float x, float y, float z) {
    const float position[3] = {x, y, z};
    soundLibrary().set3dAttributes(channel, position, nullptr);
}

Channel3D::Channel3D(const char* path, int mode) {
    load(path, mode | soundModeHw3d);
    setLoop(true);
    setVolume(positionedSoundStartVolume);
}

void initAudio() {
    SoundLibrary& library = soundLibrary();
    library.setMinHardwareChannels(soundMinHardwareChannels);
    library.setOutput(soundOutputDirectSound);
    library.setSpeakerMode(soundSpeakerModeSurround);
    library.init(soundMixRate, soundSoftwareChannels, soundInitFlags);
    library.setFileCallbacks(vfsOpenCallback, vfsCloseCallback, vfsReadCallback, vfsSeekCallback,
                             vfsTellCallback);
}

void closeAudio() {
    soundLibrary().close();
}

void setListener(const float position[3], const float* velocity, const float forward[3],
                 const float up[3]) {
    SoundLibrary& library = soundLibrary();
    library.setListenerAttributes(position, velocity, forward[0], forward[1], forward[2], up[0],
                                  up[1], up[2]);
    library.update();
}

Channel* loadSpeechSound(const char* path) {
    if (path && fileExists(path)) return new Channel(path, soundModeNormal);
    std::printf("failed to load %s\n", path ? path : "(null)");
    return nullptr;
}
