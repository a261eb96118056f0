#include "support/voice_reading.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/loopback.h"
#include "common/console.h"
#include "speech/voice.h"
#include "support/game_process.h"

namespace testsupport {

std::vector<float> readByVoice(const std::string& text) {
    ConsoleCapture quiet;
    LoopbackAudio audio(false);
    std::unique_ptr<Voice> voice(openEspeakVoice());
    if (!audio.isOpen() || !voice) return {};
    voice->applySettings();
    voice->speak(text.c_str(), SPF_ASYNC);
    std::vector<float> frames;
    const int period = LoopbackAudio::sampleRate / 100;
    // Rendered in real time, slowly enough that the synthesizer is never behind.
    for (int n = 0; n < 3000 && (n < 20 || voice->runningState() != SPRS_DONE); ++n) {
        pause(0.01);
        const std::vector<float> mix = audio.render(period);
        for (size_t i = 0; i + 1 < mix.size(); i += 2)
            frames.push_back(std::max(std::fabs(mix[i]), std::fabs(mix[i + 1])));
    }
    return frames;
}

}  // namespace testsupport
