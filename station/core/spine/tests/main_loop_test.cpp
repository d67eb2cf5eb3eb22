// The main loop's order and timing rules on a clock that moves only when the program waits.
#include "station/core/spine/main_loop.h"
#include "station/state/station_views.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "station/core/screen/testing/fake_platform.h"
#include "station/core/spine/testing/fake_links.h"

namespace station {
namespace {

using common::Record80;
using testing::FakePlatform;
using testing::FakeSerialPort;

// A port that says what the wait should watch for it.
class WakingPort : public FakeSerialPort {
 public:
  // The default names no descriptor and no due time, so the port has no say in the wait unless a
  // test sets this field.
  platform::PortWake wake{-1, platform::kNeverDue};
  platform::PortWake Wake() override { return wake; }
};

// Runs the real loop against two scripted ports, a scripted keyboard and a fake clock. Periodic
// tasks, decoded lines, POSITS refreshes and keys go into one log, which shows both what ran and
// in which order. The constructor sets the time marks to now, so a test makes exactly the step due
// that it is about. Members are public because the wait tests further down set them from lambdas
// outside the class.
class MainLoopTest : public ::testing::Test {
 public:
  MainLoopTest()
      : screen(platform, ScreenEnvOf(state)),
        loop(platform, SpineStateOf(state), screen, links, tables) {
    screen.SetTextRows(25);
    state.screen.second_page = false;
    state.screen.display_name = "MAP";
    fake.periodic_tasks = [this] { log.push_back("periodic"); };
    // Read on each call, so a test can close the port between passes by clearing tnc_open.
    fake.tnc_port = [this] { return tnc_open ? &tnc : nullptr; };
    fake.second_port = [this] { return &second; };
    fake.decode_line = [this](const std::string& line, DecodeResult&) {
      log.push_back("decode " + line);
    };
    fake.refresh_posits_line = [this](int i) { log.push_back("posits " + std::to_string(i)); };
    fake.dispatch_key = [this](const std::string& key) {
      // Logged before the answer is given, so a key the dispatcher declines shows up as well.
      log.push_back("key " + key);
      return take_keys;
    };
    // Nothing is due unless a test makes it so.
    state.loop.next_periodic_s = Now();
    state.loop.last_second_port_poll_s = Now();
    state.loop.last_wx_read_s = Now();
  }
  double Now() { return platform.fake_clock->now_s; }
  void Advance(double s) { platform.fake_clock->now_s += s; }

