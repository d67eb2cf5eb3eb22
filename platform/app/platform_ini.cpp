/*
 * Reads the settings in PLATFORM.INI and rewrites its window size without disturbing the other
 * lines. The parser goes line by line and never fails as a whole: a line it cannot use becomes a
 * numbered warning and the rest still count. The rewriter walks the text in the same way but
 * copies lines raw, so comments, spacing and line ends survive.
 */
#include "platform/app/platform_ini.h"

#include <cctype>

namespace platform {
namespace {

// Also removes the "\r" of a CRLF file, since the text is split at "\n" only.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

PlatformIni ParsePlatformIni(std::string_view text) {
  PlatformIni ini;
  int line_no = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = Trimmed(text.substr(pos, end - pos));
    // For a last line without a newline this lands one past the end of the text, which ends the
    // loop.
    pos = end + 1;
    ++line_no;
    // Skipped after counting, so the numbers in warnings match the file.
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      // A passcode written without "=" is still not echoed.
      std::string head = line.substr(0, 8);
      // Only the first eight characters are compared, in either case, so whatever follows the word
      // stays out of the warning.
      for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (head == "PASSCODE") {
        ini.warnings.push_back("line " + std::to_string(line_no) + ": no \"=\" in the passcode");
        continue;
      }
      ini.warnings.push_back("line " + std::to_string(line_no) + ": no \"=\" in \"" + line + "\"");
      continue;
    }
    std::string key = Trimmed(line.substr(0, eq));
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string value = Trimmed(line.substr(eq + 1));
    // An empty value is refused before the key is looked at, so it cannot clear a setting made by
    // an earlier line.
    if (value.empty()) {
      ini.warnings.push_back("line " + std::to_string(line_no) + ": " + key + " has no value");
    } else if (key.size() == 4 && key.compare(0, 3, "COM") == 0 && key[3] >= '1' && key[3] <= '4') {
      ini.ports[key] = value;
    } else if (key == "FONT14") {
      ini.font14 = value;
    } else if (key == "FONT8") {
      ini.font8 = value;
    } else if (key == "PASSCODE") {
      ini.passcode = value;
    } else if (key == "WINDOW") {
      if (!ParseWindowSize(value, ini.window_width, ini.window_height))
        ini.warnings.push_back("line " + std::to_string(line_no) + ": WINDOW needs WIDTHxHEIGHT");
    } else {
      // Names only the key; the value is not repeated.
      ini.warnings.push_back("line " + std::to_string(line_no) + ": unknown setting \"" + key +
                             "\"");
    }
  }
  return ini;
}

// Accepts "960x720" or "960X720". Blanks around the "x" are refused because each side must be
// digits only.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const auto number = [](std::string_view digits, int& out) {
    // Five digits at most keep the sum below 100000, well inside an int, before the range check.
    if (digits.empty() || digits.size() > 5) return false;
    int n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    if (n < 320 || n > 16384) return false;
    out = n;
    return true;
  };
  int w = 0, h = 0;
  // Both sides are parsed into locals first, so a bad height such as in "960x100" leaves the
  // caller's width untouched too.
  if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

std::string WithWindowSize(std::string_view text, int width, int height) {
  const std::string line = "WINDOW=" + std::to_string(width) + "x" + std::to_string(height);
  std::string out;
  bool replaced = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    const std::string_view raw = text.substr(pos, end - pos);
    // Without "=" the whole line becomes the key, so the separate "=" test below is what keeps a
    // bare "WINDOW" line from being replaced. A commented "#WINDOW=..." does not match either.
    std::string key = Trimmed(raw.substr(0, raw.find('=')));
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool crlf = !raw.empty() && raw.back() == '\r';
    if (!replaced && raw.find('=') != std::string_view::npos && key == "WINDOW") {
      // The line's own "\r" is put back, so a CRLF file keeps its line ends.
      out += line + (crlf ? "\r" : "");
      replaced = true;
    } else {
      out += raw;
    }
    // A last line without a newline stays without one: "WINDOW=640x480" becomes "WINDOW=800x600"
    // with nothing after it.
    if (!last) out += '\n';
    pos = end + 1;
  }
  if (!replaced) {
    // Ends an unfinished last line first, or the new setting would be glued to it: "FONT8=a"
    // becomes "FONT8=a", a newline, then the WINDOW line.
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += line + "\n";
  }
  return out;
}

}  // namespace platform
