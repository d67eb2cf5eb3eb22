/*
 * Plays scripted lines to a client and records what the client sends, for a KISS TNC and for a
 * feed server. Both take time as an argument and share NextLine, which walks the play with a
 * position and a due time kept by the caller. Receive handles input as it comes, and TakeOutput
 * collects whatever is due. The feed server holds its play back until a login line has arrived.
 */
#include "station/ports/devices/peer_sims.h"

#include <cstdio>
#include <sstream>

namespace tncsim {
namespace {

// The next play item due by `t`: a line, or nothing; waits move `due` on.
const PlayItem* NextLine(const std::vector<PlayItem>& play, bool loop, std::size_t& next,
                         double& due, double t) {
  // Only waits move due, so successive lines come out at the same t. With due at 100, the play "A,
  // wait 5, B" gives A at t=100, then nothing until t=105. Waits add to due, not to t, so a late
  // call does not shift the rest.
  while (due <= t) {
    if (next >= play.size()) {
      if (!loop || play.empty()) return nullptr;
      next = 0;
    }
    const PlayItem& item = play[next++];
    if (item.kind == PlayItem::Kind::kWait) {
      due += item.wait_s;
      continue;
    }
    return &item;
  }
  return nullptr;
}

}  // namespace

KissSim::KissSim(std::vector<PlayItem> play, bool loop, SimTnc::RecordSink record)
    : play_(std::move(play)), loop_(loop), record_(std::move(record)) {}

void KissSim::Receive(std::string_view bytes, double t) {
  std::vector<links::KissFrame> frames;
  decoder_.Feed(bytes, frames);
  for (const links::KissFrame& frame : frames) {
    // Fresh counts for each frame, so the malformed total below speaks of this frame alone.
    links::FrameCounts counts;
    const std::optional<std::string> line = links::MonitorLineOf(frame, counts);
    if (!record_) continue;
    if (line) {
      record_(FormatTaggedLine(t, "kiss", *line));
      // The frame's bytes too, for a test that decodes them with its own reader.
      std::string hex;
      for (const char c : frame.payload) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(c));
        hex += two;
      }
      record_(FormatTaggedLine(t, "kiss-hex", hex));
    } else if (counts.MalformedTotal() > 0) {
      record_(FormatTaggedLine(t, "kiss-bad", frame.payload));
    } else {
      record_(FormatTaggedLine(t, "kiss-other", frame.payload));
    }
  }
}

std::string KissSim::TakeOutput(double t) {
  // The negative start value means not begun: the first call sets the play's zero point.
  if (due_ < 0) due_ = t;
  std::string out;
  while (const PlayItem* item = NextLine(play_, loop_, next_, due_, t)) {
    const std::optional<links::UiFrame> frame = links::ParseMonitorLine(item->line);
    const std::optional<std::string> bytes = frame ? links::EncodeUiFrame(*frame) : std::nullopt;
    out += links::KissEncode(bytes ? *bytes : item->line);
  }
  return out;
}

FeedSim::FeedSim(FeedSimOptions options, SimTnc::RecordSink record)
    : options_(std::move(options)), record_(std::move(record)) {}

void FeedSim::Connected(double t) {
  // Login state and half a line belong to the old connection and are dropped. next_ stays, so a
  // later client continues the play where it stood.
  partial_.clear();
  out_ = "# kovasim feed server\r\n";
  logged_in_ = false;
  verified_ = false;
  keepalive_due_ = t + options_.keepalive_s;
}

void FeedSim::Line(const std::string& line, double t) {
  if (line.empty()) return;
  if (!logged_in_ && line.starts_with("user ")) {
    std::istringstream words(line);
    std::string user, call, pass, passcode;
    words >> user >> call >> pass >> passcode;
    logged_in_ = true;
    // Words missing from the login line stay empty, so "user KOVA pass" is answered as unverified.
    verified_ = pass == "pass" && !options_.passcode.empty() && passcode == options_.passcode;
    out_ +=
        "# logresp " + call + (verified_ ? " verified" : " unverified") + ", server KOVASIM\r\n";
    // Waits in the play count from the login, not from the connection.
    due_ = t;
    if (record_) record_(FormatTaggedLine(t, "login", line));
    return;
  }
  if (!record_) return;
  if (line.front() == '#') {
    record_(FormatTaggedLine(t, "comment", line));
  } else {
    record_(FormatTaggedLine(t, verified_ ? "packet" : "dropped", line));
  }
}

void FeedSim::Receive(std::string_view bytes, double t) {
  partial_ += bytes;
  std::size_t start = 0;
  for (std::size_t nl = partial_.find('\n'); nl != std::string::npos;
       nl = partial_.find('\n', start)) {
    std::string line = partial_.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Line(line, t);
    start = nl + 1;
  }
  // Keeps the unfinished tail: "a\r\nb" hands on "a" and leaves "b" for the next bytes.
  partial_.erase(0, start);
  if (partial_.size() > 4096) partial_.clear();
}

std::string FeedSim::TakeOutput(double t) {
  std::string out = std::move(out_);
  out_.clear();
  if (logged_in_) {
    while (const PlayItem* item = NextLine(options_.play, options_.loop, next_, due_, t)) {
      out += item->line + "\r\n";
    }
  }
  // Sent before login too; an interval of 0 or less turns it off.
  if (options_.keepalive_s > 0 && t >= keepalive_due_) {
    keepalive_due_ = t + options_.keepalive_s;
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "# keepalive %.0f\r\n", t);
    out += stamp;
  }
  return out;
}

}  // namespace tncsim
