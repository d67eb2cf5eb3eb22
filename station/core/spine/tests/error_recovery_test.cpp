// The error recovery handler's reactions, through the main loop.
#include "station/core/spine/error_recovery.h"
#include "station/state/station_views.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "station/core/screen/testing/fake_platform.h"
#include "station/core/spine/main_loop.h"
#include "station/core/spine/testing/fake_links.h"

namespace station {
namespace {

using testing::FakePlatform;

// Throws errors out of the periodic step and checks what a whole pass of the main loop does with
// them. The fixture marks that step as due, so RunPass reaches the throwing lambda before it looks
// at the keyboard. The tests then read the outcome in four places: text rows, tones, the loop
// state and the keys that still got dispatched. A key seen in the same pass proves that the pass
// went on; a key left for the next one proves that the rest was skipped.
class ErrorRecoveryTest : public ::testing::Test {
 protected:
  ErrorRecoveryTest()
      : screen(platform, ScreenEnvOf(state)),
        loop(platform, SpineStateOf(state), screen, links, tables) {
    screen.SetTextRows(25);
    // A mark of 0 lies far enough back for the periodic step to run in the first pass; without it
    // the throwing lambda might not be reached.
    state.loop.next_periodic_s = 0;
    fake.dispatch_key = [this](const std::string& key) {
      // Keys arrive here in upper case, so a typed \"k\" is recorded as \"K\". Returning true
      // claims the key and keeps the loop's own key commands out of these tests.
      keys_seen.push_back(key);
      return true;
    };
  }
  std::string Row(int r) { return platform.text->RowText(r); }

