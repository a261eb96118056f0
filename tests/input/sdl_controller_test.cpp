// The real controller layer on SDL2. This machine has no controller; SDL's virtual
// joystick gives a real SDL device with axes and rumble (it has no haptic effects).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "common/console.h"
#include "input/controller_backends.h"
#include "input/force_joystick.h"
#include "support/paths.h"


namespace {

struct Rumble {
    Uint16 low;
    Uint16 high;
    bool operator==(const Rumble& o) const { return low == o.low && high == o.high; }
};

std::ostream& operator<<(std::ostream& os, const Rumble& r) {
    return os << "(" << r.low << ", " << r.high << ")";
}

int SDLCALL recordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<std::vector<Rumble>*>(userdata)->push_back({low, high});
    return 0;
}

// Keeps SDL's joystick subsystem up for the test and attaches one virtual
// controller with two axes, rumbling into `rumbles` when canRumble.
class VirtualPad {
public:
    explicit VirtualPad(bool canRumble) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        up_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 2;
        desc.nbuttons = 1;
        desc.name = "veldo test pad";
        desc.userdata = &rumbles;
        if (canRumble) desc.Rumble = recordRumble;
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) handle_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() {
        unplug();
        if (up_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    bool attached() const { return up_ && handle_; }
    void setAxes(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(handle_, 0, x);
        SDL_JoystickSetVirtualAxis(handle_, 1, y);
    }
    // SDL passes on only a change of strength: a bump equal to the running one
    // just lasts longer.
    void stopRumble() {
        SDL_JoystickRumble(handle_, 0, 0, 0);
        rumbles.clear();
    }
    void unplug() {
        if (handle_) SDL_JoystickClose(handle_);
        handle_ = nullptr;
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

    std::vector<Rumble> rumbles;

private:
    bool up_ = false;
    int index_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

bool realControllerAttached() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    bool any = SDL_NumJoysticks() > 0;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return any;
}

}  // namespace

TEST(SdlController, WithNothingAttachedSetUpReportsNoJoystick) {
    if (realControllerAttached()) GTEST_SKIP() << "a controller is attached to this machine";
    ForceJoystick joystick;
    ConsoleCapture out;
    EXPECT_FALSE(joystick.setUp(nullptr));
    EXPECT_EQ(out.text(), "No Joystick Found.\n");
}

TEST(SdlController, LeavesInterruptAndTerminateToTheProgram) {
    // In a fresh process: SDL, once initialised, keeps its hints and handlers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ForceJoystick joystick;
            joystick.setUp(nullptr);
            std::raise(SIGINT);
            std::exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(
        {
            ForceJoystick joystick;
            joystick.setUp(nullptr);
            std::raise(SIGTERM);
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST(SdlController, AControllerWithoutForceFeedbackIsNotUsed) {
    VirtualPad pad(false);
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ForceJoystick joystick;
    ConsoleCapture out;
    EXPECT_FALSE(joystick.setUp(nullptr));
    EXPECT_EQ(out.text(), "No Joystick Found.\n");
}

TEST(SdlController, RumblePadAxesAreRescaledToPlusMinusOne) {
    VirtualPad pad(true);
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ForceJoystick joystick;
    ConsoleCapture out;
    ASSERT_TRUE(joystick.setUp(nullptr));
    const struct {
        Sint16 raw;
        double scaled;
    } cases[] = {
        {-32768, -1.0}, {32767, 1.0}, {0, 0.0}, {-1, 0.0}, {16384, 0.5}, {-16384, -0.5},
        {3277, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        pad.setAxes(c.raw, static_cast<Sint16>(c.raw == -32768 ? 32767 : -c.raw));
        joystick.poll();
        EXPECT_DOUBLE_EQ(joystick.getAxes().x, c.scaled);
        EXPECT_DOUBLE_EQ(joystick.getAxes().y, c.raw == -32768 ? 1.0 : -c.scaled);
    }
    EXPECT_EQ(out.text(), "");
}

TEST(SdlController, RumblePadBumpsOnTheMotorOfTheWallsSide) {
    VirtualPad pad(true);
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ForceJoystick joystick;
    ASSERT_TRUE(joystick.setUp(nullptr));
    const Uint16 strength = 41942;  // 0.8 * 0.8 of full scale
    const struct {
        int code;
        Rumble rumble;
    } cases[] = {
        {0, {strength, 0}},        {1, {0, strength}},        {2, {strength, strength}},
        {3, {strength, strength}}, {7, {strength, strength}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        pad.stopRumble();
        EXPECT_EQ(joystick.bump(c.code), 0);
        EXPECT_EQ(pad.rumbles, std::vector<Rumble>{c.rumble});
    }
}

TEST(SdlController, RumbleStopsByItself) {
    VirtualPad pad(true);
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ForceJoystick joystick;
    ASSERT_TRUE(joystick.setUp(nullptr));
    joystick.bump(1);
    joystick.poll();
    ASSERT_FALSE(pad.rumbles.empty());
    EXPECT_EQ(pad.rumbles.back(), (Rumble{0, 41942}));  // still running right after
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    joystick.poll();
    EXPECT_EQ(pad.rumbles.back(), (Rumble{0, 0}));
}

TEST(SdlController, UnpluggedPadReadsZeroAndIsTakenUpAgainWhenBack) {
    auto pad = std::make_unique<VirtualPad>(true);
    ASSERT_TRUE(pad->attached()) << SDL_GetError();
    double now = 0;
    ForceJoystick joystick(makeSdlController(), [&now] { return now; });
    ASSERT_TRUE(joystick.setUp(nullptr));
    pad->setAxes(32767, 0);
    joystick.poll();
    ASSERT_DOUBLE_EQ(joystick.getAxes().x, 1.0);

    // Keep SDL up across the pad's removal, as the game does.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    pad.reset();
    {
        ConsoleCapture out;
        joystick.poll();
        EXPECT_EQ(out.text(), "Can't poll joystick device.\n");
    }
    EXPECT_EQ(joystick.getAxes().x, 0.0);

    pad = std::make_unique<VirtualPad>(true);
    ASSERT_TRUE(pad->attached()) << SDL_GetError();
    pad->setAxes(-16384, 0);
    ConsoleCapture out;
    now = 0.5;
    joystick.poll();  // too soon to look
    EXPECT_EQ(joystick.getAxes().x, 0.0);
    now = 1.0;
    joystick.poll();
    EXPECT_DOUBLE_EQ(joystick.getAxes().x, -0.5);
    EXPECT_EQ(out.text(), "Can't poll joystick device.\n");
    pad->rumbles.clear();
    EXPECT_EQ(joystick.bump(0), 0);
    EXPECT_EQ(pad->rumbles.size(), 1u);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}
