/*
 * Acts out a text-mode TNC from the bytes and times its caller passes in. Receive collects typed
 * bytes into lines, and HandleLine gives them to the command or the converse handler according to
 * the current mode; what these answer goes straight to Emit or waits in delayed_. TakeOutput feeds
 * due delayed output and script lines to Emit as well, which books them one after another on a
 * single paced line, then returns the chunks whose sending has finished. Receive and TakeOutput
 * share one time line through Unwrap, which keeps it growing past midnight.
 */
#include "station/ports/devices/sim_tnc.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/basic_string.h"

namespace tncsim {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr std::size_t kMaxLine = 1024;
// Lines a long pause behind (the station sat at a prompt for a minute) are not all sent at once:
// the script picks up from now.
constexpr double kMaxPlayBacklog_s = 30;
constexpr double kEchoDelay_s = 1.0;
constexpr double kConnectDelay_s = 3.0;

// Returns the first word in upper case and leaves the trimmed remainder, in its own case, in
// `rest`, which is empty when there is no second word. `rest` is a view into the caller's text, so
// that text has to outlive it.
std::string FirstWord(std::string_view text, std::string_view& rest) {
  text = common::Trim(text);
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) {
    rest = {};
    return common::Upper(text);
  }
  rest = common::Trim(text.substr(blank + 1));
  return common::Upper(text.substr(0, blank));
}

bool IsOneOf(const std::string& word, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

// Removes the radio-port prefixes of a dual-port TNC ("|A", "~a", "|0") from the front.
std::string_view StripPortPrefixes(std::string_view text) {
  while (text.size() >= 2 && (text[0] == '|' || text[0] == '~')) text.remove_prefix(2);
  return text;
}

// The radio port the last prefix in front of a line chose: 1 for the HF port ("~a" on a KAM,
// "|0" on a PK-900/2232), 0 for the VHF port ("|A") or none.
int RadioPortOf(std::string_view text) {
  int port = 0;
  while (text.size() >= 2 && (text[0] == '|' || text[0] == '~')) {
    port = text.substr(0, 2) == "~a" || text.substr(0, 2) == "|0" ? 1 : 0;
    text.remove_prefix(2);
  }
  return port;
}

}  // namespace

SimTnc::SimTnc(SimOptions options, RecordSink record)
    : options_(std::move(options)),
      record_(std::move(record)),
      chars_per_s_(std::max(1, options_.baud) / 10.0) {
  // A script without a line to send counts as finished from the start. With loop set, an empty
  // script would otherwise make PlayUntil index past its end.
  play_done_ = std::none_of(options_.play.begin(), options_.play.end(),
                            [](const PlayItem& i) { return i.kind == PlayItem::Kind::kLine; });
}

double SimTnc::Unwrap(double seconds_since_midnight) {
  if (!started_) {
    started_ = true;
    last_raw_ = seconds_since_midnight;
    play_due_ = seconds_since_midnight;
    link_free_at_ = seconds_since_midnight;
  }
  // A fall of more than half a day is taken as midnight, a smaller step back is not. After 86399,
  // a time of 1 adds a day to the offset and gives 86401.
  if (seconds_since_midnight + kSecondsPerDay / 2 < last_raw_) wrap_offset_ += kSecondsPerDay;
  last_raw_ = seconds_since_midnight;
  return seconds_since_midnight + wrap_offset_;
}

void SimTnc::Emit(std::string bytes, double at) {
  if (bytes.empty()) return;
  // A chunk starts when the line is free, so due times in queue_ never decrease, which TakeOutput
  // and SecondsToNextOutput rely on. At 4800 baud 48 bytes take 0.1 s: asked for at 10 with the
  // line busy until 10.5, they are due at 10.6.
  const double start = std::max(at, link_free_at_);
  link_free_at_ = start + static_cast<double>(bytes.size()) / chars_per_s_;
  queue_.push_back({link_free_at_, std::move(bytes)});
}

void SimTnc::PlayUntil(double t) {
  if (play_done_) return;
  // No lines are skipped here, just the due time moves: with a line due at 100 and t at 200, it
  // goes out from 200 on.
  if (play_due_ < t - kMaxPlayBacklog_s) play_due_ = t;
  // Each line goes out when the one before it has been sent; a wait counts from then.
  while (!play_done_ && play_due_ <= t) {
    if (play_index_ >= options_.play.size()) {
      if (!options_.loop) {
        play_done_ = true;
        break;
      }
      play_index_ = 0;
    }
    const PlayItem& item = options_.play[play_index_++];
    if (item.kind == PlayItem::Kind::kWait) {
      play_due_ += item.wait_s;
    } else {
      Emit(item.line + "\r", play_due_);
      play_due_ = link_free_at_;
    }
  }
}

