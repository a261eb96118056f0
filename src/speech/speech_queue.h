#pragma once
// The speech queue: messages spoken one after another, and the process-wide voice.
class SpeechEvent;

void createVoice();
void releaseVoice();
SpeechEvent* speak(const char* message);  // the queue owns the event
void updateSpeech();                      // once per frame
void clearSpeechQueue();
void silenceVoice();
