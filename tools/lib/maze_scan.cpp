#include "maze_scan.h"

#include <algorithm>
#include <cstddef>

#include "maze/maze_reader.h"

namespace {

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

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\v\f\r") == std::string::npos;
}

size_t skipSpace(const std::string& text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    return at;
}

std::string describeToken(const std::string& text, size_t at) {
    if (at >= text.size()) return "the end of the file";
    size_t end = at;
    while (end < text.size() && end - at < 20 && !(text[end] == ' ' || (text[end] >= '\t' && text[end] <= '\r')))
        ++end;
    return "\"" + text.substr(at, end - at) + "\"";
}

// Reads the sections after the grid, noting where each stands. Once a read fails the
// game reads nothing more, so neither does this.
class SectionReader {
public:
    SectionReader(const std::string& text, MazeScan& scan)
        : text_(text), index_(text), in_(text), scan_(scan) {}

    MazeReader& in() { return in_; }
    FilePosition here() const { return index_.at(in_.position()); }
    // Where the next number starts.
    FilePosition nextToken() const { return index_.at(skipSpace(text_, in_.position())); }
    size_t position() const { return in_.position(); }
    const LineIndex& index() const { return index_; }

    // Checks the read that started at `tokenStart`; on failure reports what was expected.
    bool ok(size_t tokenStart, const std::string& what) {
        if (!in_.failed()) return true;
        const size_t at = skipSpace(text_, tokenStart);
        scan_.problems.error(index_.at(at), "expected " + what + ", found " + describeToken(text_, at) +
                                                "; the game reads nothing more of the file");
        return false;
    }

    // The rest of the current line from the reader's position, without its line feed.
    std::string restOfLine() const {
        const size_t end = text_.find('\n', in_.position());
        return text_.substr(in_.position(), (end == std::string::npos ? text_.size() : end) - in_.position());
    }

private:
    const std::string& text_;
    LineIndex index_;
    MazeReader in_;
    MazeScan& scan_;
};

// Finds where the game's loader stops in the original file's grid, if it does.
FilePosition loaderGridStop(const std::string& bytes) {
    MazeReader in(bytes);
    LineIndex index(bytes);
    in.readLine(mazeMagicLimit);
    const int width = in.readInt();
    const int height = in.readInt();
    in.skipOne();
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const size_t at = in.position();
            if (in.readChar() == '\n') return index.at(at);
        }
        const size_t at = in.position();
        if (in.readChar() != '\n') return index.at(at);
    }
    return {1, 1};
}

void scanHeaderAndGrid(const std::string& bytes, MazeScan& scan, std::vector<std::string>& lines) {
    if (lines[0] != mazeMagic) {
        if (lines[0].compare(0, 8, mazeMagic) == 0)
            scan.problems.error({1, 9}, "text after the magic VELDOV.2 on the first line: the game then reads "
                                        "nothing more of the file");
        else
            scan.problems.error({1, 1}, "the first line must be exactly VELDOV.2");
        lines[0] = mazeMagic;
    }
    std::string mended = joinLines(lines);
    MazeReader in(mended);
    LineIndex index(mended);
    in.readLine(mazeMagicLimit);
    const size_t widthAt = skipSpace(mended, in.position());
    scan.width = in.readInt();
    if (in.failed()) {
        scan.problems.error(index.at(widthAt), "expected the width, found " + describeToken(mended, widthAt));
        return;
    }
    const size_t heightAt = skipSpace(mended, in.position());
    scan.height = in.readInt();
    if (in.failed()) {
        scan.problems.error(index.at(heightAt), "expected the height, found " + describeToken(mended, heightAt));
        return;
    }
    if (scan.width < 1 || scan.height < 1) {
        scan.problems.error(index.at(scan.width < 1 ? widthAt : heightAt),
                            "the width and the height must be at least 1");
        return;
    }
    if (static_cast<long long>(scan.width) * scan.height > maxMazeCells) {
        scan.problems.error(index.at(widthAt), "a maze of " + std::to_string(scan.width) + " by " +
                                                   std::to_string(scan.height) + " cells is more than the game loads");
        scan.loaderStop = index.at(widthAt);
        return;
    }
    scan.sized = true;
    const size_t afterHeight = in.position();
    const FilePosition heightEnd = index.at(afterHeight);
    if (afterHeight < mended.size() && mended[afterHeight] != '\n') {
        scan.problems.error(heightEnd, "nothing may follow the height on its line: the game skips one byte "
                                       "after the height and reads the grid from the next");
        lines[static_cast<size_t>(heightEnd.line - 1)].resize(static_cast<size_t>(heightEnd.column - 1));
    }
    scan.gridFirstLine = heightEnd.line + 1;
    const size_t width = static_cast<size_t>(scan.width);
    const size_t firstRow = static_cast<size_t>(scan.gridFirstLine);  // line number, from 1
    const size_t lastRow = firstRow + static_cast<size_t>(scan.height) - 1;
    // A text that ends in a line feed splits into a last, empty element: not a line.
    const size_t lineCount = lines.back().empty() ? lines.size() - 1 : lines.size();
    if (lineCount < lastRow) {
        const size_t present = lineCount >= firstRow ? lineCount - firstRow + 1 : 0;
        scan.problems.error({static_cast<int>(lineCount) + 1, 1},
                            "the file ends after " + std::to_string(present) + " grid rows; the height says " +
                                std::to_string(scan.height));
        lines.resize(lineCount);
        lines.resize(lastRow, std::string(width, 'X'));
    } else {
        scan.gridComplete = true;
    }
    for (size_t line = firstRow; line <= lastRow; ++line) {
        std::string& row = lines[line - 1];
        if (row.size() != width) {
            scan.problems.error({static_cast<int>(line), static_cast<int>(std::min(row.size(), width)) + 1},
                                "grid row " + std::to_string(line - firstRow + 1) + " has " +
                                    std::to_string(row.size()) + " characters; the width says " +
                                    std::to_string(width));
            row.resize(width, 'X');
        }
    }
    if (lines.size() == lastRow) lines.push_back("");  // the last row still needs its line end
    scan.loaderStop = loaderGridStop(bytes);
}

