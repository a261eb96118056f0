#pragma once
// The shipped sounds as the tests read them: straight from the files in base/.
#include <string>

#include "lib/synth.h"

// Full path of a file below base/.
std::string basePath(const std::string& relative);
// The samples of a shipped 44100 Hz WAV file (a failed expectation if it cannot be read).
Signal shippedSound(const std::string& relative);
