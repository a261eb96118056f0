#include "phrases/editor_phrases.h"

#include <cmath>

#include "common/language.h"

namespace {

// Where a problem is, put into its sentence: " at column 2, row 5", or nothing.
std::string atCell(const MazeProblem& problem) {
    // TRANSLATORS: put at the end of a maze problem's sentence (the %s of "Another start%s.").
    return problem.placed ? formatted(trc("problem", " at %s"), columnAndRow(problem.at).c_str()) : std::string();
}

}  // namespace

std::string mazeSizeWords(int width, int height) { return formatted(tr("%d by %d"), width, height); }

std::string draftTitle(const std::string& title) { return formatted(tr("%s, draft"), title.c_str()); }

std::string editingMaze(const std::string& title, int width, int height) {
    const std::string size = mazeSizeWords(width, height);
    if (title.empty()) return formatted(tr("New maze, %s."), size.c_str());
    return formatted(tr("Editing %s, %s."), title.c_str(), size.c_str());
}

std::string columnAndRow(GridCell cell) { return formatted(tr("column %d, row %d"), cell.column + 1, cell.row + 1); }

const char* cellWords(CellKind kind) {
    switch (kind) {
    case CellKind::floor: return trc("cell", "open floor");
    case CellKind::wall: return trc("cell", "wall");
    case CellKind::start: return trc("cell", "start");
    case CellKind::exit: return trc("cell", "exit");
    case CellKind::other: return trc("cell", "blocked");
    }
    return trc("cell", "blocked");
}

std::string editorPlace(const PlaceFacts& place, CellKind kind, const std::vector<std::string>& sounds) {
    const std::string region = place.region ? *place.region : phrase(Said::noRegion);
    std::string text = formatted(tr("Column %d, row %d, %s, %s."), place.column + 1, place.row + 1, cellWords(kind),
                                 region.c_str());
    if (!sounds.empty()) {
        std::string list;
        for (size_t i = 0; i < sounds.size(); ++i) list += (i > 0 ? trc("list", ", ") : "") + sounds[i];
        text += " " + formatted(tr("Sounds: %s."), list.c_str());
    }
    return text + " " + openWays(place);
}

std::string regionNamed(RegionNaming how, const std::string& name) {
    switch (how) {
    case RegionNaming::joined: return formatted(tr("Joined %s"), name.c_str());
    case RegionNaming::named: return formatted(tr("Named %s"), name.c_str());
    case RegionNaming::newRegion: return formatted(tr("New region %s"), name.c_str());
    case RegionNaming::already: return formatted(tr("Already in %s"), name.c_str());
    }
    return name;
}

std::string soundPlaced(const std::string& name) { return formatted(tr("Placed %s"), name.c_str()); }

std::string soundVolume(const std::string& name, double volume) {
    return formatted(tr("%s, volume %d"), name.c_str(), static_cast<int>(std::lround(volume)));
}

std::string soundAtLimit(const std::string& name, bool loudest) {
    return formatted(loudest ? tr("%s is as loud as it goes") : tr("%s is as soft as it goes"), name.c_str());
}

std::string soundRemoved(const std::string& name) { return formatted(tr("Removed %s"), name.c_str()); }

std::string editStepWords(const EditStep& step) {
    const std::string at = columnAndRow(step.at);
    const char* name = step.name.c_str();
    switch (step.kind) {
    case EditStep::wall: return formatted(tr("wall at %s"), at.c_str());
    case EditStep::floor: return formatted(tr("open floor at %s"), at.c_str());
    case EditStep::other: return formatted(tr("blocked cell at %s"), at.c_str());
    case EditStep::start: return formatted(tr("start at %s"), at.c_str());
    case EditStep::exit: return formatted(tr("exit at %s"), at.c_str());
    case EditStep::region: return formatted(tr("region %s at %s"), name, at.c_str());
    case EditStep::soundPlaced: return formatted(tr("sound %s at %s"), name, at.c_str());
    case EditStep::soundRemoved: return formatted(tr("sound %s removed at %s"), name, at.c_str());
    case EditStep::soundLevel: return formatted(tr("volume of %s at %s"), name, at.c_str());
    case EditStep::description: return trc("history", "description");
    }
    return trc("history", "change");
}

