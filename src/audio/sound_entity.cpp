#include "audio/sound_entity.h"

#include <cstdio>

#include "common/console.h"
#include "common/printed_address.h"

// A maze file may hold any number: clamp before truncating so the conversion is defined.
int volumeLevel(float volume) {
    if (!(volume > 0)) return 0;  // also NaN
    if (volume >= 256) return 256;
    return static_cast<int>(volume);
}

SoundEntity::SoundEntity(int loopMode, unsigned int tag, float x, float y, float z, int flag,
                         const char* name, float volume, float auxA, float auxB,
                         const char* soundPath, SoundCategory category)
    : loopMode(loopMode),
      tag(tag),
      name(name ? name : ""),
      position{x, y, z},
      flag(flag != 0),
      volume(volume),
      auxA(auxA),
      auxB(auxB),
      soundPath(soundPath ? soundPath : "") {
    channel = std::make_unique<Channel3D>(this->soundPath.c_str(), loopMode > 0 ? soundModeLoopNormal : 0,
                                          category);
    channel->play();
    channel->setLoop(true);
    channel->setPosition(x, y, z);
    channel->setVolume(volumeLevel(volume));
}

SoundEntity::~SoundEntity() {
    consolePrint("deleting SoundEntity %s (%x)\n", soundPath.c_str(), printedAddress(this));
}
