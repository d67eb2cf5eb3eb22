/*
 * Turns a map's scale and a view centre into cached factors, then converts degrees or dots to
 * pixels and pixels back to dots. Compute must follow a change of centre, range or map, since
 * OfDegrees mixes the live centre with cached scales.
 */
#include "editor/view/projection.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

constexpr double kRadian = 57.296;

std::int16_t ClampToInt16(double v) {
  // NaN would pass through the clamp into an undefined cast; infinities also give 0, not a limit.
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

}  // namespace

double PowerOfTwoBelow(double range) {
  if (!(range > 0) || !std::isfinite(range)) return 1;
  return std::pow(2.0, std::floor(std::log2(range)));
}

void Projection::AdjustRange(double dots_per_degree) {
  if (!(display_range > 0) || !std::isfinite(display_range)) display_range = 1;
  // Keeps a dot at most 10000 / 320 = 31.25 pixels high: at 10 dots per degree, 5 doubles to 40.
  if (dots_per_degree > 0)
    while (display_range < 320 / dots_per_degree) display_range *= 2;
  display_range = std::min(display_range, kMaxRange);
}

void Projection::Compute(const mapfile::Header& header) {
  const double dpd = header.DotsPerDegree() > 0 ? header.DotsPerDegree() : 1;
  pixels_per_degree_ = 10000 / display_range;
  pixels_per_dot_v_ = 10000 / (dpd * display_range);
  // The centre latitude's cosine serves the whole screen: at 60 degrees the factor is about 0.69.
  horizontal_factor_ = 1.3714286 * std::cos(centre_lat / kRadian);
  pixels_per_dot_h_ = pixels_per_dot_v_ * horizontal_factor_;
  // Longitude is west positive, so this difference counts dots eastward from the origin.
  xc_ = (header.OriginLon() - centre_lon) * dpd;
  yc_ = (header.OriginLat() - centre_lat) * dpd;
}

ScreenPoint Projection::OfDegrees(double lat, double lon) const {
  return {kCentreX + (centre_lon - lon) * pixels_per_degree_ * horizontal_factor_,
          kCentreY + (centre_lat - lat) * pixels_per_degree_};
}

ScreenPoint Projection::OfRecord(mapfile::Record r) const {
  return {kCentreX + (r.x - xc_) * pixels_per_dot_h_, kCentreY + (r.y - yc_) * pixels_per_dot_v_};
}

mapfile::Record Projection::DotsAt(ScreenPoint p) const {
  const double h = pixels_per_dot_h_ != 0 ? pixels_per_dot_h_ : 1;
  return {ClampToInt16(xc_ + (p.x - kCentreX) / h),
          ClampToInt16(yc_ + (p.y - kCentreY) / pixels_per_dot_v_)};
}

}  // namespace editor
