// The stand-in digitizer tablet, "sim-dgtz:FILE" as a port's device (--port COM1=sim-dgtz:FILE
// or PLATFORM.INI). FILE is a station file of tablet clicks, one a line:
//   DELAY RECORD     RECORD is sent (with CR LF) DELAY seconds after the one before it (or
//                    after the port was opened), on the program's clock
// Blank lines and lines starting with "#" are skipped. After the last click the tablet is
// silent. Every other device goes to the program's own serial ports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/files/station_dir.h"
#include "platform/serial/device_serial_ports.h"

namespace editor {

inline constexpr std::string_view kSimTabletScheme = "sim-dgtz:";

struct TabletClick {
  double delay_s = 0;
  std::string record;
};

// The clicks of a tablet file; a line whose delay is not a number is an error naming it.
std::vector<TabletClick> ParseTabletFile(std::string_view text, std::string& error);

class SimTabletPort : public platform::SerialPort {
 public:
  SimTabletPort(std::string name, std::vector<TabletClick> clicks, platform::Clock& clock);
  std::string Name() const override { return name_; }
  bool IsOpen() const override { return true; }
  std::size_t Waiting() override;
  std::string Read(std::size_t n) override;
  void Write(std::string_view) override {}
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dsr() override { return true; }
  platform::SerialFault TakeFault() override { return platform::SerialFault::kNone; }
  std::string TakeNotice() override { return {}; }

 private:
  double Now() const;
  std::string name_;
  std::vector<TabletClick> clicks_;
  platform::Clock& clock_;
  double opened_ = 0;
  double next_at_ = 0;
  std::size_t next_ = 0;
  std::string buffer_;
};

// The program's serial ports with the stand-in tablet in front of them.
class TabletSerialPorts : public platform::SerialPorts {
 public:
  // `mapping` gives each port's device (nullptr: no mapping, every port goes to `inner`).
  TabletSerialPorts(platform::SerialPorts& inner, const platform::DeviceSerialPorts* mapping,
                    const platform::StationDir& files, platform::Clock& clock)
      : inner_(inner), mapping_(mapping), files_(files), clock_(clock) {}
  std::unique_ptr<platform::SerialPort> Open(std::string_view com_name,
                                             const platform::SerialSettings& settings,
                                             std::string& error) override;

 private:
  platform::SerialPorts& inner_;
  const platform::DeviceSerialPorts* mapping_;
  const platform::StationDir& files_;
  platform::Clock& clock_;
};

}  // namespace editor
