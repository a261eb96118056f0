#pragma once
// For the tests below the shell (the menu, the walker): a key table of the test's own
// and the held commands its arrow keys give, bound as the shell binds them (the menu's
// four in the menu, the walker's four in a maze). The shell's own table is tested with
// the shell.
#include "input/commands.h"
#include "input/key_table.h"
#include "support/key_codes.h"

namespace testsupport {

// The test's key table.
KeyTable& testKeys();

// The arrows of testKeys() as menu commands (inMenu) or walking commands.
class ArrowCommands : public HeldCommands {
public:
    explicit ArrowCommands(bool menu) : menu_(menu) {}
    bool held(Command command) const override;

private:
    bool menu_;
};

const ArrowCommands& menuArrows();
const ArrowCommands& walkingArrows();

}  // namespace testsupport

// The key table's operations on testKeys(), by the names the tests use.
inline void keyPressed(int code) { testsupport::testKeys().keyEventDown(code); }
inline void keyReleased(int code) { testsupport::testKeys().keyEventUp(code); }
inline bool isKeyDown(int code) { return testsupport::testKeys().isKeyDown(code); }
inline bool takeKey(int code) { return testsupport::testKeys().takeKey(code); }
inline void endKeyFrame() { testsupport::testKeys().endFrame(); }
