// Front focus: how much quieter and duller a maze sound is by the angle it is heard from,
// and when the focus is on.
#include <gtest/gtest.h>

#include <cmath>

#include "common/settings.h"
#include "hearing/front_focus.h"

namespace {

constexpr double pi = 3.14159265358979323846;

double db(double amplitude) { return 20 * std::log10(amplitude); }

TEST(FrontFocus, AheadFullToTheSideSomewhatBehindClearlyQuieterAndDuller) {
    struct Case {
        double degrees;
        double levelDb;
        double highDb;  // further, above about 5 kHz
    } cases[] = {
        {0, 0, 0}, {90, -4, -3}, {-90, -4, -3}, {180, -10, -12}, {-180, -10, -12}, {270, -4, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const FocusGains gains = focusGains(c.degrees * pi / 180, 3.0);
        EXPECT_NEAR(db(gains.gain), c.levelDb, 1e-9);
        EXPECT_NEAR(db(gains.gainHF), c.highDb, 1e-9);
    }
    // Turning away, the sound only ever gets quieter and duller.
    FocusGains last = focusGains(0, 3.0);
    for (int degrees = 1; degrees <= 180; ++degrees) {
        const FocusGains now = focusGains(degrees * pi / 180, 3.0);
        EXPECT_LT(now.gain, last.gain) << degrees;
        EXPECT_LE(now.gainHF, last.gainHF) << degrees;
        last = now;
    }
}

// A sound at the listener has no side: its focus fades out within a cell.
TEST(FrontFocus, ASoundAtTheListenerIsNotFocused) {
    EXPECT_DOUBLE_EQ(focusGains(pi, 0).gain, 1.0);
    EXPECT_DOUBLE_EQ(focusGains(pi, 0).gainHF, 1.0);
    EXPECT_GT(focusGains(pi, 0.5).gain, focusGains(pi, 1.0).gain);
    EXPECT_DOUBLE_EQ(focusGains(pi, 1.0).gain, focusGains(pi, 7.0).gain);
}

// Facing the other way at once (the heading itself turns over a few frames): the level
// still glides, no frame covering half of the way; the glide arrives and stays.
TEST(FrontFocus, TheGainsGlideToANewAngleAndArrive) {
    FrontFocus focus(2);
    const double dt = 1.0 / 60;
    const FocusGains ahead = focus.follow(1, 0, 0, 3, dt);
    EXPECT_DOUBLE_EQ(ahead.gain, 1.0) << "the first hearing is placed at once";
    const double behind = focusGains(pi, 3).gain;
    double last = ahead.gain;
    int frames = 0;
    while (last != behind && frames < 120) {
        const double now = focus.follow(1, pi, 0, 3, dt).gain;
        EXPECT_LE(last - now, 0.45 * (1 - behind)) << "frame " << frames;
        EXPECT_LE(now, last);
        last = now;
        ++frames;
    }
    EXPECT_EQ(last, behind);
    EXPECT_GT(frames, 6) << "no jump";
    EXPECT_LT(frames, 60) << "arrives within a second";
    EXPECT_EQ(focus.follow(0, pi, 0, 3, dt).gain, behind) << "each sound glides on its own";
}

TEST(FrontFocus, OnWithSpeakersAndMonoByDefaultAndAsChosen) {
    struct Case {
        const char* output;
        const char* hrtf;
        const char* focus;
        bool on;
    } cases[] = {
        {"headphones", "on", "auto", false}, {"headphones", "off", "auto", true}, {"speakers", "on", "auto", true},
        {"mono", "on", "auto", true},        {"headphones", "on", "on", true},    {"mono", "on", "off", false},
        {"speakers", "on", "off", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output) + " hrtf " + c.hrtf + " focus " + c.focus);
        resetSettings();
        ASSERT_TRUE(setSetting(Setting::output, c.output));
        ASSERT_TRUE(setSetting(Setting::hrtf, c.hrtf));
        ASSERT_TRUE(setSetting(Setting::focus, c.focus));
        EXPECT_EQ(frontFocusEnabled(), c.on);
    }
    resetSettings();
}

}  // namespace
