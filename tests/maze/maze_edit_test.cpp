// Editing a maze: every kind of change, what it tells, undone and redone back to the
// maze before and after it; a redo branch cut by a new change; the history's depth;
// what counts as unsaved; and an edited maze written and read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_edit.h"
#include "maze/maze_loader.h"
#include "maze/maze_writer.h"
#include "maze_test_support.h"

using mazetest::buildGrid;
using mazetest::expectSameMaze;
using mazetest::regionRows;
using mazetest::typeRows;

namespace {

// A 5 by 4 maze with a start, an exit, two regions (Hall on the corridor, Yard at the
// exit) and a bell at the exit.
std::unique_ptr<Maze> sample() {
    auto maze = std::make_unique<Maze>();
    buildGrid(*maze, {"XXXXX",
                      "XS EX",
                      "X X X",
                      "XXXXX"});
    const int regions[4][5] = {{0, 0, 0, 0, 0}, {0, 1, 1, 2, 0}, {0, 1, 0, 2, 0}, {0, 0, 0, 0, 0}};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) maze->cellAt(i, j)->setRegion(regions[j][i]);
    maze->regions.push_back(std::make_unique<MazeRegion>(1, 0x112233, "Hall"));
    maze->regions.push_back(std::make_unique<MazeRegion>(2, 0x445566, "Yard"));
    MazeSound bell;
    bell.loopMode = 1;
    bell.position[0] = 3.5;
    bell.position[1] = 0.25;
    bell.position[2] = 1.5;
    bell.flag = true;
    bell.name = "Bell";
    bell.volume = 200;
    bell.soundPath = "sounds\\bell.wav";
    maze->sounds.push_back(bell);
    maze->description = "Find the yard.\n";
    return maze;
}

std::vector<std::string> regionNames(const Maze& maze) {
    std::vector<std::string> names;
    for (const auto& region : maze.regions) names.push_back(std::to_string(region->number) + " " + region->name);
    return names;
}

struct ChangeCase {
    const char* name;
    std::function<std::optional<EditStep>(MazeEditor&)> change;
    EditStep::Kind kind;
    GridCell at;
    const char* stepName;
    std::vector<std::string> types;    // the grid after the change
    std::vector<std::string> regions;  // the region numbers after it
    std::vector<std::string> named;    // "number name" of each region after it
    size_t sounds;
    const char* description;
};

const std::vector<std::string> sampleTypes = {"XXXXX", "XS EX", "X X X", "XXXXX"};
const std::vector<std::string> sampleRegions = {"0 0 0 0 0", "0 1 1 2 0", "0 1 0 2 0", "0 0 0 0 0"};
const std::vector<std::string> sampleNamed = {"1 Hall", "2 Yard"};
const char* const sampleDescription = "Find the yard.\n";

