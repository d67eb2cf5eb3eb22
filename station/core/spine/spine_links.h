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

// In the order a pass of the main loop uses them, then what start-up and quit use.
struct SpineLinks {
  // The TNC port step: the ports, the decoder of each line, the station update step.
  PortLink& ports;
  ReceivedLineDecoder& decoder;
  MovementTest& movement;
  StationDrawer& stations;
  // The mouse step (the keyboard step uses SpineTables::keys).
  MouseKeys& mouse;
  // The second-port and device steps, and the street-map output.
  GpsReader& gps;
  WeatherReader& weather;
  DfReader& df;
  // Start-up (and quit: the backup save).
  ClockStampBuilder& stamps;
  MapDrawer& maps;
  BackupStore& backup;
  OwnPositionSetup& own_position;
  PosRateAsker& pos_rate;
  // SETUP "Formats..." and "GPS...".
  FormatsMenu& formats;
  GpsMenu& gps_menu;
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

// Runs after every dispatched key, whoever took it (the after-key notices).
class AfterKeyStep {
 public:
  virtual ~AfterKeyStep() = default;
  virtual void AfterKey() = 0;
};

// The station update step on WorkRecord and the current index (the main loop's).
class StationUpdateStep {
 public:
  virtual ~StationUpdateStep() = default;
  virtual void StationUpdate() = 0;
};

struct SpineTables {
  std::vector<KeyEntry> keys;                            // offered a key in this order
  std::vector<PeriodicEntry> periodic;                   // run in this order
  std::vector<StationUpdateListener*> update_listeners;  // told in this order
  std::vector<AfterKeyStep*> after_key;                  // run after every key, in this order
};

}  // namespace station
