/*
 * Connects the menus and the grid plot to the station's shared settings, tables and view; entry 0
 * of the tables is the own station.
 */
#include "station/extras/station_extras.h"

#include "common/basic_string.h"
#include "station/extras/cw_menu.h"
#include "station/extras/grid_plot.h"
#include "station/extras/mscatter_formats.h"
#include "station/symbols/unit_rules.h"

namespace station {

StationExtras::StationExtras(platform::Platform& platform, ExtrasEnv env, Screen& screen,
                             TncLink& link)
    : env_(env), screen_(screen), link_(link), cw_(*platform.sound, screen, env.settings) {}

std::string OwnGridLocator::OwnLocatorText() {
  const common::Record80& own = env_.tables.plist[0];
  // The plot takes its locator from the cursor, so the cursor is moved first; it stays on the own
  // station afterwards.
  env_.view.cursor_latitude = RecordLatitude(own);
  env_.view.cursor_longitude = RecordLongitude(own);
  return PlotGridSquares(screen_, graphics_, env_.view);
}

void StationExtras::ShowCwCommandsMenu() {
  CwCommandsMenu(screen_, env_.settings, cw_, env_.tables.plist[0].Mid(1, 9));
}

void StationExtras::ShowFormatsMenu() {
  RunFormatsMenu(screen_, {env_.settings, env_.transmit, env_.tables.latest[0]}, link_);
}

}  // namespace station
