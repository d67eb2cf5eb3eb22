// The screens of the whole-map tasks (borders, trim, scrunch), the origin conversion, the
// import of another map and the GPS track: the questions and the drawing around the model's
// commands.
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "editor/model/tasks.h"
#include "editor/ui/editor.h"

namespace editor {

namespace {

// The limits are exclusive: a range of 64 gives 14, and anything just above it gives 12.
int BorderColour(double range) {
  if (range > 256) return 13;
  if (range > 128) return 11;
  if (range > 64) return 12;
  if (range > 32) return 14;
  return 15;
}

}  // namespace

// Fills map_list_ from a file the user names; a blank answer keeps the name offered. On a missing
// file it reports the error and returns false, leaving the list already held and map_list_read_ as
// they were, but the new name stays as the next default.
bool Editor::ReadMapListQuietly() {
  const std::string answer = screen_.Prompt("Enter FileSpec for MAPLIST (" + map_list_name_ + ")");
  if (!common::Trim(answer).empty()) map_list_name_ = std::string(common::Trim(answer));
  // A bare name is looked up in the MAPLISTS directory, while a name with a slash, backslash or
  // colon is used as typed.
  const bool plain = map_list_name_.find_first_of("\\/:") == std::string::npos;
  const std::string path = plain ? "MAPLISTS\\" + map_list_name_ : map_list_name_;
  const std::optional<std::string> bytes = files_.ReadFile(path);
  if (!bytes) {
    ReportError(EditorError(ErrorKind::kFileNotFound, path));
    return false;
  }
  map_list_ = mapfile::ReadMapList(*bytes, mapfile::kEditorListOptions).list;
  map_list_read_ = true;
  return true;
}

void Editor::Borders(bool full) {
  // The full display needs a map list, so it asks for one if none has been read and gives up
  // before changing the screen name if that fails. Otherwise the entries already held are drawn as
  // they are.
  if (full) {
    if (!map_list_read_ && !ReadMapListQuietly()) return;
    screen_name_ = "SHOW";
  }
  // The threshold is only ever lowered here, to half the display range: at a range of 100, a
  // threshold of 80 becomes 50. The lowered value is stored, so zooming out later does not raise
  // it again in this method.
  if (border_threshold_ > view_.display_range / 2) border_threshold_ = view_.display_range / 2;
  screen_.Message(kMessageRow,
                  " Displaying map borders >" + common::FormatNumber(border_threshold_) +
                      "mi.  ZOOM and re-do to see smaller.",
                  10);
  platform::Graphics& g = screen_.Graphics();
  const double ppd = view_.PixelsPerDegree();
  for (const mapfile::MapListEntry& e : map_list_.entries) {
    const ScreenPoint c = view_.OfDegrees(e.lat, e.lon);
    // The range is in miles and is taken at 60 to the degree, giving half the box height in
    // pixels. With a range of 30 and 120 pixels per degree, hh is 60 and hw is 108.
    const double hh = e.range * ppd / 60, hw = 1.8 * hh;
    if (e.range > border_threshold_)
      g.Box(c.x - hw, c.y - hh, c.x + hw, c.y + hh, BorderColour(e.range));
    const double bottom = c.y + hh, right = c.x + hw;
    const double name_px = 8.0 * static_cast<double>(e.name.size()) + 8;
    // The name is placed by the lower right corner, and only if it fits on the grid. Its test is
    // separate from the box's: at a display range of 100 and a threshold of 50, an entry of range
    // 30 gets its name but no box.
    if (bottom > 8 && bottom < 344 && right > name_px && right < 632 &&
        e.range > view_.display_range / 4) {
      // Pixels become 8-pixel text cells, and the name ends near the box's right edge. A corner at
      // 400, 200 gives row 25 and, for a six-letter name, column 44.
      const int row = static_cast<int>(std::lround(bottom / 8));
      const int column = static_cast<int>(std::lround(right / 8)) - static_cast<int>(e.name.size());
      if (row >= 1 && row <= kRows && column >= 1) screen_.Print(row, column, e.name, 14);
    }
  }
  screen_.Present();
}

void Editor::TrimTask() {
  screen_.Clear();
  int row = 1;
  for (const char* line :
       {"TRIM ALL POINTS AND LABELS OUTSIDE OF MAPRANGE", "",
        "This command removes all points and labels outside of the white map border",
        "defined with the CHANGE-CENTER and CHANGE-RANGE commands.", "", "",
        "To avoid errors near the edge, make the CENTER/RANGE box about 10% larger", "",
        "You might consider stopping now and doing a FILES-SAVE before proceeding."})
    screen_.Print(row++, 1, line, 15);
  // Prompt upper-cases the answer, so "y" also counts as yes. A blank answer or anything else
  // means no.
  const std::string answer = screen_.Prompt("Are you ready to proceed? (Y/N) (N)");
  const mapfile::Header& h = session_.Map().Header();
  // The view goes back to the centre in the map header and is redrawn before the answer is tested,
  // so this happens even when the user declines. On a yes, the user sees the map around that
  // centre before the trim begins.
  view_.centre_lat = h.CentreLat();
  view_.centre_lon = h.CentreLon();
  FullRedraw();
  if (answer != "Y") return;
  screen_.Print(kPromptRow, 1, "Processing...", 15);
  const TrimResult r = Trim(session_);
  // One dot is printed for each label removed.
  screen_.Print(kPromptRow, 1, "Now removing labels..." + std::string(r.labels_removed, '.'), 15);
  FullRedraw();
  screen_.Print(10, 10, "Use TASK-CLEAR a few times", 14);
  screen_.Print(12, 10, "to clear remaining single pts.", 14);
}

void Editor::ScrunchTask() {
  const std::string answer = screen_.Prompt("Enter slope filter ratio 1.1 to 1.5 (typically 1.2)");
  // A blank answer means 1.2.
  const double ratio = common::Trim(answer).empty() ? 1.2 : common::ParseNumber(answer);
  const DotScreen screen{view_.Xc(), view_.Yc(), view_.PixelsPerDotH(), view_.PixelsPerDotV()};
  // Scrunch does its whole pass first and returns the steps it took; the loop below only plays
  // them back as marks. The dot screen carries the current centre and scale, so the steps belong
  // to the view as it stands now.
  const ScrunchResult r = Scrunch(session_, ratio, screen, scrunch_run_);
  platform::Graphics& g = screen_.Graphics();
  for (const ScrunchStep& step : r.steps) {
    switch (step.mark) {
      case ScrunchMark::kHeader:
        break;
      case ScrunchMark::kLead:
        g.Circle(step.x, step.y, 4, 9);
        break;
      case ScrunchMark::kRepeat:
        g.Circle(step.x, step.y, 9, 13);
        break;
      case ScrunchMark::kKept:
        g.Circle(step.x, step.y, 1, 15);
        break;
      case ScrunchMark::kRemoved:
        g.Pset(step.x, step.y, 4);
        break;
    }
  }
  screen_.Print(1, 71, "PTS " + common::FormatNumber(r.passed), 15);
  screen_.Print(2, 71, "SAVD" + common::FormatNumber(r.kept), 15);
  screen_.Beep(r.outcome.beep);
  StatusRows();
}

void Editor::ConvertTask() {
  const mapfile::Header& h = session_.Map().Header();
  const auto scale =
      AskNumber("Enter SCALE in dots-per-deg (" + common::FormatNumber(h.DotsPerDegree()) + ")");
  // Without an answer the header's own scale is kept, so an origin can be changed without changing
  // the scale.
  const double ppd = scale ? *scale : h.DotsPerDegree();
  const double lat = AskCoordinate("Enter New Lat  of origin ", h.OriginLat());
  const double lon = AskCoordinate("Enter New Long of origin ", h.OriginLon());
  const std::string sure =
      screen_.Prompt("This will convert all points...  Are you sure (Y/N) [Y]");
  // Unlike the trim question, a blank answer here means yes. Anything other than blank or "Y"
  // leaves the map alone and only restores the status rows.
  if (!sure.empty() && sure != "Y") {
    StatusRows();
    return;
  }
  screen_.Message(kPromptRow, "Now processing map points.", 15);
  const ConvertResult r = ConvertOrigin(session_, ppd, lat, lon);
  // When nothing changed, the outcome is handed to Apply and the display settings below stay as
  // they were.
  if (!r.outcome.changed) {
    Apply(r.outcome);
    return;
  }
  int row = 1;
  // The list uses rows 1 to 39 at most, keeping clear of the feature, prompt, cursor and message
  // rows. Further zero values are converted but not listed.
  for (int y : r.zero_ys)
    if (row < kRows - 3)
      screen_.Print(row++, 1, "ZERO value of X!  Converted to 1," + common::FormatNumber(y), 12);
  screen_name_ = "MAP";
  settings_.auto_redraw = true;
  usgs_overlay_ = false;
  FullRedraw();
  screen_.Message(kPromptRow, "CONVERSION SUCCESSFUL.", 0);
}

void Editor::ImportTask(ImportMode mode) {
  const mapfile::Header& h = session_.Map().Header();
  // Import and label modes first bring the view back to the header's centre, because the request
  // further down carries the view's centre to the model. An overlay works from wherever the view
  // is now.
  if (mode != ImportMode::kOverlay &&
      (view_.centre_lat != h.CentreLat() || view_.centre_lon != h.CentreLon()))
    Recentre(h.CentreLat(), h.CentreLon());
  screen_.Message(kMessageRow,
                  std::string(mode == ImportMode::kImport ? "IMPORTING " : "OVERLAYING ") +
                      "ALL (or one) FEATURES FROM ANOTHER MAP THAT FIT WITHIN WHITE BOX",
                  10);
  if (import_name_.empty()) import_dir_ = map_path_;  // until a file has been named
  std::string name(
      common::Trim(screen_.Prompt("Enter filename (& path if diffrnt) [" + import_name_ + "]")));
  // A blank answer repeats the last name; with no last name either, the task ends without a
  // message.
  if (name.empty()) name = import_name_;
  if (name.empty()) return;
  // The extension is added before the directory: with import_dir_ at C:\MAPS\, the answer ROADS
  // becomes ROADS.MAP and then C:\MAPS\ROADS.MAP. The full name is stored before the file is read,
  // so it is offered again even if the read fails.
  if (name.find('.') == std::string::npos) name += ".MAP";
  if (name.find_first_of("\\:") == std::string::npos) name = import_dir_ + name;
  import_name_ = name;
  const std::optional<std::string> bytes = files_.ReadFile(name);
  if (!bytes) {
    ReportError(EditorError(ErrorKind::kFileNotFound, name));
    return;
  }
  const std::size_t slash = name.rfind('\\');
  // The directory is remembered only once the file has been read, with its trailing backslash, so
  // a bare name can be appended to it next time.
  if (slash != std::string::npos && slash > 0) import_dir_ = name.substr(0, slash + 1);
  // Zero is what the request carries for all features: for a blank answer, for ALL, and in label
  // mode, where the question is not asked.
  int colour = 0;
  if (mode != ImportMode::kLabels) {
    const std::string answer = screen_.Prompt("Color of feature to get (1 to 15) or ALL");
    if (!answer.empty() && answer != "ALL")
      colour = static_cast<int>(std::lround(common::ParseNumber(answer)));
  }
  const mapfile::MapReadResult read = mapfile::ReadMap(*bytes);
  ImportRequest request{mode, colour, view_.centre_lat, view_.centre_lon};
  const ImportResult r = ImportMap(session_, read.map, request);
  // A compressed map is recognised by its message text, so that text must stay the shared
  // constant. This leaves before anything is drawn.
  if (r.outcome.message == kCompressedImportMessage) {
    screen_.Message(kMessageRow, r.outcome.message, 12);
    screen_.Beep(1);
    return;
  }
  DrawImported(r);
  int row = 1;
  for (int y : r.zero_ys)
    if (row < kRows - 3)
      screen_.Print(row++, 1, "ZERO value of X!  Converted to 1," + common::FormatNumber(y), 12);
  screen_.ClearRow(kCursorRow);
  screen_.Message(kMessageRow,
                  r.outcome.message.empty() ? "All map points converted..." : r.outcome.message,
                  r.outcome.message.empty() ? 10 : 12);
  if (mode == ImportMode::kImport) FullRedraw();
  screen_.Beep(r.outcome.beep);
}

// Draws each line through the current view: a small circle at its first point, segments between
// neighbours, and a larger circle at its last. A line of one point gets both circles, and an empty
// one draws nothing.
void Editor::DrawImported(const ImportResult& r) {
  platform::Graphics& g = screen_.Graphics();
  for (const DrawnLine& line : r.lines) {
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      const ScreenPoint p = view_.OfRecord(line.points[k]);
      if (k == 0) {
        g.Pset(p.x, p.y, line.colour);
        g.Circle(p.x, p.y, 2, 9);
      } else {
        const ScreenPoint q = view_.OfRecord(line.points[k - 1]);
        g.Line(q.x, q.y, p.x, p.y, line.colour);
      }
    }
    if (!line.points.empty()) {
      const ScreenPoint last = view_.OfRecord(line.points.back());
      g.Circle(last.x, last.y, 3, 10);
    }
  }
  screen_.Present();
}

