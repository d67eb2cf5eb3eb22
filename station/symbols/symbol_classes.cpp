/*
 * Sorts symbols into classes by their place in one ordered string, so reordering that string
 * changes what the filters pass.
 */
#include "station/symbols/symbol_classes.h"

namespace station {

int SymbolClassPosition(char symbol) {
  const auto at = kSymbolClasses.find(symbol);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool SymbolPassesFilter(char symbol, std::string_view mode, double caller_value) {
  const int position = SymbolClassPosition(symbol);
  if (mode == "DoW") return position > 29;
  // A symbol without a class has position 0, hence the lower bound.
  if (mode == "DoM") return position >= 1 && position <= 29;
  if (mode == "DoB") return position != 0;
  if (mode == "DoT" || mode == "spcl") return true;
  if (mode.size() == 1 && mode[0] == symbol) return true;
  if (mode == "DoL") return caller_value != 8;
  return false;
}

}  // namespace station
