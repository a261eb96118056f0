#pragma once
// A node of the spoken menu tree. A menu is an item with children; its children are
// the entries the user steps through. Every item owns its texts and its children.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MenuSystem;
class jMenuItem;

// A menu command: the triggered item, the menu system that triggered it, and the
// item's argument.
using jMenuCallback = void(jMenuItem* item, MenuSystem* menuSystem, int argument);

class jMenuItem {
public:
    // Texts are copied; argument -1, no children, no callback.
    jMenuItem(const char* title, const char* helpText);
    // Logs "deleting jMenuItem", then deletes the children first to last (pre-order).
    ~jMenuItem();
    jMenuItem(const jMenuItem&) = delete;
    jMenuItem& operator=(const jMenuItem&) = delete;

    // Appends a new command entry.
    void addChild(const char* title, jMenuCallback* callback, int argument,
                  const char* helpText);
    // Appends an item built by the caller (a sub-menu) and returns it.
    jMenuItem* appendChild(std::unique_ptr<jMenuItem> item);
    // With a callback: queues the help text for speaking, then runs the callback.
    // Without one: nothing.
    void trigger(MenuSystem* menuSystem);

    int childCount() const { return static_cast<int>(children.size()); }
    jMenuItem* firstChild() const { return children.empty() ? nullptr : children.front().get(); }
    jMenuItem* lastChild() const { return children.empty() ? nullptr : children.back().get(); }
    // Position of `child` among the children, -1 when it is not one of them.
    int indexOfChild(const jMenuItem* child) const;
    jMenuItem* childAt(int index) const;  // null when out of range

    std::string title;
    int argument = -1;
    std::vector<std::unique_ptr<jMenuItem>> children;
    jMenuCallback* callback = nullptr;
    std::string helpText;
    // Run by the menu system when the item is chosen, before anything is said: a menu
    // whose entries change while the program runs (the records, the lessons) remakes its
    // entries and help text here. Null for the others.
    std::function<void(jMenuItem& item)> refresh;
    // Spoken after the title whenever the item is selected, not drawn: what choosing it
    // does, for an entry whose title alone does not say.
    std::string explanation;
};
