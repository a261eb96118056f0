#pragma once
// The speech queue: messages spoken one after another, never overlapping, and the
// voice that reads the text messages. One queue for the process (speechQueue()), made
// empty before the first use; events still queued at process exit are deleted then.
// Everything here runs on the game's thread.
#include <deque>
#include <functional>
#include <memory>
#include <string>

class SpeechEvent;
class Voice;

class SpeechQueue {
public:
    SpeechQueue();
    ~SpeechQueue();
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    // Queues the message (resolved, not started) and tells the listener. The event
    // returned belongs to the queue.
    SpeechEvent* speak(const char* message);
    // The same without telling the listener (a message said again).
    SpeechEvent* speakUnrecorded(const char* message);
    // Once per frame: retires every finished event, then starts the front one.
    void update();
    // Deletes every queued event, front to back (each stops its sound or purges the voice).
    void clear();
    // Purges the voice; the queue is not touched.
    void silence();

    // The voice text messages are read by: the installed one, or the silent voice.
    Voice& voice();
    // The installed voice (null: none, the silent one speaks).
    Voice* installedVoice() const { return voice_; }
    // Makes the voice the speech backend setting names and keeps it; with none
    // (backend "none", or one that cannot start) the silent one speaks.
    void createVoice();
    // Deletes the voice createVoice made; the silent one speaks from then on.
    void releaseVoice();
    // Installs a voice someone else owns (tests); returns the one installed before.
    Voice* useVoice(Voice* voice);

    // Told of every message speak() queues, before it is resolved.
    std::function<void(const std::string& message)> onSpoken;

    const std::deque<std::unique_ptr<SpeechEvent>>& events() const { return events_; }

private:
    std::deque<std::unique_ptr<SpeechEvent>> events_;
    std::unique_ptr<Voice> ownVoice_;
    Voice* voice_ = nullptr;
};

// The process's queue.
SpeechQueue& speechQueue();

// The queue's operations by the names the rest of the program uses.
SpeechEvent* speak(const char* message);
SpeechEvent* speakUnrecorded(const char* message);
void updateSpeech();
void clearSpeechQueue();
void silenceVoice();
void createVoice();
void releaseVoice();
Voice& currentVoice();
