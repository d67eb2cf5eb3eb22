// The real kova binary on the demo station, with the stand-in TNC playing a log of today's
// channel: classic reports and the forms senders use now. After the log the stations stand at
// their positions with their overlay characters; the snapshot is compared with a golden image.
// Set KOVA_UPDATE_GOLDEN=1 to rewrite the image after a deliberate change, and look at it.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/whole/testing/golden_image.h"
#include "tests/whole/testing/whole_run.h"

namespace {

namespace fs = std::filesystem;

class TodaysChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = whole::Program("kova");
    source = whole::SourceDir();
    ASSERT_TRUE(fs::exists(binary)) << binary;
    dir = whole::UniqueTempPath("kova_whole_channel_");
    whole::CopyDemoStation(dir);
    fs::copy_file(source / "tests" / "whole" / "channel_data" / "CHANNEL.LOG",
                  dir / "SYSTEM" / "CHANNEL.LOG");
    whole::WriteDemoMaps(dir);
    std::ofstream(dir / "one_minute.keys") << "wait 60\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  int Run() {
    return whole::RunCommand(
        "'" + binary.string() + "' --video headless --clock-start '2026-12-22 09:00:00' --dir '" +
        dir.string() + "' --port 'COM1=sim:SYSTEM\\CHANNEL.LOG,echo' --keys '" +
        (dir / "one_minute.keys").string() + "' --snapshot '" + (dir / "shot.png").string() +
        "' > '" + (dir / "run.log").string() + "' 2>&1");
  }

  fs::path binary, source, dir;
};

TEST_F(TodaysChannel, StationsOfTodaysFormsStandOnTheMap) {
  Run();
  EXPECT_TRUE(whole::MatchesGolden(dir / "shot.png",
                                   source / "tests" / "whole" / "channel_data" / "channel.png"))
      << "the run's output is in " << (dir / "run.log");
}

}  // namespace
