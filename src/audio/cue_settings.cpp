#include "audio/cue_settings.h"

#include "audio/sound_output.h"

namespace {

struct CueSwitch {
    Cue cue;
    Setting setting;
};

// Every side probe of the cane answers to the cane sweep's switch, in either pitch; its
// smack on a wall straight ahead to a switch of its own.
constexpr CueSwitch switches[] = {
    {Cue::footstepSound, Setting::footsteps},
    {Cue::tapSound, Setting::caneSweep},
    {Cue::sweepSmackSound, Setting::caneSweep},
    {Cue::tapLeftSound, Setting::caneSweep},
    {Cue::sweepSmackLeftSound, Setting::caneSweep},
    {Cue::wallAheadSound, Setting::wallAheadCue},
};

struct LeftRow {
    Cue cue;
    Cue left;
};

constexpr LeftRow leftRows[] = {
    {Cue::tapSound, Cue::tapLeftSound},
    {Cue::sweepSmackSound, Cue::sweepSmackLeftSound},
};

}  // namespace

std::optional<Setting> cueSwitch(Cue cue) {
    for (const CueSwitch& s : switches)
        if (s.cue == cue) return s.setting;
    return std::nullopt;
}

Cue cueOnTheLeft(Cue cue) {
    if (soundOutputSetting() != SoundOutput::mono) return cue;
    for (const LeftRow& row : leftRows)
        if (row.cue == cue) return row.left;
    return cue;
}
