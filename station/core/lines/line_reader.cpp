#include "station/core/lines/line_reader.h"

#include <cmath>

namespace station {

std::string ReadRawPortLine(platform::SerialPort& port, platform::Clock& clock,
                            std::string& partial, double timeout_s) {
  const double start = clock.SecondsSinceMidnight();
  for (;;) {
    // A carriage return already in the buffer wins over the timeout, so a line that arrived
    // just in time is never delivered glued to the next one.
    const size_t cr = partial.find('\r');
    if (cr != std::string::npos) {
      std::string line = partial.substr(0, cr);
      partial.erase(0, cr + 1);
      return line;
    }
    if (std::fabs(clock.SecondsSinceMidnight() - start) > timeout_s) {
      std::string line;
      line.swap(partial);
      return line;
    }
    const size_t waiting = port.Waiting();
    if (waiting > 0) {
      partial += port.Read(waiting);
    } else {
      clock.Idle();
    }
  }
}

void StripLeadingControls(std::string& line) {
  size_t n = 0;
  while (n < line.size() && static_cast<unsigned char>(line[n]) < ' ' && line[n] != 2) ++n;
  line.erase(0, n);
}

std::string ReadPortLine(platform::SerialPort& port, platform::Clock& clock, std::string& partial,
                         double timeout_s) {
  std::string line = ReadRawPortLine(port, clock, partial, timeout_s);
  StripLeadingControls(line);
  return line;
}

}  // namespace station
