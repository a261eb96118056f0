#include "speech/speech_queue.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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

std::deque<SpeechEvent*>& speechQueue() {
    static std::deque<SpeechEvent*> queue;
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
        std::printf("No text-to-speech voice could be started; messages are only printed here.\n");
}

void releaseVoice() {
    delete voice;
    voice = nullptr;
}

SpeechEvent* speakUnrecorded(const char* message) {
    auto* event = new SpeechEvent(message);
    speechQueue().push_back(event);
    return event;
}

SpeechEvent* speak(const char* message) {
    if (!isRewardMessage(message)) messageHistory().record(message);
    return speakUnrecorded(message);
}

void updateSpeech() {
    std::deque<SpeechEvent*>& queue = speechQueue();
    for (auto it = queue.begin(); it != queue.end();) {
        SpeechEvent* event = *it;
        if (!event->isDone()) {
            ++it;
            continue;
        }
        std::printf("deleting sound event %s: \n", event->text.c_str());
        delete event;
        it = queue.erase(it);
    }
    if (!queue.empty()) queue.front()->start();
}

void clearSpeechQueue() {
    std::deque<SpeechEvent*>& queue = speechQueue();
    for (SpeechEvent* event : queue) delete event;
    queue.clear();
}

void silenceVoice() {
    currentVoice().speak("", SPF_PURGEBEFORESPEAK);
}
