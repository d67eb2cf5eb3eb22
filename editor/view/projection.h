// The editor's view of the map: a centre, a display range (a power of two, in miles across
// half the screen height), and the one projection between map dots, degrees and the 640 x 350
// screen.
#pragma once

#include "mapfile/map_file.h"

namespace editor {

struct ScreenPoint {
  double x = 0;
  double y = 0;
};

class Projection {
 public:
  static constexpr double kCentreX = 320;
  static constexpr double kCentreY = 175;
  static constexpr double kMaxRange = 8192;

  double centre_lat = 0;
  double centre_lon = 0;  // WEST positive
  double display_range = 256;

  // Raises the display range by doubling until it is at least 320 / dots per degree, then
  // limits it to 8192. A range that is not a positive number starts again from 1.
  void AdjustRange(double dots_per_degree);
  // Derives the scale factors for a map's origin and scale.
  void Compute(const mapfile::Header& header);

  double PixelsPerDegree() const { return pixels_per_degree_; }
  double PixelsPerDotV() const { return pixels_per_dot_v_; }
  double PixelsPerDotH() const { return pixels_per_dot_h_; }
  double HorizontalFactor() const { return horizontal_factor_; }
  // The view centre in dots.
  double Xc() const { return xc_; }
  double Yc() const { return yc_; }

  ScreenPoint OfDegrees(double lat, double lon) const;
  ScreenPoint OfRecord(mapfile::Record r) const;
  // The dots under a screen position, rounded and kept within 16 bits.
  mapfile::Record DotsAt(ScreenPoint p) const;

 private:
  double pixels_per_degree_ = 1;
  double pixels_per_dot_v_ = 1;
  double pixels_per_dot_h_ = 1;
  double horizontal_factor_ = 1;
  double xc_ = 0;
  double yc_ = 0;
};

// 2 to the power of the integer part of log2(range); 1 for a range that is not above 0.
double PowerOfTwoBelow(double range);

}  // namespace editor
