/*
 * Prints the fixed text rows with their boxes, asks the operator questions and plays the alert
 * sounds, using the platform's text grid, graphics, keyboard, clock and sound. Choosing a screen
 * mode or a row count stores the new values first and then recomputes the pixel rows by which the
 * boxes here are placed. Line questions share one routine whose in-out arguments carry the answer
 * both as typed and upper-cased. The row count, the text-mode flag and the last menu key are kept
 * in the shared state.
 */
#include "station/core/screen/screen.h"

#include <cmath>
#include <vector>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {

// Text row n, counted from 1, covers pixel lines h * (n - 1) to h * n - 1. With 25 rows of 14
// pixels, prompt_top is 308, status_top 322, monitor_top 336 and screen_bottom 349.
PixelRows ComputePixelRows(int rows, double h) {
  const double r = rows;
  PixelRows px;
  px.h = h;
  px.h2 = 2 * h;
  px.h3 = 3 * h;
  px.h4 = 4 * h;
  px.h5 = 5 * h;
  px.map_top = 4 + 3 * h;
  px.r_less_7 = h * (r - 7);
  px.r_less_6 = h * (r - 6);
  px.r_less_4 = h * (r - 4);
  px.prompt_top = h * (r - 3);
  px.status_top = h * (r - 2);
  px.monitor_top = h * (r - 1);
  px.status_bottom = h * (r - 1) - 1;
  px.screen_bottom = h * r - 1;
  return px;
}

// Heights are given for the 350-line plane and shrink with the scale: 25 rows get 14 pixels there
// and 14 * 200 / 350 = 8 on the 200-line plane.
double RowHeightFor(const ScreenState& screen, int rows) {
  return (rows == 43 ? 8.0 : 14.0) * screen.vertical_scale;
}

Screen::Screen(platform::Platform& platform, ScreenEnv state)
    : platform_(platform), state_(state) {}

// A start outside the grid prints nothing and leaves the colour as it was. Text too long for the
// row is cut at the last column, so it cannot run on into the next one.
void Screen::PrintAt(int row, int column, std::string_view text, int colour, int background) {
  auto& grid = *platform_.text;
  if (row < 1 || row > grid.Rows() || column < 1 || column > platform::TextGrid::kColumns) return;
  const auto room = static_cast<size_t>(platform::TextGrid::kColumns - column + 1);
  grid.SetColour(colour, background);
  grid.PrintAt(row, column, text.substr(0, std::min(room, text.size())));
}

void Screen::BlankRow(int row) {
  PrintAt(row, 1, std::string(80, ' '));
}

void Screen::Box(double x1, double y1, double x2, double y2, int colour) {
  platform_.graphics->Box(x1, y1, x2, y2, colour);
}

void Screen::Present() {
  platform_.Present();
}

void Screen::ShowLongMessage(std::string_view text, int colour) {
  if (state_.screen.text_mode) return;
  // The padding fills columns 17 to 50, so a short message also wipes the rest of a longer one
  // before it.
  PrintAt(1, 17, common::PadRight(" " + std::string(text), 34));
  if (colour != colour::kNone) Box(132, 0, 402, Px().h, colour);
}

void Screen::ShowShortMessage(std::string_view text, int colour) {
  if (state_.screen.text_mode) return;
  PrintAt(1, 60, common::PadRight(text, 20));
  Box(404, 0, 639, Px().h, colour);
}

// Uses the same row as DrawStatusLine, so the warning stands until that row is printed again.
void Screen::ShowStatusWarning(std::string_view text, int colour) {
  const int row = Rows() - 1;
  BlankRow(row);
  PrintAt(row, 1, common::Left(text, 80));
  Box(0, Px().status_top, 639, Px().status_bottom, colour);
}

// The answer is read whole however long it gets; the field from the cursor to the end of the
// row shows its last characters, so a long answer scrolls instead of being cut off or spilling
// onto the next row.
std::string Screen::ReadLine() {
  auto& grid = *platform_.text;
  const int row = grid.Row();
  const int start = std::min(grid.Column(), platform::TextGrid::kColumns);
  const auto width = static_cast<std::size_t>(platform::TextGrid::kColumns - start + 1);
  std::string typed;
  std::size_t shown = 0;  // characters in the field
  for (;;) {
    const std::string key = platform_.keyboard->ReadKey();
    // There is no time limit here; presenting on each idle pass keeps the echoed characters
    // visible while waiting.
    if (key.empty()) {
      Present();
      platform_.clock->Idle();
      continue;
    }
    if (key.size() != 1) continue;  // extended keys are no part of an answer
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) return typed;
    if (c == 8) {
      if (typed.empty()) continue;
      typed.pop_back();
    } else if (c >= 32) {
      typed.push_back(static_cast<char>(c));
    } else {
      // Other control characters, ESC among them, are dropped, so a carriage return is the only
      // way out of the loop.
      continue;
    }
    // One cell stays free for the cursor: with a field 10 wide, an answer of 12 characters shows
    // its last 9.
    const std::string_view tail =
        std::string_view(typed).substr(typed.size() > width - 1 ? typed.size() - (width - 1) : 0);
    grid.SetColour(colour::kText, 0);
    grid.Locate(row, start);
    // The blanks cover what the previous echo showed beyond the new one; after a backspace from 5
    // characters to 4, one blank wipes the fifth.
    grid.Print(std::string(tail) + std::string(shown > tail.size() ? shown - tail.size() : 0, ' '));
    shown = tail.size();
    grid.Locate(row, start + static_cast<int>(shown));
  }
}

