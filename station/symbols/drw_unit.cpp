#include "station/symbols/drw_unit.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/maps/map_view.h"
#include "station/symbols/draw_symbol.h"
#include "station/symbols/glyphs.h"
#include "station/symbols/overlay_character.h"
#include "station/symbols/symbol_chart.h"
#include "station/symbols/symbol_classes.h"
#include "station/symbols/symbol_pen.h"
#include "station/symbols/unit_rules.h"
#include "station/weather/weather_texts.h"

namespace station {
namespace {

constexpr double kDrawLimit = 8000;  // symbols beyond this many pixels are off any screen

AgeClock ClockOf(const RenderEnv& state) {
  return {state.stamps.day_hour_minute, state.settings.pc_clock_utc, state.settings.time_zone_h};
}

}  // namespace

StationRenderer::StationRenderer(platform::Graphics& graphics, platform::TextGrid& text,
                                 RenderEnv state)
    : graphics_(graphics), text_(text), state_(state) {
  // The glyph table is part of the start-up: the station renderer is built then.
  if (state_.symbols.glyphs[0].empty()) LoadGlyphs(state_.symbols);
}

void StationRenderer::Note(const std::string& text) {
  state_.loop.activity = text;
}

SymbolView StationRenderer::View() {
  return {state_.settings.other_wx_symbols, state_.maps.view.range,
          state_.maps.view.vertical_aspect, [this](const std::string& t) { Note(t); }};
}

void StationRenderer::DrawSymbolAt(char symbol, double x, double y, int colour) {
  DrawSymbol(graphics_, state_.symbols, View(), symbol, 0, 0, x, y, colour);
}

void StationRenderer::ShowSymbolChart() {
  DrawSymbolChart(graphics_, text_, state_.symbols, View());
}

void StationRenderer::DrawAllStations(std::string_view filter_mode) {
  const int last = std::clamp(state_.tables.p_count, 0, kMaxEntries);
  for (int i = 0; i <= last; ++i) DrwUnit(false, i, filter_mode, 0, 0);
}

void StationRenderer::DrwUnit(bool erase_first, int entry, std::string_view filter_mode,
                              int plot_rank, int draw_kind) {
  if (entry < 0 || entry > kTableTop) return;
  DrawRecord(state_.tables.plist[static_cast<std::size_t>(entry)], entry, erase_first, filter_mode,
             plot_rank, draw_kind);
}

void StationRenderer::DrawUpdatedStation(int entry, const common::Record80& record) {
  if (entry < 0 || entry > kTableTop) return;
  // The new record is drawn from the scratch entry before it is stored; it keeps the stored
  // operator flag, as the store will.
  common::Record80& scratch = state_.tables.plist[kScratchEntry];
  scratch = record;
  scratch.PutChar(10, state_.tables.plist[static_cast<std::size_t>(entry)].At(10));
  DrawRecord(scratch, entry, false, FilterMode(), 0, 1);
}

// The values one station's drawing hands from step to step.
struct UnitDraw {
  UnitDraw(const common::Record80& record_in, int entry_in, std::string_view filter_mode_in,
           int plot_rank_in, int draw_kind_in)
      : record(record_in),
        entry(entry_in),
        filter_mode(filter_mode_in),
        plot_rank(plot_rank_in),
        draw_kind(draw_kind_in) {}

  const common::Record80& record;
  int entry;
  std::string_view filter_mode;
  int plot_rank;
  int draw_kind;

