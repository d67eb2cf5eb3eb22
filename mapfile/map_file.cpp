/*
 * Turns map file bytes into MapData and back, and cuts the result down to the station's limits.
 * Reading goes in file order: header values, title, records up to the end marker, then labels, and
 * the title decides whether points are packed bytes or number pairs. The first problem found is
 * returned beside whatever was read, so a caller can hold a partial map. Writing relies on the
 * same order, with feature names matched to feature records by position alone.
 */
#include "mapfile/map_file.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "mapfile/text_lines.h"

namespace mapfile {

// Splits at the first comma only, so "5,Main St, north" gives 5 and "Main St, north". Without a
// comma the whole line is the number and the text is empty. The text is a view into the line and
// must not outlive it.
NumberAndText SplitNumberLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return {common::ParseNumber(line), {}};
  return {common::ParseNumber(line.substr(0, comma)), line.substr(comma + 1)};
}

// Each line break or DOS end-of-file byte becomes one blank, so a comment, title or name cannot
// spill into a second line of the written file.
std::string CleanLineText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\x1a') c = ' ';
  return out;
}

namespace {

// Rounds to the nearest integer (halves to even, as the map makers' tools did) when the result
// fits a 16-bit record field.
std::optional<std::int16_t> ToInt16(double value) {
  // NaN would pass both range comparisons below and reach the cast.
  if (!std::isfinite(value)) return std::nullopt;
  const double r = std::nearbyint(value);
  // Tested after rounding: 32767.4 becomes 32767 and fits, while 32767.5 becomes 32768 and does
  // not.
  if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::string LineText(int line) {
  return " at line " + std::to_string(line);
}

// Good for one Read: the cursor is used up and the result is moved out at the end.
class MapReader {
 public:
  MapReader(std::string_view bytes, const ReadOptions& options) : lines_(bytes), opt_(options) {}

  MapReadResult Read() {
    if (!ReadHeader()) return std::move(out_);
    // A bad scale is noted but does not stop the reading. As the first problem, it hides any met
    // later.
    if (map().header.DotsPerDegree() <= 0)
      Fail(ReadProblem::kBadScale,
           "Dots per degree must be above 0, not" +
               common::FormatNumber(map().header.DotsPerDegree()),
           3);
    // Must be set before the records are read, since ParseRecord picks its format by it.
    map().compressed = map().header.title == kCompressedTitle;
    if (ReadRecords() && out_.end_marker_seen) ReadLabels();
    // Has no effect when a record error stopped the reading, as Fail keeps the earlier problem.
    if (!out_.end_marker_seen)
      Fail(ReadProblem::kNoEndMarker,
           "Map file ends before its end marker" + LineText(lines_.LineNumber()),
           lines_.LineNumber());
    return std::move(out_);
  }

 private:
  MapData& map() { return out_.map; }

  // Keeps the first problem met; later ones are not reported.
  void Fail(ReadProblem problem, std::string text, int line) {
    if (out_.problem != ReadProblem::kNone) return;
    out_.problem = problem;
    out_.error = std::move(text);
    out_.error_line = line;
  }

  bool ReadHeader() {
    for (HeaderLine& h : map().header.lines) {
      if (!lines_.More()) return HeaderShort();
      const NumberAndText nt = SplitNumberLine(lines_.Next());
      h.value = nt.value;
      h.comment = std::string(nt.text);
    }
    if (!lines_.More()) return HeaderShort();
    map().header.title = std::string(lines_.Next());
    return true;
  }

  bool HeaderShort() {
    Fail(ReadProblem::kNoHeader, "Map file ends inside its header" + LineText(lines_.LineNumber()),
         lines_.LineNumber());
    return false;
  }

  // One record line; false (with the problem noted) when reading must stop.
  bool ParseRecord(std::string_view line, Record& rec, bool& end_marker) {
    const int n = lines_.LineNumber();
    end_marker = false;
    if (map().compressed) {
      // Both markers are matched as exact text before any decoding, because they are long enough
      // to pass as points: " 0,0" would decode to 82,173.
      if (line == " 0,0") {
        rec = {0, 0};
      } else if (line == " 0,-1") {
        rec = {0, -1};
        end_marker = true;
      } else if (line.size() < 3) {
        Fail(ReadProblem::kBadRecord,
             "Compressed point line shorter than 3 characters" + LineText(n), n);
        return false;
      } else {
        rec = DecodePoint(line);
        // X = 0 means a feature start to ReadRecords, which would then swallow the next line as
        // colour and name.
        if (rec.x == 0) {
          Fail(ReadProblem::kPointAtZero, "Compressed point with X = 0" + LineText(n), n);
          return false;
        }
      }
      return true;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
      Fail(ReadProblem::kBadRecord, "Point record is not two numbers" + LineText(n), n);
      return false;
    }
    const auto x = ToInt16(common::ParseNumber(line.substr(0, comma)));
    const auto y = ToInt16(common::ParseNumber(line.substr(comma + 1)));
    if (!x || !y) {
      Fail(ReadProblem::kValueTooBig, "Point value does not fit 16 bits" + LineText(n), n);
      return false;
    }
    rec = {*x, *y};
    // Tested on the rounded values, so a pair that rounds to 0,-1 also ends the records.
    end_marker = rec.x == 0 && rec.y == -1;
    return true;
  }

  // The colour-and-name line after an X = 0 record.
  bool ReadColourLine(Record& rec) {
    const NumberAndText nt = SplitNumberLine(lines_.Next());
    const int n = lines_.LineNumber();
    const auto colour = ToInt16(nt.value);
    if (!colour) {
      Fail(ReadProblem::kValueTooBig, "Feature colour does not fit 16 bits" + LineText(n), n);
      return false;
    }
    // The colour replaces the Y from the record line, even the -1 of the end marker, which is why
    // the marker is reported in its own flag.
    rec.y = *colour;
    if (!opt_.keep_names) return true;
    if (map().names.size() >= opt_.max_names) {
      // Only the name is lost here; the record is still kept and reading goes on.
      Fail(ReadProblem::kTooManyNames,
           "More than " + std::to_string(opt_.max_names) + " feature names: the rest are left out",
           n);
      return true;
    }
    map().names.emplace_back(nt.text);
    return true;
  }

  // Returns true at the end marker and also when the lines run out; end_marker_seen tells the two
  // apart. False means a line could not be read.
  bool ReadRecords() {
    while (lines_.More()) {
      Record rec;
      bool end_marker = false;
      if (!ParseRecord(lines_.Next(), rec, end_marker)) return false;
      if (rec.x == 0) {
        if (lines_.More()) {
          if (!ReadColourLine(rec)) return false;
        } else if (end_marker) {
          // An end marker on the very last line has no colour line, so its -1 is cleared to colour
          // 0.
          rec.y = 0;
        }
      }
      // Records over the limit are still parsed, so that the end marker and the labels behind it
      // are found.
      if (map().records.size() < opt_.max_records) {
        map().records.push_back(rec);
      } else {
        Fail(
            ReadProblem::kTooManyRecords,
            "More than " + std::to_string(opt_.max_records) + " map records: the rest are left out",
            lines_.LineNumber());
      }
      // Checked after the record is stored, so the marker is normally the last record of the map,
      // where WriteMap expects it.
      if (end_marker) {
        out_.end_marker_seen = true;
        return true;
      }
    }
    return true;
  }

  void ReadLabels() {
    bool last_kept = false;
    while (lines_.More()) {
      const std::string_view line = lines_.Next();
      if (common::Trim(line).empty()) continue;
      if (map().labels.size() >= opt_.max_labels) {
        Fail(ReadProblem::kTooManyLabels,
             "More than " + std::to_string(opt_.max_labels) + " labels: the rest are left out",
             lines_.LineNumber());
        // The zero test below is meant for the last label line of the file. If that line was left
        // out, the last kept label is a different one and stays.
        last_kept = false;
        continue;
      }
      map().labels.push_back(ParseLabel(line));
      last_kept = true;
    }
    if (opt_.drop_zero_last_label && last_kept &&
        (map().labels.back().lat == 0 || map().labels.back().lon == 0))
      map().labels.pop_back();
  }

  static Label ParseLabel(std::string_view line) {
    Label label;
    std::string_view fields[4];
    std::size_t start = 0;
    // A start equal to the line length is allowed and gives an empty field after a trailing comma.
    // Missing fields stay empty, and text after the fourth is ignored.
    for (int i = 0; i < 4 && start <= line.size(); ++i) {
      const std::size_t comma = line.find(',', start);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      fields[i] = line.substr(start, end - start);
      start = end + 1;
    }
    label.name = std::string(common::TrimLeft(fields[0]));
    label.lat = common::ParseNumber(fields[1]);
    label.lon = common::ParseNumber(fields[2]);
    label.range_miles = common::ParseNumber(fields[3]);
    // The texts are kept so that LabelLine can write unchanged values just as they were read.
    label.lat_text = std::string(fields[1]);
    label.lon_text = std::string(fields[2]);
    label.range_text = std::string(fields[3]);
    return label;
  }

  LineCursor lines_;
  ReadOptions opt_;
  MapReadResult out_;
};

std::string PointLine(const Record& r, bool compressed) {
  if (compressed) {
    const auto c = EncodePoint(r.x, r.y);
    return std::string(c.begin(), c.end());
  }
  return common::FormatListItem(r.x) + "," + common::FormatListItem(r.y);
}

}  // namespace

MapReadResult ReadMap(std::string_view bytes, const ReadOptions& options) {
  return MapReader(bytes, options).Read();
}

// Looks at every record, so a feature's colour, held in Y, must be in range too. A map without
// records passes.
bool CanCompress(const MapData& map) {
  for (const Record& r : map.records)
    if (r.x < 0 || r.x > kCompressMaxX || r.y < 0 || r.y > kCompressMaxY) return false;
  return true;
}

// The third byte holds both remainders: 100,50 gives 27+6, 27+6 and 27+8*4+2, or 33, 33, 61. For X
// and Y of 0 or more no byte is below 27, which keeps clear of line breaks and the end-of-file
// byte 26. The caller must check the range first.
std::array<unsigned char, 3> EncodePoint(int x, int y) {
  return {static_cast<unsigned char>(27 + x / 16), static_cast<unsigned char>(27 + y / 8),
          static_cast<unsigned char>(27 + 8 * (x % 16) + y % 8)};
}

Record DecodePoint(std::string_view line) {
  if (line.size() < 3) return {};
  const int c1 = static_cast<unsigned char>(line.front());
  const int c2 = static_cast<unsigned char>(line[1]);
  // The last byte, not the third, so anything between the second and the last is ignored.
  const int c3 = static_cast<unsigned char>(line.back());
  // Codes below 27 give negative parts; floor division keeps the decoding the exact inverse
  // of the encoding for every code 27..154 and a plain formula for the rest.
  const int low = c3 - 27;
  // Rounds down so that m stays within 0 to 7: a low of -5 gives k = -1 and m = 3, where plain
  // division would give 0 and -5.
  const int k = low >= 0 ? low / 8 : -((-low + 7) / 8);
  const int m = low - 8 * k;
  return {static_cast<std::int16_t>(16 * (c1 - 27) + k),
          static_cast<std::int16_t>(8 * (c2 - 27) + m)};
}

// A finer scale earns more characters, one for each tenfold step. Limits are inclusive: 300 still
// gives 6.
std::size_t LabelCoordinateWidth(double dots_per_degree) {
  if (dots_per_degree <= 30) return 5;
  if (dots_per_degree <= 300) return 6;
  if (dots_per_degree <= 3000) return 7;
  return 8;
}

namespace {

// The text a label value was read from while it still stands for the value; otherwise the
// value's list-item text, cut to `width` characters (0: whole).
std::string LabelNumber(double value, const std::string& read_text, std::size_t width) {
  // Text "39.50" is reused while the value is 39.5, but not once the value is changed to 40. Text
  // with a comma or line break is refused because it would break up the label line.
  if (!read_text.empty() && read_text.find_first_of(",\r\n\x1a") == std::string::npos &&
      common::ParseNumber(read_text) == value)
    return read_text;
  const std::string text = common::FormatListItem(value);
  return width == 0 ? text : std::string(common::Left(text, static_cast<long>(width)));
}

}  // namespace

std::string LabelLine(const Label& label, double dots_per_degree) {
  const std::size_t w = LabelCoordinateWidth(dots_per_degree);
  // Readers drop the blanks in front of a name; the writer does not write them.
  std::string name = CleanLineText(common::TrimLeft(label.name));
  // A comma in the name would move the coordinates into the wrong fields on reading.
  for (char& c : name)
    if (c == ',') c = ' ';
  return name + "," + LabelNumber(label.lat, label.lat_text, w) + "," +
         LabelNumber(label.lon, label.lon_text, w) + "," +
         LabelNumber(label.range_miles, label.range_text, 0);
}

// Writes lines in the order MapReader takes them. The last record, unless it is a point, is
// replaced by a fixed end marker with colour 0.
std::string WriteMap(const MapData& map) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += kLineEnd;
  };
  // One record out of range makes the whole map go out as number pairs.
  const bool compressed = map.compressed && CanCompress(map);
  for (const HeaderLine& h : map.header.lines)
    line(common::FormatPrinted(h.value) + "," + CleanLineText(h.comment));
  // The title must agree with the point format, since the reader goes by it alone; a compressed
  // title on a map written as numbers is therefore replaced.
  if (compressed)
    line(kCompressedTitle);
  else if (map.header.title == kCompressedTitle)
    line(kAsciiTitle);
  else
    line(CleanLineText(map.header.title));

  std::size_t name = 0;
  auto next_name = [&]() -> std::string {
    return name < map.names.size() ? CleanLineText(map.names[name++]) : std::string();
  };
  const std::size_t n = map.records.size();
  // Written as i + 1 < n because n - 1 would wrap around for an empty map. The last record is left
  // for the lines below.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Record& r = map.records[i];
    if (r.IsPoint()) {
      line(PointLine(r, compressed));
    } else {
      // The leading blank is needed in compressed form, where the reader compares the exact text.
      line(compressed ? " 0,0" : "0,0");
      line(common::FormatPrinted(r.y) + "," + next_name());
    }
  }
  // A last record that is a point is no end marker, so it must not be dropped.
  if (n > 0 && map.records.back().IsPoint()) line(PointLine(map.records.back(), compressed));
  line(" 0,-1");
  // The next unused name belongs to the end marker; the standard one fills in when the names have
  // run out.
  line("0," +
       (name < map.names.size() ? CleanLineText(map.names[name]) : std::string(kEndMarkerName)));
  for (const Label& label : map.labels) line(LabelLine(label, map.header.DotsPerDegree()));
  return out;
}

