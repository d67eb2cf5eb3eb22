// JUST (J): the display filter of the map.
#include "station/commands/menus.h"

namespace station::commands {
namespace {

// No row opens a further menu, so one letter settles the choice; the symbol for O is asked only
// when its command runs.
constexpr MenuRow kRows[] = {
    {'A', Menu::kNone, Command::kJustAll},     {'B', Menu::kNone, Command::kJustBoth},
    {'C', Menu::kNone, Command::kJustCalls},   {'L', Menu::kNone, Command::kJustLatest},
    {'M', Menu::kNone, Command::kJustMobiles}, {'O', Menu::kNone, Command::kJustOneSymbol},
    {'S', Menu::kNone, Command::kJustSpecial}, {'T', Menu::kNone, Command::kJustTypes},
    {'W', Menu::kNone, Command::kJustWeather},
};

constexpr MenuDef kMenu = {
    Menu::kJust, "JUST:  All, Both M&W, Calls, Latest, Mobiles, Onesymbol, Special, Types or WX",
    kRows};

}  // namespace

// AllMenus copies this definition; the copy still points at kRows, which lasts as long as the
// program.
const MenuDef& JustMenu() {
  return kMenu;
}

}  // namespace station::commands
