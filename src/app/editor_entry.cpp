// The editor's lists (the sound files, the question on leaving) and its text entry
// (names, the description, the title), and what their choices and texts do.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/editor.h"
#include "app/editor_session.h"
#include "app/game_state.h"
#include "audio/game_sound.h"
#include "phrases/editor_phrases.h"
#include "speech/speech_queue.h"

namespace {

void say(const std::string& words) {
    clearSpeechQueue();
    speak(words.c_str());
}

// The sound file highlighted, played once from the cursor.
void previewSelected(EditorSession& session) {
    session.preview.reset();
    if (session.listFor != EditorSession::ListFor::soundFile) return;
    const Position at = session.listenerPosition();
    const std::string& file = session.values[static_cast<size_t>(session.selected)];
    session.preview = std::make_unique<GameSound>(0, 0, static_cast<float>(at.x), static_cast<float>(at.y),
                                                  static_cast<float>(at.z), 0, "preview",
                                                  static_cast<float>(placedSoundVolume), 0.0f, 0.0f, file.c_str());
    session.preview->setLoop(false);
}

void select(EditorSession& session, int index) {
    session.selected = index;
    speak(session.entries[static_cast<size_t>(index)].c_str());
    previewSelected(session);
}

Said promptSaid(EditorSession::TextFor purpose) {
    switch (purpose) {
    case EditorSession::TextFor::regionName: return Said::regionNamePrompt;
    case EditorSession::TextFor::soundName: return Said::soundNamePrompt;
    case EditorSession::TextFor::description: return Said::descriptionPrompt;
    case EditorSession::TextFor::title: break;
    }
    return Said::titlePrompt;
}

void afterSave(GameState& state, bool saved) {
    EditorSession& session = editorSession(state);
    const bool leave = saved && session.leaveAfterSave;
    session.leaveAfterSave = false;
    if (leave) leaveEditorNow(state);
}

void sayTextEvent(const TextEntryEvent& event) {
    switch (event.kind) {
    case TextEntryEvent::typed:
    case TextEntryEvent::removed: say(characterWords(event.character)); break;
    case TextEntryEvent::caretOn: say(event.character.empty() ? phrase(Said::blank) : characterWords(event.character)); break;
    case TextEntryEvent::nothingRemoved: say(phrase(Said::blank)); break;
    case TextEntryEvent::whole: say(textWords(event.text)); break;
    case TextEntryEvent::none: break;
    }
}

TextEntry& entry(GameState& state) { return *editorSession(state).text; }

}  // namespace

void openList(GameState& state, EditorSession::ListFor purpose, const char* heading, std::vector<std::string> entries,
              std::vector<std::string> values) {
    EditorSession& session = editorSession(state);
    session.sub = EditorSession::Sub::list;
    session.listFor = purpose;
    session.entries = std::move(entries);
    session.values = std::move(values);
    state.keys.holdUntilReleased();
    say(heading);
    select(session, 0);
}

void openText(GameState& state, EditorSession::TextFor purpose, const std::string& offered) {
    EditorSession& session = editorSession(state);
    session.sub = EditorSession::Sub::text;
    session.textFor = purpose;
    session.text = std::make_unique<TextEntry>(offered);
    // What typed the key that opened the entry is not part of the text.
    state.typed.clear();
    state.keys.holdUntilReleased();
    say(promptWithText(promptSaid(purpose), offered));
}

void backToGrid(GameState& state) {
    EditorSession& session = editorSession(state);
    session.sub = EditorSession::Sub::grid;
    session.text.reset();
    session.preview.reset();
    state.keys.holdUntilReleased();
}

void listNext(GameState& state) {
    EditorSession& session = editorSession(state);
    clearSpeechQueue();
    const int last = static_cast<int>(session.entries.size()) - 1;
    if (session.selected >= last) speak(phrase(Said::endOfList));
    select(session, session.selected >= last ? 0 : session.selected + 1);
}

void listPrevious(GameState& state) {
    EditorSession& session = editorSession(state);
    clearSpeechQueue();
    const int last = static_cast<int>(session.entries.size()) - 1;
    if (session.selected <= 0) speak(phrase(Said::endOfList));
    select(session, session.selected <= 0 ? last : session.selected - 1);
}

void listChoose(GameState& state) {
    EditorSession& session = editorSession(state);
    const int chosen = session.selected;
    if (session.listFor == EditorSession::ListFor::soundFile) {
        session.chosenSound = session.values[static_cast<size_t>(chosen)];
        const std::string offered = session.entries[static_cast<size_t>(chosen)];
        backToGrid(state);
        openText(state, EditorSession::TextFor::soundName, offered);
        return;
    }
    backToGrid(state);
    if (chosen == 0) {
        session.leaveAfterSave = true;
        saveOrAskTitle(state);
    } else if (chosen == 1) {
        clearSpeechQueue();
        leaveEditorNow(state);
    } else {
        say(phrase(Said::keepEditing));
    }
}

void listBack(GameState& state) {
    const bool leaving = editorSession(state).listFor == EditorSession::ListFor::leaving;
    backToGrid(state);
    say(phrase(leaving ? Said::keepEditing : Said::cancelled));
}

void textBackspace(GameState& state) { sayTextEvent(entry(state).backspace()); }
void textLeft(GameState& state) { sayTextEvent(entry(state).left()); }
void textRight(GameState& state) { sayTextEvent(entry(state).right()); }
void textReadAll(GameState& state) { sayTextEvent(entry(state).readAll()); }

void textAccept(GameState& state) {
    EditorSession& session = editorSession(state);
    const std::string text = session.text->text();
    const EditorSession::TextFor purpose = session.textFor;
    if (purpose == EditorSession::TextFor::title && text.find_first_not_of(' ') == std::string::npos) {
        say(phrase(Said::titleNeeded));
        return;
    }
    backToGrid(state);
    const GridCell at = session.cursor;
    switch (purpose) {
    case EditorSession::TextFor::regionName: {
        RegionNaming how = RegionNaming::already;
        if (text.empty()) {
            say(phrase(Said::cancelled));
            return;
        }
        session.edit.nameRegion(at, text, &how);
        const MazeRegion* region = session.edit.maze().regionAt(at.column, at.row);
        say(regionNamed(how, region ? region->name : text));
        return;
    }
    case EditorSession::TextFor::soundName: {
        if (text.empty()) {
            say(phrase(Said::cancelled));
            return;
        }
        if (session.edit.placeSound(at, text, session.chosenSound, placedSoundVolume)) session.remakeSounds();
        say(soundPlaced(text));
        return;
    }
    case EditorSession::TextFor::description:
        session.edit.describe(text.empty() ? text : text + "\n");
        say(phrase(Said::descriptionSet));
        return;
    case EditorSession::TextFor::title:
        afterSave(state, saveEditedMaze(session, fileNameToSave(session, text)));
        return;
    }
}

void textCancel(GameState& state) {
    EditorSession& session = editorSession(state);
    session.leaveAfterSave = false;
    backToGrid(state);
    say(phrase(Said::cancelled));
}

void saveOrAskTitle(GameState& state) {
    EditorSession& session = editorSession(state);
    if (session.playersOwn && !session.fileName.empty()) {
        afterSave(state, saveEditedMaze(session, session.fileName));
        return;
    }
    openText(state, EditorSession::TextFor::title, session.title());
}
