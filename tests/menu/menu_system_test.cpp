// Menu navigation with a scripted clock and the real key table, observed through
// the speech queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"
#include "common/tuning.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "menu/menu_test_support.h"
#include "support/paths.h"

using namespace testsupport;

namespace {

using Texts = std::vector<std::string>;
constexpr float frame60 = 1.0f / 60;

int commandRuns = 0;
void countingCommand(jMenuItem*, MenuSystem*, int) {
    ++commandRuns;
    speak("command ran");
}

// Root "Main help" with entries A, B, C; B is a sub-menu with entries B1 and B2 and a
// back command; C is a command.
std::unique_ptr<jMenuItem> sampleTree() {
    auto root = std::make_unique<jMenuItem>("Root", "Main help");
    root->addChild("A", nullptr, 0, "help A");
    jMenuItem* b = root->appendChild(std::make_unique<jMenuItem>("B", "Sub help"));
    b->addChild("B1", nullptr, 0, "");
    b->addChild("B2", nullptr, 0, "");
    b->addChild("Back", &MenuSystem::goBack, 0, "going back");
    root->addChild("C", countingCommand, 5, "running C");
    return root;
}

class MenuSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        commandRuns = 0;
        menu_.setRoot(sampleTree());
    }
    jMenuItem* root() { return menu_.rootMenu.get(); }
    std::string selected() { return menu_.selectedItem ? menu_.selectedItem->title : "(none)"; }
    // Waits out the key lock-out without keys.
    void settle() { runFrames(menu_, 40, frame60); }

    MenuState state_;
    MenuSystem menu_{nullptr, menuArrows()};
};

TEST_F(MenuSystemTest, SetRootSpeaksTheHelpTextThenTheFirstEntry) {
    EXPECT_TRUE(menu_.initialized);
    EXPECT_EQ(queuedSpeech(), (Texts{"Main help", "A"}));
    EXPECT_EQ(menu_.currentMenu, root());
    EXPECT_EQ(selected(), "A");
    EXPECT_TRUE(menu_.menuPath.empty());
    EXPECT_EQ(menu_.idleTimer, 15.0f);
    EXPECT_EQ(playQueue(), (Texts{"Main help", "A"}));
}

TEST_F(MenuSystemTest, DownAndUpWrapAroundSayingEndOfList) {
    frameWithKeys(menu_, {keyUp});
    EXPECT_EQ(selected(), "C");
    EXPECT_EQ(queuedSpeech(), (Texts{"End of List", "C"}));
    settle();
    frameWithKeys(menu_, {keyDown});
    EXPECT_EQ(selected(), "A");
    EXPECT_EQ(queuedSpeech(), (Texts{"End of List", "A"}));
    settle();
    frameWithKeys(menu_, {keyDown});
    EXPECT_EQ(selected(), "B");
    EXPECT_EQ(queuedSpeech(), (Texts{"B"}));
    settle();
    frameWithKeys(menu_, {keyUp});
    EXPECT_EQ(selected(), "A");
    EXPECT_EQ(queuedSpeech(), (Texts{"A"}));
}

TEST_F(MenuSystemTest, SingleEntryMenuOnlySaysEndOfList) {
    auto single = std::make_unique<jMenuItem>("Root", "Only help");
    single->addChild("Only", nullptr, 0, "");
    menu_.setRoot(std::move(single));
    clearSpeechQueue();
    frameWithKeys(menu_, {keyDown});
    EXPECT_EQ(queuedSpeech(), (Texts{"End of List"}));
    settle();
    frameWithKeys(menu_, {keyUp});
    EXPECT_EQ(queuedSpeech(), (Texts{"End of List"}));
    EXPECT_EQ(selected(), "Only");
}

TEST_F(MenuSystemTest, HeldKeyMovesAtOnceAndThenEveryHalfSecond) {
    auto list = std::make_unique<jMenuItem>("Root", "");
    for (const char* title : {"1", "2", "3", "4", "5", "6"}) list->addChild(title, nullptr, 0, "");
    menu_.setRoot(std::move(list));
    keyPressed(keyDown);
    std::vector<int> moveFrames;
    std::string last = selected();
    for (int frame = 0; frame < 72; ++frame) {  // 1.2 s at 60 frames per second
        menu_.render(nullptr, frame60);
        if (selected() != last) moveFrames.push_back(frame);
        last = selected();
    }
    EXPECT_EQ(selected(), "4");
    ASSERT_EQ(moveFrames.size(), 3u);
    EXPECT_EQ(moveFrames[0], 0);
    EXPECT_NEAR(moveFrames[1], 30, 1);
    EXPECT_NEAR(moveFrames[2] - moveFrames[1], 30, 1);
}

