// The overlay character of a station on the alternate table: today's senders put a capital
// letter or digit in the table column (record column 34), and it is written bold and black over
// the symbol, as the lettered and numbered symbols carry theirs.
#pragma once

#include <string_view>

#include "platform/display/graphics.h"
#include "station/symbols/symbols_state.h"

namespace station {

// "A"-"Z" and "0"-"9".
bool IsOverlayCharacter(char c);

// The glyph macro of an overlay character: the glyph table's for "0"-"9" and "A"-"J", this
// file's own for "K"-"Z"; empty for any other character.
std::string_view OverlayGlyph(const SymbolState& symbols, char c);

// Writes the character over the symbol drawn at (x, y).
void DrawOverlayCharacter(platform::Graphics& graphics, SymbolState& symbols, char overlay,
                          double x, double y);

}  // namespace station
