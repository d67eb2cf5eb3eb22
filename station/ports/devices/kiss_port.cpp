/*
 * Joins a text-mode TNC engine to a line that carries KISS frames, so callers read and write plain
 * TNC text. Inbound, Pull turns the line's bytes into frames and then into monitor lines in
 * received_, adds the engine's own output, and Read hands that text out. Outbound, Write feeds the
 * engine and SendPackets frames the packets it releases. Bytes move only when a caller asks,
 * through Waiting, Read, Wake or Write.
 */
#include "station/ports/devices/kiss_port.h"

#include <algorithm>

#include <utility>

namespace links {
namespace {

tncsim::SimOptions EngineOptions(const platform::SerialSettings& settings) {
  tncsim::SimOptions options;
  options.baud = settings.baud;
  return options;
}

}  // namespace

// was_open_ asks the member line_, since the parameter is null after the move; this relies on
// line_ being declared before was_open_.
KissTncPort::KissTncPort(std::unique_ptr<platform::SerialPort> line, std::string kind,
                         const platform::SerialSettings& settings, platform::Clock& clock)
    : line_(std::move(line)),
      kind_(std::move(kind)),
      buffer_size_(settings.buffer_size),
      clock_(clock),
      engine_(EngineOptions(settings), nullptr),
      was_open_(line_->IsOpen()) {}

void KissTncPort::Pull() {
  std::string bytes;
  while (const std::size_t n = line_->Waiting()) {
    bytes += line_->Read(n);
    // kMaxFrameBytes is 329, so the loop stops once it holds more than 1316 bytes and a busy line
    // cannot keep the caller here.
    if (bytes.size() > 4 * kMaxFrameBytes) break;  // the rest on the next look
  }
  const bool open = line_->IsOpen();
  // Half a frame of a connection that went away is not the start of the next one.
  if (open != was_open_) decoder_.Reset();
  was_open_ = open;
  std::vector<KissFrame> frames;
  decoder_.Feed(bytes, frames);
  for (const KissFrame& frame : frames) {
    if (const std::optional<std::string> line = MonitorLineOf(frame, counts_)) {
      received_ += *line + "\r";
    }
  }
  received_ += engine_.TakeOutput(clock_.SecondsSinceMidnight());
  // The oldest text goes first: with a limit of 1000 and 1200 bytes held, the first 200 are
  // erased, which can cut a line in two. A limit of 0 means no limit.
  if (buffer_size_ > 0 && received_.size() > buffer_size_) {
    received_.erase(0, received_.size() - buffer_size_);
    fault_ = platform::SerialFault::kOverflow;
  }
}

platform::PortWake KissTncPort::Wake() {
  Pull();
  platform::PortWake wake = line_->Wake();
  wake.due_in_s =
      std::min(wake.due_in_s, engine_.SecondsToNextOutput(clock_.SecondsSinceMidnight()));
  if (line_->Waiting() > 0) wake.due_in_s = 0;  // more than one look takes: the rest now
  return wake;
}

std::size_t KissTncPort::Waiting() {
  Pull();
  return received_.size();
}

std::string KissTncPort::Read(std::size_t n) {
  if (received_.size() < n) Pull();
  std::string out = received_.substr(0, n);
  received_.erase(0, out.size());
  return out;
}

void KissTncPort::Write(std::string_view bytes) {
  // The engine's text replies stay inside it until the next Pull; its packets go out at once.
  engine_.Receive(bytes, clock_.SecondsSinceMidnight());
  SendPackets();
}

void KissTncPort::SendPackets() {
  for (const tncsim::SentPacket& packet : engine_.TakeSent()) {
    UiFrame frame;
    std::optional<Ax25Address> source = ParseAddress(packet.source);
    std::optional<Ax25Address> destination = ParseAddress(packet.destination);
    // ok guards the dereferences below. One bad hop refuses the whole packet, so it never leaves
    // with a shortened path.
    bool ok = source && destination && packet.path.size() <= kMaxDigipeaters;
    for (std::size_t i = 0; ok && i < packet.path.size(); ++i) {
      const std::optional<Ax25Address> hop = ParseAddress(packet.path[i]);
      ok = hop.has_value();
      if (ok) frame.digipeaters.push_back(*hop);
    }
    std::optional<std::string> bytes;
    if (ok) {
      frame.source = *source;
      frame.destination = *destination;
      frame.info = packet.text;
      bytes = EncodeUiFrame(frame);
    }
    if (!bytes) {
      ++counts_.unsendable;
      notice_ = Name() + " KISS: cannot send as " + packet.source + ">" + packet.destination +
                " (a callsign or path AX.25 cannot carry)";
      continue;
    }
    line_->Write(KissEncode(*bytes, packet.radio_port));
    ++counts_.sent;
  }
}

platform::SerialFault KissTncPort::TakeFault() {
  const platform::SerialFault line_fault = line_->TakeFault();
  if (line_fault == platform::SerialFault::kVanished) decoder_.Reset();
  // Taken on every call, so an overflow noted by Pull is reported at most once; a fault of the
  // line goes ahead of it.
  const platform::SerialFault own = std::exchange(fault_, platform::SerialFault::kNone);
  return line_fault != platform::SerialFault::kNone ? line_fault : own;
}

std::string KissTncPort::TakeNotice() {
  std::string text = line_->TakeNotice();
  if (!notice_.empty()) text += (text.empty() ? "" : "; ") + std::exchange(notice_, {});
  return text;
}

std::optional<platform::LinkDown> KissTncPort::Down() {
  std::optional<platform::LinkDown> down = line_->Down();
  if (down) down->kind = kind_;
  return down;
}

}  // namespace links
