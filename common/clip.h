// Cutting a straight segment to an axis-aligned rectangle (Liang-Barsky), in floating point, so
// that points far outside a screen or a map never have to be walked or turned into integers.
#pragma once

namespace common {

struct ClipBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The part of the segment (x1,y1)-(x2,y2) inside the box, as parameters 0 <= t0 <= t1 <= 1
// along it; false when no part of it is inside or an end is not a finite number.
bool ClipParameters(double x1, double y1, double x2, double y2, const ClipBox& box, double& t0,
                    double& t1);

// Moves the ends of the segment onto the part inside the box; false (ends untouched) when no
// part of it is inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const ClipBox& box);

}  // namespace common
