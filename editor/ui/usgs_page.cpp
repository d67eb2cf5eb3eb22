// U and Alt-U: USGS line data shown over the map, or loaded into a new map as features.
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "editor/ui/editor.h"

namespace editor {

// Asks for the scale, origin and extents, then replaces the session's map with an empty one. A
// false return means the held map was not replaced, although the scale typed in stays in the
// settings.
bool Editor::UsgsNewMap() {
  double ppd = settings_.box_dots_per_degree;
  if (ppd == 0) {
    const auto answer = AskNumber("Enter the desired PPD (enter 0 to eliminate purple box)");
    ppd = answer.value_or(0);
    settings_.box_dots_per_degree = ppd;
  }
  // Written as a negated test so that a value that is not a number is refused too. It must come
  // before the divisions by ppd below.
  if (!(ppd > 0)) {
    screen_.Message(kMessageRow, "The dots per degree must be above 0: no USGS load.", 12);
    return false;
  }
  // The map held is replaced: unsaved changes are offered a save first.
  if (!AskToSave()) return false;
  // The first load proposes an origin from the view: with a centre of 40, 75 and 100 dots per
  // degree it is 45, 82.56. Later loads offer the values answered last time, even if the view has
  // moved since.
  if (!usgs_.origin_set) {
    usgs_.origin_lat = view_.centre_lat + 500 / ppd;
    usgs_.origin_lon = view_.centre_lon + 756 / ppd;
    usgs_.lat_extent = usgs_.lon_extent = 1;
    usgs_.origin_set = true;
  }
  // A blank answer leaves the value untouched, so the figure shown in the question stands.
  auto ask = [this](const std::string& text, double& value) {
    const std::string answer = screen_.Prompt(text);
    if (!common::Trim(answer).empty()) value = common::ParseNumber(answer);
  };
  ask("Round-off LAT ORIGIN of " + common::FormatNumber(usgs_.origin_lat), usgs_.origin_lat);
  ask("Round-off LON ORIGIN of " + common::FormatNumber(usgs_.origin_lon), usgs_.origin_lon);
  // Extents are stored as fractions but asked for as percentages: a stored 1 becomes 100, and an
  // answer of 50 is stored as 0.5.
  double lat_percent = usgs_.lat_extent * 100, lon_percent = usgs_.lon_extent * 100;
  ask("LATitude extent (100%)", lat_percent);
  ask("LONgitude extent (100%)", lon_percent);
  usgs_.lat_extent = lat_percent / 100;
  usgs_.lon_extent = lon_percent / 100;
  mapfile::MapData map = mapfile::NewMap(usgs_.origin_lat, usgs_.origin_lon, ppd);
  // The new map's centre is the present view's, independent of the origin just chosen.
  map.header.lines[mapfile::kCentreLat].value = view_.centre_lat;
  map.header.lines[mapfile::kCentreLon].value = view_.centre_lon;
  map.header.lines[mapfile::kOriginLat].comment = "Decimal LAT  of map ORIGIN";
  map.header.lines[mapfile::kOriginLon].comment = "Decimal LONG of map ORIGIN";
  map.header.title = std::string(kUsgsTitle);
  session_.Replace(std::move(map));
  file_name_ = map_path_ + "NEW.MAP";
  return true;
}

void Editor::UsgsTask(bool load) {
  // This has to run before the frame is filled, since it settles the scale, origin and extents a
  // load reads from the settings and usgs_. An overlay takes its scale and origin from the map
  // held instead.
  if (load && !UsgsNewMap()) return;
  settings_.auto_redraw = false;
  const EditorMap& m = session_.Map();
  UsgsFrame frame;
  frame.load = load;
  frame.dots_per_degree = load ? settings_.box_dots_per_degree : m.DotsPerDegree();
  frame.origin_lat = load ? usgs_.origin_lat : m.Header().OriginLat();
  frame.origin_lon = load ? usgs_.origin_lon : m.Header().OriginLon();
  frame.lat_extent = usgs_.lat_extent;
  frame.lon_extent = usgs_.lon_extent;
  frame.view_lat = view_.centre_lat;
  frame.view_lon = view_.centre_lon;
  frame.display_range = view_.display_range;
  frame.horizontal_factor = view_.HorizontalFactor();
  // Mainly guards the overlay, whose scale comes from the map header; a load has already been
  // checked. The RNG figure below divides by this value.
  if (!(frame.dots_per_degree > 0)) {
    screen_.Message(kMessageRow, "The dots per degree must be above 0: no USGS data.", 12);
    return;
  }
  std::string answer(common::Trim(
      screen_.Prompt("Which category (AB,CF,PB,RD,RR,ST,WB) (" + usgs_.category + ")")));
  if (!answer.empty()) {
    // RD becomes RD.GRF, while an answer that already has a dot is kept. The result is stored and
    // offered as the default next time.
    if (answer.find('.') == std::string::npos) answer += ".GRF";
    usgs_.category = answer;
  }
  screen_.Print(kCursorRow, 1,
                "GRAVER will add the CATEGORY (RD,ST,WB,etc).GRF to the PATH\\FILENAME above.    ",
                15);
  answer = std::string(common::Trim(
      screen_.Prompt("Enter DRIVE:PATH\\filename up to CATEGORY (" + usgs_.path + ")")));
  if (!answer.empty()) usgs_.path = answer;
  // The filter last used goes in and the one returned is kept for the next run.
  const UsgsCategory category = CategoryOf(usgs_.category, usgs_.filter);
  usgs_.filter = category.filter;
  // The two parts are joined with no separator, so the path must end where the category begins:
  // C:\USGS\OHIO and RD.GRF give C:\USGS\OHIORD.GRF.
  const std::string file = usgs_.path + usgs_.category;
  const std::optional<std::string> bytes = files_.ReadFile(file);
  // The redraw comes before the check for a missing file, so after a failed load the screen shows
  // the new empty map and not the one it replaced.
  if (load) {
    usgs_overlay_ = false;
    FullRedraw();  // the new map, empty, under the lines to come
  }
  usgs_overlay_ = true;
  if (!bytes) {
    ReportError(EditorError(ErrorKind::kFileNotFound, file));
    return;
  }
  screen_.Print(5, 72, "RNG" + common::FormatNumber(std::trunc(30000 / frame.dots_per_degree)), 15);
  screen_.Message(kCursorRow,
                  load ? "Blue circles start lines, Green Box ends.  Red points discarded, "
                         "Yellow Kept!"
                       : "While USGS OVERLAYED, do not redraw map or you will have to do it "
                         "again...",
                  0);
  const char* labels[] = {"PTS     ", "USED    ", "LINE    ", "USED    "};
  for (int row = 1; row <= 4; ++row) screen_.Print(row, 71, labels[row - 1], 15);
  screen_.Print(6, 72, "RNK", 15);
  UsgsLoader loader(*bytes, category, frame);
  // A load builds the map without the undo history: it is one new map, unsaved.
  EditorMap built = load ? EditorMap(session_.Map().Data()) : EditorMap();
  std::vector<UsgsMark> marks;
  // Each pass reads one line, draws its marks and updates the counters before testing for the end,
  // so the last pass is shown too. Any key stops the loop; PollKey does not wait, so loading runs
  // on by itself.
  for (;;) {
    marks.clear();
    const bool more = loader.NextLine(built, marks);
    DrawUsgsMarks(marks);
    screen_.Print(1, 75, common::FormatNumber(loader.Passed()), 15);
    screen_.Print(2, 75, common::FormatNumber(loader.Used()), 15);
    screen_.Print(3, 75, common::FormatNumber(loader.Lines()), 15);
    screen_.Print(4, 75, common::FormatNumber(built.NameCount()), 15);
    screen_.Print(6, 75, common::FormatNumber(loader.LastRank()), 15);
    screen_.Present();
    if (!more || !screen_.PollKey().empty()) break;
  }
  if (loader.Stopped() == kUsgsTooManyLines)
    screen_.Print(12, 20, loader.Stopped(), 12);
  else if (!loader.Stopped().empty())
    screen_.Message(kMessageRow, loader.Stopped(), 12);
  // Reached after a key press or an early stop as well, so the lines read until then become the
  // map. An overlay leaves the session's map as it was.
  if (load) session_.Replace(built.Data(), true);
  screen_.Beep(3);
}

void Editor::DrawUsgsMarks(const std::vector<UsgsMark>& marks) {
  platform::Graphics& g = screen_.Graphics();
  for (const UsgsMark& mark : marks) {
    // Marks are in map dots, so their distance from the view's centre is scaled to pixels: at 2
    // pixels per dot, a mark 10 dots past Xc lands 20 pixels right of the screen centre.
    const double x = Projection::kCentreX + (mark.x - view_.Xc()) * view_.PixelsPerDotH();
    const double y = Projection::kCentreY + (mark.y - view_.Yc()) * view_.PixelsPerDotV();
    switch (mark.kind) {
      case UsgsMarkKind::kLead:
        g.Circle(x, y, 2, 9);
        break;
      case UsgsMarkKind::kDiscarded:
        g.Pset(x, y, 4);
        break;
      case UsgsMarkKind::kKept:
        g.Pset(x, y, 14);
        break;
      case UsgsMarkKind::kLineEnd:
        g.Box(x - 1, y - 1, x + 1, y + 1, 10);
        break;
    }
  }
}

}  // namespace editor
