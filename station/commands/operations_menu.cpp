// OPERATIONS (O).
#include "station/commands/menus.h"

namespace station::commands {
namespace {

// No row opens a sub-menu, so each letter leads straight to its command. U is accepted too,
// although the text in kMenu does not list it.
constexpr MenuRow kRows[] = {
    {'C', Menu::kNone, Command::kCommunicate}, {'D', Menu::kNone, Command::kNamedPaths},
    {'E', Menu::kNone, Command::kPathCommand}, {'F', Menu::kNone, Command::kFind},
    {'P', Menu::kNone, Command::kPing},        {'Q', Menu::kNone, Command::kQuery},
    {'R', Menu::kNone, Command::kReplay},      {'U', Menu::kNone, Command::kUnprotoNotice},
};

constexpr MenuDef kMenu = {
    Menu::kOperations, "OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks", kRows};

}  // namespace

const MenuDef& OperationsMenu() {
  return kMenu;
}

}  // namespace station::commands
