// Whole screens of real sample maps compared pixel for pixel with PNGs that were looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/display/console_fonts.h"
#include "platform/display/png_image.h"
#include "station/maps/tests/maps_fixture.h"

namespace station {
namespace {

namespace fs = std::filesystem;

// The sample maps, the lists and the expected PNGs share this directory. Without KOVA_SOURCE_DIR
// the path starts at the working directory, so the tests must then run from the source root.
fs::path DataDir() {
  const char* source = std::getenv("KOVA_SOURCE_DIR");
  return fs::path(source ? source : ".") / "station" / "maps" / "tests" / "data";
}

class MapSnapshot : public testing::MapsFixture {
 protected:
  // The base SetUp comes first because it makes the temporary directories that the copies below go
  // into. The map list is read last, once its file is there.
  void SetUp() override {
    MapsFixture::SetUp();
    std::string error;
    font14_ = std::make_unique<platform::Font>(platform::PlaceholderFont(14));
    font8_ = std::make_unique<platform::Font>(platform::PlaceholderFont(8));
    // Skipping in SetUp keeps the test body from running: without the screen fonts the text pixels
    // could not match the PNGs.
    if (!platform::LoadScreenFonts({}, *font14_, *font8_, error)) GTEST_SKIP() << error;
    platform_.text = std::make_unique<platform::TextGrid>(*platform_.graphics, *font14_, *font8_);
    for (const auto& entry : fs::directory_iterator(DataDir())) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".MAP")) fs::copy_file(entry.path(), dir_ / "MAPS" / name);
      if (name.starts_with("MAPLIST.")) fs::copy_file(entry.path(), dir_ / "MAPLISTS" / name);
    }
    state_.screen.second_page = false;
    maps_->ReadMapList();
  }

  // In update mode the page is written and nothing is compared, so the test passes whatever the
  // screen shows. A failed ASSERT leaves this helper but not the test that called it.
  void ShowAndCompare(double lat, double lon, double range, const std::string& golden) {
    state_.maps.view.centre_latitude = lat;
    state_.maps.view.centre_longitude = lon;
    state_.maps.view.range = range;
    maps_->ChooseAndShowMap();
    const fs::path path = DataDir() / golden;
    std::string error;
    if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) {
      ASSERT_TRUE(platform::WritePagePng(path.string(), platform_.framebuffer, 0, error)) << error;
      return;
    }
    const auto expected = platform::ReadPng(path.string(), error);
    ASSERT_TRUE(expected) << error;
    ASSERT_EQ(expected->width, 640);
    ASSERT_EQ(expected->height, platform_.framebuffer.Height());
    // Differences are added up and checked once, so a shifted map gives one failure instead of
    // thousands.
    int differing = 0;
    for (int y = 0; y < expected->height; ++y) {
      for (int x = 0; x < 640; ++x) {
        differing += expected->ColourAt(x, y) != platform_.framebuffer.Get(0, x, y);
      }
    }
    EXPECT_EQ(differing, 0) << golden << ": pixels differ; write the screen with "
                            << "KOVA_UPDATE_GOLDEN=1 and look at it";
  }

  std::unique_ptr<platform::Font> font14_;
  std::unique_ptr<platform::Font> font8_;
};

TEST_F(MapSnapshot, TheFortyEightStates) {
  ShowAndCompare(38, 96, 1024, "usa_1024.png");
}

TEST_F(MapSnapshot, WashingtonAndBaltimoreAtRange64) {
  ShowAndCompare(39.1, 77, 64, "dc_64.png");
  EXPECT_EQ(state_.maps.cache.slots[0].name.Trimmed(), "A39N078W.MAP");
}

TEST_F(MapSnapshot, WashingtonAndBaltimoreAtRange16) {
  ShowAndCompare(39.1, 76.9, 16, "dc_16.png");
  // Almost the same centre at range 16 instead of 64 must bring another map into the first slot.
  EXPECT_EQ(state_.maps.cache.slots[0].name.Trimmed(), "L391769.MAP");
}

}  // namespace
}  // namespace station
