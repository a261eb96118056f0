#include "app/game_state.h"

#include "audio/sound_entity.h"
#include "gfx/bitmap_font.h"
#include "gfx/maze_graphics.h"
#include "gfx/viewport.h"
#include "maze/maze.h"
#include "menu/menu_system.h"
#include "player/player.h"

// Out of line, where every owned type is complete.
GameState::GameState() = default;
GameState::~GameState() = default;
