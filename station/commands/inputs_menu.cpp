// INPUTS (I) and INPUT MY.
#include "station/commands/menus.h"

namespace station::commands {
namespace {

// Only M opens a further menu; its command stays kNone because the choice is made there.
constexpr MenuRow kInputsRows[] = {
    {'A', Menu::kNone, Command::kAddObject},       {'D', Menu::kNone, Command::kDfBearing},
    {'M', Menu::kInputMy, Command::kNone},         {'P', Menu::kNone, Command::kPowerHeightGain},
    {'S', Menu::kNone, Command::kSaveOwnPosition}, {'U', Menu::kNone, Command::kUplinkOwnPosition},
};

constexpr MenuRow kInputMyRows[] = {
    {'H', Menu::kNone, Command::kOwnHeading},
    {'P', Menu::kNone, Command::kOwnPosition},
    {'S', Menu::kNone, Command::kOwnStatus},
};

// The order counts: InputsMenus picks by position, INPUTS at 0 and INPUT MY at 1.
constexpr MenuDef kMenus[] = {
    {Menu::kInputs, "INPUTS:  AddOBJ, DF, MYdata..., PwrHtGain, Save-pos, Up-pos", kInputsRows},
    {Menu::kInputMy, "INPUT MY:  Heading,  Posit,  Status", kInputMyRows},
};

}  // namespace

// Any value but kInputMy gives INPUTS, so the reference is valid for every argument.
const MenuDef& InputsMenus(Menu menu) {
  return menu == Menu::kInputMy ? kMenus[1] : kMenus[0];
}

}  // namespace station::commands
