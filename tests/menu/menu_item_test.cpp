// Menu items: construction, children, triggering and the order of destruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "menu/menu_item.h"
#include "menu/menu_test_support.h"
#include "support/paths.h"

using namespace testsupport;

namespace {

std::string deletionLine(const jMenuItem* item) {
    char line[64];
    std::snprintf(line, sizeof line, "deleting jMenuItem (%x)\n",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(item)));
    return line;
}

// What a command saw when it ran.
struct CallRecord {
    jMenuItem* item = nullptr;
    MenuSystem* menuSystem = nullptr;
    int argument = 0;
    std::vector<std::string> speechAtCall;
    int calls = 0;
};
CallRecord record;

void recordingCommand(jMenuItem* item, MenuSystem* menuSystem, int argument) {
    record.item = item;
    record.menuSystem = menuSystem;
    record.argument = argument;
    record.speechAtCall = queuedSpeech();
    speak("said by the command");
    ++record.calls;
}

class MenuItemTest : public ::testing::Test {
protected:
    void SetUp() override { record = CallRecord{}; }
    MenuState state_;
};

TEST_F(MenuItemTest, NewItemHasNoArgumentCallbackOrChildrenAndTriggersNothing) {
    jMenuItem item("Title", "Help");
    EXPECT_EQ(item.title, "Title");
    EXPECT_EQ(item.helpText, "Help");
    EXPECT_EQ(item.argument, -1);
    EXPECT_EQ(item.callback, nullptr);
    EXPECT_EQ(item.childCount(), 0);
    EXPECT_EQ(item.firstChild(), nullptr);
    EXPECT_EQ(item.lastChild(), nullptr);
    item.trigger(nullptr);
    EXPECT_TRUE(queuedSpeech().empty());
}

TEST_F(MenuItemTest, ChildrenKeepTheOrderOfTheCalls) {
    jMenuItem menu("Menu", "");
    menu.addChild("one", recordingCommand, 1, "h1");
    jMenuItem* sub = menu.appendChild(std::make_unique<jMenuItem>("two", "h2"));
    menu.addChild("three", nullptr, 3, "h3");
    menu.addChild("four", recordingCommand, 4, "h4");
    ASSERT_EQ(menu.childCount(), 4);
    EXPECT_EQ(menu.childAt(0)->title, "one");
    EXPECT_EQ(menu.childAt(1), sub);
    EXPECT_EQ(menu.childAt(2)->title, "three");
    EXPECT_EQ(menu.lastChild()->title, "four");
    EXPECT_EQ(menu.lastChild()->argument, 4);
    EXPECT_EQ(menu.lastChild()->callback, recordingCommand);
    EXPECT_EQ(menu.lastChild()->helpText, "h4");
    EXPECT_EQ(sub->argument, -1);
    EXPECT_EQ(menu.indexOfChild(sub), 1);
    EXPECT_EQ(menu.indexOfChild(&menu), -1);
    EXPECT_EQ(menu.indexOfChild(nullptr), -1);
    EXPECT_EQ(menu.childAt(4), nullptr);
    EXPECT_EQ(menu.childAt(-1), nullptr);
}

TEST_F(MenuItemTest, TriggerQueuesTheHelpTextBeforeTheCommandRuns) {
    jMenuItem menu("Menu", "");
    menu.addChild("go", recordingCommand, 7, "going now");
    jMenuItem* item = menu.firstChild();
    MenuSystem* someMenuSystem = reinterpret_cast<MenuSystem*>(&menu);
    item->trigger(someMenuSystem);
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(record.item, item);
    EXPECT_EQ(record.menuSystem, someMenuSystem);
    EXPECT_EQ(record.argument, 7);
    EXPECT_EQ(record.speechAtCall, std::vector<std::string>{"going now"});
    EXPECT_EQ(queuedSpeech(), (std::vector<std::string>{"going now", "said by the command"}));
}

TEST_F(MenuItemTest, AnEmptyHelpTextIsQueuedLikeAnyOther) {
    jMenuItem menu("Menu", "");
    menu.addChild("Yes", recordingCommand, 0, "");
    menu.firstChild()->trigger(nullptr);
    EXPECT_EQ(record.speechAtCall, std::vector<std::string>{""});
}

TEST_F(MenuItemTest, DestructionLogsEveryItemInPreOrder) {
    auto root = std::make_unique<jMenuItem>("root", "");
    jMenuItem* first = root->appendChild(std::make_unique<jMenuItem>("first", ""));
    first->addChild("grandchild", nullptr, 0, "");
    root->addChild("second", nullptr, 0, "");
    const std::string expected = deletionLine(root.get()) + deletionLine(first) +
                                 deletionLine(first->firstChild()) +
                                 deletionLine(root->lastChild());
    ConsoleCapture out;
    root.reset();
    EXPECT_EQ(out.text(), expected);
}

}  // namespace
