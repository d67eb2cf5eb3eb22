// A station record straight off the air drawn by DrwUnit at several ranges and modes, and
// read by the DF, PHG and weather field parsers; and the bytes as a drawing macro.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/console_fonts.h"
#include "platform/display/framebuffer.h"
#include "platform/display/graphics.h"
#include "platform/display/text_grid.h"
#include "station/df/df_fields.h"
#include "station/state/station_views.h"
#include "station/symbols/drw_unit.h"
#include "station/symbols/glyphs.h"
#include "station/symbols/symbol_pen.h"
#include "station/weather/weather_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The statics are set up on the first input only. The screen and the station state then run on,
  // so an input may draw over what earlier ones left.
  static platform::Framebuffer fb(350, 1);
  static platform::Graphics graphics(fb);
  static platform::Font font14 = platform::PlaceholderFont(14);
  static platform::Font font8 = platform::PlaceholderFont(8);
  static platform::TextGrid text(graphics, font14, font8);
  static auto state = [] {
    auto s = std::make_unique<station::StationState>();
    station::LoadGlyphs(s->symbols);
    s->maps.view.centre_latitude = 39;
    s->maps.view.centre_longitude = 77;
    s->maps.view.SetScreenLines(350);
    return s;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  common::Record80 record(bytes);
  // Overwrites slot 1 each time, so the list holds just this input's record however many inputs
  // have run.
  state->tables.plist[1] = record;
  state->tables.p_count = 1;
  station::StationRenderer renderer(graphics, text, station::RenderEnvOf(*state));
  // The size test comes first because an empty input has no byte to read. An odd first byte turns
  // on dead reckoning and label kind 1; an even one turns on the other weather symbols and label
  // kind 9.
  const bool flip = size > 0 && (data[0] & 1);
  state->settings.dead_reckoning = flip;
  state->settings.other_wx_symbols = !flip;
  state->settings.wx_label_kind = flip ? 1 : 9;
  state->maps.altitude_view = size > 1 && (data[1] & 1);
  for (double range : {1.0 / 32, 8.0, 8192.0}) {
    // The scale is updated after each new range and before the draw that uses it.
    state->maps.view.range = range;
    state->maps.view.UpdateScale();
    renderer.DrwUnit(flip, 1, "", 0, static_cast<int>(size % 3));
  }
  (void)station::PhgOfRecord(record);
  (void)station::WeatherLabel(record, station::WeatherLabelMode::kWinds, flip);
  // The macro gets the whole input, not the fixed-length record made from it above.
  station::SymbolPen pen(graphics, state->symbols.pen);
  pen.MoveTo(320, 175);
  pen.Macro(bytes);
  return 0;
}
