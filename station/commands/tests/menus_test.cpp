// Every menu of the command keys against every answer letter: the texts as the operator sees
// them, where each letter leads, and that no other letter does anything.
#include "station/commands/menus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "station/commands/key_table.h"

namespace station::commands {
namespace {

using C = Command;
using M = Menu;

// What one menu should show and do. Letters missing from steps are expected to give an empty
// MenuStep, so the map lists the accepted answers only.
struct Expected {
  M menu;
  std::string text;
  std::map<char, MenuStep> steps;
};

// The expected step for a row that opens a sub-menu. Command and flag are empty, so comparing
// whole steps also catches a row that carries a stray command.
MenuStep Go(M next) {
  return {next, C::kNone, nullptr};
}
// The expected step for a plain command: no further menu, and a null flag, because only kToggle
// works on a setting.
MenuStep Do(C command) {
  return {M::kNone, command, nullptr};
}
// The expected step for a toggle. The pointer to member names the setting without needing a
// Settings object, and it compares equal only to the same member, so a row flipping the wrong
// setting fails.
MenuStep Flip(bool Settings::*flag) {
  return {M::kNone, C::kToggle, flag};
}

// Written out by hand instead of being built from the menu tables, so a changed letter, text or
// command there fails until it is changed here as well. The local static is built once, on the
// first call, and later calls share it.
const std::vector<Expected>& ExpectedMenus() {
  static const std::vector<Expected> kMenus = {
      {M::kSetup,
       "SETUP:  DF..., Formats..., GPS..., Modes..., Other..., POSrate, SAVE, TNC",
       {{'D', Go(M::kDfSetup)},
        {'F', Do(C::kFormatsMenu)},
        {'G', Do(C::kGpsMenu)},
        {'M', Go(M::kModes)},
        {'O', Go(M::kOther)},
        {'P', Do(C::kPosRate)},
        {'S', Do(C::kSaveConfiguration)},
        {'T', Do(C::kInitialiseTnc)}}},
      {M::kDfSetup,
       "DF SETUP:   DFSP,  dfJr,  MAGvar",
       {{'D', Do(C::kDfspToggle)}, {'J', Do(C::kDfjrToggle)}, {'M', Do(C::kMagneticVariation)}}},
      {M::kModes,
       "MODES:  Autospace, altNet, DX, Master, Special, slaVe",
       {{'A', Do(C::kAutospaceToggle)},
        {'N', Do(C::kAltNet)},
        {'D', Do(C::kDxModeToggle)},
        {'M', Do(C::kMasterToggle)},
        {'V', Do(C::kSlaveToggle)},
        {'S', Do(C::kSpecialToggle)},
        {'O', Do(C::kOtherDeviceOn)},
        {'P', Do(C::kGpsErrorCheckOn)}}},
      {M::kOther,
       "OTHER:  AvgGndLvl, Beeps,  EGA, Game, Redraw, ScrnSavr, Zone",
       {{'A', Do(C::kAverageGroundLevel)},
        {'B', Flip(&Settings::beeps_off)},
        {'E', Do(C::kScreenModeTest)},
        {'G', Do(C::kGameToggle)},
        {'R', Do(C::kRedrawToggle)},
        {'S', Flip(&Settings::screen_saver)},
        {'Z', Do(C::kTimeZone)},
        {'L', Flip(&Settings::inputs_locked)}}},
      {M::kInputs,
       "INPUTS:  AddOBJ, DF, MYdata..., PwrHtGain, Save-pos, Up-pos",
       {{'A', Do(C::kAddObject)},
        {'D', Do(C::kDfBearing)},
        {'M', Go(M::kInputMy)},
        {'P', Do(C::kPowerHeightGain)},
        {'S', Do(C::kSaveOwnPosition)},
        {'U', Do(C::kUplinkOwnPosition)}}},
      {M::kInputMy,
       "INPUT MY:  Heading,  Posit,  Status",
       {{'H', Do(C::kOwnHeading)}, {'P', Do(C::kOwnPosition)}, {'S', Do(C::kOwnStatus)}}},
      {M::kOperations,
       "OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks",
       {{'C', Do(C::kCommunicate)},
        {'D', Do(C::kNamedPaths)},
        {'E', Do(C::kPathCommand)},
        {'F', Do(C::kFind)},
        {'P', Do(C::kPing)},
        {'Q', Do(C::kQuery)},
        {'R', Do(C::kReplay)},
        {'U', Do(C::kUnprotoNotice)}}},
      {M::kJust,
       "JUST:  All, Both M&W, Calls, Latest, Mobiles, Onesymbol, Special, Types or WX",
       {{'A', Do(C::kJustAll)},
        {'B', Do(C::kJustBoth)},
        {'C', Do(C::kJustCalls)},
        {'L', Do(C::kJustLatest)},
        {'M', Do(C::kJustMobiles)},
        {'O', Do(C::kJustOneSymbol)},
        {'S', Do(C::kJustSpecial)},
        {'T', Do(C::kJustTypes)},
        {'W', Do(C::kJustWeather)}}},
      {M::kControls,
       "CONTROLS:  Bands>,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks,  cW",
       {{'B', Go(M::kBands)},
        {'D', Flip(&Settings::dead_reckoning)},
        {'F', Go(M::kFilters)},
        {'M', Flip(&Settings::metric)},
        {'L', Flip(&Settings::packet_log)},
        {'X', Do(C::kTransmitToggle)},
        {'U', Flip(&Settings::uplinks)},
        {'W', Do(C::kCwCommands)}}},
      {M::kBands,
       "BANDS:  2PORT,  HF,  VHF",
       {{'2', Flip(&Settings::two_port)}, {'H', Do(C::kHf)}, {'V', Do(C::kVhf)}}},
      {M::kFilters,
       "FILTERS:  Direct, Fade-gray,  HFgate, Junk, PosFltr, Other/BCNS, Chan-open",
       {{'D', Flip(&Settings::direct_filter)},
        {'F', Do(C::kFadingToggle)},
        {'H', Flip(&Settings::hf_gate)},
        {'J', Do(C::kJunkToggle)},
        {'P', Flip(&Settings::position_filter)},
        {'O', Do(C::kOtherBeaconsToggle)},
        {'C', Flip(&Settings::open_channel)}}},
      {M::kHelp,
       "HELP:  Keys, Menus, File..., Unproto",
       {{'K', Do(C::kHelpKeys)},
        {'M', Do(C::kHelpMenus)},
        {'F', Do(C::kHelpFile)},
        {'U', Do(C::kHelpUnproto)}}},
  };
  return kMenus;
}

// Compares the menus with the expected list in both directions: each listed letter must give its
// step, and the remaining codes must give an empty one.
TEST(Menus, EveryMenuAndEveryAnswer) {
  // Catches a menu added to AllMenus but not to the expected list, which the loop below would
  // never visit.
  ASSERT_EQ(AllMenus().size(), ExpectedMenus().size());
  for (const Expected& e : ExpectedMenus()) {
    EXPECT_EQ(MenuOf(e.menu).text, e.text);
    // All 128 ASCII codes are tried, control characters and small letters included. 'D' in SETUP
    // must open DF SETUP, while 'd' must give the empty step.
    for (int c = 0; c < 128; ++c) {
      const char letter = static_cast<char>(c);
      const auto want = e.steps.find(letter);
      const MenuStep expected = want == e.steps.end() ? MenuStep{} : want->second;
      // The answer is reported as a number, since many of these codes do not print.
      EXPECT_EQ(Choose(e.menu, letter), expected) << e.text << " answer " << c;
    }
  }
}

// Counts for each menu how many rows lead to it, and rules out a row that opens its own menu.
TEST(Menus, NoMenuIsALoopAndEverySubMenuIsReached) {
  std::map<M, int> reached;
  for (const MenuDef& def : AllMenus()) {
    for (const MenuRow& row : def.rows) {
      // Rows that run a command have no next menu and must not be counted.
      if (row.next == M::kNone) continue;
      EXPECT_NE(row.next, def.id) << def.text;
      // The map starts a missing menu at 0, so the count is right from the first row on.
      ++reached[row.next];
    }
    // A toggle without its setting would be a silent no-op.
    for (const MenuRow& row : def.rows) {
      if (row.command == C::kToggle) {
        EXPECT_NE(row.flag, nullptr) << def.text << row.letter;
      }
    }
  }
  // Exactly one row must open each sub-menu: 0 would mean that the operator cannot get there, 2
  // that two rows lead to it. Menus such as SETUP and HELP are left out because no row opens them.
  for (M sub : {M::kDfSetup, M::kModes, M::kOther, M::kInputMy, M::kBands, M::kFilters})
    EXPECT_EQ(reached[sub], 1);
}

TEST(KeyTable, KeysAreListedOnceAndNamed) {
  std::map<std::string, int> seen;
  for (const TopKey& key : TopLevelKeys()) {
    EXPECT_FALSE(key.name.empty());
    EXPECT_FALSE(key.what.empty());
    // The first sight of a key raises its count to 1; a duplicate raises it to 2 and fails.
    EXPECT_EQ(++seen[key.key], 1) << key.name;
    // Compares addresses, so the lookup must return the table's own entry and not a copy or
    // another entry with equal contents.
    EXPECT_EQ(FindTopKey(key.key), &key);
  }
  EXPECT_EQ(FindTopKey("Z"), nullptr);  // a key not in the table does nothing
}

}  // namespace
}  // namespace station::commands
