#pragma once
// The force-feedback joystick the walker is steered with: the first attached
// force-feedback controller, read as two axes of -1..1 with auto-centring off, and
// one constant-force effect that pushes the stick back from a wall.
// Failures print one console line; setUp reports them as false.
#include <functional>
#include <memory>

#include "input/controller.h"

struct StickAxes {
    double x;
    double y;
};

class ForceJoystick {
public:
    // Monotonic time in seconds; paces the search for an unplugged controller.
    using Clock = std::function<double()>;

    ForceJoystick();  // on the real controller layer
    explicit ForceJoystick(std::unique_ptr<Controller> controller, Clock clock = Clock());
    // Releases the effect, the device and the interface.
    ~ForceJoystick();
    ForceJoystick(const ForceJoystick&) = delete;
    ForceJoystick& operator=(const ForceJoystick&) = delete;

    // True when the joystick is ready for use. window: the program's window
    // handle, opaque, may be null.
    bool setUp(void* window);
    // Reads the stick. While the controller is unplugged the axes read 0 and, at
    // most once per joystickReopenPeriod, the first suitable controller is set up
    // again.
    void poll();
    StickAxes getAxes() const { return {axisX, axisY}; }
    // Pushes the stick: 0 from -X, 1 from +X, 2 from -Y, 3 and any other code from
    // +Y. Returns the controller's result (a failure when there is no effect).
    int bump(int code);
    bool createEffect();

    bool effect = false;  // the constant-force effect has been created
    ControllerState state;
    double axisX = 0;
    double axisY = 0;

private:
    bool openDevice();
    void releaseDevice();
    void report(const char* message) const;

    std::unique_ptr<Controller> controller_;
    Clock clock_;
    void* window_ = nullptr;
    bool deviceOpen_ = false;
    bool unplugged_ = false;
    double lastSearch_ = 0;
    bool quiet_ = false;  // while searching for an unplugged controller
};
