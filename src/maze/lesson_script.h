#pragma once
// A lesson: a small maze of its own (a maze file) and a script of steps beside it, each
// step what the game says and then what the player must do before the lesson goes on.
// The script is a text file (NAME.steps beside NAME.maze):
//
//   veldo lesson 1                the first line, exactly
//   # a comment                   comments and empty lines are skipped
//   say Hold the up arrow ...     what is said; several say lines make one text
//   do bump north                 what the player must do; it ends the step
//
// What a player can be asked to do (`do` and its word):
//   bump north|east|south|west    walk into a wall that way (the wall smack)
//   stop                          stand still until the footsteps fall silent
//   walk N                        walk N cells (1 to 1000)
//   reach N                       step into the region numbered N
//   stop-before-wall              hear the cane smack a wall straight ahead, then stand
//                                 still without walking into it (a bump starts it again)
//   press where|repeat|region|pause   give that command (W, R, space, P)
//   exit                          find the exit; only as the last step
#include <string>
#include <vector>

class Maze;

struct LessonGoal {
    enum Kind { bump, stop, walk, reach, stopBeforeWall, press, exit };
    enum Way { north, east, south, west };  // bump's
    enum Command { where, repeat, region, pause };  // press's
    Kind kind = stop;
    Way way = north;
    Command command = where;
    int number = 0;  // walk: cells; reach: the region's number
};

struct LessonStep {
    std::string say;
    LessonGoal goal;
    int line = 0;  // of its `do`
};

struct LessonProblem {
    int line = 0;  // from 1
    int column = 0;
    bool error = true;  // false: a warning
    std::string message;
};

struct LessonScript {
    std::vector<LessonStep> steps;
    std::vector<LessonProblem> problems;
    bool usable() const;  // steps and no error
};

// Reads a script's text; every problem with its line and column.
LessonScript readLessonScript(const std::string& text);

// What the script asks that the maze cannot give: a region to reach that no open cell
// of the maze lies in.
std::vector<LessonProblem> lessonMazeProblems(const LessonScript& script, const Maze& maze);
