// Base-91 digits: each character "!" to "{" is its code minus 33.
#pragma once

#include <string_view>

namespace station::channel {

inline bool IsBase91(char c) {
  return c >= '!' && c <= '{';
}

// The value of a run of base-91 digits, most significant first; -1 when one is not a digit.
inline long Base91Value(std::string_view digits) {
  long value = 0;
  for (char c : digits) {
    if (!IsBase91(c)) return -1;
    value = value * 91 + (c - 33);
  }
  return value;
}

}  // namespace station::channel
