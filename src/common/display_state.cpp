#include "common/display_state.h"

bool drawingOff = false;
int windowWidth = 0;
int windowHeight = 0;
