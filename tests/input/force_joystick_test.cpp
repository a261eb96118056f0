// ForceJoystick on the scripted controller: the set-up sequence and its failures,
// the poll with its re-acquire loop, read failures, bumps, the unplugged controller.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "input/force_joystick.h"
#include "support/scripted_controller.h"
#include "support/paths.h"

using Calls = std::vector<std::string>;

namespace {

const Calls fullSetUp = {
    "createInterface", "enumerateDevices", "openDevice 0", "setDataFormat", "setCooperativeLevel",
    "enumerateAxes", "setAxisRange 0 -1000 1000", "setAxisRange 1 -1000 1000",
    "setAutoCentreOff", "acquire", "createEffect", "acquire"};

struct Rig {
    std::shared_ptr<ControllerScript> script = std::make_shared<ControllerScript>();
    double now = 100.0;
    std::unique_ptr<ForceJoystick> joystick = std::make_unique<ForceJoystick>(
        std::make_unique<ScriptedController>(script), [this] { return now; });

    // Sets up (which must succeed) and forgets the set-up calls.
    void ready() {
        ASSERT_TRUE(joystick->setUp(nullptr));
        script->calls.clear();
    }
};

}  // namespace

struct SetUpFailure {
    const char* name;
    std::function<void(ControllerScript&)> arrange;
    const char* output;
    const char* lastCall;  // nothing after the failing step is asked
};

TEST(ForceJoystickSetUp, EachFailingStepPrintsItsMessageAndReportsNotReady) {
    const SetUpFailure cases[] = {
        {"interface", [](ControllerScript& s) { s.then(ControllerStep::createInterface, {-1}); },
         "DirectInput8Create Failed.\n", "createInterface"},
        {"enumeration", [](ControllerScript& s) { s.then(ControllerStep::enumerateDevices, {-1}); },
         "No Joystick Found.\n", "enumerateDevices"},
        {"nothing attached", [](ControllerScript& s) { s.devices = 0; },
         "No Joystick Found.\n", "enumerateDevices"},
        {"none opens",
         [](ControllerScript& s) {
             s.devices = 2;
             s.then(ControllerStep::openDevice, {-1, -1});
         },
         "No Joystick Found.\n", "openDevice 1"},
        {"data format", [](ControllerScript& s) { s.then(ControllerStep::setDataFormat, {-1}); },
         "Couldn't set data format.\n", "setDataFormat"},
        {"cooperative level",
         [](ControllerScript& s) { s.then(ControllerStep::setCooperativeLevel, {-1}); },
         "Couldnt't set joystick cooperative level.\n", "setCooperativeLevel"},
        {"auto-centre", [](ControllerScript& s) { s.then(ControllerStep::setAutoCentreOff, {-1}); },
         "Couldnt turn off auto-center.\n", "setAutoCentreOff"},
        {"effect", [](ControllerScript& s) { s.then(ControllerStep::createEffect, {-1}); },
         "CreateEffect failed.\nCouldn't create effects.\n", "createEffect"},
    };
    for (const SetUpFailure& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        c.arrange(*rig.script);
        ConsoleCapture out;
        EXPECT_FALSE(rig.joystick->setUp(nullptr));
        EXPECT_EQ(out.text(), c.output);
        ASSERT_FALSE(rig.script->calls.empty());
        EXPECT_EQ(rig.script->calls.back(), c.lastCall);
    }
}

TEST(ForceJoystickSetUp, TakesTheStepsInOrderAndCreatesTheEffectUnstarted) {
    Rig rig;
    int window = 0;
    ConsoleCapture out;
    EXPECT_TRUE(rig.joystick->setUp(&window));
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(rig.script->calls, fullSetUp);
    EXPECT_EQ(rig.script->window, &window);
    ASSERT_EQ(rig.script->effects.size(), 1u);
    const EffectDescription& e = rig.script->effects[0];
    EXPECT_EQ(e.magnitude, 8000);
    EXPECT_EQ(e.gain, 8000);
    EXPECT_EQ(e.durationUs, 11111);
    EXPECT_EQ(e.axisCount, 2);
    EXPECT_EQ(e.directionX, 0);
    EXPECT_EQ(e.directionY, 1);
    for (const std::string& call : rig.script->calls) EXPECT_NE(call.rfind("startEffect", 0), 0u) << call;
}

TEST(ForceJoystickSetUp, UsesTheFirstControllerThatOpens) {
    Rig rig;
    rig.script->devices = 3;
    rig.script->then(ControllerStep::openDevice, {-1});
    EXPECT_TRUE(rig.joystick->setUp(nullptr));
    EXPECT_EQ(rig.script->count("openDevice 0"), 1);
    EXPECT_EQ(rig.script->count("openDevice 1"), 1);
    EXPECT_EQ(rig.script->count("openDevice 2"), 0);
}

