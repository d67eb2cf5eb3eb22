// The view every map drawing shares: where the map is centred, how far it reaches, and the one
// projection (Xval, Yval) from latitude and longitude to pixels. Longitudes are positive WEST:
// a larger longitude lies further left on the screen; north is up.
#pragma once

namespace station {

struct ScreenPoint {
  double x = 0;
  double y = 0;
};

struct MapView {
  // Degrees; longitude positive west.
  double centre_latitude = 0;
  double centre_longitude = 0;
  // The view's scale in range units (statute miles of half-height): a power of two from
  // 1/32 to 8192 once the loader has clamped it.
  double range = 8192;

  // Derived at the start of each full redraw (UpdateScale).
  double cos_latitude = 1;  // also called the longitude scale factor
  double pixels_per_degree = 10000.0 / 8192;
  double horizontal_factor = 1.3714286;  // 1.3714286 x cos latitude

  // 1 in the 350-line modes, 4/7 in the 200-line modes.
  double vertical_aspect = 1;
  double screen_centre_x = 320;
  double screen_centre_y = 175;

  // The reference range for label display and the altitude scale.
  double map_size = 0;

  // The cursor (degrees, longitude positive west).
  double cursor_latitude = 0;
  double cursor_longitude = 0;

  // Recomputes cos latitude, pixels per degree and the horizontal factor from the centre and
  // the range.
  void UpdateScale();
  // Sets the vertical aspect factor and the screen centre for a 350- or 200-line screen.
  void SetScreenLines(int pixel_lines);
};

// Pixel x of a longitude: 320 + (centre - longitude) x pixels per degree x horizontal factor;
// points more than two ranges (in degrees, without the cosine) off the centre give +-20000.
double Xval(const MapView& view, double longitude);
// Pixel y of a latitude, clamped the same way.
double Yval(const MapView& view, double latitude);
// The same projection without the far-off clamp (for a map origin, which may lie far off
// screen while the map's points do not).
double XvalLinear(const MapView& view, double longitude);
double YvalLinear(const MapView& view, double latitude);
inline ScreenPoint Project(const MapView& view, double latitude, double longitude) {
  return {Xval(view, longitude), Yval(view, latitude)};
}

// The altitude (perspective) view: the bottom of the screen keeps its scale and everything
// converges on the screen centre.
ScreenPoint AltitudeTransform(const MapView& view, double x, double y);

// 2 ^ INT(log2(range) + 0.000001): a range rounded down to a power of two. Ranges that are
// not positive finite numbers come back unchanged (callers keep their previous range).
double RoundRangeDown(double range);

}  // namespace station
