#include "station/decode/object_rule.h"

#include <algorithm>
#include <cctype>

#include "common/basic_string.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

constexpr long kNameLength = 9;
// The rewritten header: the 9-character name, a blank, then ">" at column 11.
constexpr long kNewSourceEnd = kNameLength + 1;

// "<" + the last three characters of the reporting station's callsign + ">".
std::string ReporterMark(std::string_view sender) {
  return "<" + std::string(common::Right(common::TrimRight(sender), 3)) + ">";
}

}  // namespace

void ObjectRule::Rewrite(DecodeContext& ctx, PacketHeader& h) {
  if (h.InfoAt(26) != '/') return;
  ctx.state.is_object = true;
  const std::string_view info = h.Info();
  std::string name = common::PadRight(common::Left(info, kNameLength), kNameLength);
  const std::string_view header_rest =
      common::Mid(h.line, h.source_end + 1, h.header_end - h.source_end);
  const std::string_view rest = common::MidFrom(info, 10);
  // The new line is made in one text with room for all of it (the views read the old line).
  std::string line;
  line.reserve(name.size() + 1 + header_rest.size() + rest.size() + 80);
  line.append(name).append(" ").append(header_rest).append(rest).append(80, ' ');
  const long header_end = kNewSourceEnd + (h.header_end - h.source_end);
  if (header_end + 64 < static_cast<long>(line.size())) {
    line.replace(static_cast<std::size_t>(header_end + 58), 5, ReporterMark(h.sender));
  }
  h.star_pos = h.star_pos > h.source_end ? h.star_pos - h.source_end + kNewSourceEnd : 0;
  h.source_end = kNewSourceEnd;
  h.header_end = header_end;
  h.line = std::move(line);
  h.sender = std::move(name);
  // A name from the air never stands for the own station (entry 0).
  FindStationFromPacket(ctx.tables, h.sender, false);
}

namespace {

// Where the data of a compact beacon start, and its time-stamp prefix.
struct CompactStart {
  long data = 17;
  std::string stamp;
  bool timed = false;  // "/" with an all-digit time
};

CompactStart StartOf(std::string_view line) {
  CompactStart s;
  if (common::CharAt(line, 16) != '/') return s;
  s.data = 24;
  const std::string_view time = common::Mid(line, 17, 6);
  const bool digits = time.size() == 6 && std::all_of(time.begin(), time.end(), [](char c) {
                        return std::isdigit(static_cast<unsigned char>(c)) != 0;
                      });
  if (digits) {
    s.stamp = "@" + std::string(time) + "z";
    s.timed = true;
  }
  return s;
}

char LatitudeLetter(char mark) {
  return mark == '\'' ? 'N' : mark == ',' ? 'S' : '\0';
}
char LongitudeLetter(char mark) {
  return mark == ')' ? 'E' : mark == '(' ? 'W' : '\0';
}

}  // namespace

std::string ExpandCompactBeacon(std::string_view line) {
  std::string out(common::TrimRight(common::Mid(line, 9, 6)));
  out += "-" + std::string(common::Mid(line, 15, 1)) + ">KOVA:";
  const CompactStart s = StartOf(line);
  const char lat = LatitudeLetter(common::CharAt(line, s.data + 7));
  const char lon = LongitudeLetter(common::CharAt(line, s.data + 16));
  if (lat == '\0' || lon == '\0') return out + s.stamp + std::string(common::MidFrom(line, s.data));
  out += s.timed ? s.stamp : "!";
  out += std::string(common::Mid(line, s.data, 7)) + lat + "/" +
         std::string(common::Mid(line, s.data + 8, 8)) + lon +
         std::string(common::MidFrom(line, s.data + 17));
  return out;
}

void CompactBeaconRewrite::Expand(DecodeContext&, std::string& line) {
  line = ExpandCompactBeacon(line);
}

}  // namespace station
