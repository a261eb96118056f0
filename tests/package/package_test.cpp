// The two packages built from this build tree, installed the way a player installs
// them, and each installed game run from an unrelated folder: it finds its content,
// speaks its greeting, and lists the shipped mazes together with one from the
// player's own mazes folder, which it also loads; and speaks German from the catalogs
// installed with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/paths.h"

using testsupport::Game;
using testsupport::GameLaunch;
using testsupport::loudestSample;
using testsupport::readFile;
using testsupport::run;
using testsupport::TempDir;

namespace {

const char* const greeting = "speech event: Use up and down to list choices, and right to select\n";

bool isFile(const std::string& path) { return run("test -f '" + path + "' && echo yes") == "yes\n"; }

// Width and height of a PNG from its header.
std::pair<int, int> pngSize(const std::string& path) {
    const std::string data = readFile(path);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
    auto number = [&](size_t at) {
        return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
               (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
    };
    return {static_cast<int>(number(16)), static_cast<int>(number(20))};
}

// Both packages, made once for every case.
class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        packages = new TempDir;
        cpackOutput = run("cd '" + testsupport::buildDir() + "' && cpack -G 'DEB;TGZ' -B '" + packages->path() +
                          "' 2>&1; echo status $?");
        deb = run("ls " + packages->path() + "/*.deb 2>/dev/null | head -n1");
        tarball = run("ls " + packages->path() + "/*.tar.gz 2>/dev/null | head -n1");
        for (std::string* path : {&deb, &tarball})
            while (!path->empty() && path->back() == '\n') path->pop_back();
        run("mkdir -p '" + packages->file("root") + "' '" + packages->file("unpacked") + "'");
        if (!deb.empty()) run("dpkg -x '" + deb + "' '" + packages->file("root") + "'");
        if (!tarball.empty()) run("tar -xzf '" + tarball + "' -C '" + packages->file("unpacked") + "'");
    }
    static void TearDownTestSuite() {
        delete packages;
        packages = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(cpackOutput.find("status 0\n"), std::string::npos) << cpackOutput;
        ASSERT_FALSE(deb.empty()) << cpackOutput;
        ASSERT_FALSE(tarball.empty()) << cpackOutput;
    }

    // The installed prefixes: /usr of the .deb, and the tarball's top folder.
    static std::string debPrefix() { return packages->file("root/usr"); }
    static std::string tarballPrefix() {
        std::string top = run("ls -d " + packages->file("unpacked") + "/*/ | head -n1");
        while (!top.empty() && (top.back() == '\n' || top.back() == '/')) top.pop_back();
        return top;
    }

    static TempDir* packages;
    static std::string cpackOutput, deb, tarball;
};
TempDir* PackageTest::packages = nullptr;
std::string PackageTest::cpackOutput, PackageTest::deb, PackageTest::tarball;

