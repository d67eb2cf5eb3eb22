// CONTROLS (C) with BANDS and FILTERS. An entry is one row; a plain on/off setting needs
// nothing but its row. CW COMMANDS is the Morse sender's own menu.
#include "station/commands/menus.h"

namespace station::commands {
namespace {

constexpr MenuRow kControlsRows[] = {
    {'B', Menu::kBands, Command::kNone},
    {'D', Menu::kNone, Command::kToggle, &Settings::dead_reckoning},
    {'F', Menu::kFilters, Command::kNone},
    {'M', Menu::kNone, Command::kToggle, &Settings::metric},
    {'L', Menu::kNone, Command::kToggle, &Settings::packet_log},
    {'X', Menu::kNone, Command::kTransmitToggle},
    {'U', Menu::kNone, Command::kToggle, &Settings::uplinks},
    {'W', Menu::kNone, Command::kCwCommands},
};

constexpr MenuRow kBandsRows[] = {
    {'2', Menu::kNone, Command::kToggle, &Settings::two_port},
    {'H', Menu::kNone, Command::kHf},
    {'V', Menu::kNone, Command::kVhf},
};

constexpr MenuRow kFiltersRows[] = {
    {'D', Menu::kNone, Command::kToggle, &Settings::direct_filter},
    {'F', Menu::kNone, Command::kFadingToggle},
    {'H', Menu::kNone, Command::kToggle, &Settings::hf_gate},
    {'J', Menu::kNone, Command::kJunkToggle},
    {'P', Menu::kNone, Command::kToggle, &Settings::position_filter},
    {'O', Menu::kNone, Command::kOtherBeaconsToggle},
    // Every destination taken, as today's channel uses them (a network feed turns it on).
    {'C', Menu::kNone, Command::kToggle, &Settings::open_channel},
};

constexpr MenuDef kMenus[] = {
    {Menu::kControls, "CONTROLS:  Bands>,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks,  cW",
     kControlsRows},
    {Menu::kBands, "BANDS:  2PORT,  HF,  VHF", kBandsRows},
    {Menu::kFilters, "FILTERS:  Direct, Fade-gray,  HFgate, Junk, PosFltr, Other/BCNS, Chan-open",
     kFiltersRows},
};

}  // namespace

const MenuDef& ControlsMenus(Menu menu) {
  for (const MenuDef& def : kMenus) {
    if (def.id == menu) return def;
  }
  return kMenus[0];
}

}  // namespace station::commands
