// The narrow services that messages and transmission use: the operator's screen, the TNC link
// and a few table operations. The program binds them to the core screen, the ports and the
// station tables; tests pass small fakes.
#pragma once

#include <string>
#include <string_view>

namespace station {

// The operator-facing screen routines (colours are palette numbers, 0 = no box).
class OperatorScreen {
 public:
  virtual ~OperatorScreen() = default;
  virtual void ShowLongMessage(std::string_view text, int colour) = 0;
  virtual void ShowShortMessage(std::string_view text, int colour) = 0;
  virtual void ShowStatusWarning(std::string_view text, int colour) = 0;
  // A yellow-boxed question. `typed` receives the answer as typed (case kept); the result is
  // upper case. With answer_x the prompt stays on screen as a notice and nothing is read.
  virtual std::string AskLine(std::string_view prompt, std::string* typed = nullptr) = 0;
  virtual void ShowNotice(std::string_view text) = 0;  // AskLine with the answer "X"
  // A one-key menu on the bottom row; upper case, "" for ENTER or no key in 20 s.
  virtual std::string AskKey(std::string_view menu) = 0;
  virtual void Alert(int number) = 0;
  virtual void ClearScreen() = 0;
  virtual void PrintAt(int row, int column, std::string_view text) = 0;
  virtual void FilledBox(double x1, double y1, double x2, double y2, int colour) = 0;
  virtual void BoxOutline(double x1, double y1, double x2, double y2, int colour) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, int colour) = 0;
  virtual void DrawStatusLine() = 0;
  virtual void DrawDeviceLine() = 0;
  virtual int Rows() const = 0;          // text rows in use
  virtual double RowHeight() const = 0;  // pixels
  virtual bool TextMode() const = 0;     // F10 plain text mode
  virtual int ScreenMode() const = 0;    // 9, 8 or 2
  virtual std::string DisplayName() const = 0;
  virtual void SetDisplayName(std::string_view name) = 0;
};

// The TNC link (the ports' SendPacketLine, delays and command-mode helpers).
class AirLink {
 public:
  virtual ~AirLink() = default;
  // kind 1: a plain line; kind 2: an own report (shows the sending notice, notes the time).
  virtual void SendPacketLine(int kind, std::string_view text) = 0;
  // Bytes to the TNC as they are (control-C, commands with their carriage return).
  virtual void Write(std::string_view bytes) = 0;
  // One reply line from the TNC (the line reader), "" when none came in time.
  virtual std::string ReadLine(double timeout_s) = 0;
  virtual void PacedDelay(double seconds) = 0;
  virtual void PlainDelay(double seconds) = 0;
  // Throws away what the TNC has sent meanwhile.
  virtual void DiscardInput() = 0;
  virtual double LastTransmitTime() const = 0;
  virtual void RefreshTncBeforeStatus() = 0;
  virtual void InitialiseTnc() = 0;
  // "UN KOVA" (or its mode variant).
  virtual std::string UnprotoCommandText() = 0;
  // The TNC link factor applied to short paced waits (1, 2, 4 or 8).
  virtual double LinkFactor() const = 0;
};

}  // namespace station
