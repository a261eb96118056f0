#include "app/game_run.h"

#include <cmath>
#include <utility>

#include "app/game.h"
#include "app/game_state.h"
#include "app/lesson_runner.h"
#include "maze/maze.h"
#include "maze/shortest_walk.h"
#include "phrases/phrases.h"
#include "speech/speech_queue.h"
#include "vfs/file_text.h"

GameRun::GameRun(const RecordedMaze& maze) : recorded_(true), maze_(maze) {}

GameRun::GameRun(const std::string& lessonFile, const LessonScript& script)
    : lesson_(std::make_unique<LessonRunner>(lessonFile, script)) {}

GameRun::~GameRun() = default;

void GameRun::happened(const WalkerEvent& event) {
    spokenWalkerEvents().happened(event);
    GameState& state = gameState();
    switch (event.kind) {
        case WalkerEvent::bumpedWall: ++figures_.bumps; break;
        case WalkerEvent::enteredCell: figures_.steps += event.steps; break;
        case WalkerEvent::foundExit:
            if (recorded_) recordAtExit();
            break;
        default: break;
    }
    if (!lesson_) return;
    const bool passedBefore = lesson_->passed();
    int region = 0;
    if (state.gameMaze && state.gamePlayer) {
        const Position at = state.gamePlayer->getPosition();
        region = state.gameMaze->cellAt(static_cast<int>(at.x), static_cast<int>(at.z))->getRegion();
    }
    lesson_->walkerEvent(event, region);
    rememberIfPassed(passedBefore);
}

void GameRun::played(float dt) {
    seconds_ += dt;
    figures_.milliseconds = std::llround(seconds_ * 1000);
}

void GameRun::commandGiven(Command command) {
    if (!lesson_) return;
    const bool passedBefore = lesson_->passed();
    lesson_->commandGiven(command);
    rememberIfPassed(passedBefore);
}

void GameRun::rememberIfPassed(bool passedBefore) {
    RecordBook* book = gameState().records.get();
    if (!lesson_->passed() || passedBefore || book == nullptr) return;
    book->passLesson(lesson_->lessonFile());
    book->save();
}

void GameRun::begin() {
    if (lesson_) lesson_->begin();
}

bool GameRun::over() const { return lesson_ && lesson_->passed(); }

void GameRun::recordAtExit() {
    GameState& state = gameState();
    RunVerdict verdict;
    if (state.records && state.gameMaze) {
        verdict = state.records->addRun(maze_, shortestWalkToExit(*state.gameMaze), figures_);
        state.records->save();
    }
    speak(exitFigures(figures_).c_str());
    if (verdict.newBest) speak(phrase(Said::newBestTime));
}

RecordedMaze recordedMazeFile(const std::string& path, const std::string& fileName) {
    std::string bytes;
    readContentText(path, bytes);
    RecordedMaze maze;
    maze.kind = RecordedMaze::file;
    maze.name = fileName;
    maze.hash = contentHash(bytes);
    return maze;
}
