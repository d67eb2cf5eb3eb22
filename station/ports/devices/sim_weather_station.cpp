/*
 * Plays weather records from a file into a serial port. Without the davis option Pull appends the
 * next record to received_ once the period has passed on the clock; with it, Write watches for
 * LOOP in what the program sends and answers there. Both draw on NextRecord, which goes round the
 * list, and both stay silent when the list is empty.
 */
#include "station/ports/devices/sim_weather_station.h"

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
  const SimDeviceText text = SplitSimDeviceText(device);
  SimWeatherDevice out;
  out.records_file = text.file;
  for (const std::string& item : text.options) {
    if (item == "davis") {
      out.davis = true;
    } else if (item.starts_with("every=") && item.size() > 6) {
      const std::optional<double> every = PositiveSeconds(std::string_view(item).substr(6));
      if (!every) {
        error = "bad sim-wx period \"" + item + "\"";
        return std::nullopt;
      }
      out.every_s = *every;
    } else {
      error = "unknown sim-wx option \"" + item + "\" (known: davis, every=SECONDS)";
      return std::nullopt;
    }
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
    // Unescaped after the splitting and the comment test, so a record may hold line breaks or
    // begin with ";" when these are written as \xNN.
    out.push_back(UnescapeBytes(line));
  }
  return out;
}

SimWeatherPort::SimWeatherPort(std::string com_name, platform::Clock& clock,
                               SimWeatherDevice device, std::vector<std::string> records)
    : SimDevicePort(std::move(com_name)),
      clock_(clock),
      device_(std::move(device)),
      records_(std::move(records)) {}

// Needs at least one record, as the modulo divides by their number; Pull and Write test for that
// first.
const std::string& SimWeatherPort::NextRecord() {
  const std::string& record = records_[next_];
  next_ = (next_ + 1) % records_.size();
  return record;
}

// An Ultimeter sends by itself, one record each period.
void SimWeatherPort::Pull() {
  if (device_.davis || records_.empty()) return;
  const double now = clock_.SecondsSinceMidnight();
  // With a period of 2, a last sending at 86399 and now at 0.5, this sets -1.5, so a record goes
  // out at once.
  if (last_sent_s_ && now < *last_sent_s_) last_sent_s_ = now - device_.every_s;  // midnight
  if (last_sent_s_ && now - *last_sent_s_ < device_.every_s) return;
  last_sent_s_ = now;
  // When the buffer is full the record is not used up, though the period starts anew.
  if (received_.size() < kReceiveLimit) received_ += "\n" + NextRecord() + "\r";
}

void SimWeatherPort::Write(std::string_view bytes) {
  written_ += bytes;
  if (!device_.davis || records_.empty()) return;
  command_ += bytes;
  const std::size_t loop = command_.find("LOOP");
  if (loop == std::string::npos) {
    // Three characters are enough to keep a LOOP split over two writes: "LOO" stays and a later
    // "P" completes it.
    if (command_.size() > 3) command_.erase(0, command_.size() - 3);
    return;
  }
  command_.erase(0, loop + 4);
  received_ += std::string{kDavisAck, kDavisStart} + NextRecord();
}

std::unique_ptr<platform::SerialPort> MakeSimWeatherPort(const std::string& com_name,
                                                         const std::string& device,
                                                         platform::Clock& clock,
                                                         const SimReadFile& read_file,
                                                         std::string& error) {
  auto parsed = ParseSimWeatherDevice(device, error);
  if (!parsed) return nullptr;
  const auto text = ReadSimFile(read_file, parsed->records_file, "sim-wx records file", error);
  if (!text) return nullptr;
  return std::make_unique<SimWeatherPort>(com_name, clock, *parsed, ParseWeatherRecords(*text));
}

}  // namespace tncsim
