#include "station/ports/devices/sim_df_unit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "station/ports/devices/sim_weather_station.h"

namespace tncsim {
namespace {

constexpr std::size_t kReceiveLimit = 4096;  // a port buffer that nobody reads stays bounded
constexpr double kQ9dfxStep_deg = 22.5;

std::optional<double> WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  const double value = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string ThreeDigits(double bearing) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03d", static_cast<int>(std::clamp(bearing, 0.0, 999.0)));
  return buffer;
}

}  // namespace

std::optional<SimDfDevice> ParseSimDfDevice(const std::string& device, std::string& error) {
  const SimDeviceText text = SplitSimDeviceText(device);
  SimDfDevice out;
  out.readings_file = text.file;
  for (const std::string& item : text.options) {
    if (item == "doppler") {
      out.kind = DfUnitKind::kDoppler;
    } else if (item == "dfjr") {
      out.kind = DfUnitKind::kDfjr;
    } else if (item == "q9dfx") {
      out.kind = DfUnitKind::kQ9dfx;
    } else if (item.starts_with("every=") && item.size() > 6) {
      const std::optional<double> every = PositiveSeconds(std::string_view(item).substr(6));
      if (!every) {
        error = "bad sim-df period \"" + item + "\"";
        return std::nullopt;
      }
      out.every_s = *every;
    } else {
      error = "unknown sim-df option \"" + item + "\" (known: doppler, dfjr, q9dfx, every=SECONDS)";
      return std::nullopt;
    }
  }
  if (out.readings_file.empty()) {
    error = "sim-df needs a readings file";
    return std::nullopt;
  }
  return out;
}

std::string DfUnitBytes(DfUnitKind kind, std::string_view reading) {
  const std::optional<double> bearing = WholeNumber(reading);
  if (!bearing) return std::string(reading);
  switch (kind) {
    case DfUnitKind::kDoppler:
      return "%" + ThreeDigits(*bearing) + "\r\n";
    case DfUnitKind::kDfjr:
      return "%" + ThreeDigits(*bearing) + " 8\r\n";
    case DfUnitKind::kQ9dfx: {
      const double turn = std::fmod(std::fmod(*bearing, 360) + 360, 360);
      const int step = static_cast<int>(std::lround(turn / kQ9dfxStep_deg)) % 16;
      return std::string(1, static_cast<char>('@' + step));
    }
  }
  return std::string(reading);
}

SimDfPort::SimDfPort(std::string com_name, platform::Clock& clock, SimDfDevice device,
                     std::vector<std::string> readings)
    : SimDevicePort(std::move(com_name)),
      clock_(clock),
      device_(std::move(device)),
      readings_(std::move(readings)) {}

void SimDfPort::Pull() {
  if (readings_.empty()) return;
  const double now = clock_.SecondsSinceMidnight();
  if (last_sent_s_ && now < *last_sent_s_) last_sent_s_ = now - device_.every_s;  // midnight
  if (!last_sent_s_) last_sent_s_ = now - device_.every_s;
  // Every period that passed since the port was last looked at sent its reading.
  while (now - *last_sent_s_ >= device_.every_s) {
    *last_sent_s_ += device_.every_s;
    const std::string& reading = readings_[next_];
    next_ = (next_ + 1) % readings_.size();
    if (received_.size() < kReceiveLimit) received_ += DfUnitBytes(device_.kind, reading);
  }
}

std::unique_ptr<platform::SerialPort> MakeSimDfPort(const std::string& com_name,
                                                    const std::string& device,
                                                    platform::Clock& clock,
                                                    const SimReadFile& read_file,
                                                    std::string& error) {
  auto parsed = ParseSimDfDevice(device, error);
  if (!parsed) return nullptr;
  const auto text = ReadSimFile(read_file, parsed->readings_file, "sim-df readings file", error);
  if (!text) return nullptr;
  // The readings file has the weather records file's form: lines, comments, \xNN bytes.
  return std::make_unique<SimDfPort>(com_name, clock, *parsed, ParseWeatherRecords(*text));
}

}  // namespace tncsim
