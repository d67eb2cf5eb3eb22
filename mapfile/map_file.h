// Map files: the one reader and writer that both programs use.
//
// A map file is DOS text (CR LF lines, 8-bit bytes):
//
//    39.5 ,                       seven header lines: number printed, ",", comment kept as read
//   -77.25 ,
//    100 ,Pixels per degree
//    34.5 ,LAT of CENTER
//   ...
//   NEW Map made by GRAVER...     title (exactly "Compressed" selects the compressed encoding)
//   0,0                           feature header (" 0,0" when compressed) ...
//    11 ,Water                    ... then its colour printed, ",", its name
//   305,47                        a point X,Y in dots (or three code characters when compressed)
//    0,-1                         end marker ...
//   0,Labels follow               ... and its name
//   BALTIMORE,39.29,76.61,64      labels: name, latitude, longitude, range in miles
//
// Two models come out of the one reader:
//   - MapData, the editable model (the editor): every record, every feature name and label,
//     the header with its comments and title, so a load-save-load round trip gives the same
//     bytes.
//   - StationMap, the read-only view (the station's map cache): origin, scale, the records
//     and the labels (names cut to 12 characters), bounded by the station limits of 3000
//     records and 199 labels; feature names are not kept.
//
// Records are stored in a 0-based vector: the file's record i (1-based) is records[i - 1].
// A record with X = 0 is never a point: it is a feature header (Y = colour) or, as the last
// record, the end marker (0, 0). The k-th X = 0 record owns feature name k (names[k - 1]).
//
// Errors are values: a read never throws and never writes past a limit; it returns what it
// could read with the first problem met and the line it was met on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"

namespace mapfile {

// Limits the station sets for one map; the editor warns when a saved map exceeds them.
inline constexpr std::size_t kStationMaxRecords = 3000;
inline constexpr std::size_t kStationMaxLabels = 199;
inline constexpr std::size_t kStationLabelNameWidth = 12;
// The editor's tables.
inline constexpr std::size_t kEditorMaxRecords = 18000;
inline constexpr std::size_t kEditorMaxNames = 1900;
inline constexpr std::size_t kEditorMaxLabels = 199;

// Largest values the compressed encoding can hold; also the largest extent the editor outlines
// for an origin and scale.
inline constexpr int kCompressMaxX = 2047;
inline constexpr int kCompressMaxY = 1023;

inline constexpr std::string_view kCompressedTitle = "Compressed";
inline constexpr std::string_view kAsciiTitle = "ASCII";
inline constexpr std::string_view kNewMapTitle = "NEW Map made by GRAVER...";
inline constexpr std::string_view kEndMarkerName = "Labels follow";
inline constexpr std::string_view kGeneratedTitlePrefix = "Map generated ";  // 14 characters
inline constexpr std::string_view kCannotCompressMessage = "POINTS OUT OF RANGE.  CANNOT COMPRESS";

struct Record {
  std::int16_t x = 0;
  std::int16_t y = 0;

  bool IsPoint() const { return x != 0; }
  // A feature header or the end marker.
  bool IsMarker() const { return x == 0; }
  friend bool operator==(const Record&, const Record&) = default;
};

// One header line: its number and the comment after the first comma, as read.
struct HeaderLine {
  double value = 0;
  std::string comment;
  friend bool operator==(const HeaderLine&, const HeaderLine&) = default;
};

// Indices of the seven header lines.
enum HeaderIndex : std::size_t {
  kOriginLat = 0,  // latitude of the upper-left corner, degrees north
  kOriginLon = 1,  // longitude of the upper-left corner, degrees WEST positive
  kDotsPerDegree = 2,
  kCentreLat = 3,  // the centre and range that belong in the map's map-list entry
  kCentreLon = 4,
  kRangeMiles = 5,
  kReserved = 6,
};

struct Header {
  std::array<HeaderLine, 7> lines{};
  std::string title;  // line 8, whole, as read

  double OriginLat() const { return lines[kOriginLat].value; }
  double OriginLon() const { return lines[kOriginLon].value; }
  double DotsPerDegree() const { return lines[kDotsPerDegree].value; }
  double CentreLat() const { return lines[kCentreLat].value; }
  double CentreLon() const { return lines[kCentreLon].value; }
  double RangeMiles() const { return lines[kRangeMiles].value; }
  friend bool operator==(const Header&, const Header&) = default;
};

struct Label {
  std::string name;  // no commas (the writer turns any into blanks)
  double lat = 0;
  double lon = 0;          // WEST positive
  double range_miles = 0;  // shown while the display range is at most this
  // The number texts as read ("" for a label made in memory). While a value still equals its
  // text, the writer writes the text back as it was, so a map saves back byte for byte.
  std::string lat_text{};
  std::string lon_text{};
  std::string range_text{};

