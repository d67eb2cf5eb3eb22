// An in-memory serial port for tests. The line is shared between the port the program opened
// and the test, so a test can queue bytes, read what was written and play the modem lines
// while the program owns the port.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/serial/serial_port.h"

namespace platform {

struct FakeSerialLine {
  std::string incoming;  // queued for the program, not yet in its receive buffer
  std::string written;   // everything the program wrote
  bool dsr = true;
  bool dtr = false;
  bool rts = false;
  bool open = true;         // false: the device is gone (writes are dropped, nothing arrives)
  bool modem_lines = true;  // false: SetDtr/SetRts/Dsr have no effect, a notice says so once
  std::deque<SerialFault> faults;  // handed out by TakeFault before anything else
  std::deque<std::string> notices;
  SerialSettings settings;  // as last opened
  int opens = 0;

  void Queue(const std::string& bytes) { incoming += bytes; }
  // What was written since the last call.
  std::string TakeWritten() {
    std::string out;
    out.swap(written);
    return out;
  }
  // The device goes away (kVanished is reported) or comes back (a notice says so).
  void Vanish();
  void Return();
};

class FakeSerialPort : public SerialPort {
 public:
  FakeSerialPort(std::string name, const SerialSettings& settings,
                 std::shared_ptr<FakeSerialLine> line = std::make_shared<FakeSerialLine>());

  std::string Name() const override { return name_; }
  bool IsOpen() const override { return line_->open; }
  std::size_t Waiting() override;
  std::string Read(std::size_t n) override;
  void Write(std::string_view bytes) override;
  void SetDtr(bool on) override;
  void SetRts(bool on) override;
  bool Dsr() override;
  SerialFault TakeFault() override;
  std::string TakeNotice() override;
  // The test's line goes away, as a hung-up connection does.
  void Hangup() override { line_->Vanish(); }

  FakeSerialLine& Line() { return *line_; }

 private:
  void Pull();
  void NoLinesNotice();

  std::string name_;
  std::size_t buffer_size_;
  std::shared_ptr<FakeSerialLine> line_;
  std::string buffer_;
  SerialFault fault_ = SerialFault::kNone;
  bool told_no_lines_ = false;
};

// Hands out fake ports on lines kept by name ("COM1".."COM4"), which exist before the program
// opens them so a test can queue bytes first.
class FakeSerialPorts : public SerialPorts {
 public:
  std::unique_ptr<SerialPort> Open(std::string_view com_name, const SerialSettings& settings,
                                   std::string& error) override;
  // The line of "COM1" (or "COM1:"); made on first use.
  FakeSerialLine& Line(std::string_view com_name);
  std::shared_ptr<FakeSerialLine> SharedLine(std::string_view com_name);
  // A port that cannot be opened (Open fails with this message).
  void Refuse(std::string_view com_name, const std::string& message);
  // The port opens again (a device plugged in after a refusal).
  void Admit(std::string_view com_name);

 private:
  std::map<std::string, std::shared_ptr<FakeSerialLine>> lines_;
  std::map<std::string, std::string> refused_;
};

// "COM1" for "com1:", "COM1", " Com1 "; the text upper-cased without its colon otherwise.
std::string NormalComName(std::string_view name);

}  // namespace platform
