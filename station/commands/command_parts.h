// What the command keys are built with: the state they read and change, the key handlers of
// the parts that own whole keys, and the interfaces of the parts behind the menu entries.
#pragma once

#include "platform/app/platform.h"
#include "station/commands/command_state.h"
#include "station/core/config/config_file.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/not_built.h"
#include "station/core/spine/periodic_state.h"
#include "station/core/spine/spine_links.h"
#include "station/core/state/display_filter.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/history/replay.h"
#include "station/maps/map_links.h"
#include "station/maps/map_state.h"
#include "station/ports/tnc_link.h"
#include "station/tables/tables_data.h"

namespace station::commands {

struct CommandEnv {
  Settings& settings;
  ScreenState& screen;
  LoopState& loop;
  Tables& tables;
  MapState& maps;
  PeriodicState& periodic;
  CommandState& commands;
  DisplayFilter& display_filter;  // JUST
  ConfigurationData config;       // SETUP SAVE
  // The after-key notices: a bulletin waiting, the net-minimize mark (0 = none).
  bool& bulletin_waiting;
  double& net_minimize_mark_s;
};

// The parts that own whole keys of the top-level table.
struct KeyOwners {
  KeyHandler& messages;
  KeyHandler& maps;
  KeyHandler& files;
  KeyHandler& weather;
  KeyHandler& dx;
  KeyHandler& telemetry;
};

// The parts behind menu entries and keys the dispatcher routes itself.
struct CommandLinks {
  ListPages& pages;
  CursorCommands& cursor;
  BorderDisplay& borders;
  ObjectEditor& editor;
  DfInputs& df;
  QuerySender& query;
  FormatsMenu& formats;
  GpsMenu& gps_menu;
  PosRateAsker& pos_rate;
  CwMenu& cw;
  MapDrawer& map;
  MapStations& stations;  // the symbol of the JUST notice
  TncLink& tnc;
  TrackReplay& replay;
  StationUpdateStep& update;
  TransmitCommands& transmit;
  ViewMode& view;
  NotBuiltNotice& not_built;
};

}  // namespace station::commands
