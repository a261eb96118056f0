#include "shipped_sounds.h"

#include <gtest/gtest.h>

#include "lib/wav_file.h"
#include "support/paths.h"

std::string basePath(const std::string& relative) { return testsupport::sourceDir() + "/base/" + relative; }

Signal shippedSound(const std::string& relative) {
    Signal samples;
    int rate = 0;
    EXPECT_TRUE(decodeWav(testsupport::readFile(basePath(relative)), samples, rate)) << relative;
    EXPECT_EQ(rate, 44100) << relative;
    return samples;
}
