/*
 * Plays timed text records back as if they arrived on a serial port. Open looks up the port's
 * device; one with the tablet scheme has its file parsed into clicks for a simulated port, and the
 * others go to the inner ports. The port runs no timer: a call to Waiting or Read moves the clicks
 * now due into the buffer.
 */
#include "editor/sim/sim_tablet.h"

#include "common/basic_string.h"
#include "common/number_text.h"
#include "common/text_lines.h"

namespace editor {

std::vector<TabletClick> ParseTabletFile(std::string_view text, std::string& error) {
  std::vector<TabletClick> clicks;
  int number = 0;
  for (std::string_view line : common::SplitTextLines(text)) {
    ++number;
    line = common::Trim(line);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t blank = line.find(' ');
    const auto delay = common::ParseWholeNumber(line.substr(0, blank));
    if (!delay || *delay < 0 || blank == std::string_view::npos) {
      error = "tablet file line " + std::to_string(number) + ": not DELAY RECORD";
      // One bad line rejects the whole file, so the clicks read before it are not returned.
      return {};
    }
    clicks.push_back({*delay, std::string(common::Trim(line.substr(blank + 1)))});
  }
  return clicks;
}

SimTabletPort::SimTabletPort(std::string name, std::vector<TabletClick> clicks,
                             platform::Clock& clock)
    : name_(std::move(name)), clicks_(std::move(clicks)), clock_(clock) {
  opened_ = clock_.SecondsSinceMidnight();
  if (!clicks_.empty()) next_at_ = clicks_.front().delay_s;
}

double SimTabletPort::Now() const {
  double t = clock_.SecondsSinceMidnight() - opened_;
  // The clock starts again at midnight: opened at 86390 and read at 5, the difference of -86385
  // becomes 15 seconds.
  if (t < 0) t += 86400;
  return t;
}

std::size_t SimTabletPort::Waiting() {
  const double now = Now();
  while (next_ < clicks_.size() && now >= next_at_) {
    buffer_ += clicks_[next_].record + "\r\n";
    // Delays add up from the time a click was due, not from the poll. Delays of 2 and 3 fall due
    // at 2 and 5, and a first poll at 6 delivers both.
    if (++next_ < clicks_.size()) next_at_ += clicks_[next_].delay_s;
  }
  return buffer_.size();
}

std::string SimTabletPort::Read(std::size_t n) {
  Waiting();
  std::string out = buffer_.substr(0, n);
  buffer_.erase(0, out.size());
  return out;
}

std::unique_ptr<platform::SerialPort> TabletSerialPorts::Open(
    std::string_view com_name, const platform::SerialSettings& settings, std::string& error) {
  const std::string device = mapping_ != nullptr ? mapping_->Device(com_name) : std::string();
  if (!device.starts_with(kSimTabletScheme)) return inner_.Open(com_name, settings, error);
  const std::string file = device.substr(kSimTabletScheme.size());
  const std::optional<std::string> text = files_.ReadFile(file);
  if (!text) {
    error = "cannot read the tablet file " + file;
    return nullptr;
  }
  std::vector<TabletClick> clicks = ParseTabletFile(*text, error);
  // The parser sets `error` only on failure, so `error` must be empty when Open is called or a
  // good file is turned down.
  if (!error.empty()) return nullptr;
  std::string name(common::Trim(com_name));
  if (!name.ends_with(':')) name += ':';
  return std::make_unique<SimTabletPort>(common::Upper(name), std::move(clicks), clock_);
}

}  // namespace editor
