// The list pages as the keys reach them: showing a page (and the entry a find asked for), the
// paging keys and Home, the list ring, and the find by callsign or grid square.
#include <algorithm>

#include "common/basic_string.h"
#include "station/cursor/cursor_math.h"
#include "station/cursor/find_station.h"
#include "station/cursor/station_cursor.h"
#include "station/pages/page_window.h"

namespace station {
namespace {

// The paging codes are the scan codes of extended keys, written as the character of the same value
// where there is one: 'I' is 73, 'Q' 81, 'V' 86 and 'G' 71. PageKey gets the bare code, so a typed
// letter must not be passed to it.
constexpr int kPgUp = 'I';
constexpr int kPgDn = 'Q';
constexpr int kCtrlPgUp = 132;
constexpr int kCtrlPgDn = 'V';
constexpr int kHome = 'G';

bool IsLatestPage(char letter) {
  return letter == 'L' || letter == 'H' || letter == 'D';
}

}  // namespace

void StationCursor::ShowPage(char letter) {
  if (letter == 'C') letter = PageLetter(env_.screen.display_name);
  if (!links_.pages.Draw(letter)) return;
  MarkFoundEntry();
}

// Takes up the request ActOnFind left in `find` once its page is drawn. The ring shift is relative
// and needs the ring on row 4 beforehand: for row 12 a ring at 4.5 h moves to 12.5 h, which is
// entry 7 when the window starts at 0. The options then read their entry back from the ring.
void StationCursor::MarkFoundEntry() {
  FindRequest& find = env_.pages.find;
  const int kind = static_cast<int>(find.kind);
  if (kind < 1 || kind > 4) return;
  // Cleared before the options open, because a delete there can move the ring past the top, page
  // up and come back through ShowPage, which would mark the same request again.
  find.kind = FindKind::kNothing;
  const double h = RowHeight();
  screen_.Box(0, h * find.row, 639, h * (find.row + 1) - 1, colour::kYellow);
  links_.pages.DrawRing(0);
  env_.pages.ring.y += (find.row - 4) * h;
  links_.pages.DrawRing(colour::kYellow);
  if (kind == 4) {
    StationOptions(RingEntry(env_.pages.ring.y, h, env_.pages.posits.start));
  } else {
    LatestOptions();
  }
}

// Returns false when no list page is on screen or the code is another key, so that the caller can
// use the key otherwise. Home counts as taken even when the ring stands on no entry.
bool StationCursor::PageKey(int code) {
  const char letter = PageLetter(env_.screen.display_name);
  PageWindow* window = links_.pages.WindowOnScreen();
  if (letter == ' ' || window == nullptr) return false;
  if (code == kPgUp || code == kCtrlPgUp) {
    window->start -= kPageEntries;
  } else if (code == kPgDn || code == kCtrlPgDn) {
    window->start += kPageEntries;
  } else if (code == kHome) {
    const int entry = RingEntry(env_.pages.ring.y, RowHeight(), window->start);
    Tables& t = env_.tables;
    int station = -1;
    if (IsLatestPage(letter) && entry >= 0 && entry <= std::min(t.latest_count, kMaxEntries)) {
      env_.cursor.current_latest = entry;
      const std::string_view call = t.latest[static_cast<std::size_t>(entry)].Mid(1, 9);
      // LATEST and the P-List are numbered separately, so the entry is looked up by its
      // nine-character call, and the first match wins. Index p_count itself is valid, since entry
      // 0 comes on top of the count.
      for (int i = 0; i <= std::min(t.p_count, kMaxEntries) && station < 0; ++i) {
        if (Entry(i).Mid(1, 9) == call) station = i;
      }
    } else if (letter == 'P' && entry >= 0 && entry <= std::min(t.p_count, kMaxEntries)) {
      station = entry;
    }
    // Only an entry that exists on the cursor row opens its options.
    if (station >= 0) {
      t.kept.current_station = station;
      // Anything but "G" here lets CentreOnCurrent move the view if the options are answered with
      // HOME.
      env_.loop.last_key = "C";
      StationOptions(station);
    }
    return true;
  } else {
    return false;
  }
  ShowPage(letter);
  return true;
}

void StationCursor::RefreshLine(std::string_view tag, int index, std::string_view line) {
  links_.pages.RefreshLine(tag, index, line);
}

void StationCursor::MoveListRing(int step) {
  ListRing& ring = env_.pages.ring;
  if (!ring.shown) return;
  const double h = RowHeight();
  ring.step = step;
  // Erased before `y` changes, as the ring is drawn at the present `y`.
  links_.pages.DrawRing(0);
  ring.y += ring.step * h;
  links_.pages.DrawRing(colour::kYellow);
  // With h = 14 the limits are 308 and 63: a ring at 22.5 h (315) pages down, one at 3.5 h (49)
  // pages up, and one at exactly 4.5 h stays.
  if (ring.y > 22 * h) {
    PageKey(kPgDn);
  } else if (ring.y < 4.5 * h) {
    PageKey(kPgUp);
  }
}

void StationCursor::FindStation() {
  const std::string c = common::Upper(common::Trim(screen_.AskText(kFindQuestion)));
  // An empty answer is no callsign: it would match every entry.
  if (c.empty()) return;
  const FindAnswer a =
      FindByCallOrGrid(env_.tables, c, env_.screen.display_name, env_.maps.view.range);
  ActOnFind(a, c);
}

void StationCursor::ActOnFind(const FindAnswer& a, const std::string& c) {
  Tables& t = env_.tables;
  // A list without a match keeps its current entry, so a failed find changes neither.
  if (a.station >= 0) t.kept.current_station = a.station;
  if (a.latest >= 0) env_.cursor.current_latest = a.latest;
  env_.pages.find = {a.kind, a.row};
  // CentreOnCurrent reads "G" as the order to show the station without moving the view, which the
  // on-map case relies on.
  env_.loop.last_key = "G";
  const int r = screen_.Rows();
  switch (a.kind) {
    case FindKind::kNothing: {
      screen_.ShowNotice("STATION " + c + " NOT FOUND!\a");
      const double h = RowHeight();
      screen_.Box(0, h * (r - 4), 639, h * (r - 3) - 1, colour::kRed);
      break;
    }
    case FindKind::kPositsPage:
      env_.pages.posits.start = a.page_start;
      ShowPage('P');
      break;
    case FindKind::kLatestPage:
    case FindKind::kHeardPage:
    case FindKind::kDigisPage:
      env_.pages.latest.start = a.page_start;
      if (a.kind == FindKind::kDigisPage && env_.settings.dx_mode) break;
      ShowPage(a.kind == FindKind::kLatestPage ? 'L'
                                               : (a.kind == FindKind::kHeardPage ? 'H' : 'D'));
      break;
    case FindKind::kOnMap:
      CentreOnCurrent();
      break;
    case FindKind::kGridSquare:
      env_.maps.view.centre_latitude = a.latitude;
      env_.maps.view.centre_longitude = a.longitude;
      env_.maps.view.range = a.range;
      links_.maps.DrawMap();
      links_.grid.PlotGridSquares();
      break;
    case FindKind::kCallOnMap: {
      // This kind must come with a.latest at 0 or above, for it is used as an index unchecked.
      const std::string call(t.latest[static_cast<std::size_t>(a.latest)].Mid(1, 9));
      screen_.PrintAt(r - 3, 1, " CALL:  " + call + std::string(24, ' '));
      BeaconRows(call, colour::kGreen);
      break;
    }
  }
  // Drops a request that no page took up, or the next ShowPage would mark a stale row.
  env_.pages.find.kind = FindKind::kNothing;
}

}  // namespace station
