// The Settings menu walked with the arrow keys: values spoken as words, a choice
// applied at once, saved to the settings file, "Saved", and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/device.h"
#include "audio/loopback.h"
#include "audio/sound_category.h"
#include "audio/sound_entity.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "menu/main_menu.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "menu/menu_test_support.h"
#include "menu/settings_menu.h"
#include "support/mounted_folder.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using namespace testsupport;

namespace {

using Texts = std::vector<std::string>;

class SettingsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        dropMazeList();
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        resetSettings();
        applyVolumeSettings();
    }
    void TearDown() override {
        dropMazeList();
        resetSettings();
        applyVolumeSettings();
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string savedFile() const { return readFile(config_.file("veldo/settings.ini")); }

    MenuState state_;
    MountedFolder base_;
    TempDir config_;
};

TEST_F(SettingsMenuTest, SitsBetweenRecordsAndQuitWithOneEntryPerSetting) {
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    const int count = menu.rootMenu->childCount();
    jMenuItem* settings = menu.rootMenu->childAt(count - 2);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(menu.rootMenu->childAt(count - 3)->title, "Records");
    EXPECT_EQ(settings->title, "Settings");
    EXPECT_EQ(menu.rootMenu->childAt(count - 1)->title, "Quit Korvath");
    Texts titles;
    for (const std::unique_ptr<jMenuItem>& entry : settings->children) {
        titles.push_back(entry->title);
        EXPECT_EQ(entry->callback, nullptr) << entry->title << " opens a list";
        EXPECT_GT(entry->childCount(), 1) << entry->title;
    }
    EXPECT_EQ(titles, (Texts{"Speech volume", "Maze sounds volume", "Walker sounds volume", "Rewards volume",
                             "Speech rate", "Listener", "Sound paths", "Headphone sound (HRTF)", "Output",
                             "Front focus", "Footsteps", "Cane sweep", "Wall-ahead cue", "Maze sounds", "Rewards",
                             "Voice", "Language"}));
}

TEST_F(SettingsMenuTest, ValuesAreSpokenAsWords) {
    struct Case {
        Setting setting;
        const char* first;
        const char* last;
        size_t count;
    } cases[] = {
        {Setting::speechVolume, "0 percent", "100 percent", 11},
        {Setting::mazeSoundsVolume, "0 percent", "100 percent", 11},
        {Setting::speechRate, "80 words per minute", "440 words per minute", 19},
        {Setting::listener, "Turns with the walker", "Faces north", 2},
        {Setting::paths, "On", "Off", 2},
        {Setting::hrtf, "On", "Off", 2},
        {Setting::output, "Headphones", "Mono", 3},
        {Setting::focus, "Automatic", "Off", 3},
        {Setting::footsteps, "On", "Off", 2},
        {Setting::caneSweep, "On", "Off", 2},
        {Setting::wallAheadCue, "On", "Off", 2},
        {Setting::mazeSounds, "On", "Off", 2},
        {Setting::rewards, "On", "Off", 2},
    };
    for (const Case& c : cases) {
        const std::vector<SettingChoice> choices = settingChoices(c.setting);
        ASSERT_EQ(choices.size(), c.count) << settingInfo(c.setting).fileKey;
        EXPECT_EQ(choices.front().words, c.first);
        EXPECT_EQ(choices.back().words, c.last);
        for (const SettingChoice& choice : choices)
            EXPECT_EQ(normalizedSetting(c.setting, choice.value), choice.value) << choice.words;
    }
    // The default rate is between the steps; it is still said in words.
    EXPECT_EQ(currentSettingWords(Setting::speechRate), "175 words per minute");
    EXPECT_EQ(currentSettingWords(Setting::listener), "Turns with the walker");
}

TEST_F(SettingsMenuTest, VoicesOfThePlayersLanguageComeFirst) {
    const char* saved = std::getenv("LANG");
    const std::string savedLang = saved ? saved : "";
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const char* lang : {"de_DE.UTF-8", "en_GB.UTF-8"}) {
        setenv("LANG", lang, 1);
        const std::vector<SettingChoice> voices = settingChoices(Setting::voice);
        ASSERT_GT(voices.size(), 10u) << "espeak-ng has many voices";
        EXPECT_EQ(voices.front().value.substr(0, 2), std::string(lang).substr(0, 2)) << voices.front().words;
        EXPECT_EQ(voices.front().words.find('_'), std::string::npos);
        bool english = false;
        for (const SettingChoice& v : voices) english = english || v.value == "en-us";
        EXPECT_TRUE(english);
    }
    if (saved) setenv("LANG", savedLang.c_str(), 1); else unsetenv("LANG");
}