TEST(ForceJoystickSetUp, AxisFailuresAreReportedAndSetUpGoesOn) {
    {
        SCOPED_TRACE("range of the second axis refused: the enumeration stops there");
        Rig rig;
        rig.script->axes = 4;
        rig.script->then(ControllerStep::setAxisRange, {0, -1});
        ConsoleCapture out;
        EXPECT_TRUE(rig.joystick->setUp(nullptr));
        EXPECT_EQ(out.text(), "Unable to set axis property.\n");
        EXPECT_EQ(rig.script->count("setAxisRange 1 -1000 1000"), 1);
        EXPECT_EQ(rig.script->count("setAxisRange 2 -1000 1000"), 0);
        EXPECT_EQ(rig.script->count("setAutoCentreOff"), 1);
        EXPECT_EQ(rig.script->count("createEffect"), 1);
    }
    {
        SCOPED_TRACE("axis enumeration fails");
        Rig rig;
        rig.script->then(ControllerStep::enumerateAxes, {-1});
        ConsoleCapture out;
        EXPECT_TRUE(rig.joystick->setUp(nullptr));
        EXPECT_EQ(out.text(), "Can't enumerate joystick axes.\r\n");
        EXPECT_EQ(rig.script->count("setAutoCentreOff"), 1);
    }
}

TEST(ForceJoystickSetUp, AcquireResultsDoNotMatterDuringSetUp) {
    Rig rig;
    rig.script->then(ControllerStep::acquire, {-1, controllerInputLost});
    ConsoleCapture out;
    EXPECT_TRUE(rig.joystick->setUp(nullptr));
    EXPECT_EQ(out.text(), "");
}

TEST(ForceJoystickPoll, ScalesDeviceUnitsToPlusMinusOne) {
    Rig rig;
    rig.ready();
    EXPECT_EQ(rig.joystick->getAxes().x, 0.0);  // nothing read yet
    rig.script->state.x = -1000;
    rig.script->state.y = 250;
    rig.joystick->poll();
    EXPECT_EQ(rig.script->calls, (Calls{"poll", "getState"}));
    EXPECT_DOUBLE_EQ(rig.joystick->getAxes().x, -1.0);
    EXPECT_DOUBLE_EQ(rig.joystick->getAxes().y, 0.25);
}

TEST(ForceJoystickPoll, ReacquiresWhileInputIsLost) {
    Rig rig;
    rig.ready();
    rig.script->state.x = 400;
    rig.script->then(ControllerStep::poll, {controllerInputLost});
    rig.script->then(ControllerStep::acquire, {controllerInputLost, controllerInputLost, 0});
    ConsoleCapture out;
    rig.joystick->poll();
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(rig.script->calls, (Calls{"poll", "acquire", "acquire", "acquire", "getState"}));
    EXPECT_DOUBLE_EQ(rig.joystick->getAxes().x, 0.4);
}

TEST(ForceJoystickPoll, UnrecoverablePollFailureStopsTheWalker) {
    Rig rig;
    rig.ready();
    rig.script->state.x = 700;
    rig.script->state.y = -300;
    rig.joystick->poll();
    rig.script->calls.clear();

    // An acquire that fails otherwise than with lost input ends the loop.
    rig.script->then(ControllerStep::poll, {-1});
    rig.script->then(ControllerStep::acquire, {controllerInputLost, -1});
    ConsoleCapture out;
    rig.joystick->poll();
    EXPECT_EQ(out.text(), "Can't poll joystick device.\n");
    EXPECT_EQ(rig.script->calls, (Calls{"poll", "acquire", "acquire"}));
    EXPECT_EQ(rig.joystick->getAxes().x, 0.0);
    EXPECT_EQ(rig.joystick->getAxes().y, 0.0);

    // The device is kept: the next poll reads it again.
    rig.joystick->poll();
    EXPECT_DOUBLE_EQ(rig.joystick->getAxes().x, 0.7);
}

TEST(ForceJoystickPoll, ReadFailureKeepsTheLastReading) {
    Rig rig;
    rig.ready();
    rig.script->state.x = -600;
    rig.script->state.y = 100;
    rig.joystick->poll();
    rig.script->state.x = 900;
    rig.script->then(ControllerStep::getState, {-1});
    ConsoleCapture out;
    rig.joystick->poll();
    EXPECT_EQ(out.text(), "Can't read joystick state.\n");
    EXPECT_DOUBLE_EQ(rig.joystick->getAxes().x, -0.6);
    EXPECT_DOUBLE_EQ(rig.joystick->getAxes().y, 0.1);
}

