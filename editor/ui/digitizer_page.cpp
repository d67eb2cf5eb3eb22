// FILES-O: the digitizer set-up (port, test, pen or puck, the two reference points) and the
// clicks that follow in the main loop.
#include <cmath>

#include "common/number_text.h"
#include "editor/ui/editor.h"

namespace editor {

namespace {

// How long a set-up reading waits for the tablet before giving up, on the program's clock.
constexpr double kReadingTimeoutS = 60;

// Prints at the caller's row and moves that row on. Once the row passes kRows - 3 the screen is
// cleared and printing starts again at row 1, so a long run of test clicks stays above the last
// rows.
void Show(Screen& screen, int& row, const std::string& text, int colour = 15) {
  if (row > kRows - 3) {
    screen.Clear();
    row = 1;
  }
  screen.Print(row++, 1, text, colour);
}

// The clock starts again from zero at midnight, so a plain difference can be negative. A start at
// 86390 and a present time of 5 give -86385, and adding 86400 gives the true 15 seconds. This
// holds for waits shorter than a day.
double Elapsed(platform::Clock& clock, double since) {
  double d = clock.SecondsSinceMidnight() - since;
  if (d < 0) d += 86400;
  return d;
}

}  // namespace

// Polls setup_port_, which must be open, until a line parses as a reading or the time runs out. A
// line that does not parse gets the beep but is otherwise dropped, and it does not restart the
// timeout. An empty result means no usable reading came, and the caller then closes the port.
std::optional<DigitizerReading> Editor::SetupReading(const std::string& where) {
  screen_.Message(kMessageRow, where, 14);
  platform::Clock& clock = screen_.Clock();
  const double start = clock.SecondsSinceMidnight();
  // Declared outside the loop so that what it holds lasts from one poll to the next.
  std::string buffer;
  while (Elapsed(clock, start) < kReadingTimeoutS) {
    if (auto line = TakePortLine(*setup_port_, buffer, true)) {
      screen_.Beep(2);
      if (auto reading = ParseDigitizerLine(*line)) return reading;
    }
    screen_.Present();
    clock.Idle();
  }
  return std::nullopt;
}

// The port lives in setup_port_ while the pages run and passes to digitizer_ only at the end. A
// return before that leaves digitizer_ null, so the main loop goes on without a digitizer, and
// each early return after the port has opened must also reset setup_port_.
void Editor::DigitizerSetup() {
  digitizer_.reset();  // open again only once calibrated
  screen_.Clear();
  int row = 1;
  for (const char* line :
       {"DIGITIZER INITIALIZATION:", "",
        "Only Mercator projection charts will give absolutely accurate results.",
        "The digitizr should operate at 9600,N,8,1 in POINT mode with 200 LPI resolution.",
        "The FORMAT outputs X,Y,C values separated by commas (C is for button pressed.", "",
        "  Any tablet that sends one line per click in that format will do:",
        "  POINT mode, 200 lines per inch, 9600 baud, CR LF after each record."})
    Show(screen_, row, line);
  // Only an exact "2" selects COM2 further down; other answers, an empty one too, mean COM1.
  const std::string com = screen_.Prompt("DIGITIZER connected to COM1 or COM2 (1)");
  const std::string bits = screen_.Prompt("9600 baud.  Is digitizer 7 or 8 bits (8)");
  platform::SerialSettings settings;
  settings.baud = 9600;
  // Seven data bits go together with even parity and eight with none, so one answer settles both.
  // Anything but "7" is taken as 8.
  settings.data_bits = bits == "7" ? 7 : 8;
  settings.parity = bits == "7" ? 'E' : 'N';
  settings.stop_bits = 1;
  settings.buffer_size = 1024;
  std::string error;
  setup_port_ = serial_ports_->Open(com == "2" ? "COM2:" : "COM1:", settings, error);
  if (setup_port_ == nullptr) {
    ReportError(EditorError(ErrorKind::kDeviceIo, error));
    return;
  }
  screen_.Clear();
  row = 1;
  for (const char* line :
       {"FIRST, TEST THE DIGITIZER, AND GET THE MAP ON STRAIGHT.", "",
        "Each click prints what the digitizer reads.  Move along one latitude line of the",
        "chart: the Y value should be the same at both edges when the chart is straight.", "",
        "OUTPUT FORMAT:", "  the 0 button adds a point, 1 begins a red road,",
        "  2 begins a gray road, 3 only moves the cursor.", "",
        "Hit ENTER and press 0 button on mouse to continue..."})
    Show(screen_, row, line);
  std::string buffer;
  // Lines are shown just as they arrive, without parsing, so the operator can check the format as
  // well as the values. The first key of any kind ends the test.
  while (screen_.PollKey().empty()) {
    if (const auto line = TakePortLine(*setup_port_, buffer, false)) Show(screen_, row, *line, 14);
    screen_.Present();
    screen_.Clock().Idle();
  }
  const std::string buttons =
      screen_.Prompt("Is your digitizer FOUR (4) or more buttons, OR a PEN (1). [1]");
  // An empty answer takes the default, the pen. Any answer other than "1" is treated as a puck
  // with buttons.
  const bool pen = buttons.empty() || buttons == "1";
  screen_.Clear();
  row = 1;
  for (const char* line :
       {"NEXT YOU MUST ESTABLISH THE SCALE OF YOUR DIGITIZER.", "",
        "Pick two points near the top and the bottom of the chart, widely separated in",
        "both directions.  On a chart that is not Mercator, pick points in the working",
        "area, such as the centres of opposite quadrants.", "",
        "To establish the upper reference point:"})
    Show(screen_, row, line);
  ReferencePoint upper, lower;
  // The map cursor's position is offered as the default, so the operator can put the cursor on a
  // known point beforehand and accept it with an empty answer.
  upper.lat = AskCoordinate("Enter lat ", cursor_lat_);
  upper.lon = AskCoordinate("Enter long ", cursor_lon_);
  auto reading = SetupReading("Place mouse/pen on the upper point and press the 0 button.");
  if (!reading) {
    screen_.Message(kMessageRow, "No reading from the digitizer: it is not open.", 12);
    setup_port_.reset();
    return;
  }
  upper.reading = *reading;
  // Only the displayed X is turned round: a reading of 1200 is shown as 3800. The value kept in
  // the reference point for the calibration is the unchanged reading.
  Show(screen_, row,
       "Digitizer reads " + common::FormatNumber(5000 - reading->x) + "," +
           common::FormatNumber(reading->y) + " for this point.");
  Show(screen_, row, "NOW Establish the lower reference point:");
  lower.lat = AskCoordinate("Enter LAT ", cursor_lat_);
  lower.lon = AskCoordinate("Enter LONG ", cursor_lon_);
  reading = SetupReading("Place mouse/pen on lower point and press the 0 button.");
  if (!reading) {
    screen_.Message(kMessageRow, "No reading from the digitizer: it is not open.", 12);
    setup_port_.reset();
    return;
  }
  lower.reading = *reading;
  Show(screen_, row,
       "Digitizer reads " + common::FormatNumber(5000 - reading->x) + "," +
           common::FormatNumber(reading->y) + " for this point.");
  const auto calibration = DigitizerCalibration::From(upper, lower);
  if (!calibration) {
    // The same X or Y at both points leaves a scale undefined: the digitizer stays closed.
    setup_port_.reset();
    ReportError(EditorError(ErrorKind::kOther, ""));
    return;
  }
  // Ownership of the port moves into the digitizer here, which leaves setup_port_ null. From now
  // on the main loop finds digitizer_ set and starts polling it for clicks.
  digitizer_ =
      std::make_unique<SerialDigitizer>(std::move(setup_port_), DigitizerState(*calibration, pen));
  screen_.Clear();
  row = 1;
  for (const char* line :
       {"***** YOU ARE NOW READY TO USE THE DIGITIZER  *****", "",
        "Each click adds a point after the current record, as EDIT-ADD does.",
        "Use EDIT-BEGIN rather than EDIT-NEW to begin a feature.",
        "The first button adds a point; the fourth only moves the cursor.",
        "With a pen, F1 makes the next use only move the cursor.",
        "On a four-button puck the second begins a red #4 line and the third a gray #7 line."})
    Show(screen_, row, line);
  screen_.KeyPrompt("");
}

// The old cursor has to be taken off first, because ShowCursor does nothing while one is still
// recorded as drawn.
void Editor::CursorToDegrees(double lat, double lon) {
  HideOverlays();
  cursor_lat_ = lat;
  cursor_lon_ = lon;
  ShowCursor();
  ShowMarker();
  CursorRows();
}

// The cursor moves to the click before the action is looked at, because the added point takes its
// dots from the cursor position. A move-only click therefore has nothing left to do in the switch.
void Editor::DigitizerClick(const DigitizerState::Click& click) {
  CursorToDegrees(click.lat, click.lon);
  switch (click.action) {
    case ClickAction::kMoveOnly:
      break;
    case ClickAction::kAddPoint:
      Apply(AddPoint(session_, CursorDots()));
      break;
    case ClickAction::kRedRoad:
      HotKeyFeature(4, "Red Rd");
      break;
    case ClickAction::kGrayRoad:
      HotKeyFeature(7, "St");
      break;
  }
}

}  // namespace editor
