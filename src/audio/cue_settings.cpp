#include "audio/cue_settings.h"

#include "audio/sound_output.h"

std::optional<Setting> cueSwitch(Cue cue) { return cueRow(cue).switchedBy; }

Cue cueOnTheLeft(Cue cue) {
    if (soundOutputSetting() != SoundOutput::mono) return cue;
    return cueRow(cue).leftInMono.value_or(cue);
}
