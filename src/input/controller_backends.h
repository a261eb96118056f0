#pragma once
// The backends behind the controller seam. Only the factory (makeController) and the
// tests of a backend name them.
#include <memory>

#include "input/controller.h"

// SDL2 joystick and haptic.
std::unique_ptr<Controller> makeSdlController();
// Nothing attached: the search finds no device.
std::unique_ptr<Controller> makeNullController();
