#include <cstdio>

#include "common/console.h"
#include "speech/voice_backends.h"

namespace {

// What the Speech Dispatcher voice speaks through when the daemon cannot be reached.
Voice* openEmbeddedVoice() { return openEspeakVoice(); }

}  // namespace

std::unique_ptr<Voice> makeVoice(const std::string& name) {
    if (name == "espeak") return std::unique_ptr<Voice>(openEmbeddedVoice());
    if (name == "speechd") return std::unique_ptr<Voice>(openSpeechdVoice(openEmbeddedVoice));
    if (name == "none") return openNullVoice();
    consolePrint("Unknown voice backend %s; no voice.\n", name.c_str());
    return nullptr;
}
