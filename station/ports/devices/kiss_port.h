// A KISS TNC behind the text-mode TNC the station talks to ("--port COM1=kiss:/dev/ttyUSB0"
// or "kiss-tcp:HOST:PORT"). The station's side is the stand-in TNC's command and converse
// engine: the commands it sends (MYCALL, UNPROTO, MYA, ...) are taken with a "cmd:" prompt,
// control-C enters command mode, and every line written in converse mode leaves as an AX.25
// UI frame from MYCALL to the UNPROTO destination by the UNPROTO path (on KISS port 1 after a
// dual-port TNC's HF prefix, port 0 otherwise). The radio side is KISS: every UI frame heard,
// on either port, becomes the monitor line a text TNC prints for it.
#pragma once

#include <memory>
#include <string>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/ports/devices/kiss_frame.h"
#include "station/ports/devices/sim_tnc.h"

namespace links {

class KissTncPort : public platform::SerialPort {
 public:
  // `line` carries the KISS bytes (a tty or a TCP connection); `kind` is "kiss" or "kiss-tcp".
  KissTncPort(std::unique_ptr<platform::SerialPort> line, std::string kind,
              const platform::SerialSettings& settings, platform::Clock& clock);

  std::string Name() const override { return line_->Name(); }
  bool IsOpen() const override { return line_->IsOpen(); }
  std::size_t Waiting() override;
  std::string Read(std::size_t n) override;
  void Write(std::string_view bytes) override;
  void SetDtr(bool on) override { line_->SetDtr(on); }
  void SetRts(bool on) override { line_->SetRts(on); }
  bool Dsr() override { return line_->Dsr(); }
  platform::SerialFault TakeFault() override;
  std::string TakeNotice() override;
  std::optional<platform::LinkDown> Down() override;
  std::vector<std::string> LinkReport() override { return {counts_.Summary()}; }
  void Hangup() override { line_->Hangup(); }
  // The KISS line's own wake, and the engine's next reply.
  platform::PortWake Wake() override;

  const FrameCounts& Counts() const { return counts_; }
  tncsim::SimTnc& Engine() { return engine_; }

 private:
  void Pull();
  void SendPackets();

  std::unique_ptr<platform::SerialPort> line_;
  std::string kind_;
  std::size_t buffer_size_;
  platform::Clock& clock_;
  tncsim::SimTnc engine_;
  KissDecoder decoder_;
  FrameCounts counts_;
  std::string received_;
  std::string notice_;
  bool was_open_;
  platform::SerialFault fault_ = platform::SerialFault::kNone;
};

}  // namespace links
