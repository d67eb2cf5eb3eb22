// The glyph table: the characters written over filled shapes (digits on object boxes, letters
// on vehicle circles, the plus and cross used by a few pictures).
#pragma once

#include <string_view>

#include "station/symbols/symbols_state.h"

namespace station {

enum GlyphIndex : int {
  kGlyphDigit0 = 0,  // 0..9 are the digits
  kGlyphPlus = 10,
  kGlyphLetterA = 11,  // 11..20 are A..J
  kGlyphCross = 21,
};

// The table as the program ships it.
std::string_view GlyphMacro(int index);
// Fills the table in the state (done once at start-up).
void LoadGlyphs(SymbolState& state);

}  // namespace station
