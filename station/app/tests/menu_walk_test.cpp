// Every menu and sub-menu walked on a station wired as kova wires it: the bottom row while
// each menu waits for its letter reads as the operator is meant to see it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/app/headless_platform.h"
#include "platform/keyboard/keyboard.h"
#include "station/app/tests/wired_station.h"
#include "station/app/wiring.h"
#include "station/state/station_state.h"

namespace station::app {
namespace {

// Hands out the keys of the inner keyboard and notes the menu row whenever one is taken.
class RowRecorder final : public platform::Keyboard {
 public:
  // Takes ownership of the inner keyboard but only refers to the text grid and the screen state,
  // so both must outlive the recorder.
  RowRecorder(std::unique_ptr<platform::Keyboard> inner, const platform::TextGrid& text,
              const ScreenState& screen)
      : inner_(std::move(inner)), text_(text), screen_(screen) {}
  // The row is read after the inner keyboard gives up the key but before the caller gets it, so
  // the menu that was waiting is still on screen. An empty string means no key was taken and adds
  // no entry, which keeps the rows in step with the answers however often the keyboard is polled.
  // The row number is looked up at each key, so it follows a change in the number of rows.
  std::string ReadKey() override {
    std::string key = inner_->ReadKey();
    if (!key.empty()) rows.push_back(text_.RowText(screen_.rows));
    return key;
  }
  std::vector<std::string> rows;