std::string SimTnc::TakeOutput(double seconds_since_midnight) {
  const double t = Unwrap(seconds_since_midnight);
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->due <= t) {
      // The link becomes connected when TakeOutput gets here, not by time passing alone; Receive
      // does not look at delayed_.
      if (it->connects) connected_ = true;
      Emit(std::move(it->bytes), it->due);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  PlayUntil(t);
  std::string out;
  std::size_t done = 0;
  while (done < queue_.size() && queue_[done].due <= t) out += queue_[done++].bytes;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(done));
  return out;
}

double SimTnc::SecondsToNextOutput(double seconds_since_midnight) const {
  // Zero asks for a call at once, since the script's start time is not set until Unwrap has run.
  if (!started_) return 0;
  double t = seconds_since_midnight + wrap_offset_;
  // The same midnight test as in Unwrap, applied to a local copy because this const method must
  // not move the offset.
  if (seconds_since_midnight + kSecondsPerDay / 2 < last_raw_) t += kSecondsPerDay;
  double due = std::numeric_limits<double>::infinity();
  if (!queue_.empty()) due = queue_.front().due;  // in the order the line sends them
  for (const Pending& held : delayed_) due = std::min(due, held.due);
  // For held and script output this is the moment it reaches the line, not the moment it is sent,
  // so TakeOutput may still return nothing then.
  if (!play_done_) due = std::min(due, play_due_);
  return std::max(0.0, due - t);
}

void SimTnc::Receive(std::string_view bytes, double seconds_since_midnight) {
  const double t = Unwrap(seconds_since_midnight);
  for (char c : bytes) {
    if (c == '\x03') {
      // Control-C: whatever was typed is dropped, and the prompt comes (again).
      line_ += c;
      // Recorded before the mode changes, since Record notes the mode the line was typed in.
      Record(line_, t);
      line_.clear();
      command_mode_ = true;
      Emit("\r\ncmd:", t);
      continue;
    }
    if (c == '\n') continue;
    if (c == '\r' || line_.size() >= kMaxLine) {
      std::string line = std::move(line_);
      line_.clear();
      if (echo_typing_ && command_mode_) Emit("\r\n", t);
      HandleLine(line, t);
      if (c == '\r') continue;
    }
    line_ += c;
    if (echo_typing_ && command_mode_) Emit(std::string(1, c), t);
  }
}

void SimTnc::ControlLine(std::string_view name, bool on, double t) {
  if (!record_) return;
  double since_midnight = Unwrap(t) - wrap_offset_;
  if (since_midnight < 0) since_midnight += kSecondsPerDay;
  record_(FormatControlLine(since_midnight, std::string(name) + (on ? " on" : " off")));
}

void SimTnc::Record(const std::string& line, double t) {
  if (!record_) return;
  double since_midnight = t - wrap_offset_;
  if (since_midnight < 0) since_midnight += kSecondsPerDay;
  record_(FormatRecordLine(since_midnight, command_mode_, line));
}

void SimTnc::HandleLine(const std::string& raw, double t) {
  Record(raw, t);
  // A backspace typed at the terminal takes back the character before it.
  std::string line;
  for (char c : raw) {
    if (c == '\b' || c == '\x7f') {
      if (!line.empty()) line.pop_back();
    } else {
      line += c;
    }
  }
  if (command_mode_) {
    HandleCommand(line, t);
  } else {
    HandleConverse(line, t);
  }
}

std::string SimTnc::UnprotoText() const {
  std::string text = unproto_dest_;
  for (std::size_t i = 0; i < unproto_path_.size(); ++i) {
    text += i == 0 ? " VIA " : ",";
    text += unproto_path_[i];
  }
  return text;
}

