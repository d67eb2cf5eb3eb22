// Every key of the top-level key table pressed on a station wired as kova wires it: each one
// either acts (the screen changes, a question is answered, a sound or a setting changes) or shows
// its one-line "is not built yet" notice. No key is silently dead.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/app/headless_platform.h"
#include "platform/keyboard/keyboard.h"
#include "station/app/tests/wired_station.h"
#include "station/app/wiring.h"
#include "station/commands/key_table.h"
#include "station/state/station_state.h"

namespace station::app {
namespace {

using commands::KeyOwner;
using commands::TopKey;

class KeyStation final : public WiredStation {
 public:
  KeyStation() : WiredStation(platform::DateTime{2026, 12, 22, 10, 0, 0}, "kova_keys_") {
    for (int v : {1, 3, 5, 7, 9}) state->maps.saved_views[v] = {38.9, 77.0, 64.0 * v};
    state->screen.display_name = "MAP";
    state->maps.view.map_size = 64;       // as a loaded map sets it
    state->settings.tnc_present = false;  // no TNC to talk to
  }

  // The key as the keyboard step takes it from the queued command.
  void Press(const std::string& key) {
    state->loop.pending_key.clear();
    state->loop.pending_command = key;
    program->Loop().KeyboardStep();
  }
  std::string Rows() const {
    std::string rows;
    for (int r = 1; r <= platform->text->Rows(); ++r) rows += platform->text->RowText(r) + "\n";
    return rows;
  }
  std::string StatusRow() const { return platform->text->RowText(state->screen.rows - 1); }
  auto Fingerprint() const {
    const Settings& s = state->settings;
    return std::make_tuple(Rows(), platform->framebuffer.Page(0), platform->framebuffer.Page(1),
                           platform->Tones().size(), s.qrt, state->loop.last_second_port_poll_s,
                           state->loop.quit_requested, state->maps.view.range,
                           state->maps.view.map_size, state->maps.view.centre_latitude,
                           state->maps.altitude_view, platform->clock->SecondsSinceMidnight(),
                           platform->Keys().KeysDelivered());
  }
};

// With no message in the buffers there is nothing to erase or kill; with no station hooked
// Insert moves nothing, and with no station heard F9 has nothing to fit.
bool NothingToDoOnAnEmptyStation(const TopKey& key) {
  return key.name == "E" || key.name == "K" || key.name == "Insert" || key.name == "F9";
}

TEST(CommandKeys, EveryKeyActsOrSaysItIsNotBuilt) {
  for (const TopKey& key : commands::TopLevelKeys()) {
    if (key.only_in_place || NothingToDoOnAnEmptyStation(key)) continue;  // Alt-E: below
    KeyStation station;
    const auto before = station.Fingerprint();
    // Answers for any question the key asks (the quit notice: end the program).
    if (key.name == "Q") station.platform->Keys().Push("Q");
    for (int i = 0; i < 8; ++i) station.platform->Keys().Push("\r");
    station.Press(key.key);
    EXPECT_TRUE(station.Fingerprint() != before) << key.name << " did nothing";
  }
}

TEST(CommandKeys, AltEActsOnTheBulletinsPageOnly) {
  const std::string alt_e = platform::ExtendedKey(platform::scan::AltLetter('E'));
  KeyStation map;
  map.state->messages.bulletin_count = 2;
  map.Press(alt_e);
  EXPECT_EQ(map.state->messages.bulletin_count, 2);
  EXPECT_EQ(map.StatusRow().find("not built"), std::string::npos);
  KeyStation page;
  page.state->messages.bulletin_count = 2;
  page.state->screen.display_name = "BLTNS";
  page.Press(alt_e);
  EXPECT_EQ(page.state->messages.bulletin_count, 0);
}

TEST(CommandKeys, MapOnlyKeysLeaveTheMapAloneOnAListPage) {
  KeyStation station;
  station.state->screen.display_name = "LSL";
  const double range = station.state->maps.view.range;
  for (int code : {platform::scan::kPgUp, platform::scan::kPgDn, platform::scan::kCtrlPgUp,
                   platform::scan::kHome, platform::scan::kEnd}) {
    station.Press(platform::ExtendedKey(code));
    EXPECT_EQ(station.state->maps.view.range, range) << code;
    EXPECT_EQ(station.state->screen.display_name, "LSL");
  }
}

// The device line and the status line are the bottom rows of every map view.
bool BottomLinesShown(const KeyStation& s) {
  const int r = s.state->screen.rows;
  const std::string status = StatusLineText(s.state->settings);
  return s.platform->text->RowText(r - 1).substr(0, status.size()) == status &&
         s.platform->text->RowText(r - 2).find("TNC") != std::string::npos;
}

TEST(CommandKeys, TheMapComesBackWithItsBottomLines) {
  KeyStation station;
  for (const char* key : {" ", "5"}) {
    station.Press(key);
    EXPECT_TRUE(BottomLinesShown(station)) << "after " << key << "\n" << station.Rows();
  }
  station.Press(platform::ExtendedKey(platform::scan::kPgDn));
  EXPECT_TRUE(BottomLinesShown(station)) << station.Rows();

  // U: the path help, the path question, and the map again.
  station.platform->Keys().Push("\x1b");
  station.platform->Keys().Push("\r");
  station.Press("U");
  EXPECT_EQ(station.state->screen.display_name, "MAP");
  EXPECT_TRUE(BottomLinesShown(station)) << station.Rows();

  // Back from the quit notice: the map at once.
  station.state->settings.tnc_present = true;
  for (int i = 0; i < 4; ++i) station.platform->Keys().Push("\r");
  station.Press("Q");
  EXPECT_FALSE(station.state->loop.quit_requested);
  EXPECT_EQ(station.state->screen.display_name, "MAP");
  EXPECT_EQ(station.Rows().find("RESUMED"), std::string::npos);
  EXPECT_TRUE(BottomLinesShown(station)) << station.Rows();
}

TEST(CommandKeys, InputsAreLockedAndTheSetupTogglesFollowTheirRules) {
  KeyStation station;
  Settings& s = station.state->settings;
  auto& keys = station.platform->Keys();
  s.inputs_locked = true;
  const double clock = station.platform->clock->SecondsSinceMidnight();
  station.Press("I");  // no menu is asked
  EXPECT_EQ(station.platform->clock->SecondsSinceMidnight(), clock);

  const std::string alt_s = platform::ExtendedKey(platform::scan::AltLetter('S'));
  struct Case {
    double lan_before;
    const char* letter;
    double lan_after;
  };
  // A Slave stays a Slave under Master; slaVe on a Master makes it neither.
  for (const Case& c : {Case{0, "M", 1}, Case{1, "M", 0}, Case{-1, "M", -1}, Case{0, "V", -1},
                        Case{-1, "V", 0}, Case{1, "V", 0}}) {
    s.lan_mode = c.lan_before;
    keys.Push("M");
    keys.Push(c.letter);
    station.Press(alt_s);
    EXPECT_EQ(s.lan_mode, c.lan_after) << c.lan_before << c.letter;
  }
}

TEST(CommandKeys, TheJustChoiceReachesTheMapNoticeAndTheSelectedTypesPage) {
  KeyStation station;
  auto& keys = station.platform->Keys();
  struct Case {
    const char* letter;
    const char* mode;
    const char* notice;
  };
  for (const Case& c :
       {Case{"L", "DoL", "ONLY LATEST  (within 2 hrs)"}, Case{"M", "DoM", "ONLY Mobiles"},
        Case{"W", "DoW", "ONLY WEATHER Symbols"}, Case{"B", "DoB", "Only Mobiles and WX"},
        Case{"S", "spcl", "ONLY SPECIAL SYMBOLS"}}) {
    keys.Push(c.letter);
    station.Press("J");
    EXPECT_EQ(station.state->pages.display_filter.mode, c.mode) << c.letter;
    EXPECT_NE(station.platform->text->RowText(1).find(c.notice), std::string::npos)
        << c.letter << ": " << station.platform->text->RowText(1);
  }
  keys.Push("O");
  keys.Push(">");
  keys.Push("\r");
  station.Press("J");
  EXPECT_EQ(station.state->pages.display_filter.mode, ">");
  EXPECT_NE(station.platform->text->RowText(1).find("Displaying Just     Symbols"),
            std::string::npos);
  // Calls replaces the symbol filter; any other choice replaces Calls.
  keys.Push("C");
  station.Press("J");
  EXPECT_TRUE(station.state->pages.display_filter.calls_only);
  EXPECT_FALSE(station.state->pages.display_filter.Active());
  EXPECT_NE(station.platform->text->RowText(1).find(commands::kJustCallsNotice), std::string::npos)
      << station.platform->text->RowText(1);
  keys.Push("M");
  station.Press("J");
  EXPECT_FALSE(station.state->pages.display_filter.calls_only);
  keys.Push("C");
  station.Press("J");
  keys.Push("A");
  station.Press("J");
  EXPECT_FALSE(station.state->pages.display_filter.calls_only);
  EXPECT_FALSE(station.state->pages.display_filter.Active());
  EXPECT_EQ(station.Rows().find("is not built yet"), std::string::npos) << station.Rows();

  // On the positions list the same choice lists only the chosen class.
  Tables& t = station.state->tables;
  t.plist[1].Assign("N3CAR-9");
  t.plist[1].PutChar(44, '>');
  t.plist[2].Assign("N3WXX");
  t.plist[2].PutChar(44, '_');
  t.p_count = 2;
  station.state->screen.display_name = "POSITS";
  keys.Push("M");
  station.Press("J");
  EXPECT_EQ(station.state->screen.display_name, "POSITS-J");
  EXPECT_NE(station.Rows().find("N3CAR-9"), std::string::npos) << station.Rows();
  EXPECT_EQ(station.Rows().find("N3WXX"), std::string::npos) << station.Rows();
}

TEST(CommandKeys, BandsFollowThePathRuleAndPathEntriesReachTheTransmitter) {
  KeyStation station;
  auto& keys = station.platform->Keys();
  Settings& s = station.state->settings;
  struct Case {
    const char* letter;
    const char* path_before;
    bool hf;
    const char* path_after;
  };
  // HF drops the RELAY path; VHF gives an empty path RELAY; other paths stay.
  for (const Case& c :
       {Case{"H", " VIA RELAY", true, ""}, Case{"H", " VIA WIDE", true, " VIA WIDE"},
        Case{"V", "", false, " VIA RELAY"}, Case{"V", " VIA WIDE", false, " VIA WIDE"}}) {
    s.unproto_path = c.path_before;
    s.hf = !c.hf;
    keys.Push("B");
    keys.Push(c.letter);
    station.Press("C");
    EXPECT_EQ(s.hf, c.hf) << c.letter << c.path_before;
    EXPECT_EQ(s.unproto_path, c.path_after) << c.letter << c.path_before;
  }
  // Status, Digipath, (E) and Ping ask or send; none says it is not built.
  for (const auto& [menu, letter] :
       {std::pair{"I", "M"}, std::pair{"O", "D"}, std::pair{"O", "E"}, std::pair{"O", "P"}}) {
    keys.Push(letter);
    if (std::string(menu) == "I") keys.Push("S");
    for (int i = 0; i < 4; ++i) keys.Push("\r");
    station.Press(menu);
    EXPECT_EQ(station.Rows().find("is not built yet"), std::string::npos)
        << menu << letter << station.Rows();
  }
}

}  // namespace
}  // namespace station::app
