#pragma once
// Every setting of the game: its default, its allowed values, its key in the settings
// file and its environment variable. Backends and the game read settings here, never
// the environment.
//
// A setting's value comes from, in order: the environment variable (for this run only,
// never saved), the settings file, the default. Values are kept as the words the file
// holds ("on", "walker", "70"). Called from the program's main thread only.
#include <string>
#include <vector>

enum class Setting {
    speechVolume,        // percent, applied to the voice's stream and recorded messages
    mazeSoundsVolume,    // percent, the maze's own loops and beacons
    walkerSoundsVolume,  // percent, footsteps, wall smack and cane
    rewardsVolume,       // percent
    speechRate,          // words per minute
    hrtf,                // on / off
    voice,               // espeak-ng voice name
    paths,               // on / off: sound paths
    listener,            // walker (turns with the walker) / north (always faces north)
    speechBackend,       // espeak / speechd / none
    output,              // headphones / speakers / mono: how the mix reaches the ears
    focus,               // auto / on / off: front focus (auto: on unless the sound is binaural)
    footsteps,           // on / off: each switch silences its cue and only it
    caneSweep,           // on / off: the cane's probes to the right and left
    wallAheadCue,        // on / off: the cane's smack on a wall straight ahead
    mazeSounds,          // on / off: the maze's own loops and beacons
    rewards,             // on / off: the sound played when the exit is found
    language,            // auto (from the environment) / a language code such as "de"
};
constexpr int settingCount = 18;

struct SettingInfo {
    Setting id;
    const char* fileKey;
    const char* environment;
    const char* defaultValue;
    // Numbers: the inclusive range (low < high). Words: `choices` lists the allowed
    // ones. Neither (voice): any text without line breaks.
    int low;
    int high;
    std::vector<std::string> choices;
    bool isNumber() const { return low < high; }
};

// Every setting, in the order of the enum (and of the settings file).
const std::vector<SettingInfo>& allSettings();
const SettingInfo& settingInfo(Setting setting);
// The setting whose file key is `key`, or nullptr.
const SettingInfo* findSetting(const std::string& key);

// The value in use.
const std::string& settingValue(Setting setting);
// The value of a number setting (its default if the value is somehow not a number).
int settingNumber(Setting setting);
// True when an on/off setting is "on".
bool settingOn(Setting setting);

// The canonical form of `value` for the setting ("0" and "off" both give "off"), or
// an empty string when the setting does not allow it.
std::string normalizedSetting(Setting setting, const std::string& value);

// Sets the value chosen by the player for this run and for saving; it replaces an
// environment override. False (and nothing changed) when the value is not allowed.
bool setSetting(Setting setting, const std::string& value);

// Back to defaults with no overrides and no file (tests, and the start of a run).
void resetSettings();

// Reads the environment variables of every setting; each one set with an allowed value
// overrides the file for this run. A value not allowed prints one line and is ignored;
// an empty one counts as unset. The first use of any setting does this by itself.
void applySettingsEnvironment();

// The settings file: $XDG_CONFIG_HOME/veldo/settings.ini, or
// $HOME/.config/veldo/settings.ini when XDG_CONFIG_HOME is unset or empty.
std::string settingsFilePath();

// Reads `path` into the saved values. A missing file leaves the defaults; a file that
// cannot be read, and each line that is malformed, names no setting or holds a value
// not allowed, prints one console line naming the file and line and leaves that
// setting at its default. False only when an existing file could not be read.
bool loadSettings(const std::string& path);

// Writes the saved values (never environment overrides) to a temporary file beside
// `path` and renames it over `path`, so the old file stays whole if anything fails.
// Creates the folder when missing. False (with one console line) on failure.
bool saveSettings(const std::string& path);

// Loads the file at settingsFilePath() under the environment's overrides. Called once
// at start.
void startSettings();
// Saves to the file startSettings() read (settingsFilePath() if it never ran).
bool saveSettingsFile();