std::string undoneStep(const EditStep& step) { return formatted(tr("Undone: %s"), editStepWords(step).c_str()); }

std::string redoneStep(const EditStep& step) { return formatted(tr("Redone: %s"), editStepWords(step).c_str()); }

std::string testWalkFrom(GridCell cell) { return formatted(tr("Test walk from %s"), columnAndRow(cell).c_str()); }

std::string backToEditing(GridCell cell, CellKind kind) {
    return formatted(tr("Back to editing, %s, %s"), columnAndRow(cell).c_str(), cellWords(kind));
}

std::string problemWords(const MazeProblem& p) {
    const std::string at = atCell(p);
    const char* name = p.name.c_str();
    switch (p.kind) {
    case MazeProblem::noStart: return tr("No start.");
    case MazeProblem::extraStart: return formatted(tr("Another start%s."), at.c_str());
    case MazeProblem::noExit: return tr("No exit.");
    case MazeProblem::noWayToExit: return formatted(tr("No way from the start%s to an exit."), at.c_str());
    case MazeProblem::exitBySqueezeOnly:
        return formatted(tr("The exit at %s is reached only by squeezing between two corners%s."),
                         columnAndRow(p.other).c_str(), at.c_str());
    case MazeProblem::unnamedCells: return formatted(tr("Open floor without a region%s."), at.c_str());
    case MazeProblem::unusedRegion: return formatted(tr("Region %s has no open floor%s."), name, at.c_str());
    case MazeProblem::repeatedRegion: return formatted(tr("Region %s has the number of another region."), name);
    case MazeProblem::soundFileMissing:
        return formatted(tr("Sound %s: file %s not found%s."), name, p.path.c_str(), at.c_str());
    case MazeProblem::soundOffGrid: return formatted(tr("Sound %s is outside the maze."), name);
    case MazeProblem::noDescription: return tr("No description.");
    case MazeProblem::descriptionMarkup:
        return tr("The description has a less-than sign, which the voice reads as markup.");
    }
    return "";
}

std::string mazeSaved(const std::string& title, const std::vector<MazeProblem>& problems) {
    if (problems.empty()) return formatted(tr("Saved %s."), title.c_str());
    std::string text = formatted(trn("Saved %s as a draft, %d problem.", "Saved %s as a draft, %d problems.",
                                     problems.size()),
                                 title.c_str(), static_cast<int>(problems.size()));
    for (const MazeProblem& p : problems) text += " " + problemWords(p);
    return text;
}

std::string mazeNotSaved(const std::string& title) {
    if (title.empty()) return tr("The maze could not be saved; it stays here, unsaved.");
    return formatted(tr("%s could not be saved; it stays here, unsaved."), title.c_str());
}

std::string characterWords(const std::string& character) {
    return character == " " ? std::string(phrase(Said::space)) : character;
}

std::string promptWithText(Said prompt, const std::string& text) {
    // TRANSLATORS: a prompt of the text entry, then the text it offers: "Sound name: bell".
    return text.empty() ? std::string(phrase(prompt)) : formatted(trc("prompt", "%s: %s"), phrase(prompt), text.c_str());
}

std::string textWords(const std::string& text) { return text.empty() ? std::string(phrase(Said::blank)) : text; }

std::string editorKeysHelp(EditorKeys which, const std::vector<std::string>& keyWords) {
    return keysSentence(which == EditorKeys::editor ? tr("Editor keys: %s.")
                        : which == EditorKeys::list ? tr("List keys: %s.")
                                                    : tr("Text keys: %s."),
                        keyWords);
}
