// What is not built yet says so on the status row, once per entry, instead of doing nothing.
#include "station/core/spine/not_built.h"

#include <string>

#include <gtest/gtest.h>

#include "station/core/screen/testing/fake_platform.h"
#include "station/state/station_views.h"

namespace station {
namespace {

class NotBuiltTest : public ::testing::Test {
 protected:
  NotBuiltTest() : screen(platform, ScreenEnvOf(state)) { screen.SetTextRows(25); }
  std::string StatusRow() { return platform.text->RowText(screen.Rows() - 1); }

  testing::FakePlatform platform;
  StationState state;
  Screen screen;
  NotBuiltNotice notice{screen};
};

TEST_F(NotBuiltTest, EachEntrySaysItOnceOnTheStatusRow) {
  NotBuiltWeather weather(notice);
  NotBuiltBackup backup(notice);
  NotBuiltMouse mouse(notice);

  weather.ReadWeather();
  EXPECT_EQ(StatusRow().substr(0, 40), " Weather station input is not built yet ");
  screen.ShowStatusWarning("", 12);
  weather.ReadWeather();
  EXPECT_EQ(StatusRow().substr(0, 10), std::string(10, ' ')) << "said once, not at every pass";

  backup.LoadBackup("BACKUP.BK");
  EXPECT_EQ(StatusRow().substr(0, 29), " Backup reload is not built y");
  EXPECT_TRUE(notice.Shown("Backup reload"));
  EXPECT_FALSE(notice.Shown("Backup save"));

  // The pointer alone moves nothing; a click is a command that is not there.
  EXPECT_EQ(mouse.MouseToKey({100, 100, 0}), "");
  EXPECT_FALSE(notice.Shown("Mouse commands"));
  EXPECT_EQ(mouse.MouseToKey({100, 100, 1}), "");
  EXPECT_TRUE(notice.Shown("Mouse commands"));
}

}  // namespace
}  // namespace station
