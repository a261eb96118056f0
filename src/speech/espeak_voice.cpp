// The espeak-ng voice: espeak-ng in its asynchronous retrieval mode synthesizes on
// its own thread and hands 22050 Hz mono blocks to the synthesis callback, which
// queues them on a PcmStream of the sound layer.
//
// Every text is tagged with the purge generation it was spoken in. A purge bumps the
// generation and flushes the stream under the same lock the callback holds while it
// checks the tag and queues, so no block of a purged text can reach the stream after
// the purge; the callback then aborts the purged text by returning 1. espeak_Cancel
// and espeak_Synchronize are not used: the first blocks until the sentence in
// synthesis ends, the second polls in 20 ms steps.
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "audio/pcm_stream.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "speech/speech_text.h"
#include "speech/voice.h"

namespace {

// Shared by the game's thread and espeak-ng's synthesis thread. Made once and never
// destroyed: the process may exit while that thread is inside the callback.
struct Engine {
    std::mutex lock;  // guards the fields below
    uintptr_t generation = 1;
    int pending = 0;              // texts of this generation still being synthesized
    PcmStream* sink = nullptr;    // the live voice's stream, or null

    // Every text tagged before this is dropped by the callback. Caller holds `lock`.
    void newGeneration() {
        ++generation;
        pending = 0;
    }
};

Engine* engine = nullptr;
bool engineFailed = false;
int engineRate = 0;

uintptr_t tagOf(const espeak_EVENT* events) {
    // Every list ends with a terminator that carries the text's user data.
    while (events->type != espeakEVENT_LIST_TERMINATED) ++events;
    return reinterpret_cast<uintptr_t>(events->user_data);
}

int onSynthesis(short* samples, int count, espeak_EVENT* events) {
    if (!events) return 0;
    try {
        std::lock_guard<std::mutex> hold(engine->lock);
        if (tagOf(events) != engine->generation) return 1;  // purged: abort the text
        if (samples && count > 0 && engine->sink) engine->sink->queue(samples, count);
        for (const espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e)
            if (e->type == espeakEVENT_MSG_TERMINATED && engine->pending > 0) --engine->pending;
        return 0;
    } catch (...) {
        return 1;
    }
}

// At exit the sound layer may be torn down while espeak-ng's thread still runs:
// detach the stream before static destruction reaches it.
void detachAtExit() {
    std::lock_guard<std::mutex> hold(engine->lock);
    engine->newGeneration();
    engine->sink = nullptr;
}

bool startEngine() {
    if (engine) return true;
    if (engineFailed) return false;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (status == ENS_OK)
        status = espeak_ng_InitializeOutput(static_cast<espeak_ng_OUTPUT_MODE>(0),
                                            speechSynthBlockMs, nullptr);
    if (status != ENS_OK) {
        espeak_ng_PrintStatusCodeMessage(status, stderr, context);
        espeak_ng_ClearErrorContext(&context);
        engineFailed = true;
        return false;
    }
    engineRate = espeak_ng_GetSampleRate();

    const std::string& name = settingValue(Setting::voice);
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) {
        std::fprintf(stderr, "Unknown voice %s, using en\n", name.c_str());
        espeak_SetVoiceByName("en");
    }
    espeak_SetParameter(espeakRATE, settingNumber(Setting::speechRate), 0);

    engine = new Engine;
    espeak_SetSynthCallback(onSynthesis);
    std::atexit(detachAtExit);
    return true;
}

class EspeakVoice : public Voice {
public:
    explicit EspeakVoice(std::unique_ptr<PcmStream> stream) : stream_(std::move(stream)) {
        std::lock_guard<std::mutex> hold(engine->lock);
        engine->newGeneration();
        engine->sink = stream_.get();
    }

    ~EspeakVoice() override {
        {
            std::lock_guard<std::mutex> hold(engine->lock);
            engine->newGeneration();
            if (engine->sink == stream_.get()) engine->sink = nullptr;
        }
        stream_->flush();
    }

    unsigned int speak(const char* text, int flags) override {
        if (flags & SPF_PURGEBEFORESPEAK) purge();
        ++streams_;
        std::string bytes;
        if (flags & SPF_IS_FILENAME) {
            if (!readVfsFile(text, bytes)) {
                std::printf("Error: cannot read %s\n", text);
                return streams_;
            }
        } else {
            bytes = text;
        }
        std::string utf8 = toUtf8(bytes);
        if (utf8.empty()) return streams_;

        uintptr_t tag;
        {
            std::lock_guard<std::mutex> hold(engine->lock);
            tag = engine->generation;
            ++engine->pending;
        }
        unsigned int synthFlags = espeakCHARS_UTF8 | ((flags & SPF_IS_XML) ? espeakSSML : 0);
        unsigned int id = 0;  // espeak-ng writes through this pointer, so it must not be null
        espeak_ERROR result = espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                           synthFlags, &id, reinterpret_cast<void*>(tag));
        if (result != EE_OK) {
            std::lock_guard<std::mutex> hold(engine->lock);
            if (engine->generation == tag && engine->pending > 0) --engine->pending;
        }
        return streams_;
    }

    int runningState() override {
        std::lock_guard<std::mutex> hold(engine->lock);
        if (engine->pending > 0) return SPRS_IS_SPEAKING;
        if (engine->sink == stream_.get() && !stream_->drained()) return SPRS_IS_SPEAKING;
        return SPRS_DONE;
    }

private:
    void purge() {
        std::lock_guard<std::mutex> hold(engine->lock);
        engine->newGeneration();
        if (engine->sink) engine->sink->flush();
    }

    std::unique_ptr<PcmStream> stream_;
    unsigned int streams_ = 0;
};

}  // namespace

Voice* openEspeakVoice() {
    if (!startEngine()) return nullptr;
    std::unique_ptr<PcmStream> stream = openPcmStream(engineRate);
    if (!stream) return nullptr;
    return new EspeakVoice(std::move(stream));
}
