// The real program in another language under Xvfb: the console's spoken lines are the
// translated texts, and the capture holds them read by that language's espeak-ng voice
// (its loudness from moment to moment matches the voice's own reading of the text, not
// the English voice's reading of it). A language chosen in the Settings menu is spoken
// at once and saved; a shipped maze's description is read in it; a language without a
// catalog is English with one console line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/loopback.h"
#include "common/console.h"
#include "common/language.h"
#include "common/settings.h"
#include "support/game_process.h"
#include "support/paths.h"
#include "support/voice_reading.h"

using testsupport::blockFontTga;
using testsupport::Game;
using testsupport::GameLaunch;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::waveLevels;

namespace {

// Loudness every 10 ms (root mean square of the frames' magnitudes).
std::vector<double> envelope(const std::vector<float>& frames, int rate) {
    std::vector<double> windows;
    const size_t window = static_cast<size_t>(rate / 100);
    for (size_t at = 0; window > 0 && at + window <= frames.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += double(frames[i]) * frames[i];
        windows.push_back(std::sqrt(sum / window));
    }
    return windows;
}

// The best correlation of `said` (cut to its audible part) with any stretch of `heard`.
double bestMatch(const std::vector<double>& heard, std::vector<double> said) {
    const double audible = 0.01 * *std::max_element(said.begin(), said.end());
    while (!said.empty() && said.back() < audible) said.pop_back();
    said.erase(said.begin(), std::find_if(said.begin(), said.end(), [&](double v) { return v >= audible; }));
    const size_t n = said.size();
    if (n < 50 || heard.size() < n) return -1;
    double meanSaid = 0;
    for (double v : said) meanSaid += v / n;
    double best = -1;
    for (size_t lag = 0; lag + n <= heard.size(); ++lag) {
        double meanHeard = 0;
        for (size_t i = 0; i < n; ++i) meanHeard += heard[lag + i] / n;
        double both = 0, h2 = 0, s2 = 0;
        for (size_t i = 0; i < n; ++i) {
            const double h = heard[lag + i] - meanHeard, s = said[i] - meanSaid;
            both += h * s;
            h2 += h * h;
            s2 += s * s;
        }
        if (h2 > 0 && s2 > 0) best = std::max(best, both / std::sqrt(h2 * s2));
    }
    return best;
}

// `text` read by espeak-ng in this process with the voice the game takes for `language`.
std::vector<double> readAloud(const std::string& text, const char* language) {
    resetSettings();
    setSetting(Setting::language, language);
    {
        ConsoleCapture quiet;
        startLanguage(testsupport::buildDir() + "/locale");
    }
    const std::vector<float> frames = testsupport::readByVoice(text);
    setSetting(Setting::language, "en");
    applyLanguage();
    resetSettings();
    return envelope(frames, LoopbackAudio::sampleRate);
}

// How well the capture up to `bytes` holds `text` as the voice of `language` reads it,
// against the English voice's reading of the same text.
struct VoiceMatch {
    double own = -1, english = -1;
};
VoiceMatch heardReadBy(const Game& game, size_t bytes, const std::string& text, const char* language) {
    const testsupport::WaveLevels heard = waveLevels(game.wavePath(), 0, bytes);
    const std::vector<double> captured = envelope(heard.frames, heard.rate);
    return {bestMatch(captured, readAloud(text, language)), bestMatch(captured, readAloud(text, "en"))};
}

class LanguagesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under Xvfb (tests/run_with_xvfb.sh)";
        // A shipped maze: in the base folder, words from the shipped file.
        dir.write("base/mazes/1_First_steps.maze",
                  readFile(testsupport::sourceDir() + "/base/mazes/1_First_steps.maze"));
        dir.write("base/qfont.tga", blockFontTga());
    }

    GameLaunch in(const char* language) {
        GameLaunch launch;
        launch.environment = {{"LANGUAGE", language}, {"XDG_DATA_HOME", dir.file("data")}};
        return launch;
    }

    TempDir dir;
};

const char* const germanGreeting = "Mit hoch und runter gehst du die Auswahl durch, mit rechts wählst du aus";

TEST_F(LanguagesEndToEnd, TheEnvironmentsGermanIsSpokenByTheGermanVoice) {
    Game game(dir, in("de"));
    ASSERT_NE(game.waitFor("speech event: Labyrinth laden\n"), std::string::npos) << game.console();
    const std::string start = game.console();
    const size_t greeting = start.find(std::string("speech event: ") + germanGreeting + "\n");
    ASSERT_NE(greeting, std::string::npos) << start;
    EXPECT_LT(greeting, start.find("speech event: Labyrinth laden\n"));
    EXPECT_EQ(start.find("Load Maze"), std::string::npos);
    EXPECT_EQ(start.find("No translation"), std::string::npos);
    EXPECT_EQ(start.find("Unknown voice"), std::string::npos);

    ASSERT_NE(game.waitFor(std::string("deleting sound event ") + germanGreeting + ": \n"), std::string::npos)
        << game.console();
    const size_t heardUpTo = readFile(game.wavePath()).size();
    ASSERT_TRUE(game.placeWindow());
    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0) << game.console();

    const VoiceMatch match = heardReadBy(game, heardUpTo, germanGreeting, "de");
    EXPECT_GT(match.own, 0.9) << "the greeting as the German voice reads it";
    EXPECT_GT(match.own, match.english + 0.2) << match.own << " against the English voice's " << match.english;
}

