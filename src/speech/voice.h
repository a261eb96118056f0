#pragma once
// The text-to-speech voice as the speech queue uses it. Backends, picked by name with
// makeVoice(): "espeak" (espeak_voice.cpp, espeak-ng synthesizing into a PcmStream of
// the sound layer), "speechd" (speechd_voice.cpp, the player's Speech Dispatcher) and
// "none" (null_voice.cpp, silent). Tests have a scripted double.
// Every call comes from the game's thread; the voice speaks on threads of its own.
#include <memory>
#include <string>
#include <vector>

// Speak flags.
constexpr int SPF_ASYNC = 1;             // return at once; the voice reads on by itself
constexpr int SPF_PURGEBEFORESPEAK = 2;  // first drop everything said or queued
constexpr int SPF_IS_FILENAME = 4;       // the text is a file path below the mounted folders
constexpr int SPF_IS_XML = 8;            // the text is markup (read as SSML)

// Running states.
constexpr int SPRS_DONE = 1;
constexpr int SPRS_IS_SPEAKING = 2;

class Voice {
public:
    virtual ~Voice() = default;  // release: stops speaking at once
    // Queues `text` (UTF-8, bytes that are not UTF-8 read as Windows-1252) behind what
    // is being said, or first purges everything with SPF_PURGEBEFORESPEAK; an empty
    // text queues nothing. Texts are spoken whole, in the order given. Returns the
    // number of the queued stream (counting from 1).
    virtual unsigned int speak(const char* text, int flags) = 0;
    // SPRS_IS_SPEAKING from inside the speak call until the last queued text has
    // finished sounding; SPRS_DONE before any text, at once after a purge, and for a
    // text that makes no sound.
    virtual int runningState() = 0;
    // Takes the voice, speech rate and speech volume settings from now on, as far as
    // the backend has them (the volume of a voice played through the game's own sound
    // follows the sound categories instead).
    virtual void applySettings() {}
};

// Whether a synthesized utterance keeps the silence the synthesizer puts before its
// first sound, or starts a few milliseconds before that sound (speechOnsetLevelDb,
// speechOnsetMarginMs).
enum class LeadingSilence { dropped, kept };

// The espeak-ng voice on the open sound device, or null when there is no espeak-ng
// data or no sound device. At most one lives at a time. It speaks with the voice and
// speech rate settings.
Voice* openEspeakVoice(LeadingSilence leadingSilence = LeadingSilence::dropped);

// The Speech Dispatcher voice (libspeechd, no autospawn, the address libspeechd takes
// from SPEECHD_ADDRESS or the session). Never null and never blocks: it connects in the
// background. When the daemon cannot be reached, leaves a call unanswered too long
// (speechdConnectTimeoutMs while connecting, speechdAnswerTimeoutMs later) or dies, it
// prints one console line and speaks everything from then on, including texts cut
// short, through the voice `openFallback` opens.
Voice* openSpeechdVoice(Voice* (*openFallback)());

// A voice the player can choose: the voice setting's value and the name to speak.
struct VoiceChoice {
    std::string value;  // an espeak-ng voice name, such as "en-us"
    std::string title;  // such as "English (America)"
};
// The espeak-ng voices, those for `language` (such as "en") first, each group in
// espeak-ng's order. Empty without espeak-ng data.
std::vector<VoiceChoice> espeakVoiceChoices(const std::string& language);

// The voice backend called `name`: "espeak", "speechd" (falling back to espeak), or
// "none" (silent, always done). Null when the backend cannot start, and for any other
// name (with one console line).
std::unique_ptr<Voice> makeVoice(const std::string& name);
