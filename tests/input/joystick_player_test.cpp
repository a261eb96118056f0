// JoystickPlayer on a small maze built in memory, steered through the scripted
// controller, with the recording sound library in place of the sound device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "support/recording_sound_library.h"
#include "common/display_state.h"
#include "input/force_joystick.h"
#include "support/scripted_controller.h"
#include "maze/maze.h"
#include "player/joystick_player.h"
#include "support/paths.h"

using Calls = std::vector<std::string>;

namespace {

//   x: 012345
// z 0  ######
//   1  #   ##
//   2  #S   #
//   3  #    #
//   4  #    #
//   5  ######
const std::vector<std::string> plan = {
    "######",
    "#   ##",
    "#S   #",
    "#    #",
    "#    #",
    "######",
};

void build(Maze& maze, const std::vector<std::string>& rows) {
    maze.width = static_cast<int>(rows[0].size());
    maze.height = static_cast<int>(rows.size());
    maze.allocateGrid(maze.width, maze.height);
    for (int z = 0; z < maze.height; ++z)
        for (int x = 0; x < maze.width; ++x) maze.cellAt(x, z)->setType(rows[z][x]);
}

class JoystickPlayerTest : public testing::Test {
protected:
    JoystickPlayerTest() {
        drawingOff = true;
        build(maze, plan);
        ConsoleCapture quiet;
        player = std::make_unique<JoystickPlayer>(
            &maze, nullptr, memory,
            std::make_unique<ForceJoystick>(std::make_unique<ScriptedController>(script),
                                            [] { return 0.0; }));
        quiet.text();
        script->calls.clear();
        sound.clearCalls();
    }

    // Stick deflection in device units (-1000..1000).
    void stick(long x, long y) {
        script->state.x = x;
        script->state.y = y;
    }
    void placeAt(double x, double z) {
        player->position.x = x;
        player->position.z = z;
    }
    Calls pushes() const {
        Calls result;
        for (const std::string& call : script->calls)
            if (call.rfind("startEffect", 0) == 0) result.push_back(call);
        return result;
    }
    int smacks() const { return sound.count("playSound"); }

    RecordingSoundLibrary sound;
    WalkerMemory memory;
    Maze maze;
    std::shared_ptr<ControllerScript> script = std::make_shared<ControllerScript>();
    std::unique_ptr<JoystickPlayer> player;
};

}  // namespace

TEST_F(JoystickPlayerTest, StartsAtTheStartWithTheJoystickReady) {
    EXPECT_TRUE(player->isReady());
    Position p = player->getPosition();
    EXPECT_DOUBLE_EQ(p.x, 1.5);
    EXPECT_DOUBLE_EQ(p.y, 0.25);
    EXPECT_DOUBLE_EQ(p.z, 2.5);
}

