// Drawing a map slot: its lines (PltLines), its labels, the legend and the redraw sequence.
#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/maps/station_maps.h"

namespace station {

namespace {

constexpr std::uint16_t kSolid = 0xFFFF;
constexpr std::uint16_t kRailroadDash = 255;  // eight pixels on, eight off

// A segment that lies wholly beyond one edge of the screen is not drawn; this test is done in
// floating point, so points far off screen never reach an integer conversion.
bool SegmentMayShow(double x1, double y1, double x2, double y2, double height) {
  // Needed before the edge tests: a value that is not a number fails every comparison, so it would
  // pass all of them and reach the line drawing.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return false;
  }
  if (x1 < 0 && x2 < 0) return false;
  if (x1 > 639 && x2 > 639) return false;
  if (y1 < 0 && y2 < 0) return false;
  if (y1 > height && y2 > height) return false;
  // Passing does not mean the segment is visible. One from (-50, 10) to (10, -50) misses the
  // screen but lies beyond no single edge with both ends.
  return true;
}

}  // namespace

// Turns the colour number in a map file into pen, colour and line pattern. The first branch that
// matches decides: 12 counts as a road and is never dimmed, while 14 becomes 6 under dim but does
// not then follow the borders switch.
FeatureStyle StyleForFeature(int colour, const FeatureToggles& features, bool border_display) {
  FeatureStyle style;
  int c = colour;
  if (c == 4 || c == 7 || c == 12) {
    style.pen_down = features.roads;
  } else if (c == 3) {
    style.pen_down = features.water;
  } else if (c == 6) {
    style.pen_down = features.borders;
  } else if (c > 8 && (features.dim || border_display)) {
    c -= 8;
  }
  style.first_point_colour = c;
  // The pattern is picked before colour 8 is changed to 7 below; the other way round, a railroad
  // would lose its dashes when it is switched on.
  style.pattern = c == 8 ? kRailroadDash : kSolid;
  if (c == 8 && features.railroads) c = 7;
  style.line_colour = c;
  return style;
}

ScreenPoint StationMaps::Place(double x, double y) const {
  if (state_.maps.altitude_view) return AltitudeTransform(state_.maps.view, x, y);
  return {x, y};
}

// A locked slot goes before the current one. The result is null while no slot is chosen, so
// callers must test it.
const MapSlot* StationMaps::DrawnSlot() const {
  const MapCache& cache = state_.maps.cache;
  const int slot = cache.locked_slot != -1 ? cache.locked_slot : cache.current_slot;
  if (slot < 0 || slot >= kMapSlots) return nullptr;
  return &cache.slots[static_cast<std::size_t>(slot)];
}

void StationMaps::PrepareMapPage() {
  MapState& maps = state_.maps;
  platform::Graphics& g = *platform_.graphics;
  // Both the setting and a framebuffer with more than one page are needed; otherwise the map is
  // drawn on the page already in use.
  const bool two_pages = state_.screen.second_page && platform_.framebuffer.Pages() > 1;
  if (two_pages && g.ActivePage() != 1) {
    g.SetActivePage(1);
    maps.map_on_second_page = true;
  }
  g.Clear(maps.features.tint ? 15 : 0);
  platform_.text->ClearText();
  // The page is made visible only after it was cleared, so the old map is not seen on it.
  // HandleKey's SPACE relies on map_on_second_page to return here without a redraw.
  if (two_pages) {
    platform_.SetVisiblePage(1);
    state_.screen.visible_page = 1;
  }
}

