/*
 * Runs a simulated weather station port behind the Peer calls, on time handed in by the caller.
 * Make builds the port with the device's own clock; Receive and TakeOutput each move that clock
 * first and only then write to the port or drain it. The clock counts on past 86400 after
 * midnight, and Now folds it back into a time of day.
 */
#include "tools/tncsim/sim_wx_device.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "station/ports/devices/sim_weather_station.h"

namespace tncsim {

std::unique_ptr<SimWxDevice> SimWxDevice::Make(const std::string& device, std::string& error) {
  // Plain new, because std::make_unique cannot reach the private constructor.
  std::unique_ptr<SimWxDevice> out(new SimWxDevice());
  // The records file is a host path here: the tool has no station directory.
  const auto read_file = [](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  out->port_ = MakeSimWeatherPort("COM2:", device, out->clock_, read_file, error);
  if (!out->port_) return nullptr;
  return out;
}

platform::DateTime SimWxDevice::FollowingClock::Now() {
  platform::DateTime t;
  const double s = std::fmod(now_s, 86400.0);
  t.hour = static_cast<int>(s / 3600);
  t.minute = static_cast<int>(std::fmod(s, 3600) / 60);
  t.second = std::fmod(s, 60);
  return t;
}

// A time more than 12 hours behind the clock counts as the next day; a smaller step back is
// ignored. With the clock at 86390, a call with 5 moves it to 86405; at 50000, a call with 49990
// changes nothing.
void SimWxDevice::MoveTo(double seconds_since_midnight) {
  // Past midnight the day goes on rather than back.
  while (seconds_since_midnight + 43200 < clock_.now_s) seconds_since_midnight += 86400;
  if (seconds_since_midnight > clock_.now_s) clock_.now_s = seconds_since_midnight;
}

void SimWxDevice::Receive(std::string_view bytes, double seconds_since_midnight) {
  MoveTo(seconds_since_midnight);
  port_->Write(bytes);
}

std::string SimWxDevice::TakeOutput(double seconds_since_midnight) {
  MoveTo(seconds_since_midnight);
  return port_->Read(port_->Waiting());
}

}  // namespace tncsim
