#pragma once
// A controller for tests: every step's result can be scripted, and every call is
// recorded in a script the test keeps (it outlives the controller).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "input/controller.h"

enum class ControllerStep {
    createInterface,
    enumerateDevices,
    openDevice,
    setDataFormat,
    setCooperativeLevel,
    enumerateAxes,
    setAxisRange,
    setAutoCentreOff,
    acquire,
    createEffect,
    poll,
    getState,
    startEffect,
    count
};

struct ControllerScript {
    // The next results of a step, used up in order; after them the step succeeds.
    std::deque<int> results[static_cast<int>(ControllerStep::count)];
    void then(ControllerStep step, std::initializer_list<int> values) {
        for (int value : values) results[static_cast<int>(step)].push_back(value);
    }

    int devices = 1;       // attached force-feedback controllers
    int axes = 2;          // axes of each
    ControllerState state; // what each successful state read delivers

    // One line per call, e.g. "openDevice 0", "setAxisRange 1 -1000 1000",
    // "startEffect 1000 0 8000", "releaseDevice", "destroyed".
    std::vector<std::string> calls;
    std::vector<EffectDescription> effects;  // each createEffect's description
    void* window = nullptr;                  // the last cooperative level's window

    int count(const std::string& call) const;  // calls equal to this line
};

class ScriptedController : public Controller {
public:
    explicit ScriptedController(std::shared_ptr<ControllerScript> script)
        : script_(std::move(script)) {}
    ~ScriptedController() override;

    int createInterface() override;
    int enumerateDevices(const std::function<bool(int device)>& onFound) override;
    int openDevice(int device) override;
    int setDataFormat() override;
    int setCooperativeLevel(void* window) override;
    int enumerateAxes(const std::function<bool(int axis)>& onAxis) override;
    int setAxisRange(int axis, int minimum, int maximum) override;
    int setAutoCentreOff() override;
    int acquire() override;
    int createEffect(const EffectDescription& effect) override;
    int poll() override;
    int getState(ControllerState& state) override;
    int startEffect(int directionX, int directionY, int magnitude) override;
    void releaseDevice() override;

private:
    int step(ControllerStep which, const std::string& call);
    int enumerate(ControllerStep which, const std::string& call, int count,
                  const std::function<bool(int)>& visit);
    std::shared_ptr<ControllerScript> script_;
};
