// VIEW mode on a station wired as kova wires it, with the demo traffic: V lists the VIEW buffer
// oldest line first under its title, new lines scroll in above the monitor row with a colour bar
// for what the parser made of them, the banner comes back after every key, and any other screen
// ends it. The picture after the demo traffic is a golden PNG that a person looked at
// (KOVA_UPDATE_GOLDEN=1 rewrites it; look at it again before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/png_image.h"
#include "station/app/tests/wired_station.h"
#include "station/app/wiring.h"
#include "station/decode/decode_screen.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/ports/devices/play_script.h"
#include "station/state/station_state.h"

namespace station::app {
namespace {

namespace fs = std::filesystem;

class ViewStation final : public WiredStation {
 public:
  explicit ViewStation(bool real_fonts = false)
      : WiredStation(platform::DateTime{2026, 12, 22, 14, 0, 0}, "kova_view_", real_fonts) {
    state->screen.display_name = "MAP";
    state->settings.tnc_present = false;  // no TNC to talk to
    state->settings.pc_clock_utc = true;
    state->tables.plist[0].Assign(
        "N0DEMO    221400 @221400z3853.71N/07702.18W-kova demo station, Washington DC");
    state->tables.latest[0].Assign("N0DEMO    221400 KOVA 7.7e on line.");
  }

