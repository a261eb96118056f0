#include "audio/game_sound.h"

#include <iterator>
#include <stdexcept>

#include "audio/channel.h"
#include "audio/cue_settings.h"
#include "audio/sound_entity.h"

GameSound::GameSound(const CueRow& cue)
    : entity_(std::make_unique<SoundEntity>(cue.name, cue.file, cue.category)),
      level_(cue.level),
      loops_(cue.loops),
      switch_(cue.switchedBy) {}

GameSound::GameSound(int loopMode, unsigned int tag, float x, float y, float z, int flag,
                     const char* name, float volume, float auxA, float auxB, const char* file)
    : entity_(std::make_unique<SoundEntity>(loopMode, tag, x, y, z, flag, name, volume, auxA,
                                            auxB, file)),
      level_(volumeLevel(volume)),
      loops_(true),
      switch_(Setting::mazeSounds) {
    if (!switchedOn()) stop();
}

GameSound::~GameSound() = default;

bool GameSound::switchedOn() const { return !switch_ || settingOn(*switch_); }

void GameSound::play() {
    if (!switchedOn()) return stop();
    entity_->channel->play();
    entity_->channel->setVolume(level_);
}

void GameSound::playAt(float x, float y, float z) {
    if (!switchedOn()) return stop();
    Channel& channel = *entity_->channel;
    channel.pause();
    channel.play();
    channel.setPosition(x, y, z);
    channel.setLoop(loops_);
    channel.setVolume(level_);
}

void GameSound::stop() { entity_->channel->stop(); }

void GameSound::pause() { entity_->channel->pause(); }

bool GameSound::isSounding() { return entity_->channel->isPlaying(); }

void GameSound::setLevel(int volume) { entity_->channel->setVolume(switchedOn() ? volume : 0); }

void GameSound::setLoop(bool on) { entity_->channel->setLoop(on); }

void GameSound::place(float x, float y, float z) { entity_->channel->setPosition(x, y, z); }

void GameSound::setFilter(float gain, float gainHF) { entity_->channel->setFilter(gain, gainHF); }

bool GameSound::loaded() const { return entity_->channel->sample != nullptr; }

const std::string& GameSound::file() const { return entity_->soundPath; }

std::array<double, 3> GameSound::position() const {
    return {entity_->position[0], entity_->position[1], entity_->position[2]};
}

double GameSound::volume() const { return entity_->volume; }

int GameSound::playback() const { return entity_->channel->channel; }

CueSounds::CueSounds() : CueSounds(std::vector<CueRow>(std::begin(cueTable), std::end(cueTable))) {}

CueSounds::CueSounds(const std::vector<CueRow>& rows) : rows_(rows) {
    sounds_.reserve(rows_.size());
    for (const CueRow& row : rows_) sounds_.push_back(std::make_unique<GameSound>(row));
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (!rows_[k].waitsPaused) continue;
        sounds_[k]->pause();
        sounds_[k]->setLoop(false);
    }
}

// The console shows the order: the one-shot cues, newest first, then the loops in the
// order they were loaded.
CueSounds::~CueSounds() {
    for (size_t k = sounds_.size(); k-- > 0;)
        if (!rows_[k].loops) sounds_[k].reset();
    for (std::unique_ptr<GameSound>& sound : sounds_) sound.reset();
}

GameSound& CueSounds::operator[](Cue cue) {
    for (size_t k = 0; k < rows_.size(); ++k)
        if (rows_[k].id == cue) return *sounds_[k];
    throw std::out_of_range("cue missing from its table");
}