TEST_F(SettingsMenuTest, ChoosingAValueAppliesSavesSaysSavedAndGoesBack) {
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    clearSpeechQueue();
    pressKey(menu, keyUp);  // around to "Quit Korvath"
    pressKey(menu, keyUp);
    EXPECT_EQ(queuedSpeech(), Texts{"Settings"});
    pressKey(menu, keyRight);
    EXPECT_EQ(queuedSpeech(), (Texts{"Use up and down to list settings, and right to change one", "Speech volume"}));
    pressKey(menu, keyDown);
    pressKey(menu, keyRight);
    EXPECT_EQ(queuedSpeech(),
              (Texts{"Maze sounds volume, now 100 percent. Use up and down to list the choices, and right to select",
                     "0 percent"}));
    for (int i = 0; i < 5; ++i) pressKey(menu, keyDown);
    EXPECT_EQ(queuedSpeech(), Texts{"50 percent"});
    pressKey(menu, keyRight);
    EXPECT_EQ(queuedSpeech(), (Texts{"", "Saved", "Use up and down to list settings, and right to change one",
                                     "Maze sounds volume"}));
    EXPECT_EQ(settingNumber(Setting::mazeSoundsVolume), 50);
    EXPECT_DOUBLE_EQ(categoryLevel(SoundCategory::mazeSounds), 0.5);
    EXPECT_NE(savedFile().find("maze_sounds_volume = 50\n"), std::string::npos) << savedFile();
    EXPECT_EQ(menu.currentMenu->title, "Settings");

    // Entering again says the new value.
    pressKey(menu, keyRight);
    EXPECT_EQ(queuedSpeech().front(),
              "Maze sounds volume, now 50 percent. Use up and down to list the choices, and right to select");
    // Left goes back without changing anything.
    pressKey(menu, keyLeft);
    EXPECT_EQ(settingNumber(Setting::mazeSoundsVolume), 50);
}

TEST_F(SettingsMenuTest, ListenerAndHrtfAreChosenByWord) {
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    jMenuItem* settings = menu.rootMenu->childAt(menu.rootMenu->childCount() - 2);
    ASSERT_EQ(settings->title, "Settings");
    struct Case {
        int entry;
        int choice;
        Setting setting;
        const char* value;
    } cases[] = {
        {5, 1, Setting::listener, "north"},
        {7, 1, Setting::hrtf, "off"},
        {6, 1, Setting::paths, "off"},
        {4, 0, Setting::speechRate, "80"},
    };
    for (const Case& c : cases) {
        jMenuItem* list = settings->childAt(c.entry);
        menu.menuPath = {settings, list};
        menu.currentMenu = list;
        list->childAt(c.choice)->trigger(&menu);
        EXPECT_EQ(settingValue(c.setting), c.value) << list->title;
        EXPECT_NE(savedFile().find(std::string(settingInfo(c.setting).fileKey) + " = " + c.value + "\n"),
                  std::string::npos);
        EXPECT_EQ(menu.currentMenu, settings);
        EXPECT_EQ(menu.selectedItem, list);
    }
}

