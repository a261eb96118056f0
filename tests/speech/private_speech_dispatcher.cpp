#include "speech/private_speech_dispatcher.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the child to end, at most `seconds`; true when it has.
bool reaped(pid_t pid, double seconds) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < end);
    return false;
}

bool isSocket(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

PrivateSpeechDispatcher::PrivateSpeechDispatcher(int logLevel) {
    socket_ = dir_.file("speechd.sock");
    dir_.write("config/speechd.conf",
               "LogLevel " + std::to_string(logLevel) + "\n"
               "AudioOutputMethod \"libao\"\n"
               "DefaultModule espeak-ng\n"
               "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n");
    dir_.write("config/modules/espeak-ng.conf", "");
    dir_.write("home/.libao", "default_driver=null\n");
    dir_.write("log/.keep", "");
    dir_.write("runtime/.keep", "");
    const std::string home = dir_.file("home");

    pid_ = fork();
    if (pid_ == 0) {
        // Its own process group, so that kill() reaches the output module too.
        setpgid(0, 0);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir_.file("runtime").c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir_.file("home/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", dir_.file("home/.cache").c_str(), 1);
        if (!freopen(dir_.file("log/console.txt").c_str(), "w", stdout) ||
            !freopen(dir_.file("log/errors.txt").c_str(), "w", stderr))
            _exit(127);
        execlp("speech-dispatcher", "speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket",
               "-S", socket_.c_str(), "-C", dir_.file("config").c_str(), "-L",
               dir_.file("log").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) return;
    setpgid(pid_, pid_);
    group_ = pid_;
    // The espeak-ng module lists its voices before the socket appears: seconds.
    auto end = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < end) {
        if (isSocket(socket_)) {
            ready_ = true;
            return;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PrivateSpeechDispatcher::~PrivateSpeechDispatcher() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!reaped(pid_, 10)) {
            ::kill(pid_, SIGKILL);
            reaped(pid_, 10);
        }
    }
    // An output module that outlived its daemon.
    if (group_ > 0) ::kill(-group_, SIGKILL);
}

void PrivateSpeechDispatcher::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    reaped(pid_, 10);
    pid_ = -1;
}

std::string PrivateSpeechDispatcher::log() const {
    return testsupport::readFile(dir_.file("log/errors.txt")) +
           testsupport::readFile(dir_.file("log/speech-dispatcher.log"));
}

ScopedSpeechdAddress::ScopedSpeechdAddress(const std::string& socketPath) {
    if (const char* old = std::getenv("SPEECHD_ADDRESS")) {
        had_ = true;
        old_ = old;
    }
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + socketPath).c_str(), 1);
}

ScopedSpeechdAddress::~ScopedSpeechdAddress() {
    if (had_)
        setenv("SPEECHD_ADDRESS", old_.c_str(), 1);
    else
        unsetenv("SPEECHD_ADDRESS");
}
