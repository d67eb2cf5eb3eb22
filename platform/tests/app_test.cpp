// The command line, PLATFORM.INI, and whole platforms built from options and in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/headless_platform.h"
#include "platform/app/options.h"
#include "platform/app/platform_ini.h"
#include "platform/app/run_program.h"
#include "platform/display/console_fonts.h"
#include "platform/display/png_image.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The options kova reads itself.
const ProgramOptions kProgram = {{"--decode", "--tables"}, {"--at"}};

// Puts the program path in front, because ParseOptions gets a whole argument vector with the
// program at index 0. `args` is a copy, so the caller's list stays as it was and a test can reuse
// it in its messages.
std::optional<Options> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "/usr/bin/kova");
  return ParseOptions(static_cast<int>(args.size()), args.data(), error, kProgram);
}

// Mixes the platform's own options with the program's, in both the "--name value" and
// "--name=value" forms. What the platform takes must vanish from `rest`, and what is left must
// keep its order.
TEST(Options, OursAreTakenAndTheRestKeptInOrder) {
  std::string error;
  const auto o = Parse(
      {"/KOV", "--dir", "station", "--video=headless", "--keys", "k.txt", "--decode", "--port",
       "com1=/dev/ttyUSB0", "--port=COM2:=tcp:h:4001", "--at=12:00", "/B", "--clock", "virtual",
       "--snapshot", "s.png", "--fonts=/f", "--clock-start=2024-05-01 10:00:00"},
      error);
  ASSERT_TRUE(o) << error;
  // The program name is the last part of the path that Parse puts in front, without its
  // directories.
  EXPECT_EQ(o->program, "kova");
  EXPECT_EQ(o->dir, "station");
  EXPECT_EQ(o->video, "headless");
  EXPECT_EQ(o->keys, "k.txt");
  EXPECT_EQ(o->clock, "virtual");
  EXPECT_EQ(o->snapshot, "s.png");
  EXPECT_EQ(o->fonts_dir, "/f");
  EXPECT_EQ(o->clock_start, "2024-05-01 10:00:00");
  // Port names are normalised before they become map keys: "com1" turns into COM1, and the colon
  // of "COM2:" is dropped. The device is everything after the first "=", so the colons in
  // "tcp:h:4001" survive.
  EXPECT_EQ(o->ports.at("COM1"), "/dev/ttyUSB0");
  EXPECT_EQ(o->ports.at("COM2"), "tcp:h:4001");
  // "--at=12:00" comes back as two entries, so a program reading `rest` has one form to handle.
  EXPECT_EQ(o->rest, (std::vector<std::string>{"/KOV", "--decode", "--at", "12:00", "/B"}));
  EXPECT_TRUE(o->dir_given);
}