// Answers that reach the end get a fresh prompt; CONV and CONNECT with a callsign return early
// without one, because they leave command mode.
void SimTnc::HandleCommand(const std::string& line, double t) {
  std::string_view rest;
  const std::string word = FirstWord(StripPortPrefixes(line), rest);
  const std::string upper_rest = common::Upper(rest);
  std::string reply;
  if (word.empty()) {
    Emit("\r\ncmd:", t);
    return;
  }
  if (IsOneOf(word, {"CONV", "CONVERSE", "K"})) {
    command_mode_ = false;
    // The flag is never reset, so this notice comes once in the life of the object, even after a
    // disconnect.
    if (!options_.connect_call.empty() && !connect_notice_sent_) {
      connect_notice_sent_ = true;
      delayed_.push_back(
          {t + kConnectDelay_s, "*** CONNECTED to " + options_.connect_call + "\r", true});
    }
    return;
  }
  if (IsOneOf(word, {"MY", "MYC", "MYCALL"})) {
    if (rest.empty()) {
      reply = "MYCALL " + mycall_;
    } else {
      reply = "MYCALL was " + mycall_;
      mycall_ = upper_rest;
    }
  } else if (IsOneOf(word, {"MYA", "MYALIAS"})) {
    if (rest.empty()) {
      reply = "MYALIAS " + myalias_;
    } else {
      reply = "MYALIAS was " + myalias_;
      myalias_ = upper_rest;
    }
  } else if (IsOneOf(word, {"U", "UN", "UNP", "UNPROTO"})) {
    if (rest.empty()) {
      reply = "UNPROTO " + UnprotoText();
    } else {
      reply = "UNPROTO was " + UnprotoText();
      std::string_view path_text;
      // For "KOVA VIA RELAY,WIDE" the first word becomes the destination and the hops RELAY and
      // WIDE follow; VIA may be left out, and empty hops are passed over.
      unproto_dest_ = FirstWord(upper_rest, path_text);
      unproto_path_.clear();
      std::string_view via_rest;
      const std::string via = FirstWord(path_text, via_rest);
      if (via == "VIA" || via == "V") path_text = via_rest;
      std::size_t start = 0;
      std::string path(path_text);
      while (start < path.size()) {
        std::size_t comma = path.find(',', start);
        if (comma == std::string::npos) comma = path.size();
        const std::string_view hop =
            common::Trim(std::string_view(path).substr(start, comma - start));
        if (!hop.empty()) unproto_path_.emplace_back(hop);
        start = comma + 1;
      }
    }
  } else if (IsOneOf(word, {"D", "DISC", "DISCONNE", "DISCONNECT"})) {
    if (connected_) {
      connected_ = false;
      reply = "*** DISCONNECTED";
    } else {
      reply = "Not while disconnected";
    }
  } else if (IsOneOf(word, {"C", "CONNECT"}) && !rest.empty()) {
    command_mode_ = false;
    delayed_.push_back({t + kConnectDelay_s, "*** CONNECTED to " + upper_rest + "\r", true});
    return;
  } else if (word.empty() || !(word[0] >= 'A' && word[0] <= 'Z')) {
    reply = "?EH";
  } else {
    if (word == "ECHO") echo_typing_ = upper_rest.starts_with("ON");
    // An unknown keyword starts as OFF: a first "MONITOR ON" answers "MONITOR was OFF", and
    // "MONITOR" then shows ON. Abbreviations are kept as keywords of their own.
    auto [it, fresh] = parameters_.try_emplace(word, "OFF");
    if (rest.empty()) {
      reply = word + " " + it->second;
    } else {
      reply = word + " was " + it->second;
      it->second = upper_rest;
    }
    (void)fresh;
  }
  Emit(reply + "\r\ncmd:", t);
}

void SimTnc::HandleConverse(const std::string& line, double t) {
  const std::string text(StripPortPrefixes(line));
  if (text.empty() || connected_) return;
  std::string header = mycall_ + ">" + unproto_dest_;
  std::string echoed = header;
  for (std::size_t i = 0; i < unproto_path_.size(); ++i) {
    header += "," + unproto_path_[i];
    echoed += "," + unproto_path_[i] + (i == 0 ? "*" : "");
  }
  transmitted_.push_back(header + ":" + text);
  sent_.push_back({mycall_, unproto_dest_, unproto_path_, text, RadioPortOf(line)});
  // Without a path there is no digipeater to repeat the packet, so nothing is heard back.
  if (options_.echo && !unproto_path_.empty()) {
    delayed_.push_back({t + kEchoDelay_s, echoed + ":" + text + "\r"});
  }
}

}  // namespace tncsim
