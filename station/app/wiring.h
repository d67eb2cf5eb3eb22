// The whole station program: every subsystem object, built once in the order below, and the
// spine's links and tables that join them. Reading this file and wiring.cpp tells how the
// program fits together; nothing is plugged in anywhere else.
#pragma once

#include <memory>

#include "platform/app/options.h"
#include "platform/app/platform.h"
#include "station/app/cursor_wiring.h"
#include "station/app/shared_port_devices.h"
#include "station/commands/dispatcher.h"
#include "station/commands/mouse_keys.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/main_loop.h"
#include "station/core/spine/not_built.h"
#include "station/cursor/station_cursor.h"
#include "station/decode/addressed_queries.h"
#include "station/decode/decode_links.h"
#include "station/decode/decode_screen.h"
#include "station/decode/dx_keys.h"
#include "station/decode/dx_spots.h"
#include "station/decode/object_rule.h"
#include "station/decode/query_responder.h"
#include "station/decode/query_sender.h"
#include "station/decode/station_decoder.h"
#include "station/df/reader/dfjr_tnc_port.h"
#include "station/df/reader/station_df.h"
#include "station/extras/station_extras.h"
#include "station/gps/station_gps.h"
#include "station/history/backup_store.h"
#include "station/history/file_menu.h"
#include "station/history/replay.h"
#include "station/history/track_history.h"
#include "station/maps/absent_layers.h"
#include "station/maps/map_view.h"
#include "station/maps/overlays/df_plots.h"
#include "station/maps/overlays/map_overlays.h"
#include "station/maps/overlays/plots_menu.h"
#include "station/maps/station_maps.h"
#include "station/objects/object_editor.h"
#include "station/pages/list_pages.h"
#include "station/ports/connection_watch.h"
#include "station/ports/station_ports.h"
#include "station/state/station_state.h"
#include "station/symbols/drw_unit.h"
#include "station/tables/movement_test.h"
#include "station/telemetry/telemetry_key.h"
#include "station/transmit/station_transmit.h"
#include "station/weather/reader/station_weather.h"
#include "station/weather/reader/weather_menu.h"

namespace station::app {

// The map view's projection, for the DX prefix overlay.
class ViewPixels final : public MapPixels {
 public:
  explicit ViewPixels(const MapView& view) : view_(view) {}
  double X(double longitude_west) const override { return Xval(view_, longitude_west); }
  double Y(double latitude) const override { return Yval(view_, latitude); }
  double VerticalScale() const override { return view_.vertical_aspect; }

 private:
  const MapView& view_;
};

class StationProgram {
 public:
  // `platform` and `state` must outlive the program.
  StationProgram(platform::Platform& platform, StationState& state);
  StationProgram(const StationProgram&) = delete;
  StationProgram& operator=(const StationProgram&) = delete;

  MainLoop& Loop() { return loop_; }
  StationPorts& Ports() { return ports_; }
  commands::CommandDispatcher& Commands() { return commands_; }
  // One periodic pass, as the main loop runs it when its mark has passed.
  void RunPeriodicSteps();
  // The spine's tables (a test may wrap their steps to see them run).
  SpineTables& Tables() { return tables_; }

 private:
  static SpineTables MakeTables(StationProgram& p);
  // The parts the decoder hands packets to; those not built yet are left out (null), and
  // their packets are counted as not decoded.
  DecodeCollaborators DecoderParts();

  platform::Platform& platform_;
  StationState& state_;
  Screen screen_;

  // What is not built yet says so when it is asked for.
  NotBuiltNotice not_built_{screen_};
  AbsentMapLayers map_layers_;
  RunOnWithoutMaps end_;

  // The subsystems, each built with what it uses.
  OwnGridLocator own_locator_;
  TrackHistory track_history_;
  StationPorts ports_;
  StationGps gps_;
  StationExtras extras_;
  StationRenderer renderer_;
  StationTransmitServices transmit_services_;
  StationTransmit transmit_;
  StationMaps maps_;
  MapOverlays overlays_;
  DfPlots df_plots_;
  OverlaidMapLayers overlay_layers_{cursor_, overlays_, df_plots_};
  StationPlotsMenu plots_menu_;
  StationWeather weather_;
  StationDf df_;
  DfjrTncPortDevices dfjr_port_{df_, screen_};
  SharedTncPortDevices shared_port_{gps_, dfjr_port_};  // ARNAV to the GPS, DFjr to the DF part
  StationBackup backup_;
  TrackReplay replay_;
  FileMenu file_menu_;
  WeatherMenu weather_menu_;
  TableMovementTest movement_;
  StationDecodeScreen decode_screen_;
  StationViewMode view_mode_{screen_, state_.decode};  // V
  ObjectRule object_rule_;
  CompactBeaconRewrite compact_beacons_;
  QueryResponder query_responder_;
  AddressedQueryResponder addressed_queries_;
  QuerySenderDialog query_sender_;  // OPERATIONS Query
  DxSpots dx_spots_;
  ViewPixels view_pixels_;
  DxKeys dx_keys_;
  TelemetryKey telemetry_key_;
  // The list pages, the cursor with the station commands, the object editor, and the keys that
  // reach them until the key dispatcher does.
  ListPageDrawer pages_;
  GridPlotOverMap grid_plot_;
  StationCursor cursor_;
  UpdateStepApplier edit_applier_;
  ObjectPositionEditor editor_;
  StationDecoder decoder_;
  ConnectionWatch connection_watch_{ports_.Link(), decoder_};  // the TNC's disconnect lines
  commands::CommandMouse mouse_;

  // The spine: its links, its tables in the order they run, and the loop.
  SpineLinks links_;
  SpineTables tables_;
  MainLoop loop_;
  // The command keys use the loop's station update step, so they come after it.
  commands::CommandDispatcher commands_;
};

// Serial device schemes beside the real ports ("sim:" for the stand-in TNC).
void RegisterSerialSchemes(platform::Platform& platform);

// `kova --decode ...`.
int DecodeCommand(const platform::Options& options);

}  // namespace station::app
