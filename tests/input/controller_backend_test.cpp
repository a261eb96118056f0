// The controller backends picked by name: "none" behaves as a machine with no joystick
// plugged in, so the walker falls back to the keyboard.
#include <gtest/gtest.h>

#include <memory>

#include "common/console.h"
#include "input/controller.h"
#include "input/force_joystick.h"
#include "support/paths.h"


TEST(ControllerBackend, NoneFindsNoJoystick) {
    ConsoleCapture out;
    ForceJoystick joystick(makeController("none"));
    EXPECT_FALSE(joystick.setUp(nullptr));
    EXPECT_EQ(out.text(), "No Joystick Found.\n");
    EXPECT_LT(joystick.bump(0), 0) << "no effect to start";
    EXPECT_FALSE(joystick.effect);
}

TEST(ControllerBackend, NoneReadsACentredStick) {
    ConsoleCapture quiet;
    double now = 0;
    ForceJoystick joystick(makeController("none"), [&now] { return now; });
    joystick.setUp(nullptr);
    for (int i = 0; i < 3; ++i, now += 10) {
        joystick.poll();
        EXPECT_EQ(joystick.getAxes().x, 0);
        EXPECT_EQ(joystick.getAxes().y, 0);
    }
}

TEST(ControllerBackend, AnUnknownNameSaysSoAndFindsNoJoystick) {
    ConsoleCapture out;
    ForceJoystick joystick(makeController("directinput"));
    EXPECT_FALSE(joystick.setUp(nullptr));
    EXPECT_EQ(out.text(), "Unknown controller backend directinput; no joystick.\nNo Joystick Found.\n");
}
