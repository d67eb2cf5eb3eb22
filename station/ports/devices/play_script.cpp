#include "station/ports/devices/play_script.h"

#include <cmath>
#include <cstdio>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "common/text_lines.h"

namespace tncsim {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string UnescapeBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
      const int hi = HexValue(text[i + 2]);
      const int lo = HexValue(text[i + 3]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 3;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::vector<PlayItem> ParsePlayScript(std::string_view text) {
  std::vector<PlayItem> items;
  for (const std::string_view line : common::SplitTextLines(text)) {
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '@') {
      if (auto seconds = common::ParseWholeNumber(line.substr(1))) {
        if (std::isfinite(*seconds) && *seconds > 0) {
          items.push_back({PlayItem::Kind::kWait, {}, *seconds});
        }
        continue;
      }
    }
    items.push_back({PlayItem::Kind::kLine, UnescapeBytes(line), 0});
  }
  return items;
}

std::string EscapeForRecord(std::string_view line) {
  std::string out;
  for (unsigned char c : line) {
    if (c < 32) {
      out.push_back('^');
      out.push_back(static_cast<char>(c + 64));
    } else if (c == 127 || c > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

namespace {
std::string RecordLineOf(double seconds_since_midnight, std::string_view mode,
                         std::string_view line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", seconds_since_midnight);
  std::string out = stamp;
  out += '\t';
  out += mode;
  out += '\t';
  out += EscapeForRecord(line);
  return out;
}
}  // namespace

std::string FormatRecordLine(double seconds_since_midnight, bool command_mode,
                             std::string_view line) {
  return RecordLineOf(seconds_since_midnight, command_mode ? "cmd" : "conv", line);
}

std::string FormatControlLine(double seconds_since_midnight, std::string_view line) {
  return RecordLineOf(seconds_since_midnight, "line", line);
}

std::string FormatTaggedLine(double seconds_since_midnight, std::string_view tag,
                             std::string_view line) {
  return RecordLineOf(seconds_since_midnight, tag, line);
}

}  // namespace tncsim
