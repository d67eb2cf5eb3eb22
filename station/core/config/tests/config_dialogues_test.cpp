// The first-run questions, the POSrate questions and the SAVE dialogue, answered from a key
// queue that ends the test loudly (EndOfScript) if a question too many is asked.
#include "station/core/config/config_dialogues.h"
#include "station/state/station_views.h"

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "station/core/config/config_file.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/core/state/errors.h"

namespace station {
namespace {

using testing::FakePlatform;

// The built-in POSrate questions, as a station without the transmit part asks them.
struct BuiltInPosRate final : PosRateAsker {
  // Keeps references, so the screen and settings must outlive it.
  BuiltInPosRate(Screen& on, Settings& of) : screen(on), settings(of) {}
  void AskPosRateQuestions() override { PosRateQuestions(screen, settings, {}); }
  Screen& screen;
  Settings& settings;
};

// Lets the first-run questions finish without a cursor being placed.
struct NoCursor final : OwnPositionSetup {
  void PlaceCursor() override {}
};

// Runs the dialogues on a fake platform with a real temporary directory behind it. The keys are
// queued before a dialogue starts, since nothing can be typed while it runs.
class DialogueTest : public ::testing::Test {
 protected:
  DialogueTest() : screen(platform, ScreenEnvOf(state)) {
    screen.SetTextRows(25);
    // Makes one question too many end the test instead of waiting for a key.
    platform.keys->end_when_empty = true;
    // Fixed stamps, so the expected records can spell out 211830.
    state.transmit.stamps = {"211830", "211830 ", "211830/"};
    // The random number and the test name keep runs at the same time out of each other's
    // directories.
    dir = std::filesystem::temp_directory_path() /
          ("kova_core_dialogue_" + std::to_string(std::random_device{}()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Set last, when the directory exists.
    platform.files = std::make_unique<platform::StationDir>(dir);
  }
  ~DialogueTest() override { std::filesystem::remove_all(dir); }

  // Answers, one per question, each ended with ENTER.
  void Answer(const std::vector<std::string>& answers) {
    // An empty answer is a bare ENTER, which takes what the question offers by default.
    for (const auto& a : answers) platform.keys->Type(a + "\r");
  }

  void AskFirstRun() { FirstRunQuestions(screen, ConfigurationOf(state), pos_rate, cursor); }

  // The order matters: screen is built from platform and state, and pos_rate from screen and
  // state, so each must be declared after what it refers to.
  FakePlatform platform;
  StationState state;
  Screen screen;
  BuiltInPosRate pos_rate{screen, state.settings};
  NoCursor cursor;
  std::filesystem::path dir;
};

TEST_F(DialogueTest, FirstRunWithDefaultAnswers) {
  // call, TNC port, baud, band, type, dual, clock, zone, second port
  Answer({"n0call", "", "", "", "", "", "", "", ""});
  AskFirstRun();
  // An empty queue shows that no question was left out; the queue's own end shows that none was
  // added.
  EXPECT_TRUE(platform.keys->keys.empty());
  const Settings& s = state.settings;
  EXPECT_TRUE(s.tnc_present);
  EXPECT_EQ(s.tnc_port_name, "COM1:");
  EXPECT_EQ(s.tnc_baud_text, "4800");
  EXPECT_EQ(s.tnc_type, tnc_type::kTapr);
  EXPECT_EQ(s.dual_port_tnc, 0);
  EXPECT_FALSE(s.pc_clock_utc);
  EXPECT_EQ(s.time_zone_h, 0) << "an empty zone answer gives 0";
  EXPECT_EQ(s.second_port_name, "NONE");
  EXPECT_EQ(s.unproto_path, " VIA RELAY");
  // The call is put in upper case and padded so that the stamp starts in column 11, the place
  // where ParseConfiguration later renews it.
  EXPECT_EQ(state.tables.plist[0].Trimmed(), "N0CALL    211830 @211830/0000.00N/00000.00W/NewUser");
  EXPECT_EQ(state.tables.latest[0].Trimmed(), "N0CALL    211830 @211830/KOVA 7.7e on line.");
  EXPECT_EQ(state.screen.display_name, "MAP");
  EXPECT_EQ(state.maps.view.range, 8192);
  EXPECT_TRUE(s.new_setup);
  EXPECT_EQ(s.general_queries_queued, 2);
}

// Answers stand in the order the questions come, and some answers change which questions follow.
// The check looks at the state afterwards.
struct FirstRunCase {
  const char* name;
  std::vector<std::string> answers;
  std::function<void(const StationState&)> check;
};

TEST_F(DialogueTest, FirstRunAnswerTable) {
  const std::vector<FirstRunCase> cases = {
      {"no TNC, short call, zulu, refused zone, GPS with baud and POSrate",
       {"ab", "n", "z", "-12", "2", "g", "9600", "", "60"},
       [](const StationState& st) {
         const Settings& s = st.settings;
         EXPECT_EQ(st.tables.plist[0].Mid(1, 9), "NOCALL   ");
         // The "n" for the port skips the baud, band, type and dual questions, so the next answer,
         // "z", already goes to the clock.
         EXPECT_FALSE(s.tnc_present);
         EXPECT_FALSE(s.transmit_enabled);
         EXPECT_EQ(s.tnc_port_name, "NONE");
         EXPECT_TRUE(s.pc_clock_utc);
         // The refused -12 leaves the default zone of -5, unlike an empty answer, which gives 0.
         EXPECT_EQ(s.time_zone_h, -5);
         EXPECT_EQ(s.second_port_name, "COM2:");
         EXPECT_TRUE(s.gps_on_second_port);
         EXPECT_EQ(s.second_port_baud_text, "9600");
         // The poll question got a bare ENTER, so 30 is the value it offers for a GPS.
         EXPECT_EQ(s.poll_period_s, 30);
         EXPECT_EQ(s.gps_transmit_period_s, 60);
         EXPECT_EQ(s.position_interval_s, 30);
       }},
      {"HF AEA KAM, zone 12 refused, weather Davis with barometer",
       {"kb5abc-9", "2", "1200", "h", "aea", "k", "l", "12", "1", "w", "10", "d", "y", "", ""},
       [](const StationState& st) {
         const Settings& s = st.settings;
         EXPECT_EQ(st.tables.plist[0].Mid(1, 9), "KB5ABC-9 ");
         EXPECT_EQ(s.tnc_port_name, "COM2:");
         EXPECT_EQ(s.tnc_baud_text, "1200");
         EXPECT_TRUE(s.hf);
         // Band "h" empties the path, where the default band gives " VIA RELAY".
         EXPECT_EQ(s.unproto_path, "");
         EXPECT_EQ(s.tnc_type, tnc_type::kAea);
         EXPECT_EQ(s.dual_port_tnc, 1);
         // 12 is refused just as -12 is in the case above, and -5 stays.
         EXPECT_EQ(s.time_zone_h, -5);
         EXPECT_EQ(s.weather_station_type, wx_type::kDavisBarometer);
         EXPECT_EQ(s.rain_gauge_resolution, 10);
         EXPECT_EQ(s.second_port_baud_text, "2400") << "no baud question for a weather station";
         // A weather station is offered 15 for the same bare ENTER that gives a GPS 30.
         EXPECT_EQ(s.poll_period_s, 15);
       }},
      {"PICO, zone -8, DFjr asks its baud, poll kept at its minimum",
       {"w1aw", "1", "", "", "pico", "a", "", "-8", "2", "d", "j", "", "0", "5"},
       [](const StationState& st) {
         const Settings& s = st.settings;
         EXPECT_EQ(s.tnc_type, tnc_type::kPico);
         EXPECT_EQ(s.dual_port_tnc, 2);
         // Accepted, where -12 and 12 are refused.
         EXPECT_EQ(s.time_zone_h, -8);
         EXPECT_EQ(s.df_unit, df_unit::kDfjr);
         EXPECT_EQ(s.second_port_baud_text, "4800");
         // The answer was 0, and it is raised rather than asked again.
         EXPECT_EQ(s.poll_period_s, 1) << "at least 1 s with a DF unit";
         // The answer was 5, raised in the same way.
         EXPECT_EQ(s.gps_transmit_period_s, 10) << "at least 10 s";
         EXPECT_EQ(s.position_interval_s, 2);
       }},
      {"a KISS TNC",
       {"w1aw", "1", "", "", "kiss", "", "", "", ""},
       [](const StationState& st) { EXPECT_EQ(st.settings.tnc_type, tnc_type::kKiss); }},
      {"TNC 1 and GPS 3 conflict: no device question",
       {"w1aw", "1", "", "", "", "", "", "", "3"},
       [](const StationState& st) {
         const Settings& s = st.settings;
         // The name is set even though the port is in conflict; the device question is what gets
         // skipped.
         EXPECT_EQ(s.second_port_name, "COM3:");
         EXPECT_FALSE(s.gps_on_second_port);
       }},
      {"an unknown device letter leaves no second port",
       {"w1aw", "1", "", "", "", "", "", "", "2", "x", "", ""},
       [](const StationState& st) { EXPECT_EQ(st.settings.second_port_name, "NONE"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StationState fresh;
    fresh.transmit.stamps = state.transmit.stamps;
    StationState& st = state;
    // The state is overwritten in place because screen and pos_rate refer to this object. The
    // stamps are carried over, as a new state lacks the fixed ones.
    st = fresh;
    // Drops answers a failed case may have left, so they cannot spill into this one.
    platform.keys->keys.clear();
    Answer(c.answers);
    AskFirstRun();
    EXPECT_TRUE(platform.keys->keys.empty()) << "every answer was asked for";
    c.check(st);
  }
}

TEST_F(DialogueTest, ConflictNoticeAndHighPortWarning) {
  Answer({"w1aw", "1", "", "", "", "", "", "", "3"});
  const double start = platform.fake_clock->now_s;
  AskFirstRun();
  EXPECT_EQ(platform.text->RowText(23).substr(0, 50),
            " *** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
  EXPECT_EQ(platform.text->RowText(24).substr(0, 25), "WARNING!  COM3/4 MUST use");
  using Played = testing::RecordingSound::Played;
  EXPECT_EQ(platform.fake_sound->tones, (std::vector<Played>{{700, 1}, {700, 1}}));
  // The pauses run on the fake clock, so the test can check that they last at least 4 seconds
  // without waiting.
  EXPECT_GE(platform.fake_clock->now_s - start, 4.0);
  // Ports clash when they are the same or form a pair, 1 with 3 or 2 with 4, as those share an
  // interrupt line on a PC. Port 0 stands for none and clashes with nothing.
  EXPECT_TRUE(PortsConflict(2, 4));
  EXPECT_TRUE(PortsConflict(2, 2));
  EXPECT_FALSE(PortsConflict(1, 2));
  EXPECT_FALSE(PortsConflict(0, 3));
}

// The answers stop after the GPS baud. If the built-in questions ran as well, they would find the
// queue empty and end the test.
TEST_F(DialogueTest, PosRateAskerReplacesTheBuiltInQuestions) {
  struct Counting final : PosRateAsker {
    void AskPosRateQuestions() override { ++asked; }
    int asked = 0;
  } counting;
  Answer({"w1aw", "1", "", "", "", "", "", "", "2", "g", ""});
  FirstRunQuestions(screen, ConfigurationOf(state), counting, cursor);
  EXPECT_EQ(counting.asked, 1);
}

TEST_F(DialogueTest, SaveWritesTheFileWithTheChosenExtension) {
  state.tables.plist[0].Assign("N0CALL    211830 @211830/0000.00N/00000.00W/NewUser");
  state.maps.view.centre_latitude = 38.5;
  state.maps.view.range = 64;
  platform.keys->Type("wx\r");
  ASSERT_TRUE(SaveConfiguration(screen, *platform.files, ConfigurationOf(state)));
  // The answer is put in upper case and padded to three characters; the file on disk has no blank
  // at the end.
  EXPECT_EQ(state.settings.config_extension, "WX ");
  const auto text = platform.files->ReadFile("\\CFIG77d.WX");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, ConfigurationText(ConfigurationOf(state)));
  // Saving also makes the current map view the home view.
  EXPECT_EQ(state.maps.home_view.latitude, 38.5);
  EXPECT_EQ(state.maps.home_view.range, 64);

  // The slash may be typed as on the command line.
  platform.keys->Type("/GPS\r");
  ASSERT_TRUE(SaveConfiguration(screen, *platform.files, ConfigurationOf(state)));
  EXPECT_TRUE(std::filesystem::exists(dir / "CFIG77d.GPS"));
  // A bare ENTER gives KOV, not the GPS used for the save just before.
  platform.keys->Type("\r");
  ASSERT_TRUE(SaveConfiguration(screen, *platform.files, ConfigurationOf(state)));
  EXPECT_TRUE(std::filesystem::exists(dir / "CFIG77d.KOV"));

  // A second start finds what was saved.
  StationState again;
  // Set without the blank, this still finds the file saved as "WX ", since both lead to the same
  // disk name.
  again.settings.config_extension = "WX";
  LoadConfiguration(*platform.files, ConfigurationOf(again));
  EXPECT_EQ(again.maps.view.centre_latitude, 38.5);
}

TEST_F(DialogueTest, SaveIsRefusedAfterAnErrorAndReportsAFailedWrite) {
  // Any error but 0 is meant here; the queue is empty, so a question would end the test.
  state.loop.last_error = 53;
  EXPECT_FALSE(SaveConfiguration(screen, *platform.files, ConfigurationOf(state)));
  EXPECT_TRUE(platform.keys->keys.empty()) << "nothing was asked";

  state.loop.last_error = 0;
  std::filesystem::create_directories(dir / "CFIG77d.BAD");  // a folder cannot be replaced
  // The content makes sure the folder is not empty, as an empty one might be replaced by a rename
  // on some systems.
  std::filesystem::create_directories(dir / "CFIG77d.BAD" / "keep");
  platform.keys->Type("bad\r");
  EXPECT_FALSE(SaveConfiguration(screen, *platform.files, ConfigurationOf(state)));
  EXPECT_NE(platform.text->RowText(24).find("SAVE FAILED"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "CFIG77d.BAD" / "keep"));
}

TEST_F(DialogueTest, SaveRefusesAnExtensionThatIsNotLettersAndDigits) {
  // A file next to the station directory would escape the check for an empty directory below, so
  // this path is looked at separately.
  const std::filesystem::path beside = dir.parent_path() / (dir.filename().string() + ".tmp~");
  for (const char* answer : {"//..", "\\..", "..", "a.b", "/\\x", "*"}) {
    // Set back for each answer, so that the check below shows this answer left it alone.
    state.settings.config_extension = "KOV";
    platform.keys->Type(std::string(answer) + "\r");
    EXPECT_FALSE(SaveConfiguration(screen, *platform.files, ConfigurationOf(state))) << answer;
    EXPECT_EQ(state.settings.config_extension, "KOV") << answer;
    EXPECT_NE(platform.text->RowText(24).find("letters and digits"), std::string::npos) << answer;
    EXPECT_FALSE(std::filesystem::exists(beside)) << answer;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(DialogueTest, LoadingAMissingFileNamesIt) {
  state.settings.config_extension = "NEW";
  try {
    LoadConfiguration(*platform.files, ConfigurationOf(state));
    FAIL();
  } catch (const StationError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kFileNotFound);
    // This detail keeps the leading backslash, which the message for a damaged file drops.
    EXPECT_EQ(e.Detail(), "\\CFIG77d.NEW");
  }
}

}  // namespace
}  // namespace station
