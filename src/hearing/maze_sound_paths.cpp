#include "hearing/maze_sound_paths.h"

#include <algorithm>
#include <cmath>

#include "audio/game_sound.h"
#include "common/glide.h"
#include "hearing/front_focus.h"
#include "common/tuning.h"

namespace {

// Where and how a sound is heard, relative to the listener: the direction on the floor
// (compass angle), the distance, the height above the listener, and the filter.
struct Placement {
    double angle = 0;
    double distance = 0;
    double height = 0;
    double gain = 1;
    double gainHF = 1;
};

Placement placementOf(const HeardSound& heard, const PathSound& sound, Position listener) {
    Placement p;
    p.height = sound.position.y - listener.y;
    const double dx = heard.from.x - listener.x, dz = heard.from.z - listener.z;
    p.angle = std::atan2(dx, -dz);
    p.distance = heard.distance;
    switch (heard.kind) {
    case HeardSound::inView:
        break;
    case HeardSound::aroundCorners:
        p.gain = std::pow(soundPathCornerGain, heard.corners);
        p.gainHF = std::pow(soundPathCornerGainHF, heard.corners);
        break;
    case HeardSound::throughWall:
        p.gain = soundThroughWallGain;
        p.gainHF = soundThroughWallGainHF;
        break;
    case HeardSound::outOfRange:
        p.gain = 0;
        p.gainHF = 0;
        break;
    }
    return p;
}

}  // namespace

struct MazeSoundPaths::Tracked {
    Tracked(const OpenGrid& grid, const PathSound& sound)
        : sound(sound),
          range(audibleRange(sound.volume)),
          field(grid, FloorPoint{sound.position.x, sound.position.z}, range) {}
    PathSound sound;
    double range;
    SoundPathField field;
    HeardSound heard;
    Placement placed;
    bool started = false;
    SentFilter sent;
    // The listener's cell at the last full hearing, whose bends are reused while the
    // listener stays in it.
    int column = -1, row = -1;
};

double audibleRange(double volume) {
    return soundAudibleRange * std::min(1.0, std::max(0.0, volume) / 255);
}

// A field is searched once the listener comes within its range (in a straight line,
// which no way is shorter than) and this much more: the search, a little each frame,
// is done before the sound can be heard.
constexpr double searchAhead = 16;

std::vector<PathSound> pathSoundsOf(const MazeSoundEntities& sounds) {
    std::vector<PathSound> paths;
    paths.reserve(sounds.size());
    for (const std::unique_ptr<GameSound>& sound : sounds) {
        const std::array<double, 3> at = sound->position();
        paths.push_back(PathSound{Position{at[0], at[1], at[2]}, sound->volume(), sound.get()});
    }
    return paths;
}

MazeSoundPaths::MazeSoundPaths(const Maze& maze, const std::vector<PathSound>& sounds)
    : grid_(maze) {
    tracked_.reserve(sounds.size());
    const FloorPoint start = maze.startPosition();
    for (const PathSound& sound : sounds) {
        tracked_.push_back(std::make_unique<Tracked>(grid_, sound));
        if (straightTo(*tracked_.back(), start) <= tracked_.back()->range + searchAhead)
            tracked_.back()->field.grow();
    }
}

double MazeSoundPaths::straightTo(const Tracked& sound, FloorPoint listener) {
    return std::hypot(sound.sound.position.x - listener.x, sound.sound.position.z - listener.z);
}

// The search of the nearest sound the listener is coming near, within a budget of
// cells per frame.
void MazeSoundPaths::growFields(FloorPoint listener) {
    Tracked* nearest = nullptr;
    double nearestDistance = 0;
    for (const std::unique_ptr<Tracked>& tracked : tracked_) {
        if (tracked->field.complete()) continue;
        const double distance = straightTo(*tracked, listener);
        if (distance > tracked->range + searchAhead) continue;
        if (!nearest || distance < nearestDistance) {
            nearest = tracked.get();
            nearestDistance = distance;
        }
    }
    if (nearest) nearest->field.grow(soundPathSearchPerFrame);
}

MazeSoundPaths::~MazeSoundPaths() = default;

const HeardSound& MazeSoundPaths::heard(size_t index) const { return tracked_.at(index)->heard; }

// Within one cell the listener sees the same stretch of a way that is out of view, so
// the point it is heard from and its bends carry over; only the distance to that point
// and whether the sound itself came into view are new.
// A listener that came into a new cell is heard anew, up to soundPathHearingsPerFrame
// sounds a frame; the others carry their last hearing over for a frame or two more,
// which the glide does not let anybody notice.
HeardSound MazeSoundPaths::hear(Tracked& sound, FloorPoint listener, int& hearingsLeft) const {
    const int column = grid_.column(listener.x), row = grid_.row(listener.z);
    HeardSound heard = sound.heard;
    const FloorPoint source = sound.field.source();
    const double straight = std::hypot(source.x - listener.x, source.z - listener.z);
    const bool sameCell = (column == sound.column && row == sound.row) ||
                          (sound.column >= 0 && hearingsLeft <= 0);
    if (sameCell && heard.kind == HeardSound::outOfRange && straight > sound.range) return heard;
    if (sameCell && heard.kind != HeardSound::inView && !grid_.clearLine(listener, source)) {
        if (heard.kind == HeardSound::aroundCorners) {
            heard.distance = std::hypot(heard.from.x - listener.x, heard.from.z - listener.z) + heard.beyond;
        } else if (heard.kind == HeardSound::throughWall) {
            heard.distance = straight;
        }
        return heard;
    }
    if (!sound.field.complete() && straight > sound.range) return HeardSound{};
    sound.column = column;
    sound.row = row;
    --hearingsLeft;
    return sound.field.hear(grid_, listener);
}

void MazeSoundPaths::place(Position listener, double dt, FrontFocus* focus, double facing) {
    const FloorPoint at{listener.x, listener.z};
    growFields(at);
    int hearingsLeft = soundPathHearingsPerFrame;
    for (size_t index = 0; index < tracked_.size(); ++index) {
        Tracked& sound = *tracked_[index];
        sound.heard = hear(sound, at, hearingsLeft);
        const Placement target = placementOf(sound.heard, sound.sound, listener);
        Placement& p = sound.placed;
        if (!sound.started) {
            p = target;
            sound.started = true;
        } else {
            const double share = glideShare(dt, soundPathGlideSeconds);
            p.angle += angleBetween(p.angle, target.angle) * share;
            p.distance += (target.distance - p.distance) * share;
            p.height += (target.height - p.height) * share;
            p.gain += (target.gain - p.gain) * share;
            p.gainHF += (target.gainHF - p.gainHF) * share;
            // The last ten-thousandth of a gain is not heard: arrive, so that a silent
            // sound stays untouched and an unchanged filter is not set again.
            if (std::fabs(target.gain - p.gain) < 1e-4) p.gain = target.gain;
            if (std::fabs(target.gainHF - p.gainHF) < 1e-4) p.gainHF = target.gainHF;
        }
        GameSound* playing = sound.sound.playing;
        if (playing == nullptr || (p.gain == 0 && sound.sent.gain == 0)) continue;
        playing->place(static_cast<float>(listener.x + std::sin(p.angle) * p.distance),
                       static_cast<float>(listener.y + p.height),
                       static_cast<float>(listener.z - std::cos(p.angle) * p.distance));
        FocusGains focused;
        if (focus != nullptr) focused = focus->follow(index, facing, p.angle, p.distance, dt);
        sound.sent.send(*playing, p.gain * focused.gain, p.gainHF * focused.gainHF);
    }
}
