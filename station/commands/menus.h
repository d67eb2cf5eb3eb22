// The one-line menus of the command keys as data: each menu is a text and a list of rows, and
// choosing is a pure function of (menu, letter) -> (next menu, command). The runner shows the
// text, reads the letter and either opens the next menu or hands the command to whoever does
// the work; drawing reads the state afterwards.
#pragma once

#include <span>
#include <string_view>

#include "station/core/state/settings.h"

namespace station::commands {

enum class Menu {
  kNone,  // no further menu: the command is run
  kSetup,
  kDfSetup,
  kModes,
  kOther,
  kInputs,
  kInputMy,
  kOperations,
  kJust,
  kControls,
  kBands,
  kFilters,
  kHelp,
};

// What a menu entry does. A toggle row names its setting in MenuRow::flag.
enum class Command {
  kNone,
  kToggle,  // inverts MenuRow::flag, nothing else
  // SETUP and its sub-menus.
  kFormatsMenu,
  kGpsMenu,
  kPosRate,
  kSaveConfiguration,
  kInitialiseTnc,
  kDfspToggle,
  kDfjrToggle,
  kMagneticVariation,
  kAutospaceToggle,
  kAltNet,
  kDxModeToggle,
  kMasterToggle,
  kSlaveToggle,
  kSpecialToggle,
  kOtherDeviceOn,
  kGpsErrorCheckOn,
  kAverageGroundLevel,
  kScreenModeTest,
  kGameToggle,
  kRedrawToggle,
  kTimeZone,
  // INPUTS.
  kAddObject,
  kDfBearing,
  kPowerHeightGain,
  kOwnHeading,
  kOwnPosition,
  kOwnStatus,
  kSaveOwnPosition,
  kUplinkOwnPosition,
  // OPERATIONS.
  kCommunicate,
  kNamedPaths,
  kPathCommand,
  kFind,
  kPing,
  kQuery,
  kReplay,
  kUnprotoNotice,
  // JUST.
  kJustAll,
  kJustCalls,
  kJustSpecial,
  kJustOneSymbol,
  kJustLatest,
  kJustMobiles,
  kJustWeather,
  kJustBoth,
  kJustTypes,
  // CONTROLS, BANDS, FILTERS.
  kTransmitToggle,
  kHf,
  kVhf,
  kCwCommands,
  kFadingToggle,
  kJunkToggle,
  kOtherBeaconsToggle,
  // The help menu.
  kHelpKeys,
  kHelpMenus,
  kHelpFile,
  kHelpUnproto,
};

struct MenuRow {
  char letter;
  Menu next;  // kNone: run `command`
  Command command;
  bool Settings::*flag = nullptr;  // the setting a kToggle row inverts
};

struct MenuDef {
  Menu id;
  std::string_view text;  // as shown on the bottom row
  std::span<const MenuRow> rows;
};

struct MenuStep {
  Menu next = Menu::kNone;
  Command command = Command::kNone;
  bool Settings::*flag = nullptr;
  bool operator==(const MenuStep&) const = default;
};

// Every menu of this library, in the order above (kNone excluded).
std::span<const MenuDef> AllMenus();
const MenuDef& MenuOf(Menu menu);
// The step for an answer letter (upper case); an unknown letter or ENTER gives the empty step.
MenuStep Choose(Menu menu, char letter);

// The tables of each menu file.
const MenuDef& SetupMenus(Menu menu);
const MenuDef& InputsMenus(Menu menu);
const MenuDef& OperationsMenu();
const MenuDef& JustMenu();
const MenuDef& ControlsMenus(Menu menu);
const MenuDef& HelpMenu();

}  // namespace station::commands
