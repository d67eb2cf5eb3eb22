/*
 * Rewrites the point table in whole passes, each inside a Change so that one undo takes it back.
 * Joining, trimming and thinning delete records while they walk, so they test against the live
 * record count and choose the next index to suit what was removed. Conversion works out all the
 * new records first and opens its Change only once they all fit. After the deleting tasks the
 * editing position is normalised, since its record may be gone or have become a header.
 */
#include "editor/model/tasks.h"

#include <cmath>
#include <limits>

namespace editor {

namespace {

constexpr double kRadian = 57.296;

Outcome Changed(bool kept, Redraw redraw) {
  Outcome o;
  o.changed = kept;
  o.redraw = redraw;
  return o;
}

Outcome Refused(std::string message) {
  Outcome o;
  o.message = std::move(message);
  o.beep = 1;
  return o;
}

// Removes `count` records at `start` as EDIT-D does for a run: a feature left with only its
// first point goes with its header and name. Returns the record the walk tests next.
int DeleteRun(EditorMap& m, int start, int count) {
  // The header and feature number are looked up before the removal, while `start` still lies in
  // its feature. With a header at 5, points 6 to 9 and a run of 3 from 7, one point is left, so
  // records 5 and 6 go too and the walk resumes at 5.
  const int header = m.FeatureStart(start) - 1;
  const int feature = header >= 1 ? m.FeatureOf(header) : 0;
  m.RemoveRecords(start, count);
  const int left = m.IsPoint(header + 1) ? m.FeatureEnd(header + 1) - header : 0;
  if (header >= 1 && left <= 1) {
    m.RemoveRecords(header, 1 + left);
    m.RemoveName(feature);
    return header;
  }
  return start;
}

bool LabelOutside(const Label& l, double lat, double lon, double range) {
  // A degree of longitude shrinks with the cosine of the latitude. At latitude 60 and range 30 the
  // limit is about 1 degree of longitude against 0.5 of latitude.
  const double lon_limit = range / (60 * std::cos(lat / kRadian));
  return std::fabs(l.lon - lon) > lon_limit || std::fabs(l.lat - lat) > range / 60;
}

// Holds a slope's size between 0.2 and 5 and keeps its sign. Zero becomes 0.05, which still counts
// as flat but can be divided by.
double Clip(double slope) {
  if (slope == 0) return 0.05;
  if (std::fabs(slope) < 0.2) return std::copysign(0.2, slope);
  if (std::fabs(slope) > 5) return std::copysign(5.0, slope);
  return slope;
}

}  // namespace

Outcome JoinLines(Session& s, int* joins) {
  Change c(s, "Join lines");
  EditorMap& m = c.Map();
  int colour = -1, feature = 0, count = 0;
  for (int i = 1; i + 2 <= m.RecordCount(); ++i) {
    const Record r = m.At(i);
    if (r.IsMarker()) {
      colour = r.y;
      ++feature;
      continue;
    }
    // Only a point joins, never a header, and only to a feature with a header of its own.
    const Record next = m.At(i + 1);
    const bool joins_next = feature >= 1 && next.IsMarker() && i + 1 != m.RecordCount() &&
                            next.y == colour && m.At(i + 2) == r;
    if (!joins_next) continue;
    // Drops the next header and its copy of the shared point, so 5,5 6,6 and 6,6 7,7 become 5,5
    // 6,6 7,7. `feature` stays as it is because the header that would have raised it is gone.
    m.RemoveRecords(i + 1, 2);
    m.RemoveName(feature);  // the joined line carries the later feature's name
    ++count;
  }
  if (joins != nullptr) *joins = count;
  const bool kept = c.Commit();
  s.NormalisePosition();
  Outcome o = Changed(kept, Redraw::kAll);
  o.beep = 3;
  return o;
}

DotBox DotBox::Around(double xc, double yc, double dots_per_degree, double range_miles) {
  // At 600 dots per degree and a range of 30 the half-height is 300 dots and the half-width 540.
  const double hh = dots_per_degree * range_miles / 60;
  return {xc, yc, 1.8 * hh, hh};
}

bool DotBox::Outside(double x, double y) const {
  return x > xc + hw || x < xc - hw || y > yc + hh || y < yc - hh;
}

TrimResult Trim(Session& s) {
  TrimResult result;
  Change c(s, "Trim");
  EditorMap& m = c.Map();
  const mapfile::Header& h = m.Header();
  const double ppd = h.DotsPerDegree();
  const DotBox box = DotBox::Around((h.OriginLon() - h.CentreLon()) * ppd,
                                    (h.OriginLat() - h.CentreLat()) * ppd, ppd, h.RangeMiles());
  int i = 0, run_start = 0, run_length = 0;
  while (true) {
    ++i;
    // A header and its feature's first point are not tested.
    while (i < m.RecordCount() && m.At(i).IsMarker()) i += 2;
    if (i >= m.RecordCount()) break;  // the end marker ends the walk
    const Record r = m.At(i);
    bool ended = false;
    if (box.Outside(r.x, r.y)) {
      if (run_length == 0) run_start = i;
      ++run_length;
    } else if (run_length > 0) {
      ended = true;
    }
    // A run ends at the first point inside the box or at the feature's last point. Both cases need
    // the check here, or a run could reach across a header into the next feature.
    if (run_length > 0 && (ended || m.At(i + 1).IsMarker())) {
      // One less than the record to test next, because the loop starts by adding 1. After a run
      // that ended inside the box, the inside point has moved down to run_start and is tested
      // again.
      i = DeleteRun(m, run_start, run_length) - 1;
      run_length = 0;
      ++result.runs_deleted;
    }
    if (i >= m.RecordCount() - 4) break;
  }
  for (int k = 1; k <= m.LabelCount();) {
    if (LabelOutside(m.LabelAt(k), h.CentreLat(), h.CentreLon(), h.RangeMiles())) {
      m.RemoveLabel(k);
      ++result.labels_removed;
    } else {
      // k moves on only when the label stays; after a removal the next label has taken number k.
      ++k;
    }
  }
  const bool kept = c.Commit();
  s.NormalisePosition();
  result.outcome = Changed(kept, Redraw::kAll);
  return result;
}

ScrunchResult Scrunch(Session& s, double ratio_limit, const DotScreen& screen, int& run) {
  const double R = ratio_limit > 0 ? ratio_limit : 1.2;
  ScrunchResult result;
  Change c(s, "Scrunch");
  EditorMap& m = c.Map();
  int points = 0;
  double previous_slope = 0;
  const double long_dx = 50 * screen.per_dot_v, long_dy = 30 * screen.per_dot_v;
  for (int i = 1; i < m.RecordCount();) {
    const Record r = m.At(i);
    const double x = screen.X(r), y = screen.Y(r);
    if (r.IsMarker()) {
      points = 0;
      ++result.passed;
      ++result.kept;
      result.steps.push_back({ScrunchMark::kHeader, x, y});
      ++i;
      continue;
    }
    // A feature's first and last points are never candidates for removal. The two leads counted
    // here stand for them in `kept`, so the later steps need to count only the points between.
    if (++points <= 2) {
      previous_slope = 0;
      ++result.passed;
      ++result.kept;
      result.steps.push_back({ScrunchMark::kLead, x, y});
      ++i;
      continue;
    }
    // The record judged is the one before i; record i only supplies the slope of the step leading
    // away from it.
    const Record candidate = m.At(i - 1);
    const double cx = screen.X(candidate), cy = screen.Y(candidate);
    double dx = cx - x;
    const double dy = cy - y;
    double ratio = R, slope = previous_slope;
    if (dx == 0 && dy == 0) {
      result.steps.push_back({ScrunchMark::kRepeat, cx, cy});
    } else {
      if (dx == 0) dx = 0.01;
      slope = Clip(dy / dx);
      const bool both_flat = std::fabs(slope) <= 0.2 && std::fabs(previous_slope) <= 0.2;
      const bool both_steep = std::fabs(slope) >= 5 && std::fabs(previous_slope) >= 5;
      // With R at 1.2, slopes 1 and then 0.9 give 1.11 and the candidate goes, while 1 and then
      // 0.5 give 2 and it stays. A change of sign gives a negative ratio, which is below 1 / R and
      // so keeps the point.
      ratio = both_flat || both_steep ? 1 : previous_slope / slope;
      // A ratio of 0 lies below 1 / R, so the point where a long step starts is kept however
      // straight the line is.
      if (std::fabs(dx) > long_dx || std::fabs(dy) > long_dy) ratio = 0;
    }
    // Five removals in a row bring `run` to 5 and force the next candidate to be kept. Each slope
    // is compared with the step just before it, so without this limit a slow bend could lose point
    // after point.
    const bool keep = ratio > R || ratio < 1 / R || m.At(i + 1).IsMarker() || run > 4;
    previous_slope = slope;
    ++result.passed;
    if (keep) {
      ++result.kept;
      run = 0;
      result.steps.push_back({ScrunchMark::kKept, cx, cy});
      ++i;
    } else {
      ++run;
      result.steps.push_back({ScrunchMark::kRemoved, cx, cy});
      m.RemoveRecords(i - 1, 1);  // the walk goes on with the record that followed i
    }
  }
  const bool kept = c.Commit();
  s.NormalisePosition();
  result.outcome = Changed(kept, Redraw::kNone);
  result.outcome.beep = 3;
  return result;
}

bool ConvertValue(double v, double old_ppd, double shift, double f, std::int16_t& out) {
  // The shift is taken off in old dots before scaling: v 100, 600 dots per degree, shift 0.1 and
  // factor 2 give (100 - 60) x 2 = 80. The range is tested before the cast, and `out` is left
  // alone on failure.
  const double converted = std::nearbyint((v - old_ppd * shift) * f);
  if (!std::isfinite(converted) || converted < std::numeric_limits<std::int16_t>::min() ||
      converted > std::numeric_limits<std::int16_t>::max())
    return false;
  out = static_cast<std::int16_t>(converted);
  return true;
}

ConvertResult ConvertOrigin(Session& s, double dots_per_degree, double origin_lat,
                            double origin_lon) {
  ConvertResult result;
  // Written as a negated comparison so that a NaN is refused too.
  if (!(dots_per_degree > 0) || !std::isfinite(dots_per_degree)) {
    result.outcome = Refused("The dots per degree must be above 0: nothing converted.");
    return result;
  }
  const mapfile::Header& h = s.Map().Header();
  const double old_ppd = h.DotsPerDegree() > 0 ? h.DotsPerDegree() : 1;
  const double f = dots_per_degree / old_ppd;
  const double d_lon = h.OriginLon() - origin_lon, d_lat = h.OriginLat() - origin_lat;
  std::vector<Record> converted(static_cast<std::size_t>(s.Map().RecordCount()));
  for (int i = 1; i <= s.Map().RecordCount(); ++i) {
    Record r = s.Map().At(i);
    if (r.IsPoint()) {
      if (!ConvertValue(r.x, old_ppd, d_lon, f, r.x) ||
          !ConvertValue(r.y, old_ppd, d_lat, f, r.y)) {
        result.outcome =
            Refused("POINTS OUT OF RANGE at that scale and origin: nothing converted.");
        // Points converted before the failing one may have left entries here, and a refusal must
        // not report them.
        result.zero_ys.clear();
        return result;
      }
      // X = 0 marks a header, so a point landing there would split its feature.
      if (r.x == 0) {
        r.x = 1;
        result.zero_ys.push_back(r.y);
      }
    }
    converted[static_cast<std::size_t>(i - 1)] = r;
  }
  Change c(s, "Convert origin");
  EditorMap& m = c.Map();
  for (int i = 1; i <= m.RecordCount(); ++i)
    if (m.At(i) != converted[static_cast<std::size_t>(i - 1)])
      m.SetRecord(i, converted[static_cast<std::size_t>(i - 1)]);
  m.SetHeaderValue(mapfile::kDotsPerDegree, dots_per_degree);
  m.SetHeaderValue(mapfile::kOriginLat, origin_lat);
  m.SetHeaderValue(mapfile::kOriginLon, origin_lon);
  result.outcome = Changed(c.Commit(), Redraw::kAll);
  return result;
}

}  // namespace editor
