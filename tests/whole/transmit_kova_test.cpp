// Runs the real kova binary headless on the virtual clock with the stand-in TNC on COM1 and
// reads the TNC's record of every line the station sent: the beacon schedule from the moment
// the ports open, messages composed with keys and retried until the played acknowledgement, a
// message to the station acknowledged once per copy, and the transmit command's spacing.
#include <filesystem>
#include <fstream>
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

class TransmitRun : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = KOVA_PROGRAM;
    data = TRANSMIT_TEST_DATA;
    ASSERT_TRUE(fs::exists(binary)) << binary;
    dir = whole::UniqueTempPath("kova_whole_transmit_");
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fixed start makes the run repeatable: the clock also seeds the random fractions of the
  // periodic marks, which decide whether a retry falls before or after a played ack.
  int Run(const std::string& keys, const std::string& extra = "") {
    const std::string command = "'" + binary.string() +
                                "' --video headless --clock virtual"
                                " --clock-start '2026-03-10 10:00:00' --dir '" +
                                (dir / "st").string() + "' --keys '" + (data / keys).string() +
                                "' " + extra + " > '" + (dir / "run.log").string() + "' 2>&1";
    return whole::RunCommand(command);
  }

  // A configured station whose own record has a position (the first-run questions leave it
  // unknown, and an unknown position is never sent).
  void ConfigureStation() {
    ASSERT_EQ(Run("firstrun.keys"), 0) << ReadFile(dir / "run.log");
    const fs::path config = dir / "st" / "CFIG77d.KOV";
    std::string text = ReadFile(config);
    const std::string unknown = "0000.00N/00000.00W/NewUser";
    const size_t at = text.find(unknown);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 200);
    text.replace(at, unknown.size(), "3850.00N/07700.00W-000/000Home QTH");
    std::ofstream(config, std::ios::binary) << text;
  }

  std::vector<Recorded> Record() const { return whole::ReadTncRecord(dir / "record.txt"); }

  fs::path binary, data, dir;
};

// Each report waits at least its interval after the one before and goes out at the first
// periodic pass (4.5-5.5 s apart) after it falls due, path change pauses included.
void ExpectGaps(const std::vector<double>& sent, const std::vector<double>& intervals,
                const char* what) {
  ASSERT_GT(sent.size(), intervals.size()) << what;
  for (size_t i = 0; i < intervals.size(); ++i) {
    const double gap = sent[i + 1] - sent[i];
    EXPECT_GE(gap, intervals[i]) << what << " gap " << i;
    EXPECT_LT(gap, intervals[i] + 6) << what << " gap " << i;
  }
}

