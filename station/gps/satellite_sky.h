// The satellite view's drawing from GSV sentences: where a satellite stands in the sky picture
// (north up, east right, the horizon on the outer circle, the screen's aspect on y) and its
// signal bar, held inside the bar frame.
//
//   $GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74
//       satellite 3 at elevation 3, azimuth 111, no signal; satellite 4 ...
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace station::gps {

inline constexpr double kSkyCentreX = 100;
inline constexpr double kSkyCentreY = 160;
inline constexpr double kSkyRadius = 90;  // the horizon
// The signal bars stand on y = 200, one every 8 pixels from x = 352 + 8 (satellite 1), inside
// their frame.
inline constexpr double kBarBase = 200;
inline constexpr double kBarTop = 34;
inline constexpr double kBarLeft = 352;
inline constexpr double kBarRight = 632;
inline constexpr double kBarPixelsPerUnit = 3.33;
inline constexpr double kBarWidth = 5;

struct SatelliteInView {
  int number = 0;
  double elevation_deg = 0;
  double azimuth_deg = 0;
  double signal = 0;  // 0 when the receiver gives none
};

// The satellites of one GSV sentence (up to four); a satellite with an unreadable number,
// elevation or azimuth is left out. Nothing for a line that is not a GSV sentence.
std::optional<std::vector<SatelliteInView>> ParseGsv(std::string_view line);

// The type of a line the view knows: 1 GSA, 2 RME, 3 VTG, 4 RMC, 5 GGA, 6 GSV; 0 for others.
int SatelliteLineType(std::string_view line);

struct SkyPoint {
  double x = 0;
  double y = 0;
};
// Where a satellite is plotted: north up, east right, the horizon on the outer circle;
// `aspect` is the screen's vertical aspect factor. Elevations outside 0-90 are held to it.
SkyPoint SkyPosition(double elevation_deg, double azimuth_deg, double aspect);

// The signal bar of a satellite, held inside its frame; nothing when the satellite has no
// signal or its bar would stand outside the frame.
struct SignalBar {
  double x = 0;
  double top = 0;
};
std::optional<SignalBar> SignalBarOf(const SatelliteInView& satellite);

}  // namespace station::gps