// On return `prompt` holds the answer as typed and `answer` its upper-cased form. An empty answer
// leaves `number` untouched, so the caller's value serves as the default. An `answer` of "X" on
// entry means show only.
void Screen::AskLine(std::string& prompt, std::string& answer, double& number) {
  const int row = Rows() - 2;
  BlankRow(row);
  PrintAt(row, 1, " " + prompt);
  Box(0, Px().prompt_top - 1, 639, Px().status_top, colour::kYellow);
  if (answer == "X") return;
  auto& grid = *platform_.text;
  const int column = std::min(grid.Column(), platform::TextGrid::kColumns);
  // Printing the prompt left the cursor behind it; the question mark goes there, and ReadLine
  // starts its field where this print ends.
  PrintAt(grid.Row(), column, "? ");
  const std::string typed = ReadLine();
  prompt = typed;
  if (!typed.empty()) {
    answer = common::Upper(typed);
    number = common::ParseNumber(answer);
  } else {
    answer.clear();
  }
  BlankRow(row);
  Box(0, Px().prompt_top - 1, 639, Px().status_top, state_.screen.prompt_box_colour_after);
}

std::string Screen::AskText(std::string_view prompt) {
  std::string p(prompt), answer;
  double number = 0;
  AskLine(p, answer, number);
  return answer;
}

// AskLine replaces the prompt text with the typed answer, so `p` keeps the operator's upper and
// lower case.
std::string Screen::AskTextAsTyped(std::string_view prompt) {
  std::string p(prompt), answer;
  double number = 0;
  AskLine(p, answer, number);
  return p;
}

// The result tells whether something was typed; on false, `value` is unchanged.
bool Screen::AskNumber(std::string_view prompt, double& value) {
  std::string p(prompt), answer;
  AskLine(p, answer, value);
  return !answer.empty();
}

// The "X" makes AskLine return before it reads or blanks the row, so the notice stays on screen.
void Screen::ShowNotice(std::string_view text) {
  std::string p(text), answer = "X";
  double number = 0;
  AskLine(p, answer, number);
}

std::string Screen::AskKey(std::string_view menu) {
  const int row = Rows();
  PrintAt(row, 1, common::PadRight(" " + std::string(menu) + " ? _", 80));
  Box(0, Px().monitor_top, 639, Px().screen_bottom, colour::kYellow);
  auto& clock = *platform_.clock;
  const double start = clock.SecondsSinceMidnight();
  std::string key;
  for (;;) {
    key = platform_.keyboard->ReadKey();
    if (!key.empty()) break;
    // The absolute difference also ends the wait when the seconds restart at midnight; a signed
    // one would turn negative and keep the menu open.
    if (std::fabs(clock.SecondsSinceMidnight() - start) > 20) break;
    Present();
    clock.Idle();
  }
  // Enter and the timeout both come back as an empty key. Extended keys are longer than one
  // character and keep their codes unchanged.
  if (key == "\r") key.clear();
  if (key.size() == 1) key = common::Upper(key);
  state_.loop.last_key = key;
  BlankRow(row);
  return key;
}

void Screen::DrawStatusLine() {
  PrintAt(Rows() - 1, 1, StatusLineText(state_.settings));
  Box(0, Px().status_top, 639, Px().status_bottom, colour::kRed);
}

void Screen::DrawDeviceLine() {
  const std::string& failure = state_.screen.tnc_port_failure;
  if (failure.empty()) {
    PrintAt(Rows() - 2, 1, DeviceLineText(state_.settings));
  } else {
    PrintAt(Rows() - 2, 1, common::PadRight(common::Left(" " + failure, 80), 80), colour::kRed);
  }
  DrawStatusLine();
  // The lower edge lies on status_top, the first pixel line of the status row, so the box comes
  // after that row is printed.
  Box(0, Px().prompt_top - 1, 639, Px().status_top, colour::kRed);
}

void Screen::SetTextMode(bool on) {
  state_.screen.text_mode = on;
  platform_.display->SetTextMode(on);
}

