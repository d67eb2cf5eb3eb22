// SETUP (Alt-S) and its sub-menus DF SETUP, MODES and OTHER. FORMATS and GPS are the menus of
// their own parts.
#include "station/commands/menus.h"

namespace station::commands {
namespace {

// A row names either a sub-menu or a command and sets the other to kNone, so a letter has one
// outcome.
constexpr MenuRow kSetupRows[] = {
    {'D', Menu::kDfSetup, Command::kNone},
    {'F', Menu::kNone, Command::kFormatsMenu},
    {'G', Menu::kNone, Command::kGpsMenu},
    {'M', Menu::kModes, Command::kNone},
    {'O', Menu::kOther, Command::kNone},
    {'P', Menu::kNone, Command::kPosRate},
    {'S', Menu::kNone, Command::kSaveConfiguration},
    {'T', Menu::kNone, Command::kInitialiseTnc},
};

constexpr MenuRow kDfSetupRows[] = {
    {'D', Menu::kNone, Command::kDfspToggle},
    {'J', Menu::kNone, Command::kDfjrToggle},
    {'M', Menu::kNone, Command::kMagneticVariation},
};

// The letter is the capital in the menu text, which need not be the first: N for altNet because A
// is Autospace, V for slaVe because S is Special. O and P work without being listed.
constexpr MenuRow kModesRows[] = {
    {'A', Menu::kNone, Command::kAutospaceToggle}, {'N', Menu::kNone, Command::kAltNet},
    {'D', Menu::kNone, Command::kDxModeToggle},    {'M', Menu::kNone, Command::kMasterToggle},
    {'V', Menu::kNone, Command::kSlaveToggle},     {'S', Menu::kNone, Command::kSpecialToggle},
    {'O', Menu::kNone, Command::kOtherDeviceOn},   {'P', Menu::kNone, Command::kGpsErrorCheckOn},
};

// A kToggle row also carries a pointer to the Settings member it flips; the other rows leave that
// field out. L is accepted without being listed in the text.
constexpr MenuRow kOtherRows[] = {
    {'A', Menu::kNone, Command::kAverageGroundLevel},
    {'B', Menu::kNone, Command::kToggle, &Settings::beeps_off},
    {'E', Menu::kNone, Command::kScreenModeTest},
    {'G', Menu::kNone, Command::kGameToggle},
    {'R', Menu::kNone, Command::kRedrawToggle},
    {'S', Menu::kNone, Command::kToggle, &Settings::screen_saver},
    {'Z', Menu::kNone, Command::kTimeZone},
    {'L', Menu::kNone, Command::kToggle, &Settings::inputs_locked},
};

// SETUP has to stay first, because SetupMenus falls back on entry 0.
constexpr MenuDef kMenus[] = {
    {Menu::kSetup, "SETUP:  DF..., Formats..., GPS..., Modes..., Other..., POSrate, SAVE, TNC",
     kSetupRows},
    {Menu::kDfSetup, "DF SETUP:   DFSP,  dfJr,  MAGvar", kDfSetupRows},
    {Menu::kModes, "MODES:  Autospace, altNet, DX, Master, Special, slaVe", kModesRows},
    {Menu::kOther, "OTHER:  AvgGndLvl, Beeps,  EGA, Game, Redraw, ScrnSavr, Zone", kOtherRows},
};

}  // namespace

// Searches by id. An id that is not in kMenus gets the SETUP menu instead of an error. The
// reference points into constant static data and stays valid.
const MenuDef& SetupMenus(Menu menu) {
  for (const MenuDef& def : kMenus) {
    if (def.id == menu) return def;
  }
  return kMenus[0];
}

}  // namespace station::commands
