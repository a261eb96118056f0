#pragma once
// A real speech-dispatcher started by the test on a private socket, with a private
// HOME and configuration: the espeak-ng output module and libao's null driver, so it
// runs with no sound card and sends begin, end and cancel notifications as on a
// desktop. While it lives, SPEECHD_ADDRESS points libspeechd at it.
#include <sys/types.h>

#include <string>

#include "support/paths.h"

class PrivateSpeechDispatcher {
public:
    // logLevel 5 makes the daemon log every command a client sends (see log()).
    explicit PrivateSpeechDispatcher(int logLevel = 1);
    ~PrivateSpeechDispatcher();  // stops the daemon (and its module) and waits for it
    PrivateSpeechDispatcher(const PrivateSpeechDispatcher&) = delete;
    PrivateSpeechDispatcher& operator=(const PrivateSpeechDispatcher&) = delete;

    // True once the daemon listens on its socket (waited for at construction).
    bool ready() const { return ready_; }
    const std::string& socketPath() const { return socket_; }
    // SIGKILL, as a crash would end it; waits until the process is gone.
    void kill();
    // The daemon's own log lines, for failure messages.
    std::string log() const;

private:
    testsupport::TempDir dir_;
    std::string socket_;
    pid_t pid_ = -1;
    pid_t group_ = -1;
    bool ready_ = false;
};

// Points SPEECHD_ADDRESS at `socketPath` while alive, then restores it.
class ScopedSpeechdAddress {
public:
    explicit ScopedSpeechdAddress(const std::string& socketPath);
    ~ScopedSpeechdAddress();

private:
    std::string old_;
    bool had_ = false;
};
