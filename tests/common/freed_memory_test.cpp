// Giving freed heap pages back to the system, and when the frame loop does it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "common/freed_memory.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDO_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELDO_OWN_ALLOCATOR 1
#endif

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(FreedMemory, PagesFreedBetweenBlocksStillInUseLeaveTheResidentSize) {
#ifdef VELDO_OWN_ALLOCATOR
    GTEST_SKIP() << "AddressSanitizer's allocator keeps a heap of its own";
#endif
    // 48 MB in small blocks, written so that they are resident, then all freed but
    // every 64th: the freed pages lie between blocks still in use, where the
    // allocator's own trimming at the top of the heap cannot reach them.
    constexpr size_t blockBytes = 3000, blocks = 16000;
    std::vector<std::unique_ptr<char[]>> all(blocks);
    for (auto& block : all) {
        block.reset(new char[blockBytes]);
        std::memset(block.get(), 0x5a, blockBytes);
    }
    for (size_t i = 0; i < blocks; ++i)
        if (i % 64 != 0) all[i].reset();
    const long before = residentKilobytes();
    returnFreedMemory();
    const long after = residentKilobytes();
    EXPECT_GT(before - after, 30 * 1024) << "resident " << before << " kB before, " << after << " kB after";
}

TEST(FreedMemory, TheScheduleIsDueAtTheFirstFrameThenOncePerPeriod) {
    struct Step {
        uint32_t now;
        bool due;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"from zero", {{0, true}, {16, false}, {9999, false}, {10000, true}, {10001, false}, {19999, false},
                       {20000, true}}},
        {"late first frame", {{123456, true}, {123457, false}, {133456, true}}},
        {"a long frame", {{0, true}, {35000, true}, {36000, false}, {45000, true}}},
        {"across the clock's wrap", {{0xFFFFF000u, true}, {0xFFFFFFFFu, false}, {0x00001000u, false},
                                     {0xFFFFF000u + 10000u, true}}},
    };
    for (const Case& c : cases) {
        FreedMemorySchedule schedule(10000);
        for (const Step& step : c.steps) EXPECT_EQ(schedule.due(step.now), step.due) << c.name << " at " << step.now;
    }
}

}  // namespace
