// Queries addressed to this station: the lines each answer sends, byte for byte, and when.
#include "station/decode/addressed_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace station {
namespace {

using Lines = std::vector<std::string>;

struct Link final : QueryAnswerLink {
  Lines sent;
  void SendQueryAnswer(std::string_view line) override { sent.emplace_back(line); }
};

struct Schedule final : QueryAnswerSchedule {
  std::vector<std::pair<double, double>> calls;
  void AnswerQueryAfter(double delay_s, double band_factor) override {
    calls.emplace_back(delay_s, band_factor);
  }
};

// A station that has heard a few others: two objects and three stations in the P-List, their
// LATEST entries with path lines (heard direct or through a digipeater) and heard counts.
struct Heard : ::testing::Test {
  Tables t;
  void SetUp() override {
    t.plist[0].Assign("N0DEMO    221400 @221400/3853.71N/07702.18W-kova demo station");
    t.plist[1].Assign("W3XBA     221401 !******/3854.43N/07702.21W-Home station");
    t.plist[2].Assign("HAMFEST   221402 *221400z3900.24N/07652.56WEHamfest");
    t.plist[2].Put(76, "<XBA>");
    t.plist[3].Assign("W3XBD     221403 !******/3917.42N/07636.73W-Inner Harbor");
    t.p_count = 3;
    AddLatest(1, "W3XBA", "*W3XBA>KOVA,WIDE*:");
    AddLatest(2, "W3XBD", " W3XBD>KOVA,W3DIG-1*:");
    AddLatest(3, "N3XBJ-12", "*N3XBJ-12>KOVA:");
    t.latest_count = 3;
    t.hour_column = 14;
    t.heard_log[14][1] = 2;
    t.heard_log[12][1] = 14;
    t.heard_log[2][1] = 99;  // the 13th hour back
    t.heard_log[1][1] = 7;   // the 14th: not answered
  }
  void AddLatest(int i, const std::string& call, const std::string& path) {
    t.latest[static_cast<size_t>(i)].Assign(common::PadRight(call, 9) + " 221400 NEW");
    t.paths[static_cast<size_t>(i)].Assign(path);
  }
};

TEST_F(Heard, SearchAnswersObjectReportsAndHeardCounts) {
  std::string none;
  for (int i = 0; i < 9; ++i) none += " . ";
  // Newest hour first: 2 this hour, none the hour before, 14, nine empty hours, 99.
  const std::string w3xba_cells = " 2  . 14 " + none + "99 ";
  const std::string w3xbd_cells = none + " .  .  .  . ";
  struct Case {
    const char* name;
    const char* search;
    Lines lines;
  } cases[] = {
      {"a prefix matches stations, objects and LATEST entries",
       "W3XB",
       {"W3XBA    *******/3854.43N/07702.21W-Home station",
        "W3XBD    *******/3917.42N/07636.73W-Inner Harbor",
        "N3XBF    :Hrd W3XBA " + w3xba_cells + "{:", "N3XBF    :Hrd W3XBD " + w3xbd_cells + "{:"}},
      {"an object keeps its reporter in columns 76-80",
       "HAM",
       {"HAMFEST  *221400z3900.24N/07652.56WEHamfest" + std::string(24, ' ') + "<XBA>"}},
      {"the own station is a P-List entry too",
       "N0DEMO",
       {"N0DEMO   *221400/3853.71N/07702.18W-kova demo station"}},
      {"nothing matches", "K9", {}},
      {"one letter matches nothing", "W", {}},
      {"an empty search matches nothing", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchAnswers(t, "N3XBF", c.search), c.lines) << c.name;
  }
}

TEST(AddressedQueries, SearchTextOfTheQuery) {
  EXPECT_EQ(SearchTextOf("?KOVAS W3X"), "W3X");
  EXPECT_EQ(SearchTextOf("?kovas w3x {7"), "W3X");
  EXPECT_EQ(SearchTextOf("?KOVAS"), "");
  EXPECT_EQ(SearchTextOf("?KOVAS   "), "");
}

TEST_F(Heard, DirectAnswerNamesTheStationsHeardDirect) {
  // A ">" beyond column 10 leaves 9 characters of the name.
  EXPECT_EQ(DirectAnswers(t, "N3XBF"), (Lines{"N3XBF    :Dir= W3XBA> N3XBJ-12> {:"}));
  t.paths[1].Assign(" W3XBA>KOVA:");
  t.paths[3].Assign(" N3XBJ-12>KOVA:");
  EXPECT_EQ(DirectAnswers(t, "N3XBF"), (Lines{"N3XBF    :Dir= {:"}));
}

TEST_F(Heard, DirectAnswerIsCutIntoMessagesOf67Characters) {
  for (int i = 1; i <= 20; ++i)
    AddLatest(i, "K3D" + std::to_string(100 + i), "*K3D" + std::to_string(100 + i) + ">KOVA:");
  t.latest_count = 20;
  const Lines lines = DirectAnswers(t, "N3XBF");
  std::string names;
  for (const std::string& line : lines) {
    ASSERT_EQ(line.substr(0, 15), "N3XBF    :Dir= ");
    ASSERT_EQ(line.substr(line.size() - 2), "{:");
    EXPECT_LE(line.size() - 9, kLongestMessageText) << line;
    names += line.substr(15, line.size() - 17);
  }
  // Seven names of 7 characters and a blank fit a message: 20 need three, none is lost.
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "N3XBF    :Dir= K3D101> K3D102> K3D103> K3D104> K3D105> K3D106> K3D107> {:");
  std::string expected;
  for (int i = 1; i <= 20; ++i) expected += "K3D" + std::to_string(100 + i) + "> ";
  EXPECT_EQ(names, expected);
}

TEST_F(Heard, EachQueryGoesOutWhenItsAnswerIsDue) {
  Settings settings;
  Link link;
  Schedule schedule;
  AddressedQueryResponder responder(t, settings, link, schedule);
  responder.QueryAddressed("N3XBF    ", "?KOVAD");
  EXPECT_EQ(link.sent, (Lines{"N3XBF    :Dir= W3XBA> N3XBJ-12> {:"}));
  link.sent.clear();
  responder.QueryAddressed("N3XBF    ", "?kovas ham{4");
  EXPECT_EQ(link.sent, SearchAnswers(t, "N3XBF", "HAM"));
  EXPECT_EQ(link.sent.size(), 1u);
  link.sent.clear();
  for (const char* quiet : {"?KOVAP", "?KOVAM", "?KOVAO", "?KOVAS", "?KOVAS W", "?KOVA"}) {
    responder.QueryAddressed("N3XBF    ", quiet);
  }
  EXPECT_TRUE(link.sent.empty());
  EXPECT_TRUE(schedule.calls.empty());
  // "?": the own reports come forward after 4 s on VHF, 8 s on HF, with no random part.
  responder.QueryAddressed("N3XBF    ", "?KOVA?");
  settings.hf = true;
  responder.QueryAddressed("N3XBF    ", "?KOVA?");
  EXPECT_EQ(schedule.calls, (std::vector<std::pair<double, double>>{{4, 1}, {8, 2}}));
  EXPECT_TRUE(link.sent.empty());
}

}  // namespace
}  // namespace station
