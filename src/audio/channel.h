#pragma once
// One loaded sound and the one playback that currently belongs to it, and the
// recorded-speech loader. All calls come from the game's thread. The calls go to
// soundLibrary().
#include <memory>

#include "audio/device.h"
#include "audio/sound_category.h"
#include "audio/sound_library.h"  // sample modes soundMode*, SoundSample

// Volumes given to a channel are scaled by its category's level on their way to the
// sound library (unchanged at level 1), and set again when the level changes.
class Channel {
public:
    Channel(const char* path, int mode, SoundCategory category = SoundCategory::speech);
    virtual ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    int play();  // stops the current playback, starts a new one; new handle or -1
    void stop();
    void pause();
    bool isPlaying();
    void setLoop(bool on);
    void setVolume(int volume);
    void setPosition(float x, float y, float z);
    // Low-pass on the playback (see SoundLibrary::setDirectFilter); only with a playback.
    void setFilter(float gain, float gainHF);

    SoundSample* sample = nullptr;
    int channel = -1;  // current playback handle; -1: none
    const SoundCategory category;

protected:
    explicit Channel(SoundCategory category);
    void load(const char* path, int mode);

private:
    friend void setCategoryLevel(SoundCategory, double);
    friend void holdCategory(SoundCategory, bool);
    int volume_ = -1;          // the game's volume for the current playback; -1: none given
    bool waiting_ = false;     // the current playback was paused by the game
    bool heldPaused_ = false;  // paused by a category hold, to resume when it ends
};

// A positioned sound; the maze's own unless the creator says otherwise.
class Channel3D : public Channel {
public:
    Channel3D(const char* path, int mode, SoundCategory category = SoundCategory::mazeSounds);
};

// A new 2D channel for a recorded message, or null (with a console line) when the
// file does not exist.
std::unique_ptr<Channel> loadSpeechSound(const char* path,
                                         SoundCategory category = SoundCategory::speech);
