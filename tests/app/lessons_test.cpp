// Each lesson of "Learn to Play" passed by an automated player driving the real frames:
// it presses keys and knows only what a player knows, the words said, the cues it hears
// and where they sound from (the calls that start and place sounds), and its own steps.
// Each step waits for the player to do what it asks; a lesson passed is remembered and
// the menu names the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "app/game_state.h"
#include "common/display_state.h"
#include "common/tuning.h"
#include "maze/maze_records.h"
#include "menu/menu_system.h"
#include "mazegame_fixture.h"
#include "support/paths.h"
#include "vfs/vfs.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct Way {
    const char* word;
    int key;
    int dx, dz;
};
const Way ways[] = {{"north", keyUp, 0, -1}, {"east", keyRight, 1, 0}, {"south", keyDown, 0, 1}, {"west", keyLeft, -1, 0}};

const Way& wayOf(int key) {
    for (const Way& w : ways)
        if (w.key == key) return w;
    return ways[0];
}

class LessonTest : public MazeGameTest {
protected:
    void SetUp() override {
        MazeGameTest::SetUp();
        drawingOff = true;  // the picture plays no part in a lesson
        providerList().clear();
        mountFolder((testsupport::sourceDir() + "/base").c_str());
        openMenu();
    }
    void TearDown() override {
        release();
        MazeGameTest::TearDown();
    }

    // From the root into "Learn to Play", then down to lesson `index` and into it.
    void startLesson(int index) {
        chooseFromRoot(1);
        ASSERT_EQ(gameState().menuSystem->currentMenu->title, "Learn to Play");
        for (int k = 0; k < index; ++k) menuKey(keyDown);
        menuKey(keyRight);
        ASSERT_EQ(gameState().gameMode, gmPlaying);
        ear.listen();
    }

    bool playing() const { return gameState().gameMode == gmPlaying && gameState().gamePlayer != nullptr; }

    // One frame with the key held; the walker's own reckoning of where it is follows its
    // key, unless the wall smack said a wall stops it (until it lets go of the key).
    std::vector<Ear::Start> frame() {
        frameAfter(frameMs);
        const std::vector<Ear::Start> started = ear.listen();
        bumped = false;
        for (const Ear::Start& s : started) bumped = bumped || s.file == "player\\drip1.wav";
        if (bumped) stoppedKey = held;
        if (held >= 0 && held != stoppedKey && playing()) {
            const double step = walkSpeed * static_cast<double>(timeStepFor(frameMs));
            x += wayOf(held).dx * step;
            z += wayOf(held).dz * step;
        }
        return started;
    }

    void hold(int key) {
        if (held == key) return;
        release();
        held = key;
        keyPressed(key);
    }
    void release() {
        if (held >= 0) keyReleased(held);
        held = stoppedKey = -1;
    }
    void tap(int key) {
        release();
        keyPressed(key);
        keyReleased(key);
        frame();
    }
    // Frames until `text` has been said since `mark` (at most `limit`); its index or -1.
    int waitFor(const std::string& text, size_t mark, int limit) {
        for (int k = 0; k < limit && said.find(text, mark) < 0; ++k) frame();
        return said.find(text, mark);
    }

    // W, and what it says: the open ways, then the column and row (from 1), which also
    // set the player's reckoning to the middle of that cell.
    std::vector<const Way*> whereAmI() {
        static const std::regex answer(R"((?:Open to the (.*)\.|No way open\.) .*, column (\d+), row (\d+).*)");
        const size_t mark = said.messages.size();
        tap(keyWhere);
        std::vector<const Way*> open;
        std::smatch m;
        for (size_t k = mark; k < said.messages.size(); ++k) {
            if (!std::regex_match(said.messages[k], m, answer)) continue;
            const std::string list = m[1];
            for (const Way& w : ways)
                if (list.find(w.word) != std::string::npos) open.push_back(&w);
            const double column = std::stoi(m[2]) - 0.5, row = std::stoi(m[3]) - 0.5;
            if (located) {
                EXPECT_LT(std::fabs(column - x) + std::fabs(row - z), 1.0) << "the reckoning strayed";
            }
            located = true;
            x = column;
            z = row;
            return open;
        }
        ADD_FAILURE() << "W said nothing of the place";
        return open;
    }

    // Walks straight to (tx, tz), one axis at a time; false when a wall stopped it.
    bool walkTo(double tx, double tz) {
        const double half = walkSpeed * timeStepFor(frameMs) / 2;
        for (int axis = 0; axis < 2; ++axis) {
            double& at = axis == 0 ? x : z;
            const double target = axis == 0 ? tx : tz;
            for (int k = 0; k < 1000 && std::fabs(target - at) > half && playing(); ++k) {
                hold(axis == 0 ? (target > at ? keyRight : keyLeft) : (target > at ? keyDown : keyUp));
                frame();
                if (bumped) {
                    release();
                    return false;
                }
            }
            release();
        }
        return true;
    }
    void centre() { walkTo(std::floor(x) + 0.5, std::floor(z) + 0.5); }

