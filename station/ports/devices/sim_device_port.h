// What the stand-in devices behind "sim:", "sim-wx:", "sim-df:" and "sim-gps:" share: their
// device text "FILE[,OPTION]..." cut into the file and its options, and the serial port of a
// device that only sends (always open, no control lines, no faults): the bytes it has sent
// wait in a buffer until the program reads them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/serial_port.h"

namespace tncsim {

// "FILE,opt1,,opt2" -> file "FILE", options {"opt1", "opt2"} (empty options left out).
struct SimDeviceText {
  std::string file;
  std::vector<std::string> options;
};
SimDeviceText SplitSimDeviceText(const std::string& device);

// A period option's number ("every=SECONDS"): finite and above zero, or nothing.
std::optional<double> PositiveSeconds(std::string_view text);

// Reads a file the device text names (resolved by the caller, e.g. in the station directory).
using SimReadFile = std::function<std::optional<std::string>(const std::string&)>;

// The file's text; nothing, with "cannot read <what> <name>" in `error`, when there is no
// reader or it cannot read the file.
std::optional<std::string> ReadSimFile(const SimReadFile& read_file, const std::string& name,
                                       std::string_view what, std::string& error);

class SimDevicePort : public platform::SerialPort {
 public:
  explicit SimDevicePort(std::string com_name) : name_(std::move(com_name)) {}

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

 protected:
  // Adds to `received_` what the device has sent by now; called before every look at it.
  virtual void Pull() = 0;

  std::string received_;

 private:
  std::string name_;
};

}  // namespace tncsim
