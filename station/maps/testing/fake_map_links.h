// Every interface the maps call, served by one test object whose behaviour each test sets per
// call (a function per call, doing nothing until set).
#pragma once

#include <functional>
#include <string>

#include "station/core/links/station_links.h"
#include "station/maps/absent_layers.h"
#include "station/maps/map_links.h"
#include "station/maps/station_maps.h"

namespace station::testing {

class FakeMapLinks final : public MapStations,
                           public PlotsMenu,
                           public ClockStampBuilder,
                           public ProgramEnd {
 public:
  std::function<void()> draw_stations = [] {};
  std::function<void(char symbol, int colour, double x, double y)> draw_symbol =
      [](char, int, double, double) {};
  std::function<void()> plots_menu = [] {};
  std::function<void()> refresh_time_stamp = [] {};
  std::function<void(const std::string& why)> end_program = [](const std::string&) {};

  MapLinks Links() { return {*this, layers, *this, tracks, *this, *this}; }

  void DrawAllStations() override { draw_stations(); }
  void DrawSymbolAt(char symbol, int colour, double x, double y) override {
    draw_symbol(symbol, colour, x, y);
  }
  void ShowPlotsMenu() override { plots_menu(); }
  void BuildClockStamps() override { refresh_time_stamp(); }
  void EndProgram(const std::string& why) override { end_program(why); }

  AbsentMapLayers layers;
  NoTrackMemory tracks;
};

}  // namespace station::testing
