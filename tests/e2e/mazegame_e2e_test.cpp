// The game around the mazes on the real program under Xvfb, keys through xdotool: a
// lesson passed and remembered, and "1 First steps" played twice, the second run faster
// and its new best time heard, then found in "Records".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "support/game_process.h"
#include "support/paths.h"

namespace fs = std::filesystem;
using testsupport::Game;
using testsupport::TempDir;

namespace {

class MazeGameEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under Xvfb (tests/run_with_xvfb.sh)";
        const std::string base = testsupport::sourceDir() + "/base";
        fs::create_directories(dir.file("base"));
        for (const char* folder : {"sounds", "player", "rewards", "lessons"})
            fs::copy(base + "/" + folder, dir.file("base/" + std::string(folder)), fs::copy_options::recursive);
        dir.write("base/mazes/1_First_steps.maze", testsupport::readFile(base + "/mazes/1_First_steps.maze"));
        dir.write("base/qfont.tga", testsupport::blockFontTga());
    }

    // From the root: down `downs` times, then right.
    static void fromRoot(Game& game, int downs) {
        for (int k = 0; k < downs; ++k) game.menuKey("Down");
        game.menuKey("Right");
    }

    // Plays "1 First steps" from the root: `first` once the voice starts the welcome (so
    // that runs differ only in the walk), then east to the exit. What was said from "You
    // found the exit" on, once `heard` has followed it; "" when either never came.
    static std::string playFirstSteps(Game& game, const std::function<void()>& first, const std::string& heard) {
        const size_t mark = game.console().size();
        fromRoot(game, 0);
        game.menuKey("Right");
        if (game.waitFor("speaking Welcome to Veldo", mark, 5) == std::string::npos) {
            ADD_FAILURE() << "not started: " << game.console().substr(mark);
            return "";
        }
        first();
        game.keyDown("Right");
        const size_t exit = game.waitFor("speech event: You found the exit\n", mark, 15);
        game.keyUp("Right");
        if (exit == std::string::npos || game.waitFor(heard, exit, 15) == std::string::npos) {
            ADD_FAILURE() << "no exit, or not \"" << heard << "\" after it: " << game.console().substr(mark);
            return "";
        }
        return game.console().substr(exit);
    }

    TempDir dir;
};

}  // namespace

TEST_F(MazeGameEndToEnd, TheFirstLessonIsPassedAndRemembered) {
    Game game(dir);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    ASSERT_TRUE(game.placeWindow());
    size_t mark = game.console().size();
    fromRoot(game, 1);
    ASSERT_NE(game.waitFor("speech event: Use up and down to list lessons, and right to start one. Next: 1 Walking.\n",
                           mark, 5),
              std::string::npos)
        << game.console();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: Hold the up arrow to walk north.", mark, 5), std::string::npos)
        << game.console();

    // North to the wall: its smack passes the first step; letting go, the second.
    game.keyDown("Up");
    const size_t first = game.waitFor("speech event: Well done.\n", mark, 10);
    ASSERT_NE(first, std::string::npos) << game.console();
    ASSERT_NE(game.waitFor("speech event: That knock was the wall", first, 2), std::string::npos);
    EXPECT_EQ(game.console().find("speech event: Well done.\n", first + 1), std::string::npos)
        << "pushing on, the footsteps do not stop";
    game.keyUp("Up");
    const size_t second = game.waitFor("speech event: Well done.\n", first + 1, 5);
    ASSERT_NE(second, std::string::npos) << game.console();

    // East to the bell.
    game.keyDown("Right");
    const size_t passed = game.waitFor("speech event: Lesson passed.\n", second, 10);
    game.keyUp("Right");
    ASSERT_NE(passed, std::string::npos) << game.console();
    EXPECT_LT(game.console().find("speech event: You found the exit\n", second), passed);
    ASSERT_NE(game.waitFor("speech event: Use up and down to list choices, and right to select\n", passed, 5),
              std::string::npos);
    EXPECT_NE(testsupport::readFile(dir.file("data/veldo/records")).find("lesson\t1_Walking.maze\n"),
              std::string::npos);

    // Back in the menu after the pause, the lessons name the next one.
    testsupport::pause(2.5);
    mark = game.console().size();
    fromRoot(game, 1);
    EXPECT_NE(game.waitFor("speech event: Use up and down to list lessons, and right to start one. Next: 2 The cane.\n",
                           mark, 5),
              std::string::npos)
        << game.console().substr(mark);
    EXPECT_NE(game.waitFor("speech event: 1 Walking, passed\n", mark, 5), std::string::npos);
    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0);
}

TEST_F(MazeGameEndToEnd, ASecondFasterRunIsANewBestTimeFoundInTheRecords) {
    Game game(dir);
    ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos) << game.console();
    ASSERT_TRUE(game.placeWindow());
    static const std::regex timeSaid(R"(speech event: Time ([0-9.]+ seconds), (no bumps|1 bump|[0-9]+ bumps)\.\n)");
    std::smatch m;

    // The first run: two and a half seconds against the wall west (one bump), then east
    // to the exit; what is said up to the reward sound.
    std::string said = playFirstSteps(game, [&] { game.hold("Left", 2.5); }, "speech event: rewards\\");
    ASSERT_TRUE(std::regex_search(said, m, timeSaid)) << said;
    const double slow = std::atof(m[1].str().c_str());
    EXPECT_EQ(m[2], "1 bump") << said;
    EXPECT_EQ(said.find("speech event: A new best time\n"), std::string::npos) << "nothing to beat";

    // The second: straight to the exit, the maze's long welcome silenced (Z) so that what
    // is said at the exit is heard at once, the voice saying it.
    testsupport::pause(2.5);
    said = playFirstSteps(game, [&] { game.hold("z", 0.1); }, "speaking A new best time");
    ASSERT_TRUE(std::regex_search(said, m, timeSaid)) << said;
    const std::string fast = m[1];
    EXPECT_LT(std::atof(fast.c_str()), slow);
    EXPECT_EQ(m[2], "no bumps");
    EXPECT_LT(said.find("speech event: Time "), said.find("speech event: A new best time\n"));

    // "Records" lists the maze with that best time.
    testsupport::pause(2.5);
    const size_t mark = game.console().size();
    fromRoot(game, 4);
    EXPECT_NE(game.waitFor("speech event: 1 First steps: best time " + fast +
                               ", no bumps, 6 steps for a shortest way of 6\n",
                           mark, 5),
              std::string::npos)
        << game.console().substr(mark);
    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0);
}
