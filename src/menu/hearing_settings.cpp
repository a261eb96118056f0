#include "menu/hearing_settings.h"

#include "audio/sound_library.h"
#include "audio/sound_output.h"
#include "phrases/phrases.h"

namespace {

struct CueSwitchWords {
    Setting setting;
    Said explained;  // what the cue does while it is on
};

const CueSwitchWords cueSwitches[] = {
    {Setting::footsteps, Said::footstepsExplained},
    {Setting::caneSweep, Said::caneSweepExplained},
    {Setting::wallAheadCue, Said::wallAheadCueExplained},
    {Setting::mazeSounds, Said::mazeSoundsExplained},
    {Setting::rewards, Said::rewardsExplained},
};

SettingChoice choice(const char* value, Said words, Said explained) {
    return SettingChoice{value, phrase(words), phrase(explained)};
}

}  // namespace

std::vector<SettingChoice> hearingChoices(Setting setting) {
    if (setting == Setting::output)
        return {choice("headphones", Said::headphones, Said::headphonesExplained),
                choice("speakers", Said::speakers, Said::speakersExplained),
                choice("mono", Said::mono, Said::monoExplained)};
    if (setting == Setting::focus)
        return {choice("auto", Said::focusAuto, Said::focusAutoExplained),
                choice("on", Said::on, Said::focusOnExplained),
                choice("off", Said::off, Said::focusOffExplained)};
    for (const CueSwitchWords& cue : cueSwitches)
        if (cue.setting == setting)
            return {choice("on", Said::on, cue.explained), choice("off", Said::off, Said::cueOffExplained)};
    return {};
}

void applyHearingSetting(Setting setting) {
    if (setting == Setting::output || setting == Setting::hrtf)
        soundLibrary().setSoundOutput(soundOutputSetting());
}
