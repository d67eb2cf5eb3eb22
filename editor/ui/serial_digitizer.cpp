#include "editor/ui/serial_digitizer.h"

namespace editor {

std::optional<std::string> TakePortLine(platform::SerialPort& port, std::string& buffer,
                                        bool discard_rest) {
  // A record never needs more than a few dozen characters; a line with no end is dropped
  // rather than grown without bound.
  constexpr std::size_t kLongestLine = 256;
  if (const std::size_t n = port.Waiting(); n > 0) buffer += port.Read(n);
  const std::size_t end = buffer.find_first_of("\r\n");
  if (end == std::string::npos) {
    if (buffer.size() > kLongestLine) buffer.clear();
    return std::nullopt;
  }
  std::string line = buffer.substr(0, end);
  std::size_t next = end;
  while (next < buffer.size() && (buffer[next] == '\r' || buffer[next] == '\n')) ++next;
  buffer.erase(0, next);
  if (discard_rest) buffer.clear();
  return line;
}

std::optional<std::string> SerialDigitizer::TakeLine() {
  auto line = TakePortLine(*port_, buffer_, false);
  if (line) {
    buffer_.clear();  // further characters waiting are discarded
    if (const std::size_t n = port_->Waiting(); n > 0) port_->Read(n);
  }
  return line;
}

}  // namespace editor
