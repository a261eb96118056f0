#include "acoustics/scripted_walk.h"

#include <memory>

#include "app/game.h"
#include "audio/loopback.h"
#include "common/console.h"
#include "hearing/listening.h"
#include "hearing/maze_sounds.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "player/keyboard_player.h"
#include "speech/speech_queue.h"
#include "support/held_keys.h"

namespace scriptedwalk {

Walk walk(const std::string& mazePath, SoundOutput output, const std::vector<Leg>& legs) {
    Walk walk;
    ConsoleCapture quiet;
    clearSpeechQueue();
    LoopbackAudio audio(output);
    {
        std::unique_ptr<Maze> maze = mazeFromHostFile(mazePath.c_str());
        MazeSoundEntities sounds = makeSoundEntities(*maze, mazePath.c_str());
        WalkerMemory memory;
        auto player = std::make_unique<KeyboardPlayer>(maze.get(), memory, testsupport::walkingArrows());
        player->tellEventsTo(&spokenWalkerEvents());
        auto listening = std::make_unique<Listening>(*maze, sounds);
        for (const Leg& leg : legs) {
            for (int f = 0; f < leg.frames; ++f) {
                testsupport::testKeys().releaseAll();
                if (walk.exitFrame < 0) {
                    if (leg.key != 0) keyPressed(leg.key);
                    player->update(dt);
                    player->sweep(dt);
                    if (player->hasFoundExit()) walk.exitFrame = static_cast<int>(walk.sweepStates.size());
                }
                listening->update(*player, dt);
                updateSpeech();
                const std::vector<float> block = audio.render(chunk);
                walk.mix.insert(walk.mix.end(), block.begin(), block.end());
                walk.sweepStates.push_back(player->sweepState);
            }
        }
        testsupport::testKeys().releaseAll();
        clearSpeechQueue();
        listening.reset();
        player.reset();
        sounds.clear();
    }
    return walk;
}

}  // namespace scriptedwalk
