#include "common/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool FreedMemorySchedule::due(uint32_t nowMs) {
    if (started_ && nowMs - last_ < periodMs_) return false;
    started_ = true;
    last_ = nowMs;
    return true;
}
