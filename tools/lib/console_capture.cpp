#include "console_capture.h"

#include <cstdio>
#include <iostream>
#include <sys/mman.h>
#include <unistd.h>

std::string captureConsole(const std::function<void()>& work) {
    std::cout.flush();
    std::fflush(stdout);
    // A file in memory: a temporary file on disk costs a disk write for every capture.
    const int memory = memfd_create("veldo-console", MFD_CLOEXEC);
    FILE* sink = memory >= 0 ? fdopen(memory, "w+") : nullptr;
    if (!sink && memory >= 0) close(memory);
    if (!sink) sink = std::tmpfile();
    const int saved = sink ? dup(STDOUT_FILENO) : -1;
    if (saved < 0) {
        if (sink) std::fclose(sink);
        work();  // cannot divert: let the lines through rather than skip the work
        return "";
    }
    dup2(fileno(sink), STDOUT_FILENO);
    work();
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string text;
    std::rewind(sink);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, sink)) > 0) text.append(buffer, n);
    std::fclose(sink);
    return text;
}
