/*
 * Clips a line segment to a box by the Liang-Barsky method. Points on the segment are start + t *
 * (dx, dy), and each edge narrows the range t0 to t1. ClipSegment turns what is left into new
 * ends, or leaves the ends alone when it returns false.
 */
#include "common/clip.h"

#include <algorithm>
#include <cmath>

namespace common {

bool ClipParameters(double x1, double y1, double x2, double y2, const ClipBox& box, double& t0,
                    double& t1) {
  t0 = 0;
  t1 = 1;
  // A NaN or infinite end has no place on any screen.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return false;
  }
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - box.left, box.right - x1, y1 - box.top, box.bottom - y1};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: outside it or no limit, and no division by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    // From x = 0 to 10 with a box of 2 to 5, t0 becomes 0.2 and t1 0.5.
    if (t0 > t1) return false;
  }
  return true;
}

bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const ClipBox& box) {
  double t0 = 0;
  double t1 = 1;
  if (!ClipParameters(x1, y1, x2, y2, box, t0, t1)) return false;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  // Kept aside, because the second end is still computed from the old x1 and y1.
  const double nx1 = x1 + t0 * dx;
  const double ny1 = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = nx1;
  y1 = ny1;
  return true;
}

}  // namespace common
