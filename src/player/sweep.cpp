// The cane sweep: a probe one cell away, ahead and alternately right and left,
// answered by a tap on open floor or a smack on a wall.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/cue_settings.h"
#include "audio/game_sound.h"
#include "common/console.h"
#include "common/display_state.h"
#include "common/tuning.h"
#include "player/player.h"
#include "player/probe_marker.h"

namespace {

ProbeMarkerDrawer probeMarkerDrawer = nullptr;

}  // namespace

ProbeMarkerDrawer setProbeMarkerDrawer(ProbeMarkerDrawer drawer) {
    ProbeMarkerDrawer replaced = probeMarkerDrawer;
    probeMarkerDrawer = drawer;
    return replaced;
}

// The silent ticks listen straight ahead: a wall there answers with the wall-ahead cue
// (the cane's smack, a cue of its own) at the point hit; open floor stays silent, so the rhythm stays light. The way probed
// runs from the cane's reach ahead to as far as the walker goes before the next
// straight-ahead probe, two ticks later, so that a walker heading for a wall hears it
// before it is within half a cell of it, whatever the tick's phase.
void Player::probeAhead(double dx, double dz, double dt) {
    const double lead = dt > 0 ? stepLength() / dt * 2 * sweepPeriod : 0;
    const double reach = sweepReachAhead + std::min(lead, sweepAheadLeadMax);
    const int samples = 1 + static_cast<int>(std::ceil((reach - sweepReachAhead) / 0.1));
    for (int k = 0; k <= samples; ++k) {
        const double along = sweepReachAhead + (reach - sweepReachAhead) * k / samples;
        const FloorPoint probe{position.x + along * dx, position.z + along * dz};
        if (maze->isWalkable(probe)) continue;
        sound(Cue::wallAheadSound).playAt(static_cast<float>(probe.x), 0.0f, static_cast<float>(probe.z));
        WalkerEvent smack{WalkerEvent::caneSmacked, ""};
        smack.side = CaneSide::ahead;
        tell(smack);
        return;
    }
}

void Player::sweep(double dt) {
    FloorPoint& sweepProbe = memory.sweepProbe;
    // Every call, before any timing: the marker shows the last probe, not this tick's.
    if (!drawingOff && probeMarkerDrawer != nullptr) probeMarkerDrawer(sweepProbe);

    sweepTimer -= dt;
    if (sweepTimer > 0) return;
    sweepTimer += sweepPeriod;

    double speed = stepLength();
    if (speed < minStepLength) return;
    double dx = velocity.x / speed;
    double dz = velocity.z / speed;

    CaneSide side = CaneSide::right;
    switch (sweepState) {
    case 2:
        sweepState = 3;
        sweepProbe = FloorPoint{position.x + sweepReachAhead * dx - sweepReachAside * dz,
                                position.z + sweepReachAhead * dz + sweepReachAside * dx};
        break;
    case 4:
        sweepState = 1;
        side = CaneSide::left;
        sweepProbe = FloorPoint{position.x + sweepReachAhead * dx + sweepReachAside * dz,
                                position.z + sweepReachAhead * dz - sweepReachAside * dx};
        break;
    case 3:
        sweepState = 4;
        probeAhead(dx, dz, dt);
        return;
    case 1:
        sweepState = 2;
        probeAhead(dx, dz, dt);
        return;
    default:  // 0: a fresh player's first tick with movement
        sweepState = 2;
        return;
    }

    consolePrint("pos(%f, %f)   test(%f, %f)\n", position.x, position.z, sweepProbe.x, sweepProbe.z);
    bool open = maze->isWalkable(sweepProbe);
    const Cue cue = open ? Cue::tapSound : Cue::sweepSmackSound;
    sound(side == CaneSide::left ? cueOnTheLeft(cue) : cue)
        .playAt(static_cast<float>(sweepProbe.x), 0.0f, static_cast<float>(sweepProbe.z));
    consolePrint("%s", open ? "Yes" : "No");
    WalkerEvent touched{open ? WalkerEvent::caneTapped : WalkerEvent::caneSmacked, ""};
    touched.side = side;
    tell(touched);
}
