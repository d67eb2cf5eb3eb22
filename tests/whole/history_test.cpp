// Runs the real kova binary headless on a configured station directory: FILE Load, FILE Save,
// the backup at quit and "/B" at start-up, checked in the files a user would find.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/whole/testing/golden_image.h"
#include "tests/whole/testing/whole_run.h"

namespace {

namespace fs = std::filesystem;

class HistoryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = whole::Program("kova");
    const fs::path tests = whole::SourceDir() / "tests" / "whole";
    data = tests / "history_data";
    core_data = tests / "data";
    ASSERT_TRUE(fs::exists(binary)) << binary;
    dir = whole::UniqueTempPath("kova_whole_history_");
    fs::remove_all(dir);
    ASSERT_EQ(Run(core_data / "core_firstrun.keys"), 0) << Read(dir.string() + ".log");
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const fs::path& keys, const std::string& extra = "") {
    return whole::RunCommand("'" + binary.string() +
                             "' --video headless --clock-start '2026-03-10 10:00:00' --dir '" +
                             dir.string() + "' --keys '" + keys.string() + "' " + extra + " > '" +
                             (dir.string() + ".log") + "' 2>&1");
  }

  static std::string Read(const fs::path& path) { return whole::ReadFile(path); }

  fs::path binary, data, core_data, dir;
};

TEST_F(HistoryRun, LoadSaveQuitAndStartWithTheBackup) {
  fs::copy_file(data / "trip.bk", dir / "BAKS" / "TRIP.BK");
  ASSERT_EQ(Run(data / "load_save_quit.keys"), 0) << Read(dir.string() + ".log");

  const std::string out = Read(dir / "BAKS" / "OUT.BK");
  ASSERT_FALSE(out.empty()) << "FILE Save wrote nothing";
  // Another station's backup: its status line is an ordinary entry, its object a plain one.
  EXPECT_NE(out.find("\r\nl,W3TRIP    221400 >trip status\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\r\np,W3AAA     221401 @221401z3915.00N/07630.00W>090/045on the beltway\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("\r\np,W3OBJ     221403 *221403z"), std::string::npos);
  EXPECT_NE(out.find("\r\na,W3BBB-9>KOVA:beacon two\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\nh,W3AAA     , 2  5 , 999\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.substr(0, 16), "c,39.25,76.5,16\r");
  // A save under its own name writes the beacon log beside it.
  EXPECT_FALSE(fs::is_empty(dir / "LOGS"));
  // The quit saved the same state as BACKUP.BK.
  EXPECT_EQ(Read(dir / "BAKS" / "BACKUP.BK"), out);

  // "/B" reloads it at start-up: saved again, the same stations and lists come out (the hour
  // tick of the new run has moved the HEARD LOG on).
  ASSERT_EQ(Run(data / "saveas.keys", "/B"), 0) << Read(dir.string() + ".log");
  const std::string again = Read(dir / "BAKS" / "AGAIN.BK");
  EXPECT_EQ(again.substr(0, again.find("\r\nr,")), out.substr(0, out.find("\r\nr,")));
  EXPECT_NE(again.find("\r\nh,W3AAA     , 2  5 "), std::string::npos) << again;
}

// The demo map and its list, a trip backup for the view and a track file: the replay draws
// both tracks over the map, compared with the golden picture.
TEST_F(HistoryRun, ReplayDrawsTheTracks) {
  whole::WriteDemoMaps(dir);
  fs::copy_file(data / "trip.bk", dir / "BAKS" / "TRIP.BK");
  fs::copy_file(data / "TRACK.HST", dir / "HSTS" / "TRACK.HST");
  const fs::path shot = dir / "replay.png";
  ASSERT_EQ(Run(data / "replay.keys", "--snapshot '" + shot.string() + "'"), 0)
      << Read(dir.string() + ".log");

  EXPECT_TRUE(whole::MatchesGolden(shot, data / "replay.png"))
      << "write it with KOVA_UPDATE_GOLDEN=1 and look at it";
}

}  // namespace
