// The symbol menus: one key picks a group, a second key (or a third, for vehicles) picks the
// symbol. Each menu is a one-key prompt of the bottom row.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace station {

// Shows a one-key prompt and returns the key pressed (upper case), "" for none.
using AskKeyFunction = std::function<std::string(std::string_view prompt)>;

// The chosen symbol, or nothing (the caller keeps its symbol).
std::optional<char> SymbolMenu(const AskKeyFunction& ask_key);

}  // namespace station
