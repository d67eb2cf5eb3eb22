// What the transmit code is given: the whole station state, the screen, the TNC link, the
// clock, the random generator and a few services of other subsystems.
#pragma once

#include <string_view>

#include "platform/clock/clock.h"
#include "platform/random/random.h"
#include "station/state/station_state.h"
#include "station/messages/message_env.h"
#include "station/messages/station_io.h"

namespace station {

// Work of other subsystems that the schedule triggers. Every default does nothing.
class TransmitServices {
 public:
  virtual ~TransmitServices() = default;
  // Redraw the own symbol / an object on the map (only called while the map is shown).
  virtual void RedrawOwnSymbol() {}
  virtual void RedrawObject(int /*plist_index*/) {}
  // The own line of the beacon list (LATEST page) after a new status text.
  virtual void RefreshOwnBeaconLine() {}
  // A help text file page by page ("UNPROTO.sys" before the path command).
  virtual void ShowHelpFile(std::string_view /*name*/) {}
  // The list-cursor prompt of the list pages (after the messages page is drawn).
  virtual void ListCursorPrompt() {}
};

struct TransmitEnv {
  StationState& st;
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
