#include "app/picture_pacing.h"

#include <algorithm>

#include "common/tuning.h"

bool PicturePacing::pictureDue(uint32_t now) const {
    if (cost_ <= static_cast<uint32_t>(pictureEveryFrameMs)) return true;
    const uint32_t rest = std::min<uint32_t>(cost_, maxPictureGapMs);
    return now - finished_ >= rest;  // unsigned: modulo 2^32 across the wrap
}

void PicturePacing::pictureDrawn(uint32_t started, uint32_t finished) {
    cost_ = finished - started;
    finished_ = finished;
}

void PicturePacing::reset() {
    cost_ = 0;
    finished_ = 0;
}
