#pragma once
// A text read by the game's espeak-ng voice in the test's own process, through OpenAL's
// loopback device, as the game's settings (voice, language, rate) say.
#include <string>
#include <vector>

namespace testsupport {

// Each frame's loudest channel (full scale 1) at LoopbackAudio::sampleRate, from the
// moment the text is handed to the voice until it has finished; empty without a
// loopback device or espeak-ng.
std::vector<float> readByVoice(const std::string& text);

}  // namespace testsupport
