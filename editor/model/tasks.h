// The whole-map tasks of the TASKS and CHANGE menus that work on the point table alone: join
// lines that continue each other, thin points with a slope filter, trim everything outside the
// map's own box, and convert every point to another origin and scale. Each runs as one
// undoable command (so each counts as one modification) and keeps the map's invariants; none
// of them draws, the results say what the screen shows.
#pragma once

#include <string>
#include <vector>

#include "editor/model/commands.h"

namespace editor {

// TASKS-J: a feature's last point joins the next feature when that one has the same colour
// and begins on that point. `joins` gets the count.
Outcome JoinLines(Session& s, int* joins = nullptr);

// The box of TASKS-T and of an import, in dots around (xc, yc): half-height = ppd x range /
// 60, half-width = 1.8 x that. A record on the edge is inside.
struct DotBox {
  double xc = 0, yc = 0, hw = 0, hh = 0;
  static DotBox Around(double xc, double yc, double dots_per_degree, double range_miles);
  bool Outside(double x, double y) const;
};

// TASKS-T: removes every run of points outside the map's box around its centre (a feature's
// first point is never tested; a feature left with only that point goes with its header and
// name), then every label outside the map range around the map centre.
struct TrimResult {
  Outcome outcome;
  int runs_deleted = 0;
  int labels_removed = 0;
};
TrimResult Trim(Session& s);

// The screen position of each record, as the slope filter sees them: pixels right and down
// per dot and the view centre in dots.
struct DotScreen {
  double xc = 0, yc = 0, per_dot_h = 1, per_dot_v = 1;
  double X(const Record& r) const { return 320 + (r.x - xc) * per_dot_h; }
  double Y(const Record& r) const { return 175 + (r.y - yc) * per_dot_v; }
};

// What the slope filter did to one record, for the marks on the screen.
enum class ScrunchMark { kHeader, kLead, kKept, kRemoved, kRepeat };
struct ScrunchStep {
  ScrunchMark mark;
  double x = 0, y = 0;  // the record marked, on the screen
};

// TASKS-S: the slope filter with ratio R (a ratio of 0 or below is taken as 1.2). The removal
// run carries over between calls through `run`.
struct ScrunchResult {
  Outcome outcome;
  int passed = 0;  // PTS
  int kept = 0;    // SAVD
  std::vector<ScrunchStep> steps;
};
ScrunchResult Scrunch(Session& s, double ratio, const DotScreen& screen, int& run);

// CHANGE-O: every point to a new origin and dots per degree. Refused (nothing changes) when
// the scale is 0 or below or a converted point does not fit 16 bits. A point converted onto
// X = 0 becomes X = 1; `zero_ys` gets its Y for the message.
struct ConvertResult {
  Outcome outcome;
  std::vector<int> zero_ys;
};
ConvertResult ConvertOrigin(Session& s, double dots_per_degree, double origin_lat,
                            double origin_lon);

// round((v - ppd x shift) x f) as a 16-bit value; false when it does not fit.
bool ConvertValue(double v, double old_ppd, double shift, double f, std::int16_t& out);

}  // namespace editor
