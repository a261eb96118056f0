#include "menu/menu_item.h"

#include <cstdio>

#include "common/printed_address.h"
#include "speech/speech_queue.h"

jMenuItem::jMenuItem(const char* title, const char* helpText)
    : title(title ? title : ""), helpText(helpText ? helpText : "") {}

jMenuItem::~jMenuItem() {
    std::printf("deleting jMenuItem (%x)\n", printedAddress(this));
    for (jMenuItem* child : children) delete child;
}

void jMenuItem::addChild(const char* childTitle, jMenuCallback* childCallback,
                         int childArgument, const char* childHelpText) {
    jMenuItem* child = new jMenuItem(childTitle, childHelpText);
    child->callback = childCallback;
    children.push_back(child);
    child->argument = childArgument;
}

void jMenuItem::appendChild(jMenuItem* item) { children.push_back(item); }

void jMenuItem::trigger(MenuSystem* menuSystem) {
    if (!callback) return;
    speak(helpText.c_str());
    callback(this, menuSystem, argument);
}

int jMenuItem::indexOfChild(const jMenuItem* child) const {
    for (int i = 0; i < childCount(); ++i)
        if (children[i] == child) return i;
    return -1;
}

jMenuItem* jMenuItem::childAt(int index) const {
    return index >= 0 && index < childCount() ? children[index] : nullptr;
}
