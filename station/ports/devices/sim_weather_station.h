// The stand-in weather station ("--port COM2=sim-wx:FILE[,davis][,every=SECONDS]"), on the
// program's own clock. FILE holds one record per line (";" starts a comment line, \xNN stands
// for any byte); the records are used in turn, again and again.
//
//   #4647800000000                      Ultimeter II: "\n" + record + "\r" every 2 s
//   !!00A00040FF9C00102729000003E8...   Ultimeter 2000 data-logger records the same way
//   \xC8\x02\xD0\x02\x0A\xB4\x00...     ",davis": answers each "LOOP" with 6, 1 and the record
//
// A Davis station with an empty FILE never answers, as one switched off.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/ports/devices/sim_device_port.h"

namespace tncsim {

struct SimWeatherDevice {
  std::string records_file;
  bool davis = false;
  double every_s = 2;
};
std::optional<SimWeatherDevice> ParseSimWeatherDevice(const std::string& device,
                                                      std::string& error);

class SimWeatherPort : public SimDevicePort {
 public:
  SimWeatherPort(std::string com_name, platform::Clock& clock, SimWeatherDevice device,
                 std::vector<std::string> records);

  void Write(std::string_view bytes) override;

  // Everything the program wrote.
  const std::string& Written() const { return written_; }

 private:
  void Pull() override;
  const std::string& NextRecord();

  platform::Clock& clock_;
  SimWeatherDevice device_;
  std::vector<std::string> records_;
  std::size_t next_ = 0;
  std::string written_;
  std::string command_;  // written since the last LOOP
  std::optional<double> last_sent_s_;
};

// The records of a records file: its lines, unescaped, without comments and empty lines.
std::vector<std::string> ParseWeatherRecords(std::string_view text);

// Builds the port; nothing, with `error`, when the device text is wrong or the file cannot be
// read.
std::unique_ptr<platform::SerialPort> MakeSimWeatherPort(const std::string& com_name,
                                                         const std::string& device,
                                                         platform::Clock& clock,
                                                         const SimReadFile& read_file,
                                                         std::string& error);

}  // namespace tncsim
