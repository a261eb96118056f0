#include "vfs/host_file.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/paths.h"

namespace {

void collect(const char* name, HostEntryKind, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(name);
}

std::vector<std::string> find(const std::string& pattern) {
    std::vector<std::string> names;
    hostFindEntries(pattern.c_str(), collect, &names);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HostFindEntries, StarDotStarIsEveryNameOtherPatternsFoldCase) {
    testsupport::TempDir dir;
    for (const char* name : {"a.maze", "B.MAZE", "noext", ".hidden", "*.*"}) dir.write(name, "x");
    dir.write("sub/inner.maze", "x");
    using Names = std::vector<std::string>;
    const Names everything = {"*.*", ".hidden", "B.MAZE", "a.maze", "noext", "sub"};
    EXPECT_EQ(find(dir.path() + "/*.*"), everything);
    EXPECT_EQ(find(dir.path() + "/*"), everything);
    EXPECT_EQ(find(dir.path() + "/*.maze"), (Names{"B.MAZE", "a.maze"}));
    EXPECT_EQ(find(dir.path() + "/NOEXT"), Names{"noext"});
    std::vector<std::string> none;
    EXPECT_FALSE(hostFindEntries((dir.path() + "/missing/*.*").c_str(), collect, &none));
    EXPECT_TRUE(none.empty());
}

TEST(HostEntryKind, TellsFilesFoldersAndMissing) {
    testsupport::TempDir dir;
    dir.write("sub/file.txt", "x");
    EXPECT_EQ(hostEntryKind(dir.file("sub/file.txt").c_str()), HostEntryKind::plainFile);
    EXPECT_EQ(hostEntryKind(dir.file("sub").c_str()), HostEntryKind::folder);
    EXPECT_EQ(hostEntryKind(dir.file("nope").c_str()), HostEntryKind::missing);
    EXPECT_EQ(hostEntryKind("/dev/null"), HostEntryKind::other);
}

}  // namespace
