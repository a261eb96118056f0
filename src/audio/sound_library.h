#pragma once
// The sound library seen by the game: exactly the operations the game makes on its
// sound device, under our own names. Backends, picked by name with soundBackend():
// "openal" on OpenAL Soft and libsndfile (openal_sound_library.cpp) and "null", the
// silence used when no device opens (null_sound_library.cpp). Tests install their own
// recording double.
//
// Every call comes from the game's thread, except that a PcmStream's own operations
// may come from any thread (see pcm_stream.h). Every call is harmless before set-up,
// after close and when no device could be opened.
//
// Channel handles: -1 means "none" (and, passed as the channel of a play call, "pick a
// free one"); a handle of 0 or more names exactly one playback. A playback that was
// stopped, or has ended and whose slot now serves another playback, is stale: every
// call refuses it (returns false / does nothing).
#include <memory>
#include <string>

#include "audio/pcm_stream.h"
#include "audio/sound_output.h"

// Values the game passes.
constexpr int soundFree = -1;  // channel or sample slot: pick a free one

// Sample modes (loadSample) and loop modes (setLoopMode).
constexpr int soundModeLoopOff = 1;
constexpr int soundModeLoopNormal = 2;
constexpr int soundMode16Bits = 0x10;
constexpr int soundModeMono = 0x20;
constexpr int soundModeSigned = 0x100;
constexpr int soundModeNormal = 0x130;  // recorded speech: plain 2D sound
constexpr int soundModeHw3d = 0x1000;   // positioned in 3D

constexpr int soundMinHardwareChannels = 16;
constexpr int soundOutputDirectSound = 2;
constexpr int soundSpeakerModeSurround = 5;
constexpr int soundMixRate = 44100;
constexpr int soundSoftwareChannels = 32;
constexpr int soundInitFlags = 0x2002;   // 0x0002: keep playing without the input focus

// A loaded sound. Each implementation derives its own; only it creates and frees them.
class SoundSample {
public:
    virtual ~SoundSample() = default;
};

// File callbacks through which every sample is read. The handle is whatever the open
// callback returns (null: the file could not be opened).
using SoundOpenCallback = void* (*)(const char* name);
using SoundCloseCallback = void (*)(void* handle);
using SoundReadCallback = int (*)(void* buffer, int size, void* handle);   // bytes read
// mode 0 set, 1 current, 2 end; returns 0 after a seek, -1 for another mode
using SoundSeekCallback = int (*)(void* handle, int position, int mode);
using SoundTellCallback = int (*)(void* handle);                           // position

class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;

    // Set-up, in the order the game calls them, then close.
    virtual void setMinHardwareChannels(int count) = 0;
    virtual void setOutput(int outputType) = 0;
    virtual void setSpeakerMode(int speakerMode) = 0;
    virtual bool init(int mixRate, int maxSoftwareChannels, int flags) = 0;
    virtual void setFileCallbacks(SoundOpenCallback open, SoundCloseCallback close,
                                  SoundReadCallback read, SoundSeekCallback seek,
                                  SoundTellCallback tell) = 0;
    virtual void close() = 0;

    // Loads a whole file through the file callbacks. slot: soundFree; offset and
    // length: 0 (the whole file); other values are refused. mode: soundModeLoopNormal
    // makes its playbacks loop; soundModeHw3d makes it a positioned sound, mixed to mono.
    // Null when the file cannot be opened or decoded.
    virtual SoundSample* loadSample(int slot, const char* name, int mode, int offset,
                                    int length) = 0;
    virtual void freeSample(SoundSample* sample) = 0;  // null is ignored

    // Starts sample from its beginning on a free channel (channel: soundFree; other
    // values are refused). Returns the new handle, -1 when sample is null or no
    // channel is free.
    virtual int playSound(int channel, SoundSample* sample) = 0;
    // Same, optionally waiting paused. dsp: unused, pass null.
    virtual int playSoundEx(int channel, SoundSample* sample, void* dsp, bool startPaused) = 0;
    virtual bool stopSound(int channel) = 0;
    virtual bool setPaused(int channel, bool paused) = 0;
    // True while the playback sounds or waits paused; false once it ended or stopped.
    virtual bool isPlaying(int channel) = 0;
    virtual bool setLoopMode(int channel, int loopMode) = 0;  // soundModeLoopOff / soundModeLoopNormal
    virtual bool setVolume(int channel, int volume) = 0;      // 0-255; 256 and more: full
    // Places a positioned playback (maze units); velocity may be null. A playback
    // nobody has placed is heard at the listener, centred and unattenuated.
    virtual bool set3dAttributes(int channel, const float* position, const float* velocity) = 0;
    // A low-pass on the playback's direct path, on top of its volume: gain scales every
    // frequency, gainHF further the high ones (above about 5 kHz); each 0 to 1. A fresh
    // playback has none (both 1). Without the device's filter support the call does
    // nothing and returns false.
    virtual bool setDirectFilter(int channel, float gain, float gainHF) = 0;

    // The listener, in the game's frame (see the backend for the mapping). velocity
    // may be null.
    virtual void setListenerAttributes(const float* position, const float* velocity,
                                       float forwardX, float forwardY, float forwardZ,
                                       float upX, float upY, float upZ) = 0;
    // Changes already take effect at once; kept because the game calls it per frame.
    virtual void update() = 0;

    // A streaming 2D source for synthesized speech; null without a device.
    virtual std::unique_ptr<PcmStream> openPcmStream(int sampleRate) = 0;
    // Level (amplitude factor, 1 = full) of every speech stream, open or opened later.
    virtual void setStreamLevel(float gain) = 0;
    // Switches how the open device mixes, playbacks already sounding included; one
    // console line when the device cannot mix binaurally, or cannot stop doing so.
    // Doubles without a device ignore it.
    virtual void setSoundOutput(SoundOutput) {}
};

// The backend called `name` ("openal" or "null"), one object for the whole process;
// null for any other name.
SoundLibrary* soundBackend(const std::string& name);
// The backend used when no library is installed: "openal" unless chosen here. False,
// and nothing changes, for an unknown name.
bool chooseSoundBackend(const std::string& name);
// The library the game's audio calls go to: the installed one, else the chosen backend.
SoundLibrary& soundLibrary();
// Installs a library for the process (tests, and the silence after a failed
// initAudio). Null goes back to the chosen backend.
void setSoundLibrary(SoundLibrary* library);

// Installs a library for the lifetime of the object, then restores the previous one.
class ScopedSoundLibrary {
public:
    explicit ScopedSoundLibrary(SoundLibrary& library);
    ~ScopedSoundLibrary();
    ScopedSoundLibrary(const ScopedSoundLibrary&) = delete;
    ScopedSoundLibrary& operator=(const ScopedSoundLibrary&) = delete;

private:
    SoundLibrary* previous_;
};