    // Cell by cell toward where the bell is heard, along the ways W says are open, the
    // less visited first; until the exit is found (true) or `cells` steps.
    bool followBell(int cells, std::vector<std::string>* taken = nullptr) {
        if (!located) whereAmI();
        centre();
        std::map<std::pair<int, int>, int> visits;
        const size_t mark = said.messages.size();
        for (int k = 0; k < cells && playing(); ++k) {
            const std::vector<const Way*> open = whereAmI();
            double bx = 0, bz = 0;
            if (!ear.heardAt("sounds\\bell.wav", bx, bz)) {
                ADD_FAILURE() << "no bell is heard";
                return false;
            }
            const double bearing = std::atan2(bx - x, z - bz);  // compass: 0 north, pi/2 east
            const std::pair<int, int> here{static_cast<int>(x), static_cast<int>(z)};
            ++visits[here];
            const Way* best = nullptr;
            double bestCost = 1e9;
            for (const Way* w : open) {
                const double angle = std::atan2(w->dx, -w->dz);
                const std::pair<int, int> next{here.first + w->dx, here.second + w->dz};
                const double cost = std::fabs(std::remainder(angle - bearing, 2 * pi)) + 0.9 * visits[next];
                if (cost < bestCost) bestCost = cost, best = w;
            }
            if (best == nullptr) return false;
            if (taken) taken->push_back(best->word);
            walkTo(x + best->dx, z + best->dz);
        }
        frames(2);
        return said.find("You found the exit", mark) >= 0;
    }

    void expectPassedAndRemembered(const std::string& lessonFile, size_t mark) {
        EXPECT_GE(said.find("Lesson passed.", mark), 0);
        EXPECT_TRUE(gameState().records->lessonPassed(lessonFile));
        EXPECT_NE(testsupport::readFile(data.file("veldo/records")).find("lesson\t" + lessonFile + "\n"),
                  std::string::npos);
        frames(120);  // the pause after the lesson, back to the menu
        EXPECT_EQ(gameState().gameMode, gmMenu);
    }

    Ear ear{library};
    RecordingSoundLibrary library;  // declared after the ear, alive before any call it reads
    double x = 0, z = 0;  // where the player reckons it stands
    bool located = false;  // W has told it once
    int held = -1;
    int stoppedKey = -1;  // held against a wall
    bool bumped = false;  // the wall smack started in the last frame
};

}  // namespace

TEST_F(LessonTest, WalkingToTheWallThenStopping) {
    startLesson(0);
    const size_t start = said.messages.size();
    whereAmI();
    frames(250);  // five seconds standing: the first step waits
    EXPECT_LT(said.find("Well done.", start), 0);

    hold(keyUp);
    bool smack = false;
    for (int k = 0; k < 400 && !smack; ++k) smack = (frame(), bumped);
    ASSERT_TRUE(smack) << "the wall north is met";
    const int first = said.find("Well done.", start);
    ASSERT_GE(first, 0) << "the wall smack passes the first step at once";
    EXPECT_EQ(said.messages[first + 1].rfind("That knock was the wall", 0), 0u);

    for (int k = 0; k < 25; ++k) frame();  // still pushing: the footsteps go on
    EXPECT_LT(said.find("Well done.", first + 1), 0);
    release();
    const int second = waitFor("Well done.", first + 1, 20);
    ASSERT_GE(second, 0) << "standing, the footsteps fade and stop";
    EXPECT_EQ(said.messages[second + 1].rfind("A bell rings to the east", 0), 0u);

    ASSERT_TRUE(followBell(20));
    expectPassedAndRemembered("1_Walking.maze", start);
}

TEST_F(LessonTest, TheCanesTapOnEachSide) {
    startLesson(1);
    const size_t start = said.messages.size();
    whereAmI();
    // North until the cane taps on the right; the sides smack on the corridor's walls.
    hold(keyUp);
    int sideSmacks = 0, tapRow = -1;
    for (int k = 0; k < 400 && tapRow < 0; ++k) {
        for (const Ear::Start& s : frame()) {
            if (!s.placed) continue;
            if (s.file == "player\\sweep_smack.wav" && std::fabs(s.x - x) > 0.3) ++sideSmacks;
            if (s.file == "player\\sweep_tap.wav" && s.x > x + 0.3) tapRow = static_cast<int>(s.z);
        }
    }
    EXPECT_GT(sideSmacks, 0);
    ASSERT_GE(tapRow, 0) << "a tap on the right";
    ASSERT_TRUE(walkTo(x, tapRow + 0.5));
    EXPECT_LT(said.find("Well done.", start), 0) << "in the corridor, beside the opening";
    ASSERT_TRUE(walkTo(x + 1, z));
    const int first = said.find("Well done.", start);
    ASSERT_GE(first, 0) << "stepping into the opening passes the step";

    ASSERT_TRUE(walkTo(x - 1, z));
    hold(keyUp);
    tapRow = -1;
    for (int k = 0; k < 400 && tapRow < 0; ++k)
        for (const Ear::Start& s : frame())
            if (s.placed && s.file == "player\\sweep_tap.wav" && s.x < x - 0.3) tapRow = static_cast<int>(s.z);
    ASSERT_GE(tapRow, 0) << "a tap on the left";
    ASSERT_TRUE(walkTo(x, tapRow + 0.5));
    ASSERT_TRUE(walkTo(x - 1, z));
    const int second = said.find("Well done.", first + 1);
    ASSERT_GE(second, 0);
    EXPECT_EQ(said.messages[second + 1], "The exit is just west of you. Walk west to it.");
    walkTo(x - 1, z);
    frames(2);
    EXPECT_GE(said.find("You found the exit", second), 0);
    expectPassedAndRemembered("2_The_cane.maze", start);
}

