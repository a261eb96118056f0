#include "menu/menu_item.h"

#include <cstdio>
#include <utility>

#include "common/console.h"
#include "common/printed_address.h"
#include "speech/speech_queue.h"

jMenuItem::jMenuItem(const char* title, const char* helpText)
    : title(title ? title : ""), helpText(helpText ? helpText : "") {}

jMenuItem::~jMenuItem() {
    consolePrint("deleting jMenuItem (%x)\n", printedAddress(this));
    // First to last: the order of the lines is part of the console's record.
    for (std::unique_ptr<jMenuItem>& child : children) child.reset();
}

void jMenuItem::addChild(const char* childTitle, jMenuCallback* childCallback,
                         int childArgument, const char* childHelpText) {
    jMenuItem* child = appendChild(std::make_unique<jMenuItem>(childTitle, childHelpText));
    child->callback = childCallback;
    child->argument = childArgument;
}

jMenuItem* jMenuItem::appendChild(std::unique_ptr<jMenuItem> item) {
    children.push_back(std::move(item));
    return children.back().get();
}

void jMenuItem::trigger(MenuSystem* menuSystem) {
    if (!callback) return;
    speak(helpText.c_str());
    callback(this, menuSystem, argument);
}

int jMenuItem::indexOfChild(const jMenuItem* child) const {
    for (int i = 0; i < childCount(); ++i)
        if (children[i].get() == child) return i;
    return -1;
}

jMenuItem* jMenuItem::childAt(int index) const {
    return index >= 0 && index < childCount() ? children[index].get() : nullptr;
}
