#include "common/console.h"
#include "common/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/paths.h"

using testsupport::readFile;
using testsupport::TempDir;

namespace {

// Every test starts from the defaults with none of the settings' variables set.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        for (const SettingInfo& info : allSettings()) unsetenv(info.environment);
        resetSettings();
    }
    // Loads `content` as a settings file; returns what was printed.
    std::string load(const std::string& content, bool* result = nullptr) {
        path_ = dir_.write("settings.ini", content);
        ConsoleCapture capture;
        bool loaded = loadSettings(path_);
        if (result) *result = loaded;
        return capture.text();
    }
    TempDir dir_;
    std::string path_;
};

// A value other than the default for every setting.
std::string otherValue(const SettingInfo& info) {
    if (info.isNumber()) return std::to_string(info.low + 1);
    if (info.choices.empty()) return "de";
    return info.choices.back();
}

TEST_F(SettingsTest, EveryValueSurvivesSavingAndLoading) {
    for (const SettingInfo& info : allSettings()) {
        ASSERT_NE(otherValue(info), info.defaultValue) << info.fileKey;
        ASSERT_TRUE(setSetting(info.id, otherValue(info))) << info.fileKey;
    }
    const std::string path = dir_.file("deep/folder/settings.ini");
    ASSERT_TRUE(saveSettings(path)) << "the missing folders are made";
    resetSettings();
    EXPECT_EQ(settingValue(Setting::speechRate), "175");
    ConsoleCapture capture;
    ASSERT_TRUE(loadSettings(path));
    EXPECT_EQ(capture.text(), "");
    for (const SettingInfo& info : allSettings())
        EXPECT_EQ(settingValue(info.id), otherValue(info)) << info.fileKey;
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(SettingsTest, AMissingFileMeansDefaultsAndNoMessage) {
    ConsoleCapture capture;
    EXPECT_TRUE(loadSettings(dir_.file("none/settings.ini")));
    EXPECT_EQ(capture.text(), "");
    for (const SettingInfo& info : allSettings())
        EXPECT_EQ(settingValue(info.id), info.defaultValue) << info.fileKey;
    EXPECT_EQ(settingNumber(Setting::mazeSoundsVolume), 100);
    EXPECT_TRUE(settingOn(Setting::hrtf));
}

TEST_F(SettingsTest, SavingReplacesTheOldFileWholeOrNotAtAll) {
    const std::string path = dir_.write("settings.ini", "speech_rate = 300\n");
    ASSERT_TRUE(setSetting(Setting::speechRate, "200"));
    ASSERT_TRUE(saveSettings(path));
    EXPECT_NE(readFile(path).find("speech_rate = 200\n"), std::string::npos);

    // The temporary file cannot be written (a folder is in its place): the old file
    // stays as it was, the folder is left alone, and one line says so.
    const std::string before = readFile(path);
    std::filesystem::create_directory(path + ".new");
    ASSERT_TRUE(setSetting(Setting::speechRate, "100"));
    ConsoleCapture capture;
    EXPECT_FALSE(saveSettings(path));
    std::string printed = capture.text();
    EXPECT_EQ(readFile(path), before);
    EXPECT_TRUE(std::filesystem::is_directory(path + ".new"));
    EXPECT_EQ(printed.find(path + ": the settings could not be saved"), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST_F(SettingsTest, SavingNeverFollowsTheOldFileThroughALink) {
    // A rename replaces the link itself: the file it pointed at keeps its content.
    const std::string elsewhere = dir_.write("elsewhere.ini", "speech_rate = 300\n");
    const std::string path = dir_.file("settings.ini");
    std::filesystem::create_symlink(elsewhere, path);
    ASSERT_TRUE(saveSettings(path));
    EXPECT_EQ(readFile(elsewhere), "speech_rate = 300\n");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
}

struct BadLine {
    const char* name;
    const char* line;
    const char* expectedMessage;  // after "<file>:2: "
    Setting setting;              // at its default afterwards
};

const BadLine badLines[] = {
    {"no equals sign", "speech_rate 200", "not a setting (expected name = value); line ignored.",
     Setting::speechRate},
    {"unknown name", "speed = 200", "there is no setting named \"speed\"; line ignored.",
     Setting::speechRate},
    {"number above the range", "speech_rate = 9999",
     "speech_rate must be a whole number from 80 to 450, not \"9999\"; using the default 175.",
     Setting::speechRate},
    {"number below the range", "rewards_volume = -10",
     "rewards_volume must be a whole number from 0 to 100, not \"-10\"; using the default 100.",
     Setting::rewardsVolume},
    {"not a number", "speech_volume = loud",
     "speech_volume must be a whole number from 0 to 100, not \"loud\"; using the default 100.",
     Setting::speechVolume},
    {"number with trailing text", "maze_sounds_volume = 50%",
     "maze_sounds_volume must be a whole number from 0 to 200, not \"50%\"; using the default 100.",
     Setting::mazeSoundsVolume},
    {"huge number", "walker_sounds_volume = 99999999999999999999999",
     "walker_sounds_volume must be a whole number from 0 to 100, not "
     "\"99999999999999999999999\"; using the default 100.",
     Setting::walkerSoundsVolume},
    {"word not allowed", "listener = east",
     "listener must be walker or north, not \"east\"; using the default walker.",
     Setting::listener},
    {"empty value", "speech =",
     "speech must be espeak, speechd or none, not \"\"; using the default espeak.",
     Setting::speechBackend},
    {"empty voice", "voice = ", "voice must be a name on one line, not \"\"; using the default en.",
     Setting::voice},
    {"on/off not allowed", "hrtf = maybe", "hrtf must be on or off, not \"maybe\"; using the default on.",
     Setting::hrtf},
    {"output not allowed", "output = surround",
     "output must be headphones, speakers or mono, not \"surround\"; using the default headphones.",
     Setting::output},
    {"focus is not an on/off switch", "focus = 1",
     "focus must be auto, on or off, not \"1\"; using the default auto.", Setting::focus},
    {"cue switch not allowed", "wall_ahead_cue = quiet",
     "wall_ahead_cue must be on or off, not \"quiet\"; using the default on.", Setting::wallAheadCue},
};

TEST_F(SettingsTest, EachBadLineGivesOneMessageAndTheDefault) {
    for (const BadLine& bad : badLines) {
        SCOPED_TRACE(bad.name);
        resetSettings();
        // A good earlier line of the same setting does not survive a bad line naming it;
        // the lines around it are still read.
        const SettingInfo& info = settingInfo(bad.setting);
        const std::string earlier = std::string(info.fileKey) + " = " + otherValue(info);
        bool loaded = false;
        std::string printed = load(earlier + "\n" + bad.line + "\npaths = off\n", &loaded);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(printed, path_ + ":2: " + bad.expectedMessage + "\n");
        const bool namesTheSetting = std::string(bad.expectedMessage).find("default") != std::string::npos;
        EXPECT_EQ(settingValue(bad.setting), namesTheSetting ? info.defaultValue : otherValue(info));
        EXPECT_EQ(settingValue(Setting::paths), "off");
    }
}

TEST_F(SettingsTest, CommentsBlankLinesSpacesAndCaseAreAccepted) {
    std::string printed = load(
        "# comment\n; another\n\n  speech_rate=220  \r\nhrtf = OFF\nlistener\t=\tnorth\n"
        "voice = en-us\nrewards_volume = 0\nspeech = none");
    EXPECT_EQ(printed, "");
    EXPECT_EQ(settingNumber(Setting::speechRate), 220);
    EXPECT_FALSE(settingOn(Setting::hrtf));
    EXPECT_EQ(settingValue(Setting::listener), "north");
    EXPECT_EQ(settingValue(Setting::voice), "en-us");
    EXPECT_EQ(settingNumber(Setting::rewardsVolume), 0);
    EXPECT_EQ(settingValue(Setting::speechBackend), "none") << "a last line without a newline";
}

TEST_F(SettingsTest, AFileThatCannotBeReadGivesOneLineAndDefaults) {
    const std::string path = dir_.file("settings.ini");
    std::filesystem::create_directory(path);
    ASSERT_TRUE(setSetting(Setting::speechRate, "300"));
    resetSettings();
    ConsoleCapture capture;
    EXPECT_FALSE(loadSettings(path));
    EXPECT_EQ(capture.text(),
              path + ": the settings file cannot be read; using the default settings.\n");
    EXPECT_EQ(settingNumber(Setting::speechRate), 175);
}

TEST_F(SettingsTest, BinaryGarbageNeverCrashesAndLeavesDefaults) {
    std::string garbage("\x00\xff=\x01\n=\n==\nspeech_rate=\x00" "90\n\xef\xbb\xbfhrtf=off\n", 30);
    std::string printed = load(garbage);
    EXPECT_NE(printed, "");
    EXPECT_EQ(settingNumber(Setting::speechRate), 175);
}

TEST_F(SettingsTest, TheEnvironmentOverridesTheFileForThisRunOnly) {
    setenv("VELDO_RATE", "300", 1);
    setenv("VELDO_HRTF", "0", 1);
    setenv("VELDO_LISTENER", "sideways", 1);  // not allowed: one line, the file's value
    setenv("VELDO_VOICE", "", 1);             // empty: as if unset
    load("speech_rate = 200\nhrtf = on\nlistener = north\nvoice = de\n");
    ConsoleCapture capture;
    applySettingsEnvironment();
    EXPECT_EQ(capture.text(), "Ignoring VELDO_LISTENER=sideways: it must be walker or north.\n");
    EXPECT_EQ(settingNumber(Setting::speechRate), 300);
    EXPECT_FALSE(settingOn(Setting::hrtf));
    EXPECT_EQ(settingValue(Setting::listener), "north");
    EXPECT_EQ(settingValue(Setting::voice), "de");

    // Saving writes the file's values, not the overrides.
    ASSERT_TRUE(setSetting(Setting::paths, "off"));
    ASSERT_TRUE(saveSettings(path_));
    const std::string saved = readFile(path_);
    EXPECT_NE(saved.find("speech_rate = 200\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("hrtf = on\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("paths = off\n"), std::string::npos) << saved;

    // A value the player chooses replaces the override, and is saved.
    ASSERT_TRUE(setSetting(Setting::speechRate, "240"));
    EXPECT_EQ(settingNumber(Setting::speechRate), 240);
    ASSERT_TRUE(saveSettings(path_));
    EXPECT_NE(readFile(path_).find("speech_rate = 240\n"), std::string::npos);
}

TEST_F(SettingsTest, SetSettingRefusesValuesOutsideTheRange) {
    struct Case {
        Setting setting;
        const char* value;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {Setting::speechVolume, "0", "0"},        {Setting::speechVolume, "100", "100"},
        {Setting::speechVolume, "101", nullptr},  {Setting::mazeSoundsVolume, "200", "200"},
        {Setting::mazeSoundsVolume, "201", nullptr}, {Setting::speechRate, "79", nullptr},
        {Setting::speechRate, "80", "80"},        {Setting::speechRate, "450", "450"},
        {Setting::hrtf, "1", "on"},               {Setting::hrtf, "false", "off"},
        {Setting::paths, "On", "on"},             {Setting::speechBackend, "speechd", "speechd"},
        {Setting::speechBackend, "festival", nullptr}, {Setting::voice, "a\nb", nullptr},
    };
    for (const Case& c : cases) {
        resetSettings();
        SCOPED_TRACE(std::string(settingInfo(c.setting).fileKey) + " = " + c.value);
        EXPECT_EQ(setSetting(c.setting, c.value), c.stored != nullptr);
        EXPECT_EQ(settingValue(c.setting), c.stored ? c.stored : settingInfo(c.setting).defaultValue);
    }
}

TEST_F(SettingsTest, TheFileLivesInTheXdgConfigFolder) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/config", 1);
    EXPECT_EQ(settingsFilePath(), "/config/veldo/settings.ini");
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(settingsFilePath(), "/home/player/.config/veldo/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFilePath(), "/home/player/.config/veldo/settings.ini");
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
