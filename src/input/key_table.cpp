#include "input/key_table.h"

#include "common/tuning.h"

namespace {

bool validCode(int code) { return code >= 0 && code <= 255; }

int characterCode(unsigned char character) {
    if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
    return character;
}

}  // namespace

void KeyTable::keyPressed(int code) {
    if (!validCode(code)) return;
    keyFlags_[code] = 1;
    latched_[code] = 1;
}

void KeyTable::keyReleased(int code) {
    if (validCode(code)) keyFlags_[code] = 0;
}

bool KeyTable::isKeyDown(int code) const {
    return validCode(code) && (keyFlags_[code] != 0 || latched_[code] != 0);
}

bool KeyTable::takeKey(int code) {
    if (!validCode(code)) return false;
    bool wasDown = keyFlags_[code] != 0 || latched_[code] != 0;
    keyFlags_[code] = 0;
    latched_[code] = 0;
    return wasDown;
}

void KeyTable::endFrame() {
    for (unsigned char& latch : latched_) latch = 0;
}

void KeyTable::releaseAll() {
    for (unsigned char& flag : keyFlags_) flag = 0;
    endFrame();
}

KeyTable& keyTable() {
    static KeyTable table;
    return table;
}

void keyPressed(int code) { keyTable().keyPressed(code); }
void keyReleased(int code) { keyTable().keyReleased(code); }
bool isKeyDown(int code) { return keyTable().isKeyDown(code); }
bool takeKey(int code) { return keyTable().takeKey(code); }
void endKeyFrame() { keyTable().endFrame(); }

int mapSpecialKey(int key) {
    switch (key) {
        case 100: return keyLeft;
        case 101: return keyUp;
        case 102: return keyRight;
        case 103: return keyDown;
        case 1: return keyHelp;        // F1
        case 104: return keyPageUp;
        case 105: return keyPageDown;
        default: return 0;
    }
}

void keyDownCallback(unsigned char character, int, int) { keyPressed(characterCode(character)); }
void keyUpCallback(unsigned char character, int, int) { keyReleased(characterCode(character)); }

void specialDownCallback(int key, int, int) {
    int code = mapSpecialKey(key);
    if (code > 0) keyPressed(code);
}

void specialUpCallback(int key, int, int) {
    int code = mapSpecialKey(key);
    if (code > 0) keyReleased(code);
}
