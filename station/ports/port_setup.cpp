/*
 * Opens the configured ports at start-up and leaves behind what a later retry needs: the reason of
 * a failure, the time of the try and the first waiting time. OpenPorts takes the TNC first, since
 * a device set to the same port is refused, then sets the schedule marks and redraws the lines.
 * Failures are collected on the way and shown after the redraw.
 */
#include "station/ports/port_setup.h"

#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

constexpr int kRed = 12;

// A port that will not open is named with the reason on standard error at once, and on the
// status row once the start-up has drawn it (`failure`).
std::shared_ptr<platform::SerialPort> OpenOne(OpenPortsDeps& deps, const std::string& name,
                                              const std::string& baud_text,
                                              std::size_t buffer_bytes, std::string& failure) {
  std::string error;
  std::unique_ptr<platform::SerialPort> port =
      deps.serial.Open(name, LineSettings(baud_text, buffer_bytes), error);
  if (!port) {
    // The serial layer names the port itself ("COM1: cannot open /dev/ttyUSB0: ...").
    const std::string text = error.starts_with(common::TrimRight(name))
                                 ? error
                                 : name + " could not be opened: " + error;
    deps.screen.ReportProblem(text);
    if (failure.empty()) failure = text;
    return nullptr;
  }
  return std::shared_ptr<platform::SerialPort>(std::move(port));
}

}  // namespace

std::string OpenFailureText(const std::string& failure, double retry_in_s) {
  constexpr std::size_t kDeviceLineWidth = 79;  // the first column stays blank
  // Rounded up, so 0.2 s left reads as 1 s and not as 0.
  const std::string retry = ", retry in " + common::FormatListItem(std::ceil(retry_in_s)) + " s";
  // With 4 s to go the ending ", retry in 4 s" takes 14 columns, so the reason is cut to 65.
  return failure.substr(0, kDeviceLineWidth - retry.size()) + retry;
}

int ModemControlAddress(std::string_view port_name) {
  const std::string name = common::Upper(port_name);
  // The prefix decides, so "com2:" gives 0x2FC as well; OpenPorts takes 0 as no usable port.
  if (name.starts_with("COM1")) return 0x3FC;
  if (name.starts_with("COM2")) return 0x2FC;
  if (name.starts_with("COM3")) return 0x3EC;
  if (name.starts_with("COM4")) return 0x2EC;
  return 0;
}

platform::SerialSettings LineSettings(std::string_view baud_text, std::size_t buffer_bytes) {
  platform::SerialSettings settings;
  const double baud = common::ParseNumber(baud_text);
  // A rate outside 50 to 1000000 falls back to 4800; a fraction is dropped.
  settings.baud = baud >= 50 && baud <= 1e6 ? static_cast<int>(baud) : 4800;
  settings.data_bits = 8;
  settings.parity = 'N';
  settings.stop_bits = 1;
  settings.buffer_size = buffer_bytes;
  return settings;
}

bool DevicePortWanted(const Settings& s) {
  return s.weather_station_type != 0 || s.gps_on_second_port || s.df_unit != 0 ||
         s.device_600_baud || s.other_device;
}

void OpenPorts(OpenPortsDeps deps) {
  PortsEnv& state = deps.state;
  Settings& s = state.settings;
  PortsState& ports = state.ports;
  state.view.home_view = {state.view.centre_latitude, state.view.centre_longitude,
                          state.view.range};

  std::string failure;
  const bool tnc_wanted = s.tnc_present && ModemControlAddress(s.tnc_port_name) != 0;
  if (tnc_wanted) {
    ports.modem_control_address = ModemControlAddress(s.tnc_port_name);
    ports.tnc_port = OpenOne(deps, s.tnc_port_name, s.tnc_baud_text, kTncBufferBytes, failure);
    ports.tnc_open_failure = ports.tnc_port ? std::string() : failure;
    ports.tnc_retry_s = deps.clock.SecondsSinceMidnight();
    ports.tnc_retry_wait_s = platform::kFirstRetry_s;
    state.screen.tnc_port_failure =
        ports.tnc_port ? std::string() : OpenFailureText(failure, ports.tnc_retry_wait_s);
    if (ports.tnc_port) {
      // DTR (bit 0) and RTS (bit 1) are both set before the TNC is initialised.
      deps.link.SetModemControl(3);
      deps.link.InitialiseTnc();
    }
  }

  // Must come before the open below, which reads this text.
  if (s.device_600_baud) s.second_port_baud_text = "600";
  if (DevicePortWanted(s) && ModemControlAddress(s.second_port_name) != 0) {
    // The TNC and the device need two different ports.
    if (tnc_wanted &&
        ModemControlAddress(s.second_port_name) == ModemControlAddress(s.tnc_port_name)) {
      deps.screen.ShowStatusWarning("*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!", kRed);
    } else {
      // A text of its own: OpenOne fills only an empty one, so after a TNC failure the device's
      // reason would be lost, and the retry, which needs that reason, would not start.
      std::string device_failure;
      ports.device_port = OpenOne(deps, s.second_port_name, s.second_port_baud_text,
                                  kDeviceBufferBytes, device_failure);
      if (failure.empty()) failure = device_failure;
      ports.device_open_failure = device_failure;
      ports.device_retry_s = deps.clock.SecondsSinceMidnight();
      ports.device_retry_wait_s = platform::kFirstRetry_s;
    }
  }

  const double now = deps.clock.SecondsSinceMidnight();
  // With the clock at 1000 and a period of 60 the mark is 945, so the period is up at 1005, five
  // seconds from now.
  state.loop.last_second_port_poll_s = now - s.poll_period_s + 5;
  state.transmit.status_due_s = now + 8;
  state.transmit.position_due_s = now + 2;

  if (state.screen.mode == 8 || state.screen.mode == 9) deps.screen.RestoreTextColours();
  // The new-set-up notice is the start-up's; otherwise the device and status lines are redrawn.
  if (!s.new_setup) {
    deps.screen.DrawDeviceLine();
    deps.screen.DrawStatusLine();
  }
  // If both ports failed, the TNC's reason is the one shown here.
  if (!failure.empty()) {
    // The status row is redrawn by the schedule; the message field keeps the port in view.
    deps.screen.ShowStatusWarning(common::Left(" " + failure, 80), kRed);
    deps.screen.ShowLongMessage(common::Left(failure, 33), kRed);
    deps.screen.Alert(3);
  }
}

}  // namespace station
