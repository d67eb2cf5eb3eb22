// The TNC link through the platform's real serial code and a pty made by the tncsim program:
// the initialisation as the TNC receives it, a monitor line read back, an unplugged TNC that is
// reported and initialised again when it returns, and the quit sequence.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/real/real_clock.h"
#include "platform/serial/posix/posix_serial_port.h"
#include "station/ports/port_setup.h"
#include "station/ports/tests/fakes.h"
#include "station/ports/tnc_link.h"
#include "station/state/station_views.h"

namespace station {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset, so `otherwise` is returned in both cases; it
// must not be null, since the result is built into a string.
std::string Env(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : otherwise;
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers see
// no error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The received lines of tncsim's record, without time and mode.
std::vector<std::string> RecordedLines(const fs::path& record) {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(record));
  for (std::string line; std::getline(in, line);) {
    // The text starts after the second tab: "0.5\tcmd\tconv" gives "conv", and later tabs stay in
    // it. With no tab at all the inner npos + 1 wraps to 0, the outer search fails too, and the
    // line is skipped.
    const std::size_t tab = line.find('\t', line.find('\t') + 1);
    if (tab != std::string::npos) lines.push_back(line.substr(tab + 1));
  }
  return lines;
}

std::vector<std::string> CommandLines(const std::string& file_text) {
  std::vector<std::string> out;
  for (const std::string& line : TncFileLines(file_text)) {
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// Where `wanted` follows in order from `from`; npos when it does not.
std::size_t FindInOrder(const std::vector<std::string>& lines,
                        const std::vector<std::string>& wanted, std::size_t from = 0) {
  // Other lines may stand between the matches. The result is the index just past the last match
  // (a, x, b searched for a, b gives 3), so it can serve as `from` for a further search.
  for (const std::string& w : wanted) {
    while (from < lines.size() && lines[from] != w) ++from;
    if (from == lines.size()) return std::string::npos;
    ++from;
  }
  return from;
}

// Runs tncsim in the background for one test and owns its directory, which holds the play file,
// record, pid file and pty link; the destructor deletes all of it.
class TncSimProcess {
 public:
  explicit TncSimProcess(const fs::path& dir) : dir_(dir) {
    // The temporary stream closes at the end of this statement, so the play file is complete
    // before tncsim starts.
    std::ofstream(dir / "play.txt") << "@1.5\nW3ABC>KOVA,WIDE*:>Hello through a pty\n";
    const std::string command =
        "'" + Env("KOVA_BINARY_DIR", KOVA_BUILD_DIR) + "/tncsim' --pty '" + Link().string() +
        "' --play '" + (dir / "play.txt").string() + "' --record '" + Record().string() +
        "' --replug-delay 1 > /dev/null & echo $! > '" + (dir / "pid").string() + "'";
    // The command ends in a background start and an echo of the pid, so status 0 does not prove
    // that tncsim runs. The link appearing does, and the loop waits up to 200 x 25 ms = 5 s for
    // it.
    started_ = std::system(command.c_str()) == 0;
    for (int i = 0; i < 200 && !fs::is_symlink(Link()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  ~TncSimProcess() {
    Signal("TERM");
    // kill -0 sends nothing and succeeds while the process exists. Polling it lets tncsim finish
    // before its directory goes, and the pid file must last until then.
    const std::string alive = "kill -0 $(cat '" + (dir_ / "pid").string() + "') 2> /dev/null";
    for (int i = 0; i < 100 && std::system(alive.c_str()) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  bool Ready() const { return started_ && fs::is_symlink(Link()); }
  void Signal(const char* name) const {
    const std::string command =
        "kill -" + std::string(name) + " $(cat '" + (dir_ / "pid").string() + "') 2> /dev/null";
    [[maybe_unused]] const int status = std::system(command.c_str());
  }
  fs::path Link() const { return dir_ / "ttyTNC"; }
  fs::path Record() const { return dir_ / "record.txt"; }

 private:
  fs::path dir_;
  bool started_ = false;
};

TEST(TncLinkOnAPty, InitialiseReceiveUnplugAndRestore) {
  const fs::path dir =
      fs::temp_directory_path() /
      ("kova-ports-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  // Declared before the port, state and link, so it is destroyed after them and the pty outlives
  // its users.
  TncSimProcess sim(dir);
  ASSERT_TRUE(sim.Ready()) << "tncsim did not make its pty";

  platform::RealClock clock;
  testing::FakeClock key_clock;  // keys are handed out at once
  testing::FakeKeyboard keyboard{key_clock};
  testing::FakeScreen screen;
  StationState state;
  state.tables.plist[0].Assign("N0DEMO   ");
  std::string error;
  std::shared_ptr<platform::SerialPort> port = platform::OpenTtySerial(
      "COM1:", sim.Link().string(), LineSettings("4800", kTncBufferBytes), clock, error);
  ASSERT_TRUE(port) << error;
  state.ports.tnc_port = port;

  const fs::path share = fs::path(Env("KOVA_SOURCE_DIR", KOVA_SOURCE_TREE)) / "share" / "SYSTEM";
  TncLinkDeps deps{PortsEnvOf(state), screen,  clock,   keyboard, nullptr,
                   nullptr,           nullptr, nullptr, nullptr};
  deps.read_file = [&](const std::string& name) -> std::optional<std::string> {
    // Drops everything through the first backslash; a name without one is kept whole, because npos
    // + 1 is 0.
    const std::string file = name.substr(name.find('\\') + 1);
    if (!fs::exists(share / file)) return std::nullopt;
    return ReadAll(share / file);
  };
  TncLink link(deps);

  // The expected lines are built from the same file the link is given, so an edit to that file
  // needs no change here.
  std::vector<std::string> init = {"^C", "^C", "^C"};
  for (const std::string& line : CommandLines(ReadAll(share / "initTAPR.tnc"))) {
    init.push_back(line);
  }
  for (const char* line : {"UN KOVA VIA RELAY,WIDE", "MYCALL N0DEMO", "MYA RELAY", "conv"}) {
    init.push_back(line);
  }

  link.InitialiseTnc();
  // tncsim is a separate process and needs a moment to receive and record the last lines.
  clock.Wait(0.3);
  std::vector<std::string> lines = RecordedLines(sim.Record());
  // Must be fatal: the iterator range below would run past the end of a shorter record.
  ASSERT_GE(lines.size(), init.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + init.size()), init);

  // The played monitor line arrives whole, after the TNC's replies (perhaps right after a
  // prompt, as a real TNC prints it).
  std::string heard;
  // Lines without the call are read and dropped, for at most 100 reads.
  for (int i = 0; i < 100 && heard.find("W3ABC>") == std::string::npos; ++i) {
    heard = link.ReadLine(0.5);
  }
  EXPECT_TRUE(heard.ends_with("W3ABC>KOVA,WIDE*:>Hello through a pty")) << heard;

  // Unplugged: reported, then reopened under the same name and initialised again.
  sim.Signal("USR1");
  bool lost = false;
  bool back = false;
  for (int i = 0; i < 100 && !back; ++i) {
    link.CheckPorts();
    lost = lost || state.ports.tnc_lost;
    // Requires an earlier loss, so the passes before the unplugging is noticed do not count as a
    // return.
    back = lost && !state.ports.tnc_lost;
    clock.Wait(0.1);
  }
  EXPECT_TRUE(lost);
  ASSERT_TRUE(back);
  EXPECT_TRUE(screen.Has("short: COM1: unplugged!"));
  clock.Wait(0.3);
  lines = RecordedLines(sim.Record());
  // The record covers the whole run, so this finds the first initialisation, and the next search,
  // starting behind it, needs a complete second one.
  const std::size_t first = FindInOrder(lines, init);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(FindInOrder(lines, init, first), std::string::npos) << "no second initialisation";

  // Quit.
  keyboard.Add("Q");
  EXPECT_TRUE(link.RestoreTnc());
  clock.Wait(0.3);
  std::vector<std::string> restore = {"^C", "B E 120"};
  for (const std::string& line : CommandLines(ReadAll(share / "RESTORE.TNC"))) {
    restore.push_back(line);
  }
  restore.push_back("AUTOLF ON");
  lines = RecordedLines(sim.Record());
  // Searching from `first` lets lines of the second initialisation come before or between the
  // matches.
  EXPECT_NE(FindInOrder(lines, restore, first), std::string::npos);
}

}  // namespace
}  // namespace station
