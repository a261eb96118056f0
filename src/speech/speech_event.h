#pragma once
// One message waiting in the speech queue: a recorded sound file when one exists for
// its text, otherwise text for the voice. Created, started, tested and destroyed on
// the game's thread.
#include <memory>
#include <string>

class Channel;
class Voice;

class SpeechEvent {
public:
    // Resolves the message: speech\T.wav, speech\T.mp3, T.wav, T.mp3 (an extension
    // already found anywhere in T is not appended again), else a text event, reading
    // T.txt when it exists. A text event is read by `voice`, which must outlive it.
    SpeechEvent(const char* message, Voice& voice);
    // Prints "deleting speech", then stops and deletes a recorded sound; for a text
    // event purges the voice, started or not.
    ~SpeechEvent();
    SpeechEvent(const SpeechEvent&) = delete;
    SpeechEvent& operator=(const SpeechEvent&) = delete;

    void start();   // only the first call acts
    bool isDone();  // started and finished

    int flags = 0;                   // speak flags of a text event
    std::unique_ptr<Channel> sound;  // null for a text event
    unsigned int streamNumber = 0;
    std::string text;                // the message, or for a text file its name
    bool started = false;

private:
    Voice& voice_;
};

// A message naming a sound of the rewards folder ("rewards\NAME"), played at the rewards
// level and kept out of the message history.
bool isRewardMessage(const std::string& message);
