#pragma once
// What a cell of the grid is. A cell keeps the byte its maze file gives it; its kind
// and every trait of the kind come from the one table below, which the model, the
// maze view, the writer and the authoring tools all ask instead of comparing bytes.
//
// A new kind is one more enumerator and one more row of `cellKinds`, both before
// `other` (which stays last), and its row in the table test.
#include <cstddef>
#include <cstdint>

enum class CellKind { floor, start, exit, wall, other };

// What a picture of the maze shows on a cell, over the cell's floor.
enum class CellGlyph {
    none,    // the floor alone, in its region's colour
    block,   // the whole cell: the view's wall block, the picture's filled cell
    marker,  // a mark on the floor: the view's translucent cube, the picture's inset square
};

struct CellTraits {
    CellKind kind;
    const char* name;
    // The byte the file holds. `other` stands for every byte no row names; its
    // character is the one the writer puts for a byte a grid row cannot hold.
    char character;
    bool walkable;
    bool start;  // where the walker begins (the first one the scan of the grid meets)
    bool exit;   // stepping on it ends the game
    // The maze view: blocks are opaque and drawn as walls; the start's marker is drawn
    // on the first start cell only, every other kind's marker on each of its cells.
    CellGlyph viewGlyph;
    float viewColour[4];  // red, green, blue, alpha, 0 to 1
    // The picture tool (veldo-picture, veldo-icon).
    CellGlyph pictureGlyph;
    uint32_t pictureColour;  // 0xRRGGBB

    bool viewBlock() const { return viewGlyph == CellGlyph::block; }
};

// In the order of CellKind.
inline constexpr CellTraits cellKinds[] = {
    {CellKind::floor, "floor", ' ', true, false, false, CellGlyph::none, {0, 0, 0, 0}, CellGlyph::none, 0x000000},
    {CellKind::start, "start", 'S', true, true, false, CellGlyph::marker, {0, 1, 0, 0.5f}, CellGlyph::marker,
     0x1FA83A},
    {CellKind::exit, "exit", 'E', true, false, true, CellGlyph::marker, {1, 0, 0, 0.5f}, CellGlyph::marker,
     0xD0302A},
    {CellKind::wall, "wall", 'X', false, false, false, CellGlyph::block, {1, 1, 1, 1}, CellGlyph::block, 0x303438},
    // Blocks the way like a wall, but the view shows only its floor.
    {CellKind::other, "other", '#', false, false, false, CellGlyph::none, {0, 0, 0, 0}, CellGlyph::block,
     0x181818},
};
inline constexpr size_t cellKindCount = sizeof cellKinds / sizeof cellKinds[0];

namespace celldetail {
constexpr bool rowsFollowTheEnum() {
    for (size_t k = 0; k < cellKindCount; ++k)
        if (static_cast<size_t>(cellKinds[k].kind) != k) return false;
    return cellKinds[cellKindCount - 1].kind == CellKind::other;
}
constexpr bool charactersDiffer() {
    for (size_t a = 0; a < cellKindCount; ++a)
        for (size_t b = a + 1; b < cellKindCount; ++b)
            if (cellKinds[a].character == cellKinds[b].character) return false;
    return true;
}
static_assert(rowsFollowTheEnum(), "cellKinds: one row per CellKind, in its order, other last");
static_assert(charactersDiffer(), "cellKinds: each kind has a character of its own");

// Each byte's row in `cellKinds`: the row naming it, otherwise `other`'s.
struct CellByteRows {
    unsigned char row[256];
};
constexpr CellByteRows makeCellByteRows() {
    CellByteRows rows{};
    for (int b = 0; b < 256; ++b) rows.row[b] = static_cast<unsigned char>(CellKind::other);
    for (const CellTraits& kind : cellKinds)
        if (kind.kind != CellKind::other) rows.row[static_cast<unsigned char>(kind.character)] = static_cast<unsigned char>(kind.kind);
    return rows;
}
inline constexpr CellByteRows cellByteRows = makeCellByteRows();
}  // namespace celldetail

inline const CellTraits& cellTraits(CellKind kind) { return cellKinds[static_cast<size_t>(kind)]; }
// The traits of a cell's byte: the row naming it, otherwise `other`.
inline const CellTraits& cellTraits(char type) {
    return cellKinds[celldetail::cellByteRows.row[static_cast<unsigned char>(type)]];
}
inline CellKind cellKind(char type) { return cellTraits(type).kind; }
inline char cellCharacter(CellKind kind) { return cellTraits(kind).character; }
