#pragma once
// The cues as the player's settings shape them: the switch that silences each one, and
// the cue a probe on the walker's left plays when the mix is mono.
#include <optional>

#include "audio/cues.h"
#include "common/settings.h"

// The on/off setting that silences `cue` and only it; none for a cue always heard.
std::optional<Setting> cueSwitch(Cue cue);

// What a probe on the walker's left plays in place of `cue`: in mono, where no second
// ear tells the sides, the cue's left row (a fifth lower) when it has one; otherwise
// `cue` itself.
Cue cueOnTheLeft(Cue cue);
