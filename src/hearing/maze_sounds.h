#pragma once
// The sounds a maze file places, made audible: one playing sound for each, in the file's
// order.
#include <memory>
#include <vector>

#include "audio/game_sound.h"

class Maze;

using MazeSoundEntities = std::vector<std::unique_ptr<GameSound>>;

// Makes the maze's sounds. A sound nobody will hear (its file missing, or not a sound
// the game can play) gets one console line naming the maze as `mazePath` and the file.
MazeSoundEntities makeSoundEntities(const Maze& maze, const char* mazePath);
