#include "phrases/editor_phrases.h"

#include <cmath>

namespace {

std::string upperFirst(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string atCell(const MazeProblem& problem) {
    return problem.placed ? " at " + columnAndRow(problem.at) : std::string();
}

}  // namespace

std::string mazeSizeWords(int width, int height) { return std::to_string(width) + " by " + std::to_string(height); }

std::string draftTitle(const std::string& title) { return title + ", draft"; }

std::string editingMaze(const std::string& title, int width, int height) {
    return (title.empty() ? std::string(phrase(Said::newMaze)) : "Editing " + title) + ", " +
           mazeSizeWords(width, height) + ".";
}

std::string columnAndRow(GridCell cell) {
    return "column " + std::to_string(cell.column + 1) + ", row " + std::to_string(cell.row + 1);
}

const char* cellWords(CellKind kind) {
    switch (kind) {
    case CellKind::floor: return "open floor";
    case CellKind::wall: return "wall";
    case CellKind::start: return "start";
    case CellKind::exit: return "exit";
    case CellKind::other: return "blocked";
    }
    return "blocked";
}

std::string editorPlace(const PlaceFacts& place, CellKind kind, const std::vector<std::string>& sounds) {
    std::string text = upperFirst(columnAndRow(GridCell{place.column, place.row})) + ", " + cellWords(kind) + ", " +
                       (place.region ? *place.region : std::string(phrase(Said::noRegion))) + ".";
    if (!sounds.empty()) {
        text += " Sounds: ";
        for (size_t i = 0; i < sounds.size(); ++i) text += (i > 0 ? ", " : "") + sounds[i];
        text += ".";
    }
    return text + " " + openWays(place);
}

std::string regionNamed(RegionNaming how, const std::string& name) {
    switch (how) {
    case RegionNaming::joined: return "Joined " + name;
    case RegionNaming::named: return "Named " + name;
    case RegionNaming::newRegion: return "New region " + name;
    case RegionNaming::already: return "Already in " + name;
    }
    return name;
}

std::string soundPlaced(const std::string& name) { return "Placed " + name; }

std::string soundVolume(const std::string& name, double volume) {
    return name + ", volume " + std::to_string(static_cast<int>(std::lround(volume)));
}

std::string soundAtLimit(const std::string& name, bool loudest) {
    return name + (loudest ? " is as loud as it goes" : " is as soft as it goes");
}

std::string soundRemoved(const std::string& name) { return "Removed " + name; }

std::string editStepWords(const EditStep& step) {
    const std::string at = " at " + columnAndRow(step.at);
    switch (step.kind) {
    case EditStep::wall: return "wall" + at;
    case EditStep::floor: return "open floor" + at;
    case EditStep::other: return "blocked cell" + at;
    case EditStep::start: return "start" + at;
    case EditStep::exit: return "exit" + at;
    case EditStep::region: return "region " + step.name + at;
    case EditStep::soundPlaced: return "sound " + step.name + at;
    case EditStep::soundRemoved: return "sound " + step.name + " removed" + at;
    case EditStep::soundLevel: return "volume of " + step.name + at;
    case EditStep::description: return "description";
    }
    return "change";
}

std::string undoneStep(const EditStep& step) { return "Undone: " + editStepWords(step); }

std::string redoneStep(const EditStep& step) { return "Redone: " + editStepWords(step); }

std::string testWalkFrom(GridCell cell) { return "Test walk from " + columnAndRow(cell); }

std::string backToEditing(GridCell cell, CellKind kind) {
    return "Back to editing, " + columnAndRow(cell) + ", " + cellWords(kind);
}

std::string problemWords(const MazeProblem& p) {
    switch (p.kind) {
    case MazeProblem::noStart: return "No start.";
    case MazeProblem::extraStart: return "Another start" + atCell(p) + ".";
    case MazeProblem::noExit: return "No exit.";
    case MazeProblem::noWayToExit: return "No way from the start" + atCell(p) + " to an exit.";
    case MazeProblem::exitBySqueezeOnly:
        return "The exit at " + columnAndRow(p.other) + " is reached only by squeezing between two corners" +
               atCell(p) + ".";
    case MazeProblem::unnamedCells: return "Open floor without a region" + atCell(p) + ".";
    case MazeProblem::unusedRegion: return "Region " + p.name + " has no open floor" + atCell(p) + ".";
    case MazeProblem::repeatedRegion: return "Region " + p.name + " has the number of another region.";
    case MazeProblem::soundFileMissing: return "Sound " + p.name + ": file " + p.path + " not found" + atCell(p) + ".";
    case MazeProblem::soundOffGrid: return "Sound " + p.name + " is outside the maze.";
    case MazeProblem::noDescription: return "No description.";
    case MazeProblem::descriptionMarkup: return "The description has a less-than sign, which the voice reads as markup.";
    }
    return "";
}

std::string mazeSaved(const std::string& title, const std::vector<MazeProblem>& problems) {
    if (problems.empty()) return "Saved " + title + ".";
    std::string text = "Saved " + title + " as a draft, " + std::to_string(problems.size()) +
                       (problems.size() == 1 ? " problem." : " problems.");
    for (const MazeProblem& p : problems) text += " " + problemWords(p);
    return text;
}

std::string mazeNotSaved(const std::string& title) {
    return (title.empty() ? std::string("The maze") : title) + " could not be saved; it stays here, unsaved.";
}

std::string characterWords(const std::string& character) {
    return character == " " ? std::string(phrase(Said::space)) : character;
}

std::string promptWithText(Said prompt, const std::string& text) {
    return text.empty() ? std::string(phrase(prompt)) : std::string(phrase(prompt)) + ": " + text;
}

std::string textWords(const std::string& text) { return text.empty() ? std::string(phrase(Said::blank)) : text; }

std::string editorKeysHelp(EditorKeys which, const std::vector<std::string>& keyWords) {
    return keysSentence(which == EditorKeys::editor ? "Editor keys: " : which == EditorKeys::list ? "List keys: " : "Text keys: ",
                        keyWords);
}