  FakePlatform platform;
  StationState state;
  testing::FakeLinks fake;
  SpineLinks links = fake.Links();
  SpineTables tables = fake.Tables();
  Screen screen;
  MainLoop loop;
  WakingPort tnc;
  WakingPort second;
  bool tnc_open = true;
  bool take_keys = true;
  std::vector<std::string> log;
};

// The step runs when more than 4.5 s have passed since its mark, and the mark itself is set a
// fraction ahead of now. With 0.5 as the fraction, the next run comes just over 5 s after this
// one.
TEST_F(MainLoopTest, PeriodicTasksAfterFourAndAHalfSecondsFromTheMark) {
  state.loop.next_periodic_s = 0;  // start-up: due at once
  loop.RunPass();
  EXPECT_EQ(log, (std::vector<std::string>{"periodic"}));
  EXPECT_DOUBLE_EQ(state.loop.next_periodic_s, Now() + 0.5) << "mark = now + a random fraction";
  const double mark = state.loop.next_periodic_s;
  log.clear();
  platform.fake_clock->now_s = mark + 4.5;
  loop.RunPass();
  EXPECT_TRUE(log.empty()) << "4.5 s exactly is not yet more than 4.5 s";
  platform.fake_clock->now_s = mark + 4.51;
  loop.RunPass();
  EXPECT_EQ(log, (std::vector<std::string>{"periodic"}));
  // A mark from before midnight counts as elapsed after it.
  log.clear();
  // Across midnight only 4 s have gone by (1 + 3), less than the limit, yet the step must run: a
  // clock far below the mark counts as due without the time being worked out over midnight.
  state.loop.next_periodic_s = 86399;
  platform.fake_clock->now_s = 3;
  loop.RunPass();
  EXPECT_EQ(log, (std::vector<std::string>{"periodic"}));
}

// A held-back own position waits 2.3 s: at 2.29 s nothing is stored, at 2.31 s it is. Applying it
// also frees the slot (mark 0, index -1) and clears the flag that an NMEA fix was taken.
TEST_F(MainLoopTest, PendingOwnUpdateAfterTwoPointThreeSeconds) {
  PendingOwnUpdate& pending = state.loop.pending_own_update;
  pending = {Record80("N0CALL    010101 @010101/3851.50N/07702.25W>GPS"), 0, Now()};
  state.loop.nmea_fix_taken = true;
  const double mark = Now();
  Advance(2.29);
  loop.RunPass();
  EXPECT_EQ(pending.mark_s, mark) << "not before its time";
  EXPECT_TRUE(state.tables.plist[0].IsBlank());
  Advance(0.02);
  loop.RunPass();
  EXPECT_EQ(pending.mark_s, 0);
  EXPECT_EQ(pending.index, -1);
  EXPECT_FALSE(state.loop.nmea_fix_taken);
  EXPECT_EQ(state.loop.current_index, 0);
  EXPECT_EQ(state.tables.plist[0].Mid(26, 18), "3851.50N/07702.25W");
  // The map is shown without a second page, so the ordinary update asks for no POSITS line. This
  // single entry comes from the extra refresh that ApplyAndRefresh sends.
  EXPECT_EQ(log, (std::vector<std::string>{"posits 0"}));

  // A plain difference: a mark "ahead" of the clock (taken before midnight) waits.
  pending = {Record80("LATE"), 0, 86399};
  // The difference is 10 - 86399, far below 2.3, so the update stays held. This differs from the
  // periodic step, which runs after such a jump.
  platform.fake_clock->now_s = 10;
  loop.RunPass();
  EXPECT_EQ(pending.mark_s, 86399);
}

TEST_F(MainLoopTest, TncPortPolledOnlyWithMoreThanFiveWaiting) {
  // The carriage return counts as well: this makes 5 characters, and \"ABCDE\\r\" makes 6, the
  // first amount that is read.
  tnc.incoming = "ABCD\r";
  loop.RunPass();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tnc.incoming, "ABCD\r") << "fewer than 6 characters stay in the port";
  tnc.incoming = "ABCDE\r";
  loop.RunPass();
  EXPECT_EQ(log, (std::vector<std::string>{"decode ABCDE"}));
}

// The three conditions must hold together: a TNC is configured, the first port's device is
// \"TNC\", and the port is open. If one fails, the port is not even asked how much is waiting.
TEST_F(MainLoopTest, NoTncNeverPolled) {
  struct Case {
    bool present;
    const char* device;
    bool open;
  };
  for (const Case& c :
       {Case{false, "TNC", true}, Case{true, "GPS", true}, Case{true, "TNC", false}}) {
    state.settings.tnc_present = c.present;
    state.settings.first_port_device = c.device;
    tnc_open = c.open;
    tnc.waiting_calls = 0;
    tnc.incoming = "N0CALL>APRS:>never read\r";
    loop.RunPass();
    EXPECT_EQ(tnc.waiting_calls, 0) << c.device;
    EXPECT_TRUE(log.empty());
  }
}

// Makes every step due at once and compares the whole log, so moving one step within the pass
// shows up here. The periodic step appears a second time after the NMEA sentence, still within the
// same RunPass.
TEST_F(MainLoopTest, OnePassInItsOrder) {
  fake.mouse_to_key = [this](const platform::MouseState&) {
    log.push_back("mouse");
    return std::string();
  };
  fake.parse_nmea = [this](const std::string& line, const std::string& call) {
    log.push_back("nmea " + line.substr(0, 6) + " " + call);
    // The first field false means no position to apply, so no second \"posits\" entry appears; the
    // second field true ends the burst after this sentence.
    return NmeaResult{false, true};
  };
  fake.street_output = [this] { log.push_back("street"); };
  state.screen.mouse_present = true;
  state.settings.gps_on_second_port = true;
  // The NMEA parser is given the first nine columns of the own entry, so the expected call keeps
  // its trailing blank.
  state.tables.plist[0].Assign("N0CALL-9 ");
  state.loop.next_periodic_s = 0;
  // 3 s old, past the 2.3 s limit, so the update is applied before the TNC port is read.
  state.loop.pending_own_update = {Record80("N0CALL-9  x"), 0, Now() - 3};
  state.loop.last_second_port_poll_s = 0;
  tnc.incoming = "N0CALL>APRS:>hello\r";
  second.incoming = "\n$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r";
  platform.keys->Type("x");
  loop.RunPass();
  const std::vector<std::string> expected = {
      "periodic", "posits 0", "decode N0CALL>APRS:>hello",
      "mouse",    "key X",    "nmea $GPRMC N0CALL-9 ",
      "periodic",
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(platform.text->RowText(1).substr(59, 20), " Getting NMEA fix...");
  // The street output shares the poll mark the burst just took.
  state.settings.klynas_street_output = true;
  log.clear();
  // The burst and the street output use one mark, so the output is still silent after 29 s and
  // runs once another 2 s have passed.
  Advance(29);
  loop.RunPass();
  EXPECT_EQ(std::count(log.begin(), log.end(), "street"), 0);
  Advance(2);
  loop.RunPass();
  EXPECT_EQ(std::count(log.begin(), log.end(), "street"), 1);
}

// With the GPS assigned to the second port but its input switched off, the port is not even asked
// how much is waiting, however much there is. The HSP checks stay off too, as they run only when
// the GPS is not assigned to that port.
TEST_F(MainLoopTest, GpsSwitchedOffLeavesTheSecondPortAlone) {
  int hsp = 0;
  fake.hsp_checks = [&] { ++hsp; };
  state.settings.gps_on_second_port = true;
  state.settings.hardware_single_port = true;
  state.settings.gps_input_on = false;
  state.loop.last_second_port_poll_s = 0;
  second.incoming = std::string(100, 'x');
  loop.RunPass();
  EXPECT_EQ(second.waiting_calls, 0);
  EXPECT_EQ(hsp, 0);
  state.settings.gps_on_second_port = false;
  state.settings.gps_input_on = true;
  loop.RunPass();
  EXPECT_EQ(hsp, 1) << "HSP checks run when no GPS is on the second port";
}

// A due burst first throws away old input and then parses sentences until the result says the fix
// is complete. Each sentence with a position is applied as its own update, so two parses give two
// updates.
TEST_F(MainLoopTest, GpsBurstDropsStaleDataAndStopsAtTheFix) {
  int parsed = 0;
  int updates = 0;
  fake.parse_nmea = [&](const std::string&, const std::string&) {
    ++parsed;
    return NmeaResult{true, parsed == 2};
  };
  fake.position_changed = [&](int, const Record80&) {
    ++updates;
    return false;
  };
  state.settings.gps_on_second_port = true;
  state.loop.last_second_port_poll_s = 0;
  std::string sentences;
  // One sentence is 48 characters plus CR and LF, so 20 of them make 1000. A block of 250 is five
  // sentences.
  for (int i = 0; i < 20; ++i) sentences += "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9*47\r\n";
  second.incoming = sentences;  // about 1000 characters: stale blocks go first
  loop.RunPass();
  // At least two blocks of 250 must have left the port, so no more than 500 of the 1000 characters
  // may remain.
  EXPECT_LE(second.incoming.size() + 250 * 2, sentences.size());
  EXPECT_EQ(parsed, 2);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(state.loop.last_second_port_poll_s, Now());
}

// Three readings share this test: a weather reading with enough input, a buffer so full that input
// is discarded, and a bearing read from the DSR line.
TEST_F(MainLoopTest, WeatherAndDfReadings) {
  std::vector<std::string> reads;
  fake.read_weather = [&] { reads.push_back("wx"); };
  fake.weather_follow_up = [&] { reads.push_back("follow"); };
  fake.read_df = [&] { reads.push_back("df"); };
  fake.df_bearing_from_dsr = [&] { reads.push_back("dsr"); };
  state.settings.weather_station_type = wx_type::kUltimeter;
  // Puts the last reading far in the past, so only the number of waiting characters decides: 14
  // are too few, 15 start a reading and its follow-up.
  state.loop.last_wx_read_s = 0;
  second.incoming = std::string(14, 'x');
  loop.RunPass();
  EXPECT_TRUE(reads.empty()) << "14 characters are not more than the threshold";
  second.incoming += "x";
  loop.RunPass();
  EXPECT_EQ(reads, (std::vector<std::string>{"wx", "follow"}));

  reads.clear();
  // 171 characters with the carriage return. Such a backlog is taken out of the port without being
  // handed to the weather reader, so the port ends up empty.
  second.incoming = std::string(170, 'x') + "\r";
  state.loop.last_wx_read_s = 0;
  loop.RunPass();
  EXPECT_TRUE(reads.empty()) << "a full buffer loses a line instead";
  EXPECT_EQ(second.incoming.size(), 0u);

  reads.clear();
  state.settings.weather_station_type = wx_type::kNone;
  state.settings.df_setup_unit = df_unit::kSetupDfsp;
  // With the weather station off and the DF unit set, the DSR line being down is what triggers the
  // bearing. It is read on the first port, not the second.
  tnc.dsr = false;
  const double before = Now();
  loop.RunPass();
  EXPECT_EQ(reads, (std::vector<std::string>{"dsr"}));
  // The fake clock moves only when the program waits, so this shows that the pass itself waited
  // for at least 4 s.
  EXPECT_GE(Now() - before, 4.0);
}

// The key table is asked first, and the loop's own commands see only what it turns down. Here it
// turns down everything, so F7, F10 and Q reach the loop.
TEST_F(MainLoopTest, CoreKeysWhenTheDispatcherDeclines) {
  take_keys = false;
  std::vector<std::string> quit;
  fake.restore_tnc = [&] { quit.push_back("restore"); };
  fake.quit_extra = [&] { quit.push_back("backup"); };

  platform.keys->keys.push_back(platform::ExtendedKey(platform::scan::kF1 + 6));  // F7
  loop.RunPass();
  EXPECT_EQ(state.screen.rows, 43);
  EXPECT_EQ(platform.text->Rows(), 43);

  platform.keys->keys.push_back(platform::ExtendedKey(platform::scan::kF1 + 9));  // F10
  loop.RunPass();
  EXPECT_TRUE(state.screen.text_mode);
  EXPECT_EQ(state.screen.display_name, "DOZ");
  EXPECT_EQ(platform.text->RowText(1).substr(59, 20), " SCREEN is DOZing...");

  // A queued command is taken like a typed key: it is put in upper case and offered to the key
  // table before the loop acts on it. Quitting restores the TNC before it saves the state.
  state.loop.pending_command = "q";
  EXPECT_FALSE(loop.RunPass());
  EXPECT_EQ(quit, (std::vector<std::string>{"restore", "backup"}));
  EXPECT_EQ(log.back(), "key Q");
}

// Alt-S opens the menu, and the next typed key picks the entry. \"F\" and \"f\" lead to the same
// one, so the answer is read without regard to case.
TEST_F(MainLoopTest, SetupMenuHandsOnItsEntries) {
  take_keys = false;
  std::vector<std::string> asked;
  fake.pos_rate_questions = [&] { asked.push_back("posrate"); };
  fake.formats_menu = [&] { asked.push_back("formats"); };
  for (const char* answer : {"P", "F", "f"}) {
    platform.keys->keys.push_back(platform::ExtendedKey(platform::scan::AltLetter('S')));
    platform.keys->Type(answer);
    loop.RunPass();
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"posrate", "formats", "formats"}));
}

