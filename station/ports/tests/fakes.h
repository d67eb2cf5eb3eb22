// Hand-written stand-ins for the clock, keyboard, serial port and screen of the TNC link tests.
#pragma once

#include "station/state/station_views.h"

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/serial/serial_port.h"
#include "station/ports/tnc_link.h"
#include "station/ports/tnc_screen.h"

namespace station::testing {

// An extended key as the keyboard gives it: code 0, then the scan code.
inline std::string Extended(int scan) {
  // The string is built from a count and a character because a "\0" literal would convert to an
  // empty string. Extended(45) gives two bytes, 0 and then 45.
  return std::string(1, '\0') + static_cast<char>(scan);
}

// A virtual clock of seconds since midnight that wraps at midnight like the PC clock.
class FakeClock : public platform::Clock {
 public:
  // `now` runs on past 86400, so a test can subtract two values of it across midnight; the wrap is
  // made in this reading alone. With `now` at 86400.05 it gives 0.05.
  double SecondsSinceMidnight() override { return std::fmod(now, 86400.0); }
  platform::DateTime Now() override { return {}; }
  void Set(const platform::DateTime&) override {}
  void Wait(double seconds) override {
    now += seconds;
    waited += seconds;
  }
  // A loop that polls and idles still reaches its time limit, 100 calls to the second. `waited` is
  // left alone, so it holds just the time asked of Wait.
  void Idle() override { now += 0.01; }
  double now = 1000;
  double waited = 0;
};

// Keys handed out one per call; "" while `ready_at` (if set) has not come.
class FakeKeyboard : public platform::Keyboard {
 public:
  explicit FakeKeyboard(FakeClock& clock) : clock_(clock) {}
  std::string ReadKey() override {
    // The front key is the one looked at, so a key with a later time holds back those queued
    // behind it. The time is compared with the unwrapped `now`, which starts at 1000, so a key
    // added without a time is ready at once.
    if (keys.empty() || clock_.now < keys.front().first) return "";
    std::string key = keys.front().second;
    keys.pop_front();
    return key;
  }
  void Add(std::string key, double at = 0) { keys.emplace_back(at, std::move(key)); }
  std::deque<std::pair<double, std::string>> keys;

 private:
  // Held by reference, so the clock must outlive the keyboard.
  FakeClock& clock_;
};

// A serial port in memory. Each Write becomes one entry of `writes`, so a test can check how the
// output was divided as well as its bytes, and whatever `respond` returns is readable before Write
// returns.
class FakePort : public platform::SerialPort {
 public:
  std::string Name() const override { return "COM1:"; }
  bool IsOpen() const override { return open; }
  std::size_t Waiting() override { return incoming.size(); }
  std::string Read(std::size_t n) override {
    // substr takes no more than there is, so a large `n` or an empty buffer gives a short or empty
    // string, and the erase below removes just what was taken.
    std::string out = incoming.substr(0, n);
    incoming.erase(0, out.size());
    return out;
  }
  void Write(std::string_view bytes) override {
    writes.emplace_back(bytes);
    if (respond) incoming += respond(std::string(bytes));
  }
  void SetDtr(bool on) override { dtr = on; }
  void SetRts(bool on) override { rts = on; }
  bool Dsr() override { return true; }
  platform::SerialFault TakeFault() override {
    // Taking the fault clears it, so one set fault is reported once and the next call gives kNone.
    return std::exchange(fault, platform::SerialFault::kNone);
  }
  std::string TakeNotice() override { return {}; }
  std::optional<platform::LinkDown> Down() override { return down; }
  std::vector<std::string> LinkReport() override { return report; }
  void SetStationArea(const platform::StationArea& a) override { area = a; }

  // Everything written, in one string.
  std::string All() const {
    std::string all;
    for (const auto& w : writes) all += w;
    return all;
  }

