// The whole state of the station program: every table and setting, in one object the program
// owns. Each part is a plain struct declared beside the code that owns it; the application
// hands each subsystem its own part and narrow views of the others, never the whole.
#pragma once

#include "station/commands/command_state.h"
#include "station/core/spine/periodic_state.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/cursor/cursor_state.h"
#include "station/decode/decode_state.h"
#include "station/df/df_state.h"
#include "station/gps/gps_state.h"
#include "station/history/history_state.h"
#include "station/maps/map_state.h"
#include "station/messages/messages_state.h"
#include "station/pages/pages_state.h"
#include "station/ports/ports_state.h"
#include "station/symbols/symbols_state.h"
#include "station/tables/tables_data.h"
#include "station/transmit/transmit_state.h"

namespace station {

struct StationState {
  Settings settings;
  ScreenState screen;
  LoopState loop;
  Tables tables;
  DecodeState decode;
  PortsState ports;
  GpsState gps;
  MapState maps;
  SymbolState symbols;
  MessageState messages;
  TransmitState transmit;
  HistoryState history;
  DfState df;
  PagesState pages;
  CursorState cursor;
  PeriodicState periodic;
  commands::CommandState commands;
};

}  // namespace station
