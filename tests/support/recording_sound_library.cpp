#include "support/recording_sound_library.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

std::string vector3(const float* v) {
    return v ? format("(%g, %g, %g)", v[0], v[1], v[2]) : "null";
}
}  // namespace

void RecordingPcmStream::queue(const int16_t* samples, int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (samples && count > 0) samples_.insert(samples_.end(), samples, samples + count);
}

void RecordingPcmStream::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    samples_.clear();
    played_ = 0;
    ++flushes_;
}

bool RecordingPcmStream::drained() {
    std::lock_guard<std::mutex> lock(mutex_);
    return played_ == static_cast<int>(samples_.size());
}

void RecordingPcmStream::play(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    played_ = std::min(static_cast<int>(samples_.size()), played_ + std::max(count, 0));
}

void RecordingPcmStream::playAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    played_ = static_cast<int>(samples_.size());
}

std::vector<int16_t> RecordingPcmStream::queuedSince() {
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_;
}

int RecordingPcmStream::pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(samples_.size()) - played_;
}

int RecordingPcmStream::flushCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return flushes_;
}

RecordingSoundLibrary::RecordingSoundLibrary() = default;

RecordingSoundLibrary::~RecordingSoundLibrary() {
    for (auto& entry : samples_) delete entry.first;
}

std::vector<std::string> RecordingSoundLibrary::callsNamed(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& call : calls_)
        if (call.compare(0, call.find('('), name) == 0) found.push_back(call);
    return found;
}

std::string RecordingSoundLibrary::sampleName(SoundSample* sample) const {
    if (!sample) return "null";
    auto it = samples_.find(sample);
    return it == samples_.end() ? "freed" : format("sample%d", it->second);
}

void RecordingSoundLibrary::setMinHardwareChannels(int count) {
    record(format("setMinHardwareChannels(%d)", count));
}

void RecordingSoundLibrary::setOutput(int outputType) {
    record(format("setOutput(%d)", outputType));
}

void RecordingSoundLibrary::setSpeakerMode(int speakerMode) {
    record(format("setSpeakerMode(%d)", speakerMode));
}

bool RecordingSoundLibrary::init(int mixRate, int maxSoftwareChannels, int flags) {
    record(format("init(%d, %d, 0x%x)", mixRate, maxSoftwareChannels, flags));
    return true;
}

void RecordingSoundLibrary::setFileCallbacks(SoundOpenCallback open, SoundCloseCallback close,
                                             SoundReadCallback read, SoundSeekCallback seek,
                                             SoundTellCallback tell) {
    record("setFileCallbacks()");
    openCallback = open;
    closeCallback = close;
    readCallback = read;
    seekCallback = seek;
    tellCallback = tell;
}

void RecordingSoundLibrary::close() {
    record("close()");
}

SoundSample* RecordingSoundLibrary::loadSample(int slot, const char* name, int mode, int offset,
                                               int length) {
    record(format("loadSample(%d, %s, 0x%x, %d, %d)", slot, name ? name : "null", mode, offset,
                  length));
    if (!name || failing_.count(name)) return nullptr;
    SoundSample* sample = new SoundSample;
    samples_[sample] = ++loads_;
    return sample;
}

void RecordingSoundLibrary::freeSample(SoundSample* sample) {
    record(format("freeSample(%s)", sampleName(sample).c_str()));
    auto it = samples_.find(sample);
    if (it == samples_.end()) return;
    samples_.erase(it);
    delete sample;
}

int RecordingSoundLibrary::start(SoundSample* sample) {
    if (!sample || !samples_.count(sample)) return -1;
    playing_[nextChannel_] = true;
    return nextChannel_++;
}

int RecordingSoundLibrary::playSound(int channel, SoundSample* sample) {
    record(format("playSound(%d, %s)", channel, sampleName(sample).c_str()));
    return start(sample);
}

int RecordingSoundLibrary::playSoundEx(int channel, SoundSample* sample, void* dsp,
                                       bool startPaused) {
    record(format("playSoundEx(%d, %s, %s, %s)", channel, sampleName(sample).c_str(),
                  dsp ? "ptr" : "null", startPaused ? "paused" : "running"));
    return start(sample);
}

bool RecordingSoundLibrary::stopSound(int channel) {
    record(format("stopSound(%d)", channel));
    auto it = playing_.find(channel);
    if (it == playing_.end()) return false;
    it->second = false;
    return true;
}

bool RecordingSoundLibrary::setPaused(int channel, bool paused) {
    record(format("setPaused(%d, %s)", channel, paused ? "true" : "false"));
    return playing_.count(channel) > 0;
}

bool RecordingSoundLibrary::isPlaying(int channel) {
    record(format("isPlaying(%d)", channel));
    auto it = playing_.find(channel);
    return it != playing_.end() && it->second;
}

bool RecordingSoundLibrary::setLoopMode(int channel, int loopMode) {
    record(format("setLoopMode(%d, %d)", channel, loopMode));
    return playing_.count(channel) > 0;
}

bool RecordingSoundLibrary::setVolume(int channel, int volume) {
    record(format("setVolume(%d, %d)", channel, volume));
    return playing_.count(channel) > 0;
}

bool RecordingSoundLibrary::set3dAttributes(int channel, const float* position,
                                            const float* velocity) {
    record(format("set3dAttributes(%d, %s, %s)", channel, vector3(position).c_str(),
                  vector3(velocity).c_str()));
    return playing_.count(channel) > 0;
}

bool RecordingSoundLibrary::setDirectFilter(int channel, float gain, float gainHF) {
    record(format("setDirectFilter(%d, %g, %g)", channel, gain, gainHF));
    return playing_.count(channel) > 0;
}

void RecordingSoundLibrary::setListenerAttributes(const float* position, const float* velocity,
                                                  float forwardX, float forwardY, float forwardZ,
                                                  float upX, float upY, float upZ) {
    record(format("setListenerAttributes(%s, %s, %g, %g, %g, %g, %g, %g)", vector3(position).c_str(),
                  vector3(velocity).c_str(), forwardX, forwardY, forwardZ, upX, upY, upZ));
}

void RecordingSoundLibrary::update() {
    record("update()");
}

void RecordingSoundLibrary::setStreamLevel(float gain) {
    record(format("setStreamLevel(%g)", gain));
}

std::unique_ptr<PcmStream> RecordingSoundLibrary::openPcmStream(int sampleRate) {
    record(format("openPcmStream(%d)", sampleRate));
    if (noPcmStream) return nullptr;
    auto stream = std::make_unique<RecordingPcmStream>(sampleRate);
    pcmStreams.push_back(stream.get());
    return stream;
}
