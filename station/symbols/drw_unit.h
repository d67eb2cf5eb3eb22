// Drawing the stations on the map: DrwUnit draws one P-List entry (precision check, colour,
// filters, position, area objects, dead reckoning, the altitude view, storm radii, symbol,
// heading line, DF bearing line, label), and the calls the station update step and the full
// redraw make.
//
//   StationRenderer renderer(graphics, text, state);
//   renderer.EraseStation(7);   // old position of entry 7, left dark blue as its track
//   renderer.DrawStation(7);    // its new position in its type colour
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "platform/display/graphics.h"
#include "platform/display/text_grid.h"
#include "station/core/links/station_links.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/display_filter.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/settings.h"
#include "station/df/df_fields.h"
#include "station/maps/map_links.h"
#include "station/maps/map_state.h"
#include "station/symbols/draw_symbol.h"
#include "station/symbols/symbols_state.h"
#include "station/tables/tables_data.h"

namespace station {

class SymbolPen;
struct UnitDraw;

// What DrwUnit reads that the station state does not hold yet; the owners of these settings
// keep them current (the station-type filter of the list pages, the PHG and strength plots,
// replay, the own heading).
struct RenderExtras {
  int plot_kind = 0;        // 0 none; 2 the signal-strength plot (no symbols)
  bool replay_dot = false;  // replay draws every point as a dot
};

// Handed to the PHG and strength plots for every entry drawn while a plot is on.
struct PhgPlotRequest {
  int entry = 0;
  const common::Record80* record = nullptr;
  double x = 0;
  double y = 0;
  double latitude = 0;
  double longitude = 0;
  int colour = 0;
  int plot_rank = 0;
  RecordPhg phg;
};

// What the drawing reads and keeps: its own state, and the parts of the others it looks at.
struct RenderEnv {
  SymbolState& symbols;
  MapState& maps;
  Tables& tables;
  const Settings& settings;
  LoopState& loop;
  const ClockStamps& stamps;  // the age of a report
  // The own vehicle's heading (from the own GPS or typed in); 0: none, no heading line.
  const double& own_heading_deg;
  // The JUST choice: every drawing but an explicit DrwUnit call uses its mode.
  const DisplayFilter& display_filter;
};

// Draws the stations for the station update step and for the map's redraw.
class StationRenderer final : public StationDrawer, public MapStations {
 public:
  // Loads the glyph table into the state when it is still empty.
  StationRenderer(platform::Graphics& graphics, platform::TextGrid& text, RenderEnv state);

  // erase_first: wipe the remembered heading line and draw this entry in colour 11 (the
  // followed station). draw_kind: 0 redraw, 1 fresh report, 2 previous position.
  void DrwUnit(bool erase_first, int entry, std::string_view filter_mode, int plot_rank,
               int draw_kind);

  // The station update step: the old position in dark blue, then the new one.
  void EraseStation(int entry) override { DrwUnit(false, entry, FilterMode(), 0, 2); }
  void DrawStation(int entry) { DrwUnit(false, entry, FilterMode(), 0, 1); }
  // The station update step's draw of a new record before it is stored (through the scratch
  // entry 95), as entry `entry` in its type colour.
  void DrawUpdatedStation(int entry, const common::Record80& record) override;
  // The full redraw: every entry from the own station to the last used one, under the
  // station-type filter's JUST mode ("" when none).
  void DrawAllStations(std::string_view filter_mode);
  void DrawAllStations() override { DrawAllStations(FilterMode()); }
  // The JUST mode in force ("" when none).
  std::string_view FilterMode() const { return state_.display_filter.mode; }
  // A symbol at a pixel (the "$" map labels).
  void DrawSymbolAt(char symbol, double x, double y, int colour);
  void DrawSymbolAt(char symbol, int colour, double x, double y) override {
    DrawSymbolAt(symbol, x, y, colour);
  }
  // The symbol chart, in the weather mode when it is on (clears the screen).
  void ShowSymbolChart();

  RenderExtras extras;
  // The PHG and strength circles (plot kind not 0).
  std::function<void(const PhgPlotRequest&)> phg_plot;
  // The weather alarm check: may change a weather station's colour (12 is an alarm).
  std::function<int(const common::Record80& record, int colour)> weather_alarm;

 private:
  void DrawRecord(const common::Record80& record, int entry, bool erase_first,
                  std::string_view filter_mode, int plot_rank, int draw_kind);
  // The drawing steps of one station, in the order DrawRecord takes them.
  void ReadPrecisionAndPosition(UnitDraw& u);
  void ChooseColourAndLabel(UnitDraw& u);
  bool IsShown(const UnitDraw& u);
  void TakeFollowedStation(UnitDraw& u);
  void PlaceOnMap(UnitDraw& u);
  void ShapeAreaObject(UnitDraw& u);
  bool DeadReckoningApplies(const UnitDraw& u) const;
  void DeadReckon(UnitDraw& u);
  bool RaiseOnAltitudeStalk(UnitDraw& u);
  void DrawStormRadii(UnitDraw& u);
  void DrawUnitSymbol(const UnitDraw& u);
  void DrawHeadingLine(UnitDraw& u);
  void DrawBearingLine(const UnitDraw& u);
  void DrawUnitLabel(const UnitDraw& u);
  void DrawCallsignOnly(const UnitDraw& u);
  void RequestPhgPlot(const UnitDraw& u);
  SymbolPen Pen();
  void Note(const std::string& text);
  SymbolView View();
  bool Label(const common::Record80& record, char symbol, std::string label, double x, double y,
             int colour, double age_h);

  platform::Graphics& graphics_;
  platform::TextGrid& text_;
  RenderEnv state_;
};

}  // namespace station
