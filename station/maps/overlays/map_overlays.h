// The overlays drawn over the map from data other than the map file: the centre marks of the
// maps of about the view's scale, the borders and overlaps of all maps of the list, the CAP grid
// with the numbered cells of the area under the cursor, and range rings with the bearing and
// distance to the cursor. Also F3 and F4, which halve and double the border display's map size.
//
//   " B/R 090 69 mi"    range rings: bearing and distance from the view centre to the cursor
#pragma once

#include <string>
#include <vector>

#include "platform/app/platform.h"
#include "station/core/links/command_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/maps/map_state.h"
#include "station/maps/overlays/overlay_rules.h"
#include "station/maps/station_maps.h"

namespace station {

inline constexpr const char* kCapGridFile = "SYSTEM\\CAPGRID.dat";

// What the overlays read of the others' state.
struct OverlayEnv {
  MapState& maps;
  const Settings& settings;   // metric display, the map list's name
  const ScreenState& screen;  // the CAP outlines are drawn only on the map
};

class MapOverlays final : public BorderDisplay {
 public:
  // `maps` places labels and redraws; all must outlive the overlays.
  MapOverlays(platform::Platform& platform, OverlayEnv env, Screen& screen, StationMaps& maps);

  // The redraw sequence's map-list overlay: overlaps first when shown, then marks and borders,
  // then the border caption.
  void DrawMapListOverlay();
  void MapBrdrs(const MapListEntry& entry, bool overlap_pass);

  // PLOTS Borders (overlaps off) and Overlaps: the display on, drawn at half the view range.
  void ShowBorders(bool overlaps);

  // --- BorderDisplay: F3 and F4 draw the map-list overlay again over the screen ---
  void HalveBorderMapSize() override;
  void DoubleBorderMapSize() override;

  void DrawCapGrid();
  void DrawRangeRings();

  const std::vector<CapGridEntry>& CapGrid() const { return cap_grid_; }

 private:
  void BorderCaption();
  bool ReadCapGrid();
  void CapGridLines();
  int CapGridOutlines();  // the index of the area under the cursor, -1 for none
  void CapCellNumbers(const CapGridEntry& area);
  void Cross(double x, double y, int colour);

  platform::Platform& platform_;
  OverlayEnv env_;
  Screen& screen_;
  StationMaps& maps_;
  std::vector<CapGridEntry> cap_grid_;
};

}  // namespace station
