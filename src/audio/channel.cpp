#include "audio/channel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

#include "common/console.h"
#include "common/printed_address.h"
#include "common/settings.h"
#include "common/tuning.h"
#include "vfs/vfs.h"

namespace {

constexpr int categoryCount = 4;

struct CategoryState {
    double level = 1.0;
    bool held = false;
};

std::array<CategoryState, categoryCount>& categories() {
    static std::array<CategoryState, categoryCount> states;
    return states;
}

CategoryState& stateOf(SoundCategory category) {
    return categories()[static_cast<int>(category)];
}

// Every channel alive, so that a level change or a hold reaches their playbacks.
std::set<Channel*>& liveChannels() {
    static std::set<Channel*> channels;
    return channels;
}

// The game's volume at a category's level. At level 1 the volume passes unchanged
// (256 included, which the library plays at full).
int scaledVolume(int volume, double level) {
    if (level == 1.0 || volume <= 0) return volume;
    return static_cast<int>(std::lround(std::min(volume, 255) * level));
}

}  // namespace

Channel::Channel(SoundCategory category) : category(category) {
    liveChannels().insert(this);
}

Channel::Channel(const char* path, int mode, SoundCategory category) : Channel(category) {
    load(path, mode);
}

Channel::~Channel() {
    liveChannels().erase(this);
    consolePrint("deleting Channel (%x)\n", printedAddress(this));
    if (channel >= 0) soundLibrary().stopSound(channel);
    soundLibrary().freeSample(sample);
}

// The sample waits bound to a paused playback until the first play().
void Channel::load(const char* path, int mode) {
    SoundLibrary& library = soundLibrary();
    sample = library.loadSample(soundFree, path, mode, 0, 0);
    channel = library.playSoundEx(soundFree, sample, nullptr, true);
    waiting_ = true;
}

int Channel::play() {
    if (channel >= 0) stop();
    channel = soundLibrary().playSound(soundFree, sample);
    volume_ = -1;
    waiting_ = false;
    heldPaused_ = false;
    if (channel >= 0 && stateOf(category).held) {
        soundLibrary().setPaused(channel, true);
        heldPaused_ = true;
    }
    return channel;
}

void Channel::stop() {
    if (channel < 0) return;
    soundLibrary().stopSound(channel);
    channel = -1;
    volume_ = -1;
    heldPaused_ = false;
}

// The layer ignores a handle of -1, so no test here.
void Channel::pause() {
    soundLibrary().setPaused(channel, true);
    waiting_ = true;
    heldPaused_ = false;
}

bool Channel::isPlaying() {
    return channel >= 0 && soundLibrary().isPlaying(channel);
}

void Channel::setLoop(bool on) {
    if (channel < 0) return;
    soundLibrary().setLoopMode(channel, on ? soundModeLoopNormal : soundModeLoopOff);
}

void Channel::setVolume(int volume) {
    if (channel < 0) return;
    volume_ = volume;
    soundLibrary().setVolume(channel, scaledVolume(volume, stateOf(category).level));
}

// The layer ignores a handle of -1, so no test here.
void Channel::setPosition(float x, float y, float z) {
    const float position[3] = {x, y, z};
    soundLibrary().set3dAttributes(channel, position, nullptr);
}

void Channel::setFilter(float gain, float gainHF) {
    if (channel < 0) return;
    soundLibrary().setDirectFilter(channel, gain, gainHF);
}

Channel3D::Channel3D(const char* path, int mode, SoundCategory category) : Channel(category) {
    load(path, mode | soundModeHw3d);
    setLoop(true);
    setVolume(positionedSoundStartVolume);
}

std::unique_ptr<Channel> loadSpeechSound(const char* path, SoundCategory category) {
    if (path && fileExists(path)) return std::make_unique<Channel>(path, soundModeNormal, category);
    consolePrint("failed to load %s\n", path ? path : "(null)");
    return nullptr;
}

void setCategoryLevel(SoundCategory category, double level) {
    level = std::max(0.0, level);
    stateOf(category).level = level;
    if (category == SoundCategory::speech) soundLibrary().setStreamLevel(static_cast<float>(level));
    for (Channel* live : liveChannels())
        if (live->category == category && live->channel >= 0 && live->volume_ >= 0)
            soundLibrary().setVolume(live->channel, scaledVolume(live->volume_, level));
}

double categoryLevel(SoundCategory category) { return stateOf(category).level; }

void holdCategory(SoundCategory category, bool held) {
    CategoryState& state = stateOf(category);
    if (state.held == held) return;
    state.held = held;
    SoundLibrary& library = soundLibrary();
    for (Channel* live : liveChannels()) {
        if (live->category != category || live->channel < 0) continue;
        if (held && !live->waiting_ && !live->heldPaused_ && library.isPlaying(live->channel)) {
            library.setPaused(live->channel, true);
            live->heldPaused_ = true;
        } else if (!held && live->heldPaused_) {
            library.setPaused(live->channel, false);
            live->heldPaused_ = false;
        }
    }
}

bool categoryHeld(SoundCategory category) { return stateOf(category).held; }

void applyVolumeSettings() {
    const struct {
        SoundCategory category;
        Setting setting;
    } volumes[] = {
        {SoundCategory::speech, Setting::speechVolume},
        {SoundCategory::mazeSounds, Setting::mazeSoundsVolume},
        {SoundCategory::walkerSounds, Setting::walkerSoundsVolume},
        {SoundCategory::rewards, Setting::rewardsVolume},
    };
    for (const auto& volume : volumes)
        setCategoryLevel(volume.category, settingNumber(volume.setting) / 100.0);
}

int steppedVolume(int percent, int steps) {
    if (percent <= 0 && steps <= 0) return 0;
    double db = percent > 0 ? 20.0 * std::log10(percent / 100.0) : mazeVolumeLowestDb - mazeVolumeStepDb;
    double target = std::round(db / mazeVolumeStepDb) * mazeVolumeStepDb + steps * mazeVolumeStepDb;
    target = std::clamp(target, mazeVolumeLowestDb, mazeVolumeHighestDb);
    return static_cast<int>(std::lround(100.0 * std::pow(10.0, target / 20.0)));
}
