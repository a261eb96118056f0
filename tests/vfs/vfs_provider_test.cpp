#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/paths.h"
#include "vfs/vfs.h"
#include "vfs/vfs_listing.h"

using testsupport::ScopedChdir;
using testsupport::TempDir;

namespace {

using vfstest::contentsOf;
using vfstest::listing;

using Names = std::vector<std::string>;

class VfsProviderTest : public ::testing::Test {
protected:
    void SetUp() override { providerList().clear(); }
    void TearDown() override { providerList().clear(); }
    // Writes each (relative path, contents) pair below the temporary folder.
    void files(std::initializer_list<std::pair<const char*, const char*>> entries) {
        for (const auto& entry : entries) dir.write(entry.first, entry.second);
    }
    TempDir dir;
};

TEST_F(VfsProviderTest, RootGetsOneSeparatorAppendedAlways) {
    EXPECT_STREQ(TVFSDirectory(".\\base").root(), ".\\base\\");
    EXPECT_STREQ(TVFSDirectory(".\\base\\").root(), ".\\base\\\\");
    EXPECT_STREQ(TVFSDirectory("./base/").root(), "./base/\\");
    EXPECT_TRUE(TVFSDirectory("/no/such/folder").initialized);  // never tested
}

TEST_F(VfsProviderTest, AnySeparatorOpensTheSameFileBelowTheWorkingFolder) {
    dir.write("base/player/sweep_tap.wav", "tap");
    ScopedChdir here(dir.path());
    mountFolder(".\\base");
    for (const char* path : {"player\\sweep_tap.wav", "player/sweep_tap.wav", "player|sweep_tap.wav",
                             "\\player\\sweep_tap.wav", "player\\\\sweep_tap.wav"}) {
        EXPECT_EQ(contentsOf(path), "tap") << path;
        EXPECT_TRUE(fileExists(path)) << path;
    }
    EXPECT_EQ(contentsOf("player\\sweep_smack.wav"), "<none>");
}

TEST_F(VfsProviderTest, RootWithTrailingSeparatorStillResolves) {
    dir.write("base/mazes/a.maze", "A");
    mountFolder((dir.path() + "/base\\").c_str());
    EXPECT_EQ(contentsOf("mazes\\a.maze"), "A");
    EXPECT_EQ(listing("\\mazes\\"), Names{"a.maze"});
}

TEST_F(VfsProviderTest, ExistsForFilesAndFolders) {
    dir.write("base/sounds/drip.wav", "d");
    mountFolder((dir.path() + "/base").c_str());
    EXPECT_TRUE(fileExists("sounds\\drip.wav"));
    EXPECT_TRUE(fileExists("sounds"));
    EXPECT_TRUE(fileExists("sounds\\"));
    EXPECT_FALSE(fileExists("sounds\\drop.wav"));
    EXPECT_FALSE(fileExists("speech"));
    providerList().clear();
    EXPECT_FALSE(fileExists("sounds\\drip.wav"));  // nothing mounted
    EXPECT_EQ(openFile("sounds\\drip.wav", vfsModeRead), nullptr);
}

TEST_F(VfsProviderTest, ListingHoldsPlainFilesOnlySortedIgnoringCase) {
    const char* names[] = {"zeta.maze", "Beta.maze", "alpha.maze", "noext", ".hidden", "Gamma.MAZE", "_under"};
    for (const char* name : names) dir.write(std::string("base/mazes/") + name, name);
    dir.write("base/mazes/sub/inner.maze", "x");
    ASSERT_EQ(mkfifo(dir.file("base/mazes/pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("sub", dir.file("base/mazes/linkdir").c_str()), 0);
    mountFolder((dir.path() + "/base").c_str());
    const Names expected = {".hidden", "_under", "alpha.maze", "Beta.maze", "Gamma.MAZE", "noext", "zeta.maze"};
    EXPECT_EQ(listing("\\mazes\\"), expected);
    EXPECT_EQ(listing("mazes/"), expected);
    EXPECT_EQ(listing("|mazes|"), expected);
}

TEST_F(VfsProviderTest, ListingNamesEachFileOnceAcrossCaseAndProviders) {
    files({{"one/mazes/Alpha.maze", "1"},
           {"one/mazes/beta.maze", "1"},
           {"one/mazes/dup.txt", "1"},
           {"one/mazes/Dup.txt", "1"},
           {"two/mazes/ALPHA.MAZE", "2"},
           {"two/mazes/Beta.maze", "2"},
           {"two/mazes/gamma.maze", "2"},
           {"two/mazes/aardvark.maze", "2"}});
    mountFolder((dir.path() + "/one").c_str());
    mountFolder((dir.path() + "/two").c_str());
    // Later providers add only names not seen yet; the union is one list in name order.
    EXPECT_EQ(listing("\\mazes\\"), (Names{"aardvark.maze", "Alpha.maze", "beta.maze", "Dup.txt", "gamma.maze"}));
    EXPECT_EQ(contentsOf("mazes\\alpha.maze"), "1");  // the first provider wins
    EXPECT_EQ(contentsOf("mazes\\gamma.maze"), "2");  // later providers are still searched
}

TEST_F(VfsProviderTest, MissingFolderListsEmpty) {
    dir.write("base/mazes/a.maze", "A");
    mountFolder((dir.path() + "/base").c_str());
    const std::unique_ptr<NameList> names = listFolder("\\rewards\\");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->count(), 0);
    EXPECT_EQ(listing("\\mazes\\a.maze\\"), Names{});  // a file is no folder
}

TEST_F(VfsProviderTest, NamesResolveIgnoringCaseThroughDoubledSeparators) {
    dir.write("base/mazes/sounds/fountain.wav", "splash");
    dir.write("base/mazes/Level.maze", "L");
    mountFolder((dir.path() + "/base").c_str());
    for (const char* path : {"Mazes\\Sounds\\Fountain.WAV", "MAZES//SOUNDS//FOUNTAIN.WAV", "\\mazes\\\\Sounds|fountain.wav",
                             "mazes/sounds/fountain.wav"}) {
        EXPECT_EQ(contentsOf(path), "splash") << path;
        EXPECT_TRUE(fileExists(path)) << path;
    }
    EXPECT_EQ(listing("\\MAZES\\"), Names{"Level.maze"});
    EXPECT_EQ(listing("Mazes//"), Names{"Level.maze"});
    EXPECT_FALSE(fileExists("mazes\\sounds\\fountain.wa"));
    EXPECT_FALSE(fileExists("mazes\\sound\\fountain.wav"));
}

TEST_F(VfsProviderTest, ExactNameWinsThenFirstInByteOrder) {
    files({{"base/Song.wav", "upper"},
           {"base/song.wav", "lower"},
           {"base/SONG.wav", "caps"}});
    mountFolder((dir.path() + "/base").c_str());
    EXPECT_EQ(contentsOf("song.wav"), "lower");
    EXPECT_EQ(contentsOf("Song.wav"), "upper");
    EXPECT_EQ(contentsOf("sOnG.WAV"), "caps");  // "SONG.wav" sorts first in byte order
}

TEST_F(VfsProviderTest, CreateModeWritesIntoACaseResolvedFolder) {
    dir.write("base/saves/keep.txt", "k");
    mountFolder((dir.path() + "/base").c_str());
    TVFSStream* stream = openFile("SAVES\\New.txt", vfsModeCreate);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->write("n", 1), 1);
    delete stream;
    EXPECT_EQ(testsupport::readFile(dir.file("base/saves/New.txt")), "n");
}

TEST_F(VfsProviderTest, NothingResolvesOutsideTheRoot) {
    files({{"secret.txt", "outside"},
           {"root/inside.txt", "inside"},
           {"root/sub/deeper.txt", "deeper"},
           {"root/..name", "dots in a name"},
           {"root/a..b", "dots in a name"}});
    mountFolder((dir.path() + "/root").c_str());
    const char* escapes[] = {
        "..\\secret.txt",   "../secret.txt",        "..|secret.txt",         "\\..\\secret.txt",
        "/../secret.txt",   "sub\\..\\..\\secret.txt", "sub//..//..//secret.txt", "sub/../inside.txt",
        "..",               "..\\",                  "sub\\..",               "SUB\\..\\..\\ROOT\\inside.txt",
    };
    for (const char* path : escapes) {
        EXPECT_EQ(openFile(path, vfsModeRead), nullptr) << path;
        EXPECT_FALSE(fileExists(path)) << path;
    }
    for (const char* folder : {"..\\", "../", "..|", "\\..\\", "sub\\..\\", "sub/../../root/"}) {
        EXPECT_EQ(listing(folder), Names{}) << folder;
    }
    EXPECT_EQ(openFile("..\\created.txt", vfsModeCreate), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.file("created.txt")));
    // Names that merely contain dots are ordinary names.
    EXPECT_EQ(contentsOf("..name"), "dots in a name");
    EXPECT_EQ(contentsOf("a..b"), "dots in a name");
    EXPECT_EQ(contentsOf("sub\\deeper.txt"), "deeper");
}

TEST_F(VfsProviderTest, LinksPlacedInTheFolderAreFollowed) {
    // A player may link a maze collection kept elsewhere into the content folder.
    files({{"collection/Cave.maze", "cave"}, {"root/sounds/drip.wav", "drip"}});
    ASSERT_EQ(symlink("../collection", dir.file("root/mazes").c_str()), 0);
    ASSERT_EQ(symlink("sounds/drip.wav", dir.file("root/alias.wav").c_str()), 0);
    mountFolder((dir.path() + "/root").c_str());
    EXPECT_EQ(listing("\\mazes\\"), Names{"Cave.maze"});
    EXPECT_EQ(contentsOf("MAZES\\cave.maze"), "cave");
    EXPECT_EQ(contentsOf("alias.wav"), "drip");
    EXPECT_EQ(listing("\\"), Names{"alias.wav"});
    EXPECT_FALSE(fileExists("mazes\\..\\..\\collection\\Cave.maze"));  // yet names never climb
}

TEST_F(VfsProviderTest, LeadingSeparatorStaysBelowTheRoot) {
    dir.write("root/mazes/one.maze", "1");
    mountFolder((dir.path() + "/root").c_str());
    EXPECT_EQ(listing("\\mazes\\"), Names{"one.maze"});
    EXPECT_EQ(listing("/"), Names{});  // the root holds folders only
    EXPECT_FALSE(fileExists("\\etc\\passwd"));
    EXPECT_FALSE(fileExists("/tmp"));
}

TEST_F(VfsProviderTest, TheRootItselfIsNeverChecked) {
    dir.write("root/inside.txt", "inside");
    dir.write("root/sub/x.txt", "x");
    mountFolder((dir.path() + "/root/sub/..").c_str());
    EXPECT_EQ(contentsOf("inside.txt"), "inside");
}

// A relative path of exactly `length` characters made of long folder names,
// ending with `leaf`; the folders are created below `base`.
std::string longRelative(const std::string& base, int length, const std::string& leaf) {
    std::string relative;
    while (static_cast<int>(relative.size() + leaf.size()) + 201 <= length) relative += std::string(200, 'd') + "/";
    relative += std::string(length - relative.size() - leaf.size(), 'e') + leaf;
    std::filesystem::create_directories(std::filesystem::path(base + "/" + relative).parent_path());
    return relative;
}

TEST_F(VfsProviderTest, PathsLongerThanTheBufferAreNotFound) {
    const std::string base = dir.path() + "/b";
    mountFolder(base.c_str());
    const int rootLength = static_cast<int>(base.size()) + 1;
    // A file whose full path is exactly the longest allowed.
    const std::string fits = longRelative(base, 2047 - rootLength, ".txt");
    dir.write("b/" + fits, "fits");
    EXPECT_EQ(contentsOf(fits.c_str()), "fits");
    EXPECT_TRUE(fileExists(fits.c_str()));
    // One character more: a cut path would open the file above, so nothing is found.
    const std::string tooLong = fits + "x";
    EXPECT_EQ(openFile(tooLong.c_str(), vfsModeRead), nullptr);
    EXPECT_FALSE(fileExists(tooLong.c_str()));
    EXPECT_EQ(openFile(tooLong.c_str(), vfsModeCreate), nullptr);

    // Listings leave room for their pattern: 2044 characters at most.
    const std::string folder = longRelative(base, 2044 - rootLength, "/");
    dir.write("b/" + folder + "listed.maze", "m");
    EXPECT_EQ(listing(folder.c_str()), Names{"listed.maze"});
    EXPECT_EQ(listing((folder + "/").c_str()), Names{});
}

// A provider scripted for the list operations: counts what it hands out.
struct ScriptedProvider : TVFSProvider {
    struct Stream : TVFSStream {
        Stream(bool ok, int* deaths) : deaths(deaths) { initialized = ok; }
        ~Stream() override { ++*deaths; }
        int read(void*, int) override { return 0; }
        int write(const void*, int) override { return 0; }
        int seek(int, int) override { return 0; }
        bool setSize(int) override { return false; }
        int* deaths;
    };
    ScriptedProvider(bool ready, bool opens, int* deaths) : opens(opens), deaths(deaths) { initialized = ready; }
    ~ScriptedProvider() override { ++*deaths; }
    TVFSStream* open(const char*, int) override { return new Stream(opens, deaths); }
    void list(const char*, NameList& names) override { names.add("scripted"); }
    bool exists(const char*) override { return opens; }
    bool opens;
    int* deaths;
};

TEST_F(VfsProviderTest, AddProviderDropsUninitializedProviders) {
    int deaths = 0;
    addProvider(new ScriptedProvider(false, true, &deaths));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(providerList().count(), 0);
    ScriptedProvider* kept = new ScriptedProvider(true, true, &deaths);
    addProvider(kept);
    EXPECT_EQ(providerList().count(), 1);
    EXPECT_EQ(providerList().itemAt(0), kept);
    providerList().clear();  // unmounting frees the mount point
    EXPECT_EQ(deaths, 2);
}

TEST_F(VfsProviderTest, OpenFileSkipsAndDestroysFailedStreams) {
    int deaths = 0;
    addProvider(new ScriptedProvider(true, false, &deaths));
    dir.write("real/file.txt", "real");
    mountFolder(dir.file("real").c_str());
    EXPECT_EQ(contentsOf("file.txt"), "real");
    EXPECT_EQ(deaths, 1);  // the scripted provider's failed stream
    EXPECT_TRUE(fileExists("file.txt"));
    EXPECT_EQ(listing("\\"), (Names{"file.txt", "scripted"}));  // the union in name order
    providerList().clear();
    EXPECT_EQ(deaths, 2);  // and the scripted provider itself
}

}  // namespace
