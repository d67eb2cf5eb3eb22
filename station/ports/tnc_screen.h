// What the TNC link needs of the screen: the message fields, the boxed warnings, the quit
// dialogue's texts and prompts, and a scrolling terminal area. Narrow, so the link's tests can
// watch it with a dozen-line fake; `ScreenForPorts` (port_screen.h) serves it from the station
// screen.
#pragma once

#include <string>
#include <string_view>

namespace station {

class TncScreen {
 public:
  virtual ~TncScreen() = default;

  virtual int Rows() const = 0;
  virtual double RowHeight() const = 0;
  virtual bool TextMode() const = 0;

  virtual void ShowShortMessage(std::string_view text, int colour) = 0;
  virtual void ShowLongMessage(std::string_view text, int colour) = 0;
  // Row r-1, the status line's place.
  virtual void ShowStatusWarning(std::string_view text, int colour) = 0;
  // A problem the operator must learn of even when nobody watches the screen (standard error).
  virtual void ReportProblem(std::string_view text) = 0;
  // A notice on the prompt row (returns at once).
  virtual void ShowNotice(std::string_view text) = 0;
  // Asks on the prompt row; the answer as typed ("" for ENTER).
  virtual std::string AskText(std::string_view prompt) = 0;
  virtual void Alert(int number) = 0;
  virtual void PrintAt(int row, int column, std::string_view text, int colour) = 0;
  virtual void FilledBox(double x1, double y1, double x2, double y2, int colour) = 0;
  virtual void ClearScreen() = 0;
  // Text colours of the terminals (15 on 1), and back to the usual ones.
  virtual void SetTextColours(int foreground, int background) = 0;
  virtual void RestoreTextColours() = 0;
  virtual void DrawDeviceLine() = 0;
  virtual void DrawStatusLine() = 0;
  // Shows the visible page (a window follows the drawing).
  virtual void Present() = 0;
};

}  // namespace station
