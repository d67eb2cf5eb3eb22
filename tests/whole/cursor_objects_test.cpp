// The real kova binary on the demo station, headless on the virtual clock, driven by a keys
// script: finds by callsign and grid square, the station options from the positions page, and
// an object made at the cursor, moved with the cursor and Insert, and killed. The stand-in
// TNC's record shows the object's reports, the moved position and the kill; the quit backup
// shows the tracked station.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/whole/testing/whole_run.h"

namespace {

namespace fs = std::filesystem;
using whole::ReadFile;

class CursorObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(KOVA_PROGRAM));
    dir = whole::UniqueTempPath("kova_whole_cursor_");
    whole::CopyDemoStation(dir / "st");
    whole::WriteDemoMaps(dir / "st");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  int Run() {
    const std::string command =
        std::string("'") + KOVA_PROGRAM +
        "' --video headless --clock virtual --clock-start '2026-12-22 09:00:00' --dir '" +
        (dir / "st").string() + "' --keys '" + CURSOR_TEST_DATA +
        "/cursor_objects.keys' --port 'COM1=sim:SYSTEM\\DEMO.LOG,echo,record=" +
        (dir / "record.txt").string() + "' > '" + (dir / "run.log").string() + "' 2>&1";
    return whole::RunCommand(command);
  }

  // The information fields the station sent for the object, in order.
  std::vector<std::string> ObjectReports() const {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(dir / "record.txt"));
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t at = line.find("TESTOBJ  ");
      if (line.find("\tconv\t") != std::string::npos && at != std::string::npos) {
        out.push_back(line.substr(at));
      }
    }
    return out;
  }

  fs::path dir;
};

TEST_F(CursorObjects, FindTrackMakeMoveAndKillAnObject) {
  ASSERT_EQ(Run(), 0) << ReadFile(dir / "run.log");
  const std::vector<std::string> reports = ObjectReports();
  ASSERT_GE(reports.size(), 3u) << ReadFile(dir / "record.txt");

  // Made at the cursor, east of the grid square's centre, with the typed comment.
  const std::string first = reports.front();
  EXPECT_EQ(first.substr(9, 1), "*") << first;
  EXPECT_NE(first.find("/picnic here"), std::string::npos) << first;
  const std::string made_at = first.substr(17, 18);
  EXPECT_EQ(made_at.substr(0, 2), "38") << first;

  // Moved north with the cursor and Insert: a later report has a new latitude, the same
  // longitude.
  std::string moved;
  for (const std::string& r : reports) {
    if (r.substr(9, 1) == "*" && r.substr(17, 18) != made_at) moved = r;
  }
  ASSERT_FALSE(moved.empty()) << "no report of the moved object";
  EXPECT_GT(moved.substr(17, 7), made_at.substr(0, 7)) << moved;
  EXPECT_EQ(moved.substr(26, 9), made_at.substr(9, 9)) << moved;

  // Killed on everyone's screen: the last reports carry the kill mark.
  EXPECT_EQ(reports.back().substr(9, 1), "_") << reports.back();
  EXPECT_EQ(reports.back().substr(17, 18), moved.substr(17, 18));

  // The station found from the positions page was tracked with its options; the killed
  // object stays in the table as killed.
  const std::string backup = ReadFile(dir / "st" / "BAKS" / "BACKUP.BK");
  EXPECT_NE(backup.find("\r\np,K3XBB    T"), std::string::npos) << backup;
  EXPECT_NE(backup.find("\r\np,TESTOBJ   "), std::string::npos);
}

}  // namespace