  FakePlatform platform;
  StationState state;
  testing::FakeLinks fake;
  // Members are built in declaration order: links and tables need the fake, and the loop needs
  // both of them and the screen, so the loop has to come after them.
  SpineLinks links = fake.Links();
  SpineTables tables = fake.Tables();
  Screen screen;
  MainLoop loop;
  std::vector<std::string> keys_seen;
};

// The failing step is run again within the same pass: the first call throws, the second succeeds,
// hence two calls but one trapped error. Only a short note on row 1 is left, without a sound.
TEST_F(ErrorRecoveryTest, DeviceIoIsRetriedQuietly) {
  int calls = 0;
  fake.periodic_tasks = [&] {
    if (++calls == 1) throw StationError(ErrorKind::kDeviceIo, "COM1:");
  };
  loop.RunPass();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Row(1).substr(51, 13), "  I/O-glitch-");
  EXPECT_TRUE(platform.fake_sound->tones.empty());
  EXPECT_EQ(state.loop.last_error, 57);
  EXPECT_EQ(state.loop.errors_trapped, 1);
  loop.RunPass();
  EXPECT_EQ(state.loop.last_error, 0) << "cleared at the next pass";
}

// Retries are bounded: one first attempt plus kMaxRetries more, then the step is given up and the
// keyboard is still served in the same pass.
TEST_F(ErrorRecoveryTest, ADeviceThatNeverRecoversDoesNotHangThePass) {
  int calls = 0;
  fake.periodic_tasks = [&] {
    ++calls;
    throw StationError(ErrorKind::kDeviceIo);
  };
  platform.keys->Type("k");
  loop.RunPass();
  EXPECT_EQ(calls, kMaxRetries + 1);
  EXPECT_EQ(keys_seen, (std::vector<std::string>{"K"})) << "the pass goes on";
}

TEST_F(ErrorRecoveryTest, FileErrorsAreShownAndThePassGoesOn) {
  struct Case {
    ErrorKind kind;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {ErrorKind::kFileNotFound, "MAPS\\DC.MAP-NotFound"},
      {ErrorKind::kBadFileNumber, "MAPS\\DC.MAP-Bad#"},
      {ErrorKind::kBadFileName, "MAPS\\DC.MAP-BadName"},
      {ErrorKind::kPathNotFound, "ERROR! Check your KOVA SUBDIRECTORIES"},
  };
  for (const auto& c : cases) {
    // Each case forces the step due again, whatever mark the previous pass left, and clears tones
    // and keys so that the exact counts below belong to this case alone.
    state.loop.next_periodic_s = 0;
    platform.fake_sound->tones.clear();
    keys_seen.clear();
    fake.periodic_tasks = [&] { throw StationError(c.kind, "MAPS\\DC.MAP"); };
    platform.keys->Type("k");
    loop.RunPass();
    EXPECT_NE(Row(1).find(c.shown), std::string::npos) << Row(1);
    EXPECT_EQ(platform.fake_sound->tones.size(), 2u) << "alert 3";
    EXPECT_EQ(keys_seen.size(), 1u) << "continues with the next step";
    EXPECT_EQ(state.loop.last_error, static_cast<int>(c.kind));
  }
}

// The overflow clears the activity text and puts a silent note on row 1. With a GPS on the second
// port the note is left out altogether.
TEST_F(ErrorRecoveryTest, BufferOverflowQuietUnlessGps) {
  state.loop.activity = "TNCcomms";
  fake.periodic_tasks = [&] { throw StationError(ErrorKind::kCommBufferOverflow); };
  loop.RunPass();
  EXPECT_EQ(Row(1).substr(51, 21), " Comm-buffer-overflow");
  EXPECT_EQ(state.loop.activity, "");
  EXPECT_TRUE(platform.fake_sound->tones.empty());

  // Wipes the first note; otherwise the search below would find the old text and not tell whether
  // a new one was written.
  screen.BlankRow(1);
  state.settings.gps_on_second_port = true;
  state.loop.next_periodic_s = 0;
  loop.RunPass();
  EXPECT_EQ(Row(1).find("overflow"), std::string::npos);
}

// The error stops the pass at a prompt. ENTER resumes by dropping half-finished work: the pending
// key is emptied, the current station becomes -1 and a redraw is requested, since the box covered
// part of the screen.
TEST_F(ErrorRecoveryTest, OoopsPromptResumesOnEnter) {
  int calls = 0;
  fake.periodic_tasks = [&] {
    if (++calls == 1) throw StationError(ErrorKind::kSubscriptOutOfRange, "In DrwUnit. Sym=");
  };
  state.loop.last_key = "P";
  state.loop.activity = "In PltLines";
  state.loop.pending_key = "half done";
  // The carriage return answers the prompt and the \"k\" must survive it, to be dispatched only by
  // the second pass.
  platform.keys->Type("\rk");
  EXPECT_TRUE(loop.RunPass());
  bool found = false;
  for (int r = 12; r <= 18; ++r) found = found || Row(r).find("OOOPS!") != std::string::npos;
  EXPECT_FALSE(found) << "the box is gone after resuming";
  EXPECT_TRUE(keys_seen.empty()) << "the rest of the pass is skipped";
  EXPECT_TRUE(state.loop.pending_key.empty());
  EXPECT_EQ(state.loop.current_index, -1);
  EXPECT_TRUE(state.screen.redraw_requested);
  EXPECT_TRUE(loop.RunPass());
  EXPECT_EQ(keys_seen, (std::vector<std::string>{"K"}));
}

TEST_F(ErrorRecoveryTest, OoopsPromptShowsTheTraceAndQuitsOnAnswer) {
  fake.periodic_tasks = [&] { throw StationError(ErrorKind::kSyntax, "bad"); };
  state.loop.last_key = "W";
  state.loop.activity = "In DoRcvPkt";
  platform.keys->Type("q");
  // With no ENTER in the script the prompt runs out of keys and EndOfScript leaves RunPass while
  // the box is still on the screen, which is what allows its text to be read.
  platform.keys->end_when_empty = true;
  EXPECT_THROW(loop.RunPass(), platform::EndOfScript);  // the prompt waits for its ENTER
  std::string box;
  for (int r = 12; r <= 18; ++r) box += Row(r) + "\n";
  EXPECT_NE(box.find("SYNTAX-error"), std::string::npos) << box;
  EXPECT_NE(box.find("LM,PM:-1 -1 A$:W  C$:In DoRcvPkt"), std::string::npos) << box;
  EXPECT_NE(box.find("OOOPS! ERR number  2  Hit ENTER to resume or Q to Quit"), std::string::npos)
      << box;
  EXPECT_EQ(platform.framebuffer.Get(0, 5, 11 * 14 + 1), 12) << "red box";

  platform.keys->end_when_empty = false;
  // Now the answer is complete, so the same error ends in a quit: RunPass returns false and the
  // request is left in the loop state.
  platform.keys->Type("q\r");
  state.loop.next_periodic_s = 0;
  EXPECT_FALSE(loop.RunPass());
  EXPECT_TRUE(state.loop.quit_requested);
}

// Exceptions that are not StationError are given numbers too: 7 for bad_alloc and 255 for another
// standard exception. Each one needs an ENTER, and the trap count adds up over both passes.
TEST_F(ErrorRecoveryTest, LibraryExceptionsAndOutOfMemory) {
  fake.periodic_tasks = [&] { throw std::bad_alloc(); };
  platform.keys->Type("\r");
  loop.RunPass();
  EXPECT_EQ(state.loop.last_error, 7);
  fake.periodic_tasks = [&] { throw std::out_of_range("vector"); };
  state.loop.next_periodic_s = 0;
  platform.keys->Type("\r");
  loop.RunPass();
  EXPECT_EQ(state.loop.last_error, 255);
  EXPECT_EQ(state.loop.errors_trapped, 2);
}

// The end of a key script is no station error. If the handler caught it, a scripted test waiting
// for a key could not be ended this way.
TEST_F(ErrorRecoveryTest, EndOfScriptPassesStraightThrough) {
  fake.periodic_tasks = [&] { throw platform::EndOfScript{}; };
  EXPECT_THROW(loop.RunPass(), platform::EndOfScript);
  EXPECT_EQ(state.loop.errors_trapped, 0);
}

}  // namespace
}  // namespace station
