/*
 * Turns raw map and city data, already held in memory, into polylines and cities, flipping
 * east-positive longitudes to west positive on the way. The parsers share no state and can be
 * called in any order. Binary city records pass through a bounds-checked reader, while text
 * formats are cut into lines and fields and checked number by number. Input that does not fit is
 * skipped or ends the parse, and what was read before it is kept. Line joining and label
 * shortening are separate later steps that work on the parsed results.
 */
#include "tools/mapconvert/geodata.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "common/text_lines.h"

namespace mapconvert {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Reading a big-endian stream without ever stepping past its end.
class BigEndianReader {
 public:
  explicit BigEndianReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }

  bool U32(std::uint32_t& out) {
    // The subtraction cannot wrap because pos_ stays within the size. A failed read consumes
    // nothing here, though a failed U64 or Text may already have taken its first four bytes.
    if (bytes_.size() - pos_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) out = (out << 8) | static_cast<unsigned char>(bytes_[pos_++]);
    return true;
  }
  bool U64(std::uint64_t& out) {
    std::uint32_t hi = 0, lo = 0;
    if (!U32(hi) || !U32(lo)) return false;
    out = (static_cast<std::uint64_t>(hi) << 32) | lo;
    return true;
  }
  bool Double(double& out) {
    std::uint64_t bits = 0;
    if (!U64(bits)) return false;
    // Copying the bits gives the double its value without an aliasing cast; it relies on a 64-bit
    // IEEE double.
    std::memcpy(&out, &bits, sizeof out);
    return true;
  }
  // A length-prefixed UTF-16 text (0xFFFFFFFF: none), turned into UTF-8.
  bool Text(std::string& out) {
    out.clear();
    std::uint32_t length = 0;
    if (!U32(length)) return false;
    // An absent text and one of length 0 both come out as an empty string with success.
    if (length == 0xFFFFFFFFu) return true;
    // The length counts bytes, not characters, so an odd one cannot be UTF-16. Checking the whole
    // length here keeps every index in the loop below in range.
    if (length % 2 != 0 || bytes_.size() - pos_ < length) return false;
    for (std::uint32_t i = 0; i < length; i += 2) {
      const unsigned code = (static_cast<unsigned char>(bytes_[pos_ + i]) << 8) |
                            static_cast<unsigned char>(bytes_[pos_ + i + 1]);
      AppendUtf8(out, code);
    }
    pos_ += length;
    return true;
  }
  bool Skip(std::size_t n) {
    if (bytes_.size() - pos_ < n) return false;
    pos_ += n;
    return true;
  }

 private:
  // A code is one 16-bit unit, so three bytes are enough. For example 0xE9 takes the middle branch
  // and becomes 0xC3 0xA9.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string_view bytes_;
  // Moves forward only after a length check, so it is at most bytes_.size().
  std::size_t pos_ = 0;
};

// "+DDMM", "+DDMMSS", "+DDDMM" or "+DDDMMSS" with `degree_digits` digits of degrees.
bool ParseIsoAngle(std::string_view text, int degree_digits, double& out) {
  // The sign, degrees and minutes are required; the seconds are optional because the loop below
  // ends once the text is used up.
  if (text.size() < static_cast<std::size_t>(1 + degree_digits + 2)) return false;
  const char sign = text[0];
  if (sign != '+' && sign != '-') return false;
  double parts[3] = {0, 0, 0};
  std::size_t pos = 1;
  const int widths[3] = {degree_digits, 2, 2};
  for (int p = 0; p < 3 && pos < text.size(); ++p) {
    if (text.size() - pos < static_cast<std::size_t>(widths[p])) return false;
    double value = 0;
    for (int i = 0; i < widths[p]; ++i) {
      const char c = text[pos++];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    parts[p] = value;
  }
  // With two degree digits, "+404251" gives 40 + 42/60 + 51/3600, about 40.7142. The sign comes
  // last so that it covers the minutes too: "-0030" is -0.5.
  out = parts[0] + parts[1] / 60 + parts[2] / 3600;
  if (sign == '-') out = -out;
  return true;
}

// Common accented letters to plain ASCII; other non-ASCII characters are dropped.
std::string ToAscii(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      const unsigned code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      ++i;
      static constexpr std::string_view kFrom =
          "ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖòóôõöÙÚÛÜùúûüÑñÇç";
      // One letter for each character of kFrom, in the same order; the two must be changed
      // together. É is character 13 of kFrom (bytes 26 and 27), and kTo[13] is 'E'.
      static constexpr std::string_view kTo = "AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuNnCc";
      // kFrom holds two-byte characters: find this one's index.
      for (std::size_t k = 0, n = 0; k + 1 < kFrom.size(); k += 2, ++n) {
        const unsigned from = ((static_cast<unsigned char>(kFrom[k]) & 0x1F) << 6) |
                              (static_cast<unsigned char>(kFrom[k + 1]) & 0x3F);
        if (from == code) {
          out += kTo[n];
          break;
        }
      }
      continue;
    }
    // Longer sequences: skip the continuation bytes.
    while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
  }
  return out;
}