// A failed save cancels the quit: RunPass returns true and the quit request is off again, so the
// operator does not lose the state.
TEST_F(MainLoopTest, QuitGoesOnWhenTheSaveFails) {
  take_keys = false;
  fake.quit_saved = false;
  state.loop.pending_command = "q";
  EXPECT_TRUE(loop.RunPass()) << "the state could not be saved, so the program runs on";
  EXPECT_FALSE(state.loop.quit_requested);
}

TEST_F(MainLoopTest, MouseRecentresOnC) {
  state.screen.mouse_present = true;
  fake.mouse_to_key = [](const platform::MouseState&) { return std::string("c"); };
  loop.RunPass();
  // 320 and 175 are the middle of a 640 by 350 screen.
  EXPECT_EQ(platform.fake_mouse->set_x, 320);
  EXPECT_EQ(platform.fake_mouse->set_y, 175);
  EXPECT_TRUE(log.empty()) << "the c command is dropped";
}

// Runs start-up in an empty directory, so there is no configuration and the first-run questions
// come up. It checks the order of the steps and that a failing map list is reported on row 1
// without keeping the ports from being opened.
TEST(MainLoopStartUp, OrderAndErrorsOfTheStartUpSteps) {
  FakePlatform platform;
  // The random suffix keeps test runs that overlap from sharing a directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("kova_core_startup_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  platform.files = std::make_unique<platform::StationDir>(dir);
  auto state = std::make_unique<StationState>();
  testing::FakeLinks fake;
  SpineLinks links = fake.Links();
  SpineTables tables = fake.Tables();
  Screen screen(platform, ScreenEnvOf(*state));
  MainLoop loop(platform, SpineStateOf(*state), screen, links, tables);
  std::vector<std::string> log;
  fake.build_clock_stamps = [&] {
    log.push_back("stamps");
    // The own P-List entry is built while start-up runs and contains these times, so the stamps
    // have to exist before it: \"221530 \" and \"221530/\" appear in the expected entry around the
    // \"@\".
    state->transmit.stamps = {"221530", "221530 ", "221530/"};
  };
  fake.load_map_list = [&] {
    log.push_back("map list");
    throw StationError(ErrorKind::kFileNotFound, "MAPLISTS\\MAPLIST.USA");
  };
  fake.draw_map = [&] { log.push_back("draw"); };
  fake.open_ports_and_init_tnc = [&] { log.push_back("ports"); };
  // Without 43 rows the maximum falls to 25, both for the screen in force and for the setting that
  // is saved.
  platform.fake_display->caps.rows43 = false;
  // No configuration file: the first-run questions, answered with defaults.
  platform.keys->Type("n0call\r\r\r\r\r\r\r\r\r");
  // The first-run questions take the callsign and nine carriage returns. This key comes after them
  // and must be the only one left; one question more would swallow it and one fewer would leave a
  // carriage return as well.
  platform.keys->keys.push_back("stays for the loop");
  loop.StartUp({"/B"}, false);
  EXPECT_EQ(log, (std::vector<std::string>{"stamps", "map list", "ports"}))
      << "the backup was asked for, so the map is not drawn";
  EXPECT_TRUE(state->settings.load_backup_at_start);
  EXPECT_TRUE(state->settings.new_setup);
  EXPECT_EQ(state->tables.plist[0].Trimmed(),
            "N0CALL    221530 @221530/0000.00N/00000.00W/NewUser");
  EXPECT_EQ(state->screen.max_rows, 25);
  EXPECT_EQ(state->settings.max_text_rows, 25) << "SAVE writes the maximum in force";
  EXPECT_NE(platform.text->RowText(1).find("MAPLIST.USA-NotFound"), std::string::npos);
  EXPECT_EQ(platform.keys->keys.size(), 1u) << "a script's keys are not thrown away";
  EXPECT_NE(platform.text->RowText(25).find("Packet Processing is SUSPENDED"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// A damaged configuration file is named with its line, kept in BAKS, and then the first-run
// questions are asked (and their answers saved over it).
TEST(MainLoopStartUp, DamagedConfigurationIsReportedAndKeptBeforeTheQuestions) {
  // A default state written out as text gives a well-formed configuration to cut down, so the
  // cases need no sample file.
  StationState good;
  const std::string whole = ConfigurationText(ConfigurationOf(good));
  std::string with_nul = whole;
  with_nul[with_nul.find("\r\n", with_nul.find("\r\n") + 2) + 2] = '\0';  // line 3 begins with NUL
  struct Case {
    const char* name;
    std::string text;
    const char* line;
  };
  const Case cases[] = {
      {"truncated", whole.substr(0, whole.size() / 2), "is damaged at line"},
      {"garbage", "\x01\x02garbage\r\n", "is damaged at line"},
      {"missing lines", whole.substr(0, whole.find("\r\n") + 2), "is damaged at line 2"},
      {"NUL bytes", std::string(40, '\0'), "is damaged at line"},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kova_core_damaged_" + std::to_string(std::random_device{}()));
    // BAKS is created beforehand because the damaged file is to be kept there.
    std::filesystem::create_directories(dir / "BAKS");
    // Binary mode keeps line ends and NUL bytes as they are for the later comparison. The
    // temporary stream closes at the end of this statement, so the text is on disk before start-up
    // reads it.
    std::ofstream(dir / "CFIG77d.KOV", std::ios::binary) << c.text;
    platform.files = std::make_unique<platform::StationDir>(dir);
    auto state = std::make_unique<StationState>();
    testing::FakeLinks fake;
    SpineLinks links = fake.Links();
    SpineTables tables = fake.Tables();
    Screen screen(platform, ScreenEnvOf(*state));
    MainLoop loop(platform, SpineStateOf(*state), screen, links, tables);
    std::string shown;
    fake.build_clock_stamps = [&] { state->transmit.stamps = {"221530", "221530 ", "221530/"}; };
    fake.draw_map = [] {};
    // Copies the rows at the moment the ports are opened, so the check does not depend on what the
    // screen shows once StartUp has returned.
    fake.open_ports_and_init_tnc = [&] {
      for (int row = 1; row <= 25; ++row) shown += platform.text->RowText(row) + "\n";
    };
    platform.fake_display->caps.rows43 = false;
    platform.keys->Type("n0call\r\r\r\r\r\r\r\r\r");
    loop.StartUp({}, false);
    // The kept copy must match the damaged text byte for byte, even though the answers to the
    // questions are saved under the original name.
    EXPECT_EQ(*platform.files->ReadFile("BAKS\\CFIG77d.BAD"), c.text) << c.name;
    EXPECT_TRUE(state->settings.new_setup) << c.name << ": the first-run questions were asked";
    EXPECT_NE(platform.files->ReadFile("CFIG77d.KOV"), c.text) << c.name;
    EXPECT_NE(shown.find(c.line), std::string::npos) << c.name << "\n" << shown;
    EXPECT_NE(shown.find("answering the first-run questions; the old file is kept as "
                         "BAKS\\CFIG77d.BAD"),
              std::string::npos)
        << c.name << "\n"
        << shown;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace station

namespace station {
namespace {

// What the wait after a pass is told: each step's next due time, read from the state it keeps,
// and the descriptors of its ports.
// One fresh loop for each case of a table.
struct LoopRig : MainLoopTest {
  // The base class of the test framework leaves this pure virtual. An empty body makes the fixture
  // an ordinary object that a test can create as often as it likes.
  void TestBody() override {}
};

// The wait is as long as the earliest of the steps' due times, and 0 when something can run at
// once. The fixture leaves only the periodic mark at now, so 4.5 s is the answer whenever a case
// adds nothing sooner.
TEST(MainLoopWait, TheWaitIsToldWhenEachStepIsDueNext) {
  struct Case {
    const char* name;
    std::function<void(LoopRig&)> set_up;
    // Worked out from each step's own limit: 4.5 - 1 = 3.5 for the periodic mark, 2.3 - 1 = 1.3
    // for the own update, 10 - 8 = 2 for the GPS poll and 5 - 2 = 3 for the weather poll.
    double due_in_s;
  };
  const Case cases[] = {
      {"the periodic mark", [](LoopRig& t) { t.state.loop.next_periodic_s = t.Now() - 1; }, 3.5},
      {"the periodic mark passed", [](LoopRig& t) { t.state.loop.next_periodic_s = 0; }, 0},
      {"the held-back own update",
       [](LoopRig& t) { t.state.loop.pending_own_update.mark_s = t.Now() - 1; }, 1.3},
      {"a queued command", [](LoopRig& t) { t.state.loop.pending_command = "X"; }, 0},
      {"more than five characters on the TNC port", [](LoopRig& t) { t.tnc.incoming = "W1AW>A"; },
       0},
      {"five characters wait for more", [](LoopRig& t) { t.tnc.incoming = "W1AW>"; }, 4.5},
      {"a port with bytes due at a known time", [](LoopRig& t) { t.tnc.wake.due_in_s = 2; }, 2},
      {"a port that cannot say", [](LoopRig& t) { t.tnc.wake = platform::PortWake{}; },
       platform::kLookAgain_s},
      {"no TNC: its port is not watched",
       [](LoopRig& t) {
         // Ten characters would be enough to be read at once. They must not shorten the wait,
         // since the loop would wake up and then not touch the port.
         t.state.settings.tnc_present = false;
         t.tnc.incoming = "W1AW>APRS:";
       },
       4.5},
      {"a GPS burst at its poll time",
       [](LoopRig& t) {
         t.state.settings.gps_on_second_port = true;
         t.state.settings.poll_period_s = 10;
         t.state.loop.last_second_port_poll_s = t.Now() - 8;
         t.second.incoming = std::string(41, '$');
       },
       2},
      {"a GPS switched off is not read",
       [](LoopRig& t) {
         t.state.settings.gps_on_second_port = true;
         // Input that the pass will not read must not wake it either; with 600 characters waiting
         // the loop would otherwise spin without making progress.
         t.state.settings.gps_input_on = false;
         t.second.incoming = std::string(600, '$');
       },
       4.5},
      {"a weather reading at its poll time",
       [](LoopRig& t) {
         t.state.settings.weather_station_type = wx_type::kUltimeter;
         t.state.settings.poll_period_s = 5;
         t.state.loop.last_wx_read_s = t.Now() - 2;
         t.second.incoming = std::string(15, '!');
       },
       3},
      {"a full device buffer is emptied now",
       [](LoopRig& t) {
         t.state.settings.weather_station_type = wx_type::kUltimeter;
         // The last reading was just now, so the poll period alone would mean waiting. The amount
         // waiting overrides it, because the buffer has to be emptied before the next reading is
         // due.
         t.second.incoming = std::string(161, '!');
       },
       0},
      {"a DF unit on the DSR line is looked at as often as before",
       [](LoopRig& t) { t.state.settings.df_setup_unit = df_unit::kSetupDfsp; },
       platform::kLookAgain_s},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so that settings, marks and port contents do not carry over.
    LoopRig t;
    c.set_up(t);
    // The due times come from subtracting clock values held as doubles, so they are compared with
    // a small tolerance.
    EXPECT_NEAR(t.loop.NextWakeups().due_in_s, c.due_in_s, 1e-9) << c.name;
  }
  LoopRig t;
  t.tnc.wake.descriptor = 7;
  t.second.wake.descriptor = 9;
  // The second port belongs to a step only once a device is assigned to it, so the GPS is switched
  // on here to have both descriptors reported, the TNC port's first.
  t.state.settings.gps_on_second_port = true;
  EXPECT_EQ(t.loop.NextWakeups().descriptors, (std::vector<int>{7, 9}));
}

}  // namespace
}  // namespace station
