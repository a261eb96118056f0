#pragma once
// A sound library for tests: records every call with its arguments as one line of text
// and answers like a device that plays instantly, without making a sound.
//
//   RecordingSoundLibrary library;           // installs itself for its lifetime
//   Channel c("a.wav", 0);
//   EXPECT_EQ(library.calls(), (std::vector<std::string>{
//       "loadSample(-1, a.wav, 0x0, 0, 0)", "playSoundEx(-1, sample1, null, paused)"}));
//
// Call lines: name(arguments, ", "-separated). Samples appear as "sampleN" (N counts
// loads from 1; a failed load returns null, shown "null"); integers in decimal, modes
// in hexadecimal, floats with %g, pointers other than samples as "null" or "ptr".
// Channel handles are 0, 1, 2, ... in the order playbacks start, never reused.
// A playback "is playing" from its start until stopSound, unless the test says
// otherwise with setPlaying.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "audio/sound_library.h"

// The double's speech stream: keeps what was queued; "plays" only when the test says.
class RecordingPcmStream : public PcmStream {
public:
    explicit RecordingPcmStream(int sampleRate) : sampleRate(sampleRate) {}
    void queue(const int16_t* samples, int count) override;
    void flush() override;
    bool drained() override;  // nothing queued that has not been played

    // Test side.
    void play(int count);  // the next count queued samples have sounded
    void playAll();
    std::vector<int16_t> queuedSince();  // every sample queued since the last flush
    int pending();                       // queued, not yet played
    int flushCount();

    const int sampleRate;

private:
    std::mutex mutex_;
    std::vector<int16_t> samples_;
    int played_ = 0;
    int flushes_ = 0;
};

class RecordingSoundLibrary : public SoundLibrary {
public:
    RecordingSoundLibrary();  // installs itself with setSoundLibrary
    ~RecordingSoundLibrary() override;  // puts back the library it replaced

    void setMinHardwareChannels(int count) override;
    void setOutput(int outputType) override;
    void setSpeakerMode(int speakerMode) override;
    bool init(int mixRate, int maxSoftwareChannels, int flags) override;
    void setFileCallbacks(SoundOpenCallback open, SoundCloseCallback close, SoundReadCallback read,
                          SoundSeekCallback seek, SoundTellCallback tell) override;
    void close() override;
    SoundSample* loadSample(int slot, const char* name, int mode, int offset, int length) override;
    void freeSample(SoundSample* sample) override;
    int playSound(int channel, SoundSample* sample) override;
    int playSoundEx(int channel, SoundSample* sample, void* dsp, bool startPaused) override;
    bool stopSound(int channel) override;
    bool setPaused(int channel, bool paused) override;
    bool isPlaying(int channel) override;
    bool setLoopMode(int channel, int loopMode) override;
    bool setVolume(int channel, int volume) override;
    bool set3dAttributes(int channel, const float* position, const float* velocity) override;
    bool setDirectFilter(int channel, float gain, float gainHF) override;
    void setListenerAttributes(const float* position, const float* velocity, float forwardX,
                               float forwardY, float forwardZ, float upX, float upY,
                               float upZ) override;
    void update() override;
    std::unique_ptr<PcmStream> openPcmStream(int sampleRate) override;
    void setStreamLevel(float gain) override;

    // What happened.
    std::vector<std::string> calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The calls whose name (text before '(') is name.
    std::vector<std::string> callsNamed(const std::string& name) const;
    int count(const std::string& name) const { return static_cast<int>(callsNamed(name).size()); }
    int lastChannel() const { return nextChannel_ - 1; }  // the latest handle handed out; -1: none
    int liveSamples() const { return static_cast<int>(samples_.size()); }  // loaded, not freed
    SoundOpenCallback openCallback = nullptr;  // as installed by setFileCallbacks
    SoundCloseCallback closeCallback = nullptr;
    SoundReadCallback readCallback = nullptr;
    SoundSeekCallback seekCallback = nullptr;
    SoundTellCallback tellCallback = nullptr;
    // Streams handed out by openPcmStream, in order (owned by whoever opened them; valid
    // while they live).
    std::vector<RecordingPcmStream*> pcmStreams;

    // How it answers.
    void failLoad(const std::string& name) { failing_.insert(name); }  // loadSample gives null
    void setPlaying(int channel, bool playing) { playing_[channel] = playing; }
    bool noPcmStream = false;  // openPcmStream gives null, as without a device

private:
    void record(const std::string& line) { calls_.push_back(line); }
    std::string sampleName(SoundSample* sample) const;
    int start(SoundSample* sample);

    ScopedSoundLibrary installed_{*this};
    std::vector<std::string> calls_;
    std::set<std::string> failing_;
    std::map<SoundSample*, int> samples_;  // live samples and their numbers
    int loads_ = 0;
    int nextChannel_ = 0;
    std::map<int, bool> playing_;
};
