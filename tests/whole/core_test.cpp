// Runs the real kova binary headless on a fresh station directory with scripted keys and
// checks what a user would find: the configuration file it wrote and the screen it showed.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display/png_image.h"
#include "tests/whole/testing/whole_run.h"

namespace {

namespace fs = std::filesystem;

class KovaRun : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = whole::Program("kova");
    data = whole::SourceDir() / "tests" / "whole" / "data";
    ASSERT_TRUE(fs::exists(binary)) << binary;
    dir = whole::UniqueTempPath("kova_whole_core_");
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs kova on the station directory; returns its exit status. Every run starts at the same
  // moment, so the day-and-time fields a SAVE writes agree between runs.
  int Run(const std::string& keys, const std::string& extra = "") {
    return whole::RunCommand(
        "'" + binary.string() + "' --video headless --clock-start '2026-03-10 10:00:00' --dir '" +
        dir.string() + "' --keys '" + (data / keys).string() + "' --snapshot '" +
        (dir / "shot.png").string() + "' " + extra + " > '" + (dir.string() + ".log") + "' 2>&1");
  }

  static std::string Read(const fs::path& path) { return whole::ReadFile(path); }

  static std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back("<missing CR LF>" + text.substr(start));
        break;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  int ColourAt(int x, int y) {
    std::string error;
    const auto image = platform::ReadPng((dir / "shot.png").string(), error);
    if (!image) {
      ADD_FAILURE() << error;
      return -1;
    }
    return image->ColourAt(x, y);
  }

  fs::path binary, data, dir;
};

TEST_F(KovaRun, FirstRunAnswersTheQuestionsAndSaves) {
  ASSERT_EQ(Run("core_firstrun.keys"), 0) << Read(dir.string() + ".log");
  for (const char* folder : {"MAPS", "MAPLISTS", "HSTS", "LOGS", "BAKS", "SYSTEM", "README"}) {
    EXPECT_TRUE(fs::is_directory(dir / folder)) << folder;
  }
  const auto lines = CrLfLines(Read(dir / "CFIG77d.KOV"));
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(lines[0].substr(0, 10), "N0CALL    ");
  EXPECT_EQ(lines[0].substr(17), "@" + lines[0].substr(18, 6) + "/0000.00N/00000.00W/NewUser");
  EXPECT_EQ(lines[1].substr(24), "/KOVA 7.7e on line.");
  EXPECT_EQ(lines[2], "MAPLIST.USA");
  EXPECT_EQ(lines[3], "\"COM1:\",\"TNC\"");
  EXPECT_EQ(lines[5], "-1,\"4800\",0");
  EXPECT_EQ(lines[7], " 1200 , Maximum time period between packets");
  EXPECT_EQ(lines[8], " VIA RELAY");
  EXPECT_EQ(lines[10], "0,\"NONE\"");
  EXPECT_EQ(lines[19], "-5,0,-1");
  EXPECT_EQ(lines[41], "RW VIA RELAY,WIDE");

  // The screen: the status flags line and the device line in their red boxes.
  ASSERT_TRUE(fs::exists(dir / "shot.png"));
  EXPECT_EQ(ColourAt(0, 322), 12) << "status box";
  EXPECT_EQ(ColourAt(639, 335), 12) << "status box";
  EXPECT_EQ(ColourAt(0, 307), 12) << "device line box";

  // A second start reads the file back and asks nothing: the prompt row keeps its red box.
  const std::string saved = Read(dir / "CFIG77d.KOV");
  ASSERT_EQ(Run("core_idle.keys"), 0) << Read(dir.string() + ".log");
  EXPECT_EQ(Read(dir / "CFIG77d.KOV"), saved);
  EXPECT_EQ(ColourAt(0, 307), 12) << "no yellow prompt box";
  EXPECT_EQ(ColourAt(0, 322), 12);
}

TEST_F(KovaRun, ANewStationShowsAMapAtOnceAndKeepsItsAnswers) {
  const fs::path keys = dir.string() + ".keys";
  // The first-run answers, a few seconds of the station, and no SAVE.
  std::ofstream(keys) << "type n0call\n"
                      << std::string("key ENTER\n") + "key ENTER\nkey ENTER\nkey ENTER\n"
                      << "key ENTER\nkey ENTER\nkey ENTER\ntype -5\nkey ENTER\nkey ENTER\n"
                      << "wait 3\n";
  const std::string command = "'" + binary.string() +
                              "' --video headless --clock-start '2026-03-10 10:00:00' --dir '" +
                              dir.string() + "' --keys '" + keys.string() + "' --snapshot '" +
                              (dir / "shot.png").string() + "' > '" + dir.string() + ".log' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Read(dir.string() + ".log");
  fs::remove(keys);
  EXPECT_NE(Read(dir.string() + ".log").find("kova: new station directory"), std::string::npos);
  // The answers were kept without a SAVE.
  EXPECT_EQ(Read(dir / "CFIG77d.KOV").substr(0, 10), "N0CALL    ");
  // A map is drawn: coastlines (colour 11) and borders over the map area.
  std::string error;
  const auto image = platform::ReadPng((dir / "shot.png").string(), error);
  ASSERT_TRUE(image) << error;
  int coast = 0;
  for (int y = 20; y < 290; ++y) {
    for (int x = 0; x < 640; ++x) coast += image->ColourAt(x, y) == 11;
  }
  EXPECT_GT(coast, 500) << "the sample maps are drawn";
}

TEST_F(KovaRun, SaveUnderAnotherExtensionAndStartWithIt) {
  ASSERT_EQ(Run("core_firstrun.keys"), 0);
  ASSERT_EQ(Run("core_save_wx.keys"), 0);
  ASSERT_TRUE(fs::exists(dir / "CFIG77d.WX")) << "the blank after WX is dropped on disk";
  EXPECT_EQ(Read(dir / "CFIG77d.WX"), Read(dir / "CFIG77d.KOV"));
  // 43 rows: the status box moves to pixel rows h(r-2) = 8 * 41.
  EXPECT_EQ(ColourAt(0, 328), 12);

  // "/WX" picks that file: no first-run questions even though CFIG77d.KOV is gone.
  fs::remove(dir / "CFIG77d.KOV");
  ASSERT_EQ(Run("core_idle.keys", "/WX"), 0);
  EXPECT_FALSE(fs::exists(dir / "CFIG77d.KOV"));
  EXPECT_EQ(ColourAt(0, 307), 12) << "no yellow prompt box";
}

TEST_F(KovaRun, QuitEndsTheProgramWithItsSnapshot) {
  ASSERT_EQ(Run("core_firstrun.keys"), 0);
  fs::remove(dir / "shot.png");
  ASSERT_EQ(Run("core_quit.keys"), 0) << Read(dir.string() + ".log");
  EXPECT_TRUE(fs::exists(dir / "shot.png")) << "the snapshot is written at a normal end";
}

TEST_F(KovaRun, PrepareOnlyMakesTheFoldersAndEnds) {
  const std::string command =
      "'" + binary.string() + "' --dir '" + dir.string() + "' --prepare-only > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::is_directory(dir / "MAPS"));
  EXPECT_TRUE(fs::is_directory(dir / "SYSTEM"));
  EXPECT_FALSE(fs::exists(dir / "CFIG77d.KOV"));
}

}  // namespace