  std::vector<std::string> writes;
  std::string incoming;
  // Called with the bytes of one Write. Left empty, it makes a TNC that takes everything and
  // answers nothing.
  std::function<std::string(const std::string&)> respond;
  bool open = true;
  std::optional<platform::LinkDown> down;  // a link that is away
  std::vector<std::string> report;         // a KISS or feed link's report lines
  // Empty until SetStationArea is called, which lets a test tell a port that was never told from
  // one that was.
  std::optional<platform::StationArea> area;
  bool dtr = false;
  bool rts = false;
  platform::SerialFault fault = platform::SerialFault::kNone;
};

// Keeps what was shown as lines of text: "short:TEXT", "long:TEXT", "warn:TEXT",
// "notice:TEXT", "alert:N", "print:ROW,COL:TEXT", "box:X1,Y1,X2,Y2", "clear".
class FakeScreen : public TncScreen {
 public:
  int Rows() const override { return rows; }
  double RowHeight() const override { return 14; }
  bool TextMode() const override { return text_mode; }
  void ShowShortMessage(std::string_view text, int) override { Log("short:", text); }
  void ShowLongMessage(std::string_view text, int) override { Log("long:", text); }
  void ShowStatusWarning(std::string_view text, int) override { Log("warn:", text); }
  void ReportProblem(std::string_view text) override { Log("problem:", text); }
  void ShowNotice(std::string_view text) override { Log("notice:", text); }
  std::string AskText(std::string_view prompt) override {
    Log("ask:", prompt);
    // The question is logged even when no answer is queued; the reply is then "", as if nothing
    // had been typed.
    if (answers.empty()) return "";
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
  void Alert(int number) override { Log("alert:", std::to_string(number)); }
  void PrintAt(int row, int column, std::string_view text, int) override {
    Log("print:" + std::to_string(row) + "," + std::to_string(column) + ":", text);
    // Rows outside 1 to 50 are logged but not kept in `grid`. A kept row is 80 characters wide and
    // the text is cut at its edge: "abc" at column 79 fills indexes 78 and 79 and drops the "c".
    if (row >= 1 && row <= 50) {
      std::string& line = grid[row];
      if (line.size() < 80) line.resize(80, ' ');
      for (std::size_t i = 0; i < text.size() && column - 1 + i < 80; ++i) {
        line[column - 1 + i] = text[i];
      }
    }
  }
  void FilledBox(double x1, double y1, double x2, double y2, int) override {
    // The casts cut off the fraction, so entries can be compared as whole numbers: 119.9 is logged
    // as 119.
    Log("box:", std::to_string(static_cast<int>(x1)) + "," + std::to_string(static_cast<int>(y1)) +
                    "," + std::to_string(static_cast<int>(x2)) + "," +
                    std::to_string(static_cast<int>(y2)));
  }
  void ClearScreen() override {
    Log("clear", "");
    // The log survives a clear, so a test can still find what was shown before it.
    grid.clear();
  }
  void SetTextColours(int, int) override {}
  void RestoreTextColours() override {}
  void DrawDeviceLine() override { Log("device-line", ""); }
  void DrawStatusLine() override { Log("status-line", ""); }
  void Present() override {}

  bool Has(const std::string& entry) const {
    for (const auto& e : log) {
      if (e == entry) return true;
    }
    return false;
  }
  bool HasPrefix(const std::string& prefix) const {
    for (const auto& e : log) {
      if (e.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  std::vector<std::string> Alerts() const {
    std::vector<std::string> out;
    for (const auto& e : log) {
      // "alert:" is six characters long, so "alert:13" gives "13". The numbers keep the order in
      // which they were raised.
      if (e.rfind("alert:", 0) == 0) out.push_back(e.substr(6));
    }
    return out;
  }

  void Log(const std::string& what, std::string_view text) {
    log.push_back(what + std::string(text));
  }

  int rows = 25;
  bool text_mode = false;
  std::vector<std::string> log;
  std::deque<std::string> answers;
  std::map<int, std::string> grid;
};

// A link with its fakes, the own callsign N0DEMO and a TNC port.
struct LinkFixture {
  // The port is shared with the state, so the test still sees what was written through the link.
  // One file has CR LF line ends and the others LF alone, so both kinds are read.
  LinkFixture() {
    state.tables.plist[0].Assign("N0DEMO   ");
    state.ports.tnc_port = port;
    files["SYSTEM\\initTAPR.tnc"] = "* TAPR set-up\r\nECHO OFF\r\nMON ON\r\n";
    files["SYSTEM\\initAEA.tnc"] = "* AEA set-up\nECHO OFF\n";
    files["SYSTEM\\RESTORE.TNC"] = "* restore\nECHO ON\nBEACON EVERY 0\n";
  }
  TncLink MakeLink() {
    TncLinkDeps deps{PortsEnvOf(state), screen,  clock,   keyboard, nullptr,
                     nullptr,           nullptr, nullptr, nullptr};
    // The reader captures this fixture, so the fixture must outlive the link and stay where it is.
    // Files are looked up at the moment of reading, by exact name; a test makes one missing by
    // erasing its entry.
    deps.read_file = [this](const std::string& name) -> std::optional<std::string> {
      auto it = files.find(name);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
    return TncLink(std::move(deps));
  }

  StationState state;
  FakeClock clock;
  // Declared after `clock`, because members are built in this order and the keyboard binds to the
  // clock.
  FakeKeyboard keyboard{clock};
  FakeScreen screen;
  std::shared_ptr<FakePort> port = std::make_shared<FakePort>();
  std::map<std::string, std::string> files;
};

}  // namespace station::testing
