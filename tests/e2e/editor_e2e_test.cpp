// The maze editor in the real program under Xvfb, driven by X key events alone: a maze
// made from the root menu, saved, checked by veldo-check and played from "Load Maze";
// a shipped maze edited and saved as the player's copy; leaving with unsaved changes.
#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"
#include "support/paths.h"

using testsupport::blockFontTga;
using testsupport::Game;
using testsupport::GameLaunch;
using testsupport::pause;
using testsupport::readFile;
using testsupport::run;
using testsupport::TempDir;

namespace {

class EditorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under Xvfb (tests/run_with_xvfb.sh)";
        dir.write("base/mazes/Long_Hall.maze", shippedHall());
        dir.write("base/sounds/bell.wav", readFile(testsupport::sourceDir() + "/base/sounds/bell.wav"));
        dir.write("base/qfont.tga", blockFontTga());
        launch.environment.push_back({"XDG_DATA_HOME", dir.file("data")});
    }

    static std::string shippedHall() {
        return readFile(testsupport::sourceDir() + "/tests/fixtures/app/e2e/Long_Hall.maze");
    }

    std::string playersMaze(const std::string& name) const { return dir.file("data/veldo/mazes/" + name); }

    // A key pressed briefly; then `heard` waited for in the console from before the press.
    static void keyAndHear(Game& game, const char* key, const std::string& heard) {
        const size_t mark = game.console().size();
        game.hold(key, 0.05);
        ASSERT_NE(game.waitFor("speech event: " + heard + "\n", mark, 10), std::string::npos)
            << key << " should say " << heard << "\n"
            << game.console().substr(mark);
        pause(0.1);
    }

    // A key pressed `count` times, the cursor moving without a word.
    static void presses(Game& game, const char* key, int count) {
        for (int press = 0; press < count; ++press) {
            game.hold(key, 0.05);
            pause(0.2);
        }
    }

    // Text typed into the entry, each character heard as it is typed; Enter accepts.
    static void typeAndAccept(Game& game, const std::string& text, const std::string& heard) {
        size_t mark = game.console().size();
        for (char c : text) {
            const std::string key = c == ' ' ? "space" : c == '.' ? "period" : std::string(1, c);
            game.hold(key.c_str(), 0.03);
            const std::string said = c == ' ' ? "space" : std::string(1, c);
            const size_t at = game.waitFor("speech event: " + said + "\n", mark, 10);
            ASSERT_NE(at, std::string::npos) << "typing " << c << "\n" << game.console().substr(mark);
            mark = at + 1;
        }
        keyAndHear(game, "Return", heard);
    }

    TempDir dir;
    GameLaunch launch;
};

// From the root menu, by keys alone: a 7 by 7 maze of solid rock, a corridor dug from
// column 2 to column 6 of row 2 with Shift and the right arrow, the region "Hall", the
// start, the exit with the bell on it, a description; saved as "My first maze", passing
// veldo-check; then chosen from "Load Maze" and walked to the exit.
TEST_F(EditorEndToEnd, AMazeMadeByKeysIsSavedCheckedAndPlayed) {
    Game game(dir, launch);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    ASSERT_TRUE(game.placeWindow());
    size_t mark = game.console().size();
    for (int down = 0; down < 3; ++down) game.menuKey("Down");  // past the lessons and random mazes
    ASSERT_NE(game.waitFor("speech event: Make a Maze\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: New maze\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: 7 by 7\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: Open floor\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Down");
    ASSERT_NE(game.waitFor("speech event: Solid rock\n", mark, 5), std::string::npos) << game.console();
    game.hold("Right", 0.05);
    ASSERT_NE(game.waitFor("speech event: New maze, 7 by 7.\n", mark, 5), std::string::npos) << game.console();
    pause(0.3);

    keyAndHear(game, "w", "Column 2, row 2, wall, No region. No way open.");
    keyAndHear(game, "space", "Open");
    keyAndHear(game, "n", "Region name");
    typeAndAccept(game, "Hall", "Named Hall");
    presses(game, "shift+Right", 4);
    keyAndHear(game, "w", "Column 6, row 2, open floor, Hall. Open to the west.");
    keyAndHear(game, "e", "Exit");
    keyAndHear(game, "o", "bell");
    keyAndHear(game, "Right", "Sound name: bell");
    keyAndHear(game, "Return", "Placed bell");
    presses(game, "Left", 4);
    keyAndHear(game, "s", "Start");
    keyAndHear(game, "d", "Description");
    typeAndAccept(game, "A short hall.", "Description set");
    keyAndHear(game, "w", "Column 2, row 2, start, Hall. Open to the east.");

    keyAndHear(game, "ctrl+s", "Maze title");
    typeAndAccept(game, "My first maze", "Saved My first maze.");
    const std::string saved = playersMaze("My_first_maze.maze");
    const std::string text = readFile(saved);
    ASSERT_FALSE(text.empty()) << game.console();
    EXPECT_NE(text.find("\n7 7\nXXXXXXX\nXS   EX\nXXXXXXX\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Hall\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sounds\\bell.wav"), std::string::npos) << text;
    EXPECT_NE(text.find("A short hall."), std::string::npos) << text;
    const std::string checked = run(testsupport::buildDir() + "/veldo-check --base " + dir.file("base") + " " +
                                    saved + " 2>&1; echo status $?");
    EXPECT_EQ(checked, "0 errors, 0 warnings\nstatus 0\n") << "veldo-check finds nothing wrong";

    // Saved, nothing left unsaved: Escape goes straight back to the menu, which lists
    // the new maze.
    mark = game.console().size();
    game.hold("Escape", 0.05);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n", mark, 5), std::string::npos) << game.console();
    EXPECT_EQ(game.console().find("Save changes?", mark), std::string::npos);
    pause(0.6);
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: Long Hall\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Down");
    ASSERT_NE(game.waitFor("speech event: My first maze\n", mark, 5), std::string::npos) << game.console();
    game.hold("Right", 0.05);
    ASSERT_NE(game.waitFor("speech event: A short hall.\n", mark, 5), std::string::npos) << game.console();
    pause(0.5);
    mark = game.console().size();
    game.keyDown("Right");
    const size_t found = game.waitFor("speech event: You found the exit\n", mark, 10);
    game.keyUp("Right");
    ASSERT_NE(found, std::string::npos) << game.console().substr(mark);
    pause(2.5);
    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0) << game.console();
}

