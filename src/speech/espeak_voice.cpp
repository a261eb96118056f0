// The espeak-ng voice: espeak-ng in its asynchronous retrieval mode synthesizes on
// its own thread and hands 22050 Hz mono blocks to the synthesis callback, which
// queues them on a PcmStream of the sound layer.
//
// Every text is tagged with a serial number. A purge marks every tag given so far as
// dropped and flushes the stream under the same lock the callback holds while it
// checks the tag and queues, so no block of a purged text can reach the stream after
// the purge; the callback then aborts the purged text by returning 1. espeak_Cancel
// and espeak_Synchronize are not used: the first blocks until the sentence in
// synthesis ends, the second polls in 20 ms steps.
//
// The callback also drops each text's leading silence (LeadingSilenceTrim): a new tag
// is a new utterance.
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/pcm_stream.h"
#include "common/console.h"
#include "common/language.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "speech/leading_silence.h"
#include "speech/speech_text.h"
#include "speech/voice.h"

namespace {

// Shared by the game's thread and espeak-ng's synthesis thread. Made once and never
// destroyed: the process may exit while that thread is inside the callback.
struct Engine {
    std::mutex lock;  // guards the fields below
    uintptr_t lastTag = 0;        // the tag of the latest text handed to espeak-ng
    uintptr_t firstLiveTag = 1;   // texts with smaller tags were purged
    int pending = 0;              // live texts still being synthesized
    PcmStream* sink = nullptr;    // the live voice's stream, or null
    bool trimming = true;         // the live voice drops leading silence
    uintptr_t trimmedTag = 0;     // the text whose samples `trim` is passing
    LeadingSilenceTrim trim{sampleLevelAt(speechOnsetLevelDb), 0};
    std::vector<int16_t> heard;   // the callback's output, kept to spare allocations

    // Every text tagged before this is dropped by the callback. Caller holds `lock`.
    void newGeneration() {
        firstLiveTag = lastTag + 1;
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
        uintptr_t tag = tagOf(events);
        if (tag < engine->firstLiveTag) return 1;  // purged: abort the text
        if (samples && count > 0 && engine->sink) {
            if (!engine->trimming) {
                engine->sink->queue(samples, count);
            } else {
                if (tag != engine->trimmedTag) {
                    engine->trimmedTag = tag;
                    engine->trim.restart();
                }
                engine->heard.clear();
                engine->trim.pass(samples, count, engine->heard);
                if (!engine->heard.empty())
                    engine->sink->queue(engine->heard.data(), static_cast<int>(engine->heard.size()));
            }
        }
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

// The voice called `name`, or listed by its language as espeakVoiceChoices lists it
// ("fr-fr" is the language of the voice file "fr", and names no file).
bool selectVoice(const std::string& name) {
    if (espeak_SetVoiceByName(name.c_str()) == EE_OK) return true;
    espeak_VOICE wanted{};
    wanted.languages = name.c_str();
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) return false;
    const espeak_VOICE* chosen = espeak_GetCurrentVoice();
    return chosen && chosen->languages && name == chosen->languages + 1;
}

void useVoiceSettings() {
    const std::string name = spokenVoiceName();
    if (!selectVoice(name)) {
        consolePrint("Unknown voice %s, using en\n", name.c_str());
        espeak_SetVoiceByName("en");
    }
    espeak_SetParameter(espeakRATE, settingNumber(Setting::speechRate), 0);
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

    useVoiceSettings();

    engine = new Engine;
    engine->trim = LeadingSilenceTrim(sampleLevelAt(speechOnsetLevelDb),
                                      engineRate * speechOnsetMarginMs / 1000);
    espeak_SetSynthCallback(onSynthesis);
    std::atexit(detachAtExit);
    return true;
}

class EspeakVoice : public Voice {
public:
    EspeakVoice(std::unique_ptr<PcmStream> stream, LeadingSilence leadingSilence)
        : stream_(std::move(stream)) {
        std::lock_guard<std::mutex> hold(engine->lock);
        engine->newGeneration();
        engine->sink = stream_.get();
        engine->trimming = leadingSilence == LeadingSilence::dropped;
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
        std::string utf8 = textToSpeak(text, flags);
        if (utf8.empty()) return streams_;

        uintptr_t tag;
        {
            std::lock_guard<std::mutex> hold(engine->lock);
            tag = ++engine->lastTag;
            ++engine->pending;
        }
        unsigned int synthFlags = espeakCHARS_UTF8 | ((flags & SPF_IS_XML) ? espeakSSML : 0);
        unsigned int id = 0;  // espeak-ng writes through this pointer, so it must not be null
        espeak_ERROR result = espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                           synthFlags, &id, reinterpret_cast<void*>(tag));
        if (result != EE_OK) {
            std::lock_guard<std::mutex> hold(engine->lock);
            if (tag >= engine->firstLiveTag && engine->pending > 0) --engine->pending;
        }
        return streams_;
    }

    void applySettings() override { useVoiceSettings(); }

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

Voice* openEspeakVoice(LeadingSilence leadingSilence) {
    if (!startEngine()) return nullptr;
    std::unique_ptr<PcmStream> stream = openPcmStream(engineRate);
    if (!stream) return nullptr;
    return new EspeakVoice(std::move(stream), leadingSilence);
}

std::vector<VoiceChoice> espeakVoiceChoices(const std::string& language) {
    // Listing reads every voice file of espeak-ng's data; the installed voices do not
    // change while the game runs, so each language's list is made once.
    static std::map<std::string, std::vector<VoiceChoice>> lists;
    if (auto known = lists.find(language); known != lists.end()) return known->second;
    std::vector<VoiceChoice> own, others;
    if (!startEngine()) return own;
    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
        // languages: a priority byte, then the first language name.
        if (!(*v)->languages || !(*v)->languages[0] || !(*v)->name) continue;
        VoiceChoice choice{(*v)->languages + 1, (*v)->name};
        for (char& c : choice.title)
            if (c == '_') c = ' ';
        const bool ownLanguage = !language.empty() && choice.value.compare(0, language.size(), language) == 0 &&
                                 (choice.value.size() == language.size() || choice.value[language.size()] == '-');
        (ownLanguage ? own : others).push_back(choice);
    }
    own.insert(own.end(), others.begin(), others.end());
    return lists[language] = own;
}
