/*
 * Puts text and boxes on a row-based screen and reads keys for the editor's questions. Text goes
 * through the text grid and boxes through the graphics plane, and both reach the user when the
 * present callback runs. Message, Prompt and KeyPrompt call it themselves, while Print, Clear and
 * ClearRow leave it to the caller. Keys arrive as strings, empty when none waits; WaitKey polls
 * until one comes, and both prompts are built on it.
 */
#include "editor/ui/screen.h"

#include "common/basic_string.h"

namespace editor {

Screen::Screen(platform::Graphics& graphics, platform::TextGrid& text, platform::Keyboard& keyboard,
               platform::Clock& clock, platform::Sound& sound, std::function<void()> present)
    : graphics_(graphics),
      text_(text),
      keyboard_(keyboard),
      clock_(clock),
      sound_(sound),
      present_(std::move(present)) {}

void Screen::SetMode() {
  text_.SetRows(kRows, kRowHeight);
}

void Screen::Clear() {
  graphics_.Clear(0);
  text_.ClearText();
}

void Screen::ClearRow(int row) {
  // Rows count from 1, so row 41 starts at pixel 320. The fill runs from 319 to 328, one pixel
  // beyond the row on both sides, which takes in the outline RowBox draws there.
  const int top = (row - 1) * kRowHeight;
  graphics_.FilledBox(0, top - 1, 639, top + kRowHeight, 0);
  Print(row, 1, std::string(80, ' '), 7);
}

void Screen::Print(int row, int column, std::string_view text, int colour) {
  text_.SetColour(colour, 0);
  text_.PrintAt(row, column, text);
}

void Screen::RowBox(int row, int colour) {
  const int top = (row - 1) * kRowHeight;
  graphics_.Box(0, top - 1, 639, top + kRowHeight, colour);
}

void Screen::Message(int row, std::string_view text, int colour) {
  ClearRow(row);
  Print(row, 1, common::PadRight(text, 80), 15);
  RowBox(row, colour);
  Present();
}

std::string Screen::Prompt(std::string_view text) {
  ClearRow(kPromptRow);
  Print(kPromptRow, 1, common::PadRight(text, 80), 15);
  RowBox(kPromptRow, kPromptColour);
  // The answer starts right after the question: 20 characters give start 21 and room 59, and the
  // extra column holds the cursor, ending at column 80. The cap of 78 leaves room for at least one
  // character.
  const int start = static_cast<int>(std::min<std::size_t>(text.size(), 78)) + 1;
  const std::size_t room = static_cast<std::size_t>(80 - start);
  // However long the question, an answer may be this long: the field scrolls to show its end.
  const std::size_t longest = std::max<std::size_t>(room, kLongestAnswer);
  std::string answer;
  for (;;) {
    const std::string shown = answer.size() > room ? answer.substr(answer.size() - room) : answer;
    Print(kPromptRow, start, common::PadRight(shown + "_", room + 1), 15);
    Present();
    const std::string key = WaitKey();
    // Only one-character keys edit the answer; extended keys come as longer strings and are
    // ignored.
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace) {
      if (!answer.empty()) answer.pop_back();
    } else if (c == kEscape) {
      answer.clear();
    } else if (static_cast<unsigned char>(c) >= 32 && answer.size() < longest) {
      answer += c;
    }
  }
  ClearRow(kPromptRow);
  return common::Upper(answer);
}

std::string Screen::KeyPrompt(std::string_view text) {
  const std::string shown = text.empty() ? "HIT any key to continue..." : std::string(text);
  ClearRow(kMessageRow);
  Print(kMessageRow, 1, common::PadRight(shown + "? _", 80), 15);
  RowBox(kMessageRow, kPromptColour);
  Present();
  const std::string key = UpperKey(WaitKey());
  ClearRow(kMessageRow);
  return key;
}

std::string Screen::PollKey() {
  return keyboard_.ReadKey();
}

std::string Screen::WaitKey() {
  for (;;) {
    std::string key = keyboard_.ReadKey();
    if (!key.empty()) return key;
    Present();
    clock_.Idle();
  }
}

void Screen::Beep(int kind) {
  if (!beeps_on) return;
  switch (kind) {
    case 1:
      sound_.Tone(1200, 1.5);
      break;
    case 2:
      sound_.Tone(150, 3);
      break;
    case 3:
      sound_.Tone(800, 4);
      sound_.Tone(1500, 3);
      sound_.Tone(500, 2);
      break;
    default:
      break;
  }
}

std::string UpperKey(const std::string& key) {
  return key.size() == 1 ? common::Upper(key) : key;
}

}  // namespace editor
