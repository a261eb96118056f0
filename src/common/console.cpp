#include "common/console.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

// Standard output, line buffered by the shell so that a pipe sees each line at once.
class StandardOutput : public ConsoleSink {
public:
    void write(const char* text, size_t length) override {
        std::fwrite(text, 1, length, stdout);
    }
};

std::mutex& consoleLock() {
    static std::mutex lock;
    return lock;
}

ConsoleSink*& installedSink() {
    static ConsoleSink* sink = nullptr;
    return sink;
}

void writeLocked(const char* text, size_t length) {
    static StandardOutput standardOutput;
    std::lock_guard<std::mutex> hold(consoleLock());
    ConsoleSink* sink = installedSink();
    (sink != nullptr ? *sink : standardOutput).write(text, length);
}

}  // namespace

void consolePrint(const char* format, ...) {
    char small[512];
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(length) < sizeof small) {
        va_end(again);
        writeLocked(small, static_cast<size_t>(length));
        return;
    }
    std::vector<char> large(static_cast<size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    writeLocked(large.data(), static_cast<size_t>(length));
}

void consoleWrite(const std::string& text) { writeLocked(text.data(), text.size()); }

ConsoleSink* setConsoleSink(ConsoleSink* sink) {
    std::lock_guard<std::mutex> hold(consoleLock());
    ConsoleSink* previous = installedSink();
    installedSink() = sink;
    return previous;
}

ConsoleCapture::ConsoleCapture() : previous_(setConsoleSink(this)) {}

ConsoleCapture::~ConsoleCapture() { setConsoleSink(previous_); }

void ConsoleCapture::write(const char* text, size_t length) { text_.append(text, length); }

std::string ConsoleCapture::text() const {
    std::lock_guard<std::mutex> hold(consoleLock());
    return text_;
}
