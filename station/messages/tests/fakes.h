// Small fakes of the screen, the TNC link, the clock and the services, shared by the message
// and transmit tests. They keep what they were given so tests can look.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "common/basic_string.h"
#include "platform/clock/clock.h"
#include "station/messages/message_env.h"
#include "station/messages/station_io.h"

namespace station::testing {

// A clock that moves only when told to: t holds the seconds of the day and Now builds the time of
// day from it, taking the calendar date from date. At t = 36065 it reads 10:01:05. Waiting costs
// no real time, and Wait and Idle advance t alone, leaving the date as it was.
class FakeClock : public platform::Clock {
 public:
  double t = 36000;  // 10:00:00
  platform::DateTime date{2026, 12, 22, 10, 0, 0};
  double SecondsSinceMidnight() override { return t; }
  platform::DateTime Now() override {
    platform::DateTime d = date;
    d.hour = static_cast<int>(t / 3600);
    d.minute = static_cast<int>(t / 60) % 60;
    d.second = t - d.hour * 3600 - d.minute * 60;
    return d;
  }
  void Set(const platform::DateTime& when) override {
    date = when;
    t = when.hour * 3600 + when.minute * 60 + when.second;
  }
  void Wait(double seconds) override { t += seconds; }
  // The small step lets a loop that idles until a deadline come to its end.
  void Idle() override { t += 0.01; }
};

// A scripted screen: questions take their answers from queues, texts are recorded by kind, and
// PrintAt keeps the character rows so that Row can read them back. Boxes and lines are ignored.
// With the defaults, display "MAP" and mode 9, the erase and kill steps refuse to delete, except
// for the send command, until a test sets display to "MSGS" or lowers mode to 2.
class FakeScreen : public OperatorScreen {
 public:
  // Composing with the send command takes two answers, addressee and text; a reply with a default
  // addressee takes the text only. Copying an earlier entry by its digit takes one more.
  std::deque<std::string> answers;  // typed answers for AskLine, in order
  std::deque<std::string> keys;     // answers for AskKey
  std::vector<std::string> prompts, notices, warnings, long_messages, short_messages, menus;
  std::vector<int> alerts;
  std::map<int, std::string> rows;
  std::string display = "MAP";
  int rows_in_use = 25;
  bool text_mode = false;
  int mode = 9;

  void ShowLongMessage(std::string_view text, int) override { long_messages.emplace_back(text); }
  void ShowShortMessage(std::string_view text, int) override { short_messages.emplace_back(text); }
  void ShowStatusWarning(std::string_view text, int) override { warnings.emplace_back(text); }
  // The default for typed belongs to the base class declaration, so a call made directly on a
  // FakeScreen must pass both arguments. With no answers left it acts like an empty entry.
  std::string AskLine(std::string_view prompt, std::string* typed) override {
    prompts.emplace_back(prompt);
    std::string answer;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (typed) *typed = answer;
    return common::Upper(answer);
  }
  void ShowNotice(std::string_view text) override { notices.emplace_back(text); }
  std::string AskKey(std::string_view menu) override {
    menus.emplace_back(menu);
    std::string k;
    if (!keys.empty()) {
      k = keys.front();
      keys.pop_front();
    }
    return common::Upper(k);
  }
  void Alert(int n) override { alerts.push_back(n); }
  void ClearScreen() override { rows.clear(); }
  void PrintAt(int row, int column, std::string_view text) override {
    std::string& line = rows[row];
    line = common::PadRight(line, 80);
    // Columns count from 1 and text past column 80 is cut, while characters printed earlier
    // outside the new text remain.
    for (size_t i = 0; i < text.size() && column - 1 + static_cast<int>(i) < 80; ++i) {
      line[static_cast<size_t>(column - 1) + i] = text[i];
    }
  }
  void FilledBox(double, double, double, double, int) override {}
  void BoxOutline(double, double, double, double, int) override {}
  void Line(double, double, double, double, int) override {}
  void DrawStatusLine() override {}
  void DrawDeviceLine() override {}
  int Rows() const override { return rows_in_use; }
  double RowHeight() const override { return 14; }
  bool TextMode() const override { return text_mode; }
  int ScreenMode() const override { return mode; }
  std::string DisplayName() const override { return display; }
  void SetDisplayName(std::string_view name) override { display = name; }
  // Trailing blanks are removed, so a blanked row and a row never printed both read as "".
  std::string Row(int r) const {
    auto it = rows.find(r);
    return it == rows.end() ? std::string() : std::string(common::TrimRight(it->second));
  }
};

struct SentLine {
  double t;
  int kind;  // 0 = written raw, 1/2 = SendPacketLine kind
  std::string text;
  // Compares the time exactly as well, so an expected line needs the very clock value at which it
  // was sent.
  bool operator==(const SentLine&) const = default;
};

// Records everything sent to the TNC in one list, stamped with the fake clock, so tests can check
// order and timing together. The delays move that same clock, which must outlive the link.
class FakeLink : public AirLink {
 public:
  explicit FakeLink(FakeClock& clock) : clock_(clock) {}
  std::vector<SentLine> sent;
  std::deque<std::string> replies;
  int inits = 0, refreshes = 0, discards = 0;
  // Lies before any time of day, so nothing seems to have been transmitted just now when a test
  // starts.
  double last_transmit = -100;

