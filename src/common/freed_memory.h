#pragma once
// Gives the pages of freed heap memory back to the system. The GL driver, the voice
// and a maze's start allocate and free megabytes in many small pieces; the allocator
// keeps such freed pages resident between the pieces still in use, so the program's
// resident size grew by a few megabytes with each maze started although the memory
// in use did not. One call takes about half a millisecond on a 20 MB heap.
#include <cstdint>

void returnFreedMemory();

// When the frame loop returns freed memory: at the first frame, then once every
// `periodMs` of the millisecond clock (which may wrap).
class FreedMemorySchedule {
public:
    explicit FreedMemorySchedule(uint32_t periodMs) : periodMs_(periodMs) {}
    bool due(uint32_t nowMs);

private:
    uint32_t periodMs_;
    uint32_t last_ = 0;
    bool started_ = false;
};
