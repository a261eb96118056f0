#include "menu/menu_system.h"

#include <cstdio>
#include <utility>

#include "common/console.h"
#include "input/commands.h"
#include "common/display_state.h"
#include "common/tuning.h"
#include "gfx/bitmap_font.h"
#include "gfx/font_text.h"
#include "gfx/frame_drawing.h"
#include "phrases/phrases.h"
#include "speech/speech_queue.h"

namespace {

void setLineColour(bool highlighted) {
    if (highlighted)
        setDrawingColour(1.0f, 0.4f, 0.4f, 1.0f);
    else
        setDrawingColour(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace

MenuSystem::MenuSystem(TBitmapFont* font, const HeldCommands& commands)
    : font_(font), commands_(commands) {}

MenuSystem::~MenuSystem() { release(); }

void MenuSystem::release() {
    replacedRoot_.reset();
    rootMenu.reset();
    // The navigation pointers all lead into the deleted tree.
    currentMenu = nullptr;
    selectedItem = nullptr;
    menuPath.clear();
    initialized = false;
}

void MenuSystem::setRoot(std::unique_ptr<jMenuItem> root) {
    release();
    idleTimer = menuIdleAdvance;
    rootMenu = std::move(root);
    reset();
    initialized = true;
}

void MenuSystem::replaceRoot(std::unique_ptr<jMenuItem> root) {
    // The places as positions, from the root down.
    std::vector<int> entered;
    const jMenuItem* parent = rootMenu.get();
    for (const jMenuItem* menu : menuPath) {
        entered.push_back(parent ? parent->indexOfChild(menu) : -1);
        parent = menu;
    }
    const int highlighted = currentMenu ? currentMenu->indexOfChild(selectedItem) : -1;

    replacedRoot_ = std::move(rootMenu);
    rootMenu = std::move(root);
    menuPath.clear();
    currentMenu = rootMenu.get();
    for (int position : entered) {
        jMenuItem* menu = currentMenu ? currentMenu->childAt(position) : nullptr;
        if (!menu || menu->childCount() == 0) break;
        menuPath.push_back(menu);
        currentMenu = menu;
    }
    selectedItem = currentMenu ? currentMenu->childAt(highlighted) : nullptr;
    if (!selectedItem && currentMenu) selectedItem = currentMenu->firstChild();
    initialized = rootMenu != nullptr;
}

void MenuSystem::reset() {
    menuPath.clear();
    currentMenu = nullptr;
    selectedItem = nullptr;
    enterMenu(rootMenu.get());
    selectItem(rootMenu ? rootMenu->firstChild() : nullptr);
}

void MenuSystem::enterMenu(jMenuItem* menu) {
    if (menu == currentMenu) return;
    currentMenu = menu;
    if (menu) speak(menu->helpText.c_str());
}

void MenuSystem::selectItem(jMenuItem* item) {
    if (item == selectedItem) return;
    selectedItem = item;
    if (item) speak(item->title.c_str());
    if (item && !item->explanation.empty()) speak(item->explanation.c_str());
}

void MenuSystem::goBack(jMenuItem*, MenuSystem* menuSystem, int) {
    if (!menuSystem || menuSystem->menuPath.empty()) return;
    menuSystem->menuPath.pop_back();
    menuSystem->enterMenu(menuSystem->menuPath.empty() ? menuSystem->rootMenu.get()
                                                       : menuSystem->menuPath.back());
    menuSystem->selectItem(menuSystem->currentMenu ? menuSystem->currentMenu->firstChild()
                                                   : nullptr);
}

void MenuSystem::render(Viewport*, float dt) {
    if (!initialized) {
        consolePrint("ERROR: MenuSystem::render() called on an uninitialized object!\n");
        return;
    }
    if (!drawingOff && currentMenu && font_) draw();

    if (keyDelay > dt) {
        keyDelay -= dt;
        return;
    }
    keyDelay = 0.0f;

    // Every key that is down acts, in this order, within the same frame.
    bool handled = false;
    if (commands_.held(Command::menuNext) || idleTimer == 0.0f) {
        handled = true;
        clearSpeechQueue();
        selectNext();
        idleTimer = menuIdleAdvance;
    }
    if (commands_.held(Command::menuPrevious)) {
        handled = true;
        clearSpeechQueue();
        selectPrevious();
    }
    if (commands_.held(Command::menuBack)) {
        handled = true;
        clearSpeechQueue();
        goBack(nullptr, this, 0);
    }
    if (commands_.held(Command::menuChoose)) {
        clearSpeechQueue();
        choose();
        keyDelay = menuKeyLockout;
        idleTimer = menuIdleAdvance;
        return;
    }
    if (handled) {
        keyDelay = menuKeyLockout;
        idleTimer = menuIdleAdvance;
    } else if (idleTimer > dt) {
        idleTimer -= dt;
    } else {
        idleTimer = 0.0f;
    }
}

void MenuSystem::draw() {
    const int lineHeight = static_cast<int>(font_->textHeight("") * menuLineSpacing);
    int y = (windowHeight - (currentMenu->childCount() + 2) * lineHeight) >> 1;
    // Texts are printed through "%s": a '%' in a title is shown, never interpreted; a
    // letter the font does not hold is drawn as its nearest ASCII letters.
    font_->begin();
    setLineColour(false);
    font_->print(textCentred, y, 0, "%s", fontText(currentMenu->helpText).c_str());
    y += lineHeight;
    font_->print(textCentred, y, 0, "%s", "...");
    y += lineHeight;
    for (const std::unique_ptr<jMenuItem>& child : currentMenu->children) {
        setLineColour(child.get() == selectedItem);
        font_->print(textCentred, y, 0, "%s", fontText(child->title).c_str());
        y += lineHeight;
    }
    font_->end();
}

void MenuSystem::selectNext() {
    if (!currentMenu) return;
    const int index = currentMenu->indexOfChild(selectedItem);
    if (index < 0 || index == currentMenu->childCount() - 1) {
        speak(phrase(Said::endOfList));
        selectItem(currentMenu->firstChild());
    } else {
        selectItem(currentMenu->childAt(index + 1));
    }
}

void MenuSystem::selectPrevious() {
    if (!currentMenu) return;
    const int index = currentMenu->indexOfChild(selectedItem);
    if (index < 0) {
        selectItem(currentMenu->firstChild());
    } else if (index == 0) {
        speak(phrase(Said::endOfList));
        selectItem(currentMenu->lastChild());
    } else {
        selectItem(currentMenu->childAt(index - 1));
    }
}

void MenuSystem::choose() {
    jMenuItem* item = selectedItem;
    if (!item) return;
    ++choices;
    if (item->refresh) item->refresh(*item);
    item->trigger(this);
    if (replacedRoot_) {
        // The command put a new tree in place and the player in it: `item` was the old's.
        replacedRoot_.reset();
        return;
    }
    if (item->childCount() > 0) {
        menuPath.push_back(item);
        enterMenu(item);
        selectItem(item->firstChild());
    }
}
