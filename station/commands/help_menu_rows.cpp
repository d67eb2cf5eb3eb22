// The help menu (? and F1): the key list, the menu list, any help file by name, the path help.
#include "station/commands/menus.h"

namespace station::commands {
namespace {

constexpr MenuRow kRows[] = {
    {'K', Menu::kNone, Command::kHelpKeys},
    {'M', Menu::kNone, Command::kHelpMenus},
    {'F', Menu::kNone, Command::kHelpFile},
    {'U', Menu::kNone, Command::kHelpUnproto},
};

constexpr MenuDef kMenu = {Menu::kHelp, "HELP:  Keys, Menus, File..., Unproto", kRows};

}  // namespace

const MenuDef& HelpMenu() {
  return kMenu;
}

}  // namespace station::commands
