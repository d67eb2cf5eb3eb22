#include "station/core/spine/main_loop.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/basic_string.h"
#include "station/core/lines/line_reader.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

// A weather station or a DF unit on the second port.
bool SecondPortDevice(const Settings& s) {
  return s.weather_station_type != wx_type::kNone || s.df_unit != df_unit::kNone;
}
// More than this many waiting characters make a reading: 1 for a DF unit, 14 for a weather
// station.
std::size_t DeviceThreshold(const Settings& s) {
  return s.df_unit != df_unit::kNone && s.weather_station_type == wx_type::kNone ? 1 : 14;
}
// A Davis station is asked, so it is read at its poll time whatever waits.
bool IsDavis(const Settings& s) {
  return s.weather_station_type == wx_type::kDavis ||
         s.weather_station_type == wx_type::kDavisBarometer;
}

}  // namespace

MainLoop::MainLoop(platform::Platform& platform, SpineState state, Screen& screen,
                   SpineLinks& links, const SpineTables& tables)
    : platform_(platform),
      state_(state),
      screen_(screen),
      links_(links),
      tables_(tables),
      errors_(screen),
      updater_(state, links.movement, links.stations, links.gps, tables.update_listeners),
      intake_(state, links.decoder, links.gps, updater_, *platform.clock),
      keys_(platform, state, screen, links) {}

// --- Running ------------------------------------------------------------------------------

bool MainLoop::Guarded(Step step) {
  Reaction reaction;
  try {
    (this->*step)();
    return !state_.loop.quit_requested;
  } catch (const StationError& error) {
    reaction = errors_.Handle(error);
  } catch (const std::exception& error) {
    reaction = errors_.HandleUnexpected(error);
  }
  switch (reaction) {
    case Reaction::kRetry:  // the operation was retried already (Retrying); the pass goes on
    case Reaction::kContinue:
      return true;
    case Reaction::kResumeLoop:
      return false;
    case Reaction::kQuit:
      state_.loop.quit_requested = true;
      return false;
  }
  return true;
}

bool MainLoop::RunPass() {
  static constexpr Step kSteps[] = {
      &MainLoop::ClearLastErrorStep, &MainLoop::PeriodicStep, &MainLoop::PendingOwnUpdateStep,
      &MainLoop::TncPortStep,        &MainLoop::MouseStep,    &MainLoop::KeyboardStep,
      &MainLoop::SecondPortStep,     &MainLoop::DeviceStep,   &MainLoop::StreetOutputStep,
  };
  SettleCallIndex(state_.tables);  // nothing holds an entry between passes
  for (Step step : kSteps) {
    if (!Guarded(step)) break;
  }
  // Only a picture that was drawn on is shown; the window repaints itself when exposed.
  platform_.PresentChanges();
  return !state_.loop.quit_requested;
}

void MainLoop::Run() {
  while (!state_.loop.quit_requested && RunPass()) WaitBetweenPasses();
}

// An idle station sleeps here: keys, mouse and window events, port bytes and the steps' timers
// each end the wait at once, so nothing is seen later than it was when the loop polled.
void MainLoop::WaitBetweenPasses() {
  if (!platform_.WaitsForInput()) {
    platform_.clock->BetweenPasses();
    return;
  }
  // Looking at the ports is a pass step of its own: what it throws goes to the handler, and
  // then the next pass comes at once.
  next_wake_ = {};
  next_wake_.Due(0);
  if (!Guarded(&MainLoop::CollectWakeupsStep) || state_.loop.quit_requested) return;
  platform_.PresentChanges();  // looking at the ports may have drawn the device line
  platform_.WaitForInput(std::move(next_wake_));
}

void MainLoop::CollectWakeupsStep() {
  next_wake_ = NextWakeups();
}

platform::Wakeups MainLoop::NextWakeups() {
  platform::Wakeups wake;
  const double now = Now();
  const LoopState& loop = state_.loop;
  const Settings& s = state_.settings;
  wake.Due(SecondsUntilElapsed(now, loop.next_periodic_s, kPeriodicInterval_s));
  if (loop.pending_own_update.mark_s != 0) {
    wake.Due(loop.pending_own_update.mark_s + kPendingOwnUpdateDelay_s - now);
  }
  if (!loop.pending_command.empty()) wake.Due(0);
  if (s.tnc_present && s.first_port_device == "TNC") {
    if (platform::SerialPort* port = links_.ports.TncPort()) {
      WatchPort(wake, *port, kTncPollThreshold);
    }
  }
  SecondPortWakeups(wake, now);
  if (s.klynas_street_output) {
    wake.Due(SecondsUntilElapsed(now, loop.last_second_port_poll_s, s.poll_period_s));
  }
  // A control line cannot wake a wait: the steps that watch one look at it as often as the
  // loop used to pass.
  const bool hsp = !s.gps_on_second_port && s.hardware_single_port && s.gps_input_on;
  const bool dfsp = s.df_setup_unit == df_unit::kSetupDfsp;
  if (hsp || dfsp) wake.Due(platform::kLookAgain_s);
  return wake;
}

