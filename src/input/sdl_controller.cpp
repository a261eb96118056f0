// The controller layer on SDL2's joystick and haptic subsystems (no video).
//
// A joystick that is haptic and can play a constant force is preferred; when none
// is attached, a controller that can rumble serves: its bumps are short rumbles.
#include <SDL.h>

#include <map>
#include <vector>

#include "common/tuning.h"
#include "input/controller_backends.h"

namespace {

constexpr int sdlAxisMin = -32768;
constexpr int sdlAxisMax = 32767;
constexpr double fullScale = 10000.0;  // of magnitudes and gains

class SdlController : public Controller {
public:
    ~SdlController() override;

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
    struct Candidate {
        int index;          // SDL device index
        bool constantForce; // otherwise it only rumbles
    };
    long readAxis(int axis) const;
    Sint16 constantLevel(int magnitude) const;
    int attachedResult() const;

    bool joystickSystem_ = false;
    bool hapticSystem_ = false;
    std::vector<Candidate> candidates_;
    SDL_Joystick* joystick_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;  // null for a rumble pad
    std::map<int, std::pair<int, int>> ranges_;
    SDL_HapticEffect effect_{};
    int effectId_ = -1;
    bool rumbleReady_ = false;
    double gainFactor_ = 1.0;  // gain the device could not take itself
};

SdlController::~SdlController() {
    releaseDevice();
    if (hapticSystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (joystickSystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

int SdlController::createInterface() {
    // Without this SDL turns SIGINT and SIGTERM into a quit event nobody reads, and
    // the game could no longer be stopped from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!joystickSystem_) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) return controllerFailed;
        joystickSystem_ = true;
        // Nobody pumps SDL's event queue: the stick is read by polling.
        SDL_JoystickEventState(SDL_IGNORE);
    }
    // Without haptics rumble pads still serve.
    if (!hapticSystem_) hapticSystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    return controllerOk;
}

int SdlController::enumerateDevices(const std::function<bool(int device)>& onFound) {
    if (!joystickSystem_) return controllerFailed;
    SDL_JoystickUpdate();  // notices controllers attached since the last look
    int count = SDL_NumJoysticks();
    if (count < 0) return controllerFailed;
    std::vector<Candidate> constant;
    std::vector<Candidate> rumble;
    for (int index = 0; index < count; ++index) {
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (!joystick) continue;
        if (hapticSystem_ && SDL_JoystickIsHaptic(joystick) == SDL_TRUE) {
            if (SDL_Haptic* haptic = SDL_HapticOpenFromJoystick(joystick)) {
                if (SDL_HapticQuery(haptic) & SDL_HAPTIC_CONSTANT) constant.push_back({index, true});
                SDL_HapticClose(haptic);
            }
        }
        if (SDL_JoystickHasRumble(joystick)) rumble.push_back({index, false});
        SDL_JoystickClose(joystick);
    }
    candidates_ = constant.empty() ? rumble : constant;
    for (int device = 0; device < static_cast<int>(candidates_.size()); ++device) {
        if (!onFound(device)) break;
    }
    return controllerOk;
}

int SdlController::openDevice(int device) {
    if (device < 0 || device >= static_cast<int>(candidates_.size())) return controllerFailed;
    releaseDevice();
    const Candidate& candidate = candidates_[device];
    joystick_ = SDL_JoystickOpen(candidate.index);
    if (!joystick_) return controllerFailed;
    if (candidate.constantForce) {
        haptic_ = SDL_HapticOpenFromJoystick(joystick_);
        if (!haptic_) {
            releaseDevice();
            return controllerFailed;
        }
    }
    return controllerOk;
}

int SdlController::setDataFormat() {
    return joystick_ ? controllerOk : controllerFailed;
}

int SdlController::setCooperativeLevel(void*) {
    // SDL has no exclusive or foreground use of a joystick.
    return controllerOk;
}

int SdlController::enumerateAxes(const std::function<bool(int axis)>& onAxis) {
    if (!joystick_) return controllerFailed;
    int count = SDL_JoystickNumAxes(joystick_);
    if (count < 0) return controllerFailed;
    for (int axis = 0; axis < count; ++axis) {
        if (!onAxis(axis)) break;
    }
    return controllerOk;
}

int SdlController::setAxisRange(int axis, int minimum, int maximum) {
    if (!joystick_ || axis < 0 || axis >= SDL_JoystickNumAxes(joystick_) || minimum >= maximum)
        return controllerFailed;
    ranges_[axis] = {minimum, maximum};
    return controllerOk;
}

int SdlController::setAutoCentreOff() {
    if (!joystick_) return controllerFailed;
    if (!haptic_) return controllerOk;  // a rumble pad has no spring
    return SDL_HapticSetAutocenter(haptic_, 0) < 0 ? controllerFailed : controllerOk;
}

int SdlController::attachedResult() const {
    if (!joystick_) return controllerFailed;
    return SDL_JoystickGetAttached(joystick_) ? controllerOk : controllerUnplugged;
}

int SdlController::acquire() {
    return attachedResult();
}

Sint16 SdlController::constantLevel(int magnitude) const {
    double level = magnitude / fullScale * gainFactor_ * sdlAxisMax;
    if (level > sdlAxisMax) level = sdlAxisMax;
    if (level < -sdlAxisMax) level = -sdlAxisMax;
    return static_cast<Sint16>(level + (level < 0 ? -0.5 : 0.5));
}

int SdlController::createEffect(const EffectDescription& description) {
    if (!joystick_) return controllerFailed;
    gainFactor_ = description.gain / fullScale;
    if (!haptic_) {
        rumbleReady_ = SDL_JoystickHasRumble(joystick_) == SDL_TRUE;
        return rumbleReady_ ? controllerOk : controllerFailed;
    }
    if ((SDL_HapticQuery(haptic_) & SDL_HAPTIC_GAIN) &&
        SDL_HapticSetGain(haptic_, static_cast<int>(description.gain * 100 / fullScale)) == 0) {
        gainFactor_ = 1.0;
    }
    effect_ = SDL_HapticEffect{};
    effect_.type = SDL_HAPTIC_CONSTANT;
    effect_.constant.direction.type = SDL_HAPTIC_CARTESIAN;
    effect_.constant.direction.dir[0] = description.directionX;
    effect_.constant.direction.dir[1] = description.directionY;
    // Milliseconds, rounded up so the push is never shorter than asked.
    effect_.constant.length = static_cast<Uint32>((description.durationUs + 999) / 1000);
    effect_.constant.level = constantLevel(description.magnitude);
    effectId_ = SDL_HapticNewEffect(haptic_, &effect_);
    return effectId_ < 0 ? controllerFailed : controllerOk;
}

int SdlController::poll() {
    if (joystick_) SDL_JoystickUpdate();
    return attachedResult();
}

long SdlController::readAxis(int axis) const {
    long value = SDL_JoystickGetAxis(joystick_, axis);
    auto range = ranges_.find(axis);
    if (range == ranges_.end()) return value;
    double span = static_cast<double>(range->second.second) - range->second.first;
    double scaled = range->second.first + (value - sdlAxisMin) * span / (sdlAxisMax - sdlAxisMin);
    return static_cast<long>(scaled + (scaled < 0 ? -0.5 : 0.5));
}

int SdlController::getState(ControllerState& state) {
    int result = attachedResult();
    if (result < 0) return result;
    int axes = SDL_JoystickNumAxes(joystick_);
    state.x = axes > 0 ? readAxis(0) : 0;
    state.y = axes > 1 ? readAxis(1) : 0;
    return controllerOk;
}

int SdlController::startEffect(int directionX, int directionY, int magnitude) {
    if (!joystick_) return controllerFailed;
    if (!haptic_) {
        if (!rumbleReady_) return controllerFailed;
        // A push from the side of x runs the motor on that side; along y, both.
        double strength = magnitude / fullScale * gainFactor_ * 0xFFFF;
        if (strength > 0xFFFF) strength = 0xFFFF;
        Uint16 level = static_cast<Uint16>(strength + 0.5);
        Uint16 left = directionX > 0 ? 0 : level;
        Uint16 right = directionX < 0 ? 0 : level;
        return SDL_JoystickRumble(joystick_, left, right, rumbleDurationMs) < 0 ? controllerFailed
                                                                               : controllerOk;
    }
    if (effectId_ < 0) return controllerFailed;
    effect_.constant.direction.dir[0] = directionX;
    effect_.constant.direction.dir[1] = directionY;
    effect_.constant.level = constantLevel(magnitude);
    if (SDL_HapticUpdateEffect(haptic_, effectId_, &effect_) < 0) return controllerFailed;
    return SDL_HapticRunEffect(haptic_, effectId_, 1) < 0 ? controllerFailed : controllerOk;
}

void SdlController::releaseDevice() {
    if (haptic_) {
        if (effectId_ >= 0) SDL_HapticDestroyEffect(haptic_, effectId_);
        SDL_HapticClose(haptic_);
    }
    if (joystick_) SDL_JoystickClose(joystick_);
    haptic_ = nullptr;
    joystick_ = nullptr;
    effectId_ = -1;
    rumbleReady_ = false;
    ranges_.clear();
}

}  // namespace

std::unique_ptr<Controller> makeSdlController() {
    return std::make_unique<SdlController>();
}
