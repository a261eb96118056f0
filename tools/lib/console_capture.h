#pragma once
// The game's loader reports on standard output. The checker runs it with standard
// output diverted and reads the report back.
#include <functional>
#include <string>

std::string captureConsole(const std::function<void()>& work);
