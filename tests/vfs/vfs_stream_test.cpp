#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/console.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using testsupport::readFile;
using testsupport::TempDir;

namespace {

const char* const kUninitializedLine = "ERROR: TVFSStream::getPosition called on an uninitialized object!\n";

class VfsStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        providerList().clear();
        mountFolder(dir.path().c_str());
    }
    void TearDown() override { providerList().clear(); }

    std::string readAll(TVFSStream* stream) {
        std::string text;
        char chunk[7];
        while (int n = stream->read(chunk, sizeof chunk)) text.append(chunk, n);
        return text;
    }

    TempDir dir;
};

TEST_F(VfsStreamTest, OpenModesDecideAccessAndNeverTruncate) {
    struct Case {
        int mode;
        bool canRead;
        bool canWrite;
    };
    const Case cases[] = {
        {0, true, false},      {1, false, true},      {2, true, true},       {3, false, false},
        {64, true, false},     {0x41, false, true},   {0x22, true, true},    {0x73, false, false},
        {0x8C, true, false},   // bits 2-3 and 7 are ignored
        {0x10D, false, true},
    };
    for (const Case& c : cases) {
        const std::string host = dir.write("data.bin", "abcdef");
        TVFSStream* stream = openFile("data.bin", c.mode);
        ASSERT_NE(stream, nullptr) << "mode " << c.mode;
        EXPECT_TRUE(stream->initialized);
        char buffer[4] = {};
        EXPECT_EQ(stream->read(buffer, 3), c.canRead ? 3 : 0) << "mode " << c.mode;
        if (c.canRead) {
            EXPECT_EQ(std::string(buffer, 3), "abc");
        }
        EXPECT_EQ(stream->write("XY", 2), c.canWrite ? 2 : 0) << "mode " << c.mode;
        delete stream;
        const std::string expected = !c.canWrite ? "abcdef" : c.canRead ? "abcXYf" : "XYcdef";
        EXPECT_EQ(readFile(host), expected) << "mode " << c.mode;
    }
}

TEST_F(VfsStreamTest, OnlyTheCreateModeMakesAFile) {
    for (int mode : {0, 1, 2, 3, 64, 0x42}) {
        EXPECT_EQ(openFile("missing.bin", mode), nullptr) << "mode " << mode;
        EXPECT_FALSE(fileExists("missing.bin")) << "mode " << mode;
    }
}

TEST_F(VfsStreamTest, CreateModeEmptiesThenWritesAndReadsBack) {
    const std::string host = dir.write("save.dat", "old contents that must go");
    TVFSStream* stream = openFile("save.dat", vfsModeCreate);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getSize(), 0);
    EXPECT_EQ(stream->write("0123456789", 10), 10);
    EXPECT_EQ(stream->getPosition(), 10);
    EXPECT_EQ(stream->seek(0, 0), 0);
    EXPECT_EQ(readAll(stream), "0123456789");
    delete stream;
    EXPECT_EQ(readFile(host), "0123456789");

    TVFSStream* fresh = openFile("new.dat", vfsModeCreate);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getSize(), 0);
    char byte;
    EXPECT_EQ(fresh->read(&byte, 1), 0);
    delete fresh;
    EXPECT_TRUE(fileExists("new.dat"));
}

TEST_F(VfsStreamTest, SeekOriginsAndFailures) {
    struct Case {
        int offset;
        int origin;
        int expected;  // position reported; -1 leaves the position at 4
    };
    const Case cases[] = {
        {3, 0, 3},  {3, 1, 7},   {-2, 1, 2}, {-2, 2, 8}, {0, 2, 10},
        {3, 7, 3},  {2, -1, 2},  {5, 3, 5},  // any other origin counts from the beginning
        {-1, 0, -1}, {-5, 1, -1}, {-11, 2, -1},
        {25, 0, 25},  // past the end is a valid position
    };
    dir.write("digits.txt", "0123456789");
    for (const Case& c : cases) {
        TVFSStream* stream = openFile("digits.txt", vfsModeRead);
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(stream->seek(4, 0), 4);
        EXPECT_EQ(stream->seek(c.offset, c.origin), c.expected) << c.offset << " from " << c.origin;
        const int position = c.expected < 0 ? 4 : c.expected;
        EXPECT_EQ(stream->getPosition(), position) << c.offset << " from " << c.origin;
        char byte = 0;
        EXPECT_EQ(stream->read(&byte, 1), position < 10 ? 1 : 0);
        if (position < 10) {
            EXPECT_EQ(byte, '0' + position);
        }
        delete stream;
    }
}

TEST_F(VfsStreamTest, GetSizeKeepsThePosition) {
    dir.write("big.bin", std::string(1000, 'q'));
    TVFSStream* stream = openFile("big.bin", vfsModeRead);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->seek(10, 0), 10);
    EXPECT_EQ(stream->getSize(), 1000);
    EXPECT_EQ(stream->getPosition(), 10);
    EXPECT_EQ(streamSize(stream), 1000);
    EXPECT_EQ(streamPosition(stream), 10);
    delete stream;
}

