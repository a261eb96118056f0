#include "common/settings.h"

#include "common/console.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace {

const std::vector<std::string> onOff = {"on", "off"};

const std::vector<SettingInfo> table = {
    {Setting::speechVolume, "speech_volume", "VELDO_SPEECH_VOLUME", "100", 0, 100, {}},
    // Page Up can raise the maze sounds 6 dB above their own levels.
    {Setting::mazeSoundsVolume, "maze_sounds_volume", "VELDO_MAZE_VOLUME", "100", 0, 200, {}},
    {Setting::walkerSoundsVolume, "walker_sounds_volume", "VELDO_WALKER_VOLUME", "100", 0, 100, {}},
    {Setting::rewardsVolume, "rewards_volume", "VELDO_REWARDS_VOLUME", "100", 0, 100, {}},
    // espeak-ng's own default and range of words per minute.
    {Setting::speechRate, "speech_rate", "VELDO_RATE", "175", 80, 450, {}},
    {Setting::hrtf, "hrtf", "VELDO_HRTF", "on", 0, 0, onOff},
    {Setting::voice, "voice", "VELDO_VOICE", "en", 0, 0, {}},
    {Setting::paths, "paths", "VELDO_PATHS", "on", 0, 0, onOff},
    {Setting::listener, "listener", "VELDO_LISTENER", "walker", 0, 0, {"walker", "north"}},
    {Setting::speechBackend, "speech", "VELDO_SPEECH", "espeak", 0, 0, {"espeak", "speechd", "none"}},
    {Setting::output, "output", "VELDO_OUTPUT", "headphones", 0, 0, {"headphones", "speakers", "mono"}},
    {Setting::focus, "focus", "VELDO_FOCUS", "auto", 0, 0, {"auto", "on", "off"}},
    {Setting::footsteps, "footsteps", "VELDO_FOOTSTEPS", "on", 0, 0, onOff},
    {Setting::caneSweep, "cane_sweep", "VELDO_CANE_SWEEP", "on", 0, 0, onOff},
    {Setting::wallAheadCue, "wall_ahead_cue", "VELDO_WALL_AHEAD_CUE", "on", 0, 0, onOff},
    {Setting::mazeSounds, "maze_sounds", "VELDO_MAZE_SOUNDS", "on", 0, 0, onOff},
    {Setting::rewards, "rewards", "VELDO_REWARDS", "on", 0, 0, onOff},
    {Setting::language, "language", "VELDO_LANGUAGE", "auto", 0, 0, {}},
};

struct Store {
    std::array<std::string, settingCount> saved;
    std::array<std::optional<std::string>, settingCount> overridden;
    std::string filePath;
};

void readEnvironment(Store& into);

// Starts with the defaults and the environment, so that a backend used on its own
// (a test's child process) follows the environment too.
Store& store() {
    static Store instance = [] {
        Store fresh;
        for (const SettingInfo& info : table) fresh.saved[static_cast<int>(info.id)] = info.defaultValue;
        readEnvironment(fresh);
        return fresh;
    }();
    return instance;
}

int index(Setting setting) { return static_cast<int>(setting); }

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Why `value` is not allowed, for a console line.
std::string allowedValues(const SettingInfo& info) {
    if (info.isNumber())
        return "a whole number from " + std::to_string(info.low) + " to " + std::to_string(info.high);
    if (info.choices.empty()) return "a name on one line";
    std::string list;
    for (size_t i = 0; i < info.choices.size(); ++i) {
        if (i) list += i + 1 == info.choices.size() ? " or " : ", ";
        list += info.choices[i];
    }
    return list;
}

void readEnvironment(Store& into) {
    for (const SettingInfo& info : table) {
        const char* raw = std::getenv(info.environment);
        if (!raw || !*raw) continue;
        std::string value = normalizedSetting(info.id, raw);
        if (value.empty()) {
            consolePrint("Ignoring %s=%s: it must be %s.\n", info.environment, raw,
                        allowedValues(info).c_str());
            continue;
        }
        into.overridden[static_cast<int>(info.id)] = value;
    }
}

void useDefault(Setting setting) { store().saved[index(setting)] = settingInfo(setting).defaultValue; }

}  // namespace

const std::vector<SettingInfo>& allSettings() { return table; }

const SettingInfo& settingInfo(Setting setting) { return table[index(setting)]; }

const SettingInfo* findSetting(const std::string& key) {
    for (const SettingInfo& info : table)
        if (key == info.fileKey) return &info;
    return nullptr;
}

const std::string& settingValue(Setting setting) {
    const Store& s = store();
    const auto& over = s.overridden[index(setting)];
    return over ? *over : s.saved[index(setting)];
}

