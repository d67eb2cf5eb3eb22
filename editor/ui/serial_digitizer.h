// The digitizer tablet on its serial port once set up: whole record lines off the port, read
// through the calibrated DigitizerState.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/model/digitizer.h"
#include "platform/serial/serial_port.h"

namespace editor {

class SerialDigitizer {
 public:
  SerialDigitizer(std::unique_ptr<platform::SerialPort> port, DigitizerState state)
      : port_(std::move(port)), state_(state) {}

  // A record (more than 9 characters) waits on the port.
  bool RecordWaiting() { return buffer_.size() + port_->Waiting() > 9; }
  // The next whole line, when one has come in; the rest waiting after it is discarded.
  std::optional<std::string> TakeLine();
  DigitizerState& State() { return state_; }

 private:
  std::unique_ptr<platform::SerialPort> port_;
  DigitizerState state_;
  std::string buffer_;
};

// Reads whole lines off a port before the digitizer is calibrated (the set-up's readings).
std::optional<std::string> TakePortLine(platform::SerialPort& port, std::string& buffer,
                                        bool discard_rest);

}  // namespace editor
