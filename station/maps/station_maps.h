// The station's maps: reading the map list, choosing the map for the view, the four-slot
// cache, loading map files, drawing a slot's lines and labels, the legend, the full redraw
// sequence and the map keys and menus (zoom, saved views, FEATURES, MAP COMMANDS).
//
// Every full redraw goes through ChooseAndShowMap. Other parts draw into the redraw sequence
// through the interfaces of MapLinks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "mapfile/map_list.h"
#include "platform/app/platform.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/maps/map_links.h"
#include "station/maps/map_state.h"
#include "station/tables/tables_data.h"

namespace station {

// How one feature of a map is drawn under the current toggles.
struct FeatureStyle {
  bool pen_down = true;
  int first_point_colour = 0;  // the colour of the feature's first pixel
  int line_colour = 0;
  std::uint16_t pattern = 0xFFFF;
};
FeatureStyle StyleForFeature(int colour, const FeatureToggles& features, bool border_display);

// The map-list entry for a view: the last entry in list order that contains the whole view,
// else entry 1. `alternate` becomes the entry the last choice replaced (unchanged when none fit).
int ChooseEntry(const MapList& list, const MapView& view, int& alternate);

// The range clamp before drawing: 1/32 to 8192, and not below 1/8 unless the slot has at least
// 2400 dots per degree. A range that is not a number becomes 8192.
double ClampRange(double range, double slot_points_per_degree);

// The slot a new map goes into; never the locked slot. Consults (and resets) the use counts
// once every slot has been filled in turn.
int PickSlotToFill(MapCache& cache);

// Fills a slot from a map file's bytes (the station's read-only view of it): origin, scale,
// records (point Y times the vertical aspect, rounded), labels. Returns the reader's problem
// text (it names the line), "" when the file read cleanly.
std::string FillSlot(MapSlot& slot, std::string_view bytes, double vertical_aspect);

// The file name a list entry's map is read from.
std::string MapFileName(std::string_view entry_name);

// What the maps read and keep: their own state, and the parts of the others they look at.
struct MapsEnv {
  MapState& maps;
  Settings& settings;
  ScreenState& screen;
  LoopState& loop;
  Tables& tables;  // the hooked station, the symbols of SSIDs
};

// The other parts the maps call; each must outlive the maps.
struct MapLinks {
  MapStations& stations;
  MapLayers& layers;
  PlotsMenu& plots;
  TrackMemory& tracks;
  ClockStampBuilder& stamps;
  ProgramEnd& end;
};

class StationMaps final : public MapDrawer, public KeyHandler {
 public:
  StationMaps(platform::Platform& platform, MapsEnv state, Screen& screen, MapLinks links);
  ~StationMaps() override;

  MapState& Maps() { return state_.maps; }

  // --- MapDrawer ---
  void SetScreenLines(int lines) override { state_.maps.view.SetScreenLines(lines); }
  void LoadMapList() override { ReadMapList(); }
  void DrawMap() override { ChooseAndShowMap(); }

  // --- Map list and loading ---
  // Reads MAPLISTS\ + the list name into a clean list; the list's default view is taken on
  // the first read.
  void ReadMapList();
  // MAP COMMANDS Change: asks for another extension, reads the list again.
  void ChangeListExtension();
  // The single entry for every full redraw: choose, find or load, clamp, redraw sequence.
  void ChooseAndShowMap();
  // The second half: entered directly by Alt and Overlay.
  void FindOrLoad();
  void AltMap();
  void OverlayMap();
  void ToggleLock();
  void WhichMaps();

  // --- Drawing ---
  void PltLines();
  void PlotLabels();
  void PrintLabel(std::string_view text, double x, double y, double rows_up);
  void RedrawSequence();
  void DrawAltitudeScale();
  // Screen position of a map point, with the altitude view applied when it is on.
  ScreenPoint Place(double x, double y) const;

  // --- Keys and menus ---
  // Returns 0 nothing, 1 full redraw, 2 stations only, 3 labels only.
  int FeaturesMenu();
  // Acts on a FEATURES answer (redraws what it asks for).
  void ApplyFeaturesResult(int result);
  void MapCommandsMenu();
  // Multiplies the range, centres on the cursor and redraws.
  void Zoom(double factor);
  void SaveViewMenu();
  // Goes to the saved view of a digit key when one is saved; false when none is.
  bool GoToSavedView(int digit);
  void GoHome();
  // Takes the current centre and range as the home view (ports opened, configuration saved).
  void TakeHomeView();
  void ToggleAltitudeView();
  // The map keys: 1 3 5 7 9, PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn, Home, End, space, Y, M. True
  // when the key was taken. Call it for keys on the map screen after the list pager.
  bool HandleKey(const std::string& key) override;

 private:
  void ShowBottomNotice(std::string_view text, int colour);
  void ShowFeaturesOff();
  void DrawLegend();
  void LoadChosenMap();
  void PrepareMapPage();
  void SetActivity(std::string_view text);
  void ReportMissingFile(const std::string& name);
  void ReportDamagedList(const std::string& dos_name, const mapfile::MapListReadResult& read);
  const MapSlot* DrawnSlot() const;

  // A damaged map file met by the last load, shown when the map is drawn.
  std::string damaged_map_notice_;
  platform::Platform& platform_;
  MapsEnv state_;
  Screen& screen_;
  MapLinks links_;
  std::unique_ptr<MapSlot> scratch_;
};

}  // namespace station
