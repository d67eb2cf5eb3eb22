// What the transmit code is given: the whole station state, the screen, the TNC link, the
// clock, the random generator and a few services of other subsystems.
#pragma once

#include <string_view>

#include "platform/clock/clock.h"
#include "platform/random/random.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_state.h"
#include "station/messages/message_env.h"
#include "station/messages/messages_state.h"
#include "station/messages/station_io.h"
#include "station/ports/ports_state.h"
#include "station/tables/tables_data.h"
#include "station/transmit/transmit_state.h"

namespace station {

// Work of other subsystems that the schedule triggers.
class TransmitServices {
 public:
  virtual ~TransmitServices() = default;
  // Redraw the own symbol / an object on the map (only called while the map is shown).
  virtual void RedrawOwnSymbol() = 0;
  virtual void RedrawObject(int plist_index) = 0;
  // The own line of the beacon list (LATEST page) after a new status text.
  virtual void RefreshOwnBeaconLine() = 0;
  // A help text file page by page ("UNPROTO.sys" before the path command).
  virtual void ShowHelpFile(std::string_view name) = 0;
  // The list-cursor prompt of the list pages (after the messages page is drawn).
  virtual void ListCursorPrompt() = 0;
};

// What transmission reads and keeps: its own schedule, and the parts of the others it looks at
// (the marks the decoder keeps for Autospace and the silence notice, the TNC command queued for
// the next status report).
// Serves no one: the work is not asked for (tests of the schedule alone).
class NoTransmitServices final : public TransmitServices {
 public:
  void RedrawOwnSymbol() override {}
  void RedrawObject(int) override {}
  void RefreshOwnBeaconLine() override {}
  void ShowHelpFile(std::string_view) override {}
  void ListCursorPrompt() override {}
};

struct TransmitParts {
  TransmitState& transmit;
  MessageState& messages;
  Settings& settings;
  Tables& tables;
  LoopState& loop;
  ScreenState& screen;
  PortsState& ports;
  DecodeState& decode;
};

struct TransmitEnv {
  TransmitParts st;
  OperatorScreen& screen;
  AirLink& link;
  platform::Clock& clock;
  platform::Random& random;
  MessageServices& message_services;
  TransmitServices& services;

  MessageEnv Messages() {
    return MessageEnv{st.messages, st.settings, screen, link, clock, message_services};
  }
  double Now() { return clock.SecondsSinceMidnight(); }
};

}  // namespace station
