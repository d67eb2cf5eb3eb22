/*
 * Turns the prefix file into a table and a callsign into a position text. DxPrefixKey reduces the
 * call to a key, FindDxPrefix picks the entry, and DxPrefixPosition scatters its point at random,
 * so the same call can land elsewhere each time. The search relies on the file's ascending order;
 * nothing here sorts the table.
 */
#include "station/decode/dx_prefixes.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/decode/grid_square.h"

namespace station {
namespace {

using common::Left;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A whole number of degrees kept in 16 bits, as the table holds it.
std::int16_t Degrees(std::string_view item) {
  const double value = common::ParseNumber(common::Trim(item));
  if (!std::isfinite(value)) return 0;
  // Clamping comes before the cast because converting a double outside the 16-bit range is
  // undefined; 40000 becomes 32767.
  return static_cast<std::int16_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

// The leading characters an entry compares: up to its first blank, or all three.
std::size_t ComparedLength(const std::string& prefix) {
  const std::size_t blank = prefix.find(' ');
  return blank == std::string::npos ? 3 : blank;
}

// A whole number from -span to span.
int Spread(platform::Random& random, int span) {
  const int pick = static_cast<int>(std::floor(random.Uniform() * (2 * span + 1)));
  // With span 2 the pick is 0 to 4 and the result -2 to 2; the clamp keeps a Uniform() of exactly
  // 1 from giving 3.
  return std::clamp(pick, 0, 2 * span) - span;
}

}  // namespace

std::vector<DxPrefixEntry> ParseDxPrefixes(std::string_view text) {
  std::vector<DxPrefixEntry> table;
  std::size_t start = 0;
  while (start < text.size() && table.size() < kMaxDxPrefixes) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (common::Trim(line).empty()) continue;
    const std::size_t c1 = line.find(',');
    const std::size_t c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
    DxPrefixEntry entry;
    const std::string_view name = common::Trim(line.substr(0, c1));
    entry.prefix = common::PadRight(common::Upper(Left(name, 3)), 3);
    if (c1 != std::string_view::npos) {
      entry.latitude =
          Degrees(line.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1));
    }
    if (c2 != std::string_view::npos) entry.longitude_west = Degrees(line.substr(c2 + 1));
    table.push_back(entry);
    if (entry.prefix == "END") break;
  }
  return table;
}

std::string DxPrefixKey(std::string_view callsign) {
  const std::string call = common::Upper(callsign);
  const std::string t(Left(call, 2));
  const char third = common::CharAt(call, 3);
  // WA2XYZ has its digit third and gives #2; K1ABC has a letter there, so its second character is
  // used and gives #1.
  const char digit = IsDigit(third) ? third : common::CharAt(call, 2);
  if (t == "VE" || t == "VA") return std::string("*") + digit;
  const auto between = [&t](const char* low, const char* high) { return t > low && t < high; };
  // Both bounds are excluded: "K/" sorts just before "K0" and "KH" is the first pair left out, so
  // KG4ABC becomes #4 while KH6ABC stays a whole call.
  if (between("A9", "AH") || between("K/", "KH") || between("N/", "NH") || between("W/", "WH")) {
    return std::string("#") + digit;
  }
  return call;
}

const DxPrefixEntry* FindDxPrefix(const std::vector<DxPrefixEntry>& table, std::string_view key) {
  const std::string upper = common::Upper(key);
  const DxPrefixEntry* found = nullptr;
  for (const DxPrefixEntry& entry : table) {
    const long length = static_cast<long>(ComparedLength(entry.prefix));
    // The key is cut to the entry's own length, so JA1XYZ matches JA. The last entry passed is
    // kept even if it shares no letter with the key; null means the table is empty or its first
    // entry is already greater.
    if (Left(entry.prefix, length) > Left(upper, length)) break;
    found = &entry;
  }
  return found;
}

std::string DxPrefixPosition(const std::vector<DxPrefixEntry>& table, std::string_view key,
                             platform::Random& random) {
  const DxPrefixEntry* entry = FindDxPrefix(table, key);
  // A missing or non-finite number was stored as 0, so a damaged entry also places nothing.
  if (entry == nullptr || entry->latitude == 0 || entry->longitude_west == 0) return {};
  const double latitude = std::clamp(entry->latitude + Spread(random, 2), -90, 90);
  // Beyond 180 west counts as east (360 less it); a damaged entry far beyond wraps the same way.
  const double longitude = std::remainder(entry->longitude_west + Spread(random, 3), 360.0);
  std::string text = FormatPositionText(latitude, longitude);
  text.replace(4, 3, "   ");
  text.replace(14, 3, "   ");
  return text;
}

}  // namespace station
