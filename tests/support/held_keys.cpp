#include "support/held_keys.h"

namespace testsupport {

KeyTable& testKeys() {
    static KeyTable keys;
    return keys;
}

bool ArrowCommands::held(Command command) const {
    struct Binding {
        Command menu, walking;
        int code;
    };
    static const Binding bindings[] = {
        {Command::menuNext, Command::walkSouth, keyDown},
        {Command::menuPrevious, Command::walkNorth, keyUp},
        {Command::menuBack, Command::walkWest, keyLeft},
        {Command::menuChoose, Command::walkEast, keyRight},
    };
    for (const Binding& binding : bindings)
        if ((menu_ ? binding.menu : binding.walking) == command) return testKeys().isKeyDown(binding.code);
    return false;
}

const ArrowCommands& menuArrows() {
    static const ArrowCommands arrows(true);
    return arrows;
}

const ArrowCommands& walkingArrows() {
    static const ArrowCommands arrows(false);
    return arrows;
}

}  // namespace testsupport
