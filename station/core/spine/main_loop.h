// The station's one driver: start-up, then pass after pass of the main loop. Each pass looks,
// in a fixed order, at the periodic timer, a held-back own-position update, the TNC port, the
// mouse and keyboard, and the second device port. Everything else is called from here through
// the interfaces and tables of SpineLinks and SpineTables; every error a step throws goes to
// the one ErrorRecovery handler.
#pragma once

#include <string>

#include "platform/app/platform.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/core_keys.h"
#include "station/core/spine/error_recovery.h"
#include "station/core/spine/intake.h"
#include "station/core/spine/spine_links.h"
#include "station/core/spine/station_update.h"

namespace station {

// Timing constants of a pass.
inline constexpr double kPeriodicInterval_s = 4.5;
inline constexpr double kPendingOwnUpdateDelay_s = 2.3;
inline constexpr std::size_t kTncPollThreshold = 5;  // more than this many waiting characters
inline constexpr std::size_t kNmeaBurstThreshold = 40;
inline constexpr std::size_t kNmeaStaleThreshold = 500;
inline constexpr std::size_t kNmeaStaleBlock = 250;
inline constexpr double kNmeaBurstLimit_s = 3;
inline constexpr std::size_t kDeviceFlushThreshold = 160;
inline constexpr double kDfDsrWait_s = 4;
inline constexpr int kMaxRetries = 3;  // device I/O retries of one operation

// An interval has elapsed when the clock is further than it from the mark, either way (a mark
// taken before midnight counts as elapsed after it).
inline bool Elapsed(double now_s, double mark_s, double interval_s) {
  return now_s - mark_s > interval_s || mark_s - now_s > interval_s;
}
// Seconds until Elapsed turns true as the clock goes on (0 when it is already).
inline double SecondsUntilElapsed(double now_s, double mark_s, double interval_s) {
  if (Elapsed(now_s, mark_s, interval_s)) return 0;
  return mark_s + interval_s - now_s;
}

class MainLoop final : public StationUpdateStep {
 public:
  // `links` and `tables` must outlive the loop.
  MainLoop(platform::Platform& platform, SpineState state, Screen& screen, SpineLinks& links,
           const SpineTables& tables);

  // Start-up from the display probe to the ports (the configuration is read, or the first-run
  // questions asked). `args` are the program's extra arguments ("/XXX", "/B");
  // `discard_typeahead` drops keys typed before the program was ready (not for scripts).
  void StartUp(const std::vector<std::string>& args, bool discard_typeahead);
  // Passes until the quit command or a fatal error answered with Q, with a wait between two.
  void Run();
  // One pass; false once the program is to end. It shows the screen when it was drawn on.
  bool RunPass();
  // Between two passes: on a real clock sleeps until input comes or the next step is due
  // (NextWakeups); on a virtual clock lets it step as before.
  void WaitBetweenPasses();
  // What the steps wait for: their ports and their next due times (the periodic mark, the
  // held-back own update, the second-port and device polls, the street-map output, a queued
  // command, the control lines that are only polled).
  platform::Wakeups NextWakeups();

  // The pieces other parts call.
  void RunPeriodicTasks();
  // The station update step on WorkRecord and the current index.
  void StationUpdate() override;
  StationUpdater& Updater() { return updater_; }
  ReceivedLineIntake& Intake() { return intake_; }
  ErrorRecovery& Errors() { return errors_; }
  CoreKeys& Keys() { return keys_; }

  // The pass steps, in their order.
  void ClearLastErrorStep();
  void PeriodicStep();
  void PendingOwnUpdateStep();
  void TncPortStep();
  void MouseStep();
  void KeyboardStep();
  void SecondPortStep();
  void DeviceStep();
  void StreetOutputStep();

 private:
  using Step = void (MainLoop::*)();
  // Runs one device operation; a device I/O error is shown ("  I/O-glitch-") and the operation
  // tried again, up to kMaxRetries times. Other errors go on to the step's handler.
  template <typename Operation>
  void Retrying(Operation&& operation) {
    for (int attempt = 0;; ++attempt) {
      try {
        operation();
        return;
      } catch (const StationError& error) {
        if (error.Kind() != ErrorKind::kDeviceIo || attempt >= kMaxRetries) throw;
        errors_.Handle(error);
      }
    }
  }
  // Runs one step under the error handler; false when the rest of the pass is to be skipped.
  bool Guarded(Step step);
  double Now() { return platform_.clock->SecondsSinceMidnight(); }
  void GpsBurst(platform::SerialPort& port);
  // The port's own wake (its descriptor, when its bytes are due, the countdown of a lost link)
  // and "now" when more than `threshold` characters wait already.
  void WatchPort(platform::Wakeups& wake, platform::SerialPort& port, std::size_t threshold);
  void SecondPortWakeups(platform::Wakeups& wake, double now_s);
  void CollectWakeupsStep();
  bool DispatchToHandlers(const std::string& key);
  // Start-up steps after the display probe and the command line.
  void ProbeDisplay();
  void ClockStampsStep();
  void ReadConfiguration();
  void SaveFirstRunAnswers();
  void ShowDamagedConfiguration(const std::string& damage);
  void MapListAndBackupStep();
  void OwnPositionStep();
  void PortsStep();
  void ShowStartNotices();
  void TitleWindow();

  platform::Platform& platform_;
  SpineState state_;
  Screen& screen_;
  SpineLinks& links_;
  const SpineTables& tables_;
  ErrorRecovery errors_;
  StationUpdater updater_;
  ReceivedLineIntake intake_;
  CoreKeys keys_;
  std::string second_port_partial_;
  platform::Wakeups next_wake_;   // what the wait after this pass watches
  std::string first_run_notice_;  // what became of the first-run answers ("" = not asked)
};

}  // namespace station
