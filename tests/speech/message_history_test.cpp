// The repeat key's history: order, its end, the 3 s stepping, what is recorded.
#include <gtest/gtest.h>

#include <string>

#include "speech/message_history.h"


namespace {

// What a press finds, as the test writes it: the message, "(none)" or "(oldest)".
std::string step(MessageHistory& history, double now) {
    const HistoryStep found = history.stepBack(now);
    switch (found.kind) {
        case HistoryStep::none: return "(none)";
        case HistoryStep::oldest: return "(oldest)";
        default: return found.message;
    }
}

TEST(MessageHistory, StepsBackThroughTheLastTwentyThenSaysOldest) {
    MessageHistory history;
    EXPECT_EQ(step(history, 0), "(none)");
    for (int i = 1; i <= 22; ++i) history.record("message " + std::to_string(i));
    double now = 100;
    for (int i = 22; i >= 3; --i, now += 2.9) EXPECT_EQ(step(history, now), "message " + std::to_string(i));
    EXPECT_EQ(step(history, now), "(oldest)");
    EXPECT_EQ(step(history, now + 1), "(oldest)");
    // A pause longer than 3 s starts again from the newest.
    EXPECT_EQ(step(history, now + 4.5), "message 22");
    EXPECT_EQ(step(history, now + 5), "message 21");
    // A new message does too, however soon.
    history.record("fresh");
    EXPECT_EQ(step(history, now + 5.5), "fresh");
    EXPECT_EQ(step(history, now + 6), "message 22");
}

TEST(MessageHistory, ThreeSecondsExactlyStillSteps) {
    MessageHistory history;
    history.record("older");
    history.record("newer");
    EXPECT_EQ(step(history, 10), "newer");
    EXPECT_EQ(step(history, 13), "older");
    EXPECT_EQ(step(history, 16.01), "newer");
}

}  // namespace
