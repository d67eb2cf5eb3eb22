/*
 * Gathers the separate menu tables into one list and looks up the step for a letter in it.
 */
#include "station/commands/menus.h"

#include <array>

namespace station::commands {

std::span<const MenuDef> AllMenus() {
  // The count is fixed by hand: a new menu needs a higher number as well as its row.
  static const std::array<MenuDef, 12> kAll = {
      SetupMenus(Menu::kSetup),
      SetupMenus(Menu::kDfSetup),
      SetupMenus(Menu::kModes),
      SetupMenus(Menu::kOther),
      InputsMenus(Menu::kInputs),
      InputsMenus(Menu::kInputMy),
      OperationsMenu(),
      JustMenu(),
      ControlsMenus(Menu::kControls),
      ControlsMenus(Menu::kBands),
      ControlsMenus(Menu::kFilters),
      HelpMenu(),
  };
  return kAll;
}

const MenuDef& MenuOf(Menu menu) {
  for (const MenuDef& def : AllMenus()) {
    if (def.id == menu) return def;
  }
  return AllMenus().front();
}

MenuStep Choose(Menu menu, char letter) {
  // Must come first: MenuOf falls back to SETUP for an id it cannot find, and kNone would then
  // answer with SETUP's rows.
  if (menu == Menu::kNone) return {};
  for (const MenuRow& row : MenuOf(menu).rows) {
    if (row.letter == letter) return {row.next, row.command, row.flag};
  }
  return {};
}

}  // namespace station::commands
