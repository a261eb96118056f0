#include "input/key_table.h"

namespace {

bool validCode(int code) { return code >= 0 && code <= 255; }

}  // namespace

int characterKeyCode(unsigned char character) {
    if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
    return character;
}

int mapSpecialKey(int key) {
    switch (key) {
        case 100: return keyCode(Key::left);
        case 101: return keyCode(Key::up);
        case 102: return keyCode(Key::right);
        case 103: return keyCode(Key::down);
        case 1: return keyCode(Key::f1);
        case 104: return keyCode(Key::pageUp);
        case 105: return keyCode(Key::pageDown);
        case 111: return keyCode(Key::del);
        default: return 0;
    }
}

void KeyTable::keyPressed(int code) {
    if (!validCode(code)) return;
    keyFlags_[code] = 1;
    latched_[code] = 1;
}

void KeyTable::keyEventDown(int code, unsigned modifiers) {
    if (!validCode(code)) return;
    physicallyDown_[code] = 1;
    keyPressed(code);
    modifiers_[code] = static_cast<unsigned char>(modifiers);
}

unsigned KeyTable::pressModifiers(int code) const { return validCode(code) ? modifiers_[code] : 0; }

void KeyTable::keyEventUp(int code) {
    if (!validCode(code)) return;
    physicallyDown_[code] = 0;
    if (releasesAreReal_) heldBack_[code] = 0;
    keyReleased(code);
}

void KeyTable::keyReleased(int code) {
    if (validCode(code)) keyFlags_[code] = 0;
}

bool KeyTable::isKeyDown(int code) const {
    return validCode(code) && heldBack_[code] == 0 && (keyFlags_[code] != 0 || latched_[code] != 0);
}

bool KeyTable::takeKey(int code) {
    if (!validCode(code) || heldBack_[code] != 0) return false;
    bool wasDown = keyFlags_[code] != 0 || latched_[code] != 0;
    keyFlags_[code] = 0;
    latched_[code] = 0;
    return wasDown;
}

void KeyTable::holdUntilReleased() {
    for (int code = 0; code < 256; ++code) {
        if (physicallyDown_[code] != 0) heldBack_[code] = 1;
        latched_[code] = 0;
    }
}

void KeyTable::endFrame() {
    for (int code = 0; code < 256; ++code) {
        latched_[code] = 0;
        if (physicallyDown_[code] == 0) heldBack_[code] = 0;
    }
}

void KeyTable::releaseAll() {
    for (int code = 0; code < 256; ++code) {
        keyFlags_[code] = 0;
        latched_[code] = 0;
        heldBack_[code] = 0;
        physicallyDown_[code] = 0;
        modifiers_[code] = 0;
    }
}