TEST(Options, ProgramOptionsTakeTheirValueEitherWayAndUnknownOnesAreRefused) {
  std::string error;
  // The same command line with "=" and with a separate value has to give an identical `rest`. A
  // lone "-" is passed on as an argument, while "-x" is refused further down.
  for (const auto& args : std::vector<std::vector<const char*>>{
           {"--decode", "--at=2026-12-22 15:30", "-", "/WX"},
           {"--decode", "--at", "2026-12-22 15:30", "-", "/WX"}}) {
    const auto o = Parse(args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->rest,
              (std::vector<std::string>{"--decode", "--at", "2026-12-22 15:30", "-", "/WX"}));
    // dir_given tells the default "." apart from a directory the user named.
    EXPECT_FALSE(o->dir_given);
    EXPECT_EQ(o->dir, ".");
  }
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // `error` is shared by the rounds, so the exact comparison also shows that each failure replaces
  // the previous message. A flag that takes no value, such as --tables, is reported together with
  // the "=yes" it was given.
  for (const Case& c :
       {Case{{"--bogus"}, "unknown option --bogus"}, Case{{"--decode", "-x"}, "unknown option -x"},
        Case{{"--tables=yes"}, "unknown option --tables=yes"},
        Case{{"--at"}, "--at needs a value"}}) {
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
  const auto verbose = Parse({"--verbose"}, error);
  ASSERT_TRUE(verbose);
  EXPECT_TRUE(verbose->verbose);
}

TEST(Options, BadValuesAreErrors) {
  // Each row breaks one rule: a value outside the known set, a port outside the accepted names, a
  // mapping without "=", an option at the end with no value, or a start time that is no date.
  const std::vector<std::vector<const char*>> bad = {
      {"--video", "vga"}, {"--clock", "fast"}, {"--port", "COM5=/dev/x"}, {"--port", "COM1"},
      {"--dir"},          {"--keys"},          {"--clock-start", "today"}};
  for (const auto& args : bad) {
    // Declared inside the loop so that a message left by an earlier row cannot satisfy the check
    // for a non-empty error.
    std::string error;
    EXPECT_FALSE(Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // --help does not stop the parsing; the --version after it is still seen.
  const auto help = Parse({"--help", "--version"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help);
  EXPECT_TRUE(help->version);
  EXPECT_NE(OptionsHelp("kova").find("--port COMn=DEVICE"), std::string::npos);
}

TEST(PlatformIni, PortsFontsCommentsAndWarnings) {
  const PlatformIni ini = ParsePlatformIni(
      "# devices\n"
      "COM1=/dev/ttyUSB0\n"
      " com3 = tcp:10.0.0.5:4001 \n"
      "FONT14=fonts/a.psf\n"
      "font8=/b.psf\n"
      "COM9=/dev/x\n"
      "nonsense\n"
      "COM2=\n");
  // COM1 and COM3 only: a bad port name or an empty device gives a warning and no entry, and the
  // lines around it still count.
  EXPECT_EQ(ini.ports.size(), 2u);
  EXPECT_EQ(ini.ports.at("COM1"), "/dev/ttyUSB0");
  EXPECT_EQ(ini.ports.at("COM3"), "tcp:10.0.0.5:4001");
  EXPECT_EQ(ini.font14, "fonts/a.psf");
  EXPECT_EQ(ini.font8, "/b.psf");
  ASSERT_EQ(ini.warnings.size(), 3u);
  EXPECT_NE(ini.warnings[0].find("line 6"), std::string::npos);
  EXPECT_NE(ini.warnings[1].find("line 7"), std::string::npos);
  EXPECT_NE(ini.warnings[2].find("line 8"), std::string::npos);
}

// The second line lacks its "=", so it is malformed. Its warning may give the line number but not
// the text, since the text holds a passcode that would end up on a screen or in a log.
TEST(PlatformIni, ThePasscodeIsKeptAndNeverEchoedInAWarning) {
  const PlatformIni ini = ParsePlatformIni("passcode = 24680\nPASSCODE 13579\n");
  EXPECT_EQ(ini.passcode, "24680");
  ASSERT_EQ(ini.warnings.size(), 1u);
  EXPECT_NE(ini.warnings[0].find("line 2"), std::string::npos);
  EXPECT_EQ(ini.warnings[0].find("13579"), std::string::npos) << ini.warnings[0];
}

TEST(PlatformIni, TheWindowSizeIsReadAndKeptInPlace) {
  const PlatformIni ini = ParsePlatformIni("WINDOW=1280x960\nwindow=10x10\nWINDOW=big\n");
  EXPECT_EQ(ini.window_width, 1280);
  EXPECT_EQ(ini.window_height, 960);
  EXPECT_EQ(ini.warnings.size(), 2u);  // too small, not a size: the first one stands
  int w = 0, h = 0;
  // Covers a missing half, a sign, a number that is too large and a digit string with a letter
  // inside. The whole text has to be a size, not just its start.
  for (const char* bad : {"", "x", "640", "640x", "x480", "-640x480", "640x99999", "6a0x480"})
    EXPECT_FALSE(ParseWindowSize(bad, w, h)) << bad;
  EXPECT_TRUE(ParseWindowSize("800X600", w, h));
  // Checks both numbers in one comparison: 800 * 10000 + 600 = 8000600. Swapped values would give
  // 6000800.
  EXPECT_EQ(w * 10000 + h, 8000600);

  // The WINDOW line changes in place; comments, other lines and line ends are kept.
  EXPECT_EQ(
      WithWindowSize("# mine\r\nCOM1=/dev/ttyUSB0\r\n window = 960x720\r\nFONT8=a\r\n", 1024, 768),
      "# mine\r\nCOM1=/dev/ttyUSB0\r\nWINDOW=1024x768\r\nFONT8=a\r\n");
  // A last line without a line end gets one before WINDOW is appended; otherwise the two would run
  // together into one device name.
  EXPECT_EQ(WithWindowSize("COM1=/dev/ttyS0", 1024, 768), "COM1=/dev/ttyS0\nWINDOW=1024x768\n");
  EXPECT_EQ(WithWindowSize("", 1024, 768), "WINDOW=1024x768\n");
}

// Gives each test an empty station directory of its own under the system's temporary directory.
// Tests write their scripts and ini files there and pass the path on through the options.
class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    Font a, b;
    std::string error;
    // Without the screen fonts these tests cannot run, so they are skipped rather than failed. The
    // skip comes before dir_ is set, and TearDown still runs afterwards with an empty path.
    if (!LoadScreenFonts({}, a, b, error)) GTEST_SKIP() << error;
    // The process id keeps test processes that run at the same time apart. Ids get reused, so a
    // directory left by an earlier process is removed first.
    dir_ = fs::temp_directory_path() / ("kova_app_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload reports a failed removal instead of throwing, so cleaning up cannot
    // fail a test that passed.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the test goes on to read it.
    std::ofstream(dir_ / name) << text;
  }
  fs::path dir_;
};

// Runs a whole program from a key script. The script types A and B, takes a snapshot, waits 30
// seconds and presses ESC; the end of the script then ends the program, and a last snapshot is
// written.
TEST_F(ProgramRun, ScriptedKeysDriveTheProgramAndTheSnapshotsShowTheScreen) {
  Write("keys.txt",
        "type AB\n"
        "snapshot " +
            (dir_ / "mid.png").string() +
            "\n"
            "wait 30\n"
            "key ESC\n");
  // These strings must outlive the run, since argv holds pointers into them.
  const std::string keys = (dir_ / "keys.txt").string();
  const std::string snap = (dir_ / "end.png").string();
  const std::string station = dir_.string();
  const char* argv[] = {"kova",          "--video", "headless",   "--dir",
                        station.c_str(), "--keys",  keys.c_str(), "--snapshot",
                        snap.c_str(),    "/B",      nullptr};
  // The results live outside the callback because it does not return normally: the script ends it
  // from inside ReadKey.
  std::vector<std::string> got;
  std::vector<std::string> rest;
  double waited_s = 0;
  // 10 counts the arguments without the closing nullptr.
  const int status = RunProgram(
      10, const_cast<char**>(argv), {"kova", "7.7", "", {}}, [&](Platform& p, const Options& o) {
        rest = o.rest;
        const double start = p.clock->SecondsSinceMidnight();
        for (;;) {
          const std::string k = p.keyboard->ReadKey();
          // An empty key means that none is waiting. Idle has to be called then, because it moves
          // the virtual clock on; without it the script's 30-second wait would never end.
          if (k.empty()) {
            p.clock->Idle();
            continue;
          }
          got.push_back(k);
          // Each key paints a box in a colour of its own, so the snapshots can tell them apart.
          p.graphics->FilledBox(0, 0, 9, 9, static_cast<int>(got.size()) + 1);
          // Overwritten at each key, so the value that remains is the time at which ESC arrived.
          waited_s = p.clock->SecondsSinceMidnight() - start;
          p.Present();
        }
        return 7;  // never reached: the script ends the program
      });
  // The script's end gives status 0, not the callback's 7.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "\x1b"}));
  EXPECT_EQ(rest, (std::vector<std::string>{"/B"}));
  EXPECT_NEAR(waited_s, 30, 0.05);  // the wait ran on the virtual clock
  std::string error;
  const auto mid = ReadPng((dir_ / "mid.png").string(), error);
  ASSERT_TRUE(mid) << error;
  EXPECT_EQ(mid->width, 640);
  EXPECT_EQ(mid->height, 350);
  // The colour is the number of keys so far plus one: A paints 2, B paints 3 and ESC paints 4. The
  // middle snapshot therefore shows 3 and the final one 4.
  EXPECT_EQ(mid->ColourAt(5, 5), 3);
  const auto end = ReadPng(snap, error);
  ASSERT_TRUE(end) << error;
  EXPECT_EQ(end->ColourAt(5, 5), 4);
  // The box runs from 0 to 9 inclusive, so (10, 10) is the first pixel outside it.
  EXPECT_EQ(end->ColourAt(10, 10), 0);
}

TEST_F(ProgramRun, StartUpErrorsNameTheProblem) {
  Write("bad.txt", "type ok\nkey WHAT\n");
  const std::string keys = (dir_ / "bad.txt").string();
  const std::string station = dir_.string();
  Options o;
  o.video = "headless";
  o.dir = station;
  o.keys = keys;
  std::string error;
  EXPECT_FALSE(MakePlatform(o, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  o.keys = (dir_ / "missing.txt").string();
  EXPECT_FALSE(MakePlatform(o, error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
  // The bad script path has to go first, or its error could hide the one about the fonts.
  o.keys.clear();
  o.fonts_dir = "/no/fonts/here";
  EXPECT_FALSE(MakePlatform(o, error));
  EXPECT_NE(error.find("console-data"), std::string::npos) << error;
}

TEST_F(ProgramRun, PortMappingFromTheIniFileAndTheCommandLineReachesAddedSchemes) {
  // COM2 is mapped here and again in the options below. The command line must win for COM2, while
  // COM1 keeps the file's device.
  Write("platform.ini", "COM1=sim:SYSTEM\\DEMO.LOG,loop\nCOM2=sim:fromfile\n");
  Options o;
  o.video = "headless";
  o.dir = dir_.string();
  o.ports["COM2"] = "sim:fromcommandline";
  o.clock_start = "2024-05-01 10:00:00";
  std::string error;
  auto p = MakePlatform(o, error);
  ASSERT_TRUE(p) << error;
  EXPECT_TRUE(p->headless);
  EXPECT_EQ(TimeText(p->clock->Now()), "10:00:00");
  std::vector<std::string> devices;
  std::vector<NameOrigin> origins;
  // The scheme is added after the platform was built, so "sim:" devices must not be resolved
  // before Open. The callback gets the text after "sim:", and `com` still carries its colon, which
  // is why the joined strings read "COM1:SYSTEM...".
  p->AddSerialScheme("sim", [&](const std::string& com, const std::string& device,
                                NameOrigin origin, const SerialSettings& s, Clock&, std::string&) {
    devices.push_back(com + device);
    origins.push_back(origin);
    return std::make_unique<FakeSerialPort>(com, s);
  });
  EXPECT_TRUE(p->serial->Open("COM1:", SerialSettings{}, error)) << error;
  EXPECT_TRUE(p->serial->Open("COM2:", SerialSettings{}, error)) << error;
  EXPECT_EQ(devices,
            (std::vector<std::string>{"COM1:SYSTEM\\DEMO.LOG,loop", "COM2:fromcommandline"}));
  // The file's device keeps its names inside the station; the command line's is the user's.
  EXPECT_EQ(origins, (std::vector<NameOrigin>{NameOrigin::kStationFile, NameOrigin::kUser}));
  // Headless with no script: the first key read ends the program.
  EXPECT_THROW(p->keyboard->ReadKey(), EndOfScript);
}

TEST_F(ProgramRun, AnIniFileHoldingThePasscodeIsMadeReadableByItsOwnerOnly) {
  namespace fs = std::filesystem;
  // The bits that must be gone once the file holds a passcode: everything for the group and for
  // others.
  const fs::perms others = fs::perms::group_all | fs::perms::others_all;
  for (const bool with_passcode : {false, true}) {
    Write("platform.ini", with_passcode ? "PASSCODE=24680\n" : "COM1=sim:x\n");
    // Starts from 0644 in both rounds, so that a change can be seen. With a passcode the group and
    // other bits must be cleared; without one the file must stay readable by them.
    fs::permissions(dir_ / "platform.ini", fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read);
    Options o;
    o.video = "headless";
    o.dir = dir_.string();
    std::string error;
    ASSERT_TRUE(MakePlatform(o, error)) << error;
    const fs::perms now = fs::status(dir_ / "platform.ini").permissions();
    EXPECT_EQ((now & others) == fs::perms::none, with_passcode);
    // The owner must still be able to read the file, or the next start would fail.
    EXPECT_NE(now & fs::perms::owner_read, fs::perms::none);
  }
}

// Walks through each in-memory device once: keys, sound, clock, serial line, text, pages and
// mouse. It needs no files, unlike the ProgramRun tests.
TEST(HeadlessPlatform, EverythingInMemoryForTests) {
  HeadlessConfig config;
  config.start = DateTime{2024, 6, 1, 8, 0, 0};
  config.real_fonts = false;
  auto p = MakeHeadlessPlatform(config);
  p->Keys().PushText("Y");
  EXPECT_EQ(p->keyboard->ReadKey(), "Y");
  // One key was pushed, so the second read finds the queue empty and throws instead of waiting
  // forever.
  EXPECT_THROW(p->keyboard->ReadKey(), EndOfScript);

  // 9.1 ticks at 18.2 a second last 0.5 s. The tone is stamped with its start, 28800 s after
  // midnight, and the clock stands at 28800.5 afterwards.
  p->sound->Tone(1000, 9.1);
  ASSERT_EQ(p->Tones().size(), 1u);
  EXPECT_DOUBLE_EQ(p->Tones()[0].at_s, 8 * 3600);
  EXPECT_NEAR(p->clock->SecondsSinceMidnight(), 8 * 3600 + 0.5, 1e-9);

  // Line is the far end of the port: what is queued here is what the program reads, and what the
  // program writes gathers in `written`. Read(10) returns the 4 characters there are.
  p->Line("COM1").Queue("cmd:");
  std::string error;
  auto port = p->serial->Open("COM1:", SerialSettings{}, error);
  ASSERT_TRUE(port) << error;
  EXPECT_EQ(port->Read(10), "cmd:");
  port->Write("K\r");
  EXPECT_EQ(p->Line("COM1").written, "K\r");

  p->text->PrintAt(1, 1, "HELLO");
  // Takes one character more than the word to show that the cell after it is blank.
  EXPECT_EQ(p->text->RowText(1).substr(0, 6), "HELLO ");
  p->SetVisiblePage(1);
  p->Present();
  EXPECT_EQ(p->Screen().ShownPage(), 1);
  EXPECT_EQ(p->mouse->Reset(), true);
}

}  // namespace
}  // namespace platform
