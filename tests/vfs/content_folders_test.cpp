// Where the game finds its content and the player's mazes, and the mount of a folder
// at a mount point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/paths.h"
#include "vfs/content_folders.h"
#include "vfs/host_file.h"
#include "vfs/vfs.h"
#include "vfs/vfs_listing.h"

using testsupport::ScopedChdir;
using testsupport::TempDir;

namespace {

using vfstest::contentsOf;
using vfstest::listing;

using Names = std::vector<std::string>;

// Sets (or, with null, removes) environment variables while alive.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& value : values) {
            const char* old = std::getenv(value.first);
            saved_.push_back({value.first, old ? old : "", old != nullptr});
            if (value.second)
                setenv(value.first, value.second, 1);
            else
                unsetenv(value.first);
        }
    }
    ~ScopedEnvironment() {
        for (const Saved& s : saved_) {
            if (s.had)
                setenv(s.name.c_str(), s.value.c_str(), 1);
            else
                unsetenv(s.name.c_str());
        }
    }

private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

class ContentFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { providerList().clear(); }
    void TearDown() override { providerList().clear(); }
    TempDir dir;
};

TEST_F(ContentFoldersTest, BaseFolderOrder) {
    dir.write("work/base/qfont.tga", "");
    dir.write("elsewhere/readme", "");
    const std::string installed = hostExecutableFolder() + "/../share/veldo/base";
    struct Case {
        const char* name;
        const char* veldoBase;
        const char* workingFolder;
        std::string expected;
    };
    const Case cases[] = {
        {"VELDO_BASE first", "/opt/mazes-kit", "work", "/opt/mazes-kit"},
        {"./base in the working folder", nullptr, "work", "./base"},
        {"empty VELDO_BASE counts as unset", "", "work", "./base"},
        // The test executable has no share/veldo/base beside it: ./base, empty.
        {"nothing found", nullptr, "elsewhere", "./base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment environment({{"VELDO_BASE", c.veldoBase}});
        ScopedChdir into(dir.file(c.workingFolder));
        EXPECT_EQ(baseFolder(), c.expected);
    }
    EXPECT_NE(hostEntryKind(installed.c_str()), HostEntryKind::folder) << "the case above needs this";
}

TEST_F(ContentFoldersTest, InstalledBaseBesideTheProgram) {
    // A copy of this test program in bin/ of a prefix with share/veldo/base, run from
    // an unrelated folder, finds the installed base.
    dir.write("prefix/share/veldo/base/mazes/a.maze", "");
    dir.write("elsewhere/readme", "");
    const std::string program = dir.file("prefix/bin/test_vfs");
    std::string self = hostExecutableFolder() + "/test_vfs";
    ASSERT_EQ(std::system(("mkdir -p " + dir.file("prefix/bin") + " && cp " + self + " " + program).c_str()), 0);
    const std::string command = "cd " + dir.file("elsewhere") + " && env -u VELDO_BASE " + program +
                                " --gtest_filter=ContentFoldersTest.DISABLED_PrintBaseFolder --gtest_also_run_disabled_tests";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    EXPECT_NE(out.find("base folder: " + dir.file("prefix/bin") + "/../share/veldo/base\n"), std::string::npos)
        << out;
}

// Run by the case above in a copy of this program.
TEST_F(ContentFoldersTest, DISABLED_PrintBaseFolder) { printf("base folder: %s\n", baseFolder().c_str()); }

TEST_F(ContentFoldersTest, UserMazesFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/veldo/mazes"},
        {nullptr, "/home/ann", "/home/ann/.local/share/veldo/mazes"},
        {"", "/home/ann", "/home/ann/.local/share/veldo/mazes"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/veldo/mazes"},  // not absolute: ignored
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        ScopedEnvironment environment({{"XDG_DATA_HOME", c.dataHome}, {"HOME", c.home}});
        EXPECT_EQ(userMazesFolder(), c.expected);
        // The mazes are one thing the player's data folder keeps.
        const std::string data = userDataFolder();
        EXPECT_EQ(data.empty() ? data : data + "/mazes", c.expected);
    }
}

// The player's mazes and the shipped ones: one name-sorted list, the player's file
// winning, and nothing else of the player's folder reachable.
TEST_F(ContentFoldersTest, PlayerMazesJoinTheShippedOnes) {
    dir.write("base/mazes/1_First_steps.maze", "shipped first");
    dir.write("base/mazes/3_Garden_house.maze", "shipped garden");
    dir.write("base/sounds/bell.wav", "bell");
    dir.write("data/veldo/mazes/2_My_cave.maze", "mine");
    dir.write("data/veldo/mazes/3_garden_HOUSE.maze", "my garden");
    dir.write("data/veldo/secret.txt", "not content");
    dir.write("data/veldo/mazes/sub/deeper.maze", "in a subfolder");
    ScopedEnvironment environment({{"XDG_DATA_HOME", dir.file("data").c_str()},
                                   {"VELDO_BASE", dir.file("base").c_str()}});
    mountContent();
    EXPECT_EQ(listing("\\mazes\\"),
              (Names{"1_First_steps.maze", "2_My_cave.maze", "3_garden_HOUSE.maze"}));
    EXPECT_EQ(contentsOf("mazes\\3_Garden_house.maze"), "my garden");
    EXPECT_EQ(contentsOf("mazes/1_first_steps.maze"), "shipped first");
    EXPECT_EQ(contentsOf("sounds\\bell.wav"), "bell");
    EXPECT_EQ(hostPathOf("mazes\\2_My_cave.maze"), dir.file("data/veldo/mazes/2_My_cave.maze"));
    EXPECT_EQ(hostPathOf("mazes\\1_First_steps.maze"), dir.file("base/mazes/1_First_steps.maze"));
    EXPECT_EQ(hostPathOf("mazes\\none.maze"), "");
    // Confinement: nothing above the mazes folder, no climbing out.
    for (const char* path : {"secret.txt", "..\\secret.txt", "mazes\\..\\secret.txt", "mazes\\..\\..\\veldo\\secret.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(contentsOf(path), "<none>");
        EXPECT_FALSE(fileExists(path));
        EXPECT_EQ(hostPathOf(path), "");
    }
    EXPECT_EQ(contentsOf("mazes\\sub\\deeper.maze"), "in a subfolder");  // below stays below
}

TEST_F(ContentFoldersTest, MountPointIsOneWholeName) {
    dir.write("mine/a.maze", "a");
    mountFolderAt("mazes", dir.file("mine").c_str());
    struct Case {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"mazes\\a.maze", true},   {"\\mazes\\a.maze", true}, {"MAZES|A.MAZE", true},
        {"mazes//a.maze", true},   {"mazes2\\a.maze", false}, {"maze\\a.maze", false},
        {"a.maze", false},         {"sounds\\a.maze", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileExists(c.path), c.found);
        EXPECT_EQ(contentsOf(c.path), c.found ? "a" : "<none>");
    }
    EXPECT_TRUE(fileExists("mazes"));
    EXPECT_EQ(listing("\\mazes\\"), (Names{"a.maze"}));
    EXPECT_EQ(listing("\\sounds\\"), Names{});
    EXPECT_EQ(listing("\\"), Names{}) << "the root of the tree is not the folder";
}

TEST_F(ContentFoldersTest, MissingPlayerFolderListsTheShippedMazes) {
    dir.write("base/mazes/1_First_steps.maze", "shipped");
    ScopedEnvironment environment({{"XDG_DATA_HOME", dir.file("nowhere").c_str()},
                                   {"VELDO_BASE", dir.file("base").c_str()}});
    mountContent();
    EXPECT_EQ(listing("\\mazes\\"), (Names{"1_First_steps.maze"}));
}

}  // namespace
