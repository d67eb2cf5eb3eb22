// The narrow views each subsystem is built with, taken from the whole station state. The
// application builds its subsystems from these; tests that set up a whole station use them too.
#pragma once

#include "station/commands/command_parts.h"
#include "station/core/config/config_file.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/spine_links.h"
#include "station/df/reader/station_df.h"
#include "station/extras/station_extras.h"
#include "station/gps/station_gps.h"
#include "station/history/backup_store.h"
#include "station/history/replay.h"
#include "station/history/track_history.h"
#include "station/maps/overlays/map_overlays.h"
#include "station/maps/station_maps.h"
#include "station/ports/tnc_link.h"
#include "station/state/station_state.h"
#include "station/symbols/drw_unit.h"
#include "station/transmit/transmit_env.h"
#include "station/weather/reader/station_weather.h"

namespace station {

// Like the other builders here, this fills the view by position: the order inside the braces must
// match the member order of the view type, and neighbours of one type could be swapped without a
// compile error.
inline ScreenEnv ScreenEnvOf(StationState& s) {
  return {s.settings, s.screen, s.loop};
}

// Map and DF state are narrowed to one field apiece; the heading passed last is the same field
// that RenderEnvOf hands to the renderer.
inline GpsEnv GpsEnvOf(StationState& s) {
  return {s.gps,
          s.settings,
          s.tables,
          s.loop,
          s.transmit.stamps,
          s.ports,
          s.maps.view.cos_latitude,
          s.df.vehicle_heading_deg};
}

inline ConfiguredView ConfiguredViewOf(StationState& s) {
  // Bound as a reference to the live map view; with a local copy, any member of the result that
  // binds by reference would dangle after the return.
  MapView& v = s.maps.view;
  return {v.centre_latitude, v.centre_longitude, v.range, s.maps.saved_views, s.maps.home_view};
}

inline ConfigurationData ConfigurationOf(StationState& s) {
  return {s.settings, s.tables, ConfiguredViewOf(s), s.transmit.stamps, s.screen, s.loop};
}

inline commands::CommandEnv CommandEnvOf(StationState& s) {
  return {s.settings,
          s.screen,
          s.loop,
          s.tables,
          s.maps,
          s.periodic,
          s.commands,
          s.pages.display_filter,
          ConfigurationOf(s),
          s.messages.bulletins_changed,
          s.decode.silence_s};
}

inline SpineState SpineStateOf(StationState& s) {
  return {s.settings, s.screen, s.loop, s.tables, ConfigurationOf(s)};
}

// The inner braces fill ScheduleMarks, three double references in the order status due, position
// due, last own report; swapping two would compile and move the wrong timer. Since the link writes
// straight into the transmit state through them, the station state must outlive this view.
inline PortsEnv PortsEnvOf(StationState& s) {
  return {s.ports,
          s.settings,
          s.loop,
          s.screen,
          s.tables,
          {s.transmit.status_due_s, s.transmit.position_due_s, s.transmit.last_own_report_s},
          ConfiguredViewOf(s)};
}

inline MapsEnv MapsEnvOf(StationState& s) {
  return {s.maps, s.settings, s.screen, s.loop, s.tables};
}

inline ExtrasEnv ExtrasEnvOf(StationState& s) {
  return {s.settings, s.tables, s.maps.view, s.transmit};
}

// The renderer uses the DF vehicle heading as the course of entry 0's heading line, unless that
// symbol is '_' or 'W'. The display filter's calls_only flag reduces a station to its callsign.
inline RenderEnv RenderEnvOf(StationState& s) {
  return {s.symbols,
          s.maps,
          s.tables,
          s.settings,
          s.loop,
          s.transmit.stamps,
          s.df.vehicle_heading_deg,
          s.pages.display_filter};
}

inline TrackHistoryEnv TrackHistoryEnvOf(StationState& s) {
  return {s.history, s.tables, s.settings, s.transmit.stamps};
}

// The inner braces build one nested member from tables, messages and the map view.
inline BackupEnv BackupEnvOf(StationState& s) {
  return {s.history, {s.tables, s.messages, s.maps.view}, s.settings, s.screen, s.transmit.stamps};
}

inline ReplayEnv ReplayEnvOf(StationState& s) {
  return {s.history, s.settings, s.maps, s.screen, s.tables};
}

inline TransmitParts TransmitPartsOf(StationState& s) {
  return {s.transmit, s.messages, s.settings, s.tables, s.loop, s.screen, s.ports, s.decode};
}

inline WeatherEnv WeatherEnvOf(StationState& s) {
  return {s.settings, s.tables, s.loop, s.transmit, s.maps.view};
}

inline OverlayEnv OverlayEnvOf(StationState& s) {
  return {s.maps, s.settings, s.screen};
}

inline DfEnv DfEnvOf(StationState& s) {
  return {s.df, s.settings, s.tables, s.loop, s.transmit, s.maps.view, s.screen};
}

}  // namespace station
