#include "maze/cell_kind.h"

#include <array>

namespace {

// Every byte's row, made once: the walker and the sound paths ask for each cell.
std::array<const CellTraits*, 256> byteRows() {
    std::array<const CellTraits*, 256> rows;
    rows.fill(&cellTraits(CellKind::other));
    for (const CellTraits& row : cellKinds)
        if (row.kind != CellKind::other) rows[static_cast<unsigned char>(row.character)] = &row;
    return rows;
}

}  // namespace

const CellTraits& cellTraits(char type) {
    static const std::array<const CellTraits*, 256> rows = byteRows();
    return *rows[static_cast<unsigned char>(type)];
}