TEST_F(MenuSystemTest, IdleMenuAdvancesByItselfAboutEveryFifteenSeconds) {
    // A move restarts the idle timer: that is when the speech is looked at.
    std::vector<double> moveTimes;
    std::vector<Texts> speechAtMove;
    for (int frame = 1; frame <= 60 * 48; ++frame) {
        const float before = menu_.idleTimer;
        menu_.render(nullptr, frame60);
        if (menu_.idleTimer > before) {
            moveTimes.push_back(frame / 60.0);
            speechAtMove.push_back(queuedSpeech());
        }
    }
    ASSERT_EQ(moveTimes.size(), 3u);
    EXPECT_NEAR(moveTimes[0], 15.0, 0.1);
    EXPECT_NEAR(moveTimes[1] - moveTimes[0], 15.5, 0.1);
    EXPECT_NEAR(moveTimes[2] - moveTimes[1], 15.5, 0.1);
    EXPECT_EQ(speechAtMove[0], Texts{"B"});
    EXPECT_EQ(speechAtMove[1], Texts{"C"});
    EXPECT_EQ(speechAtMove[2], (Texts{"End of List", "A"}));
    EXPECT_EQ(selected(), "A");
}

TEST_F(MenuSystemTest, KeysAndIdleTimerWaitDuringTheLockOut) {
    frameWithKeys(menu_, {keyDown});
    EXPECT_EQ(selected(), "B");
    EXPECT_FLOAT_EQ(menu_.keyDelay, 0.5f);
    keyPressed(keyDown);
    renderFrame(menu_, 0.3f);
    EXPECT_EQ(selected(), "B");
    EXPECT_FLOAT_EQ(menu_.keyDelay, 0.2f);
    EXPECT_EQ(menu_.idleTimer, 15.0f);
    renderFrame(menu_, 0.3f);  // 0.2 left: the lock-out ends and the key acts
    EXPECT_EQ(selected(), "C");
    keyReleased(keyDown);
    // A step equal to the lock-out ends it: the idle timer runs in that same frame.
    renderFrame(menu_, 0.5f);
    EXPECT_EQ(menu_.keyDelay, 0.0f);
    EXPECT_FLOAT_EQ(menu_.idleTimer, 14.5f);
    renderFrame(menu_, 0.25f);
    EXPECT_FLOAT_EQ(menu_.idleTimer, 14.25f);
}

TEST_F(MenuSystemTest, DownAndUpInOneFrameBothMoveAndOnlyTheSecondIsHeard) {
    frameWithKeys(menu_, {keyDown, keyUp});
    EXPECT_EQ(selected(), "A");
    EXPECT_EQ(queuedSpeech(), (Texts{"A"}));
    EXPECT_EQ(playQueue(), (Texts{"A"}));
}

TEST_F(MenuSystemTest, AllFourKeysInOneFrameActInOrder) {
    // In B: down to B2, up to B1, left back to the root with A highlighted, right on
    // A, which has neither children nor a command. Each move clears the speech of
    // the one before, and right says nothing here.
    pressKey(menu_, keyDown);
    frameWithKeys(menu_, {keyRight});
    ASSERT_EQ(menu_.currentMenu->title, "B");
    settle();
    frameWithKeys(menu_, {keyDown, keyUp, keyLeft, keyRight});
    EXPECT_EQ(menu_.currentMenu, root());
    EXPECT_TRUE(menu_.menuPath.empty());
    EXPECT_EQ(selected(), "A");
    EXPECT_TRUE(queuedSpeech().empty());
    EXPECT_FLOAT_EQ(menu_.keyDelay, 0.5f);
    EXPECT_EQ(menu_.idleTimer, 15.0f);

    // From the root with B highlighted, left then right re-enters B in the same frame.
    settle();
    pressKey(menu_, keyDown);
    frameWithKeys(menu_, {keyLeft, keyRight});
    EXPECT_EQ(menu_.currentMenu->title, "B");
    EXPECT_EQ(queuedSpeech(), (Texts{"Sub help", "B1"}));
}

TEST_F(MenuSystemTest, RightEntersASubMenuAndLeftComesBack) {
    pressKey(menu_, keyDown);
    frameWithKeys(menu_, {keyRight});
    EXPECT_EQ(menu_.currentMenu->title, "B");
    ASSERT_EQ(menu_.menuPath.size(), 1u);
    EXPECT_EQ(menu_.menuPath[0]->title, "B");
    EXPECT_EQ(selected(), "B1");
    EXPECT_EQ(queuedSpeech(), (Texts{"Sub help", "B1"}));
    settle();
    pressKey(menu_, keyDown);
    frameWithKeys(menu_, {keyLeft});
    EXPECT_EQ(menu_.currentMenu, root());
    EXPECT_TRUE(menu_.menuPath.empty());
    // Back highlights the first entry of the menu returned to, not the one left from.
    EXPECT_EQ(selected(), "A");
    EXPECT_EQ(queuedSpeech(), (Texts{"Main help", "A"}));
}

TEST_F(MenuSystemTest, LeftAtTheRootOnlySilencesSpeech) {
    ASSERT_FALSE(queuedSpeech().empty());
    frameWithKeys(menu_, {keyLeft});
    EXPECT_TRUE(queuedSpeech().empty());
    EXPECT_EQ(menu_.currentMenu, root());
    EXPECT_EQ(selected(), "A");
    EXPECT_FLOAT_EQ(menu_.keyDelay, 0.5f);
}

