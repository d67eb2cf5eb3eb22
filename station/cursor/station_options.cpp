// ENTER and what it opens: the station options of a P-List entry, the latest-list options of
// a LATEST entry; Insert and D on the hooked station.
#include <algorithm>

#include "common/basic_string.h"
#include "platform/keyboard/keyboard.h"
#include "station/cursor/cursor_math.h"
#include "station/cursor/station_cursor.h"
#include "station/pages/page_window.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

bool IsHomeAnswer(const std::string& key) {
  return key == "H" || key == platform::ExtendedKey(platform::scan::kHome);
}

// Column 10 toggles between `flag` and blank.
char Toggle(char current, char flag) {
  // The column holds one flag at a time, so another flag is replaced: 'A' toggled with 'T' gives
  // 'T', and 'T' toggled with 'T' gives a blank.
  return current == flag ? ' ' : flag;
}

}  // namespace

void StationCursor::Enter() {
  const std::string& name = env_.screen.display_name;
  if (name == "POSITS") {
    StationOptions(RingEntry(env_.pages.ring.y, RowHeight(), env_.pages.posits.start));
  } else if (name.rfind("LS", 0) == 0) {
    LatestOptions();
  } else if (OnMap()) {
    FindUnderCursor();
  }
  // Sent last, so that it carries the station the branch above has just made current.
  links_.nmea.SendSelectedStationNmea(env_.tables.kept.current_station);
}

bool StationCursor::AskKill() {
  // Anything but exactly "Y" counts as no.
  return screen_.AskText(kKillEverywhereQuestion) == "Y";
}

void StationCursor::DeleteEntry(int index) {
  DeleteStation(
      env_.tables, index, [this] { return AskKill(); }, Now());
}

// Shows the entry, asks for one key and carries it out. The flag of column 10 is read up front,
// changed in a local copy and written back at the end, so keys that leave the flag alone write
// back the old value. The answers M and HOME return early, with the column untouched.
void StationCursor::StationOptions(int index) {
  Tables& t = env_.tables;
  if (index < 0 || index > std::min(t.p_count, kMaxEntries)) return;
  const std::string& name = env_.screen.display_name;
  if (!name.empty() && name.back() == 'J') return;
  t.kept.current_station = index;
  ShowStation(index);
  const std::string key = screen_.AskKey(kStationOptionsMenu);
  env_.pages.ring.step = 1;
  common::Record80& e = Entry(index);
  char flag = e.At(10);
  bool deleted = false;
  if (key == "M") {
    links_.maps.DrawMap();
    // Hooked after the redraw and shown again, which puts the cursor back on the station with the
    // hooked label and menu line.
    t.kept.hooked_station = index;
    ShowStation(index);
    return;
  }
  if (IsHomeAnswer(key)) {
    // Set before CentreOnCurrent, whose redraw then uses it; symbol 'c', for example, turns a
    // range of 64 into 1024.
    env_.maps.view.range = RangeForSymbol(env_.maps.view.range, e.At(44));
    CentreOnCurrent();
    return;
  }
  if (key == "E") {
    env_.cursor.pending_position.clear();
    links_.editor.EditStation(index, "");
  } else if (key == "U") {
    // The own station is no object: its type stays, or its own reports would change form.
    if (index != 0) {
      // Column 18 goes to '+' from any other character and from '+' to '*', so an '@' record
      // becomes '+' first and '*' the next time.
      if (e.At(18) == '+') {
        e.PutChar(18, '*');
      } else {
        e.PutChar(18, '+');
        if (env_.settings.uplinks) {
          t.object_intervals[static_cast<std::size_t>(index)] = 8;
          t.object_timers[static_cast<std::size_t>(index)] = Now();
        }
      }
    }
  } else if (key == "S" || key == "T") {
    flag = Toggle(flag, key[0]);
  } else if (key == "A") {
    flag = Toggle(flag, 'A');
    if (flag == ' ') {
      // Turning the flag off also ends a running alarm, as releasing the hook in FindUnderCursor
      // does.
      t.kept.alarm_station = -1;
      env_.cursor.alarm_centred = false;
    }
  } else if (key == "D" && index != 0) {
    DeleteEntry(index);
    deleted = true;
    if (env_.screen.display_name == "POSITS") {
      // Rows above the deleted entry keep their content, so rewriting starts at `index`; it runs
      // one past the window's end.
      for (int i = index; i <= env_.pages.posits.end + 1; ++i) links_.pages.RewritePositsRow(i);
    }
    MoveListRing(-1);
  }
  env_.loop.last_key.clear();
  screen_.BlankRow(screen_.Rows());
  // The flag belonged to the deleted entry; written now, it would land on whichever station
  // current_station names.
  if (deleted) return;
  // The entry may have moved while it was edited; the flag goes to the same station.
  if (t.kept.current_station >= 0) Entry(t.kept.current_station).PutChar(10, flag);
  links_.pages.RewritePositsRow(t.kept.current_station);
  links_.pages.DrawRing(colour::kYellow);
}

