#include "common/basic_string.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace common {

std::string_view Mid(std::string_view text, long col, long len) {
  if (col < 1 || len <= 0) {
    if (col >= 1 || len <= 0) return {};
    // A column before the start: the part of the range that overlaps the text.
    len += col - 1;
    col = 1;
    if (len <= 0) return {};
  }
  const auto start = static_cast<size_t>(col - 1);
  if (start >= text.size()) return {};
  return text.substr(start, std::min(static_cast<size_t>(len), text.size() - start));
}

std::string_view MidFrom(std::string_view text, long col) {
  if (col < 1) col = 1;
  const auto start = static_cast<size_t>(col - 1);
  if (start >= text.size()) return {};
  return text.substr(start);
}

std::string_view Left(std::string_view text, long len) {
  if (len <= 0) return {};
  return text.substr(0, std::min(static_cast<size_t>(len), text.size()));
}

std::string_view Right(std::string_view text, long len) {
  if (len <= 0) return {};
  const size_t n = std::min(static_cast<size_t>(len), text.size());
  return text.substr(text.size() - n);
}

char CharAt(std::string_view text, long col) {
  if (col < 1 || static_cast<size_t>(col) > text.size()) return '\0';
  return text[static_cast<size_t>(col - 1)];
}

long Instr(std::string_view text, std::string_view needle, long from) {
  if (from < 1) from = 1;
  const auto start = static_cast<size_t>(from - 1);
  if (start > text.size()) return 0;
  const size_t at = text.find(needle, start);
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

std::string_view TrimRight(std::string_view text) {
  size_t n = text.size();
  // The blank tails of fixed-width records are long: eight blanks at a time first.
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  while (n >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + n - 8, sizeof word);
    if (word != kEightBlanks) break;
    n -= 8;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

std::string_view TrimLeft(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.substr(i);
}

std::string_view Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string PadRight(std::string_view text, size_t width) {
  std::string out(text.substr(0, std::min(width, text.size())));
  out.resize(width, ' ');
  return out;
}

std::string PadLeft(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace common
