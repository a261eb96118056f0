#include "hearing/maze_sounds.h"

#include <cstdio>

#include "audio/sound_decoder.h"
#include "audio/vfs_callbacks.h"
#include "common/console.h"
#include "maze/maze.h"
#include "vfs/vfs.h"

namespace {

// A sample that did not load from an existing file is decoded again to tell a file
// that is not audio from a device that plays nothing.
void reportUnplayableSound(const char* mazePath, const GameSound& sound) {
    const char* file = sound.file().c_str();
    std::unique_ptr<TVFSStream> stream(openFile(file, vfsModeRead));
    if (!stream) {
        consolePrint("Maze %s: sound file %s not found.\n", mazePath, file);
        return;
    }
    stream.reset();
    if (sound.loaded()) return;
    const SoundFileCallbacks callbacks{vfsOpenCallback, vfsCloseCallback, vfsReadCallback, vfsSeekCallback,
                                       vfsTellCallback};
    DecodedSound decoded;
    if (!decodeSound(file, callbacks, decoded))
        consolePrint("Maze %s: sound file %s is not a sound the game can play.\n", mazePath, file);
}

}  // namespace

MazeSoundEntities makeSoundEntities(const Maze& maze, const char* mazePath) {
    MazeSoundEntities entities;
    entities.reserve(maze.sounds.size());
    for (const MazeSound& sound : maze.sounds) {
        entities.push_back(std::make_unique<GameSound>(
            sound.loopMode, sound.tag, static_cast<float>(sound.position[0]),
            static_cast<float>(sound.position[1]), static_cast<float>(sound.position[2]),
            sound.flag ? 1 : 0, sound.name.c_str(), static_cast<float>(sound.volume),
            static_cast<float>(sound.auxA), static_cast<float>(sound.auxB), sound.soundPath.c_str()));
        reportUnplayableSound(mazePath, *entities.back());
    }
    return entities;
}
