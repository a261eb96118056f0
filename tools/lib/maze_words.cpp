#include "lib/maze_words.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

#include "lib/console_capture.h"
#include "maze/lesson_script.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"

namespace {

struct Entry {
    std::string text;
    std::string note;  // what the text is, for the translator
    std::vector<std::string> files;
};

// The title the menu lists a file by: '_' read as ' ', cut at the first '.'.
std::string titleOf(const std::string& fileName) {
    std::string title = fileName.substr(0, fileName.find('.'));
    std::replace(title.begin(), title.end(), '_', ' ');
    return title;
}

bool isMazeFile(const std::string& name) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".maze";
}

}  // namespace

std::string poQuoted(const std::string& text) {
    std::string quoted;
    std::string line;
    auto flush = [&] {
        quoted += "\"" + line + "\"\n";
        line.clear();
    };
    const bool multiline = text.find('\n') != std::string::npos && text.find('\n') + 1 < text.size();
    if (multiline) flush();  // the PO convention: an empty first line, then one per line
    for (char c : text) {
        if (c == '\\' || c == '"') line += '\\';
        if (c == '\n') {
            line += "\\n";
            if (multiline) flush();
            continue;
        }
        if (c == '\t') {
            line += "\\t";
            continue;
        }
        line += c;
    }
    if (!line.empty() || quoted.empty()) flush();
    return quoted;
}

namespace {

using AddText = std::function<void(const std::string& text, const char* note, const std::string& file)>;

// The words of the maze files of `folder` and of the lesson scripts beside them.
bool addFolder(const std::string& folder, const AddText& add, std::string& error) {
    std::vector<std::string> names;
    std::error_code failure;
    for (const auto& file : std::filesystem::directory_iterator(folder, failure))
        if (file.is_regular_file() && isMazeFile(file.path().filename().string()))
            names.push_back(file.path().filename().string());
    if (failure) {
        error = folder + ": " + failure.message();
        return false;
    }
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        MazeLoadResult result;
        std::vector<std::string> regions;
        std::string description;
        // The loader's and the maze's lines would land in a template written to
        // standard output.
        captureConsole([&] {
            Maze maze;
            result = loadMazeHostFile(maze, path.c_str());
            for (const std::unique_ptr<MazeRegion>& region : maze.regions) regions.push_back(region->name);
            description = maze.description;
        });
        if (!result.loaded()) {
            error = result.message;
            return false;
        }
        add(titleOf(name), "the maze's title in the maze list", path);
        for (const std::string& region : regions) add(region, "a region's name", path);
        add(description, "the maze's description, read out at its start", path);

        const std::string steps = folder + "/" + name.substr(0, name.find('.')) + ".steps";
        std::ifstream in(steps, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        const LessonScript script = readLessonScript(text.str());
        for (const LessonProblem& problem : script.problems) {
            if (!problem.error) continue;
            error = steps + ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " +
                    problem.message;
            return false;
        }
        for (const LessonStep& step : script.steps) add(step.say, "what a step of the lesson says", steps);
    }
    return true;
}

}  // namespace

std::string mazeWordsTemplate(const std::vector<std::string>& folders, std::string& error) {
    std::vector<Entry> entries;
    std::map<std::string, size_t> known;
    auto add = [&](const std::string& text, const char* note, const std::string& file) {
        if (text.empty()) return;
        auto found = known.find(text);
        if (found == known.end()) {
            found = known.emplace(text, entries.size()).first;
            entries.push_back({text, note, {}});
        }
        std::vector<std::string>& files = entries[found->second].files;
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    };
    for (const std::string& folder : folders)
        if (!addFolder(folder, add, error)) return "";

    std::string pot =
        "# The shipped mazes' and lessons' titles, region names and descriptions, and the lessons' steps.\n"
        "# Made by veldo-maze-words from base/mazes and base/lessons (scripts/catalogs.sh); do not edit.\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: Veldo mazes 1.0.0\\n\"\n"
        "\"Report-Msgid-Bugs-To: veldo@veldo.invalid\\n\"\n"
        "\"Language: \\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const Entry& entry : entries) {
        pot += "\n#. " + entry.note + "\n#:";
        for (const std::string& file : entry.files) pot += " " + file;
        pot += "\nmsgid " + poQuoted(entry.text) + "msgstr \"\"\n";
    }
    return pot;
}