// Draws the lines of the current slot and then the legend. Point records give positions in the
// file's own units, and a record with x of 0 starts a new feature. Everything after the loop also
// runs when the slot is missing, unusable or interrupted by a key.
void StationMaps::PltLines() {
  MapState& maps = state_.maps;
  MapView& view = maps.view;
  SetActivity("in PltLines");
  if (maps.redraw_kind == RedrawKind::kNormal) PrepareMapPage();
  maps.drawing_interrupted = false;

  if (maps.cache.locked_slot != -1) maps.cache.current_slot = maps.cache.locked_slot;
  // Must come before pixels_per_degree and horizontal_factor are read below, as they follow from
  // the range and centre just set.
  view.UpdateScale();
  // The cast is there for the use count raised at the end; the drawing itself only reads the slot.
  MapSlot* slot = const_cast<MapSlot*>(DrawnSlot());
  const std::string slot_name = slot ? std::string(slot->name.View()) : std::string(12, ' ');
  screen_.PrintAt(1, 54, "  Drawing  " + slot_name);
  links_.stamps.BuildClockStamps();

  // A slot without a usable scale (0 or below, or not a number) is not drawn.
  const double s = slot ? slot->points_per_degree : 0;
  const bool scale_ok = std::isfinite(s) && s > 0;
  // A map too coarse for the view is left out. At 10 points per degree 320 / s is 32, so it is
  // drawn at a range of 32 but not at 16.
  if (slot && scale_ok && maps.features.all && !(320 / s > view.range) &&
      maps.redraw_kind != RedrawKind::kStationsOnly) {
    platform::Graphics& g = *platform_.graphics;
    // Screen pixels per file point: 20 pixels per degree on a map of 10 points per degree gives 2.
    // The horizontal factor is applied to x alone.
    const double ky = view.pixels_per_degree / s;
    const double kx = ky * view.horizontal_factor;
    // The origin is projected without the far-off clamp: it may lie many ranges away while
    // the map's points are on screen.
    const double x0 = XvalLinear(view, slot->origin_longitude);
    const double y0 = YvalLinear(view, slot->origin_latitude);
    const double height = platform_.framebuffer.Height() - 1;
    FeatureStyle style;
    bool first_point = false;
    ScreenPoint last{};
    for (int i = 1; i <= slot->point_count && i <= kSlotPoints; ++i) {
      const auto index = static_cast<std::size_t>(i);
      const int x = slot->x[index];
      const int y = slot->y[index];
      // Here y is the colour of the feature that begins, not a position. The keyboard is read only
      // at these records, so a key stops the drawing between features and not in the middle of
      // one.
      if (x == 0) {
        style = StyleForFeature(y, maps.features, maps.border_display);
        first_point = true;
        const std::string key = platform_.keyboard->ReadKey();
        if (!key.empty()) {
          // A command already waiting is not replaced. The interrupted flag makes RedrawSequence
          // skip the stations so that the key is answered sooner.
          if (state_.loop.pending_command.empty()) state_.loop.pending_command = key;
          maps.drawing_interrupted = true;
          break;
        }
        continue;
      }
      const ScreenPoint p = Place(x * kx + x0, y * ky + y0);
      // The first point has no line leading to it; it sets a single pixel and ends the link to the
      // feature before.
      if (first_point) {
        if (std::isfinite(p.x) && std::isfinite(p.y)) g.Pset(p.x, p.y, style.first_point_colour);
        first_point = false;
      } else if (style.pen_down && SegmentMayShow(last.x, last.y, p.x, p.y, height)) {
        g.Line(last.x, last.y, p.x, p.y, style.line_colour, style.pattern);
      }
      // Moves on even when nothing was drawn, so the next segment starts from its true neighbour.
      last = p;
    }
  }
  // An overlay or stations-only redraw holds for one pass; the next one clears the page again
  // unless it is asked for anew.
  maps.redraw_kind = RedrawKind::kNormal;
  // PickSlotToFill compares these counts when it has to give up a slot.
  if (slot) slot->use_count += 1;
  DrawLegend();
}

void StationMaps::DrawLegend() {
  MapState& maps = state_.maps;
  const int rows = screen_.Rows();
  const PixelRows& px = screen_.Px();
  const bool metric = state_.settings.metric;
  // The range is kept in statute miles and converted only for display: 64 is shown from 102.976
  // kilometres. The text is cut to five characters, not rounded.
  const double shown = metric ? maps.view.range * 1.609 : maps.view.range;
  std::string legend = " <---" + std::string(common::Left(common::FormatNumber(shown), 5)) +
                       (metric ? " Kilometers ---> " : " Statute Mi ---> ");
  screen_.PrintAt(rows - 1, 40, legend);
  screen_.Box(320, px.status_top, 511, px.status_bottom, colour::kYellow);
  ShowFeaturesOff();
  const double used = links_.tracks.EntriesUsed();
  // Half the number of entries serves as the percentage, so 151 entries give 75.5 and show as 75.
  screen_.PrintAt(rows - 1, 65, " Track Mem" + common::FormatPrinted(std::floor(used / 2)) + "% ");
  screen_.Box(516, px.status_top, 639, px.status_bottom, 11);
  if (maps.cache.locked_slot != -1) screen_.Box(1, 1, 639, px.monitor_top, 15);
}

// Lists the letters of the FEATURES keys that are off, such as "B R " for borders and roads. Dim,
// railroads and tint are not reported.
void StationMaps::ShowFeaturesOff() {
  const FeatureToggles& f = state_.maps.features;
  std::string off;
  const std::pair<char, bool> toggles[] = {{'A', f.all},      {'B', f.borders}, {'C', f.calls},
                                           {'H', f.headings}, {'L', f.labels},  {'R', f.roads},
                                           {'W', f.water}};
  for (const auto& [letter, on] : toggles) {
    if (!on) {
      off += letter;
      off += ' ';
    }
  }
  if (!off.empty()) screen_.ShowNotice("Features OFF = " + off);
}

void StationMaps::PlotLabels() {
  MapState& maps = state_.maps;
  if (!maps.features.labels) return;
  const MapSlot* slot = DrawnSlot();
  if (!slot) return;
  SetActivity("Mapsize=" + common::FormatNumber(maps.view.map_size));
  const MapView& view = maps.view;
  for (int i = 1; i <= slot->label_count && i <= kSlotLabels; ++i) {
    const MapLabel& label = slot->labels[static_cast<std::size_t>(i)];
    ScreenPoint p{Xval(view, label.longitude), Yval(view, label.latitude)};
    if (maps.altitude_view) {
      p = AltitudeTransform(view, p.x, p.y);
      // In the altitude view labels above this height are left out.
      if (p.y < 238 * view.vertical_aspect) continue;
    }
    // The range cancels out, so what counts is whether the label's size reaches map_size: a label
    // of 64 shows at a map_size of 32 and not at 128. Zooming in on the same slot therefore does
    // not change which labels appear.
    if (label.min_map_size * (view.range / maps.view.map_size) >= view.range) {
      PrintLabel(label.text.Trimmed(), p.x, p.y, 0);
    }
  }
  SetActivity("finished PlotLabels");
}

