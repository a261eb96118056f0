#pragma once
// The console: every line the program prints (trace lines, errors, device messages)
// goes through one sink. The sink is standard output unless a test or a tool installed
// its own; nothing else writes to standard output. Any thread may print: a sink's
// write is never entered by two threads at once.
#include <cstddef>
#include <string>

class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual void write(const char* text, size_t length) = 0;
};

// Prints a printf-style text (its own line ends included, as the caller writes them).
void consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints a text as it is.
void consoleWrite(const std::string& text);

// Installs a sink (not owned); null goes back to standard output. Returns the sink it
// replaces (null: standard output).
ConsoleSink* setConsoleSink(ConsoleSink* sink);

// Keeps everything printed while it is alive, in place of the sink that was installed;
// puts that one back when it dies. Captures nest.
class ConsoleCapture : public ConsoleSink {
public:
    ConsoleCapture();
    ~ConsoleCapture() override;
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    void write(const char* text, size_t length) override;
    // What was printed so far; the capture goes on.
    std::string text() const;

private:
    ConsoleSink* previous_;
    std::string text_;
};
