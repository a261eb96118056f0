#pragma once
// The speech queue: messages spoken one after another, and the process-wide voice.
// Everything here runs on the game's thread.
#include <deque>
#include <memory>

class SpeechEvent;
class Voice;

// The process-wide voice, null when none could be created; tests may set a double.
extern Voice* voice;
// The voice the queue speaks with: `voice`, or the silent one (backend "none") when
// there is none.
Voice& currentVoice();

// Makes the voice the speech backend setting names (makeVoice); null when it cannot
// start.
void createVoice();
void releaseVoice();
// Queues the message and records it in the message history, but for reward sounds. The
// event returned belongs to the queue.
SpeechEvent* speak(const char* message);
// The same without recording it (a repeated message).
SpeechEvent* speakUnrecorded(const char* message);
void updateSpeech();                      // once per frame
void clearSpeechQueue();
void silenceVoice();

// The queued events, front first. Events still queued at process exit are deleted then.
std::deque<std::unique_ptr<SpeechEvent>>& speechQueue();
