/*
 * Makes upper-case and fixed-width copies of text; each result is a new string, independent of the
 * view passed in.
 */
#include "common/basic_string.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace common {

std::string Upper(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values, which a plain char above 127 may be.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string PadRight(std::string_view text, size_t width) {
  // One allocation: the blanks and the text written in place.
  std::string out(width, ' ');
  const std::size_t n = std::min(width, text.size());
  if (n > 0) std::memcpy(out.data(), text.data(), n);
  return out;
}

std::string PadLeft(std::string_view text, size_t width) {
  // Too long a text keeps its end: 12345 at width 3 gives 345, where PadRight gives 123.
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace common
