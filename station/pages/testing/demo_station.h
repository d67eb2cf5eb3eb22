// A station filled from the demo monitor log, for the tests of the pages, the cursor and the
// editor: the fake platform (the screen read back as text), the whole station state, and the
// received-line intake, decoder and station update step that the log goes through.
#pragma once

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "station/core/screen/screen.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/core/spine/intake.h"
#include "station/core/spine/station_update.h"
#include "station/core/spine/testing/fake_links.h"
#include "station/decode/station_decoder.h"
#include "station/decode/table_moves.h"
#include "station/ports/devices/play_script.h"
#include "station/state/station_views.h"
#include "station/tables/movement_test.h"

namespace station::testing {

// Builds a working station without hardware and drives it by moving the fake clock by hand, so a
// test sees the same times on each run. The listeners are borrowed: AddListener stores the bare
// pointer, and the listener must stay alive while updates are applied.
class DemoStation {
 public:
  DemoStation() {
    // The clock is set first because SetStamp, at the end of the constructor, derives the stamp
    // texts from it.
    platform_.fake_clock->Set({2026, 12, 22, 14, 0, 0});
    state_.settings.pc_clock_utc = true;
    // Entry 0 of both tables is written by hand before any log line is played, with the same
    // callsign and the stamp 221400, which matches the clock set above.
    state_.tables.plist[0].Assign(
        "N0DEMO    221400 @221400z3853.71N/07702.18W-kova demo station, Washington DC");
    state_.tables.latest[0].Assign("N0DEMO    221400 KOVA 7.7e on line.");
    screen_ = std::make_unique<Screen>(platform_, ScreenEnvOf(state_));
    screen_->Relayout();
    decoder_ = std::make_unique<StationDecoder>(state_.tables, state_.decode, state_.settings,
                                                state_.screen, *platform_.clock, decode_screen_,
                                                DecodeCollaborators{});
    movement_ = std::make_unique<TableMovementTest>(state_.tables, state_.settings);
    updater_ = std::make_unique<StationUpdater>(SpineStateOf(state_), *movement_, links_, links_,
                                                listeners_);
    FollowTableMoves(state_.tables, state_.loop.pending_own_update, state_.loop.current_index,
                     state_.decode.held_back.index, state_.decode.object_update.index);
    state_.tables.hour_tick_due = false;
    state_.tables.hour_column = 1;
    // The 14 is the clock's starting hour; change the two together.
    state_.tables.heard_log[1][0] = 14;
    SetStamp();
  }

  // Follows the station updates from now on.
  void AddListener(StationUpdateListener* listener) { listeners_.push_back(listener); }

  // Plays the demo log for `seconds` of the clock.
  void Play(double seconds) {
    // The intake lives for one call and the log is read from its beginning each time, so a second
    // Play repeats the same lines on top of the state the first one left.
    ReceivedLineIntake intake(SpineStateOf(state_), *decoder_, links_, *updater_, *platform_.clock);
    std::ifstream in(KOVA_DEMO_LOG, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    double played = 0;
    for (const tncsim::PlayItem& item : tncsim::ParsePlayScript(text.str())) {
      if (item.kind == tncsim::PlayItem::Kind::kWait) {
        // A wait that would pass the limit ends the play whole instead of being shortened. With
        // Play(600), 590 s played and a wait of 15 s next, the clock stays at 590 s and the lines
        // after that wait are not handled.
        if (played + item.wait_s > seconds) break;
        played += item.wait_s;
        platform_.fake_clock->now_s += item.wait_s;
        // The stamps are plain texts that do not follow the clock, so they are renewed before the
        // next line is handled.
        SetStamp();
      } else {
        intake.HandleLine(item.line);
      }
    }
  }

  // The whole text grid, one row a line.
  std::string ScreenText() const {
    std::string out;
    // Text rows count from 1, and the last one is included.
    for (int row = 1; row <= platform_.text->Rows(); ++row) {
      out += platform_.text->RowText(row) + "\n";
    }
    return out;
  }
  std::string Row(int row) const { return platform_.text->RowText(row); }

  FakePlatform& Platform() { return platform_; }
  StationState& State() { return state_; }
  Screen& ScreenRef() { return *screen_; }
  StationUpdater& Updater() { return *updater_; }
  FakeLinks& Links() { return links_; }

 private:
  // Derives three forms of one stamp from the clock: on the 22nd at 14:05 they are "221405",
  // "221405 " and "221405z". It has to run after each change of the clock.
  void SetStamp() {
    const platform::DateTime now = platform_.clock->Now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", now.day % 100, now.hour % 100,
                  now.minute % 100);
    state_.transmit.stamps.day_hour_minute = text;
    state_.transmit.stamps.day_time_field = std::string(text) + " ";
    state_.transmit.stamps.time_stamp = std::string(text) + "z";
  }

  // Members are destroyed from the last to the first, so the updater, the decoder and the screen
  // go before the platform and the state they were built on. Keep those two at the top.
  FakePlatform platform_;
  StationState state_;
  std::vector<StationUpdateListener*> listeners_;
  std::unique_ptr<Screen> screen_;
  FakeLinks links_;
  NoDecodeScreen decode_screen_;
  std::unique_ptr<StationDecoder> decoder_;
  std::unique_ptr<TableMovementTest> movement_;
  std::unique_ptr<StationUpdater> updater_;
};

}  // namespace station::testing
