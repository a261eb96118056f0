#pragma once
// A streaming 2D source on the sound device, for synthesized speech: centred,
// unattenuated, full level. One producer thread queues PCM blocks; the sound layer
// plays them in order. All calls are thread-safe.
#include <cstdint>
#include <memory>

class PcmStream {
public:
    virtual ~PcmStream() = default;
    // Appends mono signed 16-bit samples at the stream's rate. Starts (or restarts
    // after an underrun) playback by itself.
    virtual void queue(const int16_t* samples, int count) = 0;
    // Drops everything queued or sounding, audible within one mixing period.
    virtual void flush() = 0;
    // True when nothing is queued and nothing is sounding. An underrun in the
    // middle of a stream that is still being fed is not "drained" until the fed
    // samples have all played.
    virtual bool drained() = 0;
};

// A stream on the open device, or null when there is no sound device. Opened on the
// game's thread after initAudio; a stream still alive at closeAudio turns inert (it
// takes samples, plays nothing and reports drained).
std::unique_ptr<PcmStream> openPcmStream(int sampleRate);
