#pragma once
// The cues: the sounds of the walker and of the game itself, one row each. The game loads
// every row (game_sound.h); the sound-making tool renders each row's file from a recipe
// of its own. Header-only, so that the tools can read it without the audio library.
#include <cstddef>
#include <iterator>
#include <optional>

#include "audio/sound_category.h"
#include "common/settings.h"

enum class Cue {
    smackSound,       // a step into a wall
    footstepSound,    // walking; its level follows the walker's steps
    tapSound,         // the cane on open floor
    sweepSmackSound,  // the cane on a wall
    editorStep,       // the editor's cursor onto open floor
    editorChime,      // the editor's cursor onto the start
    editorBell,       // the editor's cursor onto an exit: the exit bell's note
    tapLeftSound,         // in mono, the cane on open floor to the left: a fifth under tapSound
    sweepSmackLeftSound,  // in mono, the cane on a wall to the left: a fifth under sweepSmackSound
    wallAheadSound,       // the cane on a wall straight ahead
};

struct CueRow {
    Cue id;
    const char* file;  // below the base folder, with '\' separators, as the game loads it
    const char* name;  // the name its sound entity is given
    SoundCategory category;
    int level;         // the volume it plays at (0-255; 256: full); a ramp's top
    bool loops;        // its file is a loop, which sounds until stopped
    // Paused, not looping, from its loading until first played. Otherwise it is left as
    // every new sound starts: playing from the origin, looping, silent (level 0) until
    // the game gives it a level.
    bool waitsPaused;
    // The on/off setting that silences this cue and only it; none for a cue always heard.
    std::optional<Setting> switchedBy = std::nullopt;
    // In mono, where no second ear tells the sides, what a probe on the walker's left
    // plays in its place (a fifth lower); none for a cue without a side.
    std::optional<Cue> leftInMono = std::nullopt;
};

// Loaded in this order.
inline constexpr CueRow cueTable[] = {
    {Cue::smackSound, "player\\drip1.wav", "player smack", SoundCategory::walkerSounds, 192, false, false},
    {Cue::footstepSound, "sounds\\step2.wav", "player footsteps", SoundCategory::walkerSounds, 256, true, false,
     Setting::footsteps},
    {Cue::tapSound, "player\\sweep_tap.wav", "sweep no hit", SoundCategory::walkerSounds, 64, false, true,
     Setting::caneSweep, Cue::tapLeftSound},
    {Cue::sweepSmackSound, "player\\sweep_smack.wav", "sweep no hit", SoundCategory::walkerSounds, 128, false, true,
     Setting::caneSweep, Cue::sweepSmackLeftSound},
    {Cue::editorStep, "editor\\step.wav", "editor step", SoundCategory::walkerSounds, 192, false, true},
    {Cue::editorChime, "editor\\chime.wav", "editor chime", SoundCategory::walkerSounds, 192, false, true},
    {Cue::editorBell, "editor\\bell.wav", "editor bell", SoundCategory::walkerSounds, 192, false, true},
    {Cue::tapLeftSound, "player\\sweep_tap_left.wav", "sweep left tap", SoundCategory::walkerSounds, 64, false, true,
     Setting::caneSweep},
    {Cue::sweepSmackLeftSound, "player\\sweep_smack_left.wav", "sweep left smack", SoundCategory::walkerSounds, 128, false, true,
     Setting::caneSweep},
    {Cue::wallAheadSound, "player\\wall_ahead.wav", "sweep ahead smack", SoundCategory::walkerSounds, 128, false, true,
     Setting::wallAheadCue},
};

// Row k of the table is the cue numbered k, so that a cue finds its row at once.
constexpr bool cueTableInCueOrder() {
    for (std::size_t k = 0; k < std::size(cueTable); ++k)
        if (static_cast<std::size_t>(cueTable[k].id) != k) return false;
    return true;
}
static_assert(cueTableInCueOrder(), "cueTable lists the cues in the order of enum Cue");

constexpr const CueRow& cueRow(Cue cue) { return cueTable[static_cast<std::size_t>(cue)]; }
