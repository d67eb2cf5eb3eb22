#include "station/ports/devices/sim_device_port.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tncsim {

SimDeviceText SplitSimDeviceText(const std::string& device) {
  SimDeviceText out;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::size_t comma = std::min(device.find(',', start), device.size());
    std::string item = device.substr(start, comma - start);
    if (first) {
      out.file = std::move(item);
    } else if (!item.empty()) {
      out.options.push_back(std::move(item));
    }
    if (comma == device.size()) return out;
    start = comma + 1;
  }
}

std::optional<double> PositiveSeconds(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string number(text);
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

std::optional<std::string> ReadSimFile(const SimReadFile& read_file, const std::string& name,
                                       std::string_view what, std::string& error) {
  auto text = read_file ? read_file(name) : std::nullopt;
  if (!text) error = "cannot read " + std::string(what) + " " + name;
  return text;
}

std::size_t SimDevicePort::Waiting() {
  Pull();
  return received_.size();
}

std::string SimDevicePort::Read(std::size_t n) {
  Pull();
  std::string out = received_.substr(0, n);
  received_.erase(0, out.size());
  return out;
}

}  // namespace tncsim
