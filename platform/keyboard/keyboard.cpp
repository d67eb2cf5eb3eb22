/*
 * Turns key names into the strings that ReadKey returns. KeyFromName puts the name in upper case,
 * then tries the fixed table, a bare function key, and the SHIFT-, CTRL- and ALT- prefixes in that
 * order. Function keys and Alt letters get their scan code by adding an index to the first code of
 * a run, and ExtendedKey wraps it.
 */
#include "platform/keyboard/keyboard.h"

#include <cctype>
#include <cstring>

namespace platform {

int scan::AltLetter(char letter) {
  static const char* const kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int kFirst[] = {16, 30, 44};
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (int r = 0; r < 3; ++r) {
    // strchr also finds the terminating zero, so without this test a zero character would match
    // the first row at index 10 and give 26.
    const char* at = up != 0 ? std::strchr(kRows[r], up) : nullptr;
    // Codes run on without gaps within a row: "D" is at index 2 of the second row, so 30 + 2 = 32.
    if (at != nullptr) return kFirst[r] + static_cast<int>(at - kRows[r]);
  }
  return 0;
}

std::string ExtendedKey(int scan_code) {
  // Built by length, because a C string would end at the leading zero.
  std::string key(2, '\0');
  key[1] = static_cast<char>(scan_code & 0xFF);
  return key;
}

namespace {

std::string UpperCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// "F1".."F10" -> 0..9, else -1.
int FunctionIndex(std::string_view s) {
  // At most two digits get through, so n cannot overflow; the range test below then refuses "F0"
  // and "F11".
  if (s.size() < 2 || s.size() > 3 || s[0] != 'F') return -1;
  int n = 0;
  for (char c : s.substr(1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 10 ? n - 1 : -1;
}

}  // namespace

std::string KeyFromName(std::string_view raw) {
  const std::string name = UpperCopy(raw);
  struct Named {
    const char* name;
    int scan;  // 0: the plain character below
    char ch;
  };
  static const Named kNamed[] = {
      {"ENTER", 0, 13},
      {"ESC", 0, 27},
      {"TAB", 0, 9},
      {"BKSP", 0, 8},
      {"SPACE", 0, ' '},
      {"UP", scan::kUp, 0},
      {"DOWN", scan::kDown, 0},
      {"LEFT", scan::kLeft, 0},
      {"RIGHT", scan::kRight, 0},
      {"HOME", scan::kHome, 0},
      {"END", scan::kEnd, 0},
      {"PGUP", scan::kPgUp, 0},
      {"PGDN", scan::kPgDn, 0},
      {"CTRL-PGUP", scan::kCtrlPgUp, 0},
      {"CTRL-PGDN", scan::kCtrlPgDn, 0},
      {"INS", scan::kInsert, 0},
      {"DEL", scan::kDelete, 0},
      {"CTRL-ENTER", 0, 10},
      {"SHIFT-TAB", scan::kShiftTab, 0},
      {"CTRL-LEFT", scan::kCtrlLeft, 0},
      {"CTRL-RIGHT", scan::kCtrlRight, 0},
      {"CTRL-HOME", scan::kCtrlHome, 0},
      {"CTRL-END", scan::kCtrlEnd, 0},
  };
  for (const Named& n : kNamed) {
    // Names such as "CTRL-HOME" and "SHIFT-TAB" must be matched here, since the prefix branches
    // below return an empty string for them.
    if (name == n.name) return n.scan != 0 ? ExtendedKey(n.scan) : std::string(1, n.ch);
  }
  // "F10" has index 9, so its code is 59 + 9 = 68.
  if (const int f = FunctionIndex(name); f >= 0) return ExtendedKey(scan::kF1 + f);
  const auto with_prefix = [&](const char* prefix, std::string& rest) {
    const std::size_t len = std::strlen(prefix);
    if (name.compare(0, len, prefix) != 0) return false;
    rest = name.substr(len);
    return true;
  };
  std::string rest;
  if (with_prefix("SHIFT-", rest)) {
    const int f = FunctionIndex(rest);
    return f >= 0 ? ExtendedKey(scan::kShiftF1 + f) : std::string();
  }
  if (with_prefix("CTRL-", rest)) {
    if (const int f = FunctionIndex(rest); f >= 0) return ExtendedKey(scan::kCtrlF1 + f);
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') {
      // Control characters count from 1: "CTRL-C" gives 2 + 1 = 3, a single character with no
      // leading zero.
      return std::string(1, static_cast<char>(rest[0] - 'A' + 1));
    }
    return {};
  }
  if (with_prefix("ALT-", rest)) {
    if (const int f = FunctionIndex(rest); f >= 0) return ExtendedKey(scan::kAltF1 + f);
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') {
      return ExtendedKey(scan::AltLetter(rest[0]));
    }
    return {};
  }
  return {};
}

}  // namespace platform
