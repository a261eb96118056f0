// Content and device faults met by the real program, one at a time: each gives one
// clear console line, never a crash or a hang, and wherever a window can open the
// player can still move in the menu and quit with status 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/console_lines.h"
#include "support/game_process.h"
#include "support/paths.h"

using testsupport::blockFontTga;
using testsupport::countOf;
using testsupport::Game;
using testsupport::readFile;
using testsupport::TempDir;

namespace fs = std::filesystem;

namespace {

std::string longHall() { return readFile(testsupport::sourceDir() + "/tests/fixtures/app/e2e/Long_Hall.maze"); }

// Long Hall with one positioned sound whose file is sounds\bell.wav.
std::string longHallWithBell() {
    std::string maze = longHall();
    const std::string noSounds = "0 0 0 0 0 0 0\n0\n";
    maze.replace(maze.rfind(noSounds), noSounds.size(),
                 "0 0 0 0 0 0 0\n1\n1 0 5.5 1.5 0.25 1 Bell\n200 0 0 sounds\\bell.wav\n\n");
    return maze;
}

struct Fault {
    const char* name;
    std::function<void(const TempDir&)> prepare;  // after the normal base folder is written
    std::vector<std::pair<std::string, std::string>> environment;  // "@name": below the test's folder
    std::string line;  // printed exactly once
    bool choosesFirstMaze;  // the line comes when the first maze is chosen
    std::function<void(const TempDir&)> beforeChoosing = nullptr;
    bool startsTheGame = false;  // the fault does not keep the maze from being played
};

// Two mazes, so that moving in the maze list always lands on another entry.
void writeBase(const TempDir& dir) {
    dir.write("base/mazes/Long_Hall.maze", longHall());
    dir.write("base/mazes/Other_Hall.maze", longHall());
    dir.write("base/qfont.tga", blockFontTga());
}

std::vector<Fault> faults() {
    std::string cutFont = blockFontTga();
    cutFont.resize(cutFont.size() / 2);
    return {
        {"no base folder", [](const TempDir& dir) { fs::remove_all(dir.file("base")); }, {},
         "Error: Could not open image file qfont.tga\n", false},
        {"empty mazes folder",
         [](const TempDir& dir) {
             fs::remove_all(dir.file("base/mazes"));
             fs::create_directories(dir.file("base/mazes"));
         },
         {},
         "No maze files found in the mazes folder.\n", false},
        {"missing font image", [](const TempDir& dir) { fs::remove(dir.file("base/qfont.tga")); }, {},
         "ERROR: TTexture::activate called on an uninitialized object!\n", false},
        {"truncated font image", [cutFont](const TempDir& dir) { dir.write("base/qfont.tga", cutFont); }, {},
         "Error: Unable to load unsupported or invalid TGA image qfont.tga\n", false},
        {"malformed font image",
         [](const TempDir& dir) { dir.write("base/qfont.tga", std::string(64, '\x07') + "not an image"); }, {},
         "Error: Unable to load unsupported or invalid TGA image qfont.tga\n", false},
        {"maze sound file missing", [](const TempDir& dir) { dir.write("base/mazes/Long_Hall.maze", longHallWithBell()); },
         {}, "Maze .\\base\\mazes\\Long_Hall.maze: sound file sounds\\bell.wav not found.\n", true, nullptr, true},
        {"maze sound file not audio",
         [](const TempDir& dir) {
             dir.write("base/mazes/Long_Hall.maze", longHallWithBell());
             dir.write("base/sounds/bell.wav", "RIFF, but then only words");
         },
         {}, "Maze .\\base\\mazes\\Long_Hall.maze: sound file sounds\\bell.wav is not a sound the game can play.\n",
         true, nullptr, true},
        {"zero-byte maze", [](const TempDir& dir) { dir.write("base/mazes/Long_Hall.maze", ""); }, {},
         "This is Version 2 of Veldo, please ensure that the maze file you are trying to load is also version2.  \n",
         true},
        {"200 MB maze",
         [](const TempDir& dir) {
             const std::string path = dir.write("base/mazes/Long_Hall.maze", longHall());
             ASSERT_EQ(truncate(path.c_str(), 200LL * 1024 * 1024), 0);
         },
         {},
         "Error: .\\base\\mazes\\Long_Hall.maze is 209715200 bytes, more than any maze can need (17825792); not "
         "loaded.\n",
         true},
        {"maze deleted after listing", nullptr, {}, "File: .\\base\\mazes\\Long_Hall.maze not found.  \n", true,
         [](const TempDir& dir) { fs::remove(dir.file("base/mazes/Long_Hall.maze")); }},
        {"directory and dangling link named like mazes",
         [](const TempDir& dir) {
             fs::create_directories(dir.file("base/mazes/A_folder.maze"));
             fs::create_symlink(dir.file("nowhere.maze"), dir.file("base/mazes/B_gone.maze"));
         },
         {}, "speech event: Walk east to the door.\n", true, nullptr, true},
        // espeak-ng falls back to its installed data when the folder named does not exist.
        {"espeak-ng data missing",
         [](const TempDir& dir) { fs::create_directories(dir.file("empty-espeak-data")); },
         {{"ESPEAK_DATA_PATH", "@empty-espeak-data"}},
         "No text-to-speech voice could be started; messages are only printed here.\n", false},
        {"no sound device", nullptr, {{"ALSOFT_DRIVERS", "no-such-driver"}},
         "No sound device could be opened; running silently.\n", false},
    };
}

class Faults : public ::testing::TestWithParam<Fault> {};

TEST_P(Faults, OneLineAndTheMenuStillWorks) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under Xvfb (tests/run_with_xvfb.sh)";
    const Fault& fault = GetParam();
    TempDir dir;
    writeBase(dir);
    if (fault.prepare) fault.prepare(dir);
    std::vector<std::pair<std::string, std::string>> environment = fault.environment;
    for (auto& variable : environment)  // "@name": that name below the test's folder
        if (!variable.second.empty() && variable.second[0] == '@') variable.second = dir.file(variable.second.substr(1));
    Game game(dir, testsupport::GameLaunch{"", "", environment, ""});
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console() << game.errors();
    ASSERT_TRUE(game.placeWindow());

