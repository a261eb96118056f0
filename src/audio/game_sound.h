#pragma once
// The sounds as the game plays them: the cues (cues.h), loaded together by CueSounds and
// reached by id, and the sounds a maze places. The walker and the hearing do everything
// through these; channels, sound entities and the sound library stay behind them.
// Calls come from the game's thread.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/cues.h"
#include "common/settings.h"

class SoundEntity;

class GameSound {
public:
    // A cue, for its category: playing from the origin, looping, silent, as every new
    // sound starts.
    explicit GameSound(const CueRow& cue);
    // A sound a maze places: playing at once, looping, at (x, y, z) and its volume
    // (0-255 on the library's scale). The other numbers are the maze file's own. With
    // the maze sounds switched off it stops at once.
    GameSound(int loopMode, unsigned int tag, float x, float y, float z, int flag,
              const char* name, float volume, float auxA, float auxB, const char* file);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // A fresh playback from the beginning at its level (a cue's, or the maze's volume),
    // looping as its file was loaded, and heard at the listener until placed.
    void play();
    // The current playback paused and replaced by a fresh one placed at (x, y, z),
    // looping only if its cue loops, then at its level.
    void playAt(float x, float y, float z);
    void stop();
    void pause();
    bool isSounding();
    // 0-255 (256 and more: full), times its category's level.
    void setLevel(int volume);
    void setLoop(bool on);
    void place(float x, float y, float z);  // maze units
    // A low-pass on the direct path, on top of the level: gain scales every frequency,
    // gainHF the high ones further; each 0 to 1.
    void setFilter(float gain, float gainHF);

    // Its switch (the maze sounds' for a maze's sound, cue_settings.h's for a cue) is on,
    // or it has none. Switched off, it plays nothing and its level stays 0.
    bool switchedOn() const;

    bool loaded() const;  // its file was read and decoded as a sound
    const std::string& file() const;
    std::array<double, 3> position() const;  // where it was made
    double volume() const;                   // as made
    // The sound library's handle of the current playback; -1: none.
    int playback() const;
    // Everything it was made with, to look at.
    const SoundEntity& entity() const { return *entity_; }

private:
    std::unique_ptr<SoundEntity> entity_;
    int level_;
    bool loops_;
    std::optional<Setting> switch_;
};

// The cues of a table, each loaded once, in the table's order; then the ones that wait
// are paused, not looping, until played.
class CueSounds {
public:
    CueSounds();  // cueTable
    explicit CueSounds(const std::vector<CueRow>& rows);
    ~CueSounds();
    CueSounds(const CueSounds&) = delete;
    CueSounds& operator=(const CueSounds&) = delete;

    // A cue the table lacks is a programming error: std::out_of_range.
    GameSound& operator[](Cue cue);

private:
    std::vector<CueRow> rows_;
    std::vector<std::unique_ptr<GameSound>> sounds_;
};