// Replaces whole words only, bounded by blanks or the ends of the text, so "Saint" leaves "Sainte"
// alone. The search resumes after the inserted text, which is not searched again.
void ReplaceWord(std::string& text, std::string_view word, std::string_view by) {
  std::size_t pos = 0;
  while ((pos = text.find(word, pos)) != std::string::npos) {
    const bool starts = pos == 0 || text[pos - 1] == ' ';
    const std::size_t end = pos + word.size();
    const bool ends = end == text.size() || text[end] == ' ';
    if (starts && ends) {
      text.replace(pos, word.size(), by);
      pos += by.size();
    } else {
      ++pos;
    }
  }
}

}  // namespace

std::vector<Polyline> ParsePnt(std::string_view bytes) {
  std::vector<Polyline> lines;
  for (std::size_t i = 0; i + 6 <= bytes.size(); i += 6) {
    auto word = [&](std::size_t at) {
      const unsigned lo = static_cast<unsigned char>(bytes[i + at]);
      const unsigned hi = static_cast<unsigned char>(bytes[i + at + 1]);
      // The step through 16 bits restores the sign: bytes D4 FE make 0xFED4, which is -300. As a
      // longitude that is 5 degrees west, stored as +5.
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    };
    const int code = word(0);
    const GeoPoint p{word(2) / 60.0, -word(4) / 60.0};
    // The record that opens a line is also its first point. The empty check gives the first record
    // a line to go into, whatever its code.
    if (code > 5 || lines.empty()) lines.emplace_back();
    lines.back().points.push_back(p);
  }
  return lines;
}

std::vector<City> ParseCityCache(std::string_view bytes, std::string& error) {
  std::vector<City> cities;
  error.clear();
  BigEndianReader in(bytes);
  std::uint32_t magic = 0, version = 0;
  if (!in.U32(magic) || !in.U32(version)) {
    error = "city cache: no header";
    return cities;
  }
  while (!in.AtEnd()) {
    City city;
    double lon_rad = 0, lat_rad = 0, altitude = 0, area = 0;
    std::string state, extra;
    std::uint64_t population = 0;
    const std::size_t start = in.Position();
    // The order of these reads is the record layout, and the chain stops at the first failure.
    // Fields that are not kept must still be read to reach the next record.
    if (!in.Text(city.name) || !in.Double(lon_rad) || !in.Double(lat_rad) || !in.Double(altitude) ||
        !in.Text(city.role) || !in.Text(state) || !in.Text(city.country) || !in.Text(extra) ||
        !in.Double(area) || !in.U64(population) || !in.Skip(3)) {
      error = "city cache: record at byte " + std::to_string(start) + " does not fit";
      break;
    }
    // The whole record has been consumed by now, so a city with an impossible position can be
    // dropped without losing the place in the stream or setting an error.
    if (!std::isfinite(lat_rad) || !std::isfinite(lon_rad) || std::fabs(lat_rad) > kPi / 2 ||
        std::fabs(lon_rad) > kPi) {
      continue;
    }
    city.lat = lat_rad * 180 / kPi;
    city.lon = -lon_rad * 180 / kPi;
    city.population = static_cast<std::int64_t>(population);
    cities.push_back(std::move(city));
  }
  return cities;
}

std::vector<City> ParseZoneTab(std::string_view text) {
  std::vector<City> cities;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> fields;
    // The <= lets a tab at the end of the line yield a last, empty field.
    for (std::size_t f = 0; f <= line.size();) {
      std::size_t tab = line.find('\t', f);
      if (tab == std::string_view::npos) tab = line.size();
      fields.push_back(line.substr(f, tab - f));
      f = tab + 1;
    }
    if (fields.size() < 3) continue;
    const std::string_view coords = fields[1];
    // Starts at 1 to pass the latitude's own sign: "+404251-0740023" splits at 7.
    std::size_t split = coords.find_first_of("+-", 1);
    if (split == std::string_view::npos) continue;
    City city;
    double lat = 0, lon_east = 0;
    if (!ParseIsoAngle(coords.substr(0, split), 2, lat) ||
        !ParseIsoAngle(coords.substr(split), 3, lon_east)) {
      continue;
    }
    city.lat = lat;
    city.lon = -lon_east;
    const std::string_view zone = fields[2];
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept.
    city.name = std::string(zone.substr(zone.rfind('/') + 1));
    for (char& c : city.name) {
      if (c == '_') c = ' ';
    }
    city.country = std::string(fields[0].substr(0, 2));
    // Marks a city without a real role; the program's main code counts these among the capitals.
    city.role = "TZ";
    cities.push_back(std::move(city));
  }
  return cities;
}

