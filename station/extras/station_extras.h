// The extras inside the station program: the Morse announcements, the CONTROLS menu key that
// leads to the CW COMMANDS menu, the PLOTS menu's grid squares and the own locator the TNC
// link sends in the Space and Meteor-scatter formats.
#pragma once

#include <string>

#include "platform/app/platform.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/not_built.h"
#include "station/core/state/settings.h"
#include "station/extras/cw_sender.h"
#include "station/maps/map_links.h"
#include "station/maps/map_view.h"
#include "station/ports/station_ports.h"
#include "station/tables/tables_data.h"

namespace station {

inline constexpr std::string_view kControlsMenuText =
    "CONTROLS:  Bands>,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks,  cW";
inline constexpr std::string_view kPlotsMenuText =
    "PLOTS:  Borders CAP DF FadeDF GridSq Heard NotHrd Overlaps PwrHtGn RngRngs";

// What the extras read and change of the rest of the station.
struct ExtrasEnv {
  Settings& settings;
  const Tables& tables;  // the own callsign and position (entry 0)
  MapView& view;         // the grid plot's projection and cursor
};

class StationExtras final : public KeyHandler, public OwnLocator, public PlotsMenu {
 public:
  // `platform` needs its sound and graphics; all must outlive the extras.
  StationExtras(platform::Platform& platform, ExtrasEnv env, Screen& screen,
                NotBuiltNotice& not_built);

  MorseSender& Morse() { return cw_; }

  // --- KeyHandler: "C", the CONTROLS menu ---
  bool HandleKey(const std::string& key) override;

  // --- OwnLocator: the cursor is put on the own station and the grid plotted there ---
  std::string OwnLocatorText() override;

  // --- PlotsMenu: "GridSq"; the other plots are not built yet ---
  void ShowPlotsMenu() override;

 private:
  void ControlsMenu();
  std::string PlotGrid();

  platform::Platform& platform_;
  ExtrasEnv env_;
  Screen& screen_;
  NotBuiltNotice& not_built_;
  CwSender cw_;
};

}  // namespace station
