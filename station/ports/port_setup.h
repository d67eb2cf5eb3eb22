// Choosing and opening the two ports: the TNC port (file 1, 2048-byte buffer) and the device
// port (file 2, 1024), with their line settings and the start marks of the schedule.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/ports/tnc_link.h"
#include "station/ports/tnc_screen.h"

namespace station {

// The PC address of the TNC port's modem-control register (base + 4): 0x3FC, 0x2FC, 0x3EC,
// 0x2EC for COM1-COM4; 0 for "NONE". The modem-status register is this plus 2.
int ModemControlAddress(std::string_view port_name);

// The line settings of a port: the baud rate text, 8 data bits, no parity, 1 stop bit, no
// waiting on CTS/DSR/CD (the platform never waits on them), and the receive buffer.
platform::SerialSettings LineSettings(std::string_view baud_text, std::size_t buffer_bytes);

// A weather station, GPS or LORAN, DF unit, 600-baud device or other device is configured.
bool DevicePortWanted(const Settings& settings);

// The device line of a TNC port that would not open: "COM1: cannot connect to
// tcp:127.0.0.1:8001: Connection refused, retry in 4 s", the reason cut so that the time to
// the next try fits the 79 columns.
std::string OpenFailureText(const std::string& failure, double retry_in_s);

struct OpenPortsDeps {
  PortsEnv state;
  TncScreen& screen;
  platform::SerialPorts& serial;
  platform::Clock& clock;
  TncLink& link;
};

// At start-up, after the configuration: keeps the map view as the home view, opens the TNC
// port and initialises the TNC, opens the device port, sets the start marks, and redraws the
// device and status lines (unless the set-up is new: the start-up then shows its notice). A
// port that cannot be opened is reported and the program carries on without it.
void OpenPorts(OpenPortsDeps deps);

// Called when the program quits. Linux has no BIOS port table to put back: nothing to do, kept
// so that quitting reads as it always did.
inline void RestorePortTable() {}

}  // namespace station
