#pragma once
// The key codes the tests press, by the names they had in the key table's first days.
#include "input/keys.h"

constexpr int keyEscape = keyCode(Key::escape);
constexpr int keySpace = keyCode(Key::space);
constexpr int keyLeft = keyCode(Key::left);
constexpr int keyUp = keyCode(Key::up);
constexpr int keyRight = keyCode(Key::right);
constexpr int keyDown = keyCode(Key::down);
constexpr int keyPageUp = keyCode(Key::pageUp);
constexpr int keyPageDown = keyCode(Key::pageDown);
constexpr int keyHelp = keyCode(Key::f1);
constexpr int keyDrawing = keyCode(letterKey('B'));
constexpr int keyPause = keyCode(letterKey('P'));
constexpr int keyRepeat = keyCode(letterKey('R'));
constexpr int keyWhere = keyCode(letterKey('W'));
constexpr int keySilence = keyCode(letterKey('Z'));