TEST(ForceJoystickBump, PushesFromTheSideOfTheCode) {
    const struct {
        int code;
        const char* call;
    } cases[] = {
        {0, "startEffect -1000 0 8000"}, {1, "startEffect 1000 0 8000"},
        {2, "startEffect 0 -1000 8000"}, {3, "startEffect 0 1000 8000"},
        {4, "startEffect 0 1000 8000"},  {-1, "startEffect 0 1000 8000"},
        {99, "startEffect 0 1000 8000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Rig rig;
        rig.ready();
        EXPECT_EQ(rig.joystick->bump(c.code), controllerOk);
        EXPECT_EQ(rig.script->calls, Calls{c.call});
    }
}

TEST(ForceJoystickBump, ReturnsTheControllerResultAndNeedsAnEffect) {
    Rig rig;
    rig.ready();
    rig.script->then(ControllerStep::startEffect, {-7});
    EXPECT_EQ(rig.joystick->bump(1), -7);

    Rig failed;
    failed.script->then(ControllerStep::createEffect, {-1});
    ConsoleCapture out;
    EXPECT_FALSE(failed.joystick->setUp(nullptr));
    failed.script->calls.clear();
    EXPECT_LT(failed.joystick->bump(1), 0);
    EXPECT_TRUE(failed.script->calls.empty());
}

TEST(ForceJoystickUnplugged, AxesReadZeroAndTheControllerIsLookedForOnceASecond) {
    Rig rig;
    rig.ready();
    rig.script->state.x = 1000;
    rig.script->state.y = 500;
    rig.joystick->poll();
    ASSERT_DOUBLE_EQ(rig.joystick->getAxes().x, 1.0);

    // Pulled out.
    rig.script->calls.clear();
    rig.script->devices = 0;
    rig.script->then(ControllerStep::poll, {controllerInputLost});
    rig.script->then(ControllerStep::acquire, {controllerUnplugged});
    {
        ConsoleCapture out;
        rig.joystick->poll();
        EXPECT_EQ(out.text(), "Can't poll joystick device.\n");
    }
    EXPECT_EQ(rig.script->calls, (Calls{"poll", "acquire", "releaseDevice"}));
    EXPECT_EQ(rig.joystick->getAxes().x, 0.0);
    EXPECT_EQ(rig.joystick->getAxes().y, 0.0);
    EXPECT_LT(rig.joystick->bump(0), 0);  // no effect to play

    // Each poll while it is gone fails; the search runs at most once a second and
    // says nothing of its own.
    rig.script->calls.clear();
    const double times[] = {100.5, 100.99, 101.0, 101.5, 101.99};
    ConsoleCapture out;
    for (double t : times) {
        rig.now = t;
        rig.joystick->poll();
        EXPECT_EQ(rig.joystick->getAxes().x, 0.0);
    }
    std::string printed = out.text();
    std::string expected;
    for (size_t i = 0; i < std::size(times); ++i) expected += "Can't poll joystick device.\n";
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(rig.script->count("enumerateDevices"), 1);
    EXPECT_EQ(rig.script->count("poll"), 0);

    // Plugged back in: the next search sets it up with its effect and reads it.
    rig.script->calls.clear();
    rig.script->devices = 1;
    rig.now = 102.0;
    ConsoleCapture back;
    rig.joystick->poll();
    EXPECT_EQ(back.text(), "");
    Calls expectedCalls(fullSetUp.begin() + 1, fullSetUp.end());
    expectedCalls.push_back("poll");
    expectedCalls.push_back("getState");
    EXPECT_EQ(rig.script->calls, expectedCalls);
    EXPECT_DOUBLE_EQ(rig.joystick->getAxes().x, 1.0);
    EXPECT_EQ(rig.joystick->bump(2), controllerOk);
    EXPECT_EQ(rig.script->calls.back(), "startEffect 0 -1000 8000");
}

TEST(ForceJoystickUnplugged, AControllerThatComesBackHalfWorkingIsDroppedAgain) {
    Rig rig;
    rig.ready();
    rig.script->then(ControllerStep::poll, {-1});
    rig.script->then(ControllerStep::acquire, {controllerUnplugged});
    ConsoleCapture out;
    rig.joystick->poll();
    rig.script->calls.clear();
    rig.script->then(ControllerStep::createEffect, {-1});
    rig.now += 1.0;
    rig.joystick->poll();
    EXPECT_EQ(rig.script->calls.back(), "releaseDevice");
    EXPECT_EQ(rig.script->count("poll"), 0);
    rig.now += 1.0;
    rig.joystick->poll();
    EXPECT_EQ(rig.script->calls.back(), "getState");
    EXPECT_EQ(out.text(), "Can't poll joystick device.\nCan't poll joystick device.\n");
}

TEST(ForceJoystickLifetime, DeletingReleasesTheDeviceThenTheInterface) {
    Rig rig;
    rig.ready();
    rig.joystick.reset();
    EXPECT_EQ(rig.script->calls, (Calls{"releaseDevice", "destroyed"}));

    Rig failed;
    failed.script->then(ControllerStep::createInterface, {-1});
    ConsoleCapture out;
    failed.joystick->setUp(nullptr);
    failed.script->calls.clear();
    failed.joystick.reset();
    EXPECT_EQ(failed.script->calls, Calls{"destroyed"});
}

TEST(ForceJoystickLifetime, ASecondSetUpReleasesTheFirstDevice) {
    Rig rig;
    rig.ready();
    EXPECT_TRUE(rig.joystick->setUp(nullptr));
    Calls expected = fullSetUp;
    expected.insert(expected.begin() + 1, "releaseDevice");
    EXPECT_EQ(rig.script->calls, expected);
}