TEST_F(PackageTest, DebianPackageIsLintianCleanAndDeclaresItsDependencies) {
    const std::string report = run("lintian --no-tag-display-limit '" + deb + "' 2>&1");
    for (size_t at = 0; at < report.size();) {
        size_t end = report.find('\n', at);
        const std::string line = report.substr(at, end == std::string::npos ? std::string::npos : end - at);
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
        at = end == std::string::npos ? report.size() : end + 1;
    }
    const std::string depends = run("dpkg-deb -f '" + deb + "' Depends");
    for (const char* library : {"espeak-ng-data", "libopenal1", "libespeak-ng1", "libspeechd2", "libsdl2",
                                "libsndfile1", "libglut"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    }
    EXPECT_EQ(run("dpkg-deb -f '" + deb + "' Section"), "games\n");
}

TEST_F(PackageTest, InstalledFilesInBothPackages) {
    for (const std::string& prefix : {debPrefix(), tarballPrefix()}) {
        SCOPED_TRACE(prefix);
        for (const char* file : {"bin/veldo", "games/veldo", "bin/veldo-check", "bin/veldo-generate", "bin/veldo-picture",
                                 "share/veldo/base/qfont.tga", "share/veldo/base/mazes/1_First_steps.maze",
                                 "share/veldo/base/sounds/bell.wav", "share/man/man6/veldo.6.gz",
                                 "share/doc/veldo/copyright"}) {
            EXPECT_TRUE(isFile(prefix + "/" + file)) << file;
        }
        const std::string desktop = readFile(prefix + "/share/applications/veldo.desktop");
        EXPECT_NE(desktop.find("\nCategories=Game;"), std::string::npos) << desktop;
        EXPECT_NE(desktop.find("\nKeywords="), std::string::npos) << desktop;
        EXPECT_NE(desktop.find("accessibility"), std::string::npos) << desktop;
        EXPECT_NE(desktop.find("\nIcon=veldo\n"), std::string::npos) << desktop;
        for (int size : {64, 128}) {
            const std::string icon = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                                     std::to_string(size) + "/apps/veldo.png";
            EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
        }
        const std::string manual = run("gzip -dc '" + prefix + "/share/man/man6/veldo.6.gz'");
        EXPECT_EQ(manual.rfind(".TH VELDO 6", 0), 0u) << manual.substr(0, 80);
        EXPECT_NE(manual.find("veldo/mazes"), std::string::npos);
        EXPECT_NE(manual.find("VELDO_LANGUAGE"), std::string::npos);
    }
}

// The translations: both catalogs of every language, the desktop entry's name and
// comment in each, and the AppStream metainfo, translated and valid.
TEST_F(PackageTest, BothPackagesCarryTheTranslations) {
    for (const std::string& prefix : {debPrefix(), tarballPrefix()}) {
        SCOPED_TRACE(prefix);
        for (const char* language : {"de", "fr", "es", "pt_BR"}) {
            for (const char* domain : {"veldo", "veldo-mazes"}) {
                const std::string catalog =
                    prefix + "/share/locale/" + language + "/LC_MESSAGES/" + domain + ".mo";
                EXPECT_TRUE(isFile(catalog)) << catalog;
                EXPECT_NE(run("msgunfmt '" + catalog + "' | grep -c msgid"), "0\n") << catalog;
            }
            const std::string desktop = readFile(prefix + "/share/applications/veldo.desktop");
            for (const char* key : {"Comment", "GenericName", "Keywords"})
                EXPECT_NE(desktop.find(std::string("\n") + key + "[" + language + "]="), std::string::npos)
                    << key << "[" << language << "] in\n" << desktop;
        }
        const std::string metainfo = prefix + "/share/metainfo/invalid.veldo.Veldo.metainfo.xml";
        const std::string component = readFile(metainfo);
        EXPECT_NE(component.find("<control>keyboard</control>"), std::string::npos) << component;
        EXPECT_NE(component.find("<content_rating type=\"oars-1.1\""), std::string::npos);
        EXPECT_NE(component.find("xml:lang=\"de\""), std::string::npos);
        const std::string validation = run("appstreamcli validate --no-net '" + metainfo + "' 2>&1; echo status $?");
        EXPECT_NE(validation.find("status 0\n"), std::string::npos) << validation;
    }
    EXPECT_NE(run("dpkg-deb -c '" + deb + "'").find("./usr/share/locale/de/LC_MESSAGES/veldo.mo"), std::string::npos);
}

// The installed game from each package: greeting heard, shipped and own mazes listed
// and the own maze loaded.
TEST_F(PackageTest, InstalledGameRunsFromAnUnrelatedFolder) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under Xvfb (tests/run_with_xvfb.sh)";
    unsetenv("VELDO_BASE");
    for (const std::string& prefix : {debPrefix(), tarballPrefix()}) {
        SCOPED_TRACE(prefix);
        TempDir dir;
        dir.write("data/veldo/mazes/7_My_own_hall.maze",
                  readFile(testsupport::sourceDir() + "/tests/fixtures/app/e2e/Long_Hall.maze"));
        dir.write("elsewhere/notes.txt", "no base folder here");
        GameLaunch launch;
        launch.program = prefix + "/bin/veldo";
        launch.workingFolder = dir.file("elsewhere");
        launch.environment = {{"XDG_DATA_HOME", dir.file("data")},
                              {"XDG_CONFIG_HOME", dir.file("config")},
                              {"HOME", dir.file("home")},
                              {"VELDO_SPEECH", "espeak"}};
        Game game(dir, launch);
        ASSERT_NE(game.waitFor("speech event: Load Maze\n"), std::string::npos)
            << game.console() << readFile(dir.file("errors.txt"));
        EXPECT_NE(game.console().find(greeting), std::string::npos);
        // Heard: the greeting went through the voice to the sound device.
        ASSERT_NE(game.waitFor("deleting sound event Use up and down to list choices, and right to select"),
                  std::string::npos)
            << game.console();
        EXPECT_GT(loudestSample(game.wavePath()), 0.03);
        ASSERT_TRUE(game.placeWindow());

        // Into the maze list, then down through all of it.
        size_t mark = game.console().size();
        game.menuKey("Right");
        ASSERT_NE(game.waitFor("speech event: 1 First steps\n", mark, 10), std::string::npos) << game.console();
        for (const char* next : {"2 The turn", "3 Garden house", "4 Old mill", "5 Courtyards",
                                 "6 Great labyrinth", "7 My own hall"}) {
            game.menuKey("Down");
            ASSERT_NE(game.waitFor(std::string("speech event: ") + next + "\n", mark, 10), std::string::npos)
                << next << "\n" << game.console();
        }
        // The player's maze loads from the player's folder.
        mark = game.console().size();
        game.menuKey("Right");
        ASSERT_NE(game.waitFor("speech event: loading maze named 7 My own hall\n", mark, 10), std::string::npos)
            << game.console();
        ASSERT_NE(game.waitFor("speech event: Walk east to the door.\n", mark, 10), std::string::npos)
            << game.console();
        EXPECT_EQ(game.console().find("not found"), std::string::npos) << game.console();
        game.quitFromMaze();
        EXPECT_EQ(game.waitExit(10), 0) << game.console();
    }
}

