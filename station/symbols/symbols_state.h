// Symbol macros, current and hooked station, cursor.
#pragma once

namespace station {

struct SymbolState {};

}  // namespace station
