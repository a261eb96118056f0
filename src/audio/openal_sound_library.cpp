// The real sound library: OpenAL Soft mixes and plays, libsndfile decodes (through
// sound_decoder). OpenAL types stay in this file.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>
#include <vector>

#include "audio/sound_backends.h"
#include "audio/sound_decoder.h"
#include "audio/sound_library.h"
#include "common/console.h"
#include "common/tuning.h"

namespace {

struct AlSample : SoundSample {
    ALuint buffer = 0;  // 0 once the device it was made on has closed
    bool positioned = false;
    bool loops = false;
};

// One playback place. A handle is (generation << 8) | slot index; the generation
// changes whenever the slot starts a new playback, so older handles no longer match.
struct Slot {
    ALuint source = 0;
    ALuint filter = 0;    // its low-pass (EFX); 0 without filter support
    int generation = 0;
    bool inUse = false;   // started and neither stopped nor reused
    bool paused = false;  // waits paused: still a playback
    AlSample* sample = nullptr;
    bool placed = false;              // heard from `at` rather than at the listener
    ALfloat at[3] = {0, 0, 0};        // where it was placed, in the game's frame
    bool filtered = false;            // its low-pass has been attached since it started
};

constexpr int slotBits = 8;
constexpr int generationMask = 0x7FFFFF;  // keeps handles positive
static_assert(soundPlaybackSlots <= (1 << slotBits), "slot index must fit its bits");

class OpenALSoundLibrary;

// A streaming source fed by a producer thread. Every OpenAL call on its source is made
// under mutex_, so the source is never fed from two threads at once.
class AlPcmStream : public PcmStream {
public:
    AlPcmStream(OpenALSoundLibrary& owner, int sampleRate);
    ~AlPcmStream() override;
    void queue(const int16_t* samples, int count) override;
    void flush() override;
    bool drained() override;
    void release();  // the device closes: drop the OpenAL objects, stay inert
    void setGain(float gain);

private:
    // On a stopped source OpenAL counts every queued buffer as processed.
    void unqueueProcessed();

    OpenALSoundLibrary& owner_;
    const int sampleRate_;
    std::mutex mutex_;
    ALuint source_ = 0;
    std::vector<ALuint> spare_;  // unqueued buffers kept for reuse
    std::vector<ALuint> all_;    // every buffer made, to delete on release
};

class OpenALSoundLibrary : public SoundLibrary {
public:
    void setMinHardwareChannels(int) override {}
    void setOutput(int) override {}  // always OpenAL's default (or loopback) device
    void setSpeakerMode(int) override {}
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
    void update() override {}
    std::unique_ptr<PcmStream> openPcmStream(int sampleRate) override;
    void setStreamLevel(float gain) override;
    void setSoundOutput(SoundOutput output) override;

    // The loopback device (sound_backends.h).
    void useLoopback(bool on, SoundOutput output) {
        loopbackWanted_ = on;
        loopbackOutput_ = output;
    }
    bool render(float* out, int frames);
    bool isLoopbackOpen() const { return context_ && loopback_; }
    bool hrtfEnabled() const;

    void forget(AlPcmStream* stream) {
        std::lock_guard<std::mutex> lock(streamsMutex_);
        streams_.erase(stream);
    }

private:
    Slot* live(int handle);
    bool ended(const Slot& slot) const;
    int freeSlot();
    void releaseSlot(Slot& slot);
    AlSample* known(SoundSample* sample) const;
    void aim(Slot& slot);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    bool loopbackWanted_ = false;
    SoundOutput loopbackOutput_ = SoundOutput::panned;
    SoundOutput output_ = SoundOutput::binaural;
    ALfloat listenerAt_[3] = {0, 0, 0};
    ALfloat stereoAngles_[2] = {0, 0};  // OpenAL's own, where a stereo sample's channels are heard
    bool hasStereoAngles_ = false;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    // EFX filter functions; null without the extension.
    LPALGENFILTERS genFilters_ = nullptr;
    LPALDELETEFILTERS deleteFilters_ = nullptr;
    LPALFILTERI filteri_ = nullptr;
    LPALFILTERF filterf_ = nullptr;
    bool floatBuffers_ = false;
    SoundFileCallbacks files_;
    std::vector<Slot> slots_;
    int cursor_ = 0;
    // Held by their base pointer: a sample of another library is looked up, never cast.
    std::set<SoundSample*> samples_;
    std::mutex streamsMutex_;
    std::set<AlPcmStream*> streams_;
    float streamGain_ = 1.0f;  // under streamsMutex_
    int mixRate_ = soundMixRate;

