// Cuts received lines from a serial port's byte stream: the TNC port's monitor lines end in a
// carriage return; what follows the last one waits in a partial-line buffer between calls.
#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"

namespace station {

// One line without its carriage return. When `timeout_s` passes without one, the whole
// partial buffer is the line (and the buffer is emptied). Leading characters below a blank are
// removed, except a character with code 2 (STX), which stays with the rest of the line.
std::string ReadPortLine(platform::SerialPort& port, platform::Clock& clock, std::string& partial,
                         double timeout_s);

// The same, leaving the line as it arrived.
std::string ReadRawPortLine(platform::SerialPort& port, platform::Clock& clock,
                            std::string& partial, double timeout_s);

void StripLeadingControls(std::string& line);

}  // namespace station
