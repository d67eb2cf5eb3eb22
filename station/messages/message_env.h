// What the message code is given: its own state, the settings, the screen, the TNC link, the
// clock and a few services of other subsystems (bound by the program, faked by tests).
#pragma once

#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "station/core/state/settings.h"
#include "station/messages/messages_state.h"
#include "station/messages/station_io.h"

namespace station {

class MessageServices {
 public:
  virtual ~MessageServices() = default;
  // The own callsign, 9 characters (columns 1-9 of the own station record).
  virtual std::string OwnCallsign() = 0;
  // Adds a line to the ALL list (and announces it the way received texts are announced).
  virtual void AddAllLine(std::string_view line) = 0;
  // The query responder: a query addressed to this station, answered at once. `sender` is 9
  // characters, `query` the message text from its "?" ("?KOVAS W3X").
  virtual void AnswerQuery(std::string_view sender, std::string_view query) = 0;
  // Puts the TNC on the path of an outgoing message: the named path of its two-letter prefix,
  // or the normal path for "To " (the path change sequence runs when it differs).
  virtual void SelectMessagePath(std::string_view prefix) = 0;
  // The callsign of the hooked station (9 characters), releasing it; "" when none is hooked.
  virtual std::string TakeHookedStation() = 0;
};

struct MessageEnv {
  MessageState& msgs;
  const Settings& settings;
  OperatorScreen& screen;
  AirLink& link;
  platform::Clock& clock;
  MessageServices& services;
};

}  // namespace station