    std::vector<ALCint> deviceAttributes(bool hrtf) const;
};

std::vector<ALCint> OpenALSoundLibrary::deviceAttributes(bool hrtf) const {
    std::vector<ALCint> attributes = {ALC_FREQUENCY, mixRate_, ALC_HRTF_SOFT,
                                      hrtf ? ALC_TRUE : ALC_FALSE};
    if (loopback_) {
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    } else {
        attributes.insert(attributes.end(), {ALC_REFRESH, soundMixRefreshHz});
    }
    attributes.push_back(0);
    return attributes;
}

void OpenALSoundLibrary::setSoundOutput(SoundOutput output) {
    if (!device_ || !context_) return;
    const bool on = output == SoundOutput::binaural;
    auto resetDevice = reinterpret_cast<LPALCRESETDEVICESOFT>(
        alcGetProcAddress(device_, "alcResetDeviceSOFT"));
    if (!resetDevice || !resetDevice(device_, deviceAttributes(on).data()) ||
        (on && !hrtfEnabled()))
        consolePrint("HRTF could not be %s.\n", on ? "enabled" : "disabled");
    output_ = output;
    for (Slot& slot : slots_)
        if (slot.inUse) aim(slot);
}

// Where a playback is heard from. In mono every sound is heard straight ahead: OpenAL
// pans that to both channels with the same gain, so they carry one signal, and only its
// distance (the roll-off) is kept of where it is. A stereo sample's two channels are
// heard from there too. Otherwise a placed playback is heard from its place, an
// unplaced one at the listener.
void OpenALSoundLibrary::aim(Slot& slot) {
    const bool mono = output_ == SoundOutput::mono;
    if (hasStereoAngles_) {
        const ALfloat ahead[2] = {0, 0};
        alSourcefv(slot.source, AL_STEREO_ANGLES, mono ? ahead : stereoAngles_);
    }
    if (!slot.placed) return;
    if (mono) {
        const float dx = slot.at[0] - listenerAt_[0], dy = slot.at[1] - listenerAt_[1],
                    dz = slot.at[2] - listenerAt_[2];
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0, 0, -std::sqrt(dx * dx + dy * dy + dz * dz));
    } else {
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(slot.source, AL_POSITION, slot.at);
    }
}

