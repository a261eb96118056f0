#pragma once
// The sounds a maze file places, made audible: one playing SoundEntity for each, in the
// file's order.
#include <memory>
#include <vector>

#include "audio/sound_entity.h"

class Maze;

using MazeSoundEntities = std::vector<std::unique_ptr<SoundEntity>>;

// Makes the maze's sounds. A sound nobody will hear (its file missing, or not a sound
// the game can play) gets one console line naming the maze as `mazePath` and the file.
MazeSoundEntities makeSoundEntities(const Maze& maze, const char* mazePath);
