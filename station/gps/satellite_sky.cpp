/*
 * Reads GSV sentences into satellites and works out where each one's dot and signal bar belong,
 * without drawing anything. ParseGsv splits the line by commas and takes groups of four fields;
 * its results then go separately to SkyPosition and SignalBarOf, which return pixel coordinates.
 */
#include "station/gps/satellite_sky.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"

namespace station::gps {
namespace {

constexpr double kDegreesPerRadian = 57.2957795;
constexpr int kSatellitesPerGsv = 4;

// The comma-separated fields of a sentence after its name, the checksum cut off.
std::vector<std::string_view> Fields(std::string_view line) {
  const std::size_t star = line.find('*');
  if (star != std::string_view::npos) line = line.substr(0, star);
  std::vector<std::string_view> out;
  // A line without a comma gives no fields, and a trailing comma gives an empty last one, so field
  // positions stay true.
  std::size_t start = line.find(',');
  while (start != std::string_view::npos) {
    const std::size_t end = line.find(',', start + 1);
    out.push_back(line.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
    start = end;
  }
  return out;
}

std::optional<double> Number(std::string_view field) {
  if (field.empty()) return std::nullopt;
  return common::ParseWholeNumber(field);
}

}  // namespace

int SatelliteLineType(std::string_view line) {
  static constexpr std::string_view kTypes[] = {"GSA", "RME", "VTG", "RMC", "GGA", "GSV"};
  if (line.size() < 6 || line[0] != '$') return 0;
  const std::string_view type = line.substr(3, 3);
  for (int k = 0; k < 6; ++k) {
    if (kTypes[k] == type) return k + 1;
  }
  return 0;
}

std::optional<std::vector<SatelliteInView>> ParseGsv(std::string_view line) {
  if (SatelliteLineType(line) != 6) return std::nullopt;
  const std::vector<std::string_view> f = Fields(line);
  std::vector<SatelliteInView> out;
  // Three fields of counts, then four a satellite.
  for (int k = 0; k < kSatellitesPerGsv; ++k) {
    const std::size_t at = 3 + 4 * static_cast<std::size_t>(k);
    // Number, elevation and azimuth must all be there, but the signal may be missing. With 11
    // fields, satellites start at 3 and 7; the next would start at 11, and 13 >= 11 ends the loop.
    if (at + 2 >= f.size()) break;
    const auto number = Number(f[at]);
    const auto elevation = Number(f[at + 1]);
    const auto azimuth = Number(f[at + 2]);
    if (!number || !elevation || !azimuth || *number < 1 || *number > 999) continue;
    SatelliteInView s;
    s.number = static_cast<int>(*number);
    s.elevation_deg = *elevation;
    s.azimuth_deg = *azimuth;
    if (at + 3 < f.size()) s.signal = Number(f[at + 3]).value_or(0);
    out.push_back(s);
  }
  return out;
}

SkyPoint SkyPosition(double elevation_deg, double azimuth_deg, double aspect) {
  // One degree is one pixel, as the radius is 90. Elevation 30 at azimuth 90 lies 60 from the
  // centre, at x = 160, y = 160.
  const double from_zenith = kSkyRadius - std::clamp(elevation_deg, 0.0, kSkyRadius);
  const double a = azimuth_deg / kDegreesPerRadian;
  // The cosine is subtracted because screen y grows downwards and north is up.
  return {kSkyCentreX + std::sin(a) * from_zenith,
          kSkyCentreY - std::cos(a) * from_zenith * aspect};
}

std::optional<SignalBar> SignalBarOf(const SatelliteInView& s) {
  if (!(s.signal > 0)) return std::nullopt;
  const double x = 8.0 * s.number + kBarLeft;
  // Satellite 34 starts at 624 and ends at 629, inside 632; satellite 35 would reach 637 and gets
  // no bar.
  if (x + kBarWidth > kBarRight) return std::nullopt;
  // A signal of 30 puts the top at 100.1; 50 would give 33.5 and is held at 34.
  return SignalBar{x, std::max(kBarTop, kBarBase - kBarPixelsPerUnit * s.signal)};
}

}  // namespace station::gps
