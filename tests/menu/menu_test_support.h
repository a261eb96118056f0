#pragma once
// What the menu tests share: the speech they observe, the keys they hold and the
// frames they run with a scripted time step.
#include <memory>
#include <string>
#include <vector>

#include "menu/main_menu.h"
#include "common/display_state.h"
#include "menu/menu_system.h"
#include "support/held_keys.h"
#include "support/scripted_voice.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "vfs/name_list.h"

namespace testsupport {

// The messages waiting in the speech queue, front first: what the player will hear.
inline std::vector<std::string> queuedSpeech() {
    std::vector<std::string> texts;
    for (const auto& event : speechQueue().events()) texts.push_back(event->text);
    return texts;
}

// The voice the menu tests' messages are read by (installed by MenuState).
inline ScriptedVoice& menuVoice() {
    static ScriptedVoice voice;
    return voice;
}

// Plays the queue to its end through the menu tests' voice, as the frames would, and
// returns the texts the voice was given.
inline std::vector<std::string> playQueue() {
    ScriptedVoice& scripted = menuVoice();
    scripted.calls.clear();
    for (int frame = 0; frame < 100 && !speechQueue().events().empty(); ++frame) {
        updateSpeech();
        scripted.finish();
    }
    std::vector<std::string> heard;
    for (const ScriptedVoice::Call& call : scripted.calls)
        if (!(call.flags & SPF_PURGEBEFORESPEAK)) heard.push_back(call.text);
    return heard;
}

// Each test starts with no keys held, drawing on, an empty speech queue read by
// menuVoice(), and leaves the keys, the drawing and the queue the same behind.
class MenuState {
public:
    MenuState() : saved_(speechQueue().useVoice(&menuVoice())) { clean(); }
    ~MenuState() {
        clean();
        speechQueue().useVoice(saved_);
    }

private:
    static void clean() {
        testKeys().releaseAll();
        drawingOff = false;
        clearSpeechQueue();
        menuVoice().calls.clear();
        menuVoice().finish();
    }
    Voice* saved_;
};

// The maze listing the tests' menus are built with.
inline std::unique_ptr<NameList>& mazeList() {
    static std::unique_ptr<NameList> list;
    return list;
}

// Forgets the maze listing so that the next fillMazeList lists the folder again.
inline void dropMazeList() {
    if (mazeList()) mazeList()->clear();
    mazeList().reset();
}

// A maze entry's command and the quit command, as the tests' menus are built with.
inline void chooseNothing(jMenuItem*, MenuSystem*, int) {}
inline void quitByEscape(jMenuItem*, MenuSystem*, int) { testKeys().keyPressed(keyEscape); }
inline MainMenuCommands testMenuCommands() { return MainMenuCommands{chooseNothing, quitByEscape, {}}; }

// The main menu as the program builds it, on the tests' maze listing and commands.
inline void buildTestMainMenu(MenuSystem& menu) { buildMainMenu(&menu, mazeList(), testMenuCommands()); }

// One menu frame of `dt` seconds, ended as the game's frame ends it (the presses
// latched in the key table have been seen).
inline void renderFrame(MenuSystem& menu, float dt) {
    menu.render(nullptr, dt);
    endKeyFrame();
}

// Runs `frames` menu frames of `dt` seconds each.
inline void runFrames(MenuSystem& menu, int frames, float dt) {
    for (int i = 0; i < frames; ++i) renderFrame(menu, dt);
}

// One frame with `keys` held, released again afterwards.
inline void frameWithKeys(MenuSystem& menu, std::initializer_list<int> keys, float dt = 1.0f / 60) {
    for (int key : keys) keyPressed(key);
    renderFrame(menu, dt);
    for (int key : keys) keyReleased(key);
}

// One frame with `key` held, then frames without keys until the lock-out has passed
// (well short of the idle advance).
inline void pressKey(MenuSystem& menu, int key) {
    frameWithKeys(menu, {key});
    runFrames(menu, 40, 1.0f / 60);
}

}  // namespace testsupport
