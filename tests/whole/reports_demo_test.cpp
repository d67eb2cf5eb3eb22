// The real kova binary on the demo station, headless on the virtual clock, with the stand-in
// TNC playing the demo log and keeping a record of every line the station sends: the demo
// objects reach the P-List (and so the map), and the bare "?KOVA?" query the log plays at
// 470 s is answered by the own position and status reports coming forward. A second play file
// asks the station by name: its "D" and "S" answers go out at once, "?" brings its reports
// forward.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/whole/testing/tnc_record.h"
#include "tests/whole/testing/whole_run.h"

namespace {

namespace fs = std::filesystem;
using whole::ReadFile;
using whole::Recorded;
using whole::Sent;

class DemoReports : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = KOVA_PROGRAM;
    ASSERT_TRUE(fs::exists(binary)) << binary;
    dir = whole::UniqueTempPath("kova_whole_reports_");
    whole::CopyDemoStation(dir / "st");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The demo station on a play file of its SYSTEM folder, with a key script of the test data.
  int Run(const std::string& play = "DEMO.LOG,echo", const std::string& keys = "demo_quit.keys") {
    const std::string port =
        "--port 'COM1=sim:SYSTEM\\" + play + ",record=" + (dir / "record.txt").string() + "'";
    const std::string command =
        "'" + binary.string() +
        "' --video headless --clock virtual --clock-start '2026-12-22 09:00:00' --dir '" +
        (dir / "st").string() + "' --keys '" + REPORTS_TEST_DATA + "/" + keys + "' " + port +
        " > '" + (dir / "run.log").string() + "' 2>&1";
    return whole::RunCommand(command);
  }

  std::vector<Recorded> Record() const { return whole::ReadTncRecord(dir / "record.txt"); }

  fs::path binary, dir;
};

TEST_F(DemoReports, ObjectsReachThePlistAndTheQueryIsAnswered) {
  ASSERT_EQ(Run(), 0) << ReadFile(dir / "run.log");

  // The quit backup holds the P-List: the objects under their own names, each with the last
  // letters of the station that posted it in columns 76-80.
  const std::string backup = ReadFile(dir / "st" / "BAKS" / "BACKUP.BK");
  ASSERT_FALSE(backup.empty()) << ReadFile(dir / "run.log");
  for (const char* object : {"HAMFEST  ", "MARATHON ", "SKYWARN  "}) {
    const size_t at = backup.find(std::string("\r\np,") + object);
    ASSERT_NE(at, std::string::npos) << object << "\n" << backup;
    const std::string line = backup.substr(at + 4, backup.find('\r', at + 2) - at - 4);
    EXPECT_EQ(line.substr(17, 1), "*") << line;
    EXPECT_EQ(line.size(), 80u) << line;
  }
  EXPECT_NE(backup.find("<XBA>\r\n"), std::string::npos);  // HAMFEST, posted by W3XBA

  // The query: the reports come forward to within 4 to 68 s of it (the answer's delay, and
  // the periodic pass that sends them). Left alone, the schedule sends no status between its
  // reports 250 s and 736 s after the ports opened.
  const std::vector<Recorded> record = Record();
  double t_open = -1;
  for (const Recorded& r : record) {
    if (r.mode == "cmd" && r.line == "conv") {
      t_open = r.t;
      break;
    }
  }
  ASSERT_GE(t_open, 0);
  const double query = t_open + 470;
  double status = -1;
  for (double t : Sent(record, "KOVA 7.7e on line.")) {
    if (t > query) {
      status = t;
      break;
    }
  }
  ASSERT_GT(status, 0) << "no status report after the query";
  EXPECT_GE(status, query + 4);
  EXPECT_LT(status, query + 68 + 6);
  double position = -1;
  for (double t : Sent(record, "/3853.71N/07702.18W-kova demo station")) {
    if (t > query && t < status) position = t;
  }
  ASSERT_GT(position, 0) << "no position report between the query and the status";
  EXPECT_GE(status - position, 4);
  EXPECT_LT(status - position, 8 + 6);
}

// The first transmitted line that holds `needle`, and when it went; t -1 when none did.
Recorded FirstSent(const std::vector<Recorded>& record, const std::string& needle) {
  for (const Recorded& r : record) {
    if (r.mode == "conv" && r.line.find(needle) != std::string::npos) return r;
  }
  return {-1, "", ""};
}

TEST_F(DemoReports, QueriesByNameAreAnswered) {
  fs::copy_file(std::string(REPORTS_TEST_DATA) + "/addressed_queries.log",
                dir / "st" / "SYSTEM" / "QUERY.LOG");
  ASSERT_EQ(Run("QUERY.LOG", "query_quit.keys"), 0) << ReadFile(dir / "run.log");
  const std::vector<Recorded> record = Record();

  // Each answer goes out as its query arrives (the play file sends them 5 s apart).
  // "D": the two stations heard without a digipeater.
  const Recorded direct = FirstSent(record, ":Dir=");
  ASSERT_EQ(direct.line, "N3XBF    :Dir= W3XBA> N3XBC> {:") << ReadFile(dir / "record.txt");
  // "S HAM": the object's report, with its reporter's letters at its end.
  const Recorded object = FirstSent(record, "HAMFEST  *");
  EXPECT_EQ(object.line, "HAMFEST  *221400z3900.24N/07652.56WEHamfest at the fairground" +
                             std::string(6, ' ') + "<XBA>");
  EXPECT_NEAR(object.t, direct.t + 5, 1);
  // "S W3XB": the two stations' reports, then their heard counts.
  const Recorded w3xba = FirstSent(record, "W3XBA    *");
  EXPECT_EQ(w3xba.line, "W3XBA    *******/3854.43N/07702.21W-Home station in the District");
  EXPECT_NEAR(w3xba.t, direct.t + 10, 1);
  EXPECT_EQ(FirstSent(record, "W3XBD    *").line,
            "W3XBD    *******/3917.42N/07636.73W-Baltimore Inner Harbor");
  const Recorded heard = FirstSent(record, ":Hrd W3XBA ");
  EXPECT_EQ(heard.line.substr(0, 23), "N3XBF    :Hrd W3XBA  2 ") << heard.line;
  EXPECT_EQ(heard.line.substr(heard.line.size() - 2), "{:");
  EXPECT_GE(FirstSent(record, ":Hrd W3XBD ").t, 0);
  // "?" 5 s after the "S" query: the own position falls due at once, the status 8 s later;
  // each goes out at the periodic pass after it falls due (passes are 4.5 s apart).
  const double asked = w3xba.t + 5;
  double position = -1, status = -1;
  for (const Recorded& r : record) {
    if (r.mode != "conv" || r.t < asked) continue;
    if (position < 0 && r.line.find("-kova demo station") != std::string::npos) position = r.t;
    if (status < 0 && r.line.find("KOVA 7.7e on line.") != std::string::npos) status = r.t;
  }
  ASSERT_GT(position, 0) << ReadFile(dir / "record.txt");
  ASSERT_GT(status, 0) << ReadFile(dir / "record.txt");
  EXPECT_LT(position - asked, 0 + 6) << ReadFile(dir / "record.txt");
  EXPECT_GE(status - asked, 8) << ReadFile(dir / "record.txt");
  EXPECT_LT(status - asked, 8 + 6) << ReadFile(dir / "record.txt");
}

}  // namespace
