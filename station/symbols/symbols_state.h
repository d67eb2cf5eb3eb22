// Symbol macros, current and hooked station, cursor, and what the symbol drawing carries from
// one call to the next.
#pragma once

#include <array>
#include <string>

namespace station {

// The drawing pen of the macro language: its colour and turn angle stay from one macro to the
// next, as do the current point's coordinates.
struct SymbolPenState {
  double x = 0;
  double y = 0;
  int colour = 15;
  int turn_deg = 0;
};

// Where the last station was drawn and where its heading line ended; the next erase-first
// draw wipes that line before it draws.
struct HeadingMemory {
  double x = 0;
  double y = 0;
  double x2 = 0;
  double y2 = 0;
};

struct SymbolState {
  static constexpr int kGlyphCount = 22;
  // The glyph macros written over filled shapes (digits, letters, plus, cross); loaded at
  // start-up by LoadGlyphs.
  std::array<std::string, kGlyphCount> glyphs{};
  // The current and the hooked station are kept with the tables (Tables::kept), so that
  // deleting or reordering entries keeps them pointing at the same station.
  // The cursor's pixel position on the map (its latitude and longitude live in the map view).
  double cursor_x = 320;
  double cursor_y = 175;
  // The weather mode of the pictures is the settings' other_wx_symbols ("| WX ").
  SymbolPenState pen;
  HeadingMemory heading;
};

}  // namespace station
