// The FILTERS menu of CONTROLS: one data row per filter, with its key, its name and the setting
// it turns over; a row without a setting is not built yet and says so.
#pragma once

#include <span>
#include <string_view>

#include "station/core/screen/screen.h"
#include "station/core/spine/not_built.h"
#include "station/core/state/settings.h"

namespace station {

struct FilterToggle {
  std::string_view key;
  std::string_view name;
  bool Settings::*setting = nullptr;  // null: not built yet
};

inline constexpr std::string_view kFiltersMenuText =
    "FILTERS:  Direct, Fade-gray,  HFgate, Junk, PosFltr, Other/BCNS, Chan-open";

// The rows, in the menu's order.
std::span<const FilterToggle> FilterToggles();

// Asks for a key on the menu row and turns the chosen filter over.
void RunFiltersMenu(Screen& screen, Settings& settings, NotBuiltNotice& not_built);

}  // namespace station
