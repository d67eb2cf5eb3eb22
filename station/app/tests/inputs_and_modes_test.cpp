// The INPUTS own-position objects, the screen-mode test of SETUP OTHER and the connection the
// TNC may still hold, on a station wired as kova wires it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/app/headless_platform.h"
#include "platform/keyboard/keyboard.h"
#include "station/app/tests/wired_station.h"
#include "station/app/wiring.h"
#include "station/maps/map_view.h"
#include "station/state/station_state.h"

namespace station::app {
namespace {

// Checks what operator commands and received TNC lines do to the station's state, its text rows
// and its framebuffer. The tests build a station whose own position lies at the map centre, queue
// the answers a command will ask for, then run the command, mostly through Press, which performs a
// single keyboard step. The answers have to be queued first, because the command reads them while
// that step runs. Results are read back from the shared state, the text rows and the pixel counts
// of page 0.
class InputsStation final : public WiredStation {
 public:
  InputsStation() : WiredStation(platform::DateTime{2026, 12, 22, 10, 0, 0}, "kova_inputs_") {
    state->screen.display_name = "MAP";
    MapView& view = state->maps.view;
    view.centre_latitude = 38.9;
    view.centre_longitude = 77.0;
    view.range = 8;
    view.map_size = 64;
    view.SetScreenLines(350);
    view.UpdateScale();
    common::Record80& own = state->tables.plist[0];
    own.Assign("N0DEMO");
    own.Put(11, "221000");
    // Columns count from 1, so the text put at 18 has its type character there, the latitude from
    // 26, the symbol at 44, course/speed at 45 to 51 and the comment from 52. 3854.00N is 38 +
    // 54/60 = 38.9 degrees, the centre latitude above, so an object saved here falls inside the
    // map.
    own.Put(18, "@221000/3854.00N/07700.00W>090/035Test rig");
  }

