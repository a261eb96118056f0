#pragma once
// A voice for tests: records every speak call and answers the running state the test
// sets. Like the real voice, a text makes it speaking and a purge makes it done.
#include <string>
#include <vector>

#include "speech/voice.h"

class ScriptedVoice : public Voice {
public:
    struct Call {
        std::string text;
        int flags;
    };

    unsigned int speak(const char* text, int flags) override;
    int runningState() override;

    // The test ends the text being spoken.
    void finish() { state = SPRS_DONE; }

    std::vector<Call> calls;
    int state = SPRS_DONE;
    int statusQueries = 0;
};