  // Labels are equal when their names and values are; the texts they were read from do not
  // count.
  friend bool operator==(const Label& a, const Label& b) {
    return a.name == b.name && a.lat == b.lat && a.lon == b.lon && a.range_miles == b.range_miles;
  }
};

// The editable model. The editor keeps the invariants (records end with the end marker, one
// name per X = 0 record, no point at X = 0); the reader and writer cope with any content.
struct MapData {
  Header header;
  std::vector<Record> records;
  std::vector<std::string> names;
  std::vector<Label> labels;
  // Save in the compressed encoding. Set from the title on reading; the editor's Shift-F3 and
  // Shift-F4 change it (Shift-F3 only when CanCompress).
  bool compressed = false;
  friend bool operator==(const MapData&, const MapData&) = default;
};

// Why a read stopped short or what it had to leave out. kNone means the whole file was read.
enum class ReadProblem {
  kNone,
  kNoHeader,        // the file ends inside the seven header lines or the title
  kBadScale,        // dots per degree is 0 or below (the records are still read)
  kNoEndMarker,     // the file ends before the end marker; records read so far are kept
  kBadRecord,       // a point line that is not two numbers, or a compressed line under 3 bytes
  kPointAtZero,     // a compressed point that decodes to X = 0 (would pose as a marker)
  kValueTooBig,     // a value that does not fit 16 bits
  kTooManyRecords,  // more records than the limit: the rest are left out, labels still read
  kTooManyNames,    // more feature names than the limit: the rest are left out
  kTooManyLabels,   // more labels than the limit: the rest are left out
};

// Which limits a read keeps to, and which of the two programs' small rules it follows.
struct ReadOptions {
  std::size_t max_records = kEditorMaxRecords;
  std::size_t max_names = kEditorMaxNames;
  std::size_t max_labels = kEditorMaxLabels;
  bool keep_names = true;
  // The editor drops the last label when its latitude or longitude is 0 (a trailing line).
  bool drop_zero_last_label = true;
};

inline constexpr ReadOptions kEditorReadOptions{};
inline constexpr ReadOptions kStationReadOptions{kStationMaxRecords, 0, kStationMaxLabels, false,
                                                 false};

struct MapReadResult {
  MapData map;  // everything read, up to the point where reading stopped
  ReadProblem problem = ReadProblem::kNone;
  std::string error;   // operator-facing text of the problem; empty when none
  int error_line = 0;  // 1-based line of the file where it was met; 0 when none
  bool end_marker_seen = false;

  bool Ok() const { return problem == ReadProblem::kNone; }
};

// Reads a whole map file from its bytes. Lines may end in CR LF or a bare LF; a byte 26 ends
// the file. Never throws.
MapReadResult ReadMap(std::string_view bytes, const ReadOptions& options = kEditorReadOptions);

// The file's bytes for a map. Encoding: compressed when map.compressed and CanCompress(map),
// else ASCII. Title: "Compressed" when compressed; "ASCII" when the title read was
// "Compressed" and the map is now saved in ASCII; otherwise the title as read. The point
// records always end with the end marker lines (" 0,-1", "0," and its name), even if the
// records do not. CR, LF and byte 26 inside texts are written as blanks, commas in label names
// as blanks, so the file always reads back.
std::string WriteMap(const MapData& map);

// True when every record lies in 0 <= X <= 2047 and 0 <= Y <= 1023 (headers included).
bool CanCompress(const MapData& map);

// The three code bytes of a point, each 27..154 for a point within the compressed range.
std::array<unsigned char, 3> EncodePoint(int x, int y);
// X and Y from a compressed point line: the first, second and last byte of it (at least 3).
Record DecodePoint(std::string_view line);

// Characters the latitude and longitude texts of a label are cut to at a scale:
// 5 (ppd <= 30), 6 (<= 300), 7 (<= 3000), 8 above.
std::size_t LabelCoordinateWidth(double dots_per_degree);
// One label line as written: "NAME,39.29,76.61,64" with the coordinate texts cut (or the
// texts as read, while the values are unchanged); blanks in front of the name are not written,
// as readers drop them.
std::string LabelLine(const Label& label, double dots_per_degree);

// A new map at an origin and scale: the header of a new map (centre lat0 - 500/ppd,
// lon0 - 756/ppd, range 30000/ppd, reserved 1, their comments), the title of a new map, only
// the end marker and its name "Labels follow".
MapData NewMap(double origin_lat, double origin_lon, double dots_per_degree);

// The station limits a map exceeds, for the editor's warning after a save. Each entry is one
// limit: which ("points" or "LABELS"), the count and the limit.
struct LimitExcess {
  std::string what;
  std::size_t count = 0;
  std::size_t limit = 0;
};
std::vector<LimitExcess> StationLimitsExceeded(const MapData& map);

// The read-only view the station's map cache holds, made by ReadStationMap.
struct StationLabel {
  common::FixedText<kStationLabelNameWidth> name;  // blank-padded to 12 characters
  float lat = 0;
  float lon = 0;
  float range_miles = 0;
};

class StationMap {
 public:
  double OriginLat() const { return origin_lat_; }
  double OriginLon() const { return origin_lon_; }
  double DotsPerDegree() const { return dots_per_degree_; }
  bool Compressed() const { return compressed_; }
  // Records in file order, markers included, at most 3000.
  std::span<const Record> Records() const { return records_; }
  std::span<const StationLabel> Labels() const { return labels_; }

  // The view of a map already read (kept to the station limits, label names cut to 12).
  static StationMap FromData(const MapData& map);

 private:
  double origin_lat_ = 0;
  double origin_lon_ = 0;
  double dots_per_degree_ = 0;
  bool compressed_ = false;
  std::vector<Record> records_;
  std::vector<StationLabel> labels_;
};

struct StationMapResult {
  StationMap map;
  ReadProblem problem = ReadProblem::kNone;
  std::string error;
  int error_line = 0;
  bool Ok() const { return problem == ReadProblem::kNone; }
  // Whether the map is fit to draw: a header with dots per degree above 0. A map read only
  // part-way (no end marker, too many records) is still drawable.
  bool Drawable() const;
};

// Reads a map file for the station: station limits, no feature names, labels cut to 12.
StationMapResult ReadStationMap(std::string_view bytes);

}  // namespace mapfile