// Prints text so that it ends just left of the point. With x at 320 and five characters, the text
// starts in column 35 and ends in 39, while the point is at the left edge of column 41.
void StationMaps::PrintLabel(std::string_view text, double x, double y, double rows_up) {
  SetActivity("in dolabels");
  std::string_view shown = text;
  // "$" + symbol + colour + text: the symbol is drawn at the point. Anything shorter than the
  // three characters that takes is plain text.
  if (shown.size() >= 3 && shown[0] == '$') {
    const char symbol = shown[1];
    const unsigned char code = static_cast<unsigned char>(shown[2]);
    // Digits stand for 0 to 9 and letters go on from there, so "A" is 65 - 55 = 10. The next line
    // wraps other characters into 0 to 15, negative values included.
    int colour = code >= '0' && code <= '9' ? code - '0' : code - 55;
    colour = ((colour % 16) + 16) % 16;
    links_.stations.DrawSymbolAt(symbol, colour, x, y);
    shown = shown.substr(3);
  }
  const double h = screen_.Px().h;
  const int rows = screen_.Rows();
  const double length = static_cast<double>(shown.size());
  // Tested before the rounding and in negated form, so a position that is not a number is turned
  // away as well. In x, five characters need a point beyond 48.
  if (!(2 * h < y && y < h * (rows - 1))) return;
  if (!(8 * length + 8 < x && x < 632)) return;
  const int row = static_cast<int>(std::lround(y / h - rows_up));
  const int column = static_cast<int>(std::lround(x / 8 - length));
  // Checked again because rows_up can move the row off the screen after the limits above were met.
  if (row < 1 || row > rows || column < 1 || column > platform::TextGrid::kColumns) return;
  // Tint: dark grey text on the white background, else white on black.
  const bool tint = state_.maps.features.tint;
  platform_.text->SetColour(tint ? 8 : colour::kText, tint ? 15 : 0);
  platform_.text->PrintAt(
      row, column,
      shown.substr(0, static_cast<std::size_t>(platform::TextGrid::kColumns - column + 1)));
}

void StationMaps::DrawAltitudeScale() {
  const MapView& view = state_.maps.view;
  const double a = view.vertical_aspect;
  const double h = screen_.Px().h;
  screen_.PrintAt(21, 74, "   000");
  platform_.graphics->FilledBox(584, 14, 640, 340, 8);
  screen_.PrintAt(3, 74, "ALT(ft)");
  screen_.PrintAt(static_cast<int>(std::lround(23 * 14 * a / h)), 75, "F4-UP");
  screen_.PrintAt(static_cast<int>(std::lround(24 * 14 * a / h)), 75, "F3-DN");
  // Five marks from the bottom up, 250 feet times map_size apart: a map_size of 32 gives 0, 8,000,
  // 16,000, 24,000 and 32,000. With an aspect of 1 and rows 14 pixels high they stand in rows 21,
  // 17, 13, 9 and 5.
  for (int i = 0; i <= 4; ++i) {
    const double value = i * state_.maps.view.map_size * 250;
    // Keeps the number within the seven columns and also skips a value that is not a number.
    if (!(value < 999999)) continue;
    const int row = static_cast<int>(std::lround(21 * 14 * a / h - 14 * a * 4 * i / h));
    // "###,###"
    const long whole = std::lround(value);
    std::string digits = std::to_string(whole);
    if (digits.size() > 3) digits.insert(digits.size() - 3, ",");
    screen_.PrintAt(row, 74, common::PadLeft(digits, 7));
  }
}

// Runs every step of a redraw in a fixed order: lines first, because they clear the page, then
// labels, cursor, stations and prompts on top, and Present last to show the result.
void StationMaps::RedrawSequence() {
  MapState& maps = state_.maps;
  PltLines();
  if (maps.altitude_view) {
    DrawAltitudeScale();
  } else {
    links_.layers.DrawOverlay();
    if (!maps.border_display) PlotLabels();
  }
  // The cursor returns to the centre of the view before it is drawn, so a zoom right after a
  // redraw keeps the same centre.
  maps.view.cursor_latitude = maps.view.centre_latitude;
  maps.view.cursor_longitude = maps.view.centre_longitude;
  links_.layers.DrawCursor();
  links_.layers.DrawDfPlot();
  if (!maps.drawing_interrupted) links_.stations.DrawAllStations();
  if (state_.tables.kept.hooked_station != -1) links_.layers.HookedFind();
  links_.layers.FirstRunPrompt();
  links_.layers.TypeFilterDisplay();
  links_.layers.CommandLine();
  // Drawn a second time because the steps since the first may have drawn over the scale.
  if (maps.altitude_view) DrawAltitudeScale();
  screen_.Present();
}

}  // namespace station
