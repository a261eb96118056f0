#pragma once
// The "Settings" menu: one entry per setting, each a list of its values spoken as
// words. Choosing a value applies it at once, saves the settings file, says "Saved"
// and goes back to the list of settings.
#include <memory>
#include <string>
#include <vector>

#include "common/settings.h"

class jMenuItem;

struct SettingChoice {
    std::string value;  // as the settings file holds it
    std::string words;  // as the menu says it
    std::string explanation = "";  // what choosing it does, said after the words; may be empty
};

// The values the menu offers for a setting, in menu order.
std::vector<SettingChoice> settingChoices(Setting setting);
// The words for the setting's current value (its number and unit when the menu does
// not list it).
std::string currentSettingWords(Setting setting);

// What the shell does when the player has chosen a language, once it applies and before
// "Saved" is said: it makes the menu anew in that language (remakeMainMenu), so that
// "Saved" and everything after it is in the new language. Null: nothing.
class MenuSystem;
void whenLanguageChosen(void (*remake)(MenuSystem* menuSystem));

// The "Settings" menu, made anew from the current values.
std::unique_ptr<jMenuItem> buildSettingsMenu();
