#include "support/scripted_voice.h"

unsigned int ScriptedVoice::speak(const char* text, int flags) {
    calls.push_back({text, flags});
    if (flags & SPF_PURGEBEFORESPEAK) state = SPRS_DONE;
    if (*text) state = SPRS_IS_SPEAKING;
    return static_cast<unsigned int>(calls.size());
}

int ScriptedVoice::runningState() {
    ++statusQueries;
    return state;
}
