// The simulated GPS ("--port COM2=sim-gps:FILE[,loop]"): plays the NMEA sentences of a file
// at their pace on the program's clock, so a whole-program test can drive a moving station.
// The pace comes from the sentences' own time fields: a sentence whose time differs from the
// one before starts the next fix, that many seconds later (one second when the difference is
// not a sensible one); the sentences without a time follow the fix they stand in.
//
//   $GPGGA,120000,3853.710,N,07702.180,W,1,08,0.9,20.0,M,,,,*hh   fix at 0 s
//   $GPVTG,090.0,T,,M,030.0,N,055.6,K                              same fix
//   $GPGGA,120010,3853.710,N,07701.680,W,1,08,0.9,20.0,M,,,,*hh   10 s later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/ports/devices/play_script.h"
#include "station/ports/devices/sim_device_port.h"

namespace tncsim {

struct SimGpsDevice {
  std::string play_file;
  bool loop = false;
};
// "FILE[,loop]".
std::optional<SimGpsDevice> ParseSimGpsDevice(const std::string& device, std::string& error);

// One fix of the file: its sentences with CR LF, due `offset_s` after the start.
struct NmeaFix {
  double offset_s = 0;
  std::string bytes;
};
std::vector<NmeaFix> NmeaFixes(const std::string& file_text);
// The same fixes as a play script of the stand-in TNC (tncsim --gps): a wait before each fix,
// then its sentences, one a line.
std::vector<PlayItem> NmeaPlayScript(const std::string& file_text);

// What a GPS is sent (DGPS) is not used.
class SimGpsPort : public SimDevicePort {
 public:
  SimGpsPort(std::string com_name, const platform::SerialSettings& settings, platform::Clock& clock,
             std::vector<NmeaFix> fixes, bool loop);

 private:
  void Pull() override;

  std::size_t buffer_size_;
  platform::Clock& clock_;
  std::vector<NmeaFix> fixes_;
  bool loop_;
  double start_s_;
  std::size_t next_ = 0;
};

}  // namespace tncsim
