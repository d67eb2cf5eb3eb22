// The TNC link's screen needs, served by the station screen and the platform's text grid.
#pragma once

#include "platform/app/platform.h"
#include "station/core/screen/screen.h"
#include "station/ports/tnc_screen.h"

namespace station {

// Adapter that lets the TNC link draw without knowing the screen or platform classes. It owns
// neither, so both must outlive it. Its own state is the background, which decides where PrintAt
// writes.
class ScreenForPorts : public TncScreen {
 public:
  ScreenForPorts(Screen& screen, platform::Platform& platform)
      : screen_(screen), platform_(platform) {}

  int Rows() const override { return screen_.Rows(); }
  double RowHeight() const override { return screen_.Px().h; }
  bool TextMode() const override { return screen_.State().screen.text_mode; }
  void ShowShortMessage(std::string_view text, int colour) override;
  void ShowLongMessage(std::string_view text, int colour) override;
  void ShowStatusWarning(std::string_view text, int colour) override;
  void ReportProblem(std::string_view text) override;
  void ShowNotice(std::string_view text) override { screen_.ShowNotice(text); }
  std::string AskText(std::string_view prompt) override { return screen_.AskTextAsTyped(prompt); }
  void Alert(int number) override { screen_.Alert(number); }
  void PrintAt(int row, int column, std::string_view text, int colour) override;
  void FilledBox(double x1, double y1, double x2, double y2, int colour) override;
  void ClearScreen() override { screen_.ClearScreen(); }
  // The foreground is not used, since PrintAt is given a colour with each call; the background
  // holds until RestoreTextColours.
  void SetTextColours(int foreground, int background) override;
  void RestoreTextColours() override;
  void DrawDeviceLine() override { screen_.DrawDeviceLine(); }
  void DrawStatusLine() override { screen_.DrawStatusLine(); }
  void Present() override { screen_.Present(); }

 private:
  Screen& screen_;
  platform::Platform& platform_;
  // Negative means none is set; PrintAt tests the sign, so background 0 counts as a real colour
  // and still goes to the text grid.
  int background_ = -1;  // the terminal's background while one is open
};

}  // namespace station
