#pragma once
// Walks the menu tree with the four menu commands (the arrow keys), speaks every move
// and draws the current menu as centred lines of text. Used on the window thread only.
#include <memory>
#include <vector>

#include "gfx/resource.h"
#include "menu/menu_item.h"

class HeldCommands;
class TBitmapFont;
class Viewport;

class MenuSystem : public TResource {
public:
    // `font` draws the menu (borrowed); with a null font nothing is drawn. `commands`
    // (borrowed) says which menu commands are held.
    MenuSystem(TBitmapFont* font, const HeldCommands& commands);
    ~MenuSystem() override;
    MenuSystem(const MenuSystem&) = delete;
    MenuSystem& operator=(const MenuSystem&) = delete;

    // The font the menu is drawn with from now on (borrowed); null draws nothing.
    void setFont(TBitmapFont* font) { font_ = font; }
    // Deletes the tree (logging each item) when one is installed; uninitialized after.
    void release() override;
    // Once per frame in menu mode: draws the current menu (the caller has set up the
    // y-down pixel projection; the viewport is not consulted), then reads the held
    // menu commands. dt is the frame's time step in seconds.
    virtual void render(Viewport* viewport, float dt);

    // Installs the tree of `root` (deleting any earlier tree), restarts the idle timer
    // and goes to the root with reset().
    void setRoot(std::unique_ptr<jMenuItem> root);
    // Installs `root` in place of the tree without a word, keeping the player at the
    // same places: the menus entered and the entry highlighted, by their positions
    // (as far as the new tree has them). A command may do this while it is chosen: the
    // old tree is deleted once the choice has returned.
    void replaceRoot(std::unique_ptr<jMenuItem> root);
    // Back to the root menu with its first entry highlighted; speaks both.
    void reset();
    // Makes `menu` current and speaks its help text (nothing if already current).
    void enterMenu(jMenuItem* menu);
    // Highlights `item` and speaks its title, then its explanation if it has one (nothing
    // if already highlighted; a null item highlights nothing and says nothing).
    void selectItem(jMenuItem* item);
    // Menu command: back to the menu above, highlighting its first entry. Only
    // `menuSystem` is used; nothing happens at the root.
    static void goBack(jMenuItem* item, MenuSystem* menuSystem, int argument);

    std::vector<jMenuItem*> menuPath;  // menus entered below the root, oldest first
    jMenuItem* selectedItem = nullptr;
    jMenuItem* currentMenu = nullptr;
    std::unique_ptr<jMenuItem> rootMenu;
    float keyDelay = 0.0f;   // seconds during which keys are not read
    float idleTimer = 0.0f;  // at zero the highlight advances by itself
    // How many entries have been chosen so far: the shell holds the keys back after
    // each, so that a key that chose goes on to act only once released.
    int choices = 0;

private:
    void draw();
    void selectNext();
    void selectPrevious();
    void choose();

    TBitmapFont* font_;
    const HeldCommands& commands_;
    std::unique_ptr<jMenuItem> replacedRoot_;  // kept until the choice that replaced it returns
};
