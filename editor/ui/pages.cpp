// The editor's full-screen pages: the about and help screens, the map prompt with its
// directory page, a new map, and the map list listing.
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "editor/ui/editor.h"

namespace editor {

namespace {

// `row` is a copy, so the caller's own row does not advance. An empty string still uses up a row,
// which is how the pages get their blank lines.
void Lines(Screen& screen, int row, const std::vector<std::string>& lines, int colour = 15) {
  for (const std::string& l : lines) screen.Print(row++, 1, l, colour);
}

// A value cut (not rounded) to hundredths, as the map list page shows it.
std::string Hundredths(double v) {
  // The cut is toward zero for either sign: 39.996 shows as 39.99 and -77.129 as -77.12.
  return common::FormatNumber(std::trunc(v * 100) / 100);
}

}  // namespace

// Draws the page and returns without waiting for a key, so the caller has to do the waiting.
// `from_help` changes only the bottom line, which must match the keys the caller then accepts.
void Editor::AboutScreen(bool from_help) {
  screen_.Clear();
  screen_name_ = "UNKnown";
  screen_.Print(2, 20, "GRAVER   Map editor for KOVA maps   Ver " + std::string(kVersion), 14);
  Lines(screen_, 5,
        {"  GRAVER builds and edits the vector maps that KOVA draws.  A map is a table of",
         "  points in dots right and down from its ORIGIN, grouped into features (lines)",
         "  of one colour, with LABELS placed by latitude and longitude.", "",
         "  Ways to build a map:", "",
         "     FREE-HAND   move the cursor and use EDIT-NEW and EDIT-ADD",
         "     CDROM       build features from USGS line data (U, Alt-U)",
         "     TABLET      trace a paper map on a digitizer tablet (FILES-OPEN)",
         "     GPS DATA    draw over a recorded KOVA track history (TASKS-GPStrack)",
         "     CONVERSION  move a map to another origin and scale (CHANGE-ORIGIN)",
         "     IMPORTING   bring in the features and labels of another map (TASKS-IMPORT)",
         "     OVERLAY     show another map over this one (TASKS-OVERLAY)", "",
         "  Every edit can be taken back: Ctrl-Z undoes the last edit, Ctrl-Y redoes it.",
         "  Save with FILES-SAVE; KOVA uses maps of at most 3000 points and 199 labels."});
  screen_.Print(kRows, 1,
                from_help ? " H for HELP or SPACE BAR for map..." : "HIT any key to continue...",
                14);
  screen_.Present();
}

void Editor::HelpScreen() {
  screen_.Clear();
  screen_name_ = "HELP";
  screen_.Print(1, 20, " GRAVER HELP SCREEN Ver " + std::string(kVersion), 14);
  // The 33 lines fill rows 3 to 35, and the prompt goes on row kRows, so added lines must stay
  // above it. The command columns repeat the menu lines of menus.cpp as plain text; a command
  // added or renamed there has to be changed here too.
  Lines(screen_, 3,
        {"Points are in dots right and down from the map ORIGIN (yellow circle at the",
         "upper left of the yellow box).  The CENTER (white cross) and RANGE (white box)",
         "go in the MAPLIST: only the center and range in the map list are used by KOVA.",
         "Labels are right-justified against their point, callsigns left-justified.",
         "",
         "FILES         CHANGE       SETUP        EDIT         LABELS       TASKS",
         "-----         ------       -----        ----         ------       -----",
         "Directory     Beeps        AutoCntr     Add          Add          Bordrs",
         "Load          Center       BOXppd       Begin        Import       ClearSnglePts",
         "OpenDgtzrCom  Origin       Endpoints    Color        Kill         GPStrack",
         "Quit          Range        Points       Delete       Move         Import",
         "Save                       Redraw       Killall      NewRange     Join",
         "ViewMaplst                 WhiteRR      Lock         On/Off       Overlay",
         "                                        Move         Show-all     Scrunch",
         "                                        New                       Trim",
         "                                        Split",
         "",
         "DISPLAY:  PgUp/PgDn zoom out/in x2 (Ctrl x8) on the cursor",
         "          Home recentre on cursor  End map center  7 map origin  SPACE redraw",
         "POINTER:  arrows move the cursor 4 pixels, 4 6 8 2 move it 20",
         "          +/- next/previous MapPt   N/P next/previous feature   G go to MapPt",
         "          R reset to the first point   Ctrl-Enter find the next nearest point",
         "DIGITIZER/MOUSE:  left button = ENTER, right button = EDIT-ADD",
         "          F3 F4 F6 F7 F8 F10 Shift-F1 Shift-F2 begin a Stream, Red Rd, Brder,",
         "          St, RR, Interstate, Water or Big Rd feature at the next tablet click",
         "USGS:     U overlay USGS line data   Alt-U load it",
         "",
         "UNDO:     Ctrl-Z undo the last edit    Ctrl-Y redo it",
         "Enter     find the map point nearest the cursor; its feature is shown dotted",
         "F1        the next digitizer click only moves the cursor",
         "Shift-F3  save the map compressed    Shift-F4  save it in ASCII",
         "F5        slow or normal GPS track drawing   Shift-F8  add a reference marker",
         "Q         quit"});
  screen_.Print(kRows, 1, " HIT H AGAIN FOR MORE HELP SCREENS, OR SPACE BAR FOR MAP...", 14);
  screen_.Present();
}

// Returns true once a new or loaded map is in place and false only for Q. A blank answer, the
// directory page and a load that fails all lead back to the question.
bool Editor::MapPrompt() {
  for (;;) {
    const std::string answer =
        screen_.Prompt(" MAP FILENAME, or NEW, ? for list, or Q to quit) " + map_path_);
    // The special answers are compared after trimming and must match exactly, so a file called
    // just "NEW" or "Q" cannot be loaded by its bare name.
    const std::string name(common::Trim(answer));
    if (name == "Q") return false;
    if (name == "?") {
      DirectoryPage();
      continue;
    }
    if (name == "NEW") {
      NewMap();
      return true;
    }
    if (name.empty()) continue;
    if (Load(name)) return true;
  }
}

// Leaves the listing on the screen when it returns; a caller that goes back to the map has to
// redraw it, as FilesMenu does.
void Editor::DirectoryPage() {
  screen_.Clear();
  screen_.Print(1, 30, "MAP FILES DIRECTORY", 14);
  std::string pattern(common::Trim(screen_.Prompt("Enter Filespec for searching the DIRECTORY (" +
                                                  std::string(kDefaultMapSearch) + ")")));
  // A blank answer takes the default search that the prompt shows in brackets.
  if (pattern.empty()) pattern = kDefaultMapSearch;
  const std::vector<std::string> names = files_.List(pattern);
  int row = 3, column = 1;
  for (const std::string& n : names) {
    screen_.Print(row, column, n, 15);
    column += 16;
    // Names start at columns 1, 17, 33, 49 and 65, five to a row; the next step gives 81 and
    // begins a new row.
    if (column > 65) {
      column = 1;
      // Ends the listing once the rows down to kRows - 3 are used, which keeps the names clear of
      // the bottom of the screen.
      if (++row > kRows - 3) break;
    }
  }
  // Holds the page until a key is pressed; otherwise the next drawing would replace it at once.
  screen_.KeyPrompt("");
}

void Editor::NewMap() {
  // Declared outside the loop so that the coordinates entered in one round are passed to
  // AskCoordinate again in the next.
  double lat = 0, lon = 0, dpd = 0;
  while (dpd <= 0) {
    screen_.Clear();
    screen_.Print(2, 1, "Points are measured to the right and down from the map origin.", 15);
    lat = AskCoordinate("Enter the LATITUDE  of the ORIGIN ", lat);
    lon = AskCoordinate("Enter the LONGITUDE of the ORIGIN ", lon);
    screen_.Print(6, 1, "Choose the number of dots per degree to set the map scale:", 15);
    Lines(screen_, 8,
          {"Approximate size     Range fm center Resolution Dots/Deg",
           "----------------     --------------- ---------- -------",
           "Typical state                 128 mi  400 yds    240",
           "Several County region          64 mi  200 yds    450",
           "Typical VHF range              32 mi  100 yds    900",
           "Big metro area     1:100,000   16 mi  160 ft    1800",
           "Four 7.5 min maps               8 mi   80 ft    3600",
           "One 7.5 min map    1: 24,000    4 mi   40 ft    7200"});
    // A missing number becomes 0 and, like a zero or negative one, sends the loop round again, so
    // the map is always made with a positive scale.
    dpd = AskNumber("Enter desired Dots/Deg").value_or(0);
  }
  // Gives the purple box the scale of the new map, so that it shows the same limits as the yellow
  // one.
  settings_.box_dots_per_degree = dpd;
  session_.Replace(mapfile::NewMap(lat, lon, dpd));
  // Taken after Replace, because the centre and range below must come from the new map and not
  // from the one it replaced.
  const auto& h = session_.Map().Header();
  // The parts are joined without a separator, so map_path_ has to be empty or end in one for the
  // name to point into that folder.
  file_name_ = map_path_ + "NEW.MAP";
  // Cursor and view both start on the map's centre, so the first picture has the cursor in the
  // middle.
  cursor_lat_ = view_.centre_lat = h.CentreLat();
  cursor_lon_ = view_.centre_lon = h.CentreLon();
  view_.display_range = PowerOfTwoBelow(h.RangeMiles());
  // An overlay or the SETUP menu may have switched this off for the map before.
  settings_.auto_redraw = true;
  screen_.Clear();
  Lines(screen_, 2,
        {"YOU MAY NOW DRAW A NEW MAP...",
         "",
         "",
         "",
         "The YELLOW box shows the maximum values for this ORIGIN and SCALE.",
         "",
         "The PURPLE box shows the same limits, but moves with the current map center.",
         "",
         "The WHITE  box shows the current map range to be entered into MAPLIST.xxx.",
         "",
         "",
         "USING CURSOR WITHOUT DIGITIZER:  Move coursor to starting point for a NEW",
         "feature and hit EDIT-NEW. Then enter new feature name (not used except for",
         "your own reference) and continue moving cursor and hitting EDIT-ADD.",
         "",
         "",
         "USING A DIGITIZER:  First, use FILES-OPEN to OPEN the digitizer COM port. Then",
         "use EDIT-BEGIN to BEGIN each new map feature.  Enter the name and color of the",
         "new feature.  Then use the digitizer mouse to add more points.",
         "",
         "",
         "",
         "Add LABELS on the map at the current cursor location by using LABELS-ADD. ",
         "",
         "",
         "When you are finished, be sure to do a FILES-SAVE...",
         "",
         "",
         "",
         "FOR HELP, REMEMBER THE  H  KEY!"});
  screen_.KeyPrompt("HIT");
  FullRedraw();
}

void Editor::MapListPage() {
  const std::string answer = screen_.Prompt("Enter FileSpec for MAPLIST (" + map_list_name_ + ")");
  // A blank answer keeps the present list name; any other is stored and becomes the one offered
  // next time.
  if (!common::Trim(answer).empty()) map_list_name_ = std::string(common::Trim(answer));
  // A bare name is looked up in the MAPLISTS folder, so "A.LST" becomes "MAPLISTS\A.LST". A name
  // with a slash, backslash or colon is used as it was typed.
  const bool plain = map_list_name_.find_first_of("\\/:") == std::string::npos;
  const std::string path = plain ? "MAPLISTS\\" + map_list_name_ : map_list_name_;
  const std::optional<std::string> bytes = files_.ReadFile(path);
  if (!bytes) {
    // Leaves before map_list_ is assigned, so the list from an earlier read stays in memory. The
    // key prompt gives the operator time to see the error.
    ReportError(EditorError(ErrorKind::kFileNotFound, path));
    screen_.KeyPrompt("");
    return;
  }
  // The result can carry an error along with entries, so the entries are listed first and the
  // error is printed below them.
  const mapfile::MapListReadResult read = mapfile::ReadMapList(*bytes, mapfile::kEditorListOptions);
  map_list_read_ = true;
  map_list_ = read.list;
  screen_.Clear();
  int row = 1;
  if (read.list.ActiveCount() >= mapfile::kMapListMaxEntries - 1) {
    screen_.Print(row++, 1,
                  "WARNING: Too many ACTIVE MAPS (more than" +
                      common::FormatPrinted(mapfile::kMapListMaxEntries) +
                      ") in MAPLIST.map file for KOVA",
                  12);
    screen_.Print(row++, 1, "Use EDITOR to suppress mapnames with an (*) that you don't need.", 12);
  }
  // Captures `row` by reference and moves it on by three, so entries start right below the heading
  // on every page.
  auto heading = [&]() {
    screen_.Print(row++, 1, "MAPS in MAPLIST.map  (*MAPS are not used)", 14);
    screen_.Print(row++, 1, "MAP NAME      LATcen LONcen  RANGE COmments....", 15);
    screen_.Print(row++, 1, "------------  ------ ------- ----- -----------", 15);
  };
  heading();
  int on_page = 0;
  for (const mapfile::MapListEntry& e : read.list.entries) {
    // Tested before an entry is printed, so a list of exactly 36 fits on one page and only a 37th
    // entry opens another. With the two warning rows and the heading, the first page reaches row 2
    // + 3 + 36 = 41.
    if (on_page == 36) {
      screen_.KeyPrompt("");
      screen_.Clear();
      row = 1;
      on_page = 0;
      heading();
    }
    // Entries that are not active appear in colour 7 instead of 15, which sets them apart without
    // leaving them out.
    screen_.Print(row, 1, common::PadRight(e.name, 12), e.Active() ? 15 : 7);
    screen_.Print(row, 14, Hundredths(e.lat), 15);
    screen_.Print(row, 21, Hundredths(e.lon), 15);
    screen_.Print(row, 29, common::FormatNumber(e.range), 15);
    // At most 43 characters from column 36 on, so the comment ends by column 78 and does not run
    // into the next row.
    screen_.Print(row, 36, common::Left(common::TrimLeft(e.comment), 43), 15);
    ++row;
    ++on_page;
  }
  if (!read.error.empty()) screen_.Print(row++, 1, read.error, 12);
  screen_.KeyPrompt("LIST COMPLETE. CONTINUE WITH NEXT GRAVER COMMAND...");
}

}  // namespace editor