// Output, front focus and the cue switches: stepping through the values says each one's
// words and then what choosing it does.
TEST_F(SettingsMenuTest, HearingValuesSayWhatTheyDo) {
    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    struct Case {
        int entry;
        const char* entering;  // the list's help, up to its usual ending
        Texts values;          // each value's words and what it does, in order
    } cases[] = {
        {8, "Output, now Headphones",
         {"Headphones", "Binaural sound for headphones: every sound around you, ahead, behind and to either side",
          "Speakers",
          "Plain stereo for two speakers: left and right by the speakers, ahead and behind by the front focus",
          "Mono",
          "One signal, the same in both ears, for one ear or one speaker: turn toward a sound to hear it louder and "
          "brighter. The cane's left probe sounds a fifth lower than its right"}},
        {9, "Front focus, now Automatic",
         {"Automatic", "On with speakers and mono; off with headphones, whose binaural sound tells ahead from behind",
          "On",
          "A sound ahead of you is louder and brighter than one to your side, and one behind you quieter and duller: "
          "turn toward a sound to hear it best",
          "Off", "A sound is as loud behind you as ahead"}},
        {10, "Footsteps, now On",
         {"On", "Your footsteps are heard while you walk", "Off", "Silent; every other sound plays on"}},
        {11, "Cane sweep, now On",
         {"On", "The cane taps the floor and smacks the walls ahead to your right and left", "Off",
          "Silent; every other sound plays on"}},
        {12, "Wall-ahead cue, now On",
         {"On", "The cane smacks a wall straight ahead before you reach it", "Off",
          "Silent; every other sound plays on"}},
        {13, "Maze sounds, now On",
         {"On", "The maze's own sounds play, such as the exit's bell", "Off", "Silent; every other sound plays on"}},
        {14, "Rewards, now On",
         {"On", "A sound plays when you find the exit", "Off", "Silent; every other sound plays on"}},
    };
    jMenuItem* settings = menu.rootMenu->childAt(menu.rootMenu->childCount() - 2);
    ASSERT_EQ(settings->title, "Settings");
    for (const Case& c : cases) {
        jMenuItem* list = settings->childAt(c.entry);
        ASSERT_NE(list, nullptr);
        SCOPED_TRACE(list->title);
        menu.menuPath = {settings};
        menu.currentMenu = settings;
        menu.selectItem(list);
        clearSpeechQueue();
        pressKey(menu, keyRight);
        Texts heard = queuedSpeech();
        ASSERT_EQ(heard.size(), 3u);
        EXPECT_EQ(heard[0], std::string(c.entering) + ". Use up and down to list the choices, and right to select");
        Texts values(heard.begin() + 1, heard.end());
        for (size_t v = 1; v < c.values.size() / 2; ++v) {
            pressKey(menu, keyDown);
            const Texts next = queuedSpeech();
            values.insert(values.end(), next.begin(), next.end());
        }
        EXPECT_EQ(values, c.values);
    }
}

// Choosing an output reaches the open sound device at once: a noise east of the listener
// is one signal in both channels after "Mono", and on the right only after "Speakers".
TEST_F(SettingsMenuTest, ChoosingAnOutputSwitchesTheOpenDevice) {
    providerList().clear();
    mountFolder((sourceDir() + "/tests/fixtures/audio").c_str());
    LoopbackAudio audio(SoundOutput::binaural);
    ASSERT_TRUE(audio.isOpen());
    const float position[3] = {5.5f, 0.25f, 5.5f}, forward[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    setListener(position, nullptr, forward, up);
    auto noise = std::make_unique<SoundEntity>(1, 0, 8.5f, 0.25f, 5.5f, 0, "maze", 255.0f, 0, 0, "noise.wav");
    // Frames whose channels differ, and the left and right levels, over a tenth of a second.
    struct Heard {
        int differing = 0;
        double left = 0, right = 0;
    };
    auto listen = [&] {
        audio.render(2205);
        const std::vector<float> mix = audio.render(4410);
        Heard h;
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            h.differing += mix[i] != mix[i + 1];
            h.left += double(mix[i]) * mix[i];
            h.right += double(mix[i + 1]) * mix[i + 1];
        }
        return h;
    };
    ASSERT_GT(listen().differing, 2000) << "binaural to begin with";

    MenuSystem menu(nullptr, menuArrows());
    buildTestMainMenu(menu);
    jMenuItem* settings = menu.rootMenu->childAt(menu.rootMenu->childCount() - 2);
    ASSERT_EQ(settings->title, "Settings");
    jMenuItem* output = settings->childAt(8);
    ASSERT_EQ(output->title, "Output");
    auto choose = [&](int value) {
        menu.menuPath = {settings, output};
        menu.currentMenu = output;
        output->childAt(value)->trigger(&menu);
    };
    choose(2);
    EXPECT_EQ(settingValue(Setting::output), "mono");
    EXPECT_NE(savedFile().find("output = mono\n"), std::string::npos) << savedFile();
    const Heard mono = listen();
    EXPECT_EQ(mono.differing, 0);
    EXPECT_GT(mono.left, 1.0);
    EXPECT_FALSE(audio.hrtfEnabled());
    choose(1);
    const Heard speakers = listen();
    EXPECT_GT(speakers.right, 100 * speakers.left);
    noise.reset();
    providerList().clear();
}

}  // namespace