TEST_F(VfsStreamTest, SetSizeCutsOrGrowsAndLeavesThePositionThere) {
    const std::string host = dir.file("sized.bin");
    TVFSStream* stream = openFile("sized.bin", vfsModeCreate);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->write("0123456789", 10), 10);
    EXPECT_TRUE(stream->setSize(4));
    EXPECT_EQ(stream->getPosition(), 4);
    EXPECT_EQ(stream->getSize(), 4);
    EXPECT_EQ(readFile(host), "0123");
    EXPECT_TRUE(stream->setSize(6));
    EXPECT_EQ(stream->getPosition(), 6);
    EXPECT_EQ(readFile(host), std::string("0123\0\0", 6));
    EXPECT_FALSE(stream->setSize(-1));
    EXPECT_EQ(readFile(host).size(), 6u);
    delete stream;

    dir.write("readonly.bin", "0123456789");
    TVFSStream* reader = openFile("readonly.bin", vfsModeRead);
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->setSize(2));  // no write access
    delete reader;
    EXPECT_EQ(readFile(dir.file("readonly.bin")), "0123456789");
}

TEST_F(VfsStreamTest, NoDataAccessOpensButMovesNothing) {
    const std::string host = dir.write("locked.bin", "secret");
    TVFSStream* stream = openFile("locked.bin", 3);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->initialized);
    char buffer[8];
    EXPECT_EQ(stream->read(buffer, 6), 0);
    EXPECT_EQ(stream->write("x", 1), 0);
    EXPECT_FALSE(stream->setSize(0));
    delete stream;
    EXPECT_EQ(readFile(host), "secret");
}

TEST_F(VfsStreamTest, FailedTransfersReportZero) {
    const std::string host = dir.write("r.bin", "abc");
    TVFSStream* stream = openFile("r.bin", vfsModeRead);
    ASSERT_NE(stream, nullptr);
    char buffer[8];
    EXPECT_EQ(stream->write("zz", 2), 0);
    EXPECT_EQ(stream->read(buffer, 0), 0);
    EXPECT_EQ(stream->read(buffer, -4), 0);
    EXPECT_EQ(stream->read(buffer, 8), 3);  // a short read reports what it got
    EXPECT_EQ(stream->read(buffer, 8), 0);  // end of file
    delete stream;
    EXPECT_EQ(readFile(host), "abc");
}

TEST_F(VfsStreamTest, FoldersNeverOpenAsFiles) {
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    for (int mode : {0, 1, 2, 3, 64, vfsModeCreate}) {
        EXPECT_EQ(openFile("folder", mode), nullptr) << "mode " << mode;
    }
    EXPECT_TRUE(fileExists("folder"));
}

// A pipe or a device among the content (a pack unpacked from an archive can hold
// either) must not open: reading a pipe waits for a writer, and the game has one thread.
TEST_F(VfsStreamTest, PipesAndDevicesNeverOpenAsFiles) {
    const std::string pipe = dir.file("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // Holding both ends keeps a faulty open from blocking the test.
    const int held = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    ASSERT_EQ(symlink("/dev/null", dir.file("null.wav").c_str()), 0);
    dir.write("inside.wav", "in");
    ASSERT_EQ(symlink("inside.wav", dir.file("link.wav").c_str()), 0);
    for (int mode : {0, 1, 2, 3, 64, vfsModeCreate}) {
        EXPECT_EQ(openFile("pipe.wav", mode), nullptr) << "mode " << mode;
        EXPECT_EQ(openFile("null.wav", mode), nullptr) << "mode " << mode;
    }
    ::close(held);
    TVFSStream* linked = openFile("link.wav", vfsModeRead);  // a link to a plain file opens
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(readAll(linked), "in");
    delete linked;
}

TEST_F(VfsStreamTest, UninitializedStreamsAnswerNeutrally) {
    TVFSFileStream failed(dir.file("nothing-here").c_str(), vfsModeRead);
    EXPECT_FALSE(failed.initialized);
    ConsoleCapture capture;
    EXPECT_EQ(failed.getPosition(), 0);
    EXPECT_EQ(failed.getSize(), 0);
    EXPECT_EQ(streamSize(nullptr), 0);
    EXPECT_EQ(streamPosition(nullptr), 0);
    char byte;
    EXPECT_EQ(failed.read(&byte, 1), 0);
    EXPECT_EQ(failed.write(&byte, 1), 0);
    EXPECT_EQ(failed.seek(0, 0), -1);
    EXPECT_EQ(capture.text(), std::string(kUninitializedLine) + kUninitializedLine);
}

int openDescriptors() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST_F(VfsStreamTest, DeletingThroughTheBaseClosesTheHostFile) {
    dir.write("loop.txt", "x");
    const int before = openDescriptors();
    for (int mode : {0, 3, vfsModeCreate}) {
        TVFSStream* stream = openFile("loop.txt", mode);
        ASSERT_NE(stream, nullptr) << "mode " << mode;
        EXPECT_EQ(openDescriptors(), before + 1);
        delete stream;
    }
    EXPECT_EQ(openFile("absent.txt", vfsModeRead), nullptr);  // failed opens hold nothing either
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
