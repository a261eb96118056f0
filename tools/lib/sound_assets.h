#pragma once
// The shipped sounds: where each one goes below base/ and how it is made. The cues
// (audio/cues.h) come first, in their table's order, each from its row's file.
#include <string>
#include <vector>

#include "synth.h"

struct SoundAsset {
    std::string path;    // below base/, with '/' separators
    bool loops;          // played looping by the game: must join itself seamlessly
    Signal (*render)();  // deterministic: same samples on every run
};

const std::vector<SoundAsset>& soundAssets();

// Where a file the game names with '\' separators lies below base/.
std::string assetPath(const char* gameFile);
