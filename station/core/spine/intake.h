// The received-line intake: drains the TNC port line by line, hands each line to the decoder
// and applies the station updates the decoder leaves behind. A batch decoder feeds it one line
// at a time with HandleLine, without ports or screen.
#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/core/links/station_links.h"
#include "station/core/spine/spine_links.h"
#include "station/core/spine/station_update.h"

namespace station {

class ReceivedLineIntake {
 public:
  // A packet may carry a packet inside it; a crafted one could nest without end, so the chain
  // of second lines stops after this many.
  static constexpr int kMaxNestedLines = 8;

  // Everything given must outlive the intake.
  ReceivedLineIntake(SpineState state, ReceivedLineDecoder& decoder, GpsReader& satellite_view,
                     StationUpdater& updater, platform::Clock& clock);

  // Reads and handles lines while characters wait on the port (1-second line timeout).
  void Run(platform::SerialPort& port);
  // One received line: the satellite view check, counting, the VIEW buffer, the decoder, the
  // deferred updates, the heard text; then any second line the decoder returned.
  void HandleLine(const std::string& line);

  // The heard text loses its control characters when a weather station feeds the second port.
  static bool StripsHeardText(const Settings& settings);

 private:
  void ApplyDeferred(const DecodeResult& result);

  SpineState state_;
  ReceivedLineDecoder& decoder_;
  GpsReader& satellite_view_;
  StationUpdater& updater_;
  platform::Clock& clock_;
};

}  // namespace station
