#include <cstdio>

#include "input/controller_backends.h"

std::unique_ptr<Controller> makeController(const std::string& name) {
    if (name == "sdl") return makeSdlController();
    if (name == "none") return makeNullController();
    std::printf("Unknown controller backend %s; no joystick.\n", name.c_str());
    return makeNullController();
}
