#include "maze/maze_records.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "common/console.h"
#include "vfs/content_folders.h"
#include "vfs/host_file.h"
#include "vfs/file_text.h"

namespace {

constexpr int recordsVersion = 1;
const char* const versionWords = "veldo records ";
const char* const sizeKeys[randomMazeSizeCount] = {"small", "medium", "large", "huge"};

std::string escaped(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// False for a backslash that starts none of the three escapes.
bool unescaped(const std::string& field, std::string& name) {
    name.clear();
    for (size_t k = 0; k < field.size(); ++k) {
        if (field[k] != '\\') {
            name += field[k];
            continue;
        }
        if (++k == field.size()) return false;
        if (field[k] == '\\') name += '\\';
        else if (field[k] == 't') name += '\t';
        else if (field[k] == 'n') name += '\n';
        else return false;
    }
    return true;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

// A whole number of decimal digits, from 0 to `most`.
bool readCount(const std::string& field, long long most, long long& value) {
    if (field.empty() || field.size() > 18 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::strtoll(field.c_str(), nullptr, 10);
    return value <= most;
}

bool isHash(const std::string& field) {
    return field.size() == 16 &&
           std::all_of(field.begin(), field.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

constexpr long long mostMilliseconds = 1000LL * 60 * 60 * 24 * 365;  // a year of play
constexpr long long mostCount = 2000000000;

bool readRun(const std::vector<std::string>& fields, size_t at, RunFigures& run) {
    long long steps = 0, bumps = 0;
    if (!readCount(fields[at], mostMilliseconds, run.milliseconds) || !readCount(fields[at + 1], mostCount, steps) ||
        !readCount(fields[at + 2], mostCount, bumps))
        return false;
    run.steps = static_cast<int>(steps);
    run.bumps = static_cast<int>(bumps);
    return true;
}

std::string runText(const RunFigures& run) {
    return std::to_string(run.milliseconds) + "\t" + std::to_string(run.steps) + "\t" + std::to_string(run.bumps);
}

}  // namespace

RecordBook::RecordBook(std::string hostPath) : path_(std::move(hostPath)) {}

void RecordBook::load() {
    records_.clear();
    lessons_.clear();
    keepFile_ = false;
    std::string text;
    if (path_.empty() || !readHostText(path_, text)) return;
    readText(text, path_);
}

void RecordBook::readText(const std::string& text, const std::string& shownAs) {
    records_.clear();
    lessons_.clear();
    keepFile_ = false;
    size_t from = 0;
    for (int number = 1; from < text.size(); ++number) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line.compare(0, std::string(versionWords).size(), versionWords) == 0) {
            long long version = 0;
            const std::string rest = line.substr(std::string(versionWords).size());
            if (readCount(rest, mostCount, version) && version == recordsVersion) continue;
            if (readCount(rest, mostCount, version) && version > recordsVersion) {
                consolePrint("%s is a records file of version %s, newer than this game's %d; it is not read, and "
                             "no record is saved this time.\n",
                             shownAs.c_str(), rest.c_str(), recordsVersion);
                keepFile_ = true;
                return;
            }
        }
        std::string why;
        if (line.empty() || readLine(line, why)) continue;
        consolePrint("%s:%d: %s; the line is skipped.\n", shownAs.c_str(), number, why.c_str());
    }
}

bool RecordBook::readLine(const std::string& line, std::string& why) {
    const std::vector<std::string> fields = fieldsOf(line);
    const std::string& kind = fields[0];
    if (kind == "lesson") {
        std::string name;
        if (fields.size() != 2 || !unescaped(fields[1], name) || name.empty()) {
            why = "a lesson line holds \"lesson\" and the lesson's name";
            return false;
        }
        passLesson(name);
        return true;
    }
    MazeRecord record;
    size_t at = 0;
    if (kind == "maze") {
        if (fields.size() != 10) {
            why = "a maze line holds 10 fields, not " + std::to_string(fields.size());
            return false;
        }
        record.maze.kind = RecordedMaze::file;
        if (!unescaped(fields[1], record.maze.name) || record.maze.name.empty()) {
            why = "the maze's name \"" + fields[1] + "\" cannot be read";
            return false;
        }
        at = 2;
    } else if (kind == "random") {
        if (fields.size() != 11) {
            why = "a random maze's line holds 11 fields, not " + std::to_string(fields.size());
            return false;
        }
        record.maze.kind = RecordedMaze::random;
        record.maze.name = fields[1];
        if (std::find(std::begin(sizeKeys), std::end(sizeKeys), record.maze.name) == std::end(sizeKeys)) {
            why = "\"" + fields[1] + "\" is not a size (small, medium, large or huge)";
            return false;
        }
        long long number = 0;
        if (!readCount(fields[2], 999999999999999999LL, number)) {
            why = "the maze's number \"" + fields[2] + "\" is not a whole number";
            return false;
        }
        record.maze.number = static_cast<uint64_t>(number);
        at = 3;
    } else {
        why = "\"" + kind + "\" is not a kind of line (maze, random or lesson)";
        return false;
    }
    record.maze.hash = fields[at];
    if (!isHash(record.maze.hash)) {
        why = "the content's hash \"" + fields[at] + "\" is not 16 hexadecimal digits";
        return false;
    }
    long long shortest = 0;
    if (!readCount(fields[at + 1], mostCount, shortest) || !readRun(fields, at + 2, record.best) ||
        !readRun(fields, at + 5, record.last)) {
        why = "the shortest walk and the runs' time, steps and bumps are whole numbers";
        return false;
    }
    record.shortest = static_cast<int>(shortest);
    for (const MazeRecord& earlier : records_) {
        if (earlier.maze.sameSlot(record.maze)) {
            why = "the maze has a record on an earlier line";
            return false;
        }
    }
    records_.push_back(record);
    return true;
}

std::string RecordBook::text() const {
    std::string out = versionWords + std::to_string(recordsVersion) + "\n";
    for (const MazeRecord& r : records_) {
        if (r.maze.kind == RecordedMaze::file) out += "maze\t" + escaped(r.maze.name);
        else out += "random\t" + r.maze.name + "\t" + std::to_string(r.maze.number);
        out += "\t" + r.maze.hash + "\t" + std::to_string(r.shortest) + "\t" + runText(r.best) + "\t" +
               runText(r.last) + "\n";
    }
    for (const std::string& lesson : lessons_) out += "lesson\t" + escaped(lesson) + "\n";
    return out;
}

bool RecordBook::save() const {
    if (path_.empty() || keepFile_) return false;
    const size_t cut = path_.rfind(hostSeparator);
    std::string why;
    if (cut != std::string::npos && cut > 0 && !makeHostFolders(path_.substr(0, cut)))
        why = "its folder cannot be made";
    else if (replaceHostText(text(), path_, &why))
        return true;
    consolePrint("Error: the records could not be saved as %s: %s.\n", path_.c_str(), why.c_str());
    return false;
}

RunVerdict RecordBook::addRun(const RecordedMaze& maze, int shortest, const RunFigures& run) {
    RunVerdict verdict;
    auto found = std::find_if(records_.begin(), records_.end(),
                              [&](const MazeRecord& r) { return r.maze.sameSlot(maze); });
    MazeRecord record;
    if (found != records_.end() && found->maze.hash == maze.hash) {
        record = *found;
        verdict.newBest = run.milliseconds < record.best.milliseconds;
        if (verdict.newBest) record.best = run;
    } else {
        verdict.firstRun = true;
        record.best = run;
    }
    if (found != records_.end()) records_.erase(found);
    record.maze = maze;
    record.shortest = shortest;
    record.last = run;
    records_.insert(records_.begin(), record);
    return verdict;
}

bool RecordBook::lessonPassed(const std::string& lesson) const {
    return std::find(lessons_.begin(), lessons_.end(), lesson) != lessons_.end();
}

void RecordBook::passLesson(const std::string& lesson) {
    if (!lessonPassed(lesson)) lessons_.push_back(lesson);
}

std::string recordsFilePath() {
    const std::string data = userDataFolder();
    return data.empty() ? data : data + "/records";
}

std::string contentHash(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

const char* randomSizeKey(RandomMazeSize size) { return sizeKeys[static_cast<int>(size)]; }
