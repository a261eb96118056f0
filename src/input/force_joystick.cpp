#include "input/force_joystick.h"

#include <chrono>
#include <cstdio>

#include "common/console.h"
#include "common/tuning.h"

namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

constexpr int bumpComponent = 1000;

}  // namespace

ForceJoystick::ForceJoystick() : ForceJoystick(makeController("sdl")) {}

ForceJoystick::ForceJoystick(std::unique_ptr<Controller> controller, Clock clock)
    : controller_(std::move(controller)), clock_(clock ? std::move(clock) : steadySeconds) {}

ForceJoystick::~ForceJoystick() {
    releaseDevice();
}

void ForceJoystick::report(const char* message) const {
    if (!quiet_) consoleWrite(message);
}

bool ForceJoystick::setUp(void* window) {
    window_ = window;
    unplugged_ = false;
    if (controller_->createInterface() < 0) {
        report("DirectInput8Create Failed.\n");
        return false;
    }
    return openDevice();
}

// Everything after the interface: the search for the controller, its preparation
// and the effect. Also how an unplugged controller is taken up again.
bool ForceJoystick::openDevice() {
    releaseDevice();
    int found = controller_->enumerateDevices([this](int device) {
        if (controller_->openDevice(device) < 0) return true;  // try the next one
        deviceOpen_ = true;
        return false;
    });
    if (found < 0 || !deviceOpen_) {
        report("No Joystick Found.\n");
        return false;
    }
    if (controller_->setDataFormat() < 0) {
        report("Couldn't set data format.\n");
        return false;
    }
    if (controller_->setCooperativeLevel(window_) < 0) {
        report("Couldnt't set joystick cooperative level.\n");
        return false;
    }
    int axes = controller_->enumerateAxes([this](int axis) {
        if (controller_->setAxisRange(axis, -joystickAxisRange, joystickAxisRange) < 0) {
            report("Unable to set axis property.\n");
            return false;
        }
        return true;
    });
    if (axes < 0) report("Can't enumerate joystick axes.\r\n");
    if (controller_->setAutoCentreOff() < 0) {
        report("Couldnt turn off auto-center.\n");
        return false;
    }
    controller_->acquire();
    if (!createEffect()) {
        report("Couldn't create effects.\n");
        return false;
    }
    controller_->acquire();
    return true;
}

void ForceJoystick::releaseDevice() {
    if (deviceOpen_) controller_->releaseDevice();
    deviceOpen_ = false;
    effect = false;
}

bool ForceJoystick::createEffect() {
    EffectDescription description;
    description.magnitude = effectMagnitude;
    description.gain = effectGain;
    description.durationUs = effectDurationUs;
    description.axisCount = 2;
    description.directionX = 0;
    description.directionY = 1;
    if (controller_->createEffect(description) < 0) {
        report("CreateEffect failed.\n");
        return false;
    }
    effect = true;
    return true;
}

void ForceJoystick::poll() {
    if (unplugged_) {
        double now = clock_();
        if (now - lastSearch_ >= joystickReopenPeriod) {
            lastSearch_ = now;
            quiet_ = true;
            bool back = openDevice();
            quiet_ = false;
            if (back) {
                unplugged_ = false;
            } else {
                releaseDevice();
            }
        }
        if (unplugged_) {
            report("Can't poll joystick device.\n");
            return;
        }
    }
    if (controller_->poll() < 0) {
        int result = controller_->acquire();
        while (result == controllerInputLost) result = controller_->acquire();
        if (result < 0) {
            report("Can't poll joystick device.\n");
            // Nobody can be steering through a device that cannot be read: the
            // walker stands rather than keep the last deflection.
            state = ControllerState();
            axisX = 0;
            axisY = 0;
            if (result == controllerUnplugged) {
                releaseDevice();
                unplugged_ = true;
                lastSearch_ = clock_();
            }
            return;
        }
    }
    if (controller_->getState(state) < 0) report("Can't read joystick state.\n");
    axisX = state.x * joystickAxisScale;
    axisY = state.y * joystickAxisScale;
}

int ForceJoystick::bump(int code) {
    int x = 0;
    int y = 0;
    switch (code) {
    case 0: x = -bumpComponent; break;
    case 1: x = bumpComponent; break;
    case 2: y = -bumpComponent; break;
    default: y = bumpComponent; break;
    }
    if (!effect) return controllerFailed;
    return controller_->startEffect(x, y, effectMagnitude);
}