  bool precise = false;
  double latitude = 0;
  double longitude = 0;
  double age_h = 0;  // the age the label rule reads: 0 unless fading or DR computed one
  int colour = 0;
  char symbol = ' ';
  std::string label;
  WeatherLabelMode wx_mode = WeatherLabelMode::kCalls;
  double x = 0;
  double y = 0;
  RecordPhg phg;
  double course = 0;  // an area object's second corner row once shaped
  double speed = 0;   // an area object's second corner column once shaped
  double width = 0;
};

void StationRenderer::DrawRecord(const common::Record80& record, int entry, bool erase_first,
                                 std::string_view filter_mode, int plot_rank, int draw_kind) {
  Note(std::string("In DrwUnit. Sym=") + record.At(44));
  UnitDraw u(record, entry, filter_mode, plot_rank, draw_kind);
  ReadPrecisionAndPosition(u);
  ChooseColourAndLabel(u);
  if (!IsShown(u)) return;
  if (erase_first) TakeFollowedStation(u);
  PlaceOnMap(u);
  if (state_.display_filter.calls_only) {
    DrawCallsignOnly(u);
    return;
  }
  if (u.symbol == 'l') {
    ShapeAreaObject(u);
  } else if (DeadReckoningApplies(u)) {
    DeadReckon(u);
  }
  if (state_.maps.altitude_view && !RaiseOnAltitudeStalk(u)) return;
  if (u.symbol == '@' && u.colour != 8) DrawStormRadii(u);
  DrawUnitSymbol(u);
  DrawHeadingLine(u);
  DrawBearingLine(u);
  DrawUnitLabel(u);
  RequestPhgPlot(u);
  Note("Finished DrwUnit");
}

SymbolPen StationRenderer::Pen() {
  return SymbolPen(graphics_, state_.symbols.pen);
}

void StationRenderer::ReadPrecisionAndPosition(UnitDraw& u) {
  u.precise = PrecisionAllows(u.record, state_.maps.view.range);
  u.latitude = RecordLatitude(u.record);
  u.longitude = RecordLongitude(u.record);
}

void StationRenderer::ChooseColourAndLabel(UnitDraw& u) {
  const Settings& settings = state_.settings;
  ColourInputs colour_in;
  colour_in.draw_kind = u.draw_kind;
  colour_in.filter_mode = u.filter_mode;
  colour_in.dx_mode = settings.dx_mode;
  colour_in.fade_gray = settings.fading;
  colour_in.space_mode = settings.space_format;
  colour_in.meteor_scatter = settings.meteor_scatter;
  if (colour_in.fade_gray && !colour_in.space_mode && !colour_in.meteor_scatter) {
    u.age_h = ReceivedAgeHours(u.record, ClockOf(state_));
    colour_in.received_age_h = u.age_h;
  }
  const UnitColour chosen = ChooseUnitColour(u.record, colour_in);
  u.colour = chosen.colour;
  u.symbol = chosen.symbol;
  u.wx_mode = WeatherLabelModeOf(settings.wx_label_kind);
  u.label = std::string(u.record.Mid(1, 9));
  if (chosen.weather_label) {
    if (u.wx_mode != WeatherLabelMode::kCalls) {
      u.label = WeatherLabel(u.record, u.wx_mode, settings.metric);
    }
    if (weather_alarm) u.colour = weather_alarm(u.record, u.colour);
  }
}

bool StationRenderer::IsShown(const UnitDraw& u) {
  if (!u.precise || (u.latitude == 0 && u.longitude == 0)) return false;
  // An empty mode is no filter.
  return u.filter_mode.empty() || SymbolPassesFilter(u.symbol, u.filter_mode, u.colour) ||
         u.record.At(10) != ' ' || state_.loop.last_key == "*";
}

// The followed station wipes its last heading line and shows in light cyan.
void StationRenderer::TakeFollowedStation(UnitDraw& u) {
  const HeadingMemory& memory = state_.symbols.heading;
  Pen().Line(memory.x, memory.y, memory.x2, memory.y2, 0);
  u.colour = 11;
}

void StationRenderer::PlaceOnMap(UnitDraw& u) {
  const MapView& view = state_.maps.view;
  u.x = Xval(view, u.longitude);
  u.y = Yval(view, u.latitude);
  u.phg = PhgOfRecord(u.record);
  u.course = u.phg.course;
  u.speed = u.phg.speed;
  u.width = 0;
}

// Course and speed carry 100 x shape + a and 100 x colour + b; the second corner lies a^2/1500
// degrees north and b^2/1500 degrees west (east for shape 6).
void StationRenderer::ShapeAreaObject(UnitDraw& u) {
  const MapView& view = state_.maps.view;
  const double shape = std::floor(u.course / 100);
  const double a = u.course - 100 * shape;
  const double area_colour = std::floor(u.speed / 100);
  const double b = u.speed - 100 * area_colour;
  u.colour = static_cast<int>(shape + 10 * area_colour);
  const double corner_lat = u.latitude + a * a / 1500;
  const double corner_lon = shape == 6 ? u.longitude - b * b / 1500 : u.longitude + b * b / 1500;
  u.course = Yval(view, corner_lat);
  u.speed = Xval(view, corner_lon);
  const long brace = common::Instr(u.record.View(), "{", 53);
  if (brace > 0 && view.range > 0) {
    u.width = common::ParseNumber(u.record.Mid(brace + 1, 3)) / view.range * 182;
  }
}

// Not for the previous position of an updated station: that is its track, drawn where it was
// reported; pushed forward by its ever-growing age it would land beside the new symbol instead
// and leave no track.
bool StationRenderer::DeadReckoningApplies(const UnitDraw& u) const {
  return state_.settings.dead_reckoning && u.draw_kind != 2 && u.course != 0 && u.speed != 0 &&
         u.symbol != '?' && u.symbol != '_' && u.symbol != 'W' && u.colour != 8;
}

// Moves the symbol on from the station's own time stamp, leaving a ring and a line at the
// reported place.
void StationRenderer::DeadReckon(UnitDraw& u) {
  const MapView& view = state_.maps.view;
  Note("in DR");
  u.age_h = DeadReckoningAgeHours(u.record, ClockOf(state_));
  const double distance_nm = u.speed * u.age_h;
  if (distance_nm >= 2 * view.range) return;
  const LatLonOffset off =
      CourseDistanceOffsets(u.course, distance_nm, view.range, view.cos_latitude);
  Note("2nd DR");
  u.latitude += off.dlat;
  u.longitude -= off.dlon;
  const double px = Xval(view, u.longitude);
  const double py = Yval(view, u.latitude);
  if (!state_.maps.altitude_view) {
    SymbolPen pen = Pen();
    pen.Circle(u.x, u.y, 3, 15);
    pen.Line(u.x, u.y, px, py, 7);
  }
  u.x = px;
  u.y = py;
  if ((u.colour == 15 || u.colour == 7) && u.symbol != '@') u.colour = 11;
  Note("end DR");
}

// The altitude view puts the symbol on a stalk as high as the reported altitude; a station
// without an altitude low on the screen is not drawn (false).
bool StationRenderer::RaiseOnAltitudeStalk(UnitDraw& u) {
  const MapView& view = state_.maps.view;
  const ScreenPoint p = AltitudeTransform(view, u.x, u.y);
  u.x = p.x;
  u.y = p.y;
  const double a = view.vertical_aspect;
  const long at = common::Instr(u.record.View(), "/A=", 45);
  if (at > 0 && at <= 73) {
    const double altitude_ft = common::ParseNumber(u.record.Mid(at + 3, 6));
    const double h = std::max(0.0, altitude_ft - state_.settings.average_ground_level_ft);
    const double stalk = view.map_size > 0 ? h / (10000 * view.map_size) * 292 * a * 8 : 0;
    const double top = 292 * a - stalk;
    SymbolPen pen = Pen();
    pen.Line(u.x, u.y, u.x, top, 7);
    pen.Circle(u.x, u.y, 3, 15);
    u.y = top;
    return true;
  }
  return !(u.y < 238 * a);
}

// A hurricane's colour by its kind, and its storm and gale radii.
void StationRenderer::DrawStormRadii(UnitDraw& u) {
  const MapView& view = state_.maps.view;
  Note("IN hcane");
  const std::string_view kind = u.record.Mid(53, 2);
  if (kind == "TD") u.colour = 9;
  if (kind == "TS") u.colour = 14;
  if (kind == "HC") u.colour = 12;
  SymbolPen pen = Pen();
  const auto radius = [&](char mark, int circle_colour) {
    const long at = common::Instr(u.record.View(), std::string(1, mark), 55);
    if (at == 0) return;
    const double r = common::ParseNumber(u.record.Mid(at + 1, 3)) * view.pixels_per_degree / 51;
    if (r < 6000 && r != 0) pen.Circle(u.x, u.y, r, circle_colour);
  };
  radius('>', 12);
  radius('&', 14);
}

void StationRenderer::DrawUnitSymbol(const UnitDraw& u) {
  if (extras.plot_kind == 2 || !(std::abs(u.course) < kDrawLimit) ||
      !(std::abs(u.speed) < kDrawLimit) || !(std::abs(u.x) < kDrawLimit) ||
      !(std::abs(u.y) < kDrawLimit)) {
    return;
  }
  const char drawn = extras.replay_dot ? '/' : u.symbol;
  DrawSymbol(graphics_, state_.symbols, View(), drawn, u.course, u.speed, u.x, u.y, u.colour,
             u.width);
  const char overlay = u.record.At(34);
  if (!extras.replay_dot && IsOverlayCharacter(overlay)) {
    DrawOverlayCharacter(graphics_, state_.symbols, overlay, u.x, u.y);
  }
  Note(std::string("In DrwUnit. Sym=") + u.symbol);
}

// The heading line, as long as the log of the speed.
void StationRenderer::DrawHeadingLine(UnitDraw& u) {
  const MapView& view = state_.maps.view;
  Note("in leaders");
  if (u.entry == 0 && u.symbol != '_' && u.symbol != 'W') u.course = state_.own_heading_deg;
  double x2 = u.x;
  double y2 = u.y;
  if (state_.maps.features.headings && u.course != 0 && u.speed >= 0 && u.colour != 8 &&
      u.symbol != ' ' && u.symbol != 'l') {
    const double length = std::log(u.speed + 2) * 9;
    const double angle = (90 - u.course) / 57.3;
    const double cos_lat = view.cos_latitude != 0 ? view.cos_latitude : 1;
    if (!(u.symbol == '_' && u.speed == 0)) {
      x2 = u.x + std::cos(angle) * length / cos_lat;
      y2 = u.y - std::sin(angle) * length * view.vertical_aspect;
    }
    Pen().Line(u.x, u.y, x2, y2, u.colour == 1 ? 8 : 15);
  }
  // Only a line that was drawn is remembered: the next erase-first draw wipes exactly it.
  state_.symbols.heading = {u.x, u.y, x2, y2};
}

// A DF bearing line, 2^R miles long, dashed by its quality.
void StationRenderer::DrawBearingLine(const UnitDraw& u) {
  const RecordPhg& phg = u.phg;
  if (!(u.symbol == '\\' && state_.maps.features.headings && phg.bearing > 0 &&
        phg.nrq.Value() >= 1)) {
    return;
  }
  const MapView& view = state_.maps.view;
  const int r = phg.nrq.range_digit;
  const int q = phg.nrq.quality;
  const LatLonOffset off =
      CourseDistanceOffsets(phg.bearing, std::pow(2.0, r), view.range, view.cos_latitude);
  const std::uint16_t pattern = q >= 8 ? 0xFFFF : static_cast<std::uint16_t>(std::pow(4.0, q) - 1);
  Pen().Line(u.x, u.y, Xval(view, u.longitude - off.dlon), Yval(view, u.latitude + off.dlat), 14,
             pattern);
}

void StationRenderer::DrawUnitLabel(const UnitDraw& u) {
  Note("going to do calls");
  if ((state_.maps.features.calls && u.colour != 8) || u.wx_mode != WeatherLabelMode::kCalls) {
    Label(u.record, u.symbol, u.label, u.x, u.y, u.colour, u.age_h);
  }
}

// JUST "Calls": the callsign at the reported place, whatever the labels toggle or the weather
// label mode say; no symbol, line or circle, so no heading line is left to erase.
void StationRenderer::DrawCallsignOnly(const UnitDraw& u) {
  state_.symbols.heading = {u.x, u.y, u.x, u.y};
  if (u.colour != 8) {
    Label(u.record, u.symbol, std::string(u.record.Mid(1, 9)), u.x, u.y, u.colour, u.age_h);
  }
  Note("Finished DrwUnit");
}

// The PHG and strength circles.
void StationRenderer::RequestPhgPlot(const UnitDraw& u) {
  if (extras.plot_kind != 0 && phg_plot) {
    phg_plot({u.entry, &u.record, u.x, u.y, u.latitude, u.longitude, u.colour, u.plot_rank, u.phg});
  }
}

bool StationRenderer::Label(const common::Record80& record, char symbol, std::string label,
                            double x, double y, int colour, double age_h) {
  if (symbol == 'm') {
    // A milepost shows its number, written between braces in the comment.
    if (state_.maps.view.range > 32) return false;
    const long open = common::Instr(record.View(), "{", 45);
    const long close = open > 0 ? common::Instr(record.View(), "}", open + 1) : 0;
    label = close > 0 ? std::string(record.Mid(open + 1, close - open - 1)) : std::string();
    x -= 16;
  }
  const double row_height = text_.RowHeight();
  const int rows = text_.Rows();
  if (!(row_height < y && y < row_height * (rows - 1) && 8 < x && x < 616)) return false;
  if (symbol == ' ') return false;
  const std::string& last_key = state_.loop.last_key;
  if (last_key == "J" && age_h > 2) return false;
  if (!(record.At(10) == 'S' || last_key != "*")) return false;
  const int row = static_cast<int>(std::lround((y + 1) / row_height));
  const int column = static_cast<int>(std::lround(x / 8 + 3));
  const long room =
      std::min<long>(std::lround((616 - x) / 8), platform::TextGrid::kColumns - column + 1);
  const std::string text(common::Left(common::TrimRight(label), room));
  if (text.empty()) return false;
  text_.SetColour(colour, state_.maps.features.tint ? 15 : 0);
  text_.Locate(row, column);
  text_.Print(text);
  return true;
}

}  // namespace station
