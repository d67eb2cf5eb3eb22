// The stand-in DF unit ("--port COM2=sim-df:FILE[,doppler|dfjr|q9dfx][,every=SECONDS]"), on
// the program's own clock. FILE holds one reading per line (";" starts a comment line); the
// readings are sent in turn, one each period (1 s by default), again and again; a port not
// looked at for a while holds every reading sent meanwhile. A reading that
// is a number is a bearing in degrees, sent in the unit's own form; any other line is sent as
// it stands (\xNN for any byte), for units that say something odd.
//
//   doppler   40    ->  "%040\r\n"     the number after the "%"
//   dfjr      123   ->  "%123 8\r\n"   three digits, then the quality five characters on
//   q9dfx     90    ->  "D"            one character, 22.5 degrees a step ("@" is north)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/ports/devices/sim_device_port.h"

namespace tncsim {

enum class DfUnitKind { kDoppler, kDfjr, kQ9dfx };

struct SimDfDevice {
  std::string readings_file;
  DfUnitKind kind = DfUnitKind::kDoppler;
  double every_s = 1;
};
std::optional<SimDfDevice> ParseSimDfDevice(const std::string& device, std::string& error);

// What the unit sends for one reading of the file.
std::string DfUnitBytes(DfUnitKind kind, std::string_view reading);

class SimDfPort : public SimDevicePort {
 public:
  SimDfPort(std::string com_name, platform::Clock& clock, SimDfDevice device,
            std::vector<std::string> readings);

 private:
  void Pull() override;

  platform::Clock& clock_;
  SimDfDevice device_;
  std::vector<std::string> readings_;
  std::size_t next_ = 0;
  std::optional<double> last_sent_s_;
};

// Builds the port; nothing, with `error`, when the device text is wrong or the file cannot be
// read.
std::unique_ptr<platform::SerialPort> MakeSimDfPort(const std::string& com_name,
                                                    const std::string& device,
                                                    platform::Clock& clock,
                                                    const SimReadFile& read_file,
                                                    std::string& error);

}  // namespace tncsim