void Screen::ClearScreen() {
  // Messages and alerts are suppressed while the text-mode flag is set, so clearing the screen
  // also brings them back.
  if (state_.screen.text_mode) SetTextMode(false);
  platform_.graphics->SetActivePage(0);
  platform_.SetVisiblePage(0);
  state_.screen.visible_page = 0;
  platform_.graphics->Clear(0);
  platform_.text->ClearText();
}

// Reads both the row count and the vertical scale, so it must run after either changes and before
// anything uses Px().
void Screen::Relayout() {
  ScreenState& s = state_.screen;
  s.px = ComputePixelRows(s.rows, RowHeightFor(s, s.rows));
}

void Screen::SetTextRows(int rows) {
  state_.screen.rows = rows == 43 ? 43 : 25;
  Relayout();
  // The scaled height can miss a whole number by a floating-point error, and a plain cast could
  // then turn 8 into 7.
  platform_.text->SetRows(state_.screen.rows, static_cast<int>(std::lround(Px().h)));
  PrintAt(15, 10,
          state_.screen.rows == 43
              ? "HIGH RESOLUTION 43 LINE MODE.  Hit any KOVA command to continue..."
              : "LOW res 25 line mode.  Hit any KOVA command to continue...");
}

bool Screen::EnterScreenMode(int mode) {
  const platform::DisplayCaps caps = platform_.display->Caps();
  const bool offered =
      (mode == 9 && caps.mode9) || (mode == 8 && caps.mode8) || (mode == 2 && caps.mode2);
  // A refused mode leaves the current mode, layout and framebuffer as they were.
  if (!offered) return false;
  ScreenState& s = state_.screen;
  s.mode = mode;
  s.vertical_scale = mode == 9 ? 1.0 : 200.0 / 350.0;
  s.vertical_centre = mode == 9 ? 175 : 100;
  platform_.framebuffer.Resize(mode == 9 ? 350 : 200);
  // 43 rows of 8 pixels need the 350-line plane, and stay within the maximum of the start-up.
  s.max_rows = caps.rows43 && mode == 9 && state_.settings.max_text_rows == 43 ? 43 : 25;
  s.rows = 25;
  Relayout();
  platform_.text->SetRows(25, static_cast<int>(std::lround(Px().h)));
  return true;
}

// Switches only where EnterScreenMode allowed 43 rows; otherwise it returns false and changes
// nothing.
bool Screen::ToggleTextRows() {
  if (state_.screen.max_rows != 43) return false;
  SetTextRows(state_.screen.rows == 43 ? 25 : 43);
  state_.screen.redraw_requested = true;
  return true;
}

namespace {

struct Tone {
  double hz;
  double ticks;
};

struct AlertSound {
  std::vector<Tone> tones;
  int times = 1;
  double pause_s = 0;  // after each round
};

// The index is the alert number itself, with entry 0 as a filler. It is not range-checked here;
// Alert admits only 1 to 14.
const AlertSound& AlertTable(int number) {
  static const std::vector<AlertSound> kAlerts = {
      {},                                                    // 0: none
      {{{700, 1}}},                                          // 1
      {{{700, 1}}},                                          // 2
      {{{800, 3}, {400, 3}}},                                // 3
      {{{800, 1}, {600, 1}}},                                // 4
      {{{1000, 0.8}, {2500, 0.8}, {1500, 0.8}, {3000, 1}}},  // 5
      {{{1000, 0.8}, {1500, 0.8}}},                          // 6
      {{{1000, 1}, {1500, 1}, {2250, 1}}},                   // 7
      {{{200, 3}, {700, 3}, {1500, 3}}},                     // 8
      {{{200, 3}, {700, 3}, {1500, 3}}, 3},                  // 9
      {{{800, 3}, {1600, 3}}, 5},                            // 10
      {{{1200, 4}, {2200, 5}, {700, 4}}},                    // 11
      {{{800, 2}, {1900, 2}, {500, 2}}},                     // 12
      {{{3000, 1}}},                                         // 13
      {{{2000, 1}}, 8, 0.1},                                 // 14
  };
  return kAlerts[static_cast<size_t>(number)];
}

}  // namespace

void Screen::Alert(int number) {
  if (state_.screen.text_mode || number < 1 || number > 14) return;
  auto& sound = *platform_.sound;
  // With beeps off only alert 1 still sounds, cut from 1 tick to 0.3.
  if (state_.settings.beeps_off) {
    if (number == 1) sound.Tone(700, 0.3);
    return;
  }
  const AlertSound& alert = AlertTable(number);
  for (int round = 0; round < alert.times; ++round) {
    for (const Tone& tone : alert.tones) sound.Tone(tone.hz, tone.ticks);
    // The pause follows the last round too: alert 14 plays its tone eight times, with 0.1 s after
    // each.
    if (alert.pause_s > 0) platform_.clock->Wait(alert.pause_s);
  }
}

}  // namespace station
