// Saving the maze being edited into the player's maze folder.
#include <string>
#include <vector>

#include "app/editor_session.h"
#include "common/console.h"
#include "maze/maze_checks.h"
#include "maze/maze_file_name.h"
#include "maze/maze_writer.h"
#include "phrases/editor_phrases.h"
#include "speech/speech_queue.h"
#include "vfs/content_folders.h"
#include "vfs/file_text.h"
#include "vfs/host_file.h"
#include "vfs/vfs.h"

namespace {

// What the draft marker holds: the problems, one a line, for whoever opens it.
std::string draftText(const std::vector<MazeProblem>& problems) {
    std::string text;
    for (const MazeProblem& problem : problems) text += problemWords(problem) + "\n";
    return text;
}

void sayNotSaved(const std::string& title) {
    clearSpeechQueue();
    speak(mazeNotSaved(title).c_str());
}

}  // namespace

std::string fileNameToSave(const EditorSession& session, const std::string& title) {
    const std::string wanted = mazeFileNameFor(title);
    const std::string stem = wanted.substr(0, wanted.size() - 5);  // without ".maze"
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? wanted : stem + "_" + std::to_string(n) + ".maze";
        if (name == session.fileName || !fileExists(("mazes\\" + name).c_str())) return name;
    }
}

bool saveEditedMaze(EditorSession& session, const std::string& fileName) {
    const std::string title = mazeTitleOf(fileName);
    const std::string folder = userMazesFolder();
    if (folder.empty()) {
        consolePrint("Error: the maze could not be saved: there is no folder for the player's mazes "
                     "(neither XDG_DATA_HOME nor HOME is set).\n");
        sayNotSaved(title);
        return false;
    }
    // A folder that cannot be made shows as the save's own failure.
    makeHostFolders(folder);
    const Maze& maze = session.edit.maze();
    const std::vector<MazeProblem> problems = mazeProblems(maze);
    if (!saveMazeText(writeMaze(maze), (folder + "/" + fileName).c_str())) {
        sayNotSaved(title);
        return false;
    }
    const std::string marker = folder + "/" + draftMarkerFor(fileName);
    if (!problems.empty())
        saveMazeText(draftText(problems), marker.c_str());
    else if (hostEntryKind(marker.c_str()) == HostEntryKind::plainFile)
        hostRemove(marker.c_str());
    session.fileName = fileName;
    session.playersOwn = true;
    session.edit.markSaved();
    clearSpeechQueue();
    speak(mazeSaved(title, problems).c_str());
    return true;
}
