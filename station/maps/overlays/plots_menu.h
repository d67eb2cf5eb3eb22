// The PLOTS menu of MAP COMMANDS, the map layers the overlays and DF plots add to the redraw,
// and the border keys F3 and F4.
//
//   "PLOTS:  Borders CAP DF FadeDF GridSq Heard NotHrd Overlaps PwrHtGn RngRngs"
#pragma once

#include <string>

#include "platform/display/graphics.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/maps/map_links.h"
#include "station/maps/map_view.h"
#include "station/maps/overlays/df_plots.h"
#include "station/maps/overlays/map_overlays.h"

namespace station {

class StationPlotsMenu final : public PlotsMenu {
 public:
  StationPlotsMenu(Screen& screen, platform::Graphics& graphics, const MapView& view,
                   MapOverlays& overlays, DfPlots& plots)
      : screen_(screen), graphics_(graphics), view_(view), overlays_(overlays), plots_(plots) {}
  void ShowPlotsMenu() override;

 private:
  Screen& screen_;
  platform::Graphics& graphics_;
  const MapView& view_;
  MapOverlays& overlays_;
  DfPlots& plots_;
};

// The map layers with the overlay and the DF plots drawn; the other layers are `rest`'s.
class OverlaidMapLayers final : public MapLayers {
 public:
  OverlaidMapLayers(MapLayers& rest, MapOverlays& overlays, DfPlots& plots)
      : rest_(rest), overlays_(overlays), plots_(plots) {}
  void DrawOverlay() override { overlays_.DrawMapListOverlay(); }
  void DrawCursor() override { rest_.DrawCursor(); }
  void DrawDfPlot() override { plots_.DrawActivePlots(); }
  void HookedFind() override { rest_.HookedFind(); }
  void FirstRunPrompt() override { rest_.FirstRunPrompt(); }
  void TypeFilterDisplay() override { rest_.TypeFilterDisplay(); }
  void CommandLine() override { rest_.CommandLine(); }

 private:
  MapLayers& rest_;
  MapOverlays& overlays_;
  DfPlots& plots_;
};

}  // namespace station