const ChangeCase changeCases[] = {
    {"wall on floor", [](MazeEditor& e) { return e.toggleWall({2, 1}); }, EditStep::wall, {2, 1}, "",
     {"XXXXX", "XSXEX", "X X X", "XXXXX"}, sampleRegions, sampleNamed, 1, sampleDescription},
    {"floor on a wall", [](MazeEditor& e) { return e.toggleWall({2, 2}); }, EditStep::floor, {2, 2}, "",
     {"XXXXX", "XS EX", "X   X", "XXXXX"}, sampleRegions, sampleNamed, 1, sampleDescription},
    {"wall on the start", [](MazeEditor& e) { return e.toggleWall({1, 1}); }, EditStep::wall, {1, 1}, "",
     {"XXXXX", "XX EX", "X X X", "XXXXX"}, sampleRegions, sampleNamed, 1, sampleDescription},
    {"carried wall", [](MazeEditor& e) { return e.carry({2, 2}, {2, 1}); }, EditStep::wall, {2, 1}, "",
     {"XXXXX", "XSXEX", "X X X", "XXXXX"}, {"0 0 0 0 0", "0 1 0 2 0", "0 1 0 2 0", "0 0 0 0 0"}, sampleNamed, 1,
     sampleDescription},
    {"carried region only", [](MazeEditor& e) { return e.carry({3, 1}, {2, 1}); }, EditStep::region, {2, 1}, "Yard",
     sampleTypes, {"0 0 0 0 0", "0 1 2 2 0", "0 1 0 2 0", "0 0 0 0 0"}, sampleNamed, 1, sampleDescription},
    {"carried start is floor", [](MazeEditor& e) { return e.carry({1, 1}, {2, 2}); }, EditStep::floor, {2, 2}, "",
     {"XXXXX", "XS EX", "X   X", "XXXXX"}, {"0 0 0 0 0", "0 1 1 2 0", "0 1 1 2 0", "0 0 0 0 0"}, sampleNamed, 1,
     sampleDescription},
    {"start moved", [](MazeEditor& e) { return e.placeStart({2, 1}); }, EditStep::start, {2, 1}, "",
     {"XXXXX", "X SEX", "X X X", "XXXXX"}, sampleRegions, sampleNamed, 1, sampleDescription},
    {"exit added", [](MazeEditor& e) { return e.toggleExit({1, 2}); }, EditStep::exit, {1, 2}, "",
     {"XXXXX", "XS EX", "XEX X", "XXXXX"}, sampleRegions, sampleNamed, 1, sampleDescription},
    {"exit removed", [](MazeEditor& e) { return e.toggleExit({3, 1}); }, EditStep::floor, {3, 1}, "",
     {"XXXXX", "XS  X", "X X X", "XXXXX"}, sampleRegions, sampleNamed, 1, sampleDescription},
    {"joins a region, the one left behind empty goes", [](MazeEditor& e) {
         e.nameRegion({3, 2}, "hall");
         return e.nameRegion({3, 1}, "Hall");
     },
     EditStep::region, {3, 1}, "Hall", sampleTypes, {"0 0 0 0 0", "0 1 1 1 0", "0 1 0 1 0", "0 0 0 0 0"},
     {"1 Hall"}, 1, sampleDescription},
    {"a new region for the cell", [](MazeEditor& e) { return e.nameRegion({2, 1}, "Door"); }, EditStep::region,
     {2, 1}, "Door", sampleTypes, {"0 0 0 0 0", "0 1 3 2 0", "0 1 0 2 0", "0 0 0 0 0"},
     {"1 Hall", "2 Yard", "3 Door"}, 1, sampleDescription},
    {"cells without a region named", [](MazeEditor& e) { return e.nameRegion({0, 0}, "Rock"); }, EditStep::region,
     {0, 0}, "Rock", sampleTypes, sampleRegions, {"1 Hall", "2 Yard", "0 Rock"}, 1, sampleDescription},
    {"sound placed", [](MazeEditor& e) { return e.placeSound({1, 1}, "Water", "sounds\\water.wav", 180); },
     EditStep::soundPlaced, {1, 1}, "Water", sampleTypes, sampleRegions, sampleNamed, 2, sampleDescription},
    {"sound louder", [](MazeEditor& e) { return e.changeSoundLevel({3, 1}, 1); }, EditStep::soundLevel, {3, 1},
     "Bell", sampleTypes, sampleRegions, sampleNamed, 1, sampleDescription},
    {"sound removed", [](MazeEditor& e) { return e.removeSound({3, 1}); }, EditStep::soundRemoved, {3, 1}, "Bell",
     sampleTypes, sampleRegions, sampleNamed, 0, sampleDescription},
    {"description", [](MazeEditor& e) { return e.describe("Walk east.\n"); }, EditStep::description, {0, 0}, "",
     sampleTypes, sampleRegions, sampleNamed, 1, "Walk east.\n"},
};

}  // namespace

TEST(MazeEdit, EveryChangeTellsWhatItDidAndIsUndoneAndRedone) {
    for (const ChangeCase& c : changeCases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture quiet;
        const std::unique_ptr<Maze> before = sample();
        MazeEditor editor(sample());
        const std::optional<EditStep> step = c.change(editor);
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->kind, c.kind);
        EXPECT_EQ(step->at.column, c.at.column);
        EXPECT_EQ(step->at.row, c.at.row);
        EXPECT_EQ(step->name, c.stepName);
        EXPECT_EQ(typeRows(editor.maze()), c.types);
        EXPECT_EQ(regionRows(editor.maze()), c.regions);
        EXPECT_EQ(regionNames(editor.maze()), c.named);
        EXPECT_EQ(editor.maze().sounds.size(), c.sounds);
        EXPECT_EQ(editor.maze().description, c.description);
        EXPECT_TRUE(editor.unsaved());
        const std::unique_ptr<Maze> after = copyMaze(editor.maze());

        // Undone step by step back to the maze before; redone to the maze after, each
        // time telling the last step.
        std::optional<EditStep> undone;
        while (editor.undoSteps() > 0) undone = editor.undo();
        ASSERT_TRUE(undone.has_value());
        expectSameMaze(editor.maze(), *before);
        EXPECT_FALSE(editor.unsaved());
        EXPECT_FALSE(editor.undo().has_value());
        std::optional<EditStep> redone;
        while (editor.redoSteps() > 0) redone = editor.redo();
        ASSERT_TRUE(redone.has_value());
        EXPECT_EQ(redone->kind, c.kind);
        EXPECT_EQ(redone->name, c.stepName);
        expectSameMaze(editor.maze(), *after);
        EXPECT_FALSE(editor.redo().has_value());
    }
}

