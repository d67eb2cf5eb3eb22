/*
 * Plays recorded positions back on the map, one per step, from a history file, a backup, an NMEA
 * text file or the track memory. Each source is first turned into a list of TrackPoint, and Replay
 * then runs the list in a loop that shows a point, reads a key and waits. Drawing goes through the
 * scratch entry of the P-List, so the renderer handles a replayed point like a table entry. Replay
 * changes shared settings and the cursor while it runs, and Finish must follow the loop to put
 * them in order.
 */
#include "station/history/replay.h"

#include <cmath>
#include <cstdio>

#include "common/basic_string.h"
#include "common/text_lines.h"
#include "station/gps/nmea_replay.h"
#include "station/history/backup_store.h"

namespace station {

namespace {

constexpr int kHeaderColumn = 51;
constexpr int kFollowedColour = 11;
constexpr std::size_t kBottomRowWidth = 79;
constexpr char kDotSymbol = '/';
constexpr const char* kHelpLines[] = {
    "History files are saved when ever a FILES-SAVE is performed, or automatically",
    "whenever 100 position reports have been logged AND  LOG is ON.   History file",
    "names include the day, hour and minute that the file was saved. Several files",
    "can be joined together using any editor and renamed for easy recall.  You may",
    "also REPLAY backup files from the  BAKS directory by using the .BK  extension",
    "or raw NMEA text files with the .DOS  extension.   Otherwise .HST is assumed.",
};

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

double Sign(double v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

void TrackReplay::Redraw() {
  screen_.ClearScreen();
  parts_.map.DrawMap();
  screen_.DrawDeviceLine();
}

// Moves the centre when the station leaves an inner box around it, and returns true when the map
// must be redrawn. One axis moves per call, longitude first; if latitude is also out, a later call
// moves it.
bool FollowStation(MapView& view, double latitude, double longitude) {
  // A cosine of zero would divide by zero below, so 1 stands in for it.
  const double cos_lat = view.cos_latitude != 0 ? view.cos_latitude : 1;
  const double b = view.range / (75 * cos_lat);
  const double d = 0.7 * view.range / 75;
  if (std::fabs(view.centre_longitude - longitude) > b) {
    // The new centre lies beyond the station, on the side it was heading for, which leaves it room
    // before the next redraw. With b = 1, a centre of 78 and a station at 76.5, the centre becomes
    // 76.5 - 0.8 = 75.7.
    view.centre_longitude = longitude - 0.8 * b * Sign(view.centre_longitude - longitude);
    return true;
  }
  if (std::fabs(view.centre_latitude - latitude) > d) {
    view.centre_latitude = latitude - 0.8 * d * Sign(view.centre_latitude - latitude);
    return true;
  }
  return false;
}

TrackReplay::TrackReplay(ReplayEnv env, Screen& screen, platform::Platform& platform,
                         ReplayParts parts)
    : env_(env), screen_(screen), platform_(platform), parts_(parts) {}

void TrackReplay::ShowFileHelp() {
  screen_.ClearScreen();
  int row = 1;
  for (const char* line : kHelpLines) screen_.PrintAt(row++, 1, line);
  screen_.PrintAt(row + 1, 1, "The following TRACK HISTORY files are in this directory:");
  const std::vector<std::string> names =
      platform_.files ? platform_.files->List("HSTS\\*.*") : std::vector<std::string>{};
  constexpr int kColumns = 5;
  constexpr int kWidth = 16;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Row numbers continue from the help text, and the listing stops above the bottom rows, so
    // further names are not shown.
    const int r = row + 3 + static_cast<int>(i) / kColumns;
    if (r > screen_.Rows() - 3) break;
    screen_.PrintAt(r, 1 + static_cast<int>(i % kColumns) * kWidth, names[i]);
  }
}

void TrackReplay::ReplayFile() {
  ShowFileHelp();
  std::string& last = env_.history.last_replay_name;
  std::string name = screen_.AskText("Enter Track File, or .BK or .DOS (" + last + ")");
  if (name.empty()) name = last;
  // Stored before ".HST" is added, so the next question offers the name as it was given.
  last = name;
  // The search starts at the second character, so a leading dot does not count as an extension.
  if (name.find('.', 1) == std::string::npos) name += ".HST";
  if (EndsWith(name, "DOS")) {
    ReplayNmeaFile(name);
    return;
  }
  const bool backup = EndsWith(name, "BK");
  const std::string full = InKindDir(backup ? "BAKS" : "HSTS", name);
  env_.screen.display_name = "none";
  const std::optional<std::string> text =
      platform_.files ? platform_.files->ReadFile(full) : std::nullopt;
  if (!text) {
    screen_.ShowNotice("FILE ERROR!");
    env_.screen.redraw_requested = true;
    return;
  }
  Replay(ReadTrackFile(*text, backup ? TrackFileKind::kBackup : TrackFileKind::kHistory));
}

// A raw NMEA text file in the station's top folder: each line it can convert is a record.
void TrackReplay::ReplayNmeaFile(const std::string& name) {
  env_.screen.display_name = "none";
  const std::optional<std::string> text =
      platform_.files ? platform_.files->ReadFile(name) : std::nullopt;
  if (!text) {
    screen_.ShowNotice("FILE ERROR!");
    env_.screen.redraw_requested = true;
    return;
  }
  const platform::DateTime now = platform_.clock->Now();
  char field[16];
  // Day, hour and minute with a trailing blank: the 5th at 14:07 gives "051407 ".
  std::snprintf(field, sizeof field, "%02d%02d%02d ", now.day, now.hour, now.minute);
  const gps::NmeaReplayClock clock{now, field, env_.settings.pc_clock_utc,
                                   env_.settings.time_zone_h};
  std::vector<TrackPoint> points;
  for (const std::string_view line : common::SplitTextLines(*text)) {
    if (auto p = ParseTrackRecord(gps::NmeaLineToRecord(line, clock))) points.push_back(*p);
  }
  Replay(points);
}

void TrackReplay::ReplayMemory() {
  std::vector<TrackPoint> points;
  const HistoryState& h = env_.history;
  // Entry 0 is unused, and the upper bound keeps the index inside the array whatever the count
  // says.
  for (int i = 1; i <= std::min(h.track_count, kTrackTop); ++i) {
    if (auto p = ParseTrackRecord(h.track[static_cast<std::size_t>(i)].View()))
      points.push_back(*p);
  }
  Replay(points);
}

void TrackReplay::Header() {
  screen_.PrintAt(1, kHeaderColumn, " **** REPLAYING TRACKS *** ");
  screen_.Box(404, 0, 639, screen_.Px().h, kFollowedColour);
  screen_.ShowNotice(
      " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Grid, Fast, Med, Slow, Pause, Quit ");
}

void TrackReplay::Show(const TrackPoint& point) {
  const std::string_view call = point.record.View().substr(0, filter_.size());
  // The filter matches the start of the record: "W3XYZ" also takes "W3XYZ-9", and an empty filter
  // takes every record. A single letter selects stations but does not make the map follow them.
  if (common::Upper(call) != filter_) return;
  // The map follows first: its redraw clears the screen the record is written on.
  if (filter_.size() > 1 && FollowStation(env_.maps.view, point.latitude, point.longitude)) {
    Redraw();
  }
  screen_.PrintAt(
      screen_.Rows(), 1,
      common::PadRight(point.record.View().substr(0, kBottomRowWidth), kBottomRowWidth));
  common::Record80& scratch = env_.tables.plist[kScratchEntry];
  // The point is placed in the scratch entry first, so the symbol change below leaves the replay
  // list as it was read.
  scratch = point.record;
  // Column 44 comes right after the position text, which ends at column 43.
  if (dots_only_) scratch.PutChar(44, kDotSymbol);
  parts_.renderer.DrwUnit(true, kScratchEntry, "", 0, 0);
}

// Handles the replay's own keys; false hands the key on to the map keys in Replay.
bool TrackReplay::Command(const std::string& key) {
  if (key == "C") {
    env_.maps.features.calls = !env_.maps.features.calls;
  } else if (key == "F") {
    delay_s_ = kReplayFast_s;
  } else if (key == "M") {
    delay_s_ = kReplayMedium_s;
  } else if (key == "S") {
    delay_s_ = kReplaySlow_s;
  } else if (key == "P") {
    paused_ = !paused_;
  } else if (key == "D") {
    dots_only_ = !dots_only_;
  } else if (key == "G") {
    screen_.ShowStatusWarning(" The CAP grid is not built yet", colour::kRed);
  } else if (key == " ") {
    Redraw();
  } else {
    return false;
  }
  return true;
}

void TrackReplay::Replay(const std::vector<TrackPoint>& points) {
  filter_ =
      common::Upper(screen_.AskText("Enter one callsign to AUTOTRACK, or hit ENTER to see all"));
  const bool dead_reckoning = env_.settings.dead_reckoning;
  // Dead reckoning is off for the whole replay, and the operator's setting is passed to Finish to
  // be restored.
  env_.settings.dead_reckoning = false;
  Redraw();
  env_.screen.display_name = "MAP";
  delay_s_ = kReplayMedium_s;
  paused_ = false;
  Header();
  std::size_t next = 0;
  const TrackPoint* current = nullptr;
  for (;;) {
    if (paused_) {
      screen_.PrintAt(1, kHeaderColumn, " PAUSE!  Hit (P) to continue ");
    } else {
      if (next >= points.size()) break;
      // The pointer stays valid because the list does not change during the loop.
      current = &points[next++];
    }
    // While paused the same point is shown again at each step, so it reappears after a key has
    // redrawn the map.
    if (current != nullptr) Show(*current);
    screen_.Present();
    const std::string key = common::Upper(platform_.keyboard->ReadKey());
    if (key == "Q") break;
    if (!key.empty()) {
      if (current != nullptr) {
        // The cursor is put on the shown point before the key is handled, so a map key finds it
        // there.
        env_.maps.view.cursor_latitude = current->latitude;
        env_.maps.view.cursor_longitude = current->longitude;
      }
      if (!Command(key)) parts_.map_keys.HandleKey(key);
      // A command may have cleared the screen, so the header is written again; this also replaces
      // the pause text once replay resumes.
      Header();
    }
    // The wait also runs while paused, which keeps the loop from spinning between keys.
    platform_.clock->Wait(delay_s_);
  }
  Finish(dead_reckoning);
}

// Both ways out of the loop, "Q" and the end of the list, lead here. The cursor returns to the
// centre of the map as it now stands, which following may have moved.
void TrackReplay::Finish(bool dead_reckoning) {
  screen_.BlankRow(screen_.Rows() - 2);
  env_.maps.view.cursor_latitude = env_.maps.view.centre_latitude;
  env_.maps.view.cursor_longitude = env_.maps.view.centre_longitude;
  env_.settings.dead_reckoning = dead_reckoning;
  dots_only_ = false;
}

}  // namespace station
