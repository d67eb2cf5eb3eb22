#include "station/ports/devices/sim_weather_station.h"

#include <algorithm>
#include <cstdlib>

#include "common/text_lines.h"
#include "station/ports/devices/play_script.h"

namespace tncsim {
namespace {

constexpr char kDavisAck = 6;
constexpr char kDavisStart = 1;
constexpr std::size_t kReceiveLimit = 4096;  // a port buffer that nobody reads stays bounded

}  // namespace

std::optional<SimWeatherDevice> ParseSimWeatherDevice(const std::string& device,
                                                      std::string& error) {
  SimWeatherDevice out;
  std::size_t start = 0;
  bool first = true;
  while (start <= device.size()) {
    std::size_t comma = device.find(',', start);
    if (comma == std::string::npos) comma = device.size();
    const std::string item = device.substr(start, comma - start);
    start = comma + 1;
    if (first) {
      out.records_file = item;
      first = false;
    } else if (item == "davis") {
      out.davis = true;
    } else if (item.starts_with("every=") && item.size() > 6) {
      char* end = nullptr;
      out.every_s = std::strtod(item.c_str() + 6, &end);
      if (*end != '\0' || !(out.every_s > 0)) {
        error = "bad sim-wx period \"" + item + "\"";
        return std::nullopt;
      }
    } else if (!item.empty()) {
      error = "unknown sim-wx option \"" + item + "\" (known: davis, every=SECONDS)";
      return std::nullopt;
    }
    if (comma == device.size()) break;
  }
  if (out.records_file.empty()) {
    error = "sim-wx needs a records file";
    return std::nullopt;
  }
  return out;
}

std::vector<std::string> ParseWeatherRecords(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string_view line : common::SplitTextLines(text)) {
    if (line.empty() || line.front() == ';') continue;
    out.push_back(UnescapeBytes(line));
  }
  return out;
}

SimWeatherPort::SimWeatherPort(std::string com_name, platform::Clock& clock,
                               SimWeatherDevice device, std::vector<std::string> records)
    : name_(std::move(com_name)),
      clock_(clock),
      device_(std::move(device)),
      records_(std::move(records)) {}

const std::string& SimWeatherPort::NextRecord() {
  const std::string& record = records_[next_];
  next_ = (next_ + 1) % records_.size();
  return record;
}

// An Ultimeter sends by itself, one record each period.
void SimWeatherPort::Pull() {
  if (device_.davis || records_.empty()) return;
  const double now = clock_.SecondsSinceMidnight();
  if (last_sent_s_ && now < *last_sent_s_) last_sent_s_ = now - device_.every_s;  // midnight
  if (last_sent_s_ && now - *last_sent_s_ < device_.every_s) return;
  last_sent_s_ = now;
  if (received_.size() < kReceiveLimit) received_ += "\n" + NextRecord() + "\r";
}

std::size_t SimWeatherPort::Waiting() {
  Pull();
  return received_.size();
}

std::string SimWeatherPort::Read(std::size_t n) {
  Pull();
  n = std::min(n, received_.size());
  std::string out = received_.substr(0, n);
  received_.erase(0, n);
  return out;
}

void SimWeatherPort::Write(std::string_view bytes) {
  written_ += bytes;
  if (!device_.davis || records_.empty()) return;
  command_ += bytes;
  const std::size_t loop = command_.find("LOOP");
  if (loop == std::string::npos) {
    if (command_.size() > 3) command_.erase(0, command_.size() - 3);
    return;
  }
  command_.erase(0, loop + 4);
  received_ += std::string{kDavisAck, kDavisStart} + NextRecord();
}

std::unique_ptr<platform::SerialPort> MakeSimWeatherPort(
    const std::string& com_name, const std::string& device, platform::Clock& clock,
    const std::function<std::optional<std::string>(const std::string&)>& read_file,
    std::string& error) {
  auto parsed = ParseSimWeatherDevice(device, error);
  if (!parsed) return nullptr;
  auto text = read_file ? read_file(parsed->records_file) : std::nullopt;
  if (!text) {
    error = "cannot read sim-wx records file " + parsed->records_file;
    return nullptr;
  }
  return std::make_unique<SimWeatherPort>(com_name, clock, *parsed, ParseWeatherRecords(*text));
}

}  // namespace tncsim