TEST_F(TransmitRun, ScheduleMessagesAndAcksOnTheStandInTnc) {
  ConfigureStation();
  const std::string port = "--port 'COM1=sim:" + (data / "on_air.play").string() +
                           ",record=" + (dir / "record.txt").string() + "'";
  ASSERT_EQ(Run("on_air.keys", port), 0) << ReadFile(dir / "run.log");
  const std::vector<Recorded> record = Record();
  ASSERT_FALSE(record.empty());

  // The ports opened when the initialisation ended with "conv".
  size_t opened = 0;
  while (opened < record.size() &&
         !(record[opened].mode == "cmd" && record[opened].line == "conv")) {
    ++opened;
  }
  ASSERT_LT(opened, record.size());
  const double t_open = record[opened].t;

  // The first-run path (" VIA RELAY") differs from the one the initialisation sent: the path
  // changes, byte for byte, right before the first own report.
  ASSERT_GT(record.size(), opened + 4);
  EXPECT_EQ(record[opened + 1].line, "^C");
  EXPECT_EQ(record[opened + 2].line, "UN KOVA VIA RELAY");
  EXPECT_EQ(record[opened + 3].line, "conv");
  const Recorded& first = record[opened + 4];
  EXPECT_EQ(first.mode, "conv");
  EXPECT_EQ(first.line.substr(0, 1) + first.line.substr(7), "@/3850.00N/07700.00W-000/000Home QTH");

  // Position: due 2 s after the ports open, then 8, 18, 38 s apart.
  const std::vector<double> positions = Sent(record, "/3850.00N/07700.00W-000/000Home QTH");
  ASSERT_GE(positions.size(), 4u);
  EXPECT_GE(positions[0], t_open + 2);
  EXPECT_LT(positions[0], t_open + 2 + 6 + 5);  // the path change waits 5 s after the init
  ExpectGaps(positions, {8, 18, 38}, "position");

  // Status: due 8 s after the ports open, after the TNC refresh with the beacon text command;
  // then 242 s later (twice the start interval of 120 s, plus 2).
  const std::vector<double> status = Sent(record, "/KOVA 7.7e on line.");
  ASSERT_GE(status.size(), 2u);
  EXPECT_GE(status[0], t_open + 8);
  EXPECT_LT(status[0], t_open + 8 + 6);
  ExpectGaps(status, {242}, "status");
  size_t s = 0;
  while (s < record.size() && record[s].line.find("/KOVA 7.7e on line.") == std::string::npos) ++s;
  ASSERT_GT(s, 6u);
  EXPECT_EQ(record[s - 1].line, "conv");
  EXPECT_EQ(record[s - 2].line, "UN KOVA VIA RELAY");
  EXPECT_EQ(record[s - 3].line.substr(0, 4), "BT /");
  EXPECT_EQ(record[s - 3].line.substr(10), "/3850.00N/07700.00W-000/000Home QTH");
  EXPECT_EQ(record[s - 4].line, "D");
  EXPECT_EQ(record[s - 5].line, "MYCALL N0CALL");

  // Message 1: sent at once, retried 14 and 23 s later, until the ack played about 85 s after
  // the start; message 2 to the same station waited for that ack, then went out at once.
  const std::vector<double> hello = Sent(record, "W1ABC    :Hello there{1");
  ASSERT_EQ(hello.size(), 3u);
  ExpectGaps(hello, {14, 23}, "message 1");
  const std::vector<double> second = Sent(record, "W1ABC    :Second one{2");
  ASSERT_GE(second.size(), 3u);
  EXPECT_GT(second[0], hello.back());
  EXPECT_GT(second[0], hello[0] + 40);  // not before the first was acknowledged
  ExpectGaps(second, {14, 23}, "message 2");

  // The message to the station: acknowledged once per copy.
  EXPECT_EQ(Sent(record, "K9XYZ    :ack5").size(), 2u);

  // "X" "P" forced one extra position report; the second "X" 3 s later was refused, so no
  // status report follows it.
  double extra = 0;
  for (size_t i = 1; i < positions.size(); ++i) {
    if (positions[i] - positions[i - 1] < 8) extra = positions[i];
  }
  ASSERT_GT(extra, 0) << "two position reports closer than the shortest interval";
  for (double t : status) EXPECT_FALSE(t > extra - 6 && t < extra + 15) << t;

  // "U": the path is read back from the TNC, the new one sent and read back again; the next
  // own report goes out on it.
  size_t u = 0;
  while (u < record.size() && record[u].line != "UN KOVA VIA WIDE2-2") ++u;
  ASSERT_LT(u + 2, record.size());
  EXPECT_EQ(record[u - 1].line, "UN ");
  EXPECT_EQ(record[u - 2].line, "^C");
  EXPECT_EQ(record[u + 1].line, "UN ");
  EXPECT_EQ(record[u + 2].line, "conv");
  // No path change follows: the TNC already holds the new path.
  for (size_t i = u + 3; i < record.size(); ++i) {
    EXPECT_EQ(
        record[i].line.rfind("UN KOVA VIA", 0) == 0 && record[i].line != "UN KOVA VIA WIDE2-2",
        false)
        << record[i].line;
  }
}

}  // namespace