// Reads the entry from the ring and looks for its call in the P-List. `station` stays -1 when the
// call has no entry there, and that value is stored as current_station too, so later users must
// allow for it.
void StationCursor::LatestOptions() {
  Tables& t = env_.tables;
  PageWindow& w = env_.pages.latest;
  const int j = RingEntry(env_.pages.ring.y, RowHeight(), w.start);
  if (j < 0 || j > std::min(t.latest_count, kMaxEntries)) return;
  env_.cursor.current_latest = j;
  const std::string call(t.latest[static_cast<std::size_t>(j)].Mid(1, 9));
  int station = -1;
  for (int i = 0; i <= std::min(t.p_count, kMaxEntries); ++i) {
    if (Entry(i).Mid(1, 9) == call) {
      station = i;
      break;
    }
  }
  t.kept.current_station = station;
  if (station >= 0) ShowStation(station);
  const std::string key = screen_.AskKey(kLatestOptionsMenu);
  if (key == "D" && j != 0) {
    DeleteLatest(t, j, env_.settings.dx_mode);
    // If the count falls from 12 to 11, a window ending at 12 now ends at 11.
    w.end = std::min(w.end, t.latest_count);
    // The ring's place is kept across the redraw, so that MoveListRing(-1) ends one row above the
    // deleted entry: from 12.5 h to 11.5 h.
    const double y = env_.pages.ring.y;
    links_.pages.Draw(PageLetter(env_.screen.display_name));
    env_.pages.ring.y = y;
    links_.pages.DrawRing(0);
    MoveListRing(-1);
  } else if (IsHomeAnswer(key)) {
    if (station >= 0) CentreOnCurrent();
  } else if (key == "A") {
    t.kept.hooked_station = station;
    links_.pages.Draw('A');
  } else if (key == "C") {
    if (station >= 0) {
      CentreOnCurrent();
    } else {
      std::string label;
      // A call heard but not in the P-List gets an entry here. It is hooked after the redraw, so
      // ShowStation displays it as hooked, ready to be moved.
      const int added = AddStation(t, call, env_.stamps.day_hour_minute, label);
      t.kept.current_station = added;
      links_.maps.DrawMap();
      t.kept.hooked_station = added;
      ShowStation(added);
    }
  }
  env_.loop.last_key.clear();
  screen_.BlankRow(screen_.Rows());
}

bool StationCursor::MoveHookedStation() {
  Tables& t = env_.tables;
  const int hooked = t.kept.hooked_station;
  if (hooked < 0) return false;
  // PlotCur returns the cursor position as text, and the editor gets it as the station's new
  // position.
  env_.cursor.pending_position = PlotCur();
  t.kept.current_station = hooked;
  links_.editor.EditStation(hooked, env_.cursor.pending_position);
  return true;
}

bool StationCursor::DeleteHookedStation() {
  Tables& t = env_.tables;
  const int hooked = t.kept.hooked_station;
  if (hooked < 0) return false;
  // Entry 0, the own station, is not deleted, but its hook is still released and the key counts as
  // taken.
  if (hooked != 0) DeleteEntry(hooked);
  t.kept.hooked_station = -1;
  links_.maps.DrawMap();
  return true;
}

}  // namespace station