TEST_F(JoystickPlayerTest, OneFrame) {
    const double frame = 1.0 / 60;
    const struct {
        const char* name;
        FloorPoint from;
        long sx, sy;
        double dt;
        FloorPoint to;
        Calls pushes;
    } cases[] = {
        {"at rest", {2.5, 3.5}, 0, 0, 0.1, {2.5, 3.5}, {}},
        {"free walk", {2.5, 3.5}, 1000, -500, 0.1, {2.65, 3.425}, {}},
        {"inside the dead zone", {2.5, 3.5}, 20, 20, frame, {2.5, 3.5}, {}},
        // The dead zone is on the length of the step, not on each axis.
        {"diagonal past the dead zone", {2.5, 3.5}, 30, 30, frame, {2.50075, 3.50075}, {}},
        {"straight left into a wall", {1.05, 3.5}, -1000, 0, 0.1, {1.05, 3.5},
         {"startEffect -1000 0 8000"}},
        {"straight up into a wall", {2.5, 1.05}, 0, -1000, 0.1, {2.5, 1.05},
         {"startEffect 0 -1000 8000"}},
        {"straight down into a wall", {2.5, 4.95}, 0, 1000, 0.1, {2.5, 4.95},
         {"startEffect 0 1000 8000"}},
        {"right into a wall, sliding down", {4.9, 2.5}, 1000, 300, 0.1, {4.9, 2.545},
         {"startEffect 1000 0 8000"}},
        {"down into a wall, sliding right", {2.5, 4.95}, 1000, 1000, 0.1, {2.65, 4.95},
         {"startEffect 0 1000 8000"}},
        {"only the diagonal cell is a wall", {3.9, 2.1}, 1000, -1000, 0.1, {3.9, 2.1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        placeAt(c.from.x, c.from.z);
        player->velocity = Position{0.5, 0, 0.5};
        stick(c.sx, c.sy);
        script->calls.clear();
        sound.clearCalls();
        player->update(c.dt);
        Position p = player->getPosition();
        EXPECT_NEAR(p.x, c.to.x, 1e-12);
        EXPECT_NEAR(p.z, c.to.z, 1e-12);
        EXPECT_NEAR(player->velocity.x, c.to.x - c.from.x, 1e-12);
        EXPECT_NEAR(player->velocity.z, c.to.z - c.from.z, 1e-12);
        EXPECT_EQ(pushes(), c.pushes);
        EXPECT_EQ(smacks(), 0);
        EXPECT_EQ(script->count("poll"), 1);
    }
}

TEST_F(JoystickPlayerTest, RestingFadesTheFootsteps) {
    stick(0, 0);
    for (int frame = 0; frame < 3; ++frame) player->update(0.1);
    EXPECT_EQ(memory.footstepVolume, 256 - 3 * 32);
    EXPECT_TRUE(pushes().empty());
}

TEST_F(JoystickPlayerTest, SlidesDownAlongAWallPushedEveryFrame) {
    placeAt(4.9, 2.5);
    memory.footstepVolume = 0;
    stick(1000, 300);
    for (int frame = 0; frame < 5; ++frame) player->update(0.1);
    EXPECT_DOUBLE_EQ(player->getPosition().x, 4.9);
    EXPECT_NEAR(player->getPosition().z, 2.5 + 5 * 0.045, 1e-12);
    EXPECT_EQ(pushes(), Calls(5, "startEffect 1000 0 8000"));
    EXPECT_EQ(memory.footstepVolume, 5 * 32);  // a sliding walker is walking
    EXPECT_EQ(smacks(), 0);
}

TEST_F(JoystickPlayerTest, IntoACornerPushesAndSmacks) {
    placeAt(4.9, 4.9);
    stick(0, 0);
    player->update(0.1);  // a taken step: the smack is quiet from here
    sound.clearCalls();
    script->calls.clear();

    stick(1000, 1000);
    player->update(0.1);
    EXPECT_EQ(pushes(), Calls{"startEffect 1000 0 8000"});
    EXPECT_EQ(smacks(), 1);
    EXPECT_DOUBLE_EQ(player->getPosition().x, 4.9);
    EXPECT_DOUBLE_EQ(player->getPosition().z, 4.9);
}

TEST_F(JoystickPlayerTest, UnpluggedControllerLeavesTheWalkerStanding) {
    placeAt(2.5, 3.5);
    stick(1000, 0);
    player->update(0.1);
    ASSERT_NEAR(player->getPosition().x, 2.65, 1e-12);

    script->devices = 0;
    script->then(ControllerStep::poll, {controllerInputLost});
    script->then(ControllerStep::acquire, {controllerUnplugged});
    ConsoleCapture out;
    for (int frame = 0; frame < 3; ++frame) player->update(0.1);
    EXPECT_EQ(out.text(), "Can't poll joystick device.\nCan't poll joystick device.\n"
                          "Can't poll joystick device.\n");
    EXPECT_NEAR(player->getPosition().x, 2.65, 1e-12);
    EXPECT_EQ(player->velocity.x, 0.0);
}

TEST(JoystickPlayerSetUp, NotReadyWhenTheJoystickCannotBeSetUpAndReleasedWhenDeleted) {
    drawingOff = true;
    RecordingSoundLibrary sound;
    Maze maze;
    build(maze, plan);
    auto script = std::make_shared<ControllerScript>();
    script->then(ControllerStep::setAutoCentreOff, {-1});
    int window = 0;
    ConsoleCapture out;
    WalkerMemory memory;
    auto* player = new JoystickPlayer(
        &maze, &window, memory, std::make_unique<ForceJoystick>(std::make_unique<ScriptedController>(script)));
    EXPECT_FALSE(player->isReady());
    EXPECT_EQ(script->window, &window);
    delete player;
    std::string printed = out.text();
    EXPECT_EQ(printed.rfind("Build me a player!\nCouldnt turn off auto-center.\ndeleting Player (", 0),
              0u)
        << printed;
    EXPECT_EQ(script->calls.back(), "destroyed");
    EXPECT_EQ(script->count("releaseDevice"), 1);
}

TEST(JoystickPlayerSetUp, OnThisMachineFallsBackWithNoJoystickFound) {
    drawingOff = true;
    RecordingSoundLibrary sound;
    Maze maze;
    build(maze, plan);
    ConsoleCapture out;
    WalkerMemory memory;
    JoystickPlayer player(&maze, nullptr, memory);
    if (player.isReady()) GTEST_SKIP() << "a controller is attached to this machine";
    EXPECT_EQ(out.text(), "Build me a player!\nNo Joystick Found.\n");
}
