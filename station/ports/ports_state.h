// The open ports, the TNC command texts and the port marks.
#pragma once

#include <memory>
#include <string>

#include "platform/serial/serial_port.h"

namespace station {

inline constexpr std::size_t kTncBufferBytes = 2048;
inline constexpr std::size_t kDeviceBufferBytes = 1024;
// A TNC that would not open at start-up has been tried again at least once by this time.
inline constexpr double kTncRetrySeconds = 5;

struct PortsState {
  // File number 1 (the TNC, 2048-byte buffer) and 2 (the device port, 1024). Empty when not
  // configured or when the port could not be opened. Shared so that StationState stays a plain
  // copyable value.
  std::shared_ptr<platform::SerialPort> tnc_port;
  std::shared_ptr<platform::SerialPort> device_port;

  // The TNC port's modem-control register as the program drives it: bit 0 DTR, bit 1 RTS. Its
  // PC address (0x3FC COM1, 0x2FC COM2, 0x3EC COM3, 0x2EC COM4) is kept for the error trace and
  // the device line; the lines themselves go through the platform.
  int modem_control = 3;
  int modem_control_address = 0x3FC;

  // "UN KOVA", "UN SPCL", "UN GAME", ... (rebuilt by every initialisation).
  std::string unproto_command = "UN KOVA";
  // One command line for the next status report ("BT /" and the own position text).
  std::string pending_tnc_command;
  double last_transmit_s = 0;
  double last_init_s = 0;
  // The TNC may still hold a connection: it said "*** CONNECTED" (to a caller, or to whom the
  // operator connected in the TNC terminal) and no "*** DISCONNECTED" or restore came since.
  bool connection_may_be_held = false;

  // The TNC device went away (USB unplugged); when it is back the TNC is initialised again.
  bool tnc_lost = false;
  bool device_lost = false;
  // The TNC port would not open at start-up (`tnc_open_failure` says why): it is tried again
  // like a lost one (after 1 s, then twice as long each time up to a minute; the last try at
  // `tnc_retry_s`), and initialised when it opens.
  std::string tnc_open_failure;
  double tnc_retry_s = 0;
  double tnc_retry_wait_s = platform::kFirstRetry_s;
  // The same for the device port (a GPS, weather station or DF unit that was not there).
  std::string device_open_failure;
  double device_retry_s = 0;
  double device_retry_wait_s = platform::kFirstRetry_s;
  // What the device line says about a TNC link that is down ("COM1: feed down, retry in 8 s");
  // empty while it works.
  std::string link_down_text;
  // The TNC port is a network feed: it carries the whole channel of an area, not what one
  // radio hears (the decoder's open-channel filter is on by default for it).
  bool tnc_is_network_feed = false;
};

}  // namespace station