void scanSections(MazeScan& scan) {
    SectionReader r(scan.repaired, scan);
    MazeReader& in = r.in();
    in.readLine(mazeMagicLimit);
    in.readInt();
    in.readInt();
    in.skipOne();
    for (int j = 0; j < scan.height; ++j)
        for (int i = 0; i <= scan.width; ++i) in.readChar();

    size_t at = r.position();
    in.readReal();
    if (!r.ok(at, "a number after the grid (read and not used by the game)")) return;
    at = r.position();
    const int regionCount = in.readInt();
    if (!r.ok(at, "the number of regions")) return;
    for (int k = 0; k < regionCount; ++k) {
        at = r.position();
        const FilePosition line = r.nextToken();
        in.readInt();
        if (!r.ok(at, "the number of region " + std::to_string(k + 1))) return;
        at = r.position();
        in.readUnsigned();
        if (!r.ok(at, "the colour of region " + std::to_string(k + 1))) return;
        in.skipOne();
        at = r.position();
        const std::string name = in.readLine(mazeLineLimit);
        if (!r.ok(at, "a region name of at most 999 bytes")) return;
        if (isBlank(name)) scan.problems.warning(line, "region " + std::to_string(k + 1) + " has no name to speak");
        scan.regionLines.push_back(line);
    }
    bool rowsAligned = true;  // after a short row the game reads every later row shifted
    for (int j = 0; j < scan.height; ++j) {
        int rowLine = 0;
        bool shortReported = !rowsAligned;
        for (int i = 0; i < scan.width; ++i) {
            at = r.position();
            const FilePosition token = r.nextToken();
            in.readInt();
            if (!r.ok(at, "the region number of row " + std::to_string(j + 1) + ", column " + std::to_string(i + 1)))
                return;
            if (i == 0) rowLine = token.line;
            if (token.line != rowLine && !shortReported) {
                scan.problems.error(r.index().at(r.index().lineStart(rowLine + 1) - 1),
                                    "region row " + std::to_string(j + 1) + " has only " + std::to_string(i) +
                                        " numbers; the width says " + std::to_string(scan.width) +
                                        " (the game reads on into the next line)");
                shortReported = true;
                rowsAligned = false;
            }
            scan.regionCells.push_back(token);
        }
        if (rowsAligned && !isBlank(r.restOfLine()))
            scan.problems.warning(r.here(), "the game ignores what follows the " + std::to_string(scan.width) +
                                                " region numbers of row " + std::to_string(j + 1));
        in.skipLine(mazeLineLimit);
    }
    scan.regionGridRead = rowsAligned;
    at = r.position();
    const int soundCount = in.readInt();
    if (!r.ok(at, "the number of sounds")) return;
    for (int k = 0; k < soundCount; ++k) {
        const std::string which = " of sound " + std::to_string(k + 1);
        ScannedSound sound;
        sound.at = r.nextToken();
        static const char* const firstLine[] = {"the loop mode", "the tag", "x", "z", "y", "the flag"};
        for (int f = 0; f < 6; ++f) {
            at = r.position();
            if (f == 1) in.readUnsigned();
            else if (f == 0 || f == 5) in.readInt();
            else in.readReal();
            if (!r.ok(at, firstLine[f] + which)) return;
        }
        in.skipOne();
        at = r.position();
        in.readLine(mazeLineLimit);
        if (!r.ok(at, "the name" + which + " (at most 999 bytes)")) return;
        static const char* const secondLine[] = {"the volume", "auxA", "auxB"};
        for (const char* field : secondLine) {
            at = r.position();
            in.readReal();
            if (!r.ok(at, field + which)) return;
        }
        in.skipOne();
        at = r.position();
        sound.pathAt = r.here();
        in.readLine(mazeLineLimit);
        if (!r.ok(at, "the sound path" + which + " (at most 999 bytes)")) return;
        scan.sounds.push_back(sound);
    }
    const std::string skipped = r.restOfLine();
    if (!isBlank(skipped)) {
        const FilePosition where = r.here();
        scan.problems.warning(where, soundCount > 0 ? "the game skips the line after the last sound; this text is lost"
                                                    : "the game skips the rest of the line of the sound count; this "
                                                      "text is lost");
    }
    in.skipLine(mazeLineLimit);
    scan.descriptionReached = true;
    scan.descriptionOffset = r.position();
}

}  // namespace

MazeScan scanMaze(const std::string& bytes) {
    MazeScan scan;
    const std::string text = MazeReader::dropCarriageReturns(bytes);
    std::vector<std::string> lines = splitLines(text);
    scanHeaderAndGrid(text, scan, lines);
    if (!scan.sized) return scan;
    scan.repaired = joinLines(lines);
    // A file that ends inside its grid has nothing after it to look at.
    if (scan.gridComplete) scanSections(scan);
    return scan;
}
