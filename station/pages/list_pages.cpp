/*
 * Turns the station tables into full-screen lists and keeps single lines current between redraws.
 * Draw picks a page by its letter; the page method calls Frame first, prints titles and rows, and
 * Draw then presents the result. Later calls rely on the page name Frame stored and on the windows
 * in PagesState: WindowOnScreen hands out a window, and RefreshLine and RewritePositsRow work out
 * from both which row an entry stands on. StationUpdated and LatestEntryChanged pass changed
 * entries to RefreshLine.
 */
#include "station/pages/list_pages.h"

#include <algorithm>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/pages/page_texts.h"
#include "station/pages/page_window.h"
#include "station/symbols/symbol_classes.h"

namespace station {
namespace {

using common::Left;
using common::PadRight;
using common::TrimRight;

constexpr double kRingRadius = 4;
constexpr double kRingXWide = 131;   // POSITS and LATEST
constexpr double kRingXNarrow = 76;  // HEARD LOG and DIGIPEATERS USED
constexpr int kTrackMemoryEntries = 200;

// Clamps the index, so a bad one reads the first or last entry instead of memory outside the list.
// The caller gets no sign that this happened.
template <typename List>
const common::Record80& Entry(const List& list, int i) {
  return list[static_cast<std::size_t>(std::clamp(i, 0, kTableTop))];
}

// Calls `print(i, row)` for the window's entries from `first` to `end`, one a row from the
// first entry row down to `last_row`: as many as the page has room for.
template <typename Print>
void EachShownEntry(int first, int end, int last_row, Print print) {
  for (int i = first, row = kFirstEntryRow; i <= end && row <= last_row; ++i, ++row) print(i, row);
}

}  // namespace

// LSD and DXmsgs share 'D' because Draw picks between those two pages by dx_mode, not by name: if
// the mode changed since the page was drawn, drawing its letter again brings up the other one.
char PageLetter(std::string_view name) {
  if (name == "POSITS") return 'P';
  if (name == "POSITS-J") return 'J';
  if (name == "LSL") return 'L';
  if (name == "LSH") return 'H';
  if (name == "LSD" || name == "DXmsgs") return 'D';
  if (name == "ALL") return 'A';
  return ' ';
}

ListPageDrawer::ListPageDrawer(PagesEnv env, Screen& screen, TrackMemory& tracks)
    : env_(env), screen_(screen), tracks_(tracks) {}

bool ListPageDrawer::Draw(char letter) {
  switch (letter) {
    case 'P':
      DrawPosits();
      break;
    case 'J':
      DrawSelectedTypes();
      break;
    case 'L':
      DrawLatest();
      break;
    case 'H':
      DrawHeard();
      break;
    case 'D':
      if (env_.settings.dx_mode) {
        DrawDxMessages();
      } else {
        DrawDigis();
      }
      break;
    case 'A':
      DrawAll();
      break;
    default:
      return false;
  }
  screen_.Present();
  return true;
}

// The pointer leads into the shared PagesState, so a change to the window shows at the next Draw.
// LATEST, HEARD LOG and DIGIPEATERS USED get the same window, so moving through one moves the
// other two as well.
PageWindow* ListPageDrawer::WindowOnScreen() {
  PagesState& p = env_.pages;
  const std::string& name = env_.screen.display_name;
  if (name == "POSITS" || name == "POSITS-J") return &p.posits;
  if (name == "LSL" || name == "LSH" || name == "LSD") return &p.latest;
  if (name == "DXmsgs") return &p.dx;
  if (name == "ALL") return &p.all;
  return nullptr;
}

// ---- The frame every list page shares ---------------------------------------------------------

void ListPageDrawer::Frame(std::string_view name) {
  // Must come first on a page, since it wipes the screen. The ring is marked as not shown, so
  // DrawRing does nothing on pages that do not call PlaceRing, such as ALL.
  screen_.ClearScreen();
  env_.screen.display_name = std::string(name);
  env_.pages.ring.shown = false;
  const double h = RowHeight();
  screen_.Box(0, 0, 639, h * (screen_.Rows() - 3), colour::kYellow);
}

void ListPageDrawer::ListPrompt(std::string_view text, int box_colour) {
  const int r = screen_.Rows();
  const double h = RowHeight();
  screen_.PrintAt(r - 1, 1, text);
  // Characters are 8 pixels wide, so the 50 characters of kListPrompt give a box of 400 pixels.
  screen_.Box(0, h * (r - 2), 8.0 * static_cast<double>(text.size()), h * (r - 1) - 1, box_colour);
  screen_.PrintAt(r, 1, page_text::kMenuLine);
  screen_.Box(0, h * (r - 1), 639, h * r - 1, colour::kRed);
}

void ListPageDrawer::PlaceRing(double x) {
  // Row 5 spans 4 to 5 row heights, so 4.5 is its middle. The ring must be marked as shown before
  // DrawRing runs, which otherwise returns at once.
  env_.pages.ring = {x, 4.5 * RowHeight(), 0, true};
  DrawRing(colour::kYellow);
}

void ListPageDrawer::DrawRing(int colour) {
  const ListRing& ring = env_.pages.ring;
  if (!ring.shown) return;
  screen_.Platform().graphics->Circle(ring.x, ring.y, kRingRadius, colour);
}

void ListPageDrawer::ShowWindow(PageWindow& window, int count) {
  // FitWindow must run before a caller reads the window's start and end. The page number lands on
  // row 5, so pages print the rule on that row first; the other way round the rule would overwrite
  // the number.
  FitWindow(window, count);
  const std::string text = PageNumberText(window, count);
  if (!text.empty()) screen_.PrintAt(5, 71, text);
}

// ---- POSITS -----------------------------------------------------------------------------------

void ListPageDrawer::DrawPosits() {
  Frame("POSITS");
  const Tables& t = env_.tables;
  const int r = screen_.Rows();
  screen_.PrintAt(
      2, 3,
      env_.settings.position_filter ? page_text::kPositsFilterOn : page_text::kPositsFilterOff);
  screen_.PrintAt(4, 1, page_text::kPositsHeadings);
  screen_.PrintAt(5, 1, page_text::kPositsRule);
  PageWindow& w = env_.pages.posits;
  ShowWindow(w, t.p_count);
  EachShownEntry(w.start, w.end, LastBodyRow(r, true),
                 [&](int i, int row) { screen_.PrintAt(row, 1, Entry(t.plist, i).View()); });
  // 50 entries in use give 5000 / 200 = 25 percent. The text starts at column 65, clear of the
  // prompt that ListPrompt later prints on the same row.
  const int used = static_cast<int>(tracks_.EntriesUsed() * 100 / kTrackMemoryEntries);
  screen_.PrintAt(r - 1, 65, " Track Mem" + common::FormatNumber(used) + "% ");
  const double h = RowHeight();
  screen_.PrintAt(r - 2, 1, page_text::kPositsLegend);
  screen_.Box(0, h * (r - 3), 639, h * (r - 2) - 1, 11);
  ListPrompt(page_text::kListPrompt, colour::kYellow);
  PlaceRing(kRingXWide);
}

void ListPageDrawer::DrawSelectedTypes() {
  Frame("POSITS-J");
  const Tables& t = env_.tables;
  screen_.PrintAt(4, 1, page_text::kPositsHeadings);
  screen_.PrintAt(5, 1, page_text::kPositsRule);
  const std::string& mode = env_.pages.display_filter.mode;
  const int last = LastBodyRow(screen_.Rows(), false);
  int row = kFirstEntryRow;
  if (mode == "DoL") {
    screen_.PrintAt(row, 1, page_text::kNotYetImplemented);
  } else {
    // This page has no window: it scans from entry 0 and moves down a row only for an entry that
    // passes the filter. Once the body rows are full, further matches are not shown.
    for (int i = 0; i <= std::min(t.p_count, kMaxEntries) && row <= last; ++i) {
      const common::Record80& e = Entry(t.plist, i);
      if (!SymbolPassesFilter(e.At(44), mode)) continue;
      // 9 characters of name and a 4-wide mode make 13, so the record's text from column 11 on
      // moves to column 14, and Left cuts what then runs past column 80.
      const std::string line = std::string(e.Mid(1, 9)) + PadRight(mode, 4) + e.Str().substr(10);
      screen_.PrintAt(row++, 1, Left(line, 80));
    }
  }
  screen_.ShowStatusWarning(page_text::kSelectedTypesNotice, colour::kYellow);
}

// ---- LATEST, HEARD LOG, DIGIPEATERS USED ------------------------------------------------------

void ListPageDrawer::DrawLatest() {
  Frame("LSL");
  const Tables& t = env_.tables;
  screen_.PrintAt(2, 5,
                  env_.settings.dx_mode ? page_text::kLatestTitleDx : page_text::kLatestTitle);
  screen_.PrintAt(4, 1, page_text::kLatestHeadings);
  screen_.PrintAt(5, 1, page_text::kLatestRule);
  PageWindow& w = env_.pages.latest;
  ShowWindow(w, t.latest_count);
  EachShownEntry(w.start, w.end, LastBodyRow(screen_.Rows(), false),
                 [&](int i, int row) { screen_.PrintAt(row, 1, Entry(t.latest, i).Trimmed()); });
  ListPrompt(page_text::kLatestPrompt, colour::kGreen);
  PlaceRing(kRingXWide);
}

void ListPageDrawer::DrawHeard() {
  Frame("LSH");
  const Tables& t = env_.tables;
  screen_.PrintAt(2, 5, page_text::kHeardTitle);
  screen_.PrintAt(2, 60, page_text::kHeardHelp);
  const std::vector<int> columns = HeardColumns(std::clamp(t.hour_column, 0, kHourColumns - 1));
  std::string labels = "Time(Hrs) ";
  for (int c : columns) labels += HeardCell(t.heard_log[static_cast<std::size_t>(c)][0]);
  screen_.PrintAt(4, 1, labels);
  screen_.PrintAt(5, 1, page_text::kHeardRule);
  PageWindow& w = env_.pages.latest;
  ShowWindow(w, t.latest_count);
  int row = kFirstEntryRow + 1;  // an empty line first
  int first = w.start;
  // Row 0 of heard_log holds the hour labels printed above, so entry 0 is passed over. Its screen
  // row stays empty, which keeps entry i on row kFirstEntryRow + 1 + i - w.start whatever the
  // page.
  if (w.start == 0) {
    ++row;  // and a second one, the rows starting at entry 1
    first = 1;
  }
  const int last = LastBodyRow(screen_.Rows(), false);
  // Unlike Entry, the heard_log access does not clamp i, so the kHeardRows test keeps it inside
  // the column.
  for (int i = first; i <= w.end && row <= last && i < kHeardRows; ++i, ++row) {
    std::string line(Entry(t.latest, i).Mid(1, 10));
    for (int c : columns) line += HeardCell(t.heard_log[static_cast<std::size_t>(c)][i]);
    screen_.PrintAt(row, 1, line);
  }
  ListPrompt(page_text::kListPrompt, colour::kYellow);
  PlaceRing(kRingXNarrow);
}

void ListPageDrawer::DrawDigis() {
  Frame("LSD");
  const Tables& t = env_.tables;
  screen_.PrintAt(2, 5, page_text::kDigisTitle);
  screen_.PrintAt(4, 1, page_text::kDigisHeadings);
  screen_.PrintAt(5, 1, std::string(80, '-'));
  // The path list runs parallel to LATEST: its window is LATEST's, and no other list's count
  // is touched.
  PageWindow& w = env_.pages.latest;
  ShowWindow(w, t.latest_count);
  EachShownEntry(w.start, w.end, LastBodyRow(screen_.Rows(), false), [&](int i, int row) {
    const std::string_view path = Entry(t.paths, i).View();
    // Padding the part before ">" to 10 puts the ">" in column 11, as in the headings, and 70 more
    // characters fill the row to 80. A path without ">" still uses up its row.
    const std::size_t gt = path.find('>');
    if (gt == std::string_view::npos) return;  // its row stays empty
    screen_.PrintAt(row, 1,
                    PadRight(path.substr(0, gt), 10) + std::string(TrimRight(path.substr(gt, 70))));
  });
  screen_.DrawStatusLine();
  ListPrompt(page_text::kListPrompt, colour::kYellow);
  PlaceRing(kRingXNarrow);
}

// ---- DX messages and ALL ----------------------------------------------------------------------

void ListPageDrawer::DrawDxMessages() {
  Frame("DXmsgs");
  const Tables& t = env_.tables;
  screen_.PrintAt(2, 5, page_text::kDxTitle);
  screen_.PrintAt(4, 1, page_text::kDxHeadings);
  screen_.PrintAt(5, 1, page_text::kLatestRule);
  PageWindow& w = env_.pages.dx;
  ShowWindow(w, t.dx_message_count);
  EachShownEntry(
      std::max(w.start, 1), w.end, LastBodyRow(screen_.Rows(), false),
      [&](int i, int row) { screen_.PrintAt(row, 1, Entry(t.dx_messages, i).Trimmed()); });
  ListPrompt(page_text::kListPrompt, colour::kYellow);
}

void ListPageDrawer::DrawAll() {
  Frame("ALL");
  const Tables& t = env_.tables;
  const Settings& s = env_.settings;
  if (s.dx_mode) {
    screen_.PrintAt(2, 3, page_text::kAllTitleDx);
    screen_.PrintAt(4, 1, page_text::kAllHeadingsDx);
    screen_.PrintAt(5, 1, page_text::kAllRuleDx);
    if (s.dx_band_filter == 1 || s.dx_band_filter == 2) {
      screen_.PrintAt(2, 60,
                      std::string(s.dx_band_filter == 1 ? " HF " : " VHF") + " spots only! ");
    }
  } else {
    screen_.PrintAt(2, 4, page_text::kAllTitle);
    screen_.PrintAt(4, 1, page_text::kAllHeadings);
    screen_.PrintAt(5, 1, page_text::kAllRule);
  }
  const int last = LastBodyRow(screen_.Rows(), false);
  const int hooked = t.kept.hooked_station;
  // A hooked station with a valid P-List index turns the page into a filter on its name: the list
  // is walked from entry 1 until the body is full, with the ALL window left alone and no page
  // number. Any other index, such as -1, gives the paged list.
  if (hooked >= 0 && hooked <= std::min(t.p_count, kMaxEntries)) {
    int row = kFirstEntryRow;
    const std::string_view call = Entry(t.plist, hooked).Mid(1, 9);
    const std::string title = std::string(page_text::kOnlyFrom) + std::string(call);
    screen_.PrintAt(2, 18, title);
    const double h = RowHeight();
    screen_.Box(8 * 17, h, 8 * (17 + static_cast<double>(title.size())), 2 * h - 1, colour::kGreen);
    for (int i = 1; i <= std::min(t.all_count, kTableTop) && row <= last; ++i) {
      const common::Record80& line = Entry(t.all, i);
      if (line.Mid(1, 9) == call) screen_.PrintAt(row++, 1, line.Trimmed());
    }
  } else {
    PageWindow& w = env_.pages.all;
    ShowWindow(w, t.all_count);
    EachShownEntry(w.start, w.end, last,
                   [&](int i, int row) { screen_.PrintAt(row, 1, Entry(t.all, i).View()); });
  }
  ListPrompt(page_text::kListPrompt, colour::kYellow);
}

// ---- In-place refresh -------------------------------------------------------------------------

bool ListPageDrawer::RowFree(int row) const {
  // With 2 incoming and 1 outgoing message the limit is 21, so row 20 is the last free one.
  return row < 24 - env_.messages.incoming_count - env_.messages.outgoing_count;
}

void ListPageDrawer::RefreshLine(std::string_view tag, int index, std::string_view line) {
  if (env_.screen.text_mode) return;
  const bool beacon = tag == " Bcn";
  const std::string_view page = beacon ? "LSL" : "POSITS";
  if (env_.screen.display_name == page) {
    const PageWindow& w = beacon ? env_.pages.latest : env_.pages.posits;
    // With start 16, entry 18 stands on kFirstEntryRow + 2. An entry outside the window, or one
    // whose row the messages cover, falls through to the status row below.
    const int row = index - w.start + kFirstEntryRow;
    // Only an entry the page shows is written, and never over the title rows.
    if (index >= w.start && index <= w.end && row >= kFirstEntryRow && row <= kLastEntryRow &&
        RowFree(row)) {
      // Padding to 80 wipes what a longer old line left behind.
      screen_.PrintAt(row, 1, PadRight(Left(line, 80), 80));
      return;
    }
  }
  if (env_.screen.display_name == "VIEW") return;
  const int colour = beacon ? colour::kGreen : 11;
  // A four-character tag, the colon and 74 characters make at most 79, one short of a full row.
  screen_.ShowStatusWarning(std::string(tag) + ":" + std::string(Left(line, 74)), colour);
  // The short marker beside it says which kind of line it was.
  const double top = screen_.Px().status_top;
  screen_.Platform().graphics->FilledBox(634, top + 3, 638, top + RowHeight() - 4, colour);
}

void ListPageDrawer::RewritePositsRow(int index) {
  // Unlike RefreshLine, this drops the line when its entry is off the page and writes nothing to
  // the status row.
  if (env_.screen.display_name != "POSITS") return;
  const PageWindow& w = env_.pages.posits;
  const int row = index - w.start + kFirstEntryRow;
  if (index < w.start || index > w.end || row < kFirstEntryRow || row > kLastEntryRow) return;
  screen_.PrintAt(row, 1, PadRight(Entry(env_.tables.plist, index).Mid(1, 78), 80));
}

void ListPageDrawer::StationUpdated(const StationUpdateEvent& event) {
  // The range is tested here because Entry would clamp a bad index and another station's line
  // would be shown.
  if (!event.posits_line_due || event.index < 0 || event.index > kTableTop) return;
  RefreshLine(" Pos", event.index, Entry(env_.tables.plist, event.index).View());
}

void ListPageDrawer::LatestEntryChanged(DecodeContext&, int latest_index) {
  if (latest_index < 0 || latest_index > kTableTop) return;
  RefreshLine(" Bcn", latest_index, Entry(env_.tables.latest, latest_index).View());
}

}  // namespace station