void Editor::GpsTask() {
  std::string name;
  // A blank answer lists a directory and asks again, so the loop is left only with a file name or
  // through Q.
  for (;;) {
    name = std::string(
        common::Trim(screen_.Prompt("Which history file to load (ENTER for list, Q to quit)")));
    if (name == "Q") return;
    if (!name.empty()) break;
    screen_.Clear();
    screen_.Print(1, 1, "HISTORY FILES ", 14);
    screen_.Print(3, 1, "Enter the path to your xxxxx.HST files.  ie: \\KOVA\\HSTS", 15);
    std::string path(common::Trim(screen_.Prompt("Path")));
    if (path.empty()) path = "\\KOVA\\HSTS";
    int row = 5, column = 1;
    // Names sit 16 columns apart, at 1, 17, 33, 49 and 65, five to a row. Rows 5 to 40 are used,
    // so the listing stops after 180 names, and the question is then asked again.
    for (const std::string& n : files_.List(path + "\\*.*")) {
      screen_.Print(row, column, n, 15);
      column += 16;
      if (column > 65) {
        column = 1;
        if (++row > kRows - 3) break;
      }
    }
  }
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot < 2) name += ".hst";
  name = common::Upper(name);
  const std::optional<std::string> bytes = files_.ReadFile(name);
  if (!bytes) {
    ReportError(EditorError(ErrorKind::kFileNotFound, name));
    return;
  }
  screen_.Message(kPromptRow, "Loading track history from " + name, 10);
  // A second file replaces the track held.
  track_ = ReadTrack(*bytes);
  FullRedraw();
  screen_.Message(kPromptRow, "File loading complete.  GPS data is plotted.", 0);
  if (track_.full)
    screen_.Message(kMessageRow, "Only the first 1000 positions of the track are kept.", 12);
}

void Editor::PlotTrack() {
  platform::Graphics& g = screen_.Graphics();
  // Below a display range of 2 the circles grow as the view zooms in: a range of 1 gives 6. At 2
  // the formula would give 3 as well, so the size does not jump there.
  const double radius = view_.display_range < 2 ? 6 / view_.display_range : 3;
  for (const TrackPosition& p : track_.positions) {
    const ScreenPoint s = view_.OfDegrees(p.lat, p.lon);
    g.Circle(s.x, s.y, radius, 13);
    // Presenting and waiting after each position makes the track appear point by point, in the
    // order it is held.
    if (track_slow_) {
      screen_.Present();
      screen_.Clock().Wait(0.01);
    }
  }
}

}  // namespace editor
