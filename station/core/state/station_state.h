// The whole state of the station program: every table and setting lives here, in one object
// that main owns and hands to the subsystems. Each part is a plain struct declared beside the
// code that owns it.
#pragma once

#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_state.h"
#include "station/maps/map_state.h"
#include "station/messages/messages_state.h"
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
  MapState maps;
  SymbolState symbols;
  MessageState messages;
  TransmitState transmit;
};

}  // namespace station
