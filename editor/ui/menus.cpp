// The one-key menus (FILES, CHANGE, SETUP, EDIT, LABELS, TASKS) and the commands behind them.
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "editor/model/tasks.h"
#include "editor/ui/editor.h"

namespace editor {

namespace {

// An empty key or a key name longer than one character becomes '\0', which no menu has a case for,
// so such a key leaves the menu without doing anything.
char MenuKey(Screen& screen, std::string_view line) {
  const std::string key = screen.KeyPrompt(line);
  return key.size() == 1 ? key[0] : '\0';
}

}  // namespace

// `running` is cleared here when the operator leaves the map prompt with Q, and it is handed on to
// Quit by reference. The pages drawn from this menu replace the map picture, which is why
// FullRedraw follows them.
void Editor::FilesMenu(bool& running) {
  switch (MenuKey(screen_, "FILES CMDS:  Directory, Load, OpenDgtzrCom, Quit, Save, ViewMaplst")) {
    case 'D':
      DirectoryPage();
      FullRedraw();
      break;
    case 'L':
      // Another map replaces this one: unsaved changes are offered a save first, as Quit does.
      if (!AskToSave()) {
        FullRedraw();
        break;
      }
      if (!MapPrompt()) running = false;
      break;
    case 'O': {
      // Tested before the prompt, so the operator is not asked to choose a mode when there is no
      // port to open.
      if (serial_ports_ == nullptr) {
        screen_.Message(kMessageRow, "No digitizer port is set up for this GRAVER.", 12);
        break;
      }
      const std::string mode = screen_.Prompt("Select (P)oor-Man's-Mouse-Mode or (D)igitizer [D]");
      // Only an exact "P" takes this branch; an empty answer falls through to the digitizer, the
      // default the prompt shows.
      if (mode == "P") {
        screen_.Message(kMessageRow, "Mouse digitizer is NOT working.  Dont use it.", 12);
        break;
      }
      DigitizerSetup();
      map_list_read_ = false;
      FullRedraw();
      break;
    }
    case 'Q':
      Quit(running);
      break;
    case 'S':
      SaveWithPrompt();
      FullRedraw();
      break;
    case 'V':
      MapListPage();
      FullRedraw();
      break;
    default:
      break;
  }
}

void Editor::ChangeMenu() {
  switch (MenuKey(screen_, "CHANGE:   Beeps,  Center,  Origin,  Range")) {
    case 'B':
      screen_.beeps_on = !screen_.beeps_on;
      screen_.Message(kMessageRow, screen_.beeps_on ? "Beeps ON" : "Beeps OFF", 14);
      break;
    case 'C':
      Apply(SetMapCentre(session_, cursor_lat_, cursor_lon_));
      break;
    case 'O':
      ConvertTask();
      break;
    case 'R':
      // AskNumber gives no value when there is no usable answer, and the range then stays as it
      // was.
      if (const auto range = AskNumber("Enter map range")) Apply(SetMapRange(session_, *range));
      break;
    default:
      break;
  }
}

void Editor::SetupMenu() {
  switch (MenuKey(screen_, "SETUP:  AutoCntr, BOXppd, Endpoints, Points, Redraw, WhiteRR")) {
    case 'A':
      settings_.auto_centre = !settings_.auto_centre;
      screen_.Message(kMessageRow, settings_.auto_centre ? "Auto-centre ON" : "Auto-centre OFF",
                      14);
      break;
    case 'B':
      // Zero is a valid answer here: MapPainter::PurpleBox draws nothing for a value of 1 or less.
      // Without a number the old setting stays.
      if (const auto ppd = AskNumber("Enter the desired PPD (enter 0 to eliminate purple box)"))
        settings_.box_dots_per_degree = *ppd;
      FullRedraw();
      break;
    case 'E':
      settings_.end_points_shown = !settings_.end_points_shown;
      FullRedraw();
      break;
    case 'P':
      settings_.points_shown = !settings_.points_shown;
      FullRedraw();
      break;
    case 'R':
      settings_.auto_redraw = !settings_.auto_redraw;
      // This switch changes nothing in the picture itself, so the status rows are enough.
      StatusRows();
      break;
    case 'W':
      settings_.white_railroads = !settings_.white_railroads;
      FullRedraw();
      break;
    default:
      break;
  }
}

void Editor::EditMenu() {
  const char key =
      MenuKey(screen_, "EDIT CMDS:  Add, Begin, Color, Delete, Killall, Lock, Move, New, Split");
  // The commands sit in EditKey, apart from the prompt, so that a key can be carried out without
  // showing the menu line.
  EditKey(key);
}

void Editor::EditKey(char key) {
  switch (key) {
    case 'A':
      Apply(AddPoint(session_, CursorDots()));
      break;
    case 'B':
      if (digitizer_ == nullptr) {
        screen_.Message(kMessageRow, "This command ONLY used in DIGITIZER mode", 12);
        break;
      }
      BeginAtCursor(true);
      break;
    case 'C':
      ChangeColour();
      break;
    case 'D':
      Apply(DeletePoint(session_));
      break;
    case 'K':
      Apply(KillFeature(session_));
      break;
    case 'L':
      ToggleLock();
      break;
    case 'M': {
      Outcome o = MovePoint(session_, CursorDots());
      // With auto-redraw off, a move that changed the map asks for kFromFeature whatever MovePoint
      // returned. A move that changed nothing keeps its own redraw value.
      if (o.changed && !settings_.auto_redraw) o.redraw = Redraw::kFromFeature;
      Apply(o);
      break;
    }
    case 'N':
      BeginAtCursor(false);
      break;
    case 'S':
      Apply(SplitFeature(session_));
      break;
    default:
      break;
  }
}

void Editor::ColourSwatches() {
  platform::Graphics& g = screen_.Graphics();
  screen_.ClearRow(kMessageRow);
  for (int colour = 1; colour <= 15; ++colour) {
    // The swatches start 40 pixels apart, from 16 for colour 1 to 576 for colour 15, whose right
    // edge at 599 is still inside the 640-pixel width.
    const int x = 16 + 40 * (colour - 1);
    g.FilledBox(x, 335, x + 23, 349, colour);
    const std::string number = std::to_string(colour);
    // Right-aligns the number against its swatch: colour 10 has x = 376, so its two digits start
    // at column 376 / 8 + 1 - 2 = 46 and end at column 47, just left of the block.
    screen_.Print(kMessageRow, x / 8 + 1 - static_cast<int>(number.size()), number, 15);
  }
}

// Returns true only after a digitizer record has put the cursor on a position. It returns false at
// once when no digitizer is open, and also when a key is pressed, so callers must not use the
// cursor as a new point after false.
bool Editor::WaitForDigitizerPoint() {
  if (digitizer_ == nullptr) return false;
  for (;;) {
    if (digitizer_->RecordWaiting()) {
      // A waiting record may yield no line, and a line may yield no position; in both cases the
      // loop simply goes on waiting.
      if (const auto line = digitizer_->TakeLine()) {
        screen_.Beep(2);
        // Only the position counts: the click places the point the command asked for.
        if (const auto click = digitizer_->State().Position(*line)) {
          CursorToDegrees(click->lat, click->lon);
          return true;
        }
      }
    }
    screen_.Present();
    screen_.Clock().Idle();
    if (!screen_.PollKey().empty()) return false;  // any key gives up waiting
  }
}

// Asks for the name, then the colour, then (with the digitizer) the first point, and calls
// BeginFeature only once it has them all. Giving up at any of these steps therefore leaves the map
// unchanged.
void Editor::BeginAtCursor(bool with_digitizer) {
  screen_.ClearRow(kCursorRow);
  const std::string name = screen_.Prompt("Enter reference name for new feature");
  if (name.empty()) {
    StatusRows();
    return;
  }
  ColourSwatches();
  const auto colour = AskNumber("Select color (4,7,10-Hwys 11-Water 12-Hwy 13-Spcl 14-City)");
  // The swatches span pixel rows 335 to 349, so this fill from 327 down removes them whether or
  // not a colour was given.
  screen_.Graphics().FilledBox(0, 327, 639, 349, 0);
  screen_.ClearRow(kMessageRow);
  // The limits are tested before rounding, so the rounded colour also lies within 1 to 15: 4.6
  // becomes 5, while 0.7 is refused although it would round to 1.
  if (!colour || *colour < 1 || *colour > 15) {
    StatusRows();
    return;
  }
  if (with_digitizer) {
    // The first point is where the next digitizer record puts the cursor.
    screen_.Message(kMessageRow, "NOW USE DIGITIZER TO ADD NEW POINTS TO THIS FEATURE...", 14);
    if (!WaitForDigitizerPoint()) return;
  }
  const Outcome o =
      BeginFeature(session_, name, static_cast<int>(std::lround(*colour)), {CursorDots()});
  Apply(o);
  // For the keyboard way only; with the digitizer, the operator was told how to go on before the
  // wait.
  if (o.changed && !with_digitizer)
    screen_.Message(kMessageRow,
                    "NOW MOVE CURSOR AND USE EDIT-ADD TO ADD POINTS TO THIS NEW FEATURE...", 14);
}

void Editor::ChangeColour() {
  // Tested before the swatches appear, so nobody is asked for a colour that could not be applied.
  // The colour 1 passed here serves only to get the refusal.
  if (!session_.Map().IsPoint(session_.Position().record)) {
    Apply(SetFeatureColour(session_, 1));  // refused with its message
    return;
  }
  ColourSwatches();
  const auto colour = AskNumber("Select color (4,7,10-Hwys 11-Water 12-Hwy 13-Spcl 14-City)");
  screen_.Graphics().FilledBox(0, 327, 639, 349, 0);
  screen_.ClearRow(kMessageRow);
  if (!colour || *colour < kMinFeatureColour || *colour > kMaxFeatureColour) {
    StatusRows();
    return;
  }
  Apply(SetFeatureColour(session_, static_cast<int>(std::lround(*colour))));
}

// Begins a feature like BeginAtCursor but with its name and colour already fixed by the key, so
// the only thing left to wait for is the first point.
void Editor::HotKeyFeature(int colour, const std::string& name) {
  if (digitizer_ == nullptr) return;  // the hot keys only work with the digitizer open
  // The feature starts where the next digitizer record puts the cursor.
  if (!WaitForDigitizerPoint()) return;
  Apply(BeginFeature(session_, name, colour, {CursorDots()}));
}

void Editor::ReferenceMarker() {
  // A 10 x 6 pixel rectangle at the current zoom, its first side traced twice.
  std::vector<Record> points = {CursorDots()};
  // Steps in pixels, each taken from the point before. From (0, 0) they lead to (0, 6), (-10, 6),
  // (-10, 0), (0, 0) and (0, 6), which makes six points with the start.
  const double moves[][2] = {{0, 6}, {-10, 0}, {0, -6}, {10, 0}, {0, 6}};
  const double saved_lat = cursor_lat_, saved_lon = cursor_lon_;
  for (const auto& m : moves) {
    // CursorDots reads the cursor, so the cursor itself is walked round the rectangle. Dividing by
    // the pixels per degree keeps the marker the same size on the screen at any zoom.
    cursor_lon_ += m[0] / view_.PixelsPerDegree();
    cursor_lat_ += m[1] / view_.PixelsPerDegree();
    points.push_back(CursorDots());
  }
  const Outcome o = BeginFeature(session_, "Ref Point", 14, points);
  if (o.changed) {
    // The walk ended at (0, 6); this step of (-5, -3) leaves the cursor at (-5, 3), the middle of
    // the rectangle.
    cursor_lon_ += -5 / view_.PixelsPerDegree();
    cursor_lat_ += -3 / view_.PixelsPerDegree();
  } else {
    cursor_lat_ = saved_lat;
    cursor_lon_ = saved_lon;
  }
  HideOverlays();
  Apply(o);
  ShowCursor();
  CursorRows();
}

void Editor::ToggleLock() {
  settings_.edit_lock = !settings_.edit_lock;
  platform::Graphics& g = screen_.Graphics();
  // Unlocking draws the same two boxes again in colour 0, which wipes the frame that locking drew,
  // so both cases must use the same coordinates.
  const int colour = settings_.edit_lock ? 15 : 0;
  g.Box(0, 0, 639, 349, colour);
  g.Box(3, 2, 636, 347, colour);
  if (settings_.edit_lock) {
    screen_.Message(kMessageRow,
                    "*** EDIT IS LOCKED ON ***  |  COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE",
                    15);
  } else {
    screen_.Message(kMessageRow,
                    "Use +/- to move MAPpoint.   N/P for Next/Previous Feature.   H for HELP!. " +
                        common::FormatNumber(session_.Map().RecordCount()),
                    14);
  }
}

void Editor::LabelsMenu() {
  // Every label command first selects the label at the cursor.
  const EditorMap& m = session_.Map();
  // The reach is in degrees and grows with the zoom: at a display range of 64 miles a label within
  // 0.064 degrees in both latitude and longitude is taken.
  const double near = view_.display_range / 1000;
  // Labels count from 1, so 0 means that none is selected. Clearing it first keeps a choice from
  // an earlier visit out of this one; the first label within reach wins.
  selected_label_ = 0;
  for (int k = 1; k <= m.LabelCount(); ++k) {
    const Label& l = m.LabelAt(k);
    if (std::fabs(l.lat - cursor_lat_) <= near && std::fabs(l.lon - cursor_lon_) <= near) {
      selected_label_ = k;
      HideOverlays();
      cursor_lat_ = l.lat;
      cursor_lon_ = l.lon;
      const ScreenPoint p = CursorPixel();
      screen_.Graphics().Circle(p.x, p.y, 10, 13);
      // A label whose range is below the display range is left out of the normal drawing, so all
      // labels are drawn to make the selected one visible.
      if (l.range_miles < view_.display_range) DrawLabels(true);
      ShowCursor();
      ShowMarker();
      CursorRows();
      break;
    }
  }
  const char key = MenuKey(
      screen_, "LABEL COMMANDS:  Add,  Import,  Kill,  Move,  NewRange,  On/Off,  Show-all");
  switch (key) {
    case 'A': {
      const std::string name = screen_.Prompt("Enter Label Name");
      if (name.empty()) break;
      const auto range = AskNumber("Begin displaying label at what range?");
      // Without a number the label gets the present display range, which is just enough for it to
      // show at this zoom.
      Apply(AddLabel(session_,
                     {name, cursor_lat_, cursor_lon_, range ? *range : view_.display_range}));
      break;
    }
    case 'I':
      ImportTask(ImportMode::kLabels);
      break;
    case 'K':
      if (selected_label_ == 0)
        screen_.Beep(1);
      else
        Apply(KillLabel(session_, selected_label_));
      // The number must not outlive the command, since after a kill it no longer stands for the
      // chosen label.
      selected_label_ = 0;
      break;
    case 'M':
      if (selected_label_ != 0) {
        // Only the label's number is noted here; the move itself waits for ENTER, after the cursor
        // has been moved.
        pending_label_move_ = selected_label_;
        screen_.Message(kMessageRow, "Move cursor and then press ENTER...", 14);
      }
      break;
    case 'N':
      if (selected_label_ != 0) {
        if (const auto r = AskNumber("Enter new range scale for Label to begin showing"))
          Apply(SetLabelRange(session_, selected_label_, *r));
      }
      break;
    case 'O':
      settings_.labels_shown = !settings_.labels_shown;
      // Labels can be drawn over the present picture, but taking them away needs the whole picture
      // drawn again.
      if (settings_.labels_shown)
        DrawLabels(false);
      else
        FullRedraw();
      StatusRows();
      break;
    case 'S':
      DrawLabels(true);
      break;
    default:
      break;
  }
}

void Editor::TasksMenu() {
  const char key =
      MenuKey(screen_, "TASKS:  Bordrs ClearSnglePts GPStrack Import Join Overlay Scrunch Trim");
  if (key == 'C') {
    std::vector<int> passes;
    // The outcome is not passed to Apply: the redraw is done here in any case, and only the
    // message is used.
    const Outcome o = ClearSinglePoints(session_, &passes);
    FullRedraw();
    // Printed after the redraw and all at the same place, so the count of the last pass is the one
    // left on top.
    for (int pass : passes)
      screen_.Print(10, 10, "Cleared " + common::FormatNumber(pass) + "Points", 14);
    if (!o.message.empty()) screen_.Message(kMessageRow, o.message, 12);
    return;
  }
  switch (key) {
    case 'B':
      Borders(true);
      break;
    case 'G':
      GpsTask();
      break;
    case 'I':
      ImportTask(ImportMode::kImport);
      break;
    case 'J': {
      int joins = 0;
      // As with the single points, Apply is bypassed: the map is redrawn whatever the outcome
      // says, and only its beep is used.
      const Outcome o = JoinLines(session_, &joins);
      FullRedraw();
      screen_.Message(kPromptRow, "Lines joined: ", 0);
      screen_.Print(kPromptRow, 15, common::FormatNumber(joins), 15);
      screen_.Beep(o.beep);
      break;
    }
    case 'O':
      settings_.auto_redraw = false;  // the overlay stays until the operator redraws
      ImportTask(ImportMode::kOverlay);
      break;
    case 'S':
      ScrunchTask();
      break;
    case 'T':
      TrimTask();
      break;
    default:
      break;
  }
}

}  // namespace editor
