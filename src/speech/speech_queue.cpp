#include "speech/speech_queue.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/console.h"
#include "common/settings.h"
#include "speech/message_history.h"
#include "speech/speech_event.h"
#include "speech/voice.h"

Voice* voice = nullptr;

Voice& currentVoice() {
    // Never destroyed: events still alive at exit purge the voice as they go.
    static Voice* silent = makeVoice("none").release();
    return voice ? *voice : *silent;
}

std::deque<std::unique_ptr<SpeechEvent>>& speechQueue() {
    static std::deque<std::unique_ptr<SpeechEvent>> queue;
    // Events still queued when the process exits are deleted then (registered after
    // the queue is made, so this runs before the queue goes, and after the sound
    // device the game opened before its first message was made).
    static const int clearedAtExit = std::atexit(clearSpeechQueue);
    (void)clearedAtExit;
    return queue;
}

void createVoice() {
    const std::string& backend = settingValue(Setting::speechBackend);
    // "none" makes no voice of its own: the queue speaks to the silent one.
    voice = backend == "none" ? nullptr : makeVoice(backend).release();
    if (voice == nullptr && backend != "none")
        consolePrint("No text-to-speech voice could be started; messages are only printed here.\n");
}

void releaseVoice() {
    delete voice;
    voice = nullptr;
}

SpeechEvent* speakUnrecorded(const char* message) {
    speechQueue().push_back(std::make_unique<SpeechEvent>(message));
    return speechQueue().back().get();
}

SpeechEvent* speak(const char* message) {
    if (!isRewardMessage(message)) messageHistory().record(message);
    return speakUnrecorded(message);
}

void updateSpeech() {
    std::deque<std::unique_ptr<SpeechEvent>>& queue = speechQueue();
    for (auto it = queue.begin(); it != queue.end();) {
        if (!(*it)->isDone()) {
            ++it;
            continue;
        }
        consolePrint("deleting sound event %s: \n", (*it)->text.c_str());
        it = queue.erase(it);
    }
    if (!queue.empty()) queue.front()->start();
}

void clearSpeechQueue() {
    // Front to back, each event deleted before the next: clear() leaves the order to
    // the library.
    std::deque<std::unique_ptr<SpeechEvent>>& queue = speechQueue();
    for (std::unique_ptr<SpeechEvent>& event : queue) event.reset();
    queue.clear();
}

void silenceVoice() {
    currentVoice().speak("", SPF_PURGEBEFORESPEAK);
}
