#pragma once
// The messages spoken lately, newest first, for the repeat key. The game records every
// message it speaks but the reward sounds; a repeat is spoken without being recorded
// again.
#include <deque>
#include <string>

// What one press of the repeat key finds.
struct HistoryStep {
    enum Kind {
        said,    // a message said before, in `message`
        none,    // nothing has been said yet
        oldest,  // the press stepped past the oldest message kept
    };
    Kind kind = none;
    std::string message;
};

class MessageHistory {
public:
    void record(const std::string& message);
    // What the repeat key finds when pressed at `now` (seconds, any steady clock): the
    // newest message, or, within repeatStepSeconds of the previous press, the message
    // one further back; past the oldest, `oldest`.
    HistoryStep stepBack(double now);
    void clear();
    const std::deque<std::string>& messages() const { return messages_; }

private:
    std::deque<std::string> messages_;  // newest first, at most messageHistoryLength
    int next_ = 0;                      // what a press within the step time says
    bool stepping_ = false;
    double lastPress_ = 0;
};
