// The editor's screen services: the 43-row text grid over the graphics plane, the prompt and
// message rows, one-key menus and the beeps.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "platform/display/graphics.h"
#include "platform/display/text_grid.h"
#include "platform/keyboard/keyboard.h"
#include "platform/sound/sound.h"

namespace editor {

inline constexpr int kRows = 43;
inline constexpr int kRowHeight = 8;
inline constexpr int kFeatureRow = 40;
inline constexpr int kPromptRow = 41;
inline constexpr int kCursorRow = 42;
inline constexpr int kMessageRow = 43;
inline constexpr int kPromptColour = 14;
// The shortest an answer to a prompt may be, however much room the question leaves.
inline constexpr std::size_t kLongestAnswer = 40;

inline constexpr char kEnter = 13;
inline constexpr char kCtrlEnter = 10;
inline constexpr char kBackspace = 8;
inline constexpr char kEscape = 27;

class Screen {
 public:
  Screen(platform::Graphics& graphics, platform::TextGrid& text, platform::Keyboard& keyboard,
         platform::Clock& clock, platform::Sound& sound, std::function<void()> present);

  platform::Graphics& Graphics() { return graphics_; }
  platform::TextGrid& Text() { return text_; }
  platform::Clock& Clock() { return clock_; }

  // 640 x 350 graphics with 43 text rows of 8 pixels.
  void SetMode();
  void Clear();
  void ClearRow(int row);
  void Print(int row, int column, std::string_view text, int colour = 15);
  // The text padded to 80 characters on a row, boxed in a colour.
  void Message(int row, std::string_view text, int colour);
  // The yellow-boxed question on row 41; the answer upper-cased ("" for none).
  std::string Prompt(std::string_view text);
  // The text and "? _" on row 43; one key, upper-cased. "" text: "HIT any key to continue...".
  std::string KeyPrompt(std::string_view text);

  // A key if one waits, else "". May throw platform::EndOfScript.
  std::string PollKey();
  // Waits for a key, letting the clock run.
  std::string WaitKey();
  void Present() { present_(); }

  bool beeps_on = true;
  void Beep(int kind);

 private:
  void RowBox(int row, int colour);

  platform::Graphics& graphics_;
  platform::TextGrid& text_;
  platform::Keyboard& keyboard_;
  platform::Clock& clock_;
  platform::Sound& sound_;
  std::function<void()> present_;
};

// The one-character key upper-cased; extended keys as they are.
std::string UpperKey(const std::string& key);

}  // namespace editor
