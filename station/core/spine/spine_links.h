// What the spine is built with: the part of the station state it keeps, one interface for each
// thing there is one of, and the ordered tables other parts register in (the key handlers in
// the order of the key table, the steps of the periodic pass, the station-update listeners).
// The application fills them in one place (station/app/wiring.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "station/core/config/config_file.h"
#include "station/core/links/station_links.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/tables/tables_data.h"

namespace station {

// The state the spine reads and changes.
struct SpineState {
  Settings& settings;
  ScreenState& screen;
  LoopState& loop;
  Tables& tables;
  ConfigurationData config;
};

struct SpineLinks {
  PortLink& ports;
  ReceivedLineDecoder& decoder;
  MovementTest& movement;
  StationDrawer& stations;
  MapDrawer& maps;
  GpsReader& gps;
  WeatherReader& weather;
  DfReader& df;
  MouseKeys& mouse;
  BackupStore& backup;
  OwnPositionSetup& own_position;
  PosRateAsker& pos_rate;
  ClockStampBuilder& stamps;
};

// One row of the key table.
struct KeyEntry {
  std::string name;
  KeyHandler* handler;
};

// One step of the periodic pass.
struct PeriodicEntry {
  std::string name;
  std::function<void()> run;
};

struct SpineTables {
  std::vector<KeyEntry> keys;                            // offered a key in this order
  std::vector<PeriodicEntry> periodic;                   // run in this order
  std::vector<StationUpdateListener*> update_listeners;  // told in this order
};

}  // namespace station
