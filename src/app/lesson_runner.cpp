#include "app/lesson_runner.h"

#include <cmath>
#include <utility>

#include "phrases/phrases.h"
#include "speech/speech_queue.h"

namespace {

// The way a step stopped by a wall went, by its larger part.
LessonGoal::Way wayOf(FloorPoint toward) {
    if (std::fabs(toward.z) >= std::fabs(toward.x)) return toward.z < 0 ? LessonGoal::north : LessonGoal::south;
    return toward.x > 0 ? LessonGoal::east : LessonGoal::west;
}

bool isCommand(Command command, LessonGoal::Command asked) {
    switch (asked) {
        case LessonGoal::where: return command == Command::where;
        case LessonGoal::repeat: return command == Command::repeat;
        case LessonGoal::region: return command == Command::region;
        case LessonGoal::pause: return command == Command::pause;
    }
    return false;
}

}  // namespace

LessonRunner::LessonRunner(std::string lessonFile, LessonScript script)
    : lessonFile_(std::move(lessonFile)), script_(std::move(script)) {}

void LessonRunner::begin() {
    step_ = 0;
    startStep();
}

void LessonRunner::startStep() {
    cellsWalked_ = 0;
    heardWallAhead_ = false;
    bumped_ = false;
    if (!passed()) speak(script_.steps[step_].say.c_str());
}

void LessonRunner::stepDone() {
    ++step_;
    if (passed()) {
        speak(phrase(Said::lessonPassed));
        return;
    }
    speak(phrase(Said::lessonStepDone));
    startStep();
}

void LessonRunner::walkerEvent(const WalkerEvent& event, int regionHere) {
    if (passed()) return;
    const LessonGoal& asked = goal();
    switch (asked.kind) {
        case LessonGoal::bump:
            if (event.kind == WalkerEvent::bumpedWall && wayOf(event.toward) == asked.way) stepDone();
            return;
        case LessonGoal::stop:
            if (event.kind == WalkerEvent::footstepsStopped) stepDone();
            return;
        case LessonGoal::walk:
            if (event.kind == WalkerEvent::enteredCell && ++cellsWalked_ >= asked.number) stepDone();
            return;
        case LessonGoal::reach:
            if (event.kind == WalkerEvent::enteredCell && regionHere == asked.number) stepDone();
            return;
        case LessonGoal::exit:
            if (event.kind == WalkerEvent::foundExit) stepDone();
            return;
        case LessonGoal::stopBeforeWall:
            // A try: walking on, hearing the cane smack the wall ahead, standing still
            // without having walked into it. A walk into the wall spoils the try until
            // the walker stands or moves on to another cell.
            if (event.kind == WalkerEvent::caneSmacked && event.side == CaneSide::ahead) heardWallAhead_ = true;
            if (event.kind == WalkerEvent::bumpedWall && !bumped_) {
                bumped_ = true;
                speak(phrase(Said::lessonTryAgain));
            }
            if (event.kind == WalkerEvent::enteredCell && bumped_) bumped_ = heardWallAhead_ = false;
            if (event.kind == WalkerEvent::footstepsStopped) {
                if (heardWallAhead_ && !bumped_) {
                    stepDone();
                    return;
                }
                bumped_ = heardWallAhead_ = false;
            }
            return;
        case LessonGoal::press:
            return;
    }
}

void LessonRunner::commandGiven(Command command) {
    if (!passed() && goal().kind == LessonGoal::press && isCommand(command, goal().command)) stepDone();
}
