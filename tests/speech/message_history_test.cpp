// The repeat key's history: order, its end, the 3 s stepping, what is recorded.
#include <gtest/gtest.h>

#include <string>

#include "speech/message_history.h"


namespace {

TEST(MessageHistory, StepsBackThroughTheLastTwentyThenSaysOldest) {
    MessageHistory history;
    EXPECT_EQ(history.stepBack(0), "No messages yet");
    for (int i = 1; i <= 22; ++i) history.record("message " + std::to_string(i));
    double now = 100;
    for (int i = 22; i >= 3; --i, now += 2.9) EXPECT_EQ(history.stepBack(now), "message " + std::to_string(i));
    EXPECT_EQ(history.stepBack(now), "Oldest message");
    EXPECT_EQ(history.stepBack(now + 1), "Oldest message");
    // A pause longer than 3 s starts again from the newest.
    EXPECT_EQ(history.stepBack(now + 4.5), "message 22");
    EXPECT_EQ(history.stepBack(now + 5), "message 21");
    // A new message does too, however soon.
    history.record("fresh");
    EXPECT_EQ(history.stepBack(now + 5.5), "fresh");
    EXPECT_EQ(history.stepBack(now + 6), "message 22");
}

TEST(MessageHistory, ThreeSecondsExactlyStillSteps) {
    MessageHistory history;
    history.record("older");
    history.record("newer");
    EXPECT_EQ(history.stepBack(10), "newer");
    EXPECT_EQ(history.stepBack(13), "older");
    EXPECT_EQ(history.stepBack(16.01), "newer");
}

}  // namespace
