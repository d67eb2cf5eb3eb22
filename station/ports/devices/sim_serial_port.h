// The stand-in TNC as a serial port of the platform ("--port COM1=sim:PLAYFILE,..."): it runs
// on the program's own clock, so under the virtual clock its script plays in virtual time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/ports/devices/sim_gps.h"
#include "station/ports/devices/sim_tnc.h"

namespace tncsim {

// "PLAYFILE[,record=FILE][,loop][,echo][,connect=CALL][,gps=NMEAFILE]"; the play file may be
// empty (no monitor output). With gps= a GPS stands behind a single-port switch on the DTR
// line: while DTR is off the port hears the GPS (the NMEA file played as sim-gps plays it,
// looped) instead of the TNC.
struct SimDevice {
  std::string play_file;
  std::string record_file;
  bool loop = false;
  bool echo = false;
  std::string connect_call;
  std::string gps_file;
};
std::optional<SimDevice> ParseSimDevice(const std::string& device, std::string& error);

class SimSerialPort : public platform::SerialPort {
 public:
  SimSerialPort(std::string com_name, const platform::SerialSettings& settings,
                platform::Clock& clock, SimOptions options, SimTnc::RecordSink record,
                std::vector<NmeaFix> gps_fixes = {});

  std::string Name() const override { return name_; }
  bool IsOpen() const override { return true; }
  std::size_t Waiting() override;
  std::string Read(std::size_t n) override;
  void Write(std::string_view bytes) override;
  // A change of a control line goes into the record (the single-port switch drives DTR).
  void SetDtr(bool on) override;
  void SetRts(bool on) override;
  bool Dsr() override { return true; }
  platform::SerialFault TakeFault() override;
  std::string TakeNotice() override { return {}; }
  // No descriptor: the next line of the script (or reply) is due at a known time.
  platform::PortWake Wake() override;

  SimTnc& Tnc() { return tnc_; }
  bool DtrOn() const { return dtr_; }
  bool RtsOn() const { return rts_; }

 private:
  void Pull();

  std::string name_;
  std::size_t buffer_size_;
  platform::Clock& clock_;
  SimTnc tnc_;
  std::unique_ptr<SimGpsPort> gps_;  // behind the switch, when there is one
  std::string received_;
  bool dtr_ = true;
  bool rts_ = true;
  platform::SerialFault fault_ = platform::SerialFault::kNone;
};

// Reads a play file (its contents, or nothing when it cannot be read) and opens a record file
// for appending (a sink, or nothing with `error` set).
struct SimFiles {
  std::function<std::optional<std::string>(const std::string& name)> read;
  std::function<SimTnc::RecordSink(const std::string& name, std::string& error)> open_record;
};

// Builds the port for one "sim:" device; nothing, with `error`, when the device is wrong or a
// file cannot be used.
std::unique_ptr<platform::SerialPort> MakeSimPort(const std::string& com_name,
                                                  const std::string& device,
                                                  const platform::SerialSettings& settings,
                                                  platform::Clock& clock, const SimFiles& files,
                                                  std::string& error);

// A record sink appending to a host file, flushed after each line.
SimTnc::RecordSink AppendingRecordSink(const std::string& host_path, std::string& error);

}  // namespace tncsim
