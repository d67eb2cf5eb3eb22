// The DX prefix table, "SYSTEM\dxcalls.dat": where the stations of a callsign prefix live, so
// that a spot without a grid locator still lands on the map.
//
//   #1,42,72        United States call area 1 ("#" and the area digit)
//   *3,44,79        Canadian call area 3 ("*" and the area digit)
//   JA,36,-138      a prefix (3 characters at most), latitude north, longitude west (east < 0)
//   END,0,0         the last line, part of the table
//
// The file is in ascending order of prefix; a key finds the last entry at or before it.
// Reading stops at the "END" line, at the end of the file or when the table is full, so a
// file without its "END" line, or a long one, cannot run past the table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random/random.h"

namespace station {

inline constexpr std::string_view kDxPrefixFile = "SYSTEM\\dxcalls.dat";
inline constexpr std::size_t kMaxDxPrefixes = 450;

struct DxPrefixEntry {
  std::string prefix;               // 3 characters, blank-padded
  std::int16_t latitude = 0;        // whole degrees, north positive
  std::int16_t longitude_west = 0;  // whole degrees, west positive
};

// The entries of a prefix file's text, up to and including its "END" line.
std::vector<DxPrefixEntry> ParseDxPrefixes(std::string_view text);

// The prefix key of a DX callsign: "*" and the area digit for VE and VA, "#" and the area digit
// for the United States prefixes AA-AG, K, N and W followed by a digit or A-G; otherwise the
// callsign itself.
std::string DxPrefixKey(std::string_view callsign);

// The entry a key finds (the last whose leading characters are not greater than the key's),
// or null.
const DxPrefixEntry* FindDxPrefix(const std::vector<DxPrefixEntry>& table, std::string_view key);

// The position text of a key: the entry's point moved by up to 2 degrees of latitude and 3 of
// longitude, so stations of one prefix spread around it, in whole degrees
// ("4200   N/07300   W"); empty when no entry, or one at latitude or longitude 0, places it.
std::string DxPrefixPosition(const std::vector<DxPrefixEntry>& table, std::string_view key,
                             platform::Random& random);

}  // namespace station