TEST(MazeEdit, ChangesThatChangeNothingAreNoSteps) {
    const auto nothing = [](MazeEditor&) {};
    const struct {
        const char* name;
        std::function<void(MazeEditor&)> before;
        std::function<std::optional<EditStep>(MazeEditor&)> change;
    } cases[] = {
        {"start where it is", nothing, [](MazeEditor& e) { return e.placeStart({1, 1}); }},
        {"off the grid", nothing, [](MazeEditor& e) { return e.toggleWall({5, 1}); }},
        {"carried onto its like", nothing, [](MazeEditor& e) { return e.carry({1, 2}, {2, 1}); }},
        {"region it has", nothing, [](MazeEditor& e) { return e.nameRegion({1, 1}, "HALL"); }},
        {"no sound here", nothing, [](MazeEditor& e) { return e.removeSound({1, 1}); }},
        {"loudest already", [](MazeEditor& e) { e.changeSoundLevel({3, 1}, 4); },
         [](MazeEditor& e) { return e.changeSoundLevel({3, 1}, 1); }},
        {"same description", nothing, [](MazeEditor& e) { return e.describe("Find the yard.\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture quiet;
        MazeEditor editor(sample());
        c.before(editor);
        const size_t steps = editor.undoSteps();
        const std::unique_ptr<Maze> before = copyMaze(editor.maze());
        EXPECT_FALSE(c.change(editor).has_value());
        EXPECT_EQ(editor.undoSteps(), steps);
        expectSameMaze(editor.maze(), *before);
    }
}

TEST(MazeEdit, NamingARegionJoinsNamesOrMakesOne) {
    ConsoleCapture quiet;
    MazeEditor editor(sample());
    RegionNaming how = RegionNaming::already;
    editor.nameRegion({2, 1}, "yard", &how);
    EXPECT_EQ(how, RegionNaming::joined);
    editor.nameRegion({2, 1}, "Yard", &how);
    EXPECT_EQ(how, RegionNaming::already);
    editor.nameRegion({2, 1}, "Porch", &how);
    EXPECT_EQ(how, RegionNaming::newRegion);
    ASSERT_EQ(editor.maze().regions.size(), 3u);
    const MazeRegion& porch = *editor.maze().regions.back();
    EXPECT_EQ(porch.number, 3);
    for (size_t k = 0; k + 1 < editor.maze().regions.size(); ++k)
        EXPECT_NE(editor.maze().regions[k]->colour & 0xFFFFFF, porch.colour & 0xFFFFFF) << "a colour of its own";
    editor.nameRegion({0, 0}, "Rock", &how);
    EXPECT_EQ(how, RegionNaming::named);
    EXPECT_EQ(editor.maze().regionAt(4, 3)->name, "Rock") << "every cell of the unnamed number";

    // New regions keep getting colours no other region has, past the fixed set.
    for (int k = 0; k < 20; ++k) editor.nameRegion({1, 2}, "Room " + std::to_string(k));
    for (size_t a = 0; a < editor.maze().regions.size(); ++a)
        for (size_t b = a + 1; b < editor.maze().regions.size(); ++b)
            EXPECT_NE(editor.maze().regions[a]->colour, editor.maze().regions[b]->colour) << a << " " << b;
}

TEST(MazeEdit, SoundLevelsStepByThreeDecibelsWithinTheirRange) {
    ConsoleCapture quiet;
    MazeEditor editor(sample());
    std::optional<EditStep> step = editor.changeSoundLevel({3, 1}, 1);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->volume, 255) << "200 up 3 dB is 283, capped";
    step = editor.changeSoundLevel({3, 1}, -1);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->volume, 181);  // 255 down 3 dB
    for (int k = 0; k < 30; ++k) editor.changeSoundLevel({3, 1}, -1);
    EXPECT_EQ(editor.maze().sounds[0].volume, 1) << "never silent";
    step = editor.changeSoundLevel({3, 1}, 1);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->volume, 2) << "a soft sound still rises";
    // The newest sound of the cell is the one changed and removed.
    editor.placeSound({3, 1}, "Chime", "sounds\\clock.wav", 100);
    step = editor.changeSoundLevel({3, 1}, -1);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->name, "Chime");
    EXPECT_EQ(editor.removeSound({3, 1})->name, "Chime");
    EXPECT_EQ(editor.removeSound({3, 1})->name, "Bell");
}