TEST_F(LessonTest, StoppingAtTheCanesSmackAhead) {
    startLesson(2);
    const size_t start = said.messages.size();
    whereAmI();
    const double startZ = z;
    // Walking into the wall is no pass: the lesson says so and waits.
    hold(keyUp);
    for (int k = 0; k < 400 && !bumped; ++k) frame();
    ASSERT_TRUE(bumped);
    const int again = waitFor("That was the wall.", start, 2);
    EXPECT_GE(again, 0);
    release();
    frames(30);
    EXPECT_LT(said.find("Well done.", start), 0);

    ASSERT_TRUE(walkTo(x, startZ - 1));  // back down the corridor
    hold(keyUp);
    bool ahead = false;
    for (int k = 0; k < 400 && !ahead; ++k)
        for (const Ear::Start& s : frame())
            ahead = ahead || (s.placed && s.file == "player\\wall_ahead.wav" && std::fabs(s.x - x) < 0.2 && s.z < z);
    ASSERT_TRUE(ahead) << "the cane smacks the wall ahead";
    release();
    const int done = waitFor("Well done.", start, 20);
    ASSERT_GE(done, 0) << "standing before the wall passes the step";
    EXPECT_FALSE(bumped);
    ASSERT_TRUE(followBell(20));
    expectPassedAndRemembered("3_Wall_ahead.maze", start);
}

TEST_F(LessonTest, TheBellAroundACorner) {
    startLesson(3);
    const size_t start = said.messages.size();
    std::vector<std::string> taken;
    ASSERT_TRUE(followBell(30, &taken));
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken[0], "north") << "heard around the corner, not down the dead end east";
    expectPassedAndRemembered("4_Around_the_corner.maze", start);
}

TEST_F(LessonTest, WhereAmIAndRepeat) {
    startLesson(4);
    const size_t start = said.messages.size();
    frames(250);
    tap(keyRepeat);  // not yet the key asked for
    frames(10);
    EXPECT_LT(said.find("Well done.", start), 0);
    whereAmI();
    const int first = said.find("Well done.", start);
    ASSERT_GE(first, 0);
    tap(keyWhere);
    frames(10);
    EXPECT_LT(said.find("Well done.", first + 1), 0) << "W again is not R";
    tap(keyRepeat);
    ASSERT_GE(said.find("Well done.", first + 1), 0);
    ASSERT_TRUE(followBell(20));
    expectPassedAndRemembered("5_Where_am_I.maze", start);
}

TEST_F(LessonTest, TheExitByTheBellAlone) {
    startLesson(5);
    const size_t start = said.messages.size();
    ASSERT_TRUE(followBell(200));
    expectPassedAndRemembered("6_By_the_bell.maze", start);
}

TEST_F(LessonTest, TheMenuNamesTheNextLessonAndMarksThePassedOnes) {
    gameState().records->passLesson("1_Walking.maze");
    gameState().records->passLesson("3_Wall_ahead.maze");
    const size_t mark = said.messages.size();
    chooseFromRoot(1);
    ASSERT_GE(said.find("Use up and down to list lessons, and right to start one. Next: 2 The cane.", mark), 0);
    EXPECT_EQ(selectedTitle(), "1 Walking, passed");
    menuKey(keyDown);
    EXPECT_EQ(selectedTitle(), "2 The cane");
    menuKey(keyDown);
    EXPECT_EQ(selectedTitle(), "3 Wall ahead, passed");

    for (const char* lesson : {"2_The_cane.maze", "4_Around_the_corner.maze", "5_Where_am_I.maze", "6_By_the_bell.maze"})
        gameState().records->passLesson(lesson);
    menuKey(keyLeft);
    menuKey(keyDown);
    const size_t again = said.messages.size();
    menuKey(keyRight);
    EXPECT_GE(said.find("Use up and down to list lessons, and right to start one. Every lesson is passed.", again), 0);
}
