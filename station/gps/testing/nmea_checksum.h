// NMEA sentences for the GPS tests, written with their correct checksum so a case shows only
// the fields it is about.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace station::gps::testing {

// "$GPGGA,..." -> "$GPGGA,...*hh": the exclusive or of every character after the "$".
inline std::string Sum(std::string_view body) {
  int sum = 0;
  for (char c : body.substr(1)) sum ^= static_cast<unsigned char>(c);
  char text[4];
  std::snprintf(text, sizeof text, "*%02X", sum);
  return std::string(body) + text;
}

}  // namespace station::gps::testing
