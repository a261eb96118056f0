// Whole files as texts: a host file read, a content file read through the mounted
// folders, folders made on the way, and a host file replaced in one step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/paths.h"
#include "vfs/file_text.h"
#include "vfs/vfs.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

TEST(FileText, HostAndContentFilesReadWhole) {
    TempDir dir;
    std::string big(300000, 'x');
    big[123456] = '\0';  // any byte
    const std::string path = dir.write("base/lessons/big.steps", big);
    std::string text = "left over";
    ASSERT_TRUE(readHostText(path, text));
    EXPECT_EQ(text, big);
    EXPECT_FALSE(readHostText(dir.file("missing"), text));
    EXPECT_EQ(text, "");

    providerList().clear();
    mountFolder(dir.file("base").c_str());
    ASSERT_TRUE(readContentText("lessons\\big.steps", text));
    EXPECT_EQ(text, big);
    EXPECT_FALSE(readContentText("lessons\\none.steps", text));
    EXPECT_FALSE(readContentText("lessons", text)) << "a folder is no file";
    providerList().clear();
}

TEST(FileText, ReplacingMakesTheNewFileWholeAndLeavesNothingBeside) {
    TempDir dir;
    ASSERT_TRUE(makeHostFolders(dir.file("a/b/c")));
    EXPECT_TRUE(makeHostFolders(dir.file("a/b/c"))) << "a folder that is there is made";
    const std::string path = dir.write("a/b/c/file", "old");
    EXPECT_FALSE(makeHostFolders(path)) << "a file is no folder";

    std::string why;
    ASSERT_TRUE(replaceHostText("new text", path, &why));
    EXPECT_EQ(testsupport::readFile(path), "new text");
    dir.write("a/b/c/file.saving", "left by a save that broke off");
    ASSERT_TRUE(replaceHostText("newer", path, &why));
    EXPECT_EQ(testsupport::readFile(path), "newer");
    EXPECT_EQ(testsupport::readFile(dir.file("a/b/c/file.saving")), "left by a save that broke off");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.file("a/b/c"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"file", "file.saving"}));

    EXPECT_FALSE(replaceHostText("x", dir.file("no/such/folder/file"), &why));
    EXPECT_EQ(why, "no file can be made beside it");
}
