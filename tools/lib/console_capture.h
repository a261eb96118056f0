#pragma once
// The game's loader reports on the console. The checker runs it with a capturing
// console sink and reads the report back.
#include <functional>
#include <string>

std::string captureConsole(const std::function<void()>& work);
