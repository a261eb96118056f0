#include <cstdio>

#include "common/console.h"
#include "input/controller_backends.h"

std::unique_ptr<Controller> makeController(const std::string& name) {
    if (name == "sdl") return makeSdlController();
    if (name == "none") return makeNullController();
    consolePrint("Unknown controller backend %s; no joystick.\n", name.c_str());
    return makeNullController();
}
