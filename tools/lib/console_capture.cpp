#include "console_capture.h"

#include "common/console.h"

std::string captureConsole(const std::function<void()>& work) {
    ConsoleCapture capture;
    work();
    return capture.text();
}