// A shipped maze opened from "Make a Maze" and changed: saving offers its title and
// writes the copy into the player's folder, the shipped file untouched. A name typed
// with characters beyond ASCII is read back whole. A change left
// unsaved asks on Escape; "Discard" leaves without writing it.
TEST_F(EditorEndToEnd, AShippedMazeIsSavedAsACopyAndLeavingUnsavedAsks) {
    Game game(dir, launch);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    ASSERT_TRUE(game.placeWindow());
    size_t mark = game.console().size();
    for (int down = 0; down < 3; ++down) game.menuKey("Down");  // to "Make a Maze"
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: New maze\n", mark, 5), std::string::npos) << game.console();
    game.menuKey("Down");
    ASSERT_NE(game.waitFor("speech event: Long Hall\n", mark, 5), std::string::npos) << game.console();
    game.hold("Right", 0.05);
    ASSERT_NE(game.waitFor("speech event: Editing Long Hall, 7 by 3.\n", mark, 5), std::string::npos)
        << game.console();
    pause(0.3);

    // Characters beyond ASCII are typed and spoken whole.
    keyAndHear(game, "n", "Region name");
    mark = game.console().size();
    for (const char* key : {"S", "adiaeresis", "a", "l", "EuroSign"}) {
        game.hold(key, 0.05);
        pause(0.1);
    }
    ASSERT_NE(game.waitFor("speech event: \xE2\x82\xAC\n", mark, 10), std::string::npos) << game.console().substr(mark);
    EXPECT_NE(game.console().find("speech event: \xC3\xA4\n", mark), std::string::npos) << game.console().substr(mark);
    keyAndHear(game, "Up", "S\xC3\xA4" "al\xE2\x82\xAC");
    keyAndHear(game, "Escape", "Cancelled");

    game.hold("Right", 0.05);
    pause(0.2);
    keyAndHear(game, "space", "Wall");
    keyAndHear(game, "ctrl+s", "Maze title: Long Hall");
    mark = game.console().size();
    game.hold("Return", 0.05);
    ASSERT_NE(game.waitFor("speech event: Saved Long Hall as a draft", mark, 5), std::string::npos)
        << "the wall cuts the way to the exit\n"
        << game.console().substr(mark);
    const std::string copy = readFile(playersMaze("Long_Hall.maze"));
    EXPECT_NE(copy.find("\nXSX  EX\n"), std::string::npos) << copy;
    EXPECT_EQ(readFile(dir.file("base/mazes/Long_Hall.maze")), shippedHall());
    EXPECT_FALSE(readFile(playersMaze("Long_Hall.draft")).empty()) << "the draft is marked beside it";

    // Undone, the change is unsaved: Escape asks, and Discard leaves the copy as saved.
    keyAndHear(game, "ctrl+z", "Undone: wall at column 3, row 2");
    mark = game.console().size();
    game.hold("Escape", 0.05);
    ASSERT_NE(game.waitFor("speech event: Save changes?\n", mark, 5), std::string::npos) << game.console();
    ASSERT_NE(game.waitFor("speech event: Save\n", mark, 5), std::string::npos) << game.console();
    keyAndHear(game, "Down", "Discard");
    keyAndHear(game, "Right", "Load Maze");
    EXPECT_EQ(readFile(playersMaze("Long_Hall.maze")), copy);

    // The list now says the player's copy is a draft.
    pause(0.6);
    mark = game.console().size();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: Long Hall, draft\n", mark, 5), std::string::npos) << game.console();
    game.hold("Escape", 0.1);
    pause(0.6);
    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0) << game.console();
}

}  // namespace