// Settings, Language, "Français": the menu and the voice switch at once, the choice is
// saved, the shipped maze's description is read in French, and the next start is French.
TEST_F(LanguagesEndToEnd, FrenchChosenInTheSettingsMenuAppliesAtOnceAndIsSaved) {
    {
        Game game(dir, in(""));
        ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
        ASSERT_TRUE(game.placeWindow());
        size_t mark = game.console().size();
        // Settings, its last entry (Language), and down its list to "Français".
        ASSERT_EQ(game.menuSteps({{"Up", "Quit Korvath"},
                                  {"Up", "Settings"},
                                  {"Right", "Speech volume"},
                                  {"Up", "Language"},
                                  {"Right", "The system's language"},
                                  {"Down", "English"},
                                  {"Down", "Deutsch"},
                                  {"Down", "Français"}},
                                 mark),
                  "")
            << game.console();
        mark = game.console().size();
        game.menuKey("Right");
        const std::string settingsHelp = "Haut et bas pour parcourir les réglages, droite pour en changer un";
        for (const std::string& said : {std::string("Enregistré"), settingsHelp, std::string("Langue")})
            ASSERT_NE(game.waitFor("speech event: " + said + "\n", mark, 5), std::string::npos)
                << said << "\n" << game.console();
        ASSERT_NE(game.waitFor("deleting sound event " + settingsHelp + ": \n", mark, 20), std::string::npos)
            << game.console();
        const size_t heardUpTo = readFile(game.wavePath()).size();

        // Back at the root, into the maze list and the shipped maze, all in French.
        mark = game.console().size();
        ASSERT_EQ(game.menuSteps({{"Left", "Charger un dédale"},
                                  {"Right", "1 Premiers pas"},
                                  {"Right", "Chargement du dédale 1 Premiers pas"}},
                                 mark, 10),
                  "")
            << game.console();
        ASSERT_NE(game.waitFor("speech event: Bienvenue dans Veldo, un dédale où l'on trouve son chemin", mark,
                               10),
                  std::string::npos)
            << game.console();
        EXPECT_EQ(game.console().find("Welcome to Veldo", mark), std::string::npos);
        EXPECT_EQ(game.console().find("Unknown voice"), std::string::npos) << game.console();

        mark = game.console().size();
        game.hold("Escape", 0.1);
        ASSERT_NE(game.waitFor("speech event: Charger un dédale\n", mark, 10), std::string::npos)
            << game.console();
        game.hold("Escape", 0.1);
        EXPECT_EQ(game.waitExit(10), 0) << game.console();

        const VoiceMatch match = heardReadBy(game, heardUpTo, settingsHelp, "fr");
        EXPECT_GT(match.own, 0.9) << "the French words as the French voice reads them";
        EXPECT_GT(match.own, match.english + 0.2) << match.own << " against the English voice's " << match.english;
    }
    const std::string saved = readFile(dir.file("config/veldo/settings.ini"));
    EXPECT_NE(saved.find("language = fr\n"), std::string::npos) << saved;

    // The next start reads the saved language, whatever the environment says.
    Game again(dir, in("de"));
    ASSERT_NE(again.waitFor("speech event: Charger un dédale\n"), std::string::npos) << again.console();
    EXPECT_NE(again.console().find("speech event: Haut et bas pour parcourir les choix, droite pour choisir\n"),
              std::string::npos)
        << again.console();
    ASSERT_TRUE(again.placeWindow());
    again.hold("Escape", 0.1);
    EXPECT_EQ(again.waitExit(10), 0) << again.console();
}

TEST_F(LanguagesEndToEnd, ALanguageWithoutCatalogIsEnglishWithOneLine) {
    Game game(dir, in("it"));
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    const std::string console = game.console();
    const std::string line = "No translation for the language it; speaking English.\n";
    const size_t first = console.find(line);
    EXPECT_NE(first, std::string::npos) << console;
    EXPECT_EQ(console.find(line, first + 1), std::string::npos) << "one line";
    EXPECT_NE(console.find("speech event: Use up and down to list choices, and right to select\n"),
              std::string::npos);
    ASSERT_TRUE(game.placeWindow());
    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0) << game.console();
}

}  // namespace
