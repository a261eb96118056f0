#include "maze/maze_writer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/console.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "maze/maze_reader.h"
#include "vfs/file_text.h"

namespace {

// A text that the loader reads to the end of its line.
std::string lineText(const std::string& text) {
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    const size_t most = mazeLineLimit - 1;
    if (line.size() > most) {
        size_t cut = most;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line.resize(cut);
    }
    return line;
}

// True when `text` is a number the loader reads as the float `value`.
bool readsBackAs(const std::string& text, float value) {
    MazeReader in(text);
    const double read = in.readReal();
    // Past this a double rounds to infinity as a float.
    const double floatRoundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (in.failed() || in.remaining() != 0 || !(std::fabs(read) < floatRoundsToInfinity)) return false;
    return static_cast<float>(read) == value;
}

// "d.ddde+XX" (from %e) in the shorter of plain and exponent notation, without
// trailing zeros.
std::string shorterNotation(const char* scientific) {
    const char* p = scientific;
    std::string sign;
    if (*p == '-') {
        sign = "-";
        ++p;
    }
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = *p ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return sign + "0";

    std::string plain;
    const int length = static_cast<int>(digits.size());
    if (exponent < 0) {
        plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (length <= exponent + 1) {
        plain = digits + std::string(static_cast<size_t>(exponent + 1 - length), '0');
    } else {
        plain = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    }
    const std::string withExponent =
        digits.substr(0, 1) + (length > 1 ? "." + digits.substr(1) : "") + "e" + std::to_string(exponent);
    return sign + (plain.size() <= withExponent.size() ? plain : withExponent);
}

std::string real(double value) { return shortestReal(value); }

// The grid can be written as it is: its cells fill the width by the height, within
// what the loader takes.
bool gridFitsSides(const Maze& maze) {
    const long long w = maze.width, h = maze.height;
    if (w > maxMazeCells || h > maxMazeCells) return false;
    if (w > 0 && h > 0) return w * h <= maxMazeCells && maze.cells.size() == static_cast<size_t>(w * h);
    return maze.cells.empty();
}

// The byte a grid row holds for a cell: one that would end the row early, or be
// dropped before its line end, is written as the kind `other`.
char gridByte(char type, bool lastInRow) {
    if (type == '\n' || (type == '\r' && lastInRow)) return cellCharacter(CellKind::other);
    return type;
}

}  // namespace

std::string shortestReal(double value) {
    float f = 0;
    if (value > FLT_MAX) f = FLT_MAX;
    else if (value < -FLT_MAX) f = -FLT_MAX;
    else if (!std::isnan(value)) f = static_cast<float>(value);
    std::string candidate;
    for (int digits = 1; digits <= 9; ++digits) {  // 9 significant digits hold any float
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(f));
        candidate = shorterNotation(text);
        if (readsBackAs(candidate, f)) break;
    }
    return candidate;
}

std::string writeMaze(const Maze& maze) {
    const bool fits = gridFitsSides(maze);
    const int width = fits ? maze.width : 0;
    const int height = fits ? maze.height : 0;
    std::string out = std::string(mazeMagic) + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) out += gridByte(maze.cellAt(i, j)->getType(), i == width - 1);
        out += '\n';
    }
    out += "1.0\n" + std::to_string(maze.regions.size()) + "\n";
    for (const std::unique_ptr<MazeRegion>& region : maze.regions)
        out += std::to_string(region->number) + " " + std::to_string(region->colour) + " " + lineText(region->name) +
               "\n";
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            if (i > 0) out += ' ';
            out += std::to_string(maze.cellAt(i, j)->getRegion());
        }
        out += '\n';
    }
    out += std::to_string(maze.sounds.size()) + "\n";
    for (const MazeSound& s : maze.sounds) {
        out += std::to_string(s.loopMode) + " " + std::to_string(s.tag) + " " + real(s.position[0]) + " " +
               real(s.position[2]) + " " + real(s.position[1]) + " " + (s.flag ? "1" : "0") + " " +
               lineText(s.name) + "\n";
        out += real(s.volume) + " " + real(s.auxA) + " " + real(s.auxB) + " " + lineText(s.soundPath) + "\n";
    }
    // With sounds the loader skips the line after the last one; without, only the rest
    // of the count's line.
    if (!maze.sounds.empty()) out += "\n";
    out += maze.description;
    return out;
}

bool saveMazeText(const std::string& text, const char* hostPath) {
    std::string why;
    if (replaceHostText(text, mazeHostPath(hostPath), &why)) return true;
    consolePrint("Error: the maze could not be saved as %s: %s; the file is unchanged.\n", hostPath, why.c_str());
    return false;
}
