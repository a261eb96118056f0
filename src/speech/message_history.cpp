#include "speech/message_history.h"

#include "common/tuning.h"

void MessageHistory::record(const std::string& message) {
    if (message.empty()) return;  // the help of an entry that has none
    messages_.push_front(message);
    if (messages_.size() > static_cast<size_t>(messageHistoryLength)) messages_.pop_back();
    stepping_ = false;  // a new message: the next press starts from it
}

HistoryStep MessageHistory::stepBack(double now) {
    if (!stepping_ || now - lastPress_ > repeatStepSeconds) next_ = 0;
    stepping_ = true;
    lastPress_ = now;
    if (messages_.empty()) return HistoryStep{HistoryStep::none, ""};
    if (next_ >= static_cast<int>(messages_.size())) return HistoryStep{HistoryStep::oldest, ""};
    return HistoryStep{HistoryStep::said, messages_[next_++]};
}

void MessageHistory::clear() {
    messages_.clear();
    stepping_ = false;
}
