// The silent voice: the voice seam when no text-to-speech engine could start, or when
// chosen. Texts make no sound, so it is always done.
#include "speech/voice_backends.h"

namespace {

class NullVoice : public Voice {
public:
    unsigned int speak(const char*, int) override { return 0; }
    int runningState() override { return SPRS_DONE; }
};

}  // namespace

std::unique_ptr<Voice> openNullVoice() { return std::make_unique<NullVoice>(); }
