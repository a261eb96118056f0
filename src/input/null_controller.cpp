// The controller layer with nothing attached: the seam when no joystick is wanted.
// The interface opens and the search finds no device, so the walker falls back to
// the keyboard exactly as when no joystick is plugged in.
#include "input/controller_backends.h"

namespace {

class NullController : public Controller {
public:
    int createInterface() override { return controllerOk; }
    int enumerateDevices(const std::function<bool(int device)>&) override { return controllerOk; }
    int openDevice(int) override { return controllerFailed; }
    int setDataFormat() override { return controllerFailed; }
    int setCooperativeLevel(void*) override { return controllerFailed; }
    int enumerateAxes(const std::function<bool(int axis)>&) override { return controllerFailed; }
    int setAxisRange(int, int, int) override { return controllerFailed; }
    int setAutoCentreOff() override { return controllerFailed; }
    int acquire() override { return controllerFailed; }
    int createEffect(const EffectDescription&) override { return controllerFailed; }
    int poll() override { return controllerUnplugged; }
    int getState(ControllerState&) override { return controllerFailed; }
    int startEffect(int, int, int) override { return controllerFailed; }
    void releaseDevice() override {}
};

}  // namespace

std::unique_ptr<Controller> makeNullController() { return std::make_unique<NullController>(); }
