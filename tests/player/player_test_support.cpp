#include "common/console.h"
#include "player_test_support.h"

#include "audio/game_sound.h"
#include "common/display_state.h"
#include "maze/maze_loader.h"
#include "speech/speech_queue.h"
#include "support/paths.h"

namespace playertest {

std::unique_ptr<Maze> mazeFromRows(const std::vector<std::string>& rows) {
    const int width = static_cast<int>(rows[0].size());
    std::string text = "VELDOV.2\n" + std::to_string(width) + " " + std::to_string(rows.size()) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    text += "1.0\n0\n";
    for (size_t j = 0; j < rows.size(); ++j) {
        for (int i = 0; i < width; ++i) text += i ? " 0" : "0";
        text += "\n";
    }
    text += "0\n";
    testsupport::TempDir dir;
    std::string path = dir.write("walk.maze", text);
    ConsoleCapture quiet;
    return mazeFromHostFile(path.c_str());
}

void ToldEvents::happened(const WalkerEvent& event) {
    static const char* const sides[] = {"ahead", "right", "left"};
    const std::string side = sides[static_cast<int>(event.side)];
    switch (event.kind) {
        case WalkerEvent::foundExit: told.push_back("found exit"); break;
        case WalkerEvent::rewardChosen: told.push_back("reward " + event.reward); break;
        case WalkerEvent::backAtStart: told.push_back("back at start"); break;
        case WalkerEvent::bumpedWall:
            facts.push_back("bumped " + std::string(event.toward.z < 0 ? "north" : event.toward.z > 0 ? "south" : "") +
                            (event.toward.x > 0 ? "east" : event.toward.x < 0 ? "west" : ""));
            return;
        case WalkerEvent::enteredCell: facts.push_back("entered " + std::to_string(event.steps)); return;
        case WalkerEvent::footstepsStopped: facts.push_back("footsteps stopped"); return;
        case WalkerEvent::caneTapped: facts.push_back("tap " + side); return;
        case WalkerEvent::caneSmacked: facts.push_back("smack " + side); return;
    }
    callsBefore.push_back(library_.calls().size());
}

void PlayerTest::SetUp() {
    drawingOff = true;
    testsupport::testKeys().releaseAll();
}

void PlayerTest::TearDown() {
    ConsoleCapture quiet;
    player.reset();
    maze.reset();
    clearSpeechQueue();
    testsupport::testKeys().releaseAll();
}

void PlayerTest::start(const std::vector<std::string>& rows) {
    ConsoleCapture quiet;
    maze = mazeFromRows(rows);
    player = std::make_unique<KeyboardPlayer>(maze.get(), memory, testsupport::walkingArrows());
    player->tellEventsTo(&events);
    library.clearCalls();
}

void PlayerTest::hold(std::initializer_list<int> keys) {
    testsupport::testKeys().releaseAll();
    for (int key : keys) keyPressed(key);
}

void PlayerTest::frame(double dt) {
    player->update(dt);
    player->sweep(dt);
}

int PlayerTest::playback(Cue cue) const { return player->sound(cue).playback(); }
int PlayerTest::footstepChannel() const { return playback(Cue::footstepSound); }
int PlayerTest::smackChannel() const { return playback(Cue::smackSound); }

}  // namespace playertest
