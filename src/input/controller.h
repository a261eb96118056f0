#pragma once
// The game-controller seam: the steps ForceJoystick takes to find an attached
// force-feedback controller, read its X and Y axes and push the stick.
//
// Every step returns controllerOk or a negative failure code. All calls come from
// the game's thread; the enumeration callbacks run inside the enumeration call.
// The destructor releases whatever is still held, the interface last.
#include <functional>
#include <memory>
#include <string>

constexpr int controllerOk = 0;
constexpr int controllerFailed = -1;
// The device stopped delivering input and must be acquired again (the acquire loop
// of ForceJoystick::poll repeats while it gets this).
constexpr int controllerInputLost = -2;
// The device is no longer attached: it will not come back under this handle.
constexpr int controllerUnplugged = -3;

// One reading of the stick, in device units (the range set for each axis).
struct ControllerState {
    long x = 0;
    long y = 0;
};

// The constant-force effect. Magnitude and gain are of 10000; the direction is
// Cartesian over the X and Y axes and names the side the push comes from.
struct EffectDescription {
    int magnitude = 0;
    int gain = 0;
    int durationUs = 0;
    int axisCount = 2;
    int directionX = 0;
    int directionY = 1;
};

class Controller {
public:
    virtual ~Controller() = default;

    virtual int createInterface() = 0;
    // Calls onFound once for each attached force-feedback controller, in order,
    // until it returns false. device is a handle for openDevice.
    virtual int enumerateDevices(const std::function<bool(int device)>& onFound) = 0;
    virtual int openDevice(int device) = 0;
    // State reads deliver the X and Y axes.
    virtual int setDataFormat() = 0;
    // Exclusive use while the window is in front; window may be null.
    virtual int setCooperativeLevel(void* window) = 0;
    // Calls onAxis once for each axis of the open device until it returns false.
    virtual int enumerateAxes(const std::function<bool(int axis)>& onAxis) = 0;
    virtual int setAxisRange(int axis, int minimum, int maximum) = 0;
    virtual int setAutoCentreOff() = 0;
    virtual int acquire() = 0;
    // Creates the effect on the open device without starting it.
    virtual int createEffect(const EffectDescription& effect) = 0;
    // Fails with controllerInputLost or controllerUnplugged when the device must be
    // acquired again or is gone.
    virtual int poll() = 0;
    virtual int getState(ControllerState& state) = 0;
    // Gives the created effect this direction and magnitude and starts it at once;
    // it stops by itself after its duration.
    virtual int startEffect(int directionX, int directionY, int magnitude) = 0;
    // Releases the effect and the device; the interface stays.
    virtual void releaseDevice() = 0;
};

// The controller backend called `name`: "sdl" (SDL2 joystick and haptic) or "none"
// (nothing attached). Any other name prints one line and gives "none".
std::unique_ptr<Controller> makeController(const std::string& name);
