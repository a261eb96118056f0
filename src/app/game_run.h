#pragma once
// The run being played, from a game's start to its end: the game time (pauses left
// out), the walker's steps and its walks into a wall. A maze's run is kept in the
// records: at the exit, after "You found the exit", it says the time and the bumps and
// whether that was a new best time. A lesson's run follows the lesson's steps.
#include <memory>
#include <string>

#include "input/commands.h"
#include "maze/lesson_script.h"
#include "maze/maze_records.h"
#include "player/player.h"

class LessonRunner;

class GameRun : public WalkerEvents {
public:
    // A maze's run, recorded under `maze` in the game's record book (when it has one).
    explicit GameRun(const RecordedMaze& maze);
    // A lesson's run: the lesson in the maze file `lessonFile`, following `script`.
    GameRun(const std::string& lessonFile, const LessonScript& script);
    ~GameRun() override;

    // The game says the event (spokenWalkerEvents), then the run counts it and, at the
    // exit, records the run; a lesson checks its step.
    void happened(const WalkerEvent& event) override;
    // A frame of play in which the game's time ran.
    void played(float dt);
    // A command given with its key during the game.
    void commandGiven(Command command);
    // Said after the maze's description: a lesson's first step.
    void begin();
    // A lesson whose last step is done: the game ends.
    bool over() const;

    const RunFigures& figures() const { return figures_; }
    // The lesson being followed; null in a maze's run.
    const LessonRunner* lesson() const { return lesson_.get(); }

private:
    void recordAtExit();
    // The lesson just passed (it was not before the last fact) is kept in the records.
    void rememberIfPassed(bool passedBefore);

    bool recorded_ = false;
    RecordedMaze maze_;
    std::unique_ptr<LessonRunner> lesson_;
    double seconds_ = 0;
    RunFigures figures_;
};

// A maze file of the content, as the records know it: by its name and the hash of the
// bytes at `path` of the virtual file system.
RecordedMaze recordedMazeFile(const std::string& path, const std::string& fileName);