  void Press(const std::string& key) {
    // A key left from an earlier Press must not be taken in place of the command queued here.
    state->loop.pending_key.clear();
    state->loop.pending_command = key;
    program->Loop().KeyboardStep();
  }
  std::string Row(int row) const { return platform->text->RowText(row); }
  std::string Rows() const {
    // Rows count from 1. The newline after each row keeps a search from matching text that runs
    // from one row into the next.
    std::string rows;
    for (int r = 1; r <= platform->text->Rows(); ++r) rows += Row(r) + "\n";
    return rows;
  }
  // Counts exact matches of one colour index over the whole of page 0, text included, so a count
  // means something only next to another taken earlier.
  long Pixels(int colour) const {
    const auto& page = platform->framebuffer.Page(0);
    return std::count(page.begin(), page.end(), colour);
  }
};

std::string AltS() {
  return platform::ExtendedKey(platform::scan::AltLetter('S'));
}

TEST(InputsObjects, SavePosAndUpPosKeepTheOwnPositionAsObjects) {
  struct Case {
    const char* letter;
    const char* name;
    char type;
    int colour;      // magenta for a local object, yellow for an uplinked one
    bool scheduled;  // the object schedule counts it down
  };
  // Each letter gets a station of its own, so both cases start with an empty list and expect the
  // first name, A0.
  for (const Case& c :
       {Case{"S", "(N0D)A0  ", '*', 13, false}, Case{"U", "(N0D)A0  ", '+', 14, true}}) {
    InputsStation station;
    Settings& s = station.state->settings;
    s.tnc_present = true;
    s.transmit_enabled = true;
    s.uplinks = true;
    // Taken before the command, since the screen may already hold pixels of this colour; only a
    // rise shows that the object was drawn.
    const long before = station.Pixels(c.colour);
    station.platform->Keys().Push(c.letter);
    station.Press("I");

    const Tables& t = station.state->tables;
    // Slot 0 holds the own station, so a count of 1 means the new object is in slot 1. The test
    // stops here on failure because the checks below read that slot.
    ASSERT_EQ(t.p_count, 1) << c.letter;
    const common::Record80& object = t.plist[1];
    EXPECT_EQ(object.Mid(1, 9), c.name) << c.letter;
    EXPECT_EQ(object.At(18), c.type) << c.letter;
    EXPECT_EQ(object.Mid(26, 19), "3854.00N/07700.00W>") << c.letter;
    // The own record has 090/035 in these columns: the object keeps the course, but the speed is
    // replaced by the letters zro.
    EXPECT_EQ(object.Mid(45, 7), "090/zro") << c.letter;
    EXPECT_EQ(object.Mid(52, 8), "Test rig") << c.letter;
    EXPECT_GT(station.Pixels(c.colour), before) << c.letter << ": not drawn on the map";
    EXPECT_EQ(station.Rows().find("is not built yet"), std::string::npos) << station.Rows();

    // The schedule flag and the top row are looked at only after the periodic steps have run; the
    // local object must leave both without a sign of it.
    station.program->RunPeriodicSteps();
    EXPECT_EQ(station.state->transmit.objects_present, c.scheduled) << c.letter;
    EXPECT_EQ(station.Row(1).find(" O") != std::string::npos, c.scheduled)
        << c.letter << ": " << station.Row(1);
  }
}

TEST(InputsObjects, EachSavedPositionTakesTheNextName) {
  InputsStation station;
  // Mixing the two letters shows that local and uplinked objects draw on one sequence of names: S,
  // U, S gives A0, A1, A2.
  for (const char* letter : {"S", "U", "S"}) {
    station.platform->Keys().Push(letter);
    station.Press("I");
  }
  const Tables& t = station.state->tables;
  ASSERT_EQ(t.p_count, 3);
  EXPECT_EQ(t.plist[1].Mid(1, 9), "(N0D)A0  ");
  EXPECT_EQ(t.plist[2].Mid(1, 9), "(N0D)A1  ");
  EXPECT_EQ(t.plist[3].Mid(1, 9), "(N0D)A2  ");
}

TEST(ScreenModeTest, EntersTheModeWithTwentyFiveRowsForItsScale) {
  InputsStation station;
  struct Case {
    const char* answer;
    int mode;
    double row_height;
    int lines;
    int max_rows;
  };
  // The cases share one station, so their order matters: the empty answer keeps the mode the case
  // before it entered, which is why it expects 9 and stands last.
  for (const Case& c : {Case{"8", 8, 8, 200, 25}, Case{"2", 2, 8, 200, 25},
                        Case{"9", 9, 14, 350, 43}, Case{"", 9, 14, 350, 43}}) {
    // Set again for each case, so that 25 afterwards can only come from entering the mode, and 43
    // shows that ENTER alone left the rows as they were.
    station.state->screen.rows = 43;
    auto& keys = station.platform->Keys();
    for (const char* key : {"O", "E"}) keys.Push(key);
    keys.Push(c.answer);
    keys.Push("\r");
    station.Press(AltS());
    const ScreenState& screen = station.state->screen;
    EXPECT_EQ(screen.mode, c.mode) << c.answer;
    EXPECT_EQ(screen.rows, std::string(c.answer).empty() ? 43 : 25) << c.answer;
    if (std::string(c.answer).empty()) continue;  // ENTER: nothing else changes either
    EXPECT_NEAR(screen.px.h, c.row_height, 1e-3) << c.answer;
    // The bottom is the last pixel line, counted from 0: 25 rows of 8 end at 199, 25 rows of 14 at
    // 349.
    EXPECT_NEAR(screen.px.screen_bottom, 25 * c.row_height - 1, 1e-3) << c.answer;
    EXPECT_EQ(screen.max_rows, c.max_rows) << c.answer;
    EXPECT_EQ(station.platform->framebuffer.Height(), c.lines) << c.answer;
    EXPECT_EQ(station.platform->text->Rows(), 25) << c.answer;
    // The aspect is relative to 350 lines: 200 / 350 = 0.5714286.
    EXPECT_NEAR(station.state->maps.view.vertical_aspect, c.lines == 350 ? 1 : 0.5714286, 1e-6);
    EXPECT_EQ(screen.display_name, "MAP") << c.answer;
  }
}

TEST(ScreenModeTest, AModeTheScreenCannotShowGoesToTheErrorHandler) {
  // A fresh station for each answer keeps the count of trapped errors at exactly 1.
  for (const char* answer : {"5", "13", "9.5", "1E30"}) {
    InputsStation station;
    auto& keys = station.platform->Keys();
    keys.Push("O");
    keys.Push("E");
    for (const char c : std::string(answer)) keys.Push(std::string(1, c));
    keys.Push("\r");
    keys.Push("\r");  // the OOOPS prompt: resume
    station.state->loop.pending_command = AltS();
    // A whole pass runs here, not just the keyboard step, so the checks cover the trapping of the
    // error as well as the command.
    station.program->Loop().RunPass();
    EXPECT_EQ(station.state->loop.last_error, 5) << answer;
    EXPECT_EQ(station.state->loop.errors_trapped, 1) << answer;
    // The mode and the picture height must both be those from before the command: a refused answer
    // leaves no half-made change.
    EXPECT_EQ(station.state->screen.mode, 9) << answer;
    EXPECT_EQ(station.platform->framebuffer.Height(), 350) << answer;
    EXPECT_FALSE(station.state->loop.quit_requested) << answer;
  }
}

TEST(ConnectionNotice, ShownAfterEveryKeyUntilTheTncSaysDisconnected) {
  InputsStation station;
  const char* kNotice = "YOU MAY BE STILL CONNECTED...";
  station.Press("\t");
  EXPECT_EQ(station.Row(1).find(kNotice), std::string::npos);

  station.program->Loop().Intake().HandleLine("*** CONNECTED to W3ABC");
  EXPECT_TRUE(station.program->Ports().Link().ConnectionMayBeHeld());
  for (const char* key : {"\t", "Y"}) {
    // Wiping the text first means a notice found afterwards was written by this key press and is
    // not left from the last one.
    station.platform->text->ClearText();
    station.Press(key);
    EXPECT_NE(station.Row(1).find(kNotice), std::string::npos) << station.Row(1);
  }

  station.program->Loop().Intake().HandleLine("*** DISCONNECTED");
  EXPECT_FALSE(station.program->Ports().Link().ConnectionMayBeHeld());
  // Without this the notice from the loop above could still stand in row 1 and fail the check.
  station.platform->text->ClearText();
  station.Press("\t");
  EXPECT_EQ(station.Row(1).find(kNotice), std::string::npos) << station.Row(1);
}

}  // namespace
}  // namespace station::app
