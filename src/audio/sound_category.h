#pragma once
// Every sound belongs to one category, whose level the player sets (the volume
// settings). A category's level multiplies the volumes the game gives its channels;
// the speech level also sets the speech streams' level. Calls come from the game's
// thread.

enum class SoundCategory {
    speech,        // recorded and synthesized messages
    mazeSounds,    // the maze's own loops and beacons
    walkerSounds,  // footsteps, wall smack, cane
    rewards,       // the sound played when the exit is found
};

// Amplitude factor: 1 leaves the game's volumes as they are, 0.5 is 6 dB down. The
// sound library's top volume still caps a raised level.
void setCategoryLevel(SoundCategory category, double level);
double categoryLevel(SoundCategory category);

// While a category is held, its playbacks wait paused, new ones included; releasing it
// resumes exactly the playbacks the hold paused.
void holdCategory(SoundCategory category, bool held);
bool categoryHeld(SoundCategory category);

// Sets the four levels from the volume settings (percent of the game's own volume).
void applyVolumeSettings();

// The volume (percent) `steps` steps of 3 dB louder (steps > 0) or quieter, kept
// between -30 dB and +6 dB of the game's own level. A volume between steps moves to the
// nearest step first; 0 percent counts as below -30 dB.
int steppedVolume(int percent, int steps);
