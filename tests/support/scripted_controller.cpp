#include "support/scripted_controller.h"

#include <algorithm>

int ControllerScript::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

ScriptedController::~ScriptedController() {
    script_->calls.push_back("destroyed");
}

int ScriptedController::step(ControllerStep which, const std::string& call) {
    script_->calls.push_back(call);
    std::deque<int>& queue = script_->results[static_cast<int>(which)];
    if (queue.empty()) return controllerOk;
    int result = queue.front();
    queue.pop_front();
    return result;
}

int ScriptedController::createInterface() {
    return step(ControllerStep::createInterface, "createInterface");
}

// A scripted failure visits nothing; otherwise 0..count-1 until the visitor says stop.
int ScriptedController::enumerate(ControllerStep which, const std::string& call, int count,
                                  const std::function<bool(int)>& visit) {
    int result = step(which, call);
    if (result < 0) return result;
    for (int k = 0; k < count; ++k) {
        if (!visit(k)) break;
    }
    return result;
}

int ScriptedController::enumerateDevices(const std::function<bool(int device)>& onFound) {
    return enumerate(ControllerStep::enumerateDevices, "enumerateDevices", script_->devices, onFound);
}

int ScriptedController::openDevice(int device) {
    return step(ControllerStep::openDevice, "openDevice " + std::to_string(device));
}

int ScriptedController::setDataFormat() {
    return step(ControllerStep::setDataFormat, "setDataFormat");
}

int ScriptedController::setCooperativeLevel(void* window) {
    script_->window = window;
    return step(ControllerStep::setCooperativeLevel, "setCooperativeLevel");
}

int ScriptedController::enumerateAxes(const std::function<bool(int axis)>& onAxis) {
    return enumerate(ControllerStep::enumerateAxes, "enumerateAxes", script_->axes, onAxis);
}

int ScriptedController::setAxisRange(int axis, int minimum, int maximum) {
    return step(ControllerStep::setAxisRange, "setAxisRange " + std::to_string(axis) + " " +
                                                  std::to_string(minimum) + " " +
                                                  std::to_string(maximum));
}

int ScriptedController::setAutoCentreOff() {
    return step(ControllerStep::setAutoCentreOff, "setAutoCentreOff");
}

int ScriptedController::acquire() {
    return step(ControllerStep::acquire, "acquire");
}

int ScriptedController::createEffect(const EffectDescription& effect) {
    script_->effects.push_back(effect);
    return step(ControllerStep::createEffect, "createEffect");
}

int ScriptedController::poll() {
    return step(ControllerStep::poll, "poll");
}

int ScriptedController::getState(ControllerState& state) {
    int result = step(ControllerStep::getState, "getState");
    if (result >= 0) state = script_->state;
    return result;
}

int ScriptedController::startEffect(int directionX, int directionY, int magnitude) {
    return step(ControllerStep::startEffect, "startEffect " + std::to_string(directionX) + " " +
                                                 std::to_string(directionY) + " " +
                                                 std::to_string(magnitude));
}

void ScriptedController::releaseDevice() {
    script_->calls.push_back("releaseDevice");
}
