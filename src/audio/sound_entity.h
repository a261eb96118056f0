#pragma once
// A named sound placed in the maze, looping from its construction.
#include <memory>
#include <string>

#include "audio/channel.h"

class SoundEntity {
public:
    // A maze's sound unless the creator says otherwise.
    SoundEntity(int loopMode, unsigned int tag, float x, float y, float z, int flag,
                const char* name, float volume, float auxA, float auxB, const char* soundPath,
                SoundCategory category = SoundCategory::mazeSounds);
    // The walker's and the game's own sounds: only a name and a file, every number 0.
    SoundEntity(const char* name, const char* soundPath,
                SoundCategory category = SoundCategory::walkerSounds)
        : SoundEntity(0, 0, 0, 0, 0, 0, name, 0, 0, 0, soundPath, category) {}
    ~SoundEntity();
    SoundEntity(const SoundEntity&) = delete;
    SoundEntity& operator=(const SoundEntity&) = delete;

    int loopMode;
    unsigned int tag;
    std::string name;
    std::unique_ptr<Channel> channel;  // made as a Channel3D; deleted after the entity's line
    double position[3];
    bool flag;
    double volume;
    double auxA;
    double auxB;
    std::string soundPath;
};

// The level an entity made with `volume` plays at: clamped to 0-256, truncated.
int volumeLevel(float volume);
