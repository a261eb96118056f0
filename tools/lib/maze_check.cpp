#include "maze_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "console_capture.h"
#include "maze/lesson_script.h"
#include "maze/maze.h"
#include "maze/maze_checks.h"
#include "maze/maze_file_map.h"
#include "maze/maze_loader.h"
#include "maze/maze_reader.h"
#include "vfs/vfs.h"

namespace fs = std::filesystem;

namespace {

bool readBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

// Bytes outside printable ASCII written as \xNN, so a report stays plain text.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        }
    }
    return out;
}

// The loader's console line of a failed load, as a report shows it.
std::string loaderError(const MazeLoadResult& result) {
    std::string message = result.message;
    while (!message.empty() && message.back() == ' ') message.pop_back();
    return printable(message);
}

// The game's loader on a file's text (as the loader reads it, carriage returns before
// line feeds dropped), with the map of where each part stands; its console lines (the
// load's, the maze's deletion) are kept off the checker's output.
struct MappedMaze {
    std::unique_ptr<Maze> maze = std::make_unique<Maze>();
    MazeFileMap map;
    MazeLoadResult result;

    MappedMaze(const std::string& text, const std::string& path) {
        captureConsole([&] { result = loadMazeReadText(*maze, text, path.c_str(), &map); });
    }
    ~MappedMaze() {
        captureConsole([this] { maze.reset(); });
    }
    FilePosition at(MazePart part, int index = 0, int row = 0) const {
        return map.find(part, index, row).value_or(FilePosition{});
    }
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;  // a text ending in a line feed ends with an empty element
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\v\f\r") == std::string::npos; }

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

size_t skipSpace(const std::string& text, size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

std::string describeToken(const std::string& text, size_t at) {
    if (at >= text.size()) return "the end of the file";
    size_t end = at;
    while (end < text.size() && end - at < 20 && !isSpace(text[end])) ++end;
    return "\"" + text.substr(at, end - at) + "\"";
}

// A text as the loader read it, with the lines and columns of its map.
class MappedText {
public:
    explicit MappedText(const std::string& text) : text_(text), index_(text_) {}
    const std::string& text() const { return text_; }
    size_t offset(FilePosition at) const { return index_.offsetOf(at); }
    FilePosition at(size_t offset) const { return index_.at(offset); }
    // The rest of the line from `from`, without its line feed.
    std::string restOfLine(FilePosition from) const {
        const size_t at = std::min(offset(from), text_.size());
        const size_t end = text_.find('\n', at);
        return text_.substr(at, (end == std::string::npos ? text_.size() : end) - at);
    }
    // The line feed that ends `line`.
    FilePosition lineEnd(int line) const { return index_.at(index_.lineStart(line + 1) - 1); }

private:
    std::string text_;
    LineIndex index_;
};

// The file with its first line made the exact magic, so that the loader reads on.
std::string mendMagic(const std::string& text, Diagnostics& out) {
    const size_t end = text.find('\n');
    const std::string first = text.substr(0, end);
    if (first == mazeMagic) return text;
    if (first.compare(0, 8, mazeMagic) == 0)
        out.error({1, 9}, "text after the magic VELDOV.2 on the first line: the game then reads nothing more of the file");
    else
        out.error({1, 1}, "the first line must be exactly VELDOV.2");
    return mazeMagic + (end == std::string::npos ? std::string() : text.substr(end));
}

// The sides and the grid of a file with an exact magic line (`header`, as the loader
// read it), checked line by line and mended, so that the loader can read the rest of
// the file too: nothing after the height, every grid row cut or padded with walls to
// the width, and missing rows added. Every line keeps its number.
struct MendedGrid {
    bool sized = false;         // the width and height read, at least 1, within what the game loads
    bool gridComplete = false;  // every grid row is in the file (rows were not made up)
    std::string text;
};

MendedGrid mendGrid(const std::string& text, const MappedMaze& header, Diagnostics& out) {
    MendedGrid mended;
    std::vector<std::string> lines = splitLines(text);
    const MappedText headerText(text);
    const std::optional<MazePart> failed = header.map.failedPart;
    for (MazePart side : {MazePart::width, MazePart::height}) {
        if (failed != side) continue;
        const size_t at = headerText.offset(header.at(side));
        out.error(header.at(side), std::string("expected the ") + (side == MazePart::width ? "width" : "height") +
                                       ", found " + describeToken(headerText.text(), at));
        return mended;
    }
    const int width = header.map.declaredWidth;
    const int height = header.map.declaredHeight;
    if (width < 1 || height < 1) {
        out.error(header.at(width < 1 ? MazePart::width : MazePart::height),
                  "the width and the height must be at least 1");
        return mended;
    }
    if (static_cast<long long>(width) * height > maxMazeCells) {
        out.error(header.at(MazePart::width), "a maze of " + std::to_string(width) + " by " + std::to_string(height) +
                                                  " cells is more than the game loads");
        return mended;
    }
    mended.sized = true;
    const FilePosition heightEnd = header.at(MazePart::heightEnd);
    const size_t afterHeight = headerText.offset(heightEnd);
    if (afterHeight < headerText.text().size() && headerText.text()[afterHeight] != '\n') {
        out.error(heightEnd, "nothing may follow the height on its line: the game skips one byte after the height and "
                             "reads the grid from the next");
        lines[static_cast<size_t>(heightEnd.line - 1)].resize(static_cast<size_t>(heightEnd.column - 1));
    }
    const size_t firstRow = static_cast<size_t>(heightEnd.line) + 1;  // line number, from 1
    const size_t lastRow = firstRow + static_cast<size_t>(height) - 1;
    // A text that ends in a line feed splits into a last, empty element: not a line.
    const size_t lineCount = lines.back().empty() ? lines.size() - 1 : lines.size();
    if (lineCount < lastRow) {
        const size_t present = lineCount >= firstRow ? lineCount - firstRow + 1 : 0;
        out.error({static_cast<int>(lineCount) + 1, 1}, "the file ends after " + std::to_string(present) +
                                                            " grid rows; the height says " + std::to_string(height));
        lines.resize(lineCount);
        lines.resize(lastRow, std::string(static_cast<size_t>(width), cellCharacter(CellKind::wall)));
    } else {
        mended.gridComplete = true;
    }
    for (size_t line = firstRow; line <= lastRow; ++line) {
        std::string& row = lines[line - 1];
        if (row.size() != static_cast<size_t>(width)) {
            out.error({static_cast<int>(line), static_cast<int>(std::min(row.size(), static_cast<size_t>(width))) + 1},
                      "grid row " + std::to_string(line - firstRow + 1) + " has " + std::to_string(row.size()) +
                          " characters; the width says " + std::to_string(width));
            row.resize(static_cast<size_t>(width), cellCharacter(CellKind::wall));
        }
    }
    if (lines.size() == lastRow) lines.push_back("");  // the last row still needs its line end
    mended.text = joinLines(lines);
    return mended;
}

struct SectionsRead {
    bool regionGrid = false;   // the region numbers of every cell, read as meant
    bool description = false;  // the loader came to the description
};

// What the loader read of the sections after the grid, as the map of a mended file shows
// it: regions without a name, region rows with too few numbers or text after them, the
// first read that failed and text on the line the game skips.
SectionsRead checkSections(const MappedMaze& loaded, const MappedText& text, Diagnostics& out) {
    const Maze& maze = *loaded.maze;
    const MazeFileMap& map = loaded.map;
    for (size_t k = 0; k < maze.regions.size(); ++k)
        if (isBlank(maze.regions[k]->name))
            out.warning(loaded.at(MazePart::regionNumber, static_cast<int>(k)),
                        "region " + std::to_string(k + 1) + " has no name to speak");

    const int w = maze.getWidth();
    const int cellsRead = map.count(MazePart::regionCell) - (map.failedPart == MazePart::regionCell ? 1 : 0);
    bool rowsAligned = true;  // after a short row the game reads every later row shifted
    bool complete = true;
    for (int j = 0; j < maze.getHeight() && complete; ++j) {
        int rowLine = 0;
        bool shortReported = !rowsAligned;
        for (int i = 0; i < w && complete; ++i) {
            if (j * w + i >= cellsRead) {
                complete = false;
                break;
            }
            const FilePosition token = loaded.at(MazePart::regionCell, i, j);
            if (i == 0) rowLine = token.line;
            if (token.line != rowLine && !shortReported) {
                out.error(text.lineEnd(rowLine), "region row " + std::to_string(j + 1) + " has only " +
                                                     std::to_string(i) + " numbers; the width says " +
                                                     std::to_string(w) + " (the game reads on into the next line)");
                shortReported = true;
                rowsAligned = false;
            }
        }
        const std::optional<FilePosition> rest = map.find(MazePart::regionRowRest, j);
        if (!complete || !rest) {
            complete = false;
            break;
        }
        if (rowsAligned && !isBlank(text.restOfLine(*rest)))
            out.warning(*rest, "the game ignores what follows the " + std::to_string(w) + " region numbers of row " +
                                   std::to_string(j + 1));
    }

    const SectionsRead read{complete && rowsAligned, !map.failedPart};
    if (map.failedPart) {
        const MazePart part = *map.failedPart;
        const int k = map.count(part) - 1;
        const std::string region = " of region " + std::to_string(k + 1);
        const std::string sound = " of sound " + std::to_string(k + 1);
        std::string what;
        switch (part) {
        case MazePart::unusedReal: what = "a number after the grid (read and not used by the game)"; break;
        case MazePart::regionCount: what = "the number of regions"; break;
        case MazePart::regionNumber: what = "the number" + region; break;
        case MazePart::regionColour: what = "the colour" + region; break;
        case MazePart::regionName: what = "a region name of at most 999 bytes"; break;
        case MazePart::regionCell:
            what = "the region number of row " + std::to_string(k / w + 1) + ", column " + std::to_string(k % w + 1);
            break;
        case MazePart::soundCount: what = "the number of sounds"; break;
        case MazePart::soundLoopMode: what = "the loop mode" + sound; break;
        case MazePart::soundTag: what = "the tag" + sound; break;
        case MazePart::soundX: what = "x" + sound; break;
        case MazePart::soundZ: what = "z" + sound; break;
        case MazePart::soundY: what = "y" + sound; break;
        case MazePart::soundFlag: what = "the flag" + sound; break;
        case MazePart::soundName: what = "the name" + sound + " (at most 999 bytes)"; break;
        case MazePart::soundVolume: what = "the volume" + sound; break;
        case MazePart::soundAuxA: what = "auxA" + sound; break;
        case MazePart::soundAuxB: what = "auxB" + sound; break;
        case MazePart::soundPath: what = "the sound path" + sound + " (at most 999 bytes)"; break;
        default: what = "the rest of the file"; break;  // the header and the grid are mended
        }
        const FilePosition failedAt = part == MazePart::regionCell ? loaded.at(part, k % w, k / w) : loaded.at(part, k);
        const size_t at = skipSpace(text.text(), text.offset(failedAt));
        out.error(text.at(at), "expected " + what + ", found " + describeToken(text.text(), at) +
                                   "; the game reads nothing more of the file");
        return read;
    }
    const FilePosition skipped = loaded.at(MazePart::skippedLine);
    if (!isBlank(text.restOfLine(skipped)))
        out.warning(skipped, maze.sounds.empty()
                                 ? "the game skips the rest of the line of the sound count; this text is lost"
                                 : "the game skips the line after the last sound; this text is lost");
    return read;
}

std::string cellName(int column, int row) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

void checkWalking(const MappedMaze& loaded, Diagnostics& out) {
    const auto cellAt = [&](GridCell cell) { return loaded.at(MazePart::cell, cell.column, cell.row); };
    const WalkFacts walk = walkFacts(*loaded.maze);
    const auto quoted = [](CellKind kind) { return "\"" + std::string(1, cellCharacter(kind)) + "\""; };
    if (walk.starts.empty()) out.error(cellAt({0, 0}), "the grid has no start cell " + quoted(CellKind::start));
    if (walk.exits.empty()) out.error(cellAt({0, 0}), "the grid has no exit cell " + quoted(CellKind::exit));
    if (walk.starts.empty() || walk.exits.empty()) return;
    for (const WalkFacts::Squeeze& squeeze : walk.squeezes)
        out.warning(cellAt(squeeze.into), "the exit at " + cellName(squeeze.exit.column, squeeze.exit.row) +
                                              " can only be reached by squeezing diagonally between two walls "
                                              "that touch at a corner, into " +
                                              cellName(squeeze.into.column, squeeze.into.row));
    if (!walk.exitReachable)
        out.error(cellAt(walk.start), "no walkable path leads from the start at " +
                                          cellName(walk.start.column, walk.start.row) + " to any exit");
}

void checkRegions(const MappedMaze& loaded, Diagnostics& out) {
    const Maze& maze = *loaded.maze;
    const RegionFacts facts = regionFacts(maze);
    size_t repeated = 0, unused = 0;
    for (size_t k = 0; k < maze.regions.size(); ++k) {
        const MazeRegion& region = *maze.regions[k];
        const FilePosition at = loaded.at(MazePart::regionNumber, static_cast<int>(k));
        if (repeated < facts.repeated.size() && facts.repeated[repeated] == k) {
            ++repeated;
            size_t earlier = 0;
            while (maze.regions[earlier]->number != region.number) ++earlier;
            out.warning(at, "region \"" + region.name + "\" repeats the number " + std::to_string(region.number) +
                                " of region \"" + maze.regions[earlier]->name +
                                "\"; cells with that number only ever get the first");
        } else if (unused < facts.unused.size() && facts.unused[unused] == k) {
            ++unused;
            out.warning(at, "no open cell uses region " + std::to_string(region.number) + " \"" + region.name + "\"");
        }
    }
    for (const RegionFacts::Unnamed& unnamed : facts.unnamed) {
        const GridCell cell = unnamed.firstCell;
        out.warning(loaded.at(MazePart::regionCell, cell.column, cell.row),
                    "region number " + std::to_string(unnamed.number) + " (first used at " +
                        cellName(cell.column, cell.row) + ") has no region: nothing is spoken or coloured there");
    }
}

void checkSounds(const MappedMaze& loaded, const std::string& baseFolder, Diagnostics& out) {
    const Maze& maze = *loaded.maze;
    providerList().clear();
    mountFolder(baseFolder.c_str());
    for (size_t k = 0; k < maze.sounds.size(); ++k) {
        const MazeSound& sound = maze.sounds[k];
        if (!soundFileFound(sound.soundPath))
            out.warning(loaded.at(MazePart::soundPath, static_cast<int>(k)),
                        "sound file \"" + sound.soundPath + "\" does not exist under " + baseFolder);
        if (!soundOnGrid(maze, sound))
            out.warning(loaded.at(MazePart::soundLoopMode, static_cast<int>(k)),
                        "sound \"" + sound.name + "\" stands outside the grid");
    }
}

void checkDescription(const MappedMaze& loaded, const MappedText& text, Diagnostics& out) {
    const FilePosition start = loaded.at(MazePart::description);
    if (!hasDescription(loaded.maze->description))
        out.warning(start, "the maze has no description to speak at its start");
    for (size_t at = text.text().find('<', text.offset(start)); at != std::string::npos; at = text.text().find('<', at + 1))
        out.warning(text.at(at), "the description contains \"<\": the voice would read it as markup");
}

void checkFileName(const std::string& path, Diagnostics& out) {
    const std::string name = fs::path(path).filename().string();
    const size_t dot = name.find('.');
    std::string tail = dot == std::string::npos ? "" : name.substr(dot);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (dot != std::string::npos && tail != ".maze")
        out.warning({1, 1}, "the game's maze menu does not list \"" + name +
                                "\": from its first \".\" on, the name must read \".maze\"");
}

}  // namespace

std::string baseFolderFor(const std::string& mazePath) {
    const fs::path folder = fs::path(mazePath).parent_path();
    if (folder.filename() == "mazes" || folder.filename() == "lessons")
        return folder.parent_path().empty() ? "." : folder.parent_path().string();
    return "base";
}

Diagnostics checkMaze(const std::string& path, const std::string& baseFolder) {
    Diagnostics out;
    std::string bytes;
    if (!readBytes(path, bytes)) {
        MazeLoadResult result;
        captureConsole([&] {
            Maze missing;
            result = loadMazeHostFile(missing, path.c_str());
        });
        out.error({1, 1}, result.loaded() ? "cannot read the file" : "the game's loader reports: " + loaderError(result));
        return out;
    }
    checkFileName(path, out);
    // A file with nothing to mend is loaded once for its map.
    const std::string text = mendMagic(MazeReader::dropCarriageReturns(bytes), out);
    const auto header = std::make_shared<const MappedMaze>(text, path);
    const MendedGrid mended = mendGrid(text, *header, out);

    // The mended file, so that what follows the grid is checked too where the game
    // would stop.
    std::shared_ptr<const MappedMaze> loaded;
    std::unique_ptr<MappedText> mendedText;
    SectionsRead read;
    if (mended.sized && mended.gridComplete) {
        loaded = mended.text == text ? header : std::make_shared<const MappedMaze>(mended.text, path);
        mendedText = std::make_unique<MappedText>(mended.text);
        read = checkSections(*loaded, *mendedText, out);
    }

    // The game's own reading of the file, and where it stops.
    MazeLoadResult original;
    captureConsole([&] {
        Maze maze;
        original = loadMazeText(maze, bytes, path.c_str());
    });
    if (!original.loaded()) {
        const FilePosition stop =
            original.line > 0 ? FilePosition{original.line, original.column} : FilePosition{};  // the file was not read
        out.error(stop, "the game's loader reports: " + loaderError(original));
    }

    if (loaded) {
        checkWalking(*loaded, out);
        if (read.regionGrid) checkRegions(*loaded, out);
        checkSounds(*loaded, baseFolder, out);
        if (read.description) checkDescription(*loaded, *mendedText, out);
    }
    out.sort();
    return out;
}

namespace {

// The path with its extension (from the last '.' of its file name) replaced.
std::string withExtension(const std::string& path, const std::string& extension) {
    return fs::path(path).replace_extension(extension).string();
}

void report(const std::vector<LessonProblem>& problems, Diagnostics& out) {
    for (const LessonProblem& p : problems) {
        if (p.error) out.error({p.line, p.column}, p.message);
        else out.warning({p.line, p.column}, p.message);
    }
}

}  // namespace

std::string lessonStepsBeside(const std::string& mazePath) {
    const std::string steps = withExtension(mazePath, ".steps");
    return fs::is_regular_file(steps) ? steps : std::string();
}

Diagnostics checkLessonSteps(const std::string& stepsPath) {
    Diagnostics out;
    std::string text;
    if (!readBytes(stepsPath, text)) {
        out.error({1, 1}, "cannot read the file");
        return out;
    }
    const LessonScript script = readLessonScript(text);
    report(script.problems, out);
    const std::string mazePath = withExtension(stepsPath, ".maze");
    auto maze = std::make_unique<Maze>();
    MazeLoadResult loaded;
    captureConsole([&] { loaded = loadMazeHostFile(*maze, mazePath.c_str()); });
    if (!loaded.loaded()) out.error({1, 1}, "the lesson's maze " + mazePath + " does not load");
    else report(lessonMazeProblems(script, *maze), out);
    captureConsole([&] { maze.reset(); });  // its deletion line is no part of the report
    out.sort();
    return out;
}
