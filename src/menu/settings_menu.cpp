#include "menu/settings_menu.h"

#include <iterator>
#include <memory>

#include "audio/sound_category.h"
#include "audio/sound_library.h"
#include "common/language.h"
#include "menu/hearing_settings.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "phrases/phrases.h"
#include "speech/speech_queue.h"
#include "speech/voice.h"

namespace {

struct SettingEntry {
    Setting setting;
    Said title;
};

const SettingEntry entries[] = {
    {Setting::speechVolume, Said::speechVolume},
    {Setting::mazeSoundsVolume, Said::mazeSoundsVolume},
    {Setting::walkerSoundsVolume, Said::walkerSoundsVolume},
    {Setting::rewardsVolume, Said::rewardsVolume},
    {Setting::speechRate, Said::speechRate},
    {Setting::listener, Said::listener},
    {Setting::paths, Said::soundPaths},
    {Setting::hrtf, Said::headphoneSound},
    {Setting::output, Said::output},
    {Setting::focus, Said::frontFocus},
    {Setting::footsteps, Said::footsteps},
    {Setting::caneSweep, Said::caneSweep},
    {Setting::wallAheadCue, Said::wallAheadCue},
    {Setting::mazeSounds, Said::mazeSounds},
    {Setting::rewards, Said::rewards},
    {Setting::voice, Said::voice},
    {Setting::language, Said::language},
};

constexpr int volumeStep = 10;  // percent
constexpr int rateStep = 20;    // words per minute

// A value entry's argument: its setting's place in `entries` and its place in that
// setting's choices, which are listed the same way whenever they are asked for.
constexpr int choicesPerSetting = 1 << 16;

int valueArgument(int entry, int choice) { return entry * choicesPerSetting + choice; }

// The player's language, such as "en" from "en_GB.UTF-8", whose voices are listed first.
std::string playerLanguage() {
    const std::string code = requestedLanguage();
    return code.substr(0, code.find('_'));
}

void (*languageChosen)(MenuSystem* menuSystem) = nullptr;

bool isVolume(Setting setting) {
    return setting == Setting::speechVolume || setting == Setting::mazeSoundsVolume ||
           setting == Setting::walkerSoundsVolume || setting == Setting::rewardsVolume;
}

std::string numberWords(Setting setting, int value) {
    return setting == Setting::speechRate ? wordsPerMinute(value) : percentWords(value);
}

void applySetting(Setting setting) {
    if (isVolume(setting)) applyVolumeSettings();
    applyHearingSetting(setting);
    if (setting == Setting::language) applyLanguage();
    if (setting == Setting::speechRate || setting == Setting::voice || setting == Setting::speechVolume ||
        setting == Setting::language)
        currentVoice().applySettings();
}

std::string settingHelp(const SettingEntry& entry) {
    return settingNow(entry.title, currentSettingWords(entry.setting));
}

void chooseValue(jMenuItem*, MenuSystem* menuSystem, int argument) {
    const int entry = argument / choicesPerSetting, choice = argument % choicesPerSetting;
    if (argument < 0 || entry >= static_cast<int>(std::size(entries))) return;
    const Setting setting = entries[entry].setting;
    const std::vector<SettingChoice> choices = settingChoices(setting);
    if (choice >= static_cast<int>(choices.size()) || !setSetting(setting, choices[choice].value)) return;
    applySetting(setting);
    if (setting == Setting::language && languageChosen && menuSystem) languageChosen(menuSystem);
    speak(phrase(saveSettingsFile() ? Said::saved : Said::notSaved));
    jMenuItem* list = menuSystem && !menuSystem->menuPath.empty() ? menuSystem->menuPath.back() : nullptr;
    if (!menuSystem || !list) return;
    list->helpText = settingHelp(entries[entry]);
    // Back to the list of settings, on the setting just changed.
    menuSystem->menuPath.pop_back();
    menuSystem->enterMenu(menuSystem->menuPath.empty() ? menuSystem->rootMenu.get()
                                                       : menuSystem->menuPath.back());
    menuSystem->selectItem(list);
}

}  // namespace

std::vector<SettingChoice> settingChoices(Setting setting) {
    std::vector<SettingChoice> choices = hearingChoices(setting);
    if (!choices.empty()) return choices;  // output, front focus and the cue switches
    if (isVolume(setting)) {
        for (int percent = 0; percent <= 100; percent += volumeStep)
            choices.push_back({std::to_string(percent), numberWords(setting, percent)});
    } else if (setting == Setting::speechRate) {
        const SettingInfo& info = settingInfo(setting);
        for (int rate = info.low; rate <= info.high; rate += rateStep)
            choices.push_back({std::to_string(rate), numberWords(setting, rate)});
    } else if (setting == Setting::listener) {
        choices = {{"walker", phrase(Said::turnsWithWalker)}, {"north", phrase(Said::facesNorth)}};
    } else if (setting == Setting::voice) {
        for (const VoiceChoice& v : espeakVoiceChoices(playerLanguage())) choices.push_back({v.value, v.title});
    } else if (setting == Setting::language) {
        choices.push_back({"auto", phrase(Said::systemLanguage)});
        for (const LanguageInfo& language : shippedLanguages()) choices.push_back({language.code, language.ownName});
    } else if (setting == Setting::speechBackend) {
        choices = {{"espeak", phrase(Said::espeakVoices)},
                   {"speechd", phrase(Said::speechDispatcher)},
                   {"none", phrase(Said::noVoice)}};
    } else {
        choices = {{"on", phrase(Said::on)}, {"off", phrase(Said::off)}};
    }
    return choices;
}

std::string currentSettingWords(Setting setting) {
    const std::string& value = settingValue(setting);
    for (const SettingChoice& choice : settingChoices(setting))
        if (choice.value == value) return choice.words;
    return settingInfo(setting).isNumber() ? numberWords(setting, settingNumber(setting)) : value;
}

void whenLanguageChosen(void (*remake)(MenuSystem* menuSystem)) { languageChosen = remake; }

std::unique_ptr<jMenuItem> buildSettingsMenu() {
    auto menu = std::make_unique<jMenuItem>(phrase(Said::settings), phrase(Said::settingsHelp));
    for (int e = 0; e < static_cast<int>(std::size(entries)); ++e) {
        const SettingEntry& entry = entries[e];
        jMenuItem* list = menu->appendChild(
            std::make_unique<jMenuItem>(phrase(entry.title), settingHelp(entry).c_str()));
        const std::vector<SettingChoice> choices = settingChoices(entry.setting);
        for (int c = 0; c < static_cast<int>(choices.size()); ++c) {
            list->addChild(choices[c].words.c_str(), chooseValue, valueArgument(e, c), "");
            list->lastChild()->explanation = choices[c].explanation;
        }
    }
    return menu;
}