MapData NewMap(double origin_lat, double origin_lon, double dots_per_degree) {
  MapData map;
  auto& h = map.header.lines;
  h[kOriginLat] = {origin_lat, ""};
  h[kOriginLon] = {origin_lon, ""};
  h[kDotsPerDegree] = {dots_per_degree, "Pixels per degree"};
  // Avoids dividing by zero or a negative scale; the header keeps the value as given.
  const double ppd = dots_per_degree > 0 ? dots_per_degree : 1;
  // At 100 dots per degree the centre lies 5 degrees of latitude and 7.56 of longitude below the
  // origin values, with a range of 300.
  h[kCentreLat] = {origin_lat - 500 / ppd, "LAT of CENTER"};
  h[kCentreLon] = {origin_lon - 756 / ppd, "LON of CENTER"};
  h[kRangeMiles] = {30000 / ppd, "Map range from center"};
  h[kReserved] = {1, "Reserved"};
  map.header.title = std::string(kNewMapTitle);
  // The only record is the end marker and the only name is its own, so the pair must stay
  // together.
  map.records.push_back({0, 0});
  map.names.emplace_back(kEndMarkerName);
  return map;
}

// Empty when the map fits; a count exactly at its limit is not listed.
std::vector<LimitExcess> StationLimitsExceeded(const MapData& map) {
  std::vector<LimitExcess> out;
  if (map.records.size() > kStationMaxRecords)
    out.push_back({"points", map.records.size(), kStationMaxRecords});
  if (map.labels.size() > kStationMaxLabels)
    out.push_back({"LABELS", map.labels.size(), kStationMaxLabels});
  return out;
}

