#pragma once
// The shipped sounds: where each one goes below base/ and how it is made.
#include <vector>

#include "synth.h"

struct SoundAsset {
    const char* path;    // below base/, with '/' separators
    bool loops;          // played looping by the game: must join itself seamlessly
    Signal (*render)();  // deterministic: same samples on every run
};

const std::vector<SoundAsset>& soundAssets();
