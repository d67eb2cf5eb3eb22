#include "station/symbols/glyphs.h"

#include <array>

namespace station {
namespace {

// Digits and letters start with "c0": a bold black character over the shape. The plus and the
// cross carry no colour and draw in the current one.
constexpr std::array<std::string_view, SymbolState::kGlyphCount> kGlyphs = {
    "c0bm-3,-2er3fd3gl3hu2",         // 0
    "c0u3ged5rl2",                   // 1
    "c0bm-3,-2er3fgm-4,2dr5",        // 2
    "c0bm-3,-2er3fglrfdgl3h",        // 3
    "c0bm+1,-3g5r6bm-1,-2d3",        // 4
    "c0bm+2,-3l5d2r4fdgl3h",         // 5
    "c0bm+2,-2hl3gd3fr3ehl3",        // 6
    "c0bm-2,-2ur5g4d",               // 7
    "c0bul2her3fgl3gdfr3euh",        // 8
    "c0bm-3,1fr3eu3hl3gfr4",         // 9
    "nl4nr4nu4nd4",                  // plus
    "c0bm-3,+2u3e2f2d3bm-4,-2c0r3",  // A
    "c0bm-3,+2u5r3fgl3r3fdgl3",      // B
    "c0bm+1,-2hl2gd3fr2e",           // C
    "c0bm-3,+1u4r3fd3gl3",           // D
    "c0bm+1,-3l4d5r4bm-1,-3l2",      // E
    "c0bm+1,-3l4d5u2r3",             // F
    "c0bm+1,-2hl2gd3fr2eul",         // G
    "c0bm+1,-3d5u3l4u2d5",           // H
    "c0bm-1,0u3rl2rd5rl2r",          // I
    "c0bm+1,-3l2r2ld5l3hu",          // J
    "ne4nf4ng4nh4",                  // cross
};

}  // namespace

std::string_view GlyphMacro(int index) {
  if (index < 0 || index >= SymbolState::kGlyphCount) return {};
  return kGlyphs[static_cast<std::size_t>(index)];
}

void LoadGlyphs(SymbolState& state) {
  for (int i = 0; i < SymbolState::kGlyphCount; ++i) {
    state.glyphs[static_cast<std::size_t>(i)] = std::string(kGlyphs[static_cast<std::size_t>(i)]);
  }
}

}  // namespace station
