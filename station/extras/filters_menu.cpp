/*
 * Looks one key up in a constant table and flips the setting that the matching row points to, so
 * each filter is a row of data rather than a branch.
 */
#include "station/extras/filters_menu.h"

#include <array>
#include <string>

namespace station {
namespace {

constexpr std::array kFilterToggles = {
    FilterToggle{"D", "Direct"},
    FilterToggle{"F", "Fade-gray"},
    FilterToggle{"H", "HFgate"},
    FilterToggle{"J", "Junk"},
    FilterToggle{"P", "PosFltr"},
    FilterToggle{"O", "Other/BCNS"},
    // Every destination taken, as today's channel uses them (a network feed turns it on).
    FilterToggle{"C", "Chan-open", &Settings::open_channel},
};

}  // namespace

std::span<const FilterToggle> FilterToggles() {
  return kFilterToggles;
}

void RunFiltersMenu(Screen& screen, Settings& settings, NotBuiltNotice& not_built) {
  const std::string answer = screen.AskKey(kFiltersMenuText);
  screen.BlankRow(screen.Rows());
  for (const FilterToggle& row : FilterToggles()) {
    if (answer != row.key) continue;
    // This test must come before the dereference below: applying a null member pointer is
    // undefined behaviour.
    if (row.setting == nullptr) {
      not_built.Show("FILTERS \"" + std::string(row.name) + "\"");
    } else {
      settings.*row.setting = !(settings.*row.setting);
    }
    return;
  }
}

}  // namespace station