// The installed game from the .deb with LANGUAGE=de: its words and its shipped mazes'
// titles in German, from the catalogs installed beside it.
TEST_F(PackageTest, InstalledGameSpeaksGerman) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under Xvfb (tests/run_with_xvfb.sh)";
    unsetenv("VELDO_BASE");
    TempDir dir;
    dir.write("elsewhere/notes.txt", "no base folder here");
    GameLaunch launch;
    launch.program = debPrefix() + "/bin/veldo";
    launch.workingFolder = dir.file("elsewhere");
    launch.environment = {{"XDG_DATA_HOME", dir.file("data")},
                          {"HOME", dir.file("home")},
                          {"VELDO_SPEECH", "espeak"},
                          {"LANGUAGE", "de"}};
    Game game(dir, launch);
    ASSERT_NE(game.waitFor("speech event: Labyrinth laden\n"), std::string::npos)
        << game.console() << readFile(dir.file("errors.txt"));
    EXPECT_NE(game.console().find("speech event: Mit hoch und runter gehst du die Auswahl durch, mit rechts wählst "
                                  "du aus\n"),
              std::string::npos)
        << game.console();
    ASSERT_TRUE(game.placeWindow());
    const size_t mark = game.console().size();
    game.menuKey("Right");
    ASSERT_NE(game.waitFor("speech event: 1 Erste Schritte\n", mark, 10), std::string::npos) << game.console();
    EXPECT_GT(loudestSample(game.wavePath()), 0.03);
    game.hold("Escape", 0.1);
    EXPECT_EQ(game.waitExit(10), 0) << game.console();
}

}  // namespace