    if (fault.choosesFirstMaze) {
        size_t mark = game.console().size();
        game.menuKey("Right");
        ASSERT_NE(game.waitFor("speech event: Long Hall\n", mark, 10), std::string::npos) << game.console();
        if (fault.beforeChoosing) fault.beforeChoosing(dir);
        mark = game.console().size();
        game.menuKey("Right");
        ASSERT_NE(game.waitFor(fault.line, mark, 20), std::string::npos) << game.console();
    } else {
        ASSERT_NE(game.waitFor(fault.line, 0, 10), std::string::npos) << game.console() << game.errors();
    }
    // The window lives on: the menu answers a key, a few frames later the line is still
    // the only one of its kind, and Esc (leaving a maze first) ends the program with
    // status 0.
    if (!fault.startsTheGame) {
        const size_t mark = game.console().size();
        game.menuKey("Down");
        EXPECT_NE(game.waitFor("speech event: ", mark, 10), std::string::npos) << game.console();
    }
    EXPECT_FALSE(game.hasExited());
    EXPECT_EQ(countOf(game.console(), fault.line), 1u) << game.console();
    if (fault.startsTheGame)
        game.quitFromMaze();
    else
        game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(20), 0) << game.console() << game.errors();
}

INSTANTIATE_TEST_SUITE_P(RealProgram, Faults, ::testing::ValuesIn(faults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Without a display no window can open: one line says so and the program ends at
// once with a failure status, without a crash or a hang.
TEST(FaultsWithoutWindow, NoDisplayIsOneLineAndAnEnd) {
    TempDir dir;
    writeBase(dir);
    Game game(dir, testsupport::GameLaunch{"", "", {{"DISPLAY", ""}}, ""});
    const int status = game.waitExit(30);
    EXPECT_EQ(status, 1) << game.console() << game.errors();
    EXPECT_EQ(countOf(game.console(), "No display to open the window on (DISPLAY is not set); Veldo needs one.\n"), 1u)
        << game.console();
}

}  // namespace
