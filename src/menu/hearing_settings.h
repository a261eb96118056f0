#pragma once
// The settings of what is heard in the Settings menu: the output, the front focus and
// the cue switches, each value with what choosing it does.
#include <vector>

#include "common/settings.h"
#include "menu/settings_menu.h"

// The values the menu offers for one of these settings, in menu order; empty for any
// other setting.
std::vector<SettingChoice> hearingChoices(Setting setting);

// Puts a setting just chosen to work on the open sound device where it takes effect at
// once (the output, and HRTF with headphones); the others are read as sounds play.
void applyHearingSetting(Setting setting);
