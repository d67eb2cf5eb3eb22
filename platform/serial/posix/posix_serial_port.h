// Serial devices of the host: a tty (a USB adapter, /dev/ttyS*, a pty) or a network serial
// server ("tcp:HOST:PORT"). A device that goes away (unplugged: EIO, hang-up; a closed
// connection) is reported once as kVanished; the same port object then tries to reopen it
// (after 1 s, then twice as long each time up to 60 s, on the program's clock; Down() says
// when) and says so through TakeNotice when it is back. Bytes written while it is away are
// dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"

namespace platform {

// Opens a tty path with the settings (raw, 8N1 or 7E1, no flow control, no waiting on modem
// lines). Nothing, with `error`, when it cannot be opened or the baud rate is not offered.
std::unique_ptr<SerialPort> OpenTtySerial(const std::string& com_name, const std::string& path,
                                          const SerialSettings& settings, Clock& clock,
                                          std::string& error);

// Connects to "HOST:PORT"; the baud rate is the server's business.
std::unique_ptr<SerialPort> OpenTcpSerial(const std::string& com_name, const std::string& host_port,
                                          const SerialSettings& settings, Clock& clock,
                                          std::string& error);

// Connects to the gpsd daemon at "[HOST[:PORT]]" (default localhost:2947) and asks it for the
// NMEA sentences of its receivers; only those lines are read from the port. A lost connection
// is retried as a network server's is, and each new connection asks again.
std::unique_ptr<SerialPort> OpenGpsdSerial(const std::string& com_name,
                                           const std::string& host_port,
                                           const SerialSettings& settings, Clock& clock,
                                           std::string& error);

}  // namespace platform