TEST(MazeEdit, ANewChangeCutsTheRedoBranch) {
    ConsoleCapture quiet;
    MazeEditor editor(sample());
    editor.toggleWall({2, 1});
    editor.toggleExit({1, 2});
    ASSERT_TRUE(editor.undo());  // the exit
    EXPECT_EQ(editor.redoSteps(), 1u);
    editor.placeStart({2, 2});  // a wall becomes the start
    EXPECT_EQ(editor.redoSteps(), 0u);
    EXPECT_FALSE(editor.redo().has_value()) << "the exit cannot come back";
    EXPECT_EQ(typeRows(editor.maze()), (std::vector<std::string>{"XXXXX", "X XEX", "X S X", "XXXXX"}));
    EXPECT_EQ(editor.undo()->kind, EditStep::start);
    EXPECT_EQ(editor.undo()->kind, EditStep::wall);
    EXPECT_EQ(editor.redo()->kind, EditStep::wall);
    EXPECT_EQ(editor.redo()->kind, EditStep::start);
    EXPECT_EQ(typeRows(editor.maze()), (std::vector<std::string>{"XXXXX", "X XEX", "X S X", "XXXXX"}));
}

TEST(MazeEdit, TheHistoryKeepsItsDepthAndTheSavedPlace) {
    ConsoleCapture quiet;
    auto open = newMaze(41, false);
    const std::unique_ptr<Maze> before = copyMaze(*open);
    MazeEditor editor(std::move(open));
    EXPECT_FALSE(editor.unsaved());
    // Walls one after another along the rows: far more steps than the history keeps.
    const int changes = static_cast<int>(editHistorySteps) + 5;
    for (int n = 0; n < changes; ++n) ASSERT_TRUE(editor.toggleWall({1 + n % 39, 1 + n / 39}));
    EXPECT_EQ(editor.undoSteps(), editHistorySteps);
    ASSERT_GE(editHistorySteps, 200u);
    editor.markSaved();
    EXPECT_FALSE(editor.unsaved());
    int undone = 0;
    while (editor.undo()) ++undone;
    EXPECT_EQ(undone, static_cast<int>(editHistorySteps));
    EXPECT_TRUE(editor.unsaved());
    // The five oldest walls stay: they fell out of the history.
    for (int n = 0; n < changes; ++n)
        EXPECT_EQ(editor.maze().cellAt(1 + n % 39, 1 + n / 39)->getType(), n < 5 ? 'X' : ' ') << n;
    while (editor.redo()) {
    }
    EXPECT_FALSE(editor.unsaved()) << "back where it was saved";
    editor.toggleWall({1, 1});
    EXPECT_TRUE(editor.unsaved());
    editor.undo();
    EXPECT_FALSE(editor.unsaved());
}

TEST(MazeEdit, NewMazesAndCopies) {
    ConsoleCapture quiet;
    EXPECT_EQ(typeRows(*newMaze(5, false)), (std::vector<std::string>{"XXXXX", "X   X", "X   X", "X   X", "XXXXX"}));
    EXPECT_EQ(typeRows(*newMaze(5, true)), (std::vector<std::string>{"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"}));
    const std::unique_ptr<Maze> original = sample();
    std::unique_ptr<Maze> copy = copyMaze(*original);
    expectSameMaze(*copy, *original);
    copy->regions[0]->name = "Changed";
    EXPECT_EQ(original->regions[0]->name, "Hall") << "the copy holds regions of its own";
}

// A maze built in the editor is written by the writer and read back the same.
TEST(MazeEdit, AnEditedMazeIsWrittenAndReadBackTheSame) {
    ConsoleCapture quiet;
    MazeEditor editor(newMaze(7, true));
    editor.toggleWall({1, 1});
    editor.nameRegion({1, 1}, "Hall");
    for (int i = 1; i < 5; ++i) editor.carry({i, 1}, {i + 1, 1});
    editor.placeStart({1, 1});
    editor.toggleExit({5, 1});
    editor.placeSound({5, 1}, "Exit bell", "sounds\\bell.wav", 200);
    editor.changeSoundLevel({5, 1}, -1);
    editor.describe("A short hall.\nWalk east.\n");
    const std::string text = writeMaze(editor.maze());
    Maze read;
    const MazeLoadResult result = loadMazeText(read, text, "edited");
    ASSERT_TRUE(result.loaded()) << result.message;
    expectSameMaze(read, editor.maze());
    EXPECT_EQ(writeMaze(read), text);
    EXPECT_EQ(typeRows(read)[1], "XS   EX");
    EXPECT_EQ(regionRows(read)[1], "0 0 0 0 0 0 0") << "Hall named every cell of number 0";
}
