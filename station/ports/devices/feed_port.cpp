/*
 * Makes a line-based feed server look like a TNC to the station. Pull does the receiving work: it
 * reads the connection, splits the bytes into lines, keeps the "#" lines aside and queues the
 * others in received_ together with the replies of the TNC engine. Waiting, Wake and a Read that
 * lacks bytes run Pull, so the login, the keepalive answers and the silence check advance only
 * while the station polls. Write goes the other way, through the engine, whose finished packets
 * become lines for the server.
 */
#include "station/ports/devices/feed_port.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

namespace links {
namespace {

// Serves as two limits: how much one Pull reads before it stops, and how long a line without its
// end may grow.
constexpr std::size_t kLongestLine = 4096;

tncsim::SimOptions EngineOptions(const platform::SerialSettings& settings) {
  tncsim::SimOptions options;
  options.baud = settings.baud;
  return options;
}

std::string Lower(std::string_view text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Looks for the word anywhere and in any case, so "# keepalive 14:20:00" and "#KeepAlive" both
// count.
bool IsKeepAlive(std::string_view comment) {
  return Lower(comment).find("keepalive") != std::string::npos;
}

}  // namespace

// The first comma ends the address, so a filter may hold commas itself: "host:100,filter=a,b"
// gives the filter "a,b". The last colon separates the port, whose text is not checked to be a
// number.
std::optional<FeedDevice> ParseFeedDevice(const std::string& text, std::string& error) {
  FeedDevice device;
  const std::size_t comma = text.find(',');
  device.host_port = text.substr(0, comma);
  const std::size_t colon = device.host_port.rfind(':');
  // Refuses a missing colon, an empty host (":100") and an empty port ("host:").
  if (colon == std::string::npos || colon == 0 || colon + 1 >= device.host_port.size()) {
    error = "feed: needs HOST:PORT, not \"" + device.host_port + "\"";
    return std::nullopt;
  }
  if (comma != std::string::npos) {
    const std::string option = text.substr(comma + 1);
    // "filter=" is 7 characters long, so an option of just that size has no text and is refused.
    if (!option.starts_with("filter=") || option.size() == 7) {
      error = "unknown feed option \"" + option + "\" (known: filter=TEXT)";
      return std::nullopt;
    }
    device.filter = option.substr(7);
  }
  return device;
}

std::string AreaFilter(const platform::StationArea& area) {
  char text[64];
  // The sign of the range is dropped and the value rounded to whole kilometres. 150.4 becomes 150,
  // and 0.4, which rounds to 0, is sent as 1.
  const long range = std::lround(std::fabs(area.range_km));
  std::snprintf(text, sizeof text, "r/%.1f/%.1f/%ld", area.latitude_deg, area.longitude_east_deg,
                range < 1 ? 1 : range);
  return text;
}

std::string LoginLine(const std::string& callsign, const std::string& passcode,
                      const std::string& version, const std::string& filter) {
  std::string line = "user " + callsign + " pass " + (passcode.empty() ? "-1" : passcode) +
                     " vers kova " + version;
  if (!filter.empty()) line += " filter " + filter;
  return line;
}

FeedPort::FeedPort(std::unique_ptr<platform::SerialPort> connection, FeedDevice device,
                   std::string passcode, std::string version,
                   const platform::SerialSettings& settings, platform::Clock& clock)
    : connection_(std::move(connection)),
      device_(std::move(device)),
      passcode_(std::move(passcode)),
      version_(std::move(version)),
      buffer_size_(settings.buffer_size),
      clock_(clock),
      engine_(EngineOptions(settings), nullptr) {
  if (connection_->IsOpen()) NewConnection();
  // Recorded here so that the first Pull does not take a connection that was already open for a
  // new one.
  was_open_ = connection_->IsOpen();
}

// Forgets what belonged to the old connection, including its half-received line, and starts both
// timers now, so a server that never sends anything still runs into the silence limit. Lines
// already queued for the station stay.
void FeedPort::NewConnection() {
  logged_in_ = false;
  banner_seen_ = false;
  partial_.clear();
  connected_s_ = Now();
  last_heard_s_ = connected_s_;
}

void FeedPort::Comment(const std::string& line) {
  comments_.push_back(line);
  while (comments_.size() > kFeedCommentsKept) comments_.pop_front();
  // A keepalive returns before banner_seen_ is set: it is answered, but does not bring on the
  // login as other "#" lines do.
  if (IsKeepAlive(line)) {
    connection_->Write("#keepalive\r\n");
    return;
  }
  banner_seen_ = true;
}

void FeedPort::TakeLine(std::string line) {
  // A carriage return inside a line would end it for the station's line reader, and what
  // followed could pass for a line of its own with any sender's header.
  line = line.substr(0, line.find('\r'));
  // A line with only its line end is empty after the cut above and is not counted.
  if (line.empty()) return;
  if (line.front() == '#') {
    Comment(line);
    return;
  }
  ++lines_heard_;
  // Lines are queued whole, each ended by the single carriage return the station's reader expects.
  received_ += line + "\r";
}

// The login needs the callsign, which the station gives with MYCALL when it initialises the
// "TNC"; it goes out at the banner, or a few seconds after connecting without one.
void FeedPort::TryLogin(bool banner_seen) {
  if (logged_in_ || !connection_->IsOpen()) return;
  const std::string& call = engine_.MyCall();
  // Nothing is marked as done here, so each later Pull tries again until the station has given a
  // callsign.
  if (call.empty() || call == "NOCALL") return;
  if (!banner_seen && std::fabs(Now() - connected_s_) < kFeedBannerWait_s) return;
  std::string filter = device_.filter;
  // A filter from the device text wins over the station's area; with neither, the login carries no
  // filter. The area is read only at this moment, so a later change takes effect with the next
  // login.
  if (filter.empty() && area_) filter = AreaFilter(*area_);
  connection_->Write(LoginLine(call, passcode_, version_, filter) + "\r\n");
  // Means that the login line was sent. The server's answer is kept as a comment and is not
  // consulted.
  logged_in_ = true;
}

// The order matters: read, notice a new connection, split lines, log in, check the silence, then
// add the engine's replies.
void FeedPort::Pull() {
  std::string bytes;
  while (const std::size_t n = connection_->Waiting()) {
    bytes += connection_->Read(n);
    // Bounds the work of one call when the server sends without pause; Wake asks for the rest at
    // once.
    if (bytes.size() > kLongestLine) break;
  }
  const bool open = connection_->IsOpen();
  // Runs before the new bytes join partial_, because NewConnection clears it and would otherwise
  // discard a banner that came with the connection.
  if (open && !was_open_) NewConnection();
  was_open_ = open;
  // Any byte counts as a sign of life, even a keepalive or part of a line.
  if (!bytes.empty()) last_heard_s_ = Now();
  partial_ += bytes;
  std::size_t start = 0;
  for (std::size_t nl = partial_.find('\n'); nl != std::string::npos;
       nl = partial_.find('\n', start)) {
    TakeLine(partial_.substr(start, nl - start));
    start = nl + 1;
  }
  // What follows the last line feed waits for the next Pull: "ab\ncd" hands on "ab" and keeps
  // "cd".
  partial_.erase(0, start);
  if (partial_.size() > kLongestLine) partial_.clear();  // no line end in sight
  // Comes after the lines are handled, so a banner read in this call is answered in this call.
  TryLogin(banner_seen_);
  if (open && std::fabs(Now() - last_heard_s_) > kFeedSilence_s) {
    notice_ = Name() + " feed server silent for 2 minutes: connecting again";
    connection_->Hangup();
  }
  received_ += engine_.TakeOutput(Now());
  // The oldest bytes go first: with a size of 1000 and 1200 bytes queued, the first 200 are
  // dropped. A size of 0 means no limit. The fault stays set until TakeFault collects it.
  if (buffer_size_ > 0 && received_.size() > buffer_size_) {
    received_.erase(0, received_.size() - buffer_size_);
    fault_ = platform::SerialFault::kOverflow;
  }
}

// Gives the shortest time until something must be done. If the server was last heard at 1000 s and
// it is now 1090 s, the silence limit at 1120 s is 30 s ahead.
platform::PortWake FeedPort::Wake() {
  Pull();
  platform::PortWake wake = connection_->Wake();
  const double now = Now();
  double due = std::min(wake.due_in_s, engine_.SecondsToNextOutput(now));
  // Only times still ahead: what was due has just been done by Pull (or cannot be, as a login
  // without a callsign).
  const auto ahead = [&](double at_s) {
    if (at_s > now) due = std::min(due, at_s - now);
  };
  if (connection_->IsOpen()) {
    ahead(last_heard_s_ + kFeedSilence_s);
    if (!logged_in_) ahead(connected_s_ + kFeedBannerWait_s);
  }
  if (connection_->Waiting() > 0) due = 0;  // more than one look takes: the rest now
  wake.due_in_s = due;
  return wake;
}

std::size_t FeedPort::Waiting() {
  Pull();
  return received_.size();
}

// May return fewer than n bytes; the caller gets what is there.
std::string FeedPort::Read(std::size_t n) {
  if (received_.size() < n) Pull();
  std::string out = received_.substr(0, n);
  received_.erase(0, out.size());
  return out;
}

void FeedPort::Write(std::string_view bytes) {
  // The engine takes commands for itself, among them MYCALL, whose value TryLogin reads. Only what
  // it releases as packets can reach the server.
  engine_.Receive(bytes, Now());
  for (const tncsim::SentPacket& packet : engine_.TakeSent()) {
    // A line break inside the text would make a second line with a header of its own.
    if (!HasPasscode() || !logged_in_ || packet.text.find_first_of("\r\n") != std::string::npos) {
      // A packet that cannot go out now is counted and dropped; it is not held for a later login.
      ++not_sent_;
      continue;
    }
    connection_->Write(packet.source + ">" + packet.destination + ",TCPIP*:" + packet.text +
                       "\r\n");
    ++sent_;
  }
}

platform::SerialFault FeedPort::TakeFault() {
  const platform::SerialFault fault = connection_->TakeFault();
  // The half line will never be completed, and clearing the login makes Write drop packets until
  // the next one.
  if (fault == platform::SerialFault::kVanished) {
    partial_.clear();
    logged_in_ = false;
  }
  // Taken and cleared even when the connection's own fault is the one returned.
  const platform::SerialFault own = std::exchange(fault_, platform::SerialFault::kNone);
  return fault != platform::SerialFault::kNone ? fault : own;
}

std::string FeedPort::TakeNotice() {
  std::string text = connection_->TakeNotice();
  if (!notice_.empty()) text += (text.empty() ? "" : "; ") + std::exchange(notice_, {});
  return text;
}

std::optional<platform::LinkDown> FeedPort::Down() {
  std::optional<platform::LinkDown> down = connection_->Down();
  if (down) down->kind = "feed";
  return down;
}

std::vector<std::string> FeedPort::LinkReport() {
  std::vector<std::string> lines;
  lines.push_back("Feed " + device_.host_port + ": " +
                  (logged_in_ ? "logged in" : "not logged in") + ", passcode " +
                  (HasPasscode() ? "set" : "-1 (receive only)") + ", " +
                  std::to_string(lines_heard_) + " lines heard, " + std::to_string(sent_) +
                  " sent, " + std::to_string(not_sent_) + " not sent");
  for (const std::string& comment : comments_) lines.push_back(comment);
  return lines;
}

}  // namespace links
