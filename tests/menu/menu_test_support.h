#pragma once
// What the menu tests share: the speech they observe, the keys they hold and the
// frames they run with a scripted time step.
#include <memory>
#include <string>
#include <vector>

#include "menu/main_menu.h"
#include "input/key_table.h"
#include "common/display_state.h"
#include "menu/menu_system.h"
#include "support/scripted_voice.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "vfs/name_list.h"

namespace testsupport {

// The messages waiting in the speech queue, front first: what the player will hear.
inline std::vector<std::string> queuedSpeech() {
    std::vector<std::string> texts;
    for (const auto& event : speechQueue()) texts.push_back(event->text);
    return texts;
}

// Plays the queue to its end through a scripted voice, as the frames would, and
// returns the texts the voice was given.
inline std::vector<std::string> playQueue() {
    ScriptedVoice scripted;
    Voice* saved = voice;
    voice = &scripted;
    for (int frame = 0; frame < 100 && !speechQueue().empty(); ++frame) {
        updateSpeech();
        scripted.finish();
    }
    voice = saved;
    std::vector<std::string> heard;
    for (const ScriptedVoice::Call& call : scripted.calls)
        if (!(call.flags & SPF_PURGEBEFORESPEAK)) heard.push_back(call.text);
    return heard;
}

// Each test starts with no keys held, drawing on and an empty speech queue, and
// leaves the same behind.
class MenuState {
public:
    MenuState() { clean(); }
    ~MenuState() { clean(); }

private:
    static void clean() {
        keyTable().releaseAll();
        drawingOff = false;
        clearSpeechQueue();
    }
};

// Forgets the maze listing so that the next fillMazeList lists the folder again.
inline void dropMazeList() {
    if (mazeList) mazeList->clear();
    mazeList.reset();
}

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
