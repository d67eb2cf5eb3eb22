// The real kova binary on the demo station: the stand-in TNC plays the demo monitor log, the
// program decodes it and draws every station on a small map of the area; after four virtual
// minutes its snapshot is compared with a golden image. Set KOVA_UPDATE_GOLDEN=1 to rewrite
// the image after a deliberate change, and look at it.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/png_image.h"
#include "tests/whole/testing/golden_image.h"
#include "tests/whole/testing/whole_run.h"

namespace {

namespace fs = std::filesystem;

class KovaDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = whole::Program("kova");
    source = whole::SourceDir();
    ASSERT_TRUE(fs::exists(binary)) << binary;
    dir = whole::UniqueTempPath("kova_whole_symbols_");
    whole::CopyDemoStation(dir);
    whole::WriteDemoMaps(dir);
    std::ofstream(dir / "four_minutes.keys") << "wait 240\n";
    // JUST Calls after the same four minutes: every station as its callsign alone.
    std::ofstream(dir / "just_calls.keys") << "wait 240\ntype JC\nwait 5\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs kova on the station directory with a keys script; returns its exit status.
  int Run(const std::string& keys = "four_minutes.keys") {
    return whole::RunCommand(
        "'" + binary.string() + "' --video headless --clock-start '2026-12-22 09:00:00' --dir '" +
        dir.string() + "' --keys '" + (dir / keys).string() + "' --snapshot '" +
        (dir / "shot.png").string() + "' > '" + (dir / "run.log").string() + "' 2>&1");
  }

  // The snapshot against tests/whole/symbols_data/NAME.
  void ExpectGolden(const std::string& name);

  fs::path binary, source, dir;
};

TEST_F(KovaDemo, FourMinutesOfTheDemoStation) {
  Run();
  std::string error;
  const auto shot = platform::ReadPng((dir / "shot.png").string(), error);
  ASSERT_TRUE(shot) << error;
  int blue = 0;
  int cyan = 0;
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      blue += shot->ColourAt(x, y) == 1;
      cyan += shot->ColourAt(x, y) == 11;
    }
  }
  // Moving stations: dark-blue old positions and dead-reckoned (light cyan) new ones.
  EXPECT_GT(blue, 40);
  EXPECT_GT(cyan, 40);

  ExpectGolden("whole.png");
}

// The stations without symbols, heading lines or dead-reckoning rings: the labels alone, a
// station moved since the redraw leaving its old callsign in dark blue, as its track.
TEST_F(KovaDemo, JustCallsShowsTheCallsignsAlone) {
  Run("just_calls.keys");
  ExpectGolden("just_calls.png");
}

void KovaDemo::ExpectGolden(const std::string& name) {
  EXPECT_TRUE(
      whole::MatchesGolden(dir / "shot.png", source / "tests" / "whole" / "symbols_data" / name))
      << "the run's output is in " << (dir / "run.log");
}

}  // namespace
