#include "audio/sound_output.h"

#include "common/settings.h"

SoundOutput soundOutputSetting() {
    const std::string& output = settingValue(Setting::output);
    if (output == "mono") return SoundOutput::mono;
    if (output == "speakers" || !settingOn(Setting::hrtf)) return SoundOutput::panned;
    return SoundOutput::binaural;
}
