// Symbol classes for the JUST display filters: mobiles, weather symbols, or one symbol.
#pragma once

#include <string_view>

namespace station {

// 46 characters: positions 1-29 are mobile symbols, 30 and above weather symbols.
inline constexpr std::string_view kSymbolClasses =
    "'=>abvfjksuABCDEFGHIJOPRSUXY^$(*:<@QT_egptw{W\"";

// 1-based position of the symbol in the class string, 0 when it has no class.
int SymbolClassPosition(char symbol);

// Whether a symbol passes a JUST filter mode ("DoW", "DoM", "DoB", "DoT", "spcl", "DoL", or
// the symbol itself). `caller_value` is only read by "DoL", which passes unless it is 8.
bool SymbolPassesFilter(char symbol, std::string_view mode, double caller_value = 0);

}  // namespace station
