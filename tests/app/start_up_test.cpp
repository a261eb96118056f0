// Start-up speaks before it draws: the menu is built and the greeting started before the
// window system is first touched; the window, the GL driver and the first picture come
// while it plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/game_state.h"
#include "app/shell.h"
#include "app/window_system.h"
#include "shell_doubles.h"
#include "speech/speech_event.h"
#include "speech/speech_queue.h"
#include "support/paths.h"

namespace {

// The window system as start-up meets it: each step says on standard error what the
// speech queue holds at that moment. Its main loop returns at once.
class WatchingWindowSystem : public RealWindowSystem {
public:
    void init(int*, char**) override { report("init"); }
    void createWindow() override { report("window"); }
    void registerCallbacks() override {}
    void enterMainLoop() override {}

private:
    static void report(const char* step) {
        const auto& events = speechQueue().events();
        std::fprintf(stderr, "%s: %s%s\n", step, events.empty() ? "(nothing)" : events.front()->text.c_str(),
                     !events.empty() && events.front()->started ? " (started)" : "");
    }
};

class StartUpTest : public ShellTest {};

// The whole start-up, no voice (the queue still starts its messages) and a sound device
// that plays nothing, then the main loop's return and shutdown.
[[noreturn]] void startWatched(const std::string& config) {
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("VELDO_SPEECH", "none", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    static WatchingWindowSystem watching;
    setWindowSystem(&watching);
    char name[] = "veldo";
    char* argv[] = {name, nullptr};
    std::exit(runVeldo(1, argv));
}

TEST_F(StartUpTest, TheGreetingHasStartedBeforeTheWindowSystemIsTouched) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    EXPECT_EXIT(startWatched(dir.path()), ::testing::ExitedWithCode(0),
        "init: Use up and down to list choices, and right to select \\(started\\)\n"
        "window: Use up and down to list choices, and right to select \\(started\\)\n");
}

}  // namespace
