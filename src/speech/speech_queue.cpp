#include "speech/speech_queue.h"

#include <cstdlib>

#include "common/console.h"
#include "common/settings.h"
#include "speech/speech_event.h"
#include "speech/voice.h"

namespace {

// Never destroyed: events still alive at exit purge the voice as they go.
Voice& silentVoice() {
    static Voice* silent = makeVoice("none").release();
    return *silent;
}

}  // namespace

SpeechQueue::SpeechQueue() = default;

SpeechQueue::~SpeechQueue() { clear(); }

Voice& SpeechQueue::voice() { return voice_ != nullptr ? *voice_ : silentVoice(); }

void SpeechQueue::createVoice() {
    const std::string& backend = settingValue(Setting::speechBackend);
    // "none" makes no voice of its own: the queue speaks to the silent one.
    ownVoice_ = backend == "none" ? nullptr : makeVoice(backend);
    voice_ = ownVoice_.get();
    if (voice_ == nullptr && backend != "none")
        consolePrint("No text-to-speech voice could be started; messages are only printed here.\n");
}

void SpeechQueue::releaseVoice() {
    if (voice_ == ownVoice_.get()) voice_ = nullptr;
    ownVoice_.reset();
}

Voice* SpeechQueue::useVoice(Voice* voice) {
    Voice* previous = voice_;
    voice_ = voice;
    return previous;
}

SpeechEvent* SpeechQueue::speakUnrecorded(const char* message) {
    events_.push_back(std::make_unique<SpeechEvent>(message, voice()));
    return events_.back().get();
}

SpeechEvent* SpeechQueue::speak(const char* message) {
    if (onSpoken) onSpoken(message);
    return speakUnrecorded(message);
}

void SpeechQueue::update() {
    for (auto it = events_.begin(); it != events_.end();) {
        if (!(*it)->isDone()) {
            ++it;
            continue;
        }
        consolePrint("deleting sound event %s: \n", (*it)->text.c_str());
        it = events_.erase(it);
    }
    if (!events_.empty()) events_.front()->start();
}

void SpeechQueue::clear() {
    // Front to back, each event deleted before the next: clear() leaves the order to
    // the library.
    for (std::unique_ptr<SpeechEvent>& event : events_) event.reset();
    events_.clear();
}

void SpeechQueue::silence() { voice().speak("", SPF_PURGEBEFORESPEAK); }

SpeechQueue& speechQueue() {
    static SpeechQueue queue;
    // Events still queued when the process exits are deleted then (registered after
    // the queue is made, so this runs before the queue goes, and after the sound
    // device the game opened before its first message was made).
    static const int clearedAtExit = std::atexit(clearSpeechQueue);
    (void)clearedAtExit;
    return queue;
}

SpeechEvent* speak(const char* message) { return speechQueue().speak(message); }
SpeechEvent* speakUnrecorded(const char* message) { return speechQueue().speakUnrecorded(message); }
void updateSpeech() { speechQueue().update(); }
void clearSpeechQueue() { speechQueue().clear(); }
void silenceVoice() { speechQueue().silence(); }
void createVoice() { speechQueue().createVoice(); }
void releaseVoice() { speechQueue().releaseVoice(); }
Voice& currentVoice() { return speechQueue().voice(); }
