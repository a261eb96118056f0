#pragma once
// A lesson being played: its steps said one at a time, each waiting for the player to
// do what it asks (watched in the walker's events, the commands given and the region
// the walker stands in) before the next is said. The last step done passes the lesson.
#include <string>

#include "input/commands.h"
#include "maze/lesson_script.h"
#include "player/player.h"

class LessonRunner {
public:
    // `lessonFile`: the lesson's maze file; `script` must be usable.
    LessonRunner(std::string lessonFile, LessonScript script);

    // Says the first step.
    void begin();
    // What happened to the walker; `regionHere`: the region number of the cell the
    // walker stands on after it.
    void walkerEvent(const WalkerEvent& event, int regionHere);
    void commandGiven(Command command);

    bool passed() const { return step_ >= script_.steps.size(); }
    const std::string& lessonFile() const { return lessonFile_; }
    // The step waited for (0 and up; the number of steps once passed).
    size_t step() const { return step_; }

private:
    const LessonGoal& goal() const { return script_.steps[step_].goal; }
    void stepDone();
    void startStep();

    std::string lessonFile_;
    LessonScript script_;
    size_t step_ = 0;
    // Within the step: cells walked, and for stop-before-wall what the try has met.
    int cellsWalked_ = 0;
    bool heardWallAhead_ = false;
    bool bumped_ = false;
};
