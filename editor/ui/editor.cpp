/*
 * Runs the map editor: one loop takes input from the digitizer, the pointer and the keyboard and
 * turns it into commands on the session's map. Dispatch picks the command for a key, and edits
 * such as AddPoint return an Outcome whose redraw, beep and message Apply carries out. The cursor
 * is held in degrees, while the current point is a record number in the session. Both are drawn
 * over the map by exclusive-or, so they are taken off before map lines are drawn under them and
 * put back afterwards. Load replaces the session's map; Save writes it and marks the history
 * clean.
 */
#include "editor/ui/editor.h"

#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "editor/model/load_check.h"
#include "platform/keyboard/keyboard.h"

namespace editor {

namespace {

namespace scan = platform::scan;

// An extended key arrives as two characters, a zero and then its scan code; for other keys the
// result is -1. The cast to unsigned char keeps a code above 127 from turning negative and passing
// for an ordinary key.
int ScanOf(const std::string& key) {
  return key.size() == 2 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : -1;
}

// A colon counts as well, so "C:ROADS.MAP" is taken as already placed and does not get map_path_
// put before it.
bool HasDirectory(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

// The directory part of a file name, with its separator ("" when it has none).
std::string DirectoryOf(std::string_view name) {
  // Keeping the separator lets the result be joined straight to a file name, as map_path_ is.
  const std::size_t cut = name.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string() : std::string(name.substr(0, cut + 1));
}

// Degrees as "DD MM.mm" (whole degrees, then minutes with two decimals).
std::string DegreesMinutes(double value) {
  const double a = std::fabs(value);
  int degrees = static_cast<int>(a);
  double minutes = std::round((a - degrees) * 6000) / 100;
  // Rounding can bring the minutes up to a full 60. For 41.99999 the fraction gives 5999.94,
  // rounded to 6000 and so 60.00 minutes; the carry turns this into "42 00.00".
  if (minutes >= 60) {
    minutes -= 60;
    ++degrees;
  }
  char buf[32];
  // The sign is written from the value itself, since whole degrees of zero cannot carry one: -0.5
  // becomes "-0 30.00".
  std::snprintf(buf, sizeof buf, "%s%d %05.2f", value < 0 ? "-" : "", degrees, minutes);
  return buf;
}

}  // namespace

// The screen and the file directory are held by reference, so both must outlive the editor.
Editor::Editor(Screen& screen, platform::StationDir& files)
    : screen_(screen), files_(files), painter_(screen.Graphics(), screen.Text()) {}

// ---- start-up and the main loop ----

void Editor::Run(const std::string& map_name) {
  screen_.SetMode();
  platform::Graphics& g = screen_.Graphics();
  // The cursor and the current-point marker are kept as images and put by exclusive-or, so
  // putting one again takes it away without harming the map under it.
  g.Clear(0);
  g.Circle(20, 20, 4, 14);
  // The circle's centre, 20, lies 6 pixels inside the captured square that starts at 14. The
  // offset of 6 in ShowCursor and HideOverlays comes from this and has to change with it.
  cursor_sprite_ = g.Get(14, 14, 26, 26);
  g.Clear(0);
  g.Circle(20, 20, 10, 15);
  // Here the centre lies 12 pixels in from the corner at 8, which is the offset used wherever the
  // marker is put.
  marker_sprite_ = g.Get(8, 8, 32, 32);
  g.Clear(0);

  bool loaded = !map_name.empty() && Load(map_name);
  if (!loaded) {
    AboutScreen(false);
    screen_.WaitKey();
    HelpScreen();
    // A map named on the command line that could not be opened is named again over the prompt.
    if (!map_name.empty()) {
      screen_.Message(kMessageRow, " " + MapFileName(map_name) + " was not found or not read", 12);
    }
    // Without a map from the prompt there is nothing to edit, and the program ends.
    if (!MapPrompt()) return;
  }
  MainLoop();
}

// Each pass looks at the digitizer, then the pointer, then the keyboard, and idles only when no
// key came of it. Digitizer clicks are handled on the spot and make no key. A pointer's enter
// stands in for the Enter key, and the keyboard is then left for the next pass.
void Editor::MainLoop() {
  bool running = true;
  while (running) {
    std::string key;
    if (digitizer_ != nullptr && digitizer_->RecordWaiting()) {
      if (const auto line = digitizer_->TakeLine()) {
        screen_.Beep(2);
        if (const auto click = digitizer_->State().Take(*line)) DigitizerClick(*click);
      }
    }
    if (key.empty() && pointer_ != nullptr) {
      if (auto event = pointer_->Poll()) {
        PointerEvent(*event);
        if (event->enter) key = std::string(1, kEnter);
      }
    }
    if (key.empty()) key = screen_.PollKey();
    if (key.empty()) {
      screen_.Present();
      screen_.Clock().Idle();
      continue;
    }
    // When a command throws, running keeps its value of true, so the error is reported and the
    // loop goes on with the next key.
    try {
      running = Dispatch(key);
    } catch (const EditorError& e) {
      ReportError(e);
    } catch (const std::exception& e) {
      ReportError(EditorError(ErrorKind::kOther, e.what()));
    }
  }
}

// Turns the pixel back into degrees by undoing the projection. Screen y grows downwards while
// latitude grows upwards, and longitude grows to the left, hence both subtractions: at 100 pixels
// per degree, 50 pixels below the centre is half a degree less latitude. Only longitude is scaled
// by the horizontal factor.
void Editor::PointerEvent(const editor::PointerEvent& event) {
  if (event.moved) {
    HideOverlays();
    const double ppd = view_.PixelsPerDegree();
    cursor_lat_ = view_.centre_lat - (event.position.y - Projection::kCentreY) / ppd;
    cursor_lon_ = view_.centre_lon -
                  (event.position.x - Projection::kCentreX) / (ppd * view_.HorizontalFactor());
    ShowCursor();
    ShowMarker();
    CursorRows();
  }
  // This comes after the move, so that an event which both moves and adds puts the point at the
  // new position.
  if (event.add) Apply(AddPoint(session_, CursorDots()));
}

// Errors to resume from hold the operator until Enter is pressed, discarding other keys, and then
// redraw the map. For the rest the message, if there is one, is shown and control returns at once.
void Editor::ReportError(const EditorError& error) {
  const ErrorReaction r = ReactionTo(error.Kind(), error.Detail());
  if (r.then == AfterError::kResume) {
    screen_.Message(kMessageRow, r.shown + "  Hit ENTER to resume", 12);
    while (screen_.WaitKey() != std::string(1, kEnter)) {
    }
    FullRedraw();
    return;
  }
  if (!r.shown.empty()) screen_.Message(kMessageRow, r.shown, 12);
}

// The order of the tests sets which meaning wins. Undo and redo come first and so work even under
// the edit lock; the lock then holds back everything but its own commands; a pending label move
// claims Enter before the nearest-point search does. The result is false only when the files menu
// or quitting ends the program.
bool Editor::Dispatch(std::string key) {
  key = UpperKey(key);
  // FullRedraw reads this later to see which key led to it.
  last_key_ = key;
  const int scan_code = ScanOf(key);
  const char c = key.size() == 1 ? key[0] : '\0';

  if (c == kUndoKey || c == kRedoKey) {
    Undo(c == kRedoKey);
    return true;
  }
  if (settings_.edit_lock) {
    screen_.Message(kMessageRow,
                    "*** EDIT IS LOCKED ON ***  |  COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE",
                    15);
    // Under the lock these four letters go straight to the edit command, without the edit menu.
    // Other keys, arrows and Q among them, only bring up the message.
    if (c == 'A' || c == 'D' || c == 'L' || c == 'M') EditKey(c);
    return true;
  }
  // The first Enter after a label move was begun drops the label at the cursor. Other keys leave
  // the move pending, so the cursor can be steered to the spot first. The number is cleared before
  // the move is applied, so a move that fails does not claim the next Enter too.
  if (c == kEnter && pending_label_move_ > 0) {
    const int label = pending_label_move_;
    pending_label_move_ = 0;
    Apply(MoveLabel(session_, label, cursor_lat_, cursor_lon_));
    return true;
  }
  if (scan_code >= 0) return ExtendedKey(scan_code);
  switch (c) {
    case kEnter:
      FindNearest(1);
      break;
    case kCtrlEnter:
      // Starting after the current record finds the nearest among the later points only, so
      // repeated use steps through further candidates near the cursor.
      FindNearest(session_.Position().record + 1);
      break;
    case 'C':
      ChangeMenu();
      break;
    case 'E':
      EditMenu();
      break;
    case 'F': {
      bool running = true;
      FilesMenu(running);
      return running;
    }
    case 'L':
      LabelsMenu();
      break;
    case 'S':
      SetupMenu();
      break;
    case 'T':
      TasksMenu();
      break;
    case 'G': {
      CursorToRecord(session_.Position().record);
      Recentre(cursor_lat_, cursor_lon_);
      break;
    }
    case 'H':
      if (screen_name_ == "HELP")
        AboutScreen(true);
      else
        HelpScreen();
      break;
    case 'N':
      NextFeature(1);
      break;
    case 'P':
      NextFeature(-1);
      break;
    case '+':
      StepRecord(1);
      break;
    case '-':
      StepRecord(-1);
      break;
    case 'R':
      session_.Position() = {2, 1};
      session_.NormalisePosition();
      ShowMarker();
      break;
    case 'Q': {
      bool running = true;
      Quit(running);
      return running;
    }
    case 'U':
      UsgsTask(false);
      break;
    // The overlay flag has to be cleared before the redraw, because FullRedraw returns at once
    // while it is set.
    case ' ':
      screen_name_ = "MAP";
      settings_.auto_redraw = true;
      usgs_overlay_ = false;
      FullRedraw();
      break;
    // Longitude grows to the left, so moving left is the positive direction. The digits move 20
    // pixels at a time, the arrow keys 4.
    case '4':
      MoveCursor(20, 0);
      break;
    case '6':
      MoveCursor(-20, 0);
      break;
    case '8':
      MoveCursor(0, 20);
      break;
    case '2':
      MoveCursor(0, -20);
      break;
    case '7':
      Recentre(session_.Map().Header().OriginLat(), session_.Map().Header().OriginLon());
      break;
    default:
      break;
  }
  return true;
}

bool Editor::ExtendedKey(int code) {
  switch (code) {
    case scan::kLeft:
      MoveCursor(4, 0);
      break;
    case scan::kRight:
      MoveCursor(-4, 0);
      break;
    case scan::kUp:
      MoveCursor(0, 4);
      break;
    case scan::kDown:
      MoveCursor(0, -4);
      break;
    case scan::kHome:
      Recentre(cursor_lat_, cursor_lon_);
      break;
    case scan::kEnd:
      // With automatic centring left on, the redraw's ShowMarker could pull the view straight back
      // to the current point.
      settings_.auto_centre = false;
      Recentre(session_.Map().Header().CentreLat(), session_.Map().Header().CentreLon());
      break;
    case scan::kPgUp:
      Zoom(2);
      break;
    case scan::kPgDn:
      Zoom(0.5);
      break;
    case scan::kCtrlPgUp:
      Zoom(8);
      break;
    case scan::kCtrlPgDn:
      Zoom(0.125);
      break;
    case scan::kF1:
      // The next digitizer click only moves the cursor.
      if (digitizer_ != nullptr) {
        digitizer_->State().SetMoveOnly();
        ShowMarker();
      }
      break;
    case scan::kF1 + 2:  // F3
    case scan::kF1 + 3:  // F4
      // F3 and F4 have two uses. Once a map list has been read and no digitizer is open, they
      // halve or double the border threshold, kept within 1 to 1000: from 256 F4 gives 512, then
      // 1000 in place of 1024. Otherwise they begin a feature in colour 3 or 4.
      if (map_list_read_ && digitizer_ == nullptr) {
        border_threshold_ = code == scan::kF1 + 2 ? std::max(1.0, border_threshold_ / 2)
                                                  : std::min(1000.0, border_threshold_ * 2);
        Borders(false);
      } else {
        HotKeyFeature(code == scan::kF1 + 2 ? 3 : 4, code == scan::kF1 + 2 ? "Stream" : "Red Rd");
      }
      break;
    case scan::kF1 + 4:  // F5
      track_slow_ = !track_slow_;
      screen_.Message(kMessageRow, track_slow_ ? "GPS track drawn SLOW" : "GPS track drawn FAST",
                      14);
      break;
    case scan::kF1 + 5:
      HotKeyFeature(6, "Brder");
      break;
    case scan::kF1 + 6:
      HotKeyFeature(7, "St");
      break;
    case scan::kF1 + 7:
      HotKeyFeature(8, "RR");
      break;
    case scan::kF1 + 9:
      HotKeyFeature(10, "Interstate");
      break;
    case scan::kShiftF1:
      HotKeyFeature(11, "Water");
      break;
    case scan::kShiftF1 + 1:
      HotKeyFeature(12, "Big Rd");
      break;
    case scan::kShiftF1 + 2:  // Shift-F3
    case scan::kShiftF1 + 3: {
      // Shift-F3 asks for the compressed form and Shift-F4 for the uncompressed one.
      const Outcome o = SetCompressed(session_, code == scan::kShiftF1 + 2);
      Apply(o);
      StatusRows();
      break;
    }
    case scan::kShiftF1 + 7:  // Shift-F8
      ReferenceMarker();
      break;
    default:
      if (code == scan::AltLetter('U')) UsgsTask(true);
      break;
  }
  return true;
}

// ---- the results of commands ----

void Editor::Apply(const Outcome& o) {
  // The marker and the status rows are refreshed whatever redraw was asked for, which is why
  // kMarker and kNone need no work in the switch. The message comes last because a full redraw
  // clears the screen. Its colour is 14 when the map changed and 12 when it did not.
  if (o.beep != 0) screen_.Beep(o.beep);
  switch (o.redraw) {
    case Redraw::kAll:
      FullRedraw();
      break;
    case Redraw::kFromFeature:
      RedrawFeature();
      break;
    case Redraw::kLabels:
      DrawLabels(false);
      break;
    case Redraw::kMarker:
    case Redraw::kNone:
      break;
  }
  ShowMarker();
  StatusRows();
  if (!o.message.empty()) screen_.Message(kMessageRow, o.message, o.changed ? 14 : 12);
}

void Editor::Undo(bool redo) {
  // The name of the change being undone must be read before the undo, since it is no longer the
  // latest one afterwards. For a redo it is the other way round, and the name is read once the
  // change is back.
  const std::string name = redo ? "" : session_.UndoName();
  const bool done = redo ? session_.RedoNext() : session_.UndoLast();
  if (!done) {
    screen_.Beep(1);
    screen_.Message(kMessageRow, redo ? "Nothing to redo." : "Nothing to undo.", 12);
    return;
  }
  FullRedraw();
  screen_.Message(kMessageRow,
                  (redo ? "Redone: " + session_.UndoName() : "Undone: " + name) +
                      "   (Ctrl-Z undo, Ctrl-Y redo)",
                  14);
}

// ---- cursor, view and records ----

ScreenPoint Editor::CursorPixel() const {
  return view_.OfDegrees(cursor_lat_, cursor_lon_);
}

Record Editor::CursorDots() const {
  return view_.DotsAt(CursorPixel());
}

// Positive arguments mean left and up, the directions in which longitude and latitude grow. The
// view stays where it is, so the cursor can be moved beyond its edge.
void Editor::MoveCursor(double left_px, double up_px) {
  HideOverlays();
  cursor_lon_ += left_px / view_.PixelsPerDegree();
  cursor_lat_ += up_px / view_.PixelsPerDegree();
  ShowCursor();
  ShowMarker();
  CursorRows();
}

// Record x and y count dots from the map's origin, and both degrees fall as they grow: at 100 dots
// per degree, x = 50 lies half a degree below the origin longitude. Only the stored position
// changes; drawing is left to the caller.
void Editor::CursorToRecord(int record) {
  const Record r = session_.Map().At(record);
  const auto& h = session_.Map().Header();
  // A header without a scale would otherwise cause a division by zero.
  const double dpd = h.DotsPerDegree() > 0 ? h.DotsPerDegree() : 1;
  cursor_lat_ = h.OriginLat() - r.y / dpd;
  cursor_lon_ = h.OriginLon() - r.x / dpd;
}

// The cursor keeps its degrees, and the redraw works out its new place on the screen.
void Editor::Recentre(double lat, double lon) {
  view_.centre_lat = lat;
  view_.centre_lon = lon;
  FullRedraw();
}

// The factor multiplies the range shown, so 2 shows a wider area and 0.5 a closer one. The view
// centres on the cursor, and FullRedraw passes the new range through AdjustRange before drawing.
void Editor::Zoom(double factor) {
  view_.display_range *= factor;
  view_.centre_lat = cursor_lat_;
  view_.centre_lon = cursor_lon_;
  FullRedraw();
}

void Editor::StepRecord(int direction) {
  const EditorMap& m = session_.Map();
  int r = session_.Position().record + direction;
  if (!m.IsPoint(r)) r += direction;  // never rest on a header
  // Below the first usable record the position stops at 2, while past the end it stays where it
  // was. With 50 records the last one reached is 49, and a further step beeps and remains there.
  if (r < 2) {
    r = 2;
    screen_.Beep(1);
  } else if (r > m.RecordCount() - 1) {
    r = session_.Position().record;
    screen_.Beep(1);
  }
  session_.Position().record = r;
  session_.NormalisePosition();
  ShowMarker();
}

// A header record stands before the points of its feature. For a feature with points 5 to 9, the
// next header is 10 and the target is point 11; going back, the header is 4 and the target is 3,
// the last point of the feature before. A target of 0 means there is no such point, and the
// position is left alone.
void Editor::NextFeature(int direction) {
  const EditorMap& m = session_.Map();
  const int r = session_.Position().record;
  int target = 0;
  if (direction > 0) {
    const int next_header = m.FeatureEnd(r) + 1;
    if (m.IsPoint(next_header + 1)) target = next_header + 1;
  } else {
    const int header = m.FeatureStart(r) - 1;
    if (m.IsPoint(header - 1)) target = header - 1;
  }
  if (target == 0) {
    screen_.Beep(1);
    return;
  }
  session_.Position().record = target;
  session_.NormalisePosition();
  ShowMarker();
}

void Editor::FindNearest(int from) {
  const EditorMap& m = session_.Map();
  const Record cursor = CursorDots();
  // The distance is the sum of the x and y differences in dots. Points 32000 or more away are
  // never chosen, and on a tie the lower record stays, because only a smaller distance replaces
  // it.
  double best = 32000;
  int best_record = 0;
  // Points only: a header has no place on the map, so the search never lands on one.
  for (int i = std::max(from, 1); i < m.RecordCount(); ++i) {
    const Record r = m.At(i);
    if (!r.IsPoint()) continue;
    // Converting before the subtraction keeps the difference of two far-apart values from
    // overflowing an integer.
    const double d = std::fabs(double(r.x) - cursor.x) + std::fabs(double(r.y) - cursor.y);
    if (d < best) {
      best = d;
      best_record = i;
    }
  }
  if (best_record == 0) {
    screen_.Beep(1);
    return;
  }
  // The overlays come off before the found feature is drawn dotted. Lines drawn over a visible
  // sprite would spoil the later exclusive-or that removes it.
  HideOverlays();
  session_.Position().record = best_record;
  session_.NormalisePosition();
  CursorToRecord(best_record);
  const LineStyle dotted{15, 0xCCCC};
  painter_.Features(m, view_, best_record, DrawOptions{false, false, false}, &dotted);
  ShowCursor();
  ShowMarker();
  CursorRows();
}

// An empty result tells a blank answer apart from a typed 0.
std::optional<double> Editor::AskNumber(const std::string& text) {
  const std::string answer = screen_.Prompt(text);
  if (common::Trim(answer).empty()) return std::nullopt;
  return common::ParseNumber(answer);
}

double Editor::AskCoordinate(const std::string& text, double value) {
  const std::string answer =
      screen_.Prompt(text + "(decimal or deg,min) [" + common::FormatListItem(value) + "]");
  if (common::Trim(answer).empty()) return value;
  const std::size_t comma = answer.find(',');
  if (comma == std::string::npos) return common::ParseNumber(answer);
  const double degrees = common::ParseNumber(answer.substr(0, comma));
  const double minutes = std::fabs(common::ParseNumber(answer.substr(comma + 1)));
  // The sign is looked up in the text because "-0" alone would not make the sum negative. Thus
  // "-0,30" gives -0.5, "41,30" gives 41.5 and "-71,15" gives -71.25. A minus before the minutes
  // has no effect.
  const bool negative = answer.substr(0, comma).find('-') != std::string::npos;
  return negative ? degrees - minutes / 60 : degrees + minutes / 60;
}

// ---- drawing ----

void Editor::HideOverlays() {
  platform::Graphics& g = screen_.Graphics();
  // The sprites are removed at the positions remembered from drawing them, not at the present
  // cursor, which may have moved since. Resetting each position makes a second call harmless.
  if (cursor_drawn_) {
    g.PutXor(cursor_drawn_->x - 6, cursor_drawn_->y - 6, cursor_sprite_);
    cursor_drawn_.reset();
  }
  if (marker_drawn_) {
    g.PutXor(marker_drawn_->x - 12, marker_drawn_->y - 12, marker_sprite_);
    marker_drawn_.reset();
  }
}

void Editor::ShowCursor() {
  // A second exclusive-or at the same place would erase the cursor, so callers that move it must
  // hide it first.
  if (cursor_drawn_) return;
  const ScreenPoint p = CursorPixel();
  // Written as a negated test so that a position that is not a number is turned away too, since
  // its comparisons are false.
  if (!(std::fabs(p.x) < 5000 && std::fabs(p.y) < 5000)) return;  // far off the screen
  // The rounded position is the one remembered, so that the removal falls on exactly the same
  // pixels.
  const ScreenPoint at{std::round(p.x), std::round(p.y)};
  screen_.Graphics().PutXor(at.x - 6, at.y - 6, cursor_sprite_);
  cursor_drawn_ = at;
}

// Unlike ShowCursor, this takes the old marker off itself, so it can be called after a change of
// record without hiding first. It also refreshes the rows about the current point.
void Editor::ShowMarker() {
  const EditorMap& m = session_.Map();
  const int r = session_.Position().record;
  if (marker_drawn_) {
    screen_.Graphics().PutXor(marker_drawn_->x - 12, marker_drawn_->y - 12, marker_sprite_);
    marker_drawn_.reset();
  }
  if (m.IsPoint(r)) {
    ScreenPoint p = view_.OfRecord(m.At(r));
    // With automatic centring, a point outside 40 to 600 across or 40 to 300 down moves the view
    // onto itself. The redraw this causes calls ShowMarker again with the point now at the centre,
    // so this call has nothing left to draw and returns.
    if (settings_.auto_centre && (p.x < 40 || p.x > 600 || p.y < 40 || p.y > 300)) {
      const auto& h = m.Header();
      const double dpd = h.DotsPerDegree();
      HideOverlays();
      Recentre(h.OriginLat() - m.At(r).y / dpd, h.OriginLon() - m.At(r).x / dpd);
      return;
    }
    if (std::fabs(p.x) < 5000 && std::fabs(p.y) < 5000) {
      const ScreenPoint at{std::round(p.x), std::round(p.y)};
      screen_.Graphics().PutXor(at.x - 12, at.y - 12, marker_sprite_);
      marker_drawn_ = at;
    }
  }
  PointRows();
}

void Editor::FullRedraw() {
  if (usgs_overlay_) return;  // the USGS lines drawn stay until the space bar
  const EditorMap& m = session_.Map();
  screen_.Clear();
  // Clearing the screen has already wiped both sprites. Their positions are only forgotten here,
  // because putting them again would draw them instead of removing them.
  cursor_drawn_.reset();
  marker_drawn_.reset();
  screen_name_ = "MAP";
  // The range and the projection must be settled before anything is drawn, since the painter and
  // the cursor position both work from view_.
  view_.AdjustRange(m.DotsPerDegree());
  view_.Compute(m.Header());
  screen_.Print(kMessageRow, 1, "Redrawing Map", 14);
  painter_.Frame(m, view_);
  painter_.Features(
      m, view_, 1, {settings_.points_shown, settings_.end_points_shown, settings_.white_railroads});
  if (settings_.labels_shown) painter_.Labels(m, view_, false);
  painter_.RangeBox(m, view_);
  // This takes away the redrawing notice, so the purple box message has to be printed after it.
  screen_.ClearRow(kMessageRow);
  if (settings_.box_dots_per_degree > 1 &&
      last_key_ != platform::ExtendedKey(scan::AltLetter('A'))) {
    painter_.PurpleBox(view_, CursorPixel(), settings_.box_dots_per_degree);
    screen_.Print(kMessageRow, 1,
                  "Purple box shows the largest KOVA map that can be made with that scale.", 13);
  }
  if (!track_.positions.empty()) PlotTrack();
  StatusRows();
  // The overlays go on last, over the finished map, so that taking them off later gives back what
  // was drawn beneath.
  ShowCursor();
  ShowMarker();
  screen_.Present();
}

void Editor::RedrawFeature() {
  // This takes the marker off as well, but only the cursor is put back here. Apply shows the
  // marker again afterwards.
  HideOverlays();
  painter_.Features(
      session_.Map(), view_, session_.Position().record,
      {settings_.points_shown, settings_.end_points_shown, settings_.white_railroads});
  ShowCursor();
}

void Editor::DrawLabels(bool all) {
  HideOverlays();
  painter_.Labels(session_.Map(), view_, all);
  ShowCursor();
}

void Editor::StatusRows() {
  const EditorMap& m = session_.Map();
  std::string range = common::FormatListItem(view_.display_range);
  screen_.Print(1, 2, "RNG" + common::PadLeft(range, 4) + " Miles Decimal", 15);
  screen_.Print(1, 24, "LOADtime" + common::PadRight(common::FormatNumber(load_time_s_), 4), 15);
  // The blanks are as wide as the word, so they wipe it when the map is no longer compressed. The
  // padding of the other fields serves the same end.
  screen_.Print(1, 37, m.Compressed() ? "COMPRSSED" : "         ", 15);
  screen_.Print(1, 47, settings_.auto_redraw ? "REDRAW-ON" : "redrw-off", 15);
  screen_.Print(1, 57,
                settings_.labels_shown ? common::PadRight(common::Right(file_name_, 13), 13)
                                       : std::string("LABELS-OFF!  "),
                15);
  screen_.Print(1, 71, common::PadRight("PTS" + common::FormatPrinted(m.RecordCount()), 10), 15);
  screen_.Print(2, 71, common::PadRight("LBLS " + common::FormatPrinted(m.LabelCount()), 10), 15);
  screen_.Print(3, 71, common::PadRight("PPD" + common::FormatPrinted(m.DotsPerDegree()), 10), 15);
  screen_.Print(4, 71, "Rng" + common::PadRight(common::FormatNumber(m.Header().RangeMiles()), 5),
                15);
  CursorRows();
  PointRows();
}

void Editor::CursorRows() {
  screen_.Print(2, 2,
                "LAT " + common::PadRight(DegreesMinutes(cursor_lat_), 10) +
                    common::PadRight(common::Left(common::FormatNumber(cursor_lat_), 8), 8),
                15);
  screen_.Print(3, 2,
                "LON " + common::PadRight(DegreesMinutes(cursor_lon_), 10) +
                    common::PadRight(common::Left(common::FormatNumber(cursor_lon_), 8), 8),
                15);
  const Record dots = CursorDots();
  // The label is padded to the full 80 columns to wipe the old numbers before the new ones are
  // printed over it.
  screen_.Print(kCursorRow, 1, common::PadRight("Cursor coordnts:", 80), 15);
  screen_.Print(kCursorRow, 17, common::FormatPrinted(dots.x), 15);
  screen_.Print(kCursorRow, 23, common::FormatPrinted(dots.y), 15);
}

void Editor::PointRows() {
  const EditorMap& m = session_.Map();
  const EditPosition& p = session_.Position();
  screen_.Print(kFeatureRow, 1,
                common::PadRight("Fture#" + common::FormatPrinted(p.feature) +
                                     common::PadRight(m.Name(p.feature), 12),
                                 80),
                15);
  const Record r = m.At(p.record);
  // The label loses a letter from record 1000 on, which makes room for the fourth digit and keeps
  // the values in the same columns.
  screen_.Print(kPromptRow, 1,
                common::PadRight("MapPt#" + common::FormatPrinted(p.record) +
                                     (p.record > 999 ? "val:" : "vals:") +
                                     common::FormatPrinted(r.x) + common::FormatPrinted(r.y),
                                 80),
                15);
}

// ---- loading and saving ----

std::string Editor::MapFileName(const std::string& typed) const {
  std::string name(common::Trim(typed));
  if (common::Instr(name, ".", 3) == 0) name += ".MAP";
  // With map_path_ at "MAPS\", a typed "ROADS" becomes "MAPS\ROADS.MAP", while a name with a
  // directory of its own is left in place.
  if (!HasDirectory(name)) name = map_path_ + name;
  return name;
}

// The session is untouched until Replace, so a missing or refused file leaves the previous map in
// memory. A file that was read with faults but not refused is loaded after its message has been
// shown.
bool Editor::Load(const std::string& typed_name) {
  const std::string name = MapFileName(typed_name);
  screen_.Clear();
  screen_.Print(12, 20, " Loading " + name + "...", 14);
  screen_.Present();
  const double started = screen_.Clock().SecondsSinceMidnight();
  const std::optional<std::string> bytes = files_.ReadFile(name);
  if (!bytes) {
    ReportError(EditorError(ErrorKind::kFileNotFound, name));
    return false;
  }
  mapfile::MapReadResult read = mapfile::ReadMap(*bytes);
  const LoadVerdict verdict = CheckLoadedMap(read);
  if (verdict.refused) {
    screen_.Beep(1);
    screen_.KeyPrompt(verdict.message + "  HIT any key");
    return false;
  }
  if (!verdict.message.empty()) {
    screen_.Beep(1);
    screen_.KeyPrompt(verdict.message + "  HIT any key");
  }
  // A map read only in part must not replace its file before the file is kept (also when
  // another map is saved under its name).
  if (verdict.message.empty()) {
    if (original_.Pending(files_, name)) original_.Forget();  // the file is whole now
  } else {
    original_.Remember(files_, name, *bytes);
  }
  // The map is moved out of the read result, which must not be used for it after this line.
  session_.Replace(std::move(read.map), verdict.mended);
  load_time_s_ = std::fabs(screen_.Clock().SecondsSinceMidnight() - started);
  file_name_ = name;
  // Later names typed without a directory are looked for beside this file.
  map_path_ = DirectoryOf(name);
  const auto& h = session_.Map().Header();
  // A title that begins with the generated prefix turns automatic redraw off; other titles turn it
  // on.
  settings_.auto_redraw = h.title.rfind(mapfile::kGeneratedTitlePrefix, 0) != 0;
  cursor_lat_ = view_.centre_lat = h.CentreLat();
  cursor_lon_ = view_.centre_lon = h.CentreLon();
  view_.display_range = PowerOfTwoBelow(h.RangeMiles());
  // These numbers refer to labels of the map just replaced and would point at the wrong ones in
  // the new map.
  selected_label_ = pending_label_move_ = 0;
  border_threshold_ = 256;
  FullRedraw();
  return true;
}

bool Editor::Save(const std::string& typed_name) {
  std::string name(common::Trim(typed_name));
  // A blank name saves under the current one, which is how an empty answer to the save prompt
  // works.
  if (name.empty()) name = file_name_;
  if (name.find('.') == std::string::npos) name += ".map";
  if (!HasDirectory(name)) name = map_path_ + name;
  screen_.Message(kMessageRow, "Saving map to file named " + name + " ...", 14);
  std::string error;
  // A map read only in part may overwrite its file only once the original has been kept. If that
  // fails, nothing is written.
  if (original_.Pending(files_, name) && !original_.Keep(files_, error)) {
    screen_.Beep(1);
    screen_.KeyPrompt("MAP NOT SAVED: the original is not kept: " + error);
    return false;
  }
  // The map goes to a temporary file renamed over the old one: a failed write leaves the old
  // file, and the map still counts as unsaved.
  if (!files_.WriteFileAtomic(name, mapfile::WriteMap(session_.Map().Data()), error)) {
    screen_.Beep(1);
    screen_.KeyPrompt("MAP NOT SAVED: " + error);
    return false;
  }
  // The history is marked clean and the new name taken only after the write has succeeded, so a
  // failed save under another name leaves the current name as it was.
  session_.Undo().MarkClean();
  file_name_ = name;
  map_path_ = DirectoryOf(name);
  LimitWarning();
  return true;
}

bool Editor::SaveWithPrompt() {
  std::string question = "Enter file name to save (" + file_name_ + ")";
  if (original_.Pending(files_, file_name_)) {
    question += " original kept as " + original_.BackupName();
  }
  const std::string answer = screen_.Prompt(question);
  return Save(answer);
}

// This is only a warning: the file is already written when it appears, and Save still reports
// success. Each limit exceeded takes four printed rows and a blank one.
void Editor::LimitWarning() {
  const auto excess = mapfile::StationLimitsExceeded(session_.Map().Data());
  if (excess.empty()) return;
  screen_.Clear();
  screen_.Print(5, 30, "CAUTION!", 12);
  int row = 8;
  for (const auto& e : excess) {
    screen_.Print(row++, 1, "            The number of " + e.what + ",", 15);
    screen_.Print(row++, 1, common::FormatPrinted(static_cast<double>(e.count)), 15);
    screen_.Print(row++, 1, "is greater than", 15);
    screen_.Print(row++, 1, common::FormatPrinted(static_cast<double>(e.limit)), 15);
    ++row;
  }
  screen_.Print(row + 1, 1, " Therefore this map will not work with KOVA (yet) ", 12);
  screen_.KeyPrompt("");
}

// True means the caller may go on: there was nothing to save, the answer was "N", or the save
// worked. Any other key counts as yes, and false is returned only when that save fails.
bool Editor::AskToSave() {
  const int count = session_.ModificationCount();
  if (count <= 0) return true;
  const std::string answer =
      screen_.KeyPrompt("**** MAP HAS BEEN MODIFIED" + common::FormatPrinted(count) +
                        "TIMES BUT NOT SAVED!!!  SAVE NOW? (Y)");
  if (answer == "N") return true;
  return SaveWithPrompt();
}

// running is changed only on the last line, so a caller that set it to true stays in the loop on
// either early return. Both of those redraw the map, which the question had cleared from the
// screen.
void Editor::Quit(bool& running) {
  screen_.Clear();
  screen_.Beep(1);
  if (screen_.KeyPrompt("Really quit GRAVER (Y/N) [Y]") == "N") {
    FullRedraw();
    return;
  }
  if (!AskToSave()) {  // the save failed: the map stays in the editor
    FullRedraw();
    return;
  }
  running = false;
}

}  // namespace editor
