#include "station/symbols/drw_unit.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/maps/map_view.h"
#include "station/symbols/draw_symbol.h"
#include "station/symbols/glyphs.h"
#include "station/symbols/symbol_chart.h"
#include "station/symbols/symbol_classes.h"
#include "station/symbols/symbol_pen.h"
#include "station/symbols/unit_rules.h"
#include "station/weather/weather_texts.h"

namespace station {
namespace {

constexpr double kDrawLimit = 8000;  // symbols beyond this many pixels are off any screen

AgeClock ClockOf(const StationState& state) {
  return {state.transmit.stamps.day_hour_minute, state.settings.pc_clock_utc,
          state.settings.time_zone_h};
}

}  // namespace

StationRenderer::StationRenderer(platform::Graphics& graphics, platform::TextGrid& text,
                                 StationState& state)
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
  DrawRecord(scratch, entry, false, "", 0, 1);
}

void StationRenderer::DrawRecord(const common::Record80& record, int entry, bool erase_first,
                                 std::string_view filter_mode, int plot_rank, int draw_kind) {
  const MapView& view = state_.maps.view;
  const Settings& settings = state_.settings;
  const FeatureToggles& features = state_.maps.features;
  const std::string& last_key = state_.loop.last_key;
  Note(std::string("In DrwUnit. Sym=") + record.At(44));

  // 1-3: precision, position, colour.
  const bool precise = PrecisionAllows(record, view.range);
  double latitude = RecordLatitude(record);
  double longitude = RecordLongitude(record);
  const AgeClock clock = ClockOf(state_);
  double age_h = 0;  // the age the label rule reads: 0 unless fading or DR computed one
  ColourInputs colour_in;
  colour_in.draw_kind = draw_kind;
  colour_in.filter_mode = filter_mode;
  colour_in.dx_mode = settings.dx_mode;
  colour_in.fade_gray = settings.fading;
  colour_in.space_mode = settings.space_format;
  colour_in.meteor_scatter = settings.meteor_scatter;
  if (colour_in.fade_gray && !colour_in.space_mode && !colour_in.meteor_scatter) {
    age_h = ReceivedAgeHours(record, clock);
    colour_in.received_age_h = age_h;
  }
  const UnitColour chosen = ChooseUnitColour(record, colour_in);
  int colour = chosen.colour;
  char symbol = chosen.symbol;
  const WeatherLabelMode wx_mode = WeatherLabelModeOf(settings.wx_label_kind);
  std::string label(record.Mid(1, 9));
  if (chosen.weather_label) {
    if (wx_mode != WeatherLabelMode::kCalls) label = WeatherLabel(record, wx_mode, settings.metric);
    if (weather_alarm) colour = weather_alarm(record, colour);
  }

  // 4: visibility.
  if (!precise || (latitude == 0 && longitude == 0)) return;
  const bool shown = !extras.station_filter_active ||
                     SymbolPassesFilter(symbol, filter_mode, colour) || record.At(10) != ' ' ||
                     last_key == "*";
  if (!shown) return;

  SymbolPen pen(graphics_, state_.symbols.pen);
  HeadingMemory& memory = state_.symbols.heading;
  // 5: the followed station wipes its last heading line and shows in light cyan.
  if (erase_first) {
    pen.Line(memory.x, memory.y, memory.x2, memory.y2, 0);
    colour = 11;
  }

  // 6-7: position, course, speed.
  double x = Xval(view, longitude);
  double y = Yval(view, latitude);
  const RecordPhg phg = PhgOfRecord(record);
  double course = phg.course;
  double speed = phg.speed;
  double width = 0;

  if (symbol == 'l') {
    // 8: area object. Course and speed carry 100 x shape + a and 100 x colour + b; the second
    // corner lies a^2/1500 degrees north and b^2/1500 degrees west (east for shape 6).
    const double shape = std::floor(course / 100);
    const double a = course - 100 * shape;
    const double area_colour = std::floor(speed / 100);
    const double b = speed - 100 * area_colour;
    colour = static_cast<int>(shape + 10 * area_colour);
    const double corner_lat = latitude + a * a / 1500;
    const double corner_lon = shape == 6 ? longitude - b * b / 1500 : longitude + b * b / 1500;
    course = Yval(view, corner_lat);
    speed = Xval(view, corner_lon);
    const long brace = common::Instr(record.View(), "{", 53);
    if (brace > 0 && view.range > 0) {
      width = common::ParseNumber(record.Mid(brace + 1, 3)) / view.range * 182;
    }
  } else if (settings.dead_reckoning && draw_kind != 2 && course != 0 && speed != 0 &&
             symbol != '?' && symbol != '_' && symbol != 'W' && colour != 8) {
    // 9: dead reckoning from the station's own time stamp. Not for the previous position of
    // an updated station: that is its track, drawn where it was reported; pushed forward by
    // its ever-growing age it would land beside the new symbol instead and leave no track.
    Note("in DR");
    age_h = StampAgeHours(record, clock);
    const double distance_nm = speed * age_h;
    if (distance_nm < 2 * view.range) {
      const LatLonOffset off =
          CourseDistanceOffsets(course, distance_nm, view.range, view.cos_latitude);
      Note("2nd DR");
      latitude += off.dlat;
      longitude -= off.dlon;
      const double px = Xval(view, longitude);
      const double py = Yval(view, latitude);
      if (!state_.maps.altitude_view) {
        pen.Circle(x, y, 3, 15);
        pen.Line(x, y, px, py, 7);
      }
      x = px;
      y = py;
      if ((colour == 15 || colour == 7) && symbol != '@') colour = 11;
      Note("end DR");
    }
  }

  // 10: the altitude view puts the symbol on a stalk as high as the reported altitude.
  if (state_.maps.altitude_view) {
    const ScreenPoint p = AltitudeTransform(view, x, y);
    x = p.x;
    y = p.y;
    const double a = view.vertical_aspect;
    const long at = common::Instr(record.View(), "/A=", 45);
    if (at > 0 && at <= 73) {
      const double altitude_ft = common::ParseNumber(record.Mid(at + 3, 6));
      const double h = std::max(0.0, altitude_ft - settings.average_ground_level_ft);
      const double stalk = view.map_size > 0 ? h / (10000 * view.map_size) * 292 * a * 8 : 0;
      const double top = 292 * a - stalk;
      pen.Line(x, y, x, top, 7);
      pen.Circle(x, y, 3, 15);
      y = top;
    } else if (y < 238 * a) {
      return;
    }
  }

  // 11: a hurricane's storm and gale radii.
  if (symbol == '@' && colour != 8) {
    Note("IN hcane");
    const std::string_view kind = record.Mid(53, 2);
    if (kind == "TD") colour = 9;
    if (kind == "TS") colour = 14;
    if (kind == "HC") colour = 12;
    const auto radius = [&](char mark, int circle_colour) {
      const long at = common::Instr(record.View(), std::string(1, mark), 55);
      if (at == 0) return;
      const double r = common::ParseNumber(record.Mid(at + 1, 3)) * view.pixels_per_degree / 51;
      if (r < 6000 && r != 0) pen.Circle(x, y, r, circle_colour);
    };
    radius('>', 12);
    radius('&', 14);
  }

  // 12: the symbol.
  if (extras.plot_kind != 2 && std::abs(course) < kDrawLimit && std::abs(speed) < kDrawLimit &&
      std::abs(x) < kDrawLimit && std::abs(y) < kDrawLimit) {
    const char drawn = extras.replay_dot ? '/' : symbol;
    DrawSymbol(graphics_, state_.symbols, View(), drawn, course, speed, x, y, colour, width);
    Note(std::string("In DrwUnit. Sym=") + symbol);
  }

  // 13: the heading line, as long as the log of the speed.
  Note("in leaders");
  if (entry == 0 && symbol != '_' && symbol != 'W') course = extras.own_heading_deg;
  double x2 = x;
  double y2 = y;
  if (features.headings && course != 0 && speed >= 0 && colour != 8 && symbol != ' ' &&
      symbol != 'l') {
    const double length = std::log(speed + 2) * 9;
    const double angle = (90 - course) / 57.3;
    const double cos_lat = view.cos_latitude != 0 ? view.cos_latitude : 1;
    if (!(symbol == '_' && speed == 0)) {
      x2 = x + std::cos(angle) * length / cos_lat;
      y2 = y - std::sin(angle) * length * view.vertical_aspect;
    }
    pen.Line(x, y, x2, y2, colour == 1 ? 8 : 15);
  }
  // Only a line that was drawn is remembered: the next erase-first draw wipes exactly it.
  memory = {x, y, x2, y2};

  // 14: a DF bearing line, 2^R miles long, dashed by its quality.
  if (symbol == '\\' && features.headings && phg.bearing > 0 && phg.nrq.Value() >= 1) {
    const int r = phg.nrq.range_digit;
    const int q = phg.nrq.quality;
    const LatLonOffset off =
        CourseDistanceOffsets(phg.bearing, std::pow(2.0, r), view.range, view.cos_latitude);
    const std::uint16_t pattern =
        q >= 8 ? 0xFFFF : static_cast<std::uint16_t>(std::pow(4.0, q) - 1);
    pen.Line(x, y, Xval(view, longitude - off.dlon), Yval(view, latitude + off.dlat), 14, pattern);
  }

  // 15: the label.
  Note("going to do calls");
  if ((features.calls && colour != 8) || wx_mode != WeatherLabelMode::kCalls) {
    Label(record, symbol, label, x, y, colour, age_h);
  }

  // 16: PHG and strength circles.
  if (extras.plot_kind != 0 && phg_plot) {
    phg_plot({entry, &record, x, y, latitude, longitude, colour, plot_rank, phg});
  }
  Note("Finished DrwUnit");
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