void MainLoop::WatchPort(platform::Wakeups& wake, platform::SerialPort& port,
                         std::size_t threshold) {
  const platform::PortWake own = port.Wake();
  wake.Watch(own.descriptor);
  wake.Due(own.due_in_s);
  if (port.Waiting() > threshold) wake.Due(0);
  // The device line counts the seconds to the next try of a lost link.
  if (const std::optional<platform::LinkDown> down = port.Down()) {
    wake.Due(down->retry_in_s - (std::ceil(down->retry_in_s) - 1));
  }
}

// The second-port and device steps' conditions, as due times.
void MainLoop::SecondPortWakeups(platform::Wakeups& wake, double now_s) {
  const Settings& s = state_.settings;
  const LoopState& loop = state_.loop;
  const bool gps = s.gps_on_second_port && s.gps_input_on;
  if (!gps && !SecondPortDevice(s)) return;
  platform::SerialPort* port = links_.ports.SecondPort();
  if (port == nullptr) return;
  const std::size_t waiting = port->Waiting();
  if (gps) {
    // The satellite view takes whatever waits; a burst waits for its poll time.
    const bool sats = state_.screen.display_name == "SATS";
    WatchPort(wake, *port, sats ? 0 : std::numeric_limits<std::size_t>::max());
    if (waiting > kNmeaBurstThreshold) {
      wake.Due(SecondsUntilElapsed(now_s, loop.last_second_port_poll_s, s.poll_period_s));
    }
  }
  if (SecondPortDevice(s)) {
    WatchPort(wake, *port, kDeviceFlushThreshold);
    if (s.gps_input_on && (waiting > DeviceThreshold(s) || IsDavis(s))) {
      wake.Due(SecondsUntilElapsed(now_s, loop.last_wx_read_s, s.poll_period_s));
    }
  }
}

void MainLoop::RunPeriodicTasks() {
  state_.loop.next_periodic_s = Now() + platform_.random->Uniform();
  Retrying([this] {
    for (const PeriodicEntry& step : tables_.periodic) step.run();
  });
}

void MainLoop::StationUpdate() {
  updater_.ApplyToCurrent(state_.loop.work_record, Now());
}

// --- The pass steps -----------------------------------------------------------------------

void MainLoop::ClearLastErrorStep() {
  state_.loop.last_error = 0;
}

void MainLoop::PeriodicStep() {
  if (Elapsed(Now(), state_.loop.next_periodic_s, kPeriodicInterval_s)) RunPeriodicTasks();
}

void MainLoop::PendingOwnUpdateStep() {
  LoopState& loop = state_.loop;
  PendingOwnUpdate& pending = loop.pending_own_update;
  // A plain difference: the update is never applied before its time, even across midnight.
  if (pending.mark_s == 0 || Now() - pending.mark_s <= kPendingOwnUpdateDelay_s) return;
  const int index = pending.index;
  pending.index = -1;
  loop.work_record = pending.record;
  pending.mark_s = 0;
  loop.nmea_fix_taken = false;
  updater_.ApplyAndRefresh(index, loop.work_record, Now());
}

void MainLoop::TncPortStep() {
  const Settings& s = state_.settings;
  if (!s.tnc_present || s.first_port_device != "TNC") return;
  platform::SerialPort* port = links_.ports.TncPort();
  if (port == nullptr || port->Waiting() <= kTncPollThreshold) return;
  Retrying([this, port] { intake_.Run(*port); });
}

void MainLoop::MouseStep() {
  state_.loop.pending_key.clear();
  if (!state_.screen.mouse_present || !platform_.mouse) return;
  std::string key = links_.mouse.MouseToKey(platform_.mouse->Read());
  if (key == "c") {
    platform_.mouse->SetPosition(320, static_cast<int>(state_.screen.vertical_centre));
    key.clear();
  }
  state_.loop.pending_key = key;
}

