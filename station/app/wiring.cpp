/*
 * Joins the station's parts into one running program. The constructor gives the parts views of one
 * shared StationState and references to the parts they call, then fills the spine tables the main
 * loop already refers to. Decoded packets reach their parts through the collaborators handed to
 * the decoder, and a periodic pass walks one ordered list of steps. Those steps pass results on
 * mostly through the state, such as the time stamps or the transmit switch, so moving a step
 * changes what later ones see in the same pass.
 */
#include "station/app/wiring.h"

#include "station/core/spine/periodic_steps.h"
#include "station/core/spine/periodic_tables.h"
#include "station/decode/dx_spots.h"
#include "station/decode/table_moves.h"
#include "station/state/station_views.h"
#include "station/transmit/scheduler.h"

namespace station::app {
namespace {

// NETCON's step: the local object it found is sent as a live object, forced like the X key.
void NetconReport(StationState& s, StationTransmit& transmit, double now_s) {
  // A negative index means there is no object to send in this pass.
  const int k = NetconStep(s.periodic, s.tables, now_s);
  if (k < 0) return;
  common::Record80& entry = s.tables.plist[static_cast<std::size_t>(k)];
  // ObjectCheck has to find the state an X key would leave, so the key and the forced flag are set
  // just for the call. Afterwards they are cleared, not put back to what they were.
  s.loop.last_key.assign(1, 'X');
  s.transmit.forced = true;
  // The '+' stands only while ObjectCheck runs, and the '*' replaces it afterwards. The reference
  // names row k, not the object, so the second write goes to whatever stands in that row after the
  // call.
  entry.PutChar(18, '+');
  ObjectCheck(transmit.Env(), k);
  entry.PutChar(18, '*');
  s.transmit.forced = false;
  s.loop.last_key.clear();
}

// TopRowStatus: the countdown with its queued query, the clock, the street blank, the GPS-sync
// notice, the digipeat watch and the mode text, in that order; none of it in text mode.
void TopRowStatus(StationState& s, Screen& screen, StationTransmit& transmit, StationGps& gps,
                  double now_s) {
  // A queued query is held while text mode lasts: two queued stay two, whereas a pass with the top
  // row shown sends one and leaves one.
  if (s.screen.text_mode) return;
  TransmitEnv& env = transmit.Env();
  DrawCountdown(env);
  SendQueuedQuery(env);
  TopRowClockStep(screen, s.settings, s.transmit.stamps);
  StreetBlankStep(screen, s.settings);
  gps.PeriodicStep();
  // The watch can move last_own_report_s into the future: a report made 20 s ago and not heard
  // digipeated leaves it at the present time plus 900 s.
  DigipeatWatch(env);
  // The mode text shares its columns of row 2 with the meteor-scatter notice. That notice comes
  // from the last step of the pass, so it stays visible over this text.
  ModeTextStep(screen, s.settings,
               {.nmea_log_open = gps.NmeaLogOpen(),
                .space_success = s.transmit.space_success,
                .mscatter_sector = s.transmit.mscatter_sector,
                .mscatter_duty_percent = s.transmit.mscatter_duty_percent,
                .clock_s = now_s});
}

}  // namespace

// Members are built in the order wiring.h declares them, whatever the order of this list. Several
// constructors take a reference to a member declared further down: maps_ gets plots_menu_,
// weather_ gets cursor_, edit_applier_ gets loop_. Such a reference may only be stored during
// construction, since a call through it would reach an object that does not exist yet. Check both
// directions before moving a declaration in the header.
StationProgram::StationProgram(platform::Platform& platform, StationState& state)
    : platform_(platform),
      state_(state),
      screen_(platform, ScreenEnvOf(state)),
      own_locator_(*platform.graphics, screen_, ExtrasEnvOf(state)),
      track_history_(TrackHistoryEnvOf(state), screen_, platform.files.get()),
      ports_(platform, PortsEnvOf(state), screen_, state.messages, own_locator_),
      gps_(GpsEnvOf(state), *platform.clock, screen_, ports_.Link(), platform.files.get()),
      extras_(platform, ExtrasEnvOf(state), screen_, ports_.Link()),
      renderer_(*platform.graphics, *platform.text, RenderEnvOf(state)),
      transmit_services_(platform, state.tables, screen_, renderer_),
      transmit_(platform, TransmitPartsOf(state), screen_, ports_.Link(), transmit_services_),
      maps_(platform, MapsEnvOf(state), screen_,
            {renderer_, overlay_layers_, plots_menu_, track_history_, transmit_, end_}),
      overlays_(platform, OverlayEnvOf(state), screen_, maps_),
      df_plots_(*platform.graphics, screen_, state.maps, state.tables, renderer_, maps_),
      plots_menu_(screen_, *platform.graphics, state.maps.view, overlays_, df_plots_),
      weather_(WeatherEnvOf(state), screen_, ports_, *platform.clock, cursor_),
      df_(DfEnvOf(state), screen_, ports_, *platform.clock, transmit_services_),
      backup_(BackupEnvOf(state), screen_, *platform.clock, platform.files.get(), track_history_,
              maps_),
      replay_(ReplayEnvOf(state), screen_, platform, {maps_, maps_, renderer_}),
      file_menu_(screen_, backup_, replay_),
      weather_menu_(screen_, weather_, transmit_.Env(), maps_, platform.files.get()),
      movement_(state.tables, state.settings),
      decode_screen_(screen_),
      query_responder_(transmit_, *platform.random,
                       {state.maps.view.centre_latitude, state.maps.view.centre_longitude,
                        state.maps.view.cos_latitude}),
      addressed_queries_(state.tables, state.settings, transmit_.MessageServicesOf(), transmit_),
      query_sender_(screen_, state.settings,
                    {state.maps.view.cursor_latitude, state.maps.view.cursor_longitude}),
      dx_spots_(platform.files.get(), *platform.random),
      view_pixels_(state.maps.view),
      dx_keys_(screen_, state.settings, cursor_, view_pixels_, platform.files.get()),
      telemetry_key_(screen_, state.screen, state.tables, state.messages),
      pages_({state.pages, state.tables, state.settings, state.screen, state.messages}, screen_,
             track_history_),
      grid_plot_(screen_, *platform.graphics, state.maps.view),
      cursor_({state.cursor, state.pages, state.maps, state.tables, state.settings, state.screen,
               state.loop, state.transmit.stamps},
              screen_, {pages_, maps_, gps_, editor_, grid_plot_, map_layers_}),
      edit_applier_(loop_, cursor_, maps_, *platform.clock),
      editor_({state.tables, state.settings, state.loop, state.maps.view, state.cursor,
               state.transmit, state.transmit.stamps},
              screen_, cursor_, edit_applier_, df_),
      decoder_(state.tables, state.decode, state.settings, state.screen, *platform.clock,
               decode_screen_, DecoderParts()),
      mouse_(screen_, *platform.clock, state.maps.view, cursor_),
      links_{
          .ports = ports_,
          .decoder = connection_watch_,
          .movement = movement_,
          .stations = renderer_,
          .mouse = mouse_,
          .gps = gps_,
          .weather = weather_,
          .df = df_,
          .stamps = transmit_,
          .maps = maps_,
          .backup = backup_,
          .own_position = cursor_,
          .pos_rate = transmit_,
          .formats = extras_,
          .gps_menu = gps_,
      },
      loop_(platform, SpineStateOf(state), screen_, links_, tables_),
      commands_(platform, CommandEnvOf(state), screen_,
                {
                    .messages = transmit_,
                    .maps = maps_,
                    .files = file_menu_,
                    .weather = weather_menu_,
                    .dx = dx_keys_,
                    .telemetry = telemetry_key_,
                },
                {
                    .pages = cursor_,
                    .cursor = cursor_,
                    .borders = overlays_,
                    .editor = editor_,
                    .df = df_,
                    .query = query_sender_,
                    .formats = extras_,
                    .gps_menu = gps_,
                    .pos_rate = transmit_,
                    .cw = extras_,
                    .map = maps_,
                    .stations = renderer_,
                    .tnc = ports_.Link(),
                    .replay = replay_,
                    .update = loop_,
                    .transmit = transmit_,
                    .view = view_mode_,
                    .not_built = not_built_,
                }) {
  // The loop keeps a reference to the tables; they are filled once every part exists.
  tables_ = MakeTables(*this);
  // df_plots_ is itself built from renderer_, so the way back from renderer to plots can only be
  // joined here. The callback keeps this, which holds because the program can be neither copied
  // nor moved.
  renderer_.phg_plot = [this](const PhgPlotRequest& r) { df_plots_.PlotStation(r); };
  // An index left out of this call would keep its number when rows move and so come to mean
  // another station.
  FollowTableMoves(state.tables, state.loop.pending_own_update, state.loop.current_index,
                   state.decode.held_back.index, state.decode.object_update.index);
  // This closes a circle: addressed_queries_ and decoder_ are both built with the message
  // services, so the services can receive those two only once they exist.
  transmit_.MessageServicesOf().BindDecoderParts(addressed_queries_, decoder_);
}

// Runs while decoder_ is being constructed. Each part named here is therefore declared ahead of
// decoder_ in wiring.h, above all transmit_ and extras_, on which functions are called and not
// just addresses taken.
DecodeCollaborators StationProgram::DecoderParts() {
  DecodeCollaborators parts;
  parts.traffic = &transmit_;
  parts.transmitter = &transmit_;
  parts.connect_notices = &ports_;
  parts.gps = &gps_;
  parts.shared_port = &shared_port_;
  parts.morse = &extras_.Morse();
  parts.objects = &object_rule_;
  parts.compact_beacons = &compact_beacons_;
  parts.queries = &query_responder_;
  parts.dx = &dx_spots_;
  parts.cluster_talk = &transmit_.MessageServicesOf();
  parts.telemetry_page = &telemetry_key_;
  parts.weather = &weather_;
  parts.relayed_weather = &weather_;
  parts.pages = &pages_;
  parts.weather_status = &weather_;
  return parts;
}

// The key table, the periodic pass and the station-update listeners, each in its order.
SpineTables StationProgram::MakeTables(StationProgram& p) {
  SpineTables t;
  // Every key goes to the command keys, which route it by their key table
  // (station/commands/key_table.cpp) to the part that owns it; the spine's own keys (Q, F7,
  // F10, TAB) act on a key they leave. The satellite view, while it is shown, takes any key first.
  // clang-format off
  t.keys = {
      {"satellite view (any key ends it)", &p.gps_.SatelliteViewKeys()},
      {"command keys", &p.commands_},
  };
  // clang-format on
  t.after_key = {&p.commands_};
  // Some places in the pass are fixed by what they leave behind. Net minimize precedes
  // TransmitCheck, so a status that is due goes out in the very pass that turns transmitting back
  // on. The screen saver precedes the top-row status, because it clears the screen and the row
  // must be painted after that.
  StationState& s = p.state_;
  platform::Platform& platform = p.platform_;
  StationTransmit& transmit = p.transmit_;
  StationBackup& backup = p.backup_;
  StationWeather& weather = p.weather_;
  StationGps& gps = p.gps_;
  StationDf& df = p.df_;
  Screen& screen = p.screen_;
  CursorCommands& cursor = p.cursor_;
  StationMaps& maps = p.maps_;
  // The steps outlive this function, so they must capture this local by copy. What they capture by
  // reference are aliases of the program's parts, the state or the platform, which remain. Each
  // call reads the clock again, so a late step sees the time the earlier ones took.
  const auto now = [&platform] { return platform.clock->SecondsSinceMidnight(); };
  // The periodic pass in its order. Its first step, the next-periodic mark, is the main loop's:
  // MainLoop::RunPeriodicTasks takes it just before it runs this table.
  t.periodic = {
      {"clock stamps and reseed",
       [&transmit, &platform, now] {
         // The stamps come first because the hour tick, the top-row clock and the ALL-list log
         // take them later in the pass; built later, they would still show the previous pass.
         transmit.BuildStamps();
         ReseedStep(*platform.random, now());
       }},
      {"net minimize", [&transmit] { NetMinimizeRelease(transmit.Env()); }},
      {"quiet channel and DX sort",
       [&s, now] {
         // QuietChannelStep must stay on the left of the &&: it has to run in every pass, and with
         // the operands swapped it would be skipped whenever DX mode is off.
         if (QuietChannelStep(s.loop, now()) && s.settings.dx_mode) SortDxMessages(s.tables);
       }},
      {"network file", [&backup] { backup.NetworkFileStep(); }},
      {"NETCON", [&s, &transmit, now] { NetconReport(s, transmit, now()); }},
      {"hour tick",
       [&s, &transmit, &df] {
         // The callback belongs to the turn of the hour. A pass at 15:59:55 leaves the heard log
         // in column 1; the next at 16:00:05 moves it to column 2 and the traffic log gets its
         // tick line.
         HourTickStep(s.tables, s.transmit.stamps, [&] {
           transmit.TrafficTimeTick();
           df.BeamHeadingStep();
         });
       }},
      {"station alarm",
       [&s, &screen, &cursor] { StationAlarmStep(s.periodic, s.tables, s.loop, screen, cursor); }},
      {"weather alarm", [&weather] { weather.AlarmStep(); }},
      {"screen saver", [&s, &screen, now] { ScreenSaverStep(s.settings, s.loop, screen, now()); }},
      {"TransmitCheck", [&transmit] { TransmitCheck(transmit.Env()); }},
      {"timed redraw",
       [&s, &maps, now] {
         TimedRedrawStep(s.settings, s.screen, s.maps.redraw_started_s, maps, now());
       }},
      {"top-row status",
       [&s, &screen, &transmit, &gps, now] { TopRowStatus(s, screen, transmit, gps, now()); }},
      {"band factor", [&s] { BandFactorStep(s.settings, s.periodic); }},
      {"ALL-list log",
       [&s, &platform] {
         // A platform may have no file store, and then nothing is written. Otherwise the stamps
         // name the log: on the 22nd at 15:30 it is BL221530.LOG. A failed write throws and keeps
         // the lines for the next save.
         if (platform.files)
           AllListLogStep(s.tables, s.settings, s.transmit.stamps, *platform.files);
       }},
      {"channel load", [&transmit] { ChannelLoad(transmit.Env()); }},
      {"fading", [&s, now] { FadingStep(s.settings, s.periodic, now()); }},
      {"Autospace", [&transmit] { AutospacePass(transmit.Env()); }},
      {"Meteor-scatter slots", [&transmit] { MeteorScatterSlot(transmit.Env()); }},
  };
  // These are plain addresses of members of p, like the key handlers above, so the table must not
  // be used after the program is gone.
  t.update_listeners = {&p.track_history_, &p.pages_, &p.cursor_};
  return t;
}

void StationProgram::RunPeriodicSteps() {
  // Nothing is caught here: an exception from one step, such as a failed log write, goes to the
  // caller, and the steps after it miss this pass.
  for (const PeriodicEntry& step : tables_.periodic) step.run();
}

}  // namespace station::app
