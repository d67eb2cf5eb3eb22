// The map cursor and what it points at: the cursor ring and its readout, moving it by keys and
// the mouse pointer, the list ring on the list pages with their paging keys, the find under
// the cursor and by callsign or grid square, the station display, the station options and the
// latest-list options, stepping through the stations, auto-track, fitting all stations and the
// first-run position prompt.
#pragma once

#include <string>

#include "platform/display/graphics.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/cursor/cursor_links.h"
#include "station/cursor/cursor_state.h"
#include "station/maps/map_links.h"
#include "station/maps/map_state.h"
#include "station/pages/list_pages.h"
#include "station/pages/pages_state.h"
#include "station/tables/tables_data.h"

namespace station {

struct CursorEnv {
  CursorState& cursor;
  PagesState& pages;
  MapState& maps;
  Tables& tables;
  Settings& settings;
  ScreenState& screen;
  LoopState& loop;
  const ClockStamps& stamps;
};

// The parts the cursor calls; each must outlive it (they may be built after it).
struct CursorLinks {
  ListPageDrawer& pages;
  MapDrawer& maps;  // choose the map and redraw
  SelectedStationOutput& nmea;
  StationEditor& editor;
  CursorGridPlot& grid;
  // The map layers of other parts (overlay, DF plot, filter display, command line).
  MapLayers& other_layers;
};

inline constexpr const char* kStationOptionsMenu =
    "CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink";
inline constexpr const char* kLatestOptionsMenu =
    "L-LIST HOOKED COMMANDS:   All beacons,  Create posit,  Delete,  HOMEmap";
inline constexpr const char* kFindQuestion = "Enter CALLSIGN or [GridSquare";
inline constexpr const char* kHookedLine =
    " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send ";
inline constexpr const char* kOffScreenLine =
    " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ";

class StationCursor final : public CursorCommands,
                            public ListPages,
                            public MapLayers,
                            public OwnPositionSetup,
                            public StationUpdateListener {
 public:
  StationCursor(CursorEnv env, Screen& screen, CursorLinks links);

  // `PlotCur`: the cursor image moved to the cursor position, the readout refreshed; returns
  // the cursor's position text.
  std::string PlotCur();

  // --- CursorCommands ---
  void RedrawCursorIfDue() override;
  void MoveCursor(int dx, int dy) override;
  void CursorToCentre() override;
  void Enter() override;
  void StepStation(char key) override;
  void GoToTracked() override;
  void FitAllStations() override;
  bool MoveHookedStation() override;
  bool DeleteHookedStation() override;
  void FindStation() override;
  void CursorFollowsPointer(double latitude, double longitude) override;
  void LeftMap() override;
  void ShowStation(int index) override;
  void CentreOnStation(int index) override;

  // --- ListPages ---
  void ShowPage(char letter) override;
  bool PageKey(int code) override;
  void RefreshLine(std::string_view tag, int index, std::string_view line) override;

  // --- MapLayers: the cursor's layers of a full redraw, the others passed on ---
  void DrawOverlay() override { links_.other_layers.DrawOverlay(); }
  void DrawCursor() override;
  void DrawDfPlot() override { links_.other_layers.DrawDfPlot(); }
  void HookedFind() override { FindUnderCursor(); }
  void FirstRunPrompt() override;
  void TypeFilterDisplay() override { links_.other_layers.TypeFilterDisplay(); }
  void CommandLine() override { links_.other_layers.CommandLine(); }

  // --- OwnPositionSetup ---
  // The first-run questions: the cursor at the view centre, the position prompt pending.
  void PlaceCursor() override;

  // --- StationUpdateListener: a tracked station that leaves the window moves the view ---
  void StationUpdated(const StationUpdateEvent& event) override;

  // The auto-track test for P-List entry `index`; true when the view moved (the caller redraws).
  bool AutoTrack(int index, bool force);
  // Station options of a P-List entry, latest-list options of the entry under the ring.
  void StationOptions(int index);
  void LatestOptions();
  // The find under the cursor: hooks the station there, or releases it when it was hooked.
  void FindUnderCursor();

 private:
  double Now() const;
  double RowHeight() const { return screen_.Px().h; }
  bool OnMap() const { return env_.screen.display_name == "MAP"; }
  common::Record80& Entry(int index);
  void Readout(const std::string& text);
  void StationRing(int colour);
  void BeaconRows(const std::string& call, int colour);
  void CentreOnCurrent();
  void MoveListRing(int step);
  void MarkFoundEntry();
  void ActOnFind(const struct FindAnswer& answer, const std::string& c);
  void DeleteEntry(int index);
  bool AskKill();

  CursorEnv env_;
  Screen& screen_;
  CursorLinks links_;
  platform::Capture image_;
};

}  // namespace station
