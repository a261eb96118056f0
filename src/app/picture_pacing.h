#pragma once
// Keeps the game's own work (keys, walker, cane, listener, speech) going at the frame
// rate when the picture is slow on this machine. While a picture costs at most
// pictureEveryFrameMs it is drawn every frame. Once one took longer, the next waits
// until the game has had as much time again as that picture took (a picture then takes
// at most about half of the time) and at most maxPictureGapMs; the frames in between
// run the game's work without touching the picture.
#include <cstdint>

class PicturePacing {
public:
    // Whether the frame starting at `now` (shell clock, ms) draws the picture.
    bool pictureDue(uint32_t now) const;
    // A picture was drawn from `started` to `finished`, swap included.
    void pictureDrawn(uint32_t started, uint32_t finished);
    // Forgets the measured cost (a new maze, a new view).
    void reset();

    uint32_t lastCostMs() const { return cost_; }

private:
    uint32_t cost_ = 0;
    uint32_t finished_ = 0;
};
