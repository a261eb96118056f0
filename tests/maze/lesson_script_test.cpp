// A lesson's script: its steps read with what each says and asks, every problem found
// with its line and column, and the regions a script asks for checked against its maze.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/console.h"
#include "maze/lesson_script.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"

TEST(LessonScript, StepsSayTheirLinesJoinedAndAskOneThing) {
    const LessonScript script = readLessonScript(
        "veldo lesson 1\n"
        "# what the lesson does\n"
        "say Walk north\n"
        "say   until the wall.  \n"
        "do bump north\n"
        "\n"
        "say Stand.\r\n"
        "do stop\n"
        "say Two cells.\n"
        "do walk 2\n"
        "say Into the alcove.\n"
        "do reach 3\n"
        "say Stop at the wall.\n"
        "do stop-before-wall\n"
        "say W.\n"
        "do press where\n"
        "say R.\n"
        "\tdo  press   repeat\n"
        "say Space.\n"
        "do press region\n"
        "say P.\n"
        "do press pause\n"
        "say Out.\n"
        "do exit");
    EXPECT_TRUE(script.usable());
    EXPECT_TRUE(script.problems.empty()) << script.problems[0].message;
    ASSERT_EQ(script.steps.size(), 10u);
    EXPECT_EQ(script.steps[0].say, "Walk north until the wall.");
    EXPECT_EQ(script.steps[0].goal.kind, LessonGoal::bump);
    EXPECT_EQ(script.steps[0].goal.way, LessonGoal::north);
    EXPECT_EQ(script.steps[0].line, 5);
    EXPECT_EQ(script.steps[1].say, "Stand.");
    EXPECT_EQ(script.steps[1].goal.kind, LessonGoal::stop);
    EXPECT_EQ(script.steps[2].goal.kind, LessonGoal::walk);
    EXPECT_EQ(script.steps[2].goal.number, 2);
    EXPECT_EQ(script.steps[3].goal.kind, LessonGoal::reach);
    EXPECT_EQ(script.steps[3].goal.number, 3);
    EXPECT_EQ(script.steps[4].goal.kind, LessonGoal::stopBeforeWall);
    EXPECT_EQ(script.steps[5].goal.command, LessonGoal::where);
    EXPECT_EQ(script.steps[6].goal.command, LessonGoal::repeat);
    EXPECT_EQ(script.steps[7].goal.command, LessonGoal::region);
    EXPECT_EQ(script.steps[8].goal.command, LessonGoal::pause);
    EXPECT_EQ(script.steps[9].goal.kind, LessonGoal::exit);
    EXPECT_EQ(script.steps[9].line, 24);
}

TEST(LessonScript, EachProblemAtItsPlace) {
    struct Case {
        const char* text;
        int line;
        int column;
        bool error;
        const char* message;  // a part of it
    } cases[] = {
        {"veldo lesson 2\nsay a\ndo exit\n", 1, 1, true, "the first line must read \"veldo lesson 1\""},
        {"", 1, 1, true, "the first line must read"},
        {"veldo lesson 1\n", 1, 1, true, "the lesson has no steps"},
        {"veldo lesson 1\n# only a comment\n", 1, 1, true, "the lesson has no steps"},
        {"veldo lesson 1\ndo exit\n", 2, 1, true, "a step says something before its do line"},
        {"veldo lesson 1\nsay a\ndo jump\n", 3, 4, true, "\"jump\" is nothing a lesson can ask"},
        {"veldo lesson 1\nsay a\ndo bump up\n", 3, 4, true, "bump needs a way"},
        {"veldo lesson 1\nsay a\ndo bump\n", 3, 4, true, "bump needs a way"},
        {"veldo lesson 1\nsay a\ndo press Q\n", 3, 4, true, "press needs a command"},
        {"veldo lesson 1\nsay a\ndo walk 0\n", 3, 4, true, "walk needs a number of cells from 1 to 1000"},
        {"veldo lesson 1\nsay a\ndo walk 1001\n", 3, 4, true, "walk needs a number"},
        {"veldo lesson 1\nsay a\ndo walk two\n", 3, 4, true, "walk needs a number"},
        {"veldo lesson 1\nsay a\ndo reach\n", 3, 4, true, "reach needs a region's number"},
        {"veldo lesson 1\nsay a\ndo exit now\n", 3, 4, true, "exit takes nothing after it"},
        {"veldo lesson 1\nsay a\ndo exit\nsay b\ndo stop\n", 5, 1, true, "a step after the step that ends at the exit"},
        {"veldo lesson 1\nsay a\ndo exit\nsay b\n", 4, 1, true, "words said after the last step"},
        {"veldo lesson 1\nsay a\ndo stop\n", 3, 4, true, "a lesson cannot begin with stop"},
        {"veldo lesson 1\nsay\ndo exit\n", 2, 1, true, "say needs the words to say"},
        {"veldo lesson 1\nsing a\ndo exit\n", 2, 1, true, "\"sing\" begins no line of a lesson"},
        {"veldo lesson 1\nsay a <b> c\ndo exit\n", 2, 7, false, "the voice would read it as markup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LessonScript script = readLessonScript(c.text);
        bool found = false;
        for (const LessonProblem& p : script.problems) {
            if (p.message.find(c.message) == std::string::npos) continue;
            found = true;
            EXPECT_EQ(p.line, c.line) << p.message;
            EXPECT_EQ(p.column, c.column) << p.message;
            EXPECT_EQ(p.error, c.error) << p.message;
        }
        EXPECT_TRUE(found) << (script.problems.empty() ? "no problem" : script.problems[0].message);
        EXPECT_EQ(script.usable(), !c.error);
    }
}

TEST(LessonScript, ARegionToReachMustHaveAnOpenCell) {
    auto maze = std::make_unique<Maze>();
    ConsoleCapture quiet;
    ASSERT_TRUE(loadMazeText(*maze,
                             "VELDOV.2\n5 3\nXXXXX\nXS EX\nXXXXX\n1.0\n3\n1 0 A\n2 0 B\n3 0 C\n"
                             "0 0 0 0 0\n0 1 1 2 0\n3 0 0 0 3\n0\nA maze.\n",
                             "test")
                    .loaded());
    const LessonScript script = readLessonScript(
        "veldo lesson 1\nsay a\ndo reach 2\nsay b\ndo reach 3\nsay c\ndo reach 4\nsay d\ndo exit\n");
    ASSERT_TRUE(script.usable());
    const std::vector<LessonProblem> problems = lessonMazeProblems(script, *maze);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 5);
    EXPECT_EQ(problems[0].message, "no open cell of the maze lies in region 3") << "only walls are in it";
    EXPECT_EQ(problems[1].line, 7);
    EXPECT_EQ(problems[1].message, "no open cell of the maze lies in region 4");
    maze.reset();
}
