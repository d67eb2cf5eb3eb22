// Each key the bridge takes reaches its one call, with the right direction and step.
#include "station/cursor/cursor_keys_bridge.h"

#include <gtest/gtest.h>

#include "platform/keyboard/keyboard.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/state/station_views.h"

namespace station {
namespace {

// Stands in for all three interfaces the bridge calls and writes each noted call into one string,
// separated by spaces. An extra, missing or swapped call therefore shows up as a plain text
// difference. The overrides with empty bodies leave no trace, so a call to them would go
// unnoticed.
struct Recorder final : ListPages, CursorCommands, ObjectEditor {
  std::string calls;
  bool list_page = false;
  void Note(const std::string& call) { calls += (calls.empty() ? "" : " ") + call; }
  void ShowPage(char letter) override { Note(std::string("page ") + letter); }
  bool PageKey(int code) override {
    // False plays the part of a screen without a list page, and nothing is noted then.
    if (!list_page) return false;
    Note("pagekey " + std::to_string(code));
    return true;
  }
  void RefreshLine(std::string_view, int, std::string_view) override {}
  void RedrawCursorIfDue() override {}
  void MoveCursor(int dx, int dy) override {
    Note("move " + std::to_string(dx) + "," + std::to_string(dy));
  }
  void CursorToCentre() override { Note("centre"); }
  void Enter() override { Note("enter"); }
  void StepStation(char key) override { Note(std::string("step ") + key); }
  void GoToTracked() override { Note("tracked"); }
  void FitAllStations() override { Note("fit"); }
  bool MoveHookedStation() override {
    Note("insert");
    return true;
  }
  // Reports that nothing is hooked, which lets the "D" case below go on to "page D".
  bool DeleteHookedStation() override { return false; }
  void FindStation() override { Note("find"); }
  void CursorFollowsPointer(double, double) override {}
  void LeftMap() override {}
  void ShowStation(int) override {}
  void CentreOnStation(int) override {}
  void AddObject() override { Note("addobject"); }
  void EnterOwnPosition() override { Note("ownposition"); }
};

TEST(CursorKeysBridge, KeysReachTheirCalls) {
  testing::FakePlatform platform;
  StationState state;
  Screen screen(platform, ScreenEnvOf(state));
  screen.Relayout();
  state.screen.display_name = "MAP";
  Recorder r;
  CursorKeysBridge bridge(screen, state.screen, r, r, r);
  const auto ext = [](int code) { return platform::ExtendedKey(code); };
  namespace scan = platform::scan;
  struct Case {
    std::string key;
    std::string typed;  // answers to the bridge's menus
    const char* calls;
  };
  // Digits move the cursor by 20 and arrow keys by 5, with y growing downwards, so "2" gives 0,20.
  // The cases "O" and "I" open a menu and need typed answers; "MP" supplies two keys in a row. kF1
  // + 8 is F9.
  for (const Case& c : {
           Case{"A", "", "page A"},
           Case{"D", "", "page D"},
           Case{"2", "", "move 0,20"},
           Case{"4", "", "move -20,0"},
           Case{"6", "", "move 20,0"},
           Case{"8", "", "move 0,-20"},
           Case{ext(scan::kUp), "", "move 0,-5"},
           Case{ext(scan::kRight), "", "move 5,0"},
           Case{"\x1b", "", "centre"},
           Case{"\r", "", "enter"},
           Case{"<", "", "step <"},
           Case{"G", "", "tracked"},
           Case{ext(scan::kF1 + 8), "", "fit"},
           Case{ext(scan::kInsert), "", "insert"},
           Case{"O", "F", "find"},
           Case{"I", "A", "addobject"},
           Case{"I", "MP", "ownposition"},
       }) {
    r.calls.clear();
    // Queued before HandleKey, because the menus read their answers during that call.
    platform.keys->Type(c.typed);
    EXPECT_TRUE(bridge.HandleKey(c.key)) << c.calls;
    EXPECT_EQ(r.calls, c.calls);
  }
  // The page keys belong to the map unless a list page takes them.
  EXPECT_FALSE(bridge.HandleKey(ext(scan::kPgDn)));
  r.list_page = true;
  r.calls.clear();
  EXPECT_TRUE(bridge.HandleKey(ext(scan::kCtrlPgDn)));
  // The bridge hands over the bare scan code; 86 is 'V', the value PageKey compares with for
  // Ctrl+PgDn.
  EXPECT_EQ(r.calls, "pagekey 86");
  // The letter "Q" has the same value, 81, as the PgDn scan code. With list_page still true, this
  // shows that a plain letter is not mistaken for the paging key.
  EXPECT_FALSE(bridge.HandleKey("Q"));
}

}  // namespace
}  // namespace station