TEST_F(MenuSystemTest, RightOnACommandSpeaksItsHelpRunsItAndStays) {
    pressKey(menu_, keyUp);
    frameWithKeys(menu_, {keyRight});
    EXPECT_EQ(commandRuns, 1);
    EXPECT_EQ(queuedSpeech(), (Texts{"running C", "command ran"}));
    EXPECT_EQ(menu_.currentMenu, root());
    EXPECT_EQ(selected(), "C");
    // An entry with neither command nor children says nothing.
    settle();
    pressKey(menu_, keyDown);
    frameWithKeys(menu_, {keyRight});
    EXPECT_EQ(selected(), "A");
    EXPECT_TRUE(queuedSpeech().empty());
    EXPECT_EQ(menu_.currentMenu, root());
}

TEST_F(MenuSystemTest, BackCommandReturnsToTheRootsFirstEntry) {
    pressKey(menu_, keyDown);
    pressKey(menu_, keyRight);
    frameWithKeys(menu_, {keyUp});  // wraps to "Back"
    ASSERT_EQ(selected(), "Back");
    settle();
    frameWithKeys(menu_, {keyRight});
    EXPECT_EQ(menu_.currentMenu, root());
    EXPECT_TRUE(menu_.menuPath.empty());
    EXPECT_EQ(selected(), "A");
    EXPECT_EQ(queuedSpeech(), (Texts{"going back", "Main help", "A"}));
}

TEST_F(MenuSystemTest, ResetReturnsToTheRootWithoutTouchingTheTimers) {
    pressKey(menu_, keyDown);
    frameWithKeys(menu_, {keyRight});
    menu_.render(nullptr, 0.1f);
    const float delay = menu_.keyDelay;
    clearSpeechQueue();
    menu_.reset();
    EXPECT_EQ(queuedSpeech(), (Texts{"Main help", "A"}));
    EXPECT_TRUE(menu_.menuPath.empty());
    EXPECT_EQ(menu_.currentMenu, root());
    EXPECT_EQ(menu_.keyDelay, delay);
    settle();
    frameWithKeys(menu_, {keyLeft});
    EXPECT_EQ(menu_.currentMenu, root());
    EXPECT_TRUE(queuedSpeech().empty());
}

TEST_F(MenuSystemTest, DrawingOffChangesNothingButTheDrawing) {
    drawingOff = true;
    frameWithKeys(menu_, {keyDown});
    EXPECT_EQ(selected(), "B");
    EXPECT_EQ(queuedSpeech(), (Texts{"B"}));
}

TEST(MenuSystemLifetime, RenderBeforeSetRootOnlyComplains) {
    MenuState state;
    MenuSystem menu(nullptr, menuArrows());
    keyPressed(keyDown);
    ConsoleCapture out;
    menu.render(nullptr, frame60);
    menu.render(nullptr, frame60);
    EXPECT_EQ(out.text(), "ERROR: MenuSystem::render() called on an uninitialized object!\n"
                          "ERROR: MenuSystem::render() called on an uninitialized object!\n");
    EXPECT_EQ(menu.keyDelay, 0.0f);
    EXPECT_TRUE(queuedSpeech().empty());
}

TEST(MenuSystemLifetime, ANewRootAndDestructionDeleteTheTree) {
    MenuState state;
    auto* menu = new MenuSystem(nullptr, menuArrows());
    menu->setRoot(sampleTree());
    ConsoleCapture replaced;
    menu->setRoot(std::make_unique<jMenuItem>("Other", "Other help"));
    // Root, A, B, B1, B2, Back, C.
    const std::string lines = replaced.text();
    int deletions = 0;
    for (size_t at = lines.find("deleting jMenuItem"); at != std::string::npos;
         at = lines.find("deleting jMenuItem", at + 1))
        ++deletions;
    EXPECT_EQ(deletions, 7);
    EXPECT_EQ(menu->selectedItem, nullptr);
    EXPECT_EQ(queuedSpeech().back(), "Other help");

    ConsoleCapture destroyed;
    delete menu;
    EXPECT_NE(destroyed.text().find("deleting jMenuItem"), std::string::npos);
}

TEST(MenuSystemLifetime, ReleaseLeavesItUninitialized) {
    MenuState state;
    MenuSystem menu(nullptr, menuArrows());
    menu.setRoot(sampleTree());
    menu.release();
    EXPECT_FALSE(menu.initialized);
    EXPECT_EQ(menu.rootMenu, nullptr);
    EXPECT_EQ(menu.currentMenu, nullptr);
    ConsoleCapture out;
    menu.release();  // nothing left to delete
    menu.render(nullptr, frame60);
    EXPECT_EQ(out.text(), "ERROR: MenuSystem::render() called on an uninitialized object!\n");
}

}  // namespace
