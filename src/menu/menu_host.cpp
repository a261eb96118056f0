#include "menu/menu_host.h"

namespace {
MenuHost* installed = nullptr;
}

MenuHost* menuHost() { return installed; }

void setMenuHost(MenuHost* host) { installed = host; }
