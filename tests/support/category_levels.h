#pragma once
// Sets the level of every sound category while alive: `level` for one category, `others`
// for the rest; puts each back to 1 (the game's own volumes) when it dies.
#include "audio/sound_category.h"

namespace testsupport {

class CategoryLevels {
public:
    CategoryLevels(SoundCategory category, double level, double others) {
        for (SoundCategory c : all) setCategoryLevel(c, c == category ? level : others);
    }
    ~CategoryLevels() {
        for (SoundCategory c : all) setCategoryLevel(c, 1.0);
    }
    CategoryLevels(const CategoryLevels&) = delete;
    CategoryLevels& operator=(const CategoryLevels&) = delete;

private:
    static constexpr SoundCategory all[] = {SoundCategory::speech, SoundCategory::mazeSounds,
                                            SoundCategory::walkerSounds, SoundCategory::rewards};
};

}  // namespace testsupport