void MainLoop::KeyboardStep() {
  LoopState& loop = state_.loop;
  std::string key = loop.pending_key;
  if (key.empty() && !loop.pending_command.empty()) key.swap(loop.pending_command);
  if (key.empty()) key = platform_.keyboard->ReadKey();
  if (key.empty()) return;
  if (key.size() == 1) key = common::Upper(key);
  loop.pending_key = key;
  loop.last_key = key;
  if (!DispatchToHandlers(key)) {
    keys_.RedrawIfRequested();
    keys_.Dispatch(key);
    if (state_.screen.text_mode) {
      screen_.PrintAt(1, 60, " SCREEN is DOZing...");
      state_.screen.display_name = "DOZ";
    }
  }
  loop.last_key_s = Now();
  for (AfterKeyStep* step : tables_.after_key) step->AfterKey();
}

bool MainLoop::DispatchToHandlers(const std::string& key) {
  for (const KeyEntry& entry : tables_.keys) {
    if (entry.handler->HandleKey(key)) return true;
  }
  return false;
}

void MainLoop::GpsBurst(platform::SerialPort& port) {
  LoopState& loop = state_.loop;
  loop.last_second_port_poll_s = Now();
  screen_.ShowShortMessage(" Getting NMEA fix... ", colour::kGreen);
  while (port.Waiting() > kNmeaStaleThreshold) port.Read(kNmeaStaleBlock);
  const double start = Now();
  bool fix_complete = false;
  // Characters already taken into the line buffer still count as waiting.
  while (!fix_complete && port.Waiting() + second_port_partial_.size() >= kNmeaBurstThreshold &&
         !Elapsed(Now(), start, kNmeaBurstLimit_s)) {
    std::string line = ReadRawPortLine(port, *platform_.clock, second_port_partial_, 1.0);
    if (!line.empty() && static_cast<unsigned char>(line[0]) < ' ') line.erase(0, 1);
    loop.current_index = 0;
    const std::string own_call(state_.tables.plist[0].Mid(1, 9));
    NmeaResult result;
    Retrying([&] { result = links_.gps.ParseNmea(line, own_call); });
    if (result.updated) StationUpdate();
    fix_complete = result.fix_complete;
  }
  RunPeriodicTasks();
}

void MainLoop::SecondPortStep() {
  const Settings& s = state_.settings;
  if (s.gps_on_second_port && s.gps_input_on) {
    platform::SerialPort* port = links_.ports.SecondPort();
    if (port == nullptr) return;
    if (Elapsed(Now(), state_.loop.last_second_port_poll_s, s.poll_period_s) &&
        port->Waiting() > kNmeaBurstThreshold) {
      GpsBurst(*port);
    } else if (state_.screen.display_name == "SATS") {
      Retrying([this] { links_.gps.SatelliteViewPoll(); });
    }
  } else if (s.hardware_single_port && s.gps_input_on) {
    Retrying([this] { links_.ports.HspChecks(); });
  }
}

void MainLoop::DeviceStep() {
  const Settings& s = state_.settings;
  LoopState& loop = state_.loop;
  loop.work_record = state_.tables.plist[0];
  const bool weather = s.weather_station_type != wx_type::kNone;
  platform::SerialPort* port = SecondPortDevice(s) ? links_.ports.SecondPort() : nullptr;
  if (port != nullptr) {
    const std::size_t waiting = port->Waiting();
    if (waiting > kDeviceFlushThreshold) {
      ReadRawPortLine(*port, *platform_.clock, second_port_partial_, 1.0);
    } else if (Elapsed(Now(), loop.last_wx_read_s, s.poll_period_s) && s.gps_input_on &&
               (waiting > DeviceThreshold(s) || IsDavis(s))) {
      loop.last_wx_read_s = Now();
      Retrying([this, weather] { weather ? links_.weather.ReadWeather() : links_.df.ReadDf(); });
      loop.current_index = 0;
      StationUpdate();
      if (weather) Retrying([this] { links_.weather.WeatherFollowUp(); });
    }
    return;
  }
  if (s.df_setup_unit == df_unit::kSetupDfsp) {
    platform::SerialPort* tnc = links_.ports.TncPort();
    if (tnc == nullptr || tnc->Dsr()) return;
    platform_.clock->Wait(kDfDsrWait_s);
    Retrying([this] { links_.df.DfBearingFromDsr(); });
    loop.current_index = 0;
    StationUpdate();
  }
}

void MainLoop::StreetOutputStep() {
  if (!state_.settings.klynas_street_output) return;
  if (!Elapsed(Now(), state_.loop.last_second_port_poll_s, state_.settings.poll_period_s)) return;
  Retrying([this] { links_.gps.StreetOutput(); });
  state_.loop.last_second_port_poll_s = Now();
}

}  // namespace station
