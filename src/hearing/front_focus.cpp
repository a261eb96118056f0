#include "hearing/front_focus.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/game_sound.h"
#include "audio/sound_output.h"
#include "common/glide.h"
#include "common/settings.h"
#include "common/tuning.h"

bool frontFocusEnabled() {
    const std::string& focus = settingValue(Setting::focus);
    if (focus == "auto") return soundOutputSetting() != SoundOutput::binaural;
    return focus == "on";
}

namespace {

// dB at u = (1 - cos angle) / 2, 0 ahead, 1/2 to the side, 1 behind: a u + b u^2 through
// the side's and the behind's figures, falling all the way round.
double focusDb(double u, double sideDb, double behindDb) {
    const double a = 4 * sideDb - behindDb, b = 2 * behindDb - 4 * sideDb;
    return a * u + b * u * u;
}

double amplitude(double db) { return std::pow(10.0, db / 20); }

}  // namespace

FocusGains focusGains(double offAngle, double distance) {
    const double near = std::clamp(distance / focusNearCells, 0.0, 1.0);
    const double u = near * (1 - std::cos(offAngle)) / 2;
    return FocusGains{amplitude(focusDb(u, focusSideDb, focusBehindDb)),
                      amplitude(focusDb(u, focusSideHFDb, focusBehindHFDb))};
}

FrontFocus::FrontFocus(size_t sounds) : glides_(sounds) {}

FocusGains FrontFocus::follow(size_t index, double facing, double direction, double distance, double dt) {
    Glide& glide = glides_.at(index);
    const FocusGains target = focusGains(angleBetween(facing, direction), distance);
    if (!glide.started) {
        glide.gains = target;
        glide.started = true;
        return target;
    }
    const double share = glideShare(dt, focusGlideSeconds);
    glide.gains.gain += (target.gain - glide.gains.gain) * share;
    // The device fades a level over the block it mixes, but sets a new low-pass at once:
    // the brightness moves by small steps, so that no step of the filter clicks.
    const double hfDb = 20 * std::log10(glide.gains.gainHF), targetHfDb = 20 * std::log10(target.gainHF);
    const double stepDb = std::clamp((targetHfDb - hfDb) * share, -focusHFDbPerSecond * dt, focusHFDbPerSecond * dt);
    glide.gains.gainHF = std::pow(10.0, (hfDb + stepDb) / 20);
    // The last ten-thousandth of a gain is not heard: arrive, so that a listener standing
    // still sets no filter again.
    for (auto [value, goal] : {std::pair{&glide.gains.gain, target.gain}, std::pair{&glide.gains.gainHF, target.gainHF}})
        if (std::fabs(goal - *value) < 1e-4) *value = goal;
    return glide.gains;
}

void SentFilter::send(GameSound& sound, double newGain, double newGainHF) {
    if (newGain == gain && newGainHF == gainHF) return;
    sound.setFilter(static_cast<float>(newGain), static_cast<float>(newGainHF));
    gain = newGain;
    gainHF = newGainHF;
}
