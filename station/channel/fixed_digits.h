// Whole numbers in a fixed number of digits, zero-filled on the left, written straight into
// the text that carries them: the same characters printf's "%0Nld" gives, without its cost
// (positions, speeds and telemetry values are written for most received lines).
//
//   AppendZeroPadded(s, 7, 3)      appends "007"
//   AppendZeroPadded(s, 12345, 3)  appends "12345" (a longer number keeps all its digits)
#pragma once

#include <charconv>
#include <cstdio>
#include <string>

namespace station::channel {

inline void AppendZeroPadded(std::string& out, long value, int width) {
  if (value < 0) {
    // Never for the values of the report forms; printed as printf would, sign first.
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    return;
  }
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const long shown = end - digits;
  if (width > shown) out.append(static_cast<std::size_t>(width - shown), '0');
  out.append(digits, static_cast<std::size_t>(shown));
}

}  // namespace station::channel
