#include "speech/message_history.h"

#include "common/tuning.h"

void MessageHistory::record(const std::string& message) {
    if (message.empty()) return;  // the help of an entry that has none
    messages_.push_front(message);
    if (messages_.size() > static_cast<size_t>(messageHistoryLength)) messages_.pop_back();
    stepping_ = false;  // a new message: the next press starts from it
}

std::string MessageHistory::stepBack(double now) {
    if (!stepping_ || now - lastPress_ > repeatStepSeconds) next_ = 0;
    stepping_ = true;
    lastPress_ = now;
    if (messages_.empty()) return "No messages yet";
    if (next_ >= static_cast<int>(messages_.size())) return "Oldest message";
    return messages_[next_++];
}

void MessageHistory::clear() {
    messages_.clear();
    stepping_ = false;
}
