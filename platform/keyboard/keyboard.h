// Non-blocking keyboard in the PC's terms: "" when no key waits, one character for ordinary
// keys and control characters (ESC 27, TAB 9, ENTER 13, backspace 8, Ctrl-A..Z 1..26), or two
// characters, code 0 then the PC scan code, for extended keys.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/wait/wakeups.h"

namespace platform {

// Scan codes of the extended keys (second character after the 0).
namespace scan {
inline constexpr int kF1 = 59;  // F1..F10 = 59..68
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kShiftF1 = 84;  // Shift-F1..F10 = 84..93
inline constexpr int kCtrlF1 = 94;   // Ctrl-F1..F10 = 94..103
inline constexpr int kAltF1 = 104;   // Alt-F1..F10 = 104..113
inline constexpr int kCtrlPgDn = 118;
inline constexpr int kCtrlPgUp = 132;
inline constexpr int kShiftTab = 15;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlHome = 119;
// Alt letters: Q..P = 16..25, A..L = 30..38, Z..M = 44..50.
int AltLetter(char letter);
}  // namespace scan

std::string ExtendedKey(int scan_code);

// The key a script or test names: "ENTER", "ESC", "TAB", "BKSP", "SPACE", "UP", "DOWN",
// "LEFT", "RIGHT", "HOME", "END", "PGUP", "PGDN", "CTRL-PGUP", "CTRL-PGDN", "INS", "DEL",
// "F1".."F10", "SHIFT-Fn", "CTRL-Fn", "ALT-Fn", "ALT-A".."ALT-Z", "CTRL-A".."CTRL-Z", and also
// "CTRL-ENTER" (line feed, 10), "SHIFT-TAB", "CTRL-LEFT", "CTRL-RIGHT", "CTRL-HOME", "CTRL-END"
// (any case).
// Empty when the name is unknown.
std::string KeyFromName(std::string_view name);

// Thrown by a scripted keyboard when its script has run out: the program ends at once, with
// success. Deliberately not a std::exception, so no error handler mistakes it for a fault.
struct EndOfScript {};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // One key, or "" when none waits. May throw EndOfScript.
  virtual std::string ReadKey() = 0;
  // Seconds until ReadKey may return a key without an event that wakes a wait (a scripted
  // key, a key already taken in): 0 when one is there, kNeverDue (platform/wait) when keys
  // come only as events.
  virtual double SecondsToNextKey() { return kNeverDue; }
};

}  // namespace platform
