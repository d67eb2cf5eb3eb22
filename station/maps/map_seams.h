// What the map drawing calls in other subsystems. Each member has a harmless default, so the
// maps draw (and are tested) with any subset of the station present; the application plugs in
// the real routines.
#pragma once

#include <functional>
#include <string>

namespace station {

struct MapSeams {
  // The map-list overlay: centre marks of maps of similar scale, map borders and overlaps.
  std::function<void()> draw_overlay = [] {};
  // Draws the cursor at the view's cursor position.
  std::function<void()> draw_cursor = [] {};
  // The DF signal-strength plot, when one is active.
  std::function<void()> draw_df_plot = [] {};
  // Every station, 0 to the last used (DrwUnit for each).
  std::function<void()> draw_stations = [] {};
  // With a hooked station: the find under the cursor; and the first-run position prompt.
  std::function<void()> hooked_find = [] {};
  std::function<void()> first_run_prompt = [] {};
  // The display of an active station-type filter.
  std::function<void()> type_filter_display = [] {};
  // The command line on the bottom row.
  std::function<void()> command_line = [] {};
  // DrawSymbol: a symbol character at a pixel position in a colour, course 0 (map labels that
  // begin with "$").
  std::function<void(char symbol, int colour, double x, double y)> draw_symbol =
      [](char, int, double, double) {};
  // Track history entries in use (the legend shows half of it as a percentage).
  std::function<double()> track_entries_used = [] { return 0.0; };
  // Refreshes the day-hour-minute time stamp of the transmitted formats.
  std::function<void()> refresh_time_stamp = [] {};
  // The PLOTS menu of MAP COMMANDS.
  std::function<void()> plots_menu = [] {};
  // Ends the program (a missing map list or no maps at all at start-up).
  std::function<void(const std::string& why)> end_program = [](const std::string&) {};
};

}  // namespace station
