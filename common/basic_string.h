// Bounds-safe text slicing with 1-based positions, the way every record and received line of
// the station is addressed. No argument, however wild, reads outside the text: positions past
// the end give an empty result, lengths are clipped.
//
// The slicing helpers are called many times for every received line, so they live here, where
// the compiler can fold them into the caller (a constant column or length then costs nothing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace common {

// Characters col..col+len-1 (1-based); as much of them as exists.
inline std::string_view Mid(std::string_view text, long col, long len) {
  if (len <= 0) return {};
  if (col < 1) {
    // A column before the start: the part of the range that overlaps the text.
    len += col - 1;
    col = 1;
    if (len <= 0) return {};
  }
  const auto start = static_cast<std::size_t>(col - 1);
  if (start >= text.size()) return {};
  const std::size_t rest = text.size() - start;
  return {text.data() + start,
          static_cast<std::size_t>(len) < rest ? static_cast<std::size_t>(len) : rest};
}

// Characters col..end (1-based).
inline std::string_view MidFrom(std::string_view text, long col) {
  if (col < 1) col = 1;
  const auto start = static_cast<std::size_t>(col - 1);
  if (start >= text.size()) return {};
  return {text.data() + start, text.size() - start};
}

inline std::string_view Left(std::string_view text, long len) {
  if (len <= 0) return {};
  return {text.data(), static_cast<std::size_t>(len) < text.size() ? static_cast<std::size_t>(len)
                                                                   : text.size()};
}

inline std::string_view Right(std::string_view text, long len) {
  if (len <= 0) return {};
  const std::size_t n =
      static_cast<std::size_t>(len) < text.size() ? static_cast<std::size_t>(len) : text.size();
  return {text.data() + text.size() - n, n};
}

// The character at a 1-based column, or '\0' when the column is outside the text.
inline char CharAt(std::string_view text, long col) {
  if (col < 1 || static_cast<std::size_t>(col) > text.size()) return '\0';
  return text[static_cast<std::size_t>(col - 1)];
}

// 1-based position of needle at or after `from`; 0 when absent (an empty needle is found at from).
inline long Instr(std::string_view text, std::string_view needle, long from = 1) {
  if (from < 1) from = 1;
  const auto start = static_cast<std::size_t>(from - 1);
  if (start > text.size()) return 0;
  if (needle.size() == 1) {
    if (start == text.size()) return 0;
    // The most common needle, one character: a plain byte search.
    const void* at = std::memchr(text.data() + start, needle[0], text.size() - start);
    return at == nullptr ? 0 : static_cast<const char*>(at) - text.data() + 1;
  }
  const std::size_t at = text.find(needle, start);
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

inline std::string_view TrimRight(std::string_view text) {
  std::size_t n = text.size();
  // The blank tails of fixed-width records are long: eight blanks at a time first.
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  while (n >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + n - 8, sizeof word);
    if (word != kEightBlanks) break;
    n -= 8;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return {text.data(), n};
}

inline std::string_view TrimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return {text.data() + i, text.size() - i};
}

inline std::string_view Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

std::string Upper(std::string_view text);
// text cut to width, or padded on the right with blanks to width.
std::string PadRight(std::string_view text, std::size_t width);
// text cut to its last `width` characters, or padded on the left with blanks.
std::string PadLeft(std::string_view text, std::size_t width);

}  // namespace common
