#include "station/ports/devices/sim_gps.h"

#include <sstream>
#include <utility>

namespace tncsim {
namespace {

constexpr double kDefaultStep_s = 1;
constexpr double kLongestStep_s = 600;
constexpr double kLoopGap_s = 1;

// Seconds of the day of a sentence's "hhmmss" time field (GGA and RMC), or nothing.
std::optional<double> SentenceTime(const std::string& s) {
  if (s.size() < 13 || s[0] != '$' || s[6] != ',') return std::nullopt;
  const std::string type = s.substr(3, 3);
  if (type != "GGA" && type != "RMC" && type != "ZDA") return std::nullopt;
  for (std::size_t i = 7; i < 13; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
  }
  auto two = [&](std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
  return two(7) * 3600.0 + two(9) * 60.0 + two(11);
}

double CivilNow(platform::Clock& clock) {
  return platform::CivilSeconds(clock.Now());
}

}  // namespace

std::optional<SimGpsDevice> ParseSimGpsDevice(const std::string& device, std::string& error) {
  SimGpsDevice out;
  const std::size_t comma = device.find(',');
  out.play_file = device.substr(0, comma);
  if (comma != std::string::npos) {
    const std::string option = device.substr(comma + 1);
    if (option != "loop") {
      error = "unknown sim-gps option \"" + option + "\" (known: loop)";
      return std::nullopt;
    }
    out.loop = true;
  }
  if (out.play_file.empty()) {
    error = "sim-gps needs an NMEA file: sim-gps:FILE[,loop]";
    return std::nullopt;
  }
  return out;
}

std::vector<NmeaFix> NmeaFixes(const std::string& file_text) {
  std::vector<NmeaFix> fixes;
  std::istringstream in(file_text);
  std::string line;
  std::optional<double> last_time;
  double offset_s = 0;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.empty() || line[0] != '$') continue;  // comments and blank lines
    const std::optional<double> t = SentenceTime(line);
    if (fixes.empty() || (t && last_time && *t != *last_time)) {
      if (!fixes.empty()) {
        double step = *t - *last_time;
        if (step < 0) step += 86400;  // past midnight
        offset_s += step > 0 && step <= kLongestStep_s ? step : kDefaultStep_s;
      }
      fixes.push_back({offset_s, ""});
    }
    if (t) last_time = t;
    fixes.back().bytes += line + "\r\n";
  }
  return fixes;
}

std::vector<PlayItem> NmeaPlayScript(const std::string& file_text) {
  std::vector<PlayItem> play;
  double at_s = 0;
  for (const NmeaFix& fix : NmeaFixes(file_text)) {
    if (fix.offset_s > at_s) play.push_back({PlayItem::Kind::kWait, "", fix.offset_s - at_s});
    at_s = fix.offset_s;
    std::size_t start = 0;
    for (std::size_t end = fix.bytes.find("\r\n"); end != std::string::npos;
         end = fix.bytes.find("\r\n", start)) {
      play.push_back({PlayItem::Kind::kLine, fix.bytes.substr(start, end - start), 0});
      start = end + 2;
    }
  }
  return play;
}

SimGpsPort::SimGpsPort(std::string com_name, const platform::SerialSettings& settings,
                       platform::Clock& clock, std::vector<NmeaFix> fixes, bool loop)
    : SimDevicePort(std::move(com_name)),
      buffer_size_(settings.buffer_size),
      clock_(clock),
      fixes_(std::move(fixes)),
      loop_(loop),
      start_s_(CivilNow(clock)) {}

void SimGpsPort::Pull() {
  const double now = CivilNow(clock_);
  while (next_ < fixes_.size() && now - start_s_ >= fixes_[next_].offset_s) {
    received_ += fixes_[next_].bytes;
    ++next_;
    if (next_ == fixes_.size() && loop_) {
      start_s_ += fixes_.back().offset_s + kLoopGap_s;
      next_ = 0;
    }
  }
  // A GPS goes on sending whether it is read or not: the newest sentences stay.
  if (buffer_size_ > 0 && received_.size() > buffer_size_) {
    received_.erase(0, received_.size() - buffer_size_);
  }
}

}  // namespace tncsim
