#include "station/symbols/overlay_character.h"

#include <array>
#include <cmath>

#include "station/symbols/glyphs.h"
#include "station/symbols/symbol_pen.h"

namespace station {
namespace {

// "K" to "Z" in the glyph table's hand: black, about 5 by 5 pixels round the point.
constexpr std::array<std::string_view, 16> kLettersKToZ = {
    "c0bm-3,+2u5bm+4,0g3f2r",         // K
    "c0bm-3,-3d5r4",                  // L
    "c0bm-3,+2u5f2e2d5",              // M
    "c0bm-3,+2u5m+4,+5u5",            // N
    "c0bm-2,-3r2fd3gl2hu3e",          // O
    "c0bm-3,+2u5r3fgl3",              // P
    "c0bm-2,-3r2fd3gl2hu3ebm+2,+4f",  // Q
    "c0bm-3,+2u5r3fgl3bm+2,0m+2,+3",  // R
    "c0bm+1,-3l3gfr2fdgl3",           // S
    "c0bm-3,-3r4bm-2,0d5",            // T
    "c0bm-3,-3d4fr2eu4",              // U
    "c0bm-3,-3d3f2e2u3",              // V
    "c0bm-3,-3d5e2f2u5",              // W
    "c0bm-3,-3m+4,+5bm-4,0m+4,-5",    // X
    "c0bm-3,-3f2e2bm-2,+2d3",         // Y
    "c0bm-3,-3r4m-4,+5r4",            // Z
};

}  // namespace

bool IsOverlayCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string_view OverlayGlyph(const SymbolState& symbols, char c) {
  const auto table = [&](int index) -> std::string_view {
    return symbols.glyphs[static_cast<std::size_t>(index)];
  };
  if (c >= '0' && c <= '9') return table(kGlyphDigit0 + (c - '0'));
  if (c >= 'A' && c <= 'J') return table(kGlyphLetterA + (c - 'A'));
  if (c >= 'K' && c <= 'Z') return kLettersKToZ[static_cast<std::size_t>(c - 'K')];
  return {};
}

void DrawOverlayCharacter(platform::Graphics& graphics, SymbolState& symbols, char overlay,
                          double x, double y) {
  const std::string_view glyph = OverlayGlyph(symbols, overlay);
  if (glyph.empty() || !std::isfinite(x) || !std::isfinite(y)) return;
  SymbolPen pen(graphics, symbols.pen);
  const double px = std::round(x);
  const double py = std::round(y);
  // Twice, one pixel apart: a bold character.
  pen.MoveTo(px + 1, py);
  pen.Macro(glyph);
  pen.MoveTo(px, py);
  pen.Macro(glyph);
}

}  // namespace station
