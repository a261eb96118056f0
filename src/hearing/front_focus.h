#pragma once
// Front focus: a maze sound is loudest and brightest when the listener faces the way it
// is heard from (along its way, with paths on), a little quieter and duller from the
// side, clearly so from behind (tuning.h). Ahead and behind then differ without HRTF,
// and a player with one ear finds a sound by turning toward it. The level and the
// low-pass glide as the angle changes, so turning never clicks.
#include <cstddef>
#include <vector>

class GameSound;

// The focus setting: on, off, or auto (on with speakers and mono, off with headphones).
bool frontFocusEnabled();

// Factors (0 to 1) on a sound's level and, further, on its high frequencies.
struct FocusGains {
    double gain = 1;
    double gainHF = 1;
};

// The focus of a sound heard `offAngle` radians from where the listener faces (0 ahead,
// pi behind; either sign), `distance` cells away.
FocusGains focusGains(double offAngle, double distance);

// The focus of each of a maze's sounds, gliding.
class FrontFocus {
public:
    explicit FrontFocus(size_t sounds);

    // Sound `index`, heard from compass angle `direction` (0 north, pi/2 east) at
    // `distance` cells by a listener facing compass angle `facing`: its gains, glided
    // from the last ones over dt seconds (the first time, at once).
    FocusGains follow(size_t index, double facing, double direction, double distance, double dt);

private:
    struct Glide {
        FocusGains gains;
        bool started = false;
    };
    std::vector<Glide> glides_;
};

// The low-pass last set on a sound, so that an unchanged one is not set again.
struct SentFilter {
    double gain = -1;
    double gainHF = -1;
    // Sets the filter on `sound` unless it is the one last set.
    void send(GameSound& sound, double gain, double gainHF);
};
