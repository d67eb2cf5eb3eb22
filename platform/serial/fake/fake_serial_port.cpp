/*
 * Plays a serial device in memory, so that a program can use a port while a test works the other
 * end. Both ends hold the same line object: the test queues bytes and raises faults on it, and the
 * port moves those bytes into its own bounded buffer when it is polled or read. Ports find their
 * line by normalised name, so a line filled before the program opens it is the one the opened port
 * reads.
 */
#include "platform/serial/fake/fake_serial_port.h"

#include <algorithm>

namespace platform {

// The early return keeps one disappearance to one fault and one notice, however often it is
// called.
void FakeSerialLine::Vanish() {
  if (!open) return;
  open = false;
  faults.push_back(SerialFault::kVanished);
  notices.push_back("device is gone; it is reopened when it comes back");
}

void FakeSerialLine::Return() {
  if (open) return;
  open = true;
  notices.push_back("device is back");
}

// A size of 0 is raised to 1, so the buffer can hold at least one byte.
FakeSerialPort::FakeSerialPort(std::string name, const SerialSettings& settings,
                               std::shared_ptr<FakeSerialLine> line)
    : name_(std::move(name)),
      buffer_size_(std::max<std::size_t>(1, settings.buffer_size)),
      line_(std::move(line)) {
  line_->settings = settings;
  ++line_->opens;
}

// While the line is closed, queued bytes stay on it and arrive after Return. On overflow the
// newest bytes are kept: with a limit of 4, "abcdef" leaves "cdef".
void FakeSerialPort::Pull() {
  if (!line_->open || line_->incoming.empty()) return;
  buffer_ += line_->incoming;
  line_->incoming.clear();
  if (buffer_.size() > buffer_size_) {
    buffer_.erase(0, buffer_.size() - buffer_size_);
    fault_ = SerialFault::kOverflow;
  }
}

std::size_t FakeSerialPort::Waiting() {
  Pull();
  return buffer_.size();
}

std::string FakeSerialPort::Read(std::size_t n) {
  Pull();
  const std::size_t take = std::min(n, buffer_.size());
  std::string out = buffer_.substr(0, take);
  buffer_.erase(0, take);
  return out;
}

void FakeSerialPort::Write(std::string_view bytes) {
  if (line_->open) line_->written.append(bytes);
}

void FakeSerialPort::NoLinesNotice() {
  if (told_no_lines_) return;
  told_no_lines_ = true;
  line_->notices.push_back(name_ + " has no modem-control lines; DTR, RTS and DSR are ignored");
}

void FakeSerialPort::SetDtr(bool on) {
  if (!line_->modem_lines) return NoLinesNotice();
  line_->dtr = on;
}

void FakeSerialPort::SetRts(bool on) {
  if (!line_->modem_lines) return NoLinesNotice();
  line_->rts = on;
}

bool FakeSerialPort::Dsr() {
  if (!line_->modem_lines) {
    NoLinesNotice();
    return true;
  }
  return line_->dsr;
}

// Line faults go out first, one per call; an overflow waits in fault_ until that queue is empty.
SerialFault FakeSerialPort::TakeFault() {
  if (!line_->faults.empty()) {
    const SerialFault f = line_->faults.front();
    line_->faults.pop_front();
    return f;
  }
  const SerialFault f = fault_;
  fault_ = SerialFault::kNone;
  return f;
}

std::string FakeSerialPort::TakeNotice() {
  if (line_->notices.empty()) return {};
  std::string n = line_->notices.front();
  line_->notices.pop_front();
  return n;
}

// Blanks are dropped anywhere in the name, but just one trailing colon.
std::string NormalComName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == ' ' || c == '\t') continue;
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  if (!out.empty() && out.back() == ':') out.pop_back();
  return out;
}

std::shared_ptr<FakeSerialLine> FakeSerialPorts::SharedLine(std::string_view com_name) {
  // Indexing the map inserts a null pointer for a new name, which the next line fills.
  auto& line = lines_[NormalComName(com_name)];
  if (!line) line = std::make_shared<FakeSerialLine>();
  return line;
}

FakeSerialLine& FakeSerialPorts::Line(std::string_view com_name) {
  return *SharedLine(com_name);
}

void FakeSerialPorts::Refuse(std::string_view com_name, const std::string& message) {
  refused_[NormalComName(com_name)] = message;
}

void FakeSerialPorts::Admit(std::string_view com_name) {
  refused_.erase(NormalComName(com_name));
}

std::unique_ptr<SerialPort> FakeSerialPorts::Open(std::string_view com_name,
                                                  const SerialSettings& settings,
                                                  std::string& error) {
  const std::string key = NormalComName(com_name);
  // Checked before SharedLine, so a refused open neither makes a line nor raises its open count.
  if (const auto it = refused_.find(key); it != refused_.end()) {
    error = it->second;
    return nullptr;
  }
  return std::make_unique<FakeSerialPort>(key + ":", settings, SharedLine(key));
}

}  // namespace platform
