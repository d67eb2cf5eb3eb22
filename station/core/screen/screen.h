// The screen routines every part of the station uses: the message fields of the top row, the
// yellow-boxed prompts, the one-key menus of the bottom row, the status flags line and the
// device line, clearing, the 25/43-row geometry and the numbered alert sounds.
//
// Text rows (r = rows in use): 1 messages, 2..r-3 map or list page, r-2 prompts and the device
// line, r-1 the status flags line, r the monitor row and menus.
#pragma once

#include <string>
#include <string_view>

#include "platform/app/platform.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"

namespace station {

// Colours by convention.
namespace colour {
inline constexpr int kNone = 0;
inline constexpr int kGreen = 10;    // GPS and port activity
inline constexpr int kRed = 12;      // warnings, the status box, errors
inline constexpr int kMagenta = 13;  // new bulletins
inline constexpr int kYellow = 14;   // notices, prompts, the map frame
inline constexpr int kText = 15;     // the colour text is printed in
}  // namespace colour

// The status flags line (79 characters) and the device line for the given settings.
std::string StatusLineText(const Settings& settings);
std::string DeviceLineText(const Settings& settings);

// What the screen routines read and keep: the screen state, the main loop's last key and
// activity, and the settings that change what is shown (beeps off, the status flags).
struct ScreenEnv {
  Settings& settings;
  ScreenState& screen;
  LoopState& loop;
};

// Pixel rows for `rows` text rows at row height `row_height`.
PixelRows ComputePixelRows(int rows, double row_height);

// Row height for a row count in the current mode: 14 or 8 pixels times the vertical scale.
double RowHeightFor(const ScreenState& screen, int rows);

class Screen {
 public:
  // Uses the platform's graphics, text grid, keyboard, clock, sound and display, and its page
  // switching; all of them must exist.
  Screen(platform::Platform& platform, ScreenEnv state);

  // Top row, columns 17-50 (a blank, the text, blanks to 34), box (132,0)-(402,h).
  void ShowLongMessage(std::string_view text, int colour);
  // Top row, columns 60-79 (20 characters), box (404,0)-(639,h).
  void ShowShortMessage(std::string_view text, int colour);
  // Row r-1, the first 80 characters, box (0,h(r-2))-(639,h(r-1)-1).
  void ShowStatusWarning(std::string_view text, int colour);

  // The yellow-boxed question on row r-2. `answer` "X" shows the prompt as a notice and
  // returns at once. Otherwise reads a line: `prompt` receives the answer as typed, `answer`
  // the answer in upper case, and `number` its leading number (unchanged for an empty answer).
  void AskLine(std::string& prompt, std::string& answer, double& number);
  // Conveniences over AskLine.
  std::string AskText(std::string_view prompt);            // upper case, "" for ENTER
  std::string AskTextAsTyped(std::string_view prompt);     // case kept
  bool AskNumber(std::string_view prompt, double& value);  // false (value kept) for ENTER
  void ShowNotice(std::string_view text);                  // AskLine with the answer "X"

  // A one-key menu on row r: " " + menu + " ? _", waits up to 20 s, upper case, ENTER or no key
  // gives "". Keeps the answer as the last key.
  std::string AskKey(std::string_view menu);

  void DrawStatusLine();
  void DrawDeviceLine();
  // Leaves text mode, makes page 0 the written and the shown page, clears everything.
  void ClearScreen();
  // Recomputes the row geometry, sets the text grid and shows the mode notice at row 15.
  void SetTextRows(int rows);
  // Recomputes the row geometry for the rows in use (no notice).
  void Relayout();
  // F7: toggles 25/43 rows when 43 are available; returns true when the rows changed.
  bool ToggleTextRows();
  // The screen-mode test of SETUP OTHER "EGA": 9 is the 640x350 plane, 8 and 2 the 640x200
  // one (vertical scale 200/350); then 25 rows of 14 times the vertical scale. False, and
  // nothing changed, for a mode the display does not offer.
  bool EnterScreenMode(int mode);
  // F10 plain text mode on or off.
  void SetTextMode(bool on);

  // Plays alert 1-14 (nothing in text mode; only a short click for alert 1 with beeps off).
  void Alert(int number);

  // Prints at a row and column in a colour on a background (clipped to the grid).
  void PrintAt(int row, int column, std::string_view text, int colour = colour::kText,
               int background = 0);
  void BlankRow(int row);
  void Box(double x1, double y1, double x2, double y2, int colour);
  // Reads a line at the text cursor with echo (ENTER ends it, backspace deletes); no limit.
  std::string ReadLine();
  // Shows the visible page (the window follows the drawing).
  void Present();

  int Rows() const { return state_.screen.rows; }
  const PixelRows& Px() const { return state_.screen.px; }
  ScreenEnv& State() { return state_; }
  platform::Platform& Platform() { return platform_; }

 private:
  platform::Platform& platform_;
  ScreenEnv state_;
};

}  // namespace station