std::string LabelName(std::string_view name, std::size_t width) {
  std::string text = ToAscii(name);
  if (const std::size_t comma = text.find(','); comma != std::string::npos) text.resize(comma);
  while (!text.empty() && (text.front() == ' ' || text.front() == '$')) text.erase(0, 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Words are shortened only when the name is too long: "Fort Worth" stays, "North Charleston"
  // becomes "N Charleston", exactly 12 characters, and "Oklahoma City" becomes "Oklahoma".
  if (text.size() > width) {
    ReplaceWord(text, "Saint", "St");
    ReplaceWord(text, "Sainte", "Ste");
    ReplaceWord(text, "Fort", "Ft");
    ReplaceWord(text, "Mount", "Mt");
    ReplaceWord(text, "North", "N");
    ReplaceWord(text, "South", "S");
    ReplaceWord(text, "East", "E");
    ReplaceWord(text, "West", "W");
    ReplaceWord(text, "City", "");
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  if (text.size() > width) text.resize(width);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

namespace {

// The level a segment header names ("..., Level 2"), 1 when it names none.
int SegmentLevel(std::string_view header) {
  const std::size_t at = header.find("Level ");
  if (at == std::string_view::npos) return 1;
  int level = 0;
  for (std::size_t i = at + 6; i < header.size() && header[i] >= '0' && header[i] <= '9'; ++i) {
    level = level * 10 + (header[i] - '0');
    // Stops a long run of digits before it can overflow the int.
    if (level > 99) break;
  }
  return level > 0 ? level : 1;
}

bool ReadLonLat(std::string_view line, double& lon, double& lat) {
  // strtod needs a terminated string, which a view does not promise. Anything after the second
  // number is ignored.
  const std::string text(line);
  char* end = nullptr;
  lon = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  const char* rest = end;
  lat = std::strtod(rest, &end);
  if (end == rest) return false;
  return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lat) <= 90 && std::fabs(lon) <= 360;
}

}  // namespace

std::vector<LeveledPolyline> ParseGmtSegments(std::string_view text) {
  std::vector<LeveledPolyline> out;
  LeveledPolyline current;
  auto finish = [&] {
    if (current.line.points.size() >= 2) out.push_back(std::move(current));
    // Resets the level as well as the points, also when the segment was too short to keep, so
    // nothing leaks into the next one.
    current = LeveledPolyline{};
  };
  for (const std::string_view line : common::SplitTextLines(text)) {
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '>') {
      finish();
      current.level = SegmentLevel(line);
      continue;
    }
    double lon = 0, lat = 0;
    if (!ReadLonLat(line, lon, lat)) continue;
    // West positive, within -180..180.
    double west = -lon;
    // One turn is enough since ReadLonLat limits longitudes to 360 either way: 283 east becomes
    // -283, then 77 west.
    if (west > 180) west -= 360;
    if (west < -180) west += 360;
    current.line.points.push_back({lat, west});
  }
  // No header follows the last segment, so it is closed here.
  finish();
  return out;
}

std::vector<Polyline> JoinTouchingLines(std::vector<Polyline> lines) {
  // Ends are matched on a grid of a millionth of a degree, in either direction.
  using Key = std::pair<long long, long long>;
  auto key = [](const GeoPoint& p) {
    // Longitudes 180 and -180 give different keys, so lines are not joined across that meridian.
    return Key(std::llround(p.lat * 1e6), std::llround(p.lon * 1e6));
  };
  std::multimap<Key, std::size_t> ends;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines of fewer than two points are not offered for joining, which is why the code below can
    // use front() and begin() + 1 of a found line freely.
    if (lines[i].points.size() < 2) continue;
    ends.emplace(key(lines[i].points.front()), i);
    ends.emplace(key(lines[i].points.back()), i);
  }
  std::vector<bool> taken(lines.size(), false);
  // Another line, not yet taken, with an end at `at`.
  auto take_at = [&](const GeoPoint& at) -> std::size_t {
    auto [first, last] = ends.equal_range(key(at));
    // Taken lines stay in the map and are passed over. Where several lines meet, the earliest in
    // the input that is still free wins.
    for (auto it = first; it != last; ++it) {
      if (!taken[it->second]) {
        taken[it->second] = true;
        return it->second;
      }
    }
    return lines.size();
  };
  std::vector<Polyline> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (taken[i] || lines[i].points.empty()) continue;
    // Marked before growing, so that a closed ring does not find itself through its own ends.
    taken[i] = true;
    std::vector<GeoPoint> joined = std::move(lines[i].points);
    // Grows the back, reverses, grows the former front, and reverses again to restore the
    // direction. From A-B, C-B and D-A: A-B takes C-B reversed to give A-B-C, turns to C-B-A,
    // takes D-A reversed to give C-B-A-D, and ends as D-A-B-C.
    for (int side = 0; side < 2; ++side) {
      for (;;) {
        const std::size_t j = take_at(joined.back());
        if (j == lines.size()) break;
        std::vector<GeoPoint>& next = lines[j].points;
        if (key(next.front()) != key(joined.back())) std::reverse(next.begin(), next.end());
        // The first point is left out because it repeats the end already in place.
        joined.insert(joined.end(), next.begin() + 1, next.end());
      }
      std::reverse(joined.begin(), joined.end());  // then grow the other end
    }
    out.push_back({std::move(joined)});
  }
  return out;
}

}  // namespace mapconvert