bool OpenALSoundLibrary::init(int mixRate, int, int) {
    if (context_) return true;
    loopback_ = loopbackWanted_;
    output_ = loopback_ ? loopbackOutput_ : soundOutputSetting();
    const bool hrtf = output_ == SoundOutput::binaural;
    if (loopback_) {
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (openLoopback && renderSamples_) device_ = openLoopback(nullptr);
    } else {
        // OpenAL does not fall back by itself when there is no default device.
        device_ = alcOpenDevice(nullptr);
    }
    if (device_) {
        // HRTF data sets exist for 44100 and 48000 Hz only and OpenAL Soft 1.19 does
        // not resample them, so the mixing rate stays at the game's 44100.
        mixRate_ = mixRate;
        context_ = alcCreateContext(device_, deviceAttributes(hrtf).data());
        if (context_ && !alcMakeContextCurrent(context_)) {
            alcDestroyContext(context_);
            context_ = nullptr;
        }
    }
    if (!context_) {
        if (device_) alcCloseDevice(device_);
        device_ = nullptr;
        consolePrint("No sound device could be opened; running silently.\n");
        return false;
    }
    if (hrtf && !hrtfEnabled())
        consolePrint("HRTF could not be enabled; using plain stereo panning.\n");
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (alcIsExtensionPresent(device_, "ALC_EXT_EFX")) {
        genFilters_ = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        deleteFilters_ = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        filteri_ = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        filterf_ = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        if (!genFilters_ || !deleteFilters_ || !filteri_ || !filterf_) genFilters_ = nullptr;
    }
    slots_.resize(soundPlaybackSlots);
    for (Slot& slot : slots_) {
        alGenSources(1, &slot.source);
        slot.filter = 0;
        if (genFilters_) {
            genFilters_(1, &slot.filter);
            filteri_(slot.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        slot.inUse = false;
        slot.paused = false;
        slot.sample = nullptr;
    }
    hasStereoAngles_ = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
    if (hasStereoAngles_) alGetSourcefv(slots_[0].source, AL_STEREO_ANGLES, stereoAngles_);
    std::fill(std::begin(listenerAt_), std::end(listenerAt_), 0.0f);
    alGetError();
    return true;
}

void OpenALSoundLibrary::setFileCallbacks(SoundOpenCallback open, SoundCloseCallback close,
                                          SoundReadCallback read, SoundSeekCallback seek,
                                          SoundTellCallback tell) {
    files_ = SoundFileCallbacks{open, close, read, seek, tell};
}

void OpenALSoundLibrary::close() {
    if (!context_) return;
    {
        std::lock_guard<std::mutex> lock(streamsMutex_);
        for (AlPcmStream* stream : streams_) stream->release();
        streams_.clear();
    }
    // Samples may outlive the device (their Channels are freed later): they keep their
    // object, lose their buffer, and play no more.
    for (Slot& slot : slots_) {
        alSourceStop(slot.source);
        alDeleteSources(1, &slot.source);
        slot.source = 0;
        if (slot.filter) deleteFilters_(1, &slot.filter);
        slot.filter = 0;
        slot.inUse = false;
        slot.sample = nullptr;
    }
    for (SoundSample* known : samples_) {
        auto* sample = static_cast<AlSample*>(known);
        alDeleteBuffers(1, &sample->buffer);
        sample->buffer = 0;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

SoundSample* OpenALSoundLibrary::loadSample(int slot, const char* name, int mode, int offset,
                                            int length) {
    if (!context_ || slot != soundFree || offset != 0 || length != 0) return nullptr;
    DecodedSound sound;
    try {
        if (!decodeSound(name, files_, sound)) return nullptr;
    } catch (const std::exception&) {  // out of memory for a huge file: no sample
        return nullptr;
    }
    if (sound.cut)
        consolePrint("Sound file %s is too long: only its first %d seconds are played.\n", name,
                    keptSeconds(sound));
    const bool positioned = (mode & soundModeHw3d) != 0;
    // OpenAL positions and attenuates only mono buffers.
    if (positioned || sound.channels > 2) mixToMono(sound);

    if (sound.samples.size() > INT_MAX / sizeof(float)) return nullptr;  // beyond OpenAL's sizes

    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const bool mono = sound.channels == 1;
    const ALenum format = floatBuffers_ ? (mono ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32)
                                        : (mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
    if (floatBuffers_) {
        alBufferData(buffer, format, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(float)), sound.sampleRate);
    } else {
        std::vector<int16_t> pcm(sound.samples.size());
        for (size_t i = 0; i < pcm.size(); ++i) {
            const float v = sound.samples[i] < -1 ? -1 : sound.samples[i] > 1 ? 1 : sound.samples[i];
            pcm[i] = static_cast<int16_t>(v * 32767);
        }
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
                     sound.sampleRate);
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    auto* sample = new AlSample;
    sample->buffer = buffer;
    sample->positioned = positioned;
    sample->loops = (mode & soundModeLoopNormal) != 0;
    samples_.insert(sample);
    return sample;
}

AlSample* OpenALSoundLibrary::known(SoundSample* sample) const {
    return samples_.count(sample) ? static_cast<AlSample*>(sample) : nullptr;
}

void OpenALSoundLibrary::freeSample(SoundSample* sample) {
    AlSample* alSample = known(sample);
    if (!alSample) return;
    for (Slot& slot : slots_)
        if (slot.sample == alSample) releaseSlot(slot);
    if (alSample->buffer) alDeleteBuffers(1, &alSample->buffer);
    samples_.erase(alSample);
    delete alSample;
}

Slot* OpenALSoundLibrary::live(int handle) {
    if (!context_ || handle < 0) return nullptr;
    const size_t index = handle & ((1 << slotBits) - 1);
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.inUse && slot.generation == (handle >> slotBits) ? &slot : nullptr;
}

bool OpenALSoundLibrary::ended(const Slot& slot) const {
    if (slot.paused) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

// Round robin over the slots, so a slot whose playback ended is reused as late as
// possible; stale handles are refused by their generation anyway.
int OpenALSoundLibrary::freeSlot() {
    const int count = static_cast<int>(slots_.size());
    for (int i = 0; i < count; ++i) {
        const int index = (cursor_ + i) % count;
        if (!slots_[index].inUse || ended(slots_[index])) {
            cursor_ = (index + 1) % count;
            return index;
        }
    }
    return -1;
}

void OpenALSoundLibrary::releaseSlot(Slot& slot) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.inUse = false;
    slot.paused = false;
    slot.sample = nullptr;
}

int OpenALSoundLibrary::playSound(int channel, SoundSample* sample) {
    return playSoundEx(channel, sample, nullptr, false);
}

int OpenALSoundLibrary::playSoundEx(int channel, SoundSample* sample, void*, bool startPaused) {
    if (!context_ || channel != soundFree) return -1;
    AlSample* alSample = known(sample);
    if (!alSample || !alSample->buffer) return -1;
    const int index = freeSlot();
    if (index < 0) return -1;
    Slot& slot = slots_[index];
    releaseSlot(slot);
    slot.generation = (slot.generation + 1) & generationMask;
    slot.inUse = true;
    slot.paused = startPaused;
    slot.sample = alSample;

    // A fresh playback: full level, its sample's loop mode, and heard at the listener
    // (centred, unattenuated) until somebody places it.
    const ALuint source = slot.source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(alSample->buffer));
    alSourcei(source, AL_LOOPING, alSample->loops ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSource3f(source, AL_VELOCITY, 0, 0, 0);
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, FLT_MAX);
    if (slot.filter) alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    slot.filtered = false;
    slot.placed = false;
    aim(slot);
    if (!startPaused) alSourcePlay(source);
    return (slot.generation << slotBits) | index;
}

bool OpenALSoundLibrary::stopSound(int channel) {
    Slot* slot = live(channel);
    if (!slot) return false;
    releaseSlot(*slot);
    return true;
}

bool OpenALSoundLibrary::setPaused(int channel, bool paused) {
    Slot* slot = live(channel);
    if (!slot) return false;
    if (paused) {
        if (slot->paused) return true;
        if (ended(*slot)) return false;  // nothing left to pause
        alSourcePause(slot->source);
        slot->paused = true;
    } else if (slot->paused) {
        alSourcePlay(slot->source);  // resumes, or starts a playback that waited paused
        slot->paused = false;
    }
    return true;
}

bool OpenALSoundLibrary::isPlaying(int channel) {
    Slot* slot = live(channel);
    return slot && !ended(*slot);
}

bool OpenALSoundLibrary::setLoopMode(int channel, int loopMode) {
    Slot* slot = live(channel);
    if (!slot || (loopMode != soundModeLoopOff && loopMode != soundModeLoopNormal)) return false;
    alSourcei(slot->source, AL_LOOPING, loopMode == soundModeLoopNormal ? AL_TRUE : AL_FALSE);
    return true;
}

bool OpenALSoundLibrary::setVolume(int channel, int volume) {
    Slot* slot = live(channel);
    if (!slot) return false;
    const float gain = volume <= 0 ? 0.0f : volume >= 255 ? 1.0f : volume / 255.0f;
    alSourcef(slot->source, AL_GAIN, gain);
    return true;
}

bool OpenALSoundLibrary::set3dAttributes(int channel, const float* position,
                                         const float* velocity) {
    Slot* slot = live(channel);
    if (!slot || !slot->sample->positioned) return false;  // plain sounds stay unpositioned
    if (position) {
        std::copy(position, position + 3, slot->at);
        slot->placed = true;
        aim(*slot);
    }
    if (velocity) alSourcefv(slot->source, AL_VELOCITY, velocity);
    return true;
}

bool OpenALSoundLibrary::setDirectFilter(int channel, float gain, float gainHF) {
    Slot* slot = live(channel);
    if (!slot || !slot->filter) return false;
    auto unit = [](float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; };  // also NaN
    gain = unit(gain);
    gainHF = unit(gainHF);
    if (gain == 1 && gainHF == 1 && !slot->filtered) {
        alSourcei(slot->source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return true;
    }
    // A low-pass at a gainHF of exactly 1 is skipped by the device, which then resumes it
    // later from what it last filtered: a click. Once used, it keeps running, a hair
    // under 1 at most.
    constexpr float nearlyOne = 0.999f;
    slot->filtered = true;
    // The source copies the filter's values when it is attached: attach after setting.
    filterf_(slot->filter, AL_LOWPASS_GAIN, gain);
    filterf_(slot->filter, AL_LOWPASS_GAINHF, std::min(gainHF, nearlyOne));
    alSourcei(slot->source, AL_DIRECT_FILTER, static_cast<ALint>(slot->filter));
    return true;
}

void OpenALSoundLibrary::setListenerAttributes(const float* position, const float* velocity,
                                               float forwardX, float forwardY, float forwardZ,
                                               float upX, float upY, float upZ) {
    if (!context_) return;
    if (position) {
        alListenerfv(AL_POSITION, position);
        std::copy(position, position + 3, listenerAt_);
        if (output_ == SoundOutput::mono)
            for (Slot& slot : slots_)
                if (slot.inUse && slot.placed) aim(slot);
    }
    if (velocity) alListenerfv(AL_VELOCITY, velocity);
    // The game's frame was read left-handed: forward (0, 0, 1) faces the smaller z that
    // the up arrow walks to, with +x on the right. OpenAL is right-handed, so positions
    // and up pass unchanged and forward is negated: (0, 0, 1) becomes OpenAL's
    // (0, 0, -1), which puts +x on the right and the up arrow's way in front.
    const ALfloat orientation[6] = {-forwardX, -forwardY, -forwardZ, upX, upY, upZ};
    alListenerfv(AL_ORIENTATION, orientation);
}

std::unique_ptr<PcmStream> OpenALSoundLibrary::openPcmStream(int sampleRate) {
    if (!context_ || sampleRate <= 0) return nullptr;
    auto stream = std::make_unique<AlPcmStream>(*this, sampleRate);
    std::lock_guard<std::mutex> lock(streamsMutex_);
    stream->setGain(streamGain_);
    streams_.insert(stream.get());
    return stream;
}

void OpenALSoundLibrary::setStreamLevel(float gain) {
    std::lock_guard<std::mutex> lock(streamsMutex_);
    streamGain_ = gain;
    for (AlPcmStream* stream : streams_) stream->setGain(gain);
}

bool OpenALSoundLibrary::render(float* out, int frames) {
    if (!isLoopbackOpen() || frames <= 0) return false;
    renderSamples_(device_, out, frames);
    return true;
}

bool OpenALSoundLibrary::hrtfEnabled() const {
    if (!device_) return false;
    // Whatever switched it on: the status says "required" when OpenAL's configuration
    // did, "headphones detected" when the device asked for it, "enabled" only when the
    // game's request did.
    ALCint on = ALC_FALSE;
    alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &on);
    return on == ALC_TRUE;
}

AlPcmStream::AlPcmStream(OpenALSoundLibrary& owner, int sampleRate)
    : owner_(owner), sampleRate_(sampleRate) {
    alGenSources(1, &source_);
    // Centred, unattenuated, full level.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0, 0, 0);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(source_, AL_GAIN, 1.0f);
}

AlPcmStream::~AlPcmStream() {
    owner_.forget(this);
    release();
}

void AlPcmStream::release() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!source_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    if (!all_.empty()) alDeleteBuffers(static_cast<ALsizei>(all_.size()), all_.data());
    source_ = 0;
    all_.clear();
    spare_.clear();
}

void AlPcmStream::setGain(float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (source_) alSourcef(source_, AL_GAIN, gain);
}

void AlPcmStream::unqueueProcessed() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        spare_.push_back(buffer);
    }
}

