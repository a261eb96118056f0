#pragma once
// The game around the mazes driven through real frames: a record book in a temporary
// folder, the main menu, the words the game says (every message as it is queued) and,
// for the lessons, an automated player that hears the cues and the bell.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/console.h"
#include "shell_doubles.h"
#include "support/paths.h"
#include "support/recording_sound_library.h"

// Every message the game queues for speaking, in order, taken from the console (other
// console lines are dropped).
class SaidWords : public ConsoleSink {
public:
    SaidWords();
    ~SaidWords() override;
    void write(const char* text, size_t length) override;
    std::vector<std::string> messages;
    // The first message at or after `from` that starts with `text`; -1 when none.
    int find(const std::string& text, size_t from = 0) const;

private:
    ConsoleSink* previous_;
    std::string partial_;
};

class MazeGameTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main menu with the game's own commands; its greeting is said.
    void openMenu();
    // A menu key pressed and the menu's lock-out waited out.
    void menuKey(int code);
    // From the root: down `downs` times, then right.
    void chooseFromRoot(int downs);
    // `count` frames of frameMs each.
    void frames(int count);
    std::string selectedTitle() const;

    static constexpr uint32_t frameMs = 20;
    testsupport::TempDir data;
    SaidWords said;
};

// What the lesson player hears of the sound library's calls: the sounds started (their
// files) and where each was placed, and where each sound was heard last.
class Ear {
public:
    struct Start {
        std::string file;
        bool placed = false;
        double x = 0, z = 0;
    };
    explicit Ear(RecordingSoundLibrary& library) : library_(library) {}
    // The calls since the last listen (forgotten by the library then): what started.
    std::vector<Start> listen();
    // Where the sound whose file ends in `file` was last placed; false when never.
    bool heardAt(const std::string& file, double& x, double& z) const;

private:
    RecordingSoundLibrary& library_;
    std::vector<std::string> samples_;  // file of sample k + 1
    int nextHandle_ = 0;
    std::map<int, std::string> handleFile_;
    std::set<int> placedHandles_;
    std::map<std::string, std::pair<double, double>> lastPlace_;
};