  void SendPacketLine(int kind, std::string_view text) override {
    // Trailing blanks are dropped, so expected texts need no padding; Write keeps its bytes
    // unchanged.
    sent.push_back({clock_.t, kind, std::string(common::TrimRight(text))});
    last_transmit = clock_.t;
  }
  void Write(std::string_view bytes) override { sent.push_back({clock_.t, 0, std::string(bytes)}); }
  std::string ReadLine(double) override {
    // An empty queue stands for a timeout, but the clock does not move.
    if (replies.empty()) return {};
    std::string r = replies.front();
    replies.pop_front();
    return r;
  }
  // Short waits are doubled, in line with the LinkFactor of 2: 0.05 s becomes 0.1 s, while 0.5 s
  // stays as it is.
  void PacedDelay(double s) override { clock_.t += s < 0.1 ? s * 2 : s; }
  void PlainDelay(double s) override { clock_.t += s; }
  void DiscardInput() override { ++discards; }
  double LastTransmitTime() const override { return last_transmit; }
  void RefreshTncBeforeStatus() override {
    ++refreshes;
    // The marker keeps the refresh in its place among the other lines; its kind 0 leaves it out of
    // Packets.
    sent.push_back({clock_.t, 0, "<refresh>"});
  }
  void InitialiseTnc() override { ++inits; }
  std::string UnprotoCommandText() override { return "UN KOVA"; }
  double LinkFactor() const override { return 2; }

  // The texts of SendPacketLine calls only.
  std::vector<std::string> Packets() const {
    std::vector<std::string> out;
    for (const auto& s : sent)
      if (s.kind > 0) out.push_back(s.text);
    return out;
  }

 private:
  FakeClock& clock_;
};

class FakeServices : public MessageServices {
 public:
  std::string own = "N0CALL   ";
  std::vector<std::string> all_lines, queries, paths;
  std::string hooked;
  std::string OwnCallsign() override { return own; }
  void AddAllLine(std::string_view line) override { all_lines.emplace_back(line); }
  void AnswerQuery(std::string_view sender, std::string_view query) override {
    // Joined with "|" so that one comparison checks both parts, including the blanks that pad the
    // sender.
    queries.emplace_back(std::string(sender) + "|" + std::string(query));
  }
  void SelectMessagePath(std::string_view prefix) override { paths.emplace_back(prefix); }
  std::string TakeHookedStation() override {
    // Handed out once and then cleared, so a second compose falls back to the other default
    // addressees.
    std::string h = hooked;
    hooked.clear();
    return h;
  }
};

// Everything a message test needs, wired together.
struct MessageRig {
  MessageState msgs;
  Settings settings;
  FakeScreen screen;
  FakeClock clock;
  // Members are initialised in the order declared, so clock must stand above link, which keeps a
  // reference to it.
  FakeLink link{clock};
  FakeServices services;
  // Holds references to the members above, so a test can change settings or msgs directly and the
  // code under test sees it. A copied rig would still refer to the members of the first one.
  MessageEnv env{msgs, settings, screen, link, clock, services};
};

}  // namespace station::testing
