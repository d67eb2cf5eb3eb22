/*
 * Draws direction-finding plots over the stations: range circles, signal-strength discs and lines
 * between matching fade readings. The Show methods record what is wanted, then run a stations-only
 * redraw. DrawActivePlots draws the strength and fade plots from the map state. The renderer's
 * plot_kind is shared state: it is set around the station drawing, and PlotStation reads it to
 * choose between circle and disc.
 */
#include "station/maps/overlays/df_plots.h"

#include <algorithm>
#include <cmath>

#include "station/df/phg_text.h"
#include "station/maps/overlays/overlay_rules.h"
#include "station/symbols/unit_rules.h"

namespace station {
namespace {

constexpr int kPhgPlot = 1;
constexpr int kStrengthPlot = 2;  // the station drawing leaves the symbols out
constexpr double kOtherStationPower_w = 10;
constexpr double kLargestRadius = 6000;  // pixels; beyond this a circle shows nothing
constexpr int kNotHeardRound = 10;       // level 0 is drawn last
constexpr int kFadeMarkColour = 15;
constexpr int kFadeLineColour = 9;
constexpr int kFadeMidColour = 10;
constexpr std::uint16_t kBisectorPattern = 0x0FF0;
constexpr double kBisectorReach = 200;

bool Drawable(double x, double y, double radius) {
  // The far-off value of Xval and Yval is exactly 20000, so the strict comparison rejects points
  // they clamped.
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(radius) && radius > 0 &&
         radius < kLargestRadius && std::fabs(x) < 20000 && std::fabs(y) < 20000;
}

bool IsFadeReading(const common::Record80& record) {
  return record.At(1) == '(' && record.At(5) == ')';
}

}  // namespace

DfPlots::DfPlots(platform::Graphics& graphics, Screen& screen, MapState& maps, Tables& tables,
                 StationRenderer& renderer, StationMaps& redraw)
    : graphics_(graphics),
      screen_(screen),
      maps_(maps),
      tables_(tables),
      renderer_(renderer),
      redraw_(redraw) {}

void DfPlots::StationsOnlyRedraw() {
  maps_.redraw_kind = RedrawKind::kStationsOnly;
  redraw_.ChooseAndShowMap();
  screen_.Present();
}

void DfPlots::ShowPhgCircles() {
  // The kind is set for this one redraw only and nothing goes into the map state, unlike the
  // strength and fade plots, which stay recorded there.
  renderer_.extras.plot_kind = kPhgPlot;
  StationsOnlyRedraw();
  renderer_.extras.plot_kind = 0;
}

void DfPlots::ShowStrength(StrengthPlot which) {
  maps_.df_plot.strength = which;
  StationsOnlyRedraw();
}

void DfPlots::ShowFade() {
  maps_.df_plot.fade = true;
  StationsOnlyRedraw();
}

void DfPlots::DrawActivePlots() {
  if (maps_.df_plot.strength != StrengthPlot::kNone) StrengthRounds(maps_.df_plot.strength);
  if (maps_.df_plot.fade) FadeLines();
}

// Level 1 first up to level 9, then level 0 (not heard) last, so weak signals' large discs lie
// under the strong signals' small ones.
void DfPlots::StrengthRounds(StrengthPlot which) {
  // kNotHeard runs round 10 alone, kHeard rounds 1 to 9, and kAllLevels rounds 1 to 10.
  const int first = which == StrengthPlot::kNotHeard ? kNotHeardRound : 1;
  const int last = which == StrengthPlot::kHeard ? 9 : kNotHeardRound;
  // Saved and put back because these rounds can run inside a redraw that has its own plot kind.
  const int saved_kind = renderer_.extras.plot_kind;
  renderer_.extras.plot_kind = kStrengthPlot;
  // The loops include the last index, so the count is held to kMaxEntries. A count of zero or less
  // still visits entry 0.
  const int stations = std::clamp(tables_.p_count, 0, kMaxEntries);
  for (int level = first; level <= last; ++level) {
    for (int i = 0; i <= stations; ++i) renderer_.DrwUnit(false, i, "", level, 0);
  }
  renderer_.extras.plot_kind = saved_kind;
}

void DfPlots::PlotStation(const PhgPlotRequest& request) {
  // StrengthDisc dereferences the record, so a request without one stops here.
  if (request.record == nullptr) return;
  if (renderer_.extras.plot_kind == kPhgPlot) PhgCircle(request);
  if (renderer_.extras.plot_kind == kStrengthPlot) StrengthDisc(request);
}

void DfPlots::PhgCircle(const PhgPlotRequest& r) {
  const std::string& text = r.phg.phg;
  // Only entry 0 with a text that is not DFS uses the power in its own text; the others are
  // computed with 10 watts.
  const bool own = r.entry == 0 && !text.starts_with("DFS");
  const PhgRange range = RangeOfPhg(text, own ? PhgPower(text) : kOtherStationPower_w);
  const MapView& view = maps_.view;
  const PhgOffset off = PhgCentreOffset(range, view.cos_latitude);
  const double x = Xval(view, r.longitude + off.west_deg);
  const double y = Yval(view, r.latitude + off.north_deg);
  const double radius = PhgRadiusPixels(range.range_miles, view.pixels_per_degree);
  if (Drawable(x, y, radius)) graphics_.Circle(x, y, radius, std::clamp(r.colour, 0, 15));
}

void DfPlots::StrengthDisc(const PhgPlotRequest& r) {
  const common::Record80& record = *r.record;
  if (record.Mid(45, 3) != "DFS") return;
  // Round 10 becomes level 0, so it draws the DFS0 records; round 3 draws only DFS3. Each record
  // therefore appears in the round of its own digit.
  const int level = r.plot_rank % kNotHeardRound;
  if (record.At(48) != static_cast<char>('0' + level)) return;
  const std::string text(record.Mid(45, 7));
  // The power from the text divides here, so a higher one lowers the figure passed on: 5 gives 2,
  // and 20 gives 0.5.
  const PhgRange range = RangeOfPhg(text, kOtherStationPower_w / PhgPower(text));
  const MapView& view = maps_.view;
  const PhgOffset off = PhgCentreOffset(range, view.cos_latitude);
  const double x = Xval(view, r.longitude + off.west_deg);
  const double y = Yval(view, r.latitude + off.north_deg);
  const double radius = PhgRadiusPixels(range.range_miles, view.pixels_per_degree);
  if (Drawable(x, y, radius)) FilledDisc(x, y, radius, StrengthColour(level));
}

// A disc of the circle's shape, filled row by row (a flood fill would leak through a gap of
// another drawing).
void DfPlots::FilledDisc(double cx, double cy, double radius, int colour) {
  graphics_.Circle(cx, cy, radius, colour);
  const double ry = radius * graphics_.DefaultAspect();
  // Written as a negation so that a NaN also returns, before the division by ry below.
  if (!(ry > 0)) return;
  const double top = std::max(cy - ry, 0.0);
  const double bottom = std::min(cy + ry, 349.0);
  for (double y = std::ceil(top); y <= bottom; ++y) {
    // t runs from -1 at the top edge to 1 at the bottom. With radius 50 and t 0.6, half is 50 x
    // 0.8 = 40. The max keeps rounding at the edge from giving the square root a negative number.
    const double t = (y - cy) / ry;
    const double half = radius * std::sqrt(std::max(0.0, 1 - t * t));
    graphics_.Line(cx - half, y, cx + half, y, colour);
  }
}

void DfPlots::FadeLines() {
  const MapView& view = maps_.view;
  const int stations = std::clamp(tables_.p_count, 0, kMaxEntries);
  for (int i = 0; i <= stations; ++i) {
    const common::Record80& a = tables_.plist[static_cast<std::size_t>(i)];
    if (!IsFadeReading(a)) continue;
    const double ax = Xval(view, RecordLongitude(a));
    const double ay = Yval(view, RecordLatitude(a));
    if (Drawable(ax, ay, 8)) graphics_.Circle(ax, ay, 8, kFadeMarkColour);
    // Starting after i takes each pair once: three matching readings give three lines, 1-2, 1-3
    // and 2-3.
    for (int j = i + 1; j <= stations; ++j) {
      const common::Record80& b = tables_.plist[static_cast<std::size_t>(j)];
      // The six compared characters include both brackets, so a match proves that b is a fade
      // reading too.
      if (b.Mid(1, 6) != a.Mid(1, 6)) continue;
      const double bx = Xval(view, RecordLongitude(b));
      const double by = Yval(view, RecordLatitude(b));
      // A clamped end would give a false line and midpoint, so both ends must be drawable.
      if (!Drawable(bx, by, 4) || !Drawable(ax, ay, 4)) continue;
      graphics_.Line(ax, ay, bx, by, kFadeLineColour);
      const double mx = (ax + bx) / 2;
      const double my = (ay + by) / 2;
      graphics_.Circle(mx, my, 4, kFadeMidColour);
      const auto bisector = PerpendicularBisector(ax, ay, bx, by, kBisectorReach);
      if (bisector) {
        graphics_.Line(bisector->x1, bisector->y1, bisector->x2, bisector->y2, kFadeMarkColour,
                       kBisectorPattern);
      }
    }
  }
}

}  // namespace station
