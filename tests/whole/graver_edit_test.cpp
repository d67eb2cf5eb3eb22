// The graver program run headless on a copy of a small map: the saved file and the final
// screen after scripted edits, and a map opened and saved with no edit coming back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mapfile/map_file.h"
#include "platform/display/png_image.h"
#include "tests/whole/testing/golden_image.h"
#include "tests/whole/testing/whole_run.h"

namespace {

namespace fs = std::filesystem;
using whole::ReadFile;

class GraverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = GRAVER_TEST_DATA;
    graver_ = GRAVER_PROGRAM;
    ASSERT_TRUE(fs::exists(graver_)) << graver_;
    dir_ = whole::UniqueTempPath("graver_whole_");
    fs::create_directories(dir_ / "MAPS");
    fs::copy_file(source_ / "graver_data" / "XX.MAP", dir_ / "MAPS" / "XX.MAP");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs graver on the map with a key script; the exit status.
  int Run(const fs::path& keys, const fs::path& snapshot = {},
          const std::string& map = "MAPS/XX.MAP") {
    std::string command = "'" + graver_.string() + "' --dir '" + dir_.string() +
                          "' --video headless --clock virtual --keys '" + keys.string() + "'";
    if (!snapshot.empty()) command += " --snapshot '" + snapshot.string() + "'";
    command += " '" + map + "' > '" + (dir_ / "out.txt").string() + "' 2>&1";
    return whole::RunCommand(command);
  }

  fs::path source_, graver_, dir_;
};

TEST_F(GraverTest, ScriptedEditsGiveTheExpectedFileAndScreen) {
  const fs::path shot = dir_ / "edit.png";
  ASSERT_EQ(Run(source_ / "graver_edit.keys", shot), 0) << ReadFile(dir_ / "out.txt");
  whole::KeepAsGolden(dir_ / "MAPS" / "XX.MAP", source_ / "graver_data" / "XX_EDITED.MAP");
  EXPECT_EQ(ReadFile(dir_ / "MAPS" / "XX.MAP"),
            ReadFile(source_ / "graver_data" / "XX_EDITED.MAP"));

  const auto screen = whole::MatchesGolden(shot, source_ / "graver_data" / "edit.png");
  EXPECT_TRUE(screen) << "the new screen is " << shot;
  if (!screen) dir_.clear();  // keep the files for a look
}

TEST_F(GraverTest, AMapSavedWithoutEditsComesBackUnchanged) {
  const fs::path keys = dir_ / "save.keys";
  std::ofstream(keys) << "type FS\nkey ENTER\ntype Q\ntype Y\n";
  ASSERT_EQ(Run(keys), 0) << ReadFile(dir_ / "out.txt");
  EXPECT_EQ(ReadFile(dir_ / "MAPS" / "XX.MAP"), ReadFile(source_ / "graver_data" / "XX.MAP"));
}

// The maps kova ships (made as the build makes them: from the shoreline database when it is
// installed, else from the outlines) keep to the station's limits, open in graver and save
// back byte for byte when nothing was edited.
TEST_F(GraverTest, TheStationsSampleMapsSaveBackUnchanged) {
  if (!fs::exists("/usr/share/marble/data/mwdbii/PCOAST.PNT"))
    GTEST_SKIP() << "marble-qt-data is not installed";
  const fs::path sample = dir_ / "sample";
  const std::string make = "'" +
                           (source_ / ".." / ".." / "scripts" / "make_sample_maps.sh").string() +
                           "' '" + std::string(MAPCONVERT_PROGRAM) + "' '" + sample.string() +
                           "' > '" + (dir_ / "mapconvert.txt").string() + "' 2>&1";
  ASSERT_EQ(whole::RunCommand(make), 0) << ReadFile(dir_ / "mapconvert.txt");
  for (const auto& entry : fs::directory_iterator(sample / "MAPS")) {
    fs::copy_file(entry.path(), dir_ / "MAPS" / entry.path().filename());
  }
  const fs::path keys = dir_ / "save.keys";
  std::ofstream(keys) << "type FS\nkey ENTER\ntype Q\ntype Y\n";
  int maps = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "MAPS")) {
    const std::string name = entry.path().filename().string();
    if (name == "XX.MAP") continue;
    const std::string before = ReadFile(entry.path());
    const mapfile::MapReadResult read = mapfile::ReadMap(before);
    EXPECT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_TRUE(mapfile::StationLimitsExceeded(read.map).empty()) << name;
    ASSERT_EQ(Run(keys, {}, "MAPS/" + name), 0) << name << ReadFile(dir_ / "out.txt");
    EXPECT_EQ(ReadFile(entry.path()), before) << name;
    ++maps;
  }
  EXPECT_GT(maps, 0);
}

// A map graver changed is drawn by kova: the feature graver turned to colour 13 appears in
// kova's picture of the USA.
TEST_F(GraverTest, KovaDrawsTheMapGraverSaved) {
  if (!fs::exists("/usr/share/marble/data/mwdbii/PCOAST.PNT"))
    GTEST_SKIP() << "marble-qt-data is not installed";
  const std::string log = " >> '" + (dir_ / "run.txt").string() + "' 2>&1";
  // The station is new: kova's first start gives it the sample maps the build made.
  auto kova = [&](const fs::path& keys) {
    const std::string command = "cd '" + dir_.string() + "' && '" + std::string(KOVA_PROGRAM) +
                                "' --video headless --dir '" + dir_.string() + "' --keys '" +
                                keys.string() + "'" + log;
    return whole::RunCommand(command);
  };
  ASSERT_EQ(kova(source_ / "graver_kova_firstrun.keys"), 0) << ReadFile(dir_ / "run.txt");
  auto magenta = [&](const std::string& png) {
    const fs::path keys = dir_ / "shot.keys";
    std::ofstream(keys) << "wait 2\nsnapshot " << png << "\n";
    EXPECT_EQ(kova(keys), 0) << ReadFile(dir_ / "run.txt");
    std::string error;
    const auto shot = platform::ReadPng((dir_ / png).string(), error);
    EXPECT_TRUE(shot) << error;
    int n = 0;
    for (int y = 14; shot && y < 308; ++y)
      for (int x = 0; x < 640; ++x) n += shot->ColourAt(x, y) == 13;
    return n;
  };
  const int before = magenta("before.png");
  ASSERT_EQ(Run(source_ / "graver_kova_recolour.keys", {}, "MAPS/USA.MAP"), 0)
      << ReadFile(dir_ / "out.txt");
  const int after = magenta("after.png");
  // The feature nearest the centre is a stretch of state border: some tens of pixels.
  EXPECT_GT(after, before + 20) << "kova's picture gained too few colour-13 pixels";
}

}  // namespace
