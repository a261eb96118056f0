// The table of cell kinds: every trait of every kind, every byte's kind, and the
// model's queries answering as the table says for every byte a file can hold.
#include <gtest/gtest.h>

#include <string>

#include "common/console.h"
#include "maze/cell_kind.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"

namespace {

struct KindRow {
    CellKind kind;
    const char* name;
    char character;
    bool walkable, start, exit;
    CellGlyph viewGlyph;
    float viewColour[4];
    CellGlyph pictureGlyph;
    uint32_t pictureColour;
};

// One row per kind: a new kind is one more row here.
const KindRow expectedKinds[] = {
    {CellKind::floor, "floor", ' ', true, false, false, CellGlyph::none, {0, 0, 0, 0}, CellGlyph::none, 0x000000},
    {CellKind::start, "start", 'S', true, true, false, CellGlyph::marker, {0, 1, 0, 0.5f}, CellGlyph::marker, 0x1FA83A},
    {CellKind::exit, "exit", 'E', true, false, true, CellGlyph::marker, {1, 0, 0, 0.5f}, CellGlyph::marker, 0xD0302A},
    {CellKind::wall, "wall", 'X', false, false, false, CellGlyph::block, {1, 1, 1, 1}, CellGlyph::block, 0x303438},
    {CellKind::other, "other", '#', false, false, false, CellGlyph::none, {0, 0, 0, 0}, CellGlyph::block, 0x181818},
};

}  // namespace

TEST(CellKinds, EveryTraitOfEveryKind) {
    ASSERT_EQ(cellKindCount, sizeof expectedKinds / sizeof expectedKinds[0]);
    for (const KindRow& e : expectedKinds) {
        SCOPED_TRACE(e.name);
        const CellTraits& t = cellTraits(e.kind);
        EXPECT_EQ(t.kind, e.kind);
        EXPECT_STREQ(t.name, e.name);
        EXPECT_EQ(t.character, e.character);
        EXPECT_EQ(cellCharacter(e.kind), e.character);
        EXPECT_EQ(t.walkable, e.walkable);
        EXPECT_EQ(t.start, e.start);
        EXPECT_EQ(t.exit, e.exit);
        EXPECT_EQ(t.viewGlyph, e.viewGlyph);
        EXPECT_EQ(t.viewBlock(), e.viewGlyph == CellGlyph::block);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t.viewColour[k], e.viewColour[k]) << k;
        EXPECT_EQ(t.pictureGlyph, e.pictureGlyph);
        EXPECT_EQ(t.pictureColour, e.pictureColour);
        // A kind's own character reads back as that kind.
        EXPECT_EQ(cellKind(e.character), e.kind);
    }
}

// The exact byte decides: "s" and "e" are no start and no exit, and every byte no row
// names is `other`.
TEST(CellKinds, EveryByteHasTheKindOfItsRowOrOther) {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        CellKind expected = CellKind::other;
        for (const KindRow& e : expectedKinds)
            if (e.kind != CellKind::other && e.character == byte) expected = e.kind;
        EXPECT_EQ(cellKind(byte), expected) << b;
        EXPECT_EQ(isWalkableType(byte), cellTraits(expected).walkable) << b;
    }
    EXPECT_EQ(cellKind('s'), CellKind::other);
    EXPECT_EQ(cellKind('e'), CellKind::other);
    EXPECT_EQ(cellKind('x'), CellKind::other);
}

// Every byte a grid row can hold, loaded from a file: the cell keeps its byte, and the
// walker's queries answer as the byte's kind says.
TEST(CellKinds, TheLoadedMazeAnswersAsTheTableSays) {
    for (int b = 0; b < 256; ++b) {
        if (b == '\n') continue;  // ends a grid row
        const char byte = static_cast<char>(b);
        SCOPED_TRACE(b);
        // The byte stands in the middle of the row: a carriage return at a row's end is
        // part of the line end.
        const std::string text = std::string("VELDOV.2\n3 1\nX") + byte + "X\n1.0\n0\n0 0 0\n0\n";
        Maze maze;
        ConsoleCapture quiet;
        ASSERT_TRUE(loadMazeText(maze, text, "kinds").loaded());
        const MazeCell* cell = maze.cellAt(1, 0);
        EXPECT_EQ(cell->getType(), byte);
        const CellTraits& kind = cellTraits(byte);
        EXPECT_EQ(&cell->traits(), &kind);
        EXPECT_EQ(maze.isWalkable(FloorPoint{1.5, 0.5}), kind.walkable);
        EXPECT_EQ(maze.isStart(Position{1.5, 0.25, 0.5}), kind.start);
        EXPECT_EQ(maze.isExit(Position{1.5, 0.25, 0.5}), kind.exit);
        // Without a start cell the walker begins at cell (1, 1), below this one.
        EXPECT_EQ(maze.startPosition().z, kind.start ? 0.5 : 1.5);
    }
}