void AlPcmStream::queue(const int16_t* samples, int count) {
    if (!samples || count <= 0) return;
    try {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!source_) return;
        // The state first: a source that stops after this look is caught below, while
        // one that stopped before it has all its buffers processed and unqueued here.
        ALint before = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &before);
        unqueueProcessed();  // on a stopped source (underrun) that is all of them
        ALuint buffer = 0;
        if (spare_.empty()) {
            alGenBuffers(1, &buffer);
            all_.push_back(buffer);
        } else {
            buffer = spare_.back();
            spare_.pop_back();
        }
        alBufferData(buffer, AL_FORMAT_MONO16, samples, count * 2, sampleRate_);
        alSourceQueueBuffers(source_, 1, &buffer);
        ALint after = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &after);
        if (after != AL_PLAYING) {
            // Ran dry between the two looks: what was queued before has played; a
            // stopped source would start over from the head of its queue.
            if (before == AL_PLAYING) {
                unqueueProcessed();
                spare_.erase(std::find(spare_.begin(), spare_.end(), buffer));
                alSourceQueueBuffers(source_, 1, &buffer);
            }
            alSourcePlay(source_);
        }
    } catch (...) {
        // Called from the producer's thread (a C callback): nothing may escape.
    }
}

void AlPcmStream::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!source_) return;
    alSourceStop(source_);
    unqueueProcessed();
}

bool AlPcmStream::drained() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!source_) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING;
}

OpenALSoundLibrary& backend() {
    // Never destroyed: Channels and streams may still call it during exit.
    static auto* library = new OpenALSoundLibrary;
    return *library;
}

}  // namespace

SoundLibrary& openALSoundLibrary() {
    return backend();
}

void useOpenALLoopback(bool on, SoundOutput output) {
    backend().useLoopback(on, output);
}

bool renderOpenALLoopback(float* out, int frames) {
    return backend().render(out, frames);
}

bool openALLoopbackOpen() {
    return backend().isLoopbackOpen();
}

bool openALHrtfEnabled() {
    return backend().hrtfEnabled();
}
