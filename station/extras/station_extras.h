// The extras inside the station program: the Morse announcements, the CONTROLS menu key that
// leads to the CW COMMANDS menu, the PLOTS menu's grid squares, the FORMATS menu with the
// Meteor-scatter questions, and the own locator the TNC link sends in the Space and
// Meteor-scatter formats.
#pragma once

#include <string>

#include "platform/app/platform.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/not_built.h"
#include "station/core/state/settings.h"
#include "station/extras/cw_sender.h"
#include "station/maps/map_links.h"
#include "station/maps/map_view.h"
#include "station/ports/station_ports.h"
#include "station/ports/tnc_link.h"
#include "station/tables/tables_data.h"
#include "station/transmit/transmit_state.h"

namespace station {

inline constexpr std::string_view kPlotsMenuText =
    "PLOTS:  Borders CAP DF FadeDF GridSq Heard NotHrd Overlaps PwrHtGn RngRngs";

// What the extras read and change of the rest of the station.
struct ExtrasEnv {
  Settings& settings;
  Tables& tables;           // the own callsign, position (P-List 0) and status (LATEST 0)
  MapView& view;            // the grid plot's projection and cursor
  TransmitState& transmit;  // the Meteor-scatter duty cycle and sector
};

// The own locator for the TNC link: the cursor is put on the own station and the grid plotted
// there. Built before the ports, which ask it at each TNC initialisation.
class OwnGridLocator final : public OwnLocator {
 public:
  OwnGridLocator(platform::Graphics& graphics, Screen& screen, ExtrasEnv env)
      : graphics_(graphics), screen_(screen), env_(env) {}
  std::string OwnLocatorText() override;

 private:
  platform::Graphics& graphics_;
  Screen& screen_;
  ExtrasEnv env_;
};

class StationExtras final : public FormatsMenu, public CwMenu {
 public:
  // `platform` gives the Morse sender its sound; all must outlive the extras.
  StationExtras(platform::Platform& platform, ExtrasEnv env, Screen& screen, TncLink& link);

  MorseSender& Morse() { return cw_; }

  // --- FormatsMenu ---
  void ShowFormatsMenu() override;
  // --- CwMenu: CONTROLS "cW" ---
  void ShowCwCommandsMenu() override;

 private:
  ExtrasEnv env_;
  Screen& screen_;
  TncLink& link_;
  CwSender cw_;
};

}  // namespace station