  // The key as the keyboard step takes it from the queued command.
  void Press(const std::string& key) {
    state->loop.pending_key.clear();
    state->loop.pending_command = key;
    program->Loop().KeyboardStep();
  }
  void Hear(const std::string& line) {
    heard.push_back(line);
    program->Loop().Intake().HandleLine(line);
  }
  // The demo log from `from_s` to `to_s` seconds of its own time.
  void PlayDemo(double from_s, double to_s) {
    std::ifstream in(KOVA_DEMO_LOG, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    double at = 0;
    for (const tncsim::PlayItem& item : tncsim::ParsePlayScript(text.str())) {
      if (item.kind == tncsim::PlayItem::Kind::kWait) {
        if (at + item.wait_s > to_s) return;
        at += item.wait_s;
        if (at > from_s) platform->Time().Advance(item.wait_s);
      } else if (at >= from_s) {
        Hear(item.line);
      }
    }
  }

  int Rows() const { return state->screen.rows; }
  std::string Row(int row) const { return platform->text->RowText(row); }
  // The colour in the middle of the first column of a text row.
  int BarColour(int row) const {
    const int h = platform->text->RowHeight();
    return platform->framebuffer.Get(0, 3, h * (row - 1) + h / 2);
  }

  std::vector<std::string> heard;
};

std::string Listed(const std::string& line) {
  return common::PadRight(" " + std::string(common::Left(line, 79)), 80);
}

TEST(ViewMode, VListsTheLastPacketsOldestFirst) {
  ViewStation station;
  station.PlayDemo(0, 240);
  ASSERT_GE(station.heard.size(), 13u);
  station.Press("V");
  EXPECT_EQ(station.state->screen.display_name, "VIEW");
  const int r = station.Rows();
  EXPECT_EQ(station.Row(r).substr(0, kViewModeBanner.size()), kViewModeBanner);
  // The banner's red box, and the title's.
  const int h = station.platform->text->RowHeight();
  EXPECT_EQ(station.platform->framebuffer.Get(0, 639, h * (r - 1)), 12);
  const int title = r - 15;
  EXPECT_EQ(station.Row(title).substr(0, kViewListingTitle.size()), kViewListingTitle);
  EXPECT_EQ(station.platform->framebuffer.Get(0, 296, h * (title - 1) + 2), 12);
  // The 13 lines of the buffer, the oldest first, each as it was received.
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(station.Row(title + 1 + i), Listed(station.heard[station.heard.size() - 13 + i]))
        << "line " << i;
  }
  EXPECT_EQ(station.Row(r - 1), std::string(80, ' ')) << "where the next line comes in";
  // The map's rows are gone: the screen was cleared.
  EXPECT_EQ(station.Row(r - 2).find("TNC"), std::string::npos);
}

TEST(ViewMode, NewLinesScrollInAboveTheMonitorRowWithTheirColourBars) {
  ViewStation station;
  station.PlayDemo(0, 120);
  station.Press("V");
  const int r = station.Rows();
  const std::string newest_listed = station.Row(r - 2);
  station.state->settings.hf_gate = true;
  const struct {
    const char* kind;
    std::string line;
    int bar;
  } cases[] = {
      {"NMEA", "AB1CD>GPS:$GPRMC,153000,A,4903.50,N,07201.75,W,000.0,000.0,221226,,*1A", 3},
      {"query", "K3XYZ>KOVA:?KOVA?", 4},
      {"message", "W3XBA>KOVA:K3ABC    :See you at the club{7", 5},
      {"HF gate", "W1GAT>KOVA,GATE*:!3854.43N/07702.21W-Gated", 12},
      {"a position: no bar", "N3XYZ>KOVA:!3854.43N/07702.21W-Plain", 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    station.Hear(c.line);
    ++n;
    EXPECT_EQ(station.Row(r - 1), Listed(c.line)) << c.kind;
    EXPECT_EQ(station.BarColour(r - 1), c.bar) << c.kind;
    EXPECT_EQ(station.Row(r).substr(0, kViewModeBanner.size()), kViewModeBanner)
        << c.kind << ": nothing on the monitor row in VIEW mode";
  }
  // Every line moved up one row at each new one, its bar beside it.
  for (int i = 0; i < n; ++i) {
    const auto& c = cases[n - 1 - i];
    EXPECT_EQ(station.Row(r - 1 - i), Listed(c.line)) << c.kind;
    EXPECT_EQ(station.BarColour(r - 1 - i), c.bar) << c.kind;
  }
  // The listing above scrolled with them: the blank row that waited for the first line, then
  // the newest line of the listing.
  EXPECT_EQ(station.Row(r - 1 - n), std::string(80, ' '));
  EXPECT_EQ(station.Row(r - 2 - n), newest_listed);
}

// The map keeps the second page while VIEW is shown on the first: a station heard then is not
// drawn over the VIEW page, where only the scroll moves anything.
TEST(ViewMode, NoStationIsDrawnOverTheViewPage) {
  ViewStation station;
  station.state->screen.visible_page = 1;  // the map on its own page
  station.PlayDemo(0, 60);
  station.Press("V");
  ASSERT_TRUE(station.state->screen.second_page);
  const int r = station.Rows();
  const int h = station.platform->text->RowHeight();
  const std::vector<std::uint8_t> before = station.platform->framebuffer.Page(0);
  station.Hear("N3XYZ>KOVA:!3854.43N/07702.21W-New station in the District");
  const std::vector<std::uint8_t>& after = station.platform->framebuffer.Page(0);
  ASSERT_EQ(
      station.state->tables.plist[static_cast<std::size_t>(station.state->tables.p_count)].Mid(1,
                                                                                               5),
      "N3XYZ");
  int moved_elsewhere = 0;
  for (int y = h * (kViewAreaTopRow - 1); y < h * (r - 2); ++y) {
    for (int x = 0; x < 640; ++x) {
      moved_elsewhere += after[static_cast<std::size_t>(y * 640 + x)] !=
                         before[static_cast<std::size_t>((y + h) * 640 + x)];
    }
  }
  EXPECT_EQ(moved_elsewhere, 0);
}

TEST(ViewMode, TheBannerComesBackAfterAKeyAndAnotherScreenEndsIt) {
  ViewStation station;
  station.PlayDemo(0, 60);
  station.Press("V");
  const int r = station.Rows();
  // A menu takes the bottom row while it waits; after the key VIEW shows its banner again,
  // without the listing over the lines that came in meanwhile.
  station.platform->Keys().Push("\r");
  station.Press("C");
  EXPECT_EQ(station.state->screen.display_name, "VIEW");
  EXPECT_EQ(station.Row(r).substr(0, kViewModeBanner.size()), kViewModeBanner);
  station.Hear("N3XYZ>KOVA:!3854.43N/07702.21W-After the menu");
  station.platform->Keys().Push("\r");
  station.Press("C");
  EXPECT_EQ(station.Row(r - 1), Listed("N3XYZ>KOVA:!3854.43N/07702.21W-After the menu"));

  // Any other screen ends VIEW mode: the next line is on the monitor row, not in the VIEW area.
  for (const char* key : {"P", " "}) {
    station.Press("V");
    station.Press(key);
    EXPECT_NE(station.state->screen.display_name, "VIEW") << key;
    const std::string above = station.Row(r - 1);
    station.Hear("N9ZZZ>QQQ:Not for this station");
    EXPECT_EQ(station.Row(r - 1), above) << key;
    EXPECT_NE(station.Row(r).find("N9ZZZ>QQQ:Not for this station"), std::string::npos)
        << key << ": " << station.Row(r);
  }
}

fs::path DataDir() {
  const char* source = std::getenv("KOVA_SOURCE_DIR");
  return fs::path(source ? source : ".") / "station" / "app" / "tests" / "data";
}

// Five minutes of the demo, V, a few seconds more of it and one line of each marked kind.
TEST(ViewMode, TheViewScreenAsAPersonSawIt) {
  ViewStation station(true);
  if (!station.platform->UsesRealFonts()) GTEST_SKIP() << "the console fonts are not installed";
  station.PlayDemo(0, 300);
  station.Press("V");
  station.PlayDemo(300, 306);
  station.state->settings.hf_gate = true;
  station.Hear("AB1CD>GPS:$GPRMC,153000,A,4903.50,N,07201.75,W,000.0,000.0,221226,,*1A");
  station.Hear("K3XYZ>KOVA:?KOVA?");
  station.Hear("W3XBA>KOVA:K3ABC    :See you at the club{7");
  station.Hear("W1GAT>KOVA,GATE*:!3854.43N/07702.21W-Gated");
  station.program->RunPeriodicSteps();  // the top row as the pass paints it

  std::string error;
  const fs::path path = DataDir() / "view_mode.png";
  if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(platform::WritePagePng(path.string(), station.platform->framebuffer, 0, error))
        << error;
    return;
  }
  const auto expected = platform::ReadPng(path.string(), error);
  ASSERT_TRUE(expected) << error;
  ASSERT_EQ(expected->height, station.platform->framebuffer.Height());
  int differing = 0;
  for (int y = 0; y < expected->height; ++y) {
    for (int x = 0; x < 640; ++x) {
      differing += expected->ColourAt(x, y) != station.platform->framebuffer.Get(0, x, y);
    }
  }
  EXPECT_EQ(differing, 0) << "pixels differ; write the page with KOVA_UPDATE_GOLDEN=1 and look";
}

}  // namespace
}  // namespace station::app