int settingNumber(Setting setting) {
    const std::string& value = settingValue(setting);
    char* end = nullptr;
    long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0') return std::atoi(settingInfo(setting).defaultValue);
    return static_cast<int>(number);
}

bool settingOn(Setting setting) { return settingValue(setting) == "on"; }

std::string normalizedSetting(Setting setting, const std::string& raw) {
    const SettingInfo& info = settingInfo(setting);
    std::string value = trimmed(raw);
    if (value.empty()) return "";
    if (info.isNumber()) {
        errno = 0;
        char* end = nullptr;
        long number = std::strtol(value.c_str(), &end, 10);
        if (*end != '\0' || errno == ERANGE || number < info.low || number > info.high) return "";
        return std::to_string(number);
    }
    if (info.choices.empty()) return value.find_first_of("\r\n") == std::string::npos ? value : "";
    std::string word = lowered(value);
    if (info.choices == onOff) {
        if (word == "1" || word == "yes" || word == "true") word = "on";
        if (word == "0" || word == "no" || word == "false") word = "off";
    }
    for (const std::string& choice : info.choices)
        if (word == choice) return choice;
    return "";
}

bool setSetting(Setting setting, const std::string& value) {
    std::string accepted = normalizedSetting(setting, value);
    if (accepted.empty()) return false;
    store().saved[index(setting)] = accepted;
    store().overridden[index(setting)].reset();
    return true;
}

void resetSettings() {
    Store& s = store();
    for (const SettingInfo& info : table) {
        s.saved[index(info.id)] = info.defaultValue;
        s.overridden[index(info.id)].reset();
    }
    s.filePath.clear();
}

void applySettingsEnvironment() { readEnvironment(store()); }

std::string settingsFilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home && *home ? home : ".") + "/.config";
    }
    return folder + "/veldo/settings.ini";
}

bool loadSettings(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) return true;
    std::FILE* file = std::filesystem::is_directory(path, error) ? nullptr : std::fopen(path.c_str(), "r");
    if (!file) {
        consolePrint("%s: the settings file cannot be read; using the default settings.\n",
                    path.c_str());
        return false;
    }
    std::string content;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, count);
    bool readFailed = std::ferror(file);
    std::fclose(file);
    if (readFailed) {
        consolePrint("%s: the settings file cannot be read; using the default settings.\n",
                    path.c_str());
        return false;
    }

    int lineNumber = 0;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = trimmed(content.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos || line.find('\0') != std::string::npos) {
            consolePrint("%s:%d: not a setting (expected name = value); line ignored.\n",
                        path.c_str(), lineNumber);
            continue;
        }
        std::string key = trimmed(line.substr(0, equals));
        std::string raw = trimmed(line.substr(equals + 1));
        const SettingInfo* info = findSetting(key);
        if (!info) {
            consolePrint("%s:%d: there is no setting named \"%s\"; line ignored.\n", path.c_str(),
                        lineNumber, key.c_str());
            continue;
        }
        std::string value = normalizedSetting(info->id, raw);
        if (value.empty()) {
            consolePrint("%s:%d: %s must be %s, not \"%s\"; using the default %s.\n", path.c_str(),
                        lineNumber, key.c_str(), allowedValues(*info).c_str(), raw.c_str(),
                        info->defaultValue);
            useDefault(info->id);
            continue;
        }
        store().saved[index(info->id)] = value;
    }
    return true;
}

bool saveSettings(const std::string& path) {
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    const std::string temporary = path + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    int failure = errno;
    bool written = file != nullptr;
    if (file) {
        std::string text = "# Veldo settings. Environment variables override these for one run.\n";
        for (const SettingInfo& info : table)
            text += std::string(info.fileKey) + " = " + store().saved[index(info.id)] + "\n";
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // The data reaches the disk before the rename makes it the settings file.
        written = std::fflush(file) == 0 && written;
        written = fsync(fileno(file)) == 0 && written;
        written = std::fclose(file) == 0 && written;
        if (!written) failure = errno;
    }
    if (written) {
        std::filesystem::rename(temporary, target, error);
        written = !error;
    }
    if (!written) {
        consolePrint("%s: the settings could not be saved (%s).\n", path.c_str(),
                    error ? error.message().c_str() : std::strerror(failure));
        if (file) std::filesystem::remove(temporary, error);
    }
    return written;
}

void startSettings() {
    std::string path = settingsFilePath();
    loadSettings(path);
    store().filePath = path;
}

bool saveSettingsFile() {
    if (store().filePath.empty()) store().filePath = settingsFilePath();
    return saveSettings(store().filePath);
}