 private:
  std::unique_ptr<platform::Keyboard> inner_;
  const platform::TextGrid& text_;
  const ScreenState& screen_;
};

// Each walk has one menu fewer than it has keys, since the opening key is taken before a menu is
// up. Alt-S, G, M, ENTER is four keys and three menus: SETUP when G is taken, GPS when M is taken,
// GPS MODES when ENTER is taken.
struct Walk {
  std::vector<std::string> keys;   // the first opens the menu, the rest answer it
  std::vector<std::string> menus;  // the menu rows seen when each answer was taken
};

std::string AltS() {
  return platform::ExtendedKey(platform::scan::AltLetter('S'));
}

// Built once and returned by reference. The texts leave out the blank in the first column, which
// the test adds when it compares.
const std::vector<Walk>& Walks() {
  static const std::string kSetup =
      "SETUP:  DF..., Formats..., GPS..., Modes..., Other..., POSrate, SAVE, TNC";
  static const std::string kControls =
      "CONTROLS:  Bands>,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks,  cW";
  static const std::string kInputs = "INPUTS:  AddOBJ, DF, MYdata..., PwrHtGain, Save-pos, Up-pos";
  static const std::string kMapCommands =
      "MAP COMMANDS: Alt Change Featurs Lock Ovrlay Plots... Save Which Up/Dn/Go";
  static const std::string kWeather = "WEATHER:  Alarms, Displays..., Enter, Metric, NWS..., Query";
  // Each walk ends with ENTER, which answers the innermost menu without choosing from it. A new
  // walk needs the same ending, or its last menu is never recorded.
  static const std::vector<Walk> kWalks = {
      {{AltS(), "\r"}, {kSetup}},
      {{AltS(), "D", "\r"}, {kSetup, "DF SETUP:   DFSP,  dfJr,  MAGvar"}},
      {{AltS(), "F", "\r"}, {kSetup, "FORMATS:   Mscatter,  NORMALkova,  Space"}},
      {{AltS(), "G", "\r"}, {kSetup, "GPS:  Modes..., Off/On-GPS, Plot, Timesync"}},
      {{AltS(), "G", "M", "\r"},
       {kSetup, "GPS:  Modes..., Off/On-GPS, Plot, Timesync",
        "GPS MODES:  ARNAV, BothGGA/RMC, DGPS, GGA, HSP, Klynas, NMEAlog, RMC, SPM"}},
      {{AltS(), "M", "\r"}, {kSetup, "MODES:  Autospace, altNet, DX, Master, Special, slaVe"}},
      {{AltS(), "O", "\r"},
       {kSetup, "OTHER:  AvgGndLvl, Beeps,  EGA, Game, Redraw, ScrnSavr, Zone"}},
      {{"I", "\r"}, {kInputs}},
      {{"I", "M", "\r"}, {kInputs, "INPUT MY:  Heading,  Posit,  Status"}},
      {{"O", "\r"}, {"OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks"}},
      {{"J", "\r"},
       {"JUST:  All, Both M&W, Calls, Latest, Mobiles, Onesymbol, Special, Types or WX"}},
      {{"C", "\r"}, {kControls}},
      {{"C", "B", "\r"}, {kControls, "BANDS:  2PORT,  HF,  VHF"}},
      {{"C", "F", "\r"},
       {kControls, "FILTERS:  Direct, Fade-gray,  HFgate, Junk, PosFltr, Other/BCNS, Chan-open"}},
      {{"C", "W", "\r"}, {kControls, "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test"}},
      {{"F", "\r"}, {"FILE CMDs: Append, DOS, Load, Maplists, OrderLsts, Replay, Save, ZeroMem"}},
      {{"M", "\r"}, {kMapCommands}},
      {{"M", "F", "\r"},
       {kMapCommands,
        "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water, Tint"}},
      {{"M", "P", "\r"},
       {kMapCommands,
        "PLOTS:  Borders CAP DF FadeDF GridSq Heard NotHrd Overlaps PwrHtGn RngRngs"}},
      {{"W", "\r"}, {kWeather}},
      {{"W", "D", "\r"}, {kWeather, "WX DISPLAYS:  JustW, OtherWXsyms, Calls, Baro, Temps, Winds"}},
      {{"?", "\r"}, {"HELP:  Keys, Menus, File..., Unproto"}},
  };
  return kWalks;
}

TEST(MenuWalk, EveryMenuRowAsTheOperatorSeesIt) {
  for (const Walk& walk : Walks()) {
    WiredStation station(platform::DateTime{2026, 12, 22, 10, 0, 0}, "kova_menus_");
    auto& platform = station.platform;
    auto& state = station.state;
    auto& program = station.program;
    state->screen.display_name = "MAP";
    state->settings.tnc_present = false;
    // Starts at 1 because the first key goes in as the pending command. The answers are queued
    // while the scripted keyboard is still in place; the recorder then reads them through its
    // inner keyboard.
    for (std::size_t i = 1; i < walk.keys.size(); ++i) platform->Keys().Push(walk.keys[i]);
    // Moving the keyboard out leaves the platform without one until the recorder is put in its
    // place, so nothing that reads keys may run in between.
    auto recorder = std::make_unique<RowRecorder>(std::move(platform->keyboard), *platform->text,
                                                  state->screen);
    // The reference stays good after the move below, since only ownership passes to the platform
    // and the recorder itself stays where it is.
    RowRecorder& rows = *recorder;
    platform->keyboard = std::move(recorder);

    state->loop.pending_command = walk.keys[0];
    program->Loop().KeyboardStep();

    // Stops the test when too few rows were noted, because the loop below indexes them by menu.
    // Extra rows are allowed.
    ASSERT_GE(rows.rows.size(), walk.menus.size()) << walk.menus[0];
    // Only the start of the row is compared, the leading blank plus the menu text: the 24
    // characters of the BANDS menu make 25. What follows on the row is not checked.
    for (std::size_t i = 0; i < walk.menus.size(); ++i)
      EXPECT_EQ(rows.rows[i].substr(0, walk.menus[i].size() + 1), " " + walk.menus[i]);
    // Compares all 80 columns, so even a leftover tail of a longer parent menu fails.
    EXPECT_EQ(platform->text->RowText(state->screen.rows), std::string(80, ' '))
        << "the menu row is blank again: " << walk.menus[0];
  }
}

}  // namespace
}  // namespace station::app
