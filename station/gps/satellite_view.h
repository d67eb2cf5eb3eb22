// The satellite view (GPS menu "Plot"): the satellites of the GPS's GSV sentences drawn by
// azimuth and elevation, north up, with a bar of each one's signal; the other sentences it
// knows printed on rows of their own. The station waits while it is shown; any key ends it.
// The sky is three circles around (100, 160) of 30, 60 and 90 pixels (elevation 60, 30 and 0
// degrees), drawn with the screen's aspect, so a plotted satellite takes the same aspect on y.
#pragma once

#include <string>

#include "platform/display/graphics.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/settings.h"
#include "station/gps/satellite_sky.h"
#include "station/ports/ports_state.h"
#include "station/ports/tnc_link.h"

namespace station::gps {

class SatelliteView final : public KeyHandler {
 public:
  SatelliteView(Screen& screen, Settings& settings, PortsState& ports, TncLink& tnc);

  bool Shown() const;
  // Mode 0: clears the screen and draws the sky and the frame; the single-port switch goes to
  // the GPS.
  void Open();
  // Mode 1: a line from the TNC port.
  void Line(std::string_view line);
  // Mode 2: the lines waiting on the second port.
  void Poll();
  // Any key while the view is shown ends it (the switch back to the TNC).
  bool HandleKey(const std::string& key) override;

 private:
  void PlotSatellite(const SatelliteInView& satellite);

  Screen& screen_;
  Settings& settings_;
  PortsState& ports_;
  TncLink& tnc_;
  std::string partial_;  // the second port's line so far
};

}  // namespace station::gps
