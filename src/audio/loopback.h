#pragma once
// Test hook: runs the real sound backend (OpenAL Soft) on a loopback device instead of
// the default device, so a test can render the mix into memory and measure it.
//
//   LoopbackAudio audio(true);            // HRTF on; initAudio() on a loopback device
//   Channel3D c("sounds/tone.wav", soundModeLoopNormal);
//   c.play();
//   std::vector<float> mix = audio.render(4410);   // 0.1 s, interleaved left, right
//
// The device mixes 44100 frames a second, stereo, 32-bit float, and only when render()
// is called: time in the mix advances by exactly what is rendered, so a non-looping
// sample ends, and a PcmStream drains, only as frames are rendered. Everything else
// (Channel, SoundEntity, setListener, openPcmStream) is used exactly as in the game;
// files are read through the virtual file system as mounted by the test.
// One LoopbackAudio at a time; construct and render on one thread, while other threads
// may feed a PcmStream.
#include <vector>

#include "audio/sound_output.h"

class SoundLibrary;

class LoopbackAudio {
public:
    // Installs the real backend as the sound library, asks for a loopback device mixing
    // as `output` says (the output and hrtf settings are not read) and calls initAudio().
    explicit LoopbackAudio(SoundOutput output);
    // HRTF on (binaural) or off (panned).
    explicit LoopbackAudio(bool hrtf)
        : LoopbackAudio(hrtf ? SoundOutput::binaural : SoundOutput::panned) {}
    // closeAudio(); puts back the library that was installed before.
    ~LoopbackAudio();
    LoopbackAudio(const LoopbackAudio&) = delete;
    LoopbackAudio& operator=(const LoopbackAudio&) = delete;

    static constexpr int sampleRate = 44100;

    // Mixes the next frames frames: 2 * frames samples, left then right. Silence when
    // the loopback device could not be opened.
    std::vector<float> render(int frames);
    // The loopback device is open (false only when OpenAL lacks ALC_SOFT_loopback).
    bool isOpen() const;
    // OpenAL reports HRTF in use on the device.
    bool hrtfEnabled() const;

private:
    SoundLibrary* previous_;
};
