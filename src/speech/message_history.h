#pragma once
// The messages spoken lately, newest first, for the repeat key. The game records every
// message it speaks but the reward sounds; a repeat is spoken without being recorded
// again.
#include <deque>
#include <string>

class MessageHistory {
public:
    void record(const std::string& message);
    // What the repeat key says when pressed at `now` (seconds, any steady clock): the
    // newest message, or, within repeatStepSeconds of the previous press, the message
    // one further back; past the oldest, "Oldest message". Empty: "No messages yet".
    std::string stepBack(double now);
    void clear();
    const std::deque<std::string>& messages() const { return messages_; }

private:
    std::deque<std::string> messages_;  // newest first, at most messageHistoryLength
    int next_ = 0;                      // what a press within the step time says
    bool stepping_ = false;
    double lastPress_ = 0;
};