// Copies what fits and drops the rest without a report; StationLimitsExceeded tells what would be
// lost. Label values are narrowed to float, so they can differ slightly from those in MapData.
StationMap StationMap::FromData(const MapData& map) {
  StationMap view;
  view.origin_lat_ = map.header.OriginLat();
  view.origin_lon_ = map.header.OriginLon();
  view.dots_per_degree_ = map.header.DotsPerDegree();
  view.compressed_ = map.compressed;
  const std::size_t nrec = std::min(map.records.size(), kStationMaxRecords);
  view.records_.assign(map.records.begin(), map.records.begin() + static_cast<long>(nrec));
  const std::size_t nlab = std::min(map.labels.size(), kStationMaxLabels);
  view.labels_.reserve(nlab);
  for (std::size_t i = 0; i < nlab; ++i) {
    const Label& l = map.labels[i];
    StationLabel s;
    s.name.Assign(l.name);
    s.lat = static_cast<float>(l.lat);
    s.lon = static_cast<float>(l.lon);
    s.range_miles = static_cast<float>(l.range_miles);
    view.labels_.push_back(s);
  }
  return view;
}

// Other problems still leave a usable part of the map. The scale test also turns away NaN, which
// the "<= 0" test in Read lets through.
bool StationMapResult::Drawable() const {
  return problem != ReadProblem::kNoHeader && problem != ReadProblem::kBadScale &&
         map.DotsPerDegree() > 0;
}

StationMapResult ReadStationMap(std::string_view bytes) {
  MapReadResult r = ReadMap(bytes, kStationReadOptions);
  StationMapResult out;
  out.map = StationMap::FromData(r.map);
  out.problem = r.problem;
  out.error = std::move(r.error);
  out.error_line = r.error_line;
  return out;
}

}  // namespace mapfile
