#pragma once
// A walker on a small maze with the recording sound library, keys released and the
// sweep marker off; mazes are written as rows of cells and loaded by the real loader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/held_keys.h"
#include "support/recording_sound_library.h"
#include "maze/maze.h"
#include "player/keyboard_player.h"

namespace playertest {

// Loads a maze whose grid is `rows` (every region 0, no sounds).
std::unique_ptr<Maze> mazeFromRows(const std::vector<std::string>& rows);

// The walker's events as the game is told them: the ones it says in `told` ("found
// exit", "reward NAME", "back at start"), each with the number of sound calls made
// before it, and the facts it hears as cues in `facts` ("bumped north", "entered 1",
// "footsteps stopped", "tap right", "smack ahead", ...).
class ToldEvents : public WalkerEvents {
public:
    explicit ToldEvents(const RecordingSoundLibrary& library) : library_(library) {}
    void happened(const WalkerEvent& event) override;
    std::vector<std::string> told;
    std::vector<size_t> callsBefore;
    std::vector<std::string> facts;

private:
    const RecordingSoundLibrary& library_;
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the keyboard player on mazeFromRows(rows), telling `events`; console and
    // calls discarded.
    void start(const std::vector<std::string>& rows);
    void hold(std::initializer_list<int> keys);  // exactly these arrow keys held
    // One play frame without drawing: update, then sweep.
    void frame(double dt);

    int playback(Cue cue) const;  // the handle of the cue's current playback
    int footstepChannel() const;
    int smackChannel() const;

    RecordingSoundLibrary library;
    ToldEvents events{library};
    WalkerMemory memory;  // what the walkers of one test share, fresh for each test
    std::unique_ptr<Maze> maze;
    std::unique_ptr<KeyboardPlayer> player;
};

}  // namespace playertest
