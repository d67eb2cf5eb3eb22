/*
 * Exercises reading and writing of map files on text built in memory, with no files on disk. Most
 * cases start from one seven-line header, add a title and body lines, and compare the parsed model
 * or the bytes written from it. The same bytes are also read under the editor's and the station's
 * options where their rules differ. The expected values therefore pin down the file format itself
 * as well as the functions.
 */
#include "mapfile/map_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapfile {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The numbers are those NewMap derives for origin 40, 78 at 100 dots per degree: 40 - 500/100 =
// 35, 78 - 756/100 = 70.44 and 30000/100 = 300. The spacing is the writer's own, which the byte
// comparisons depend on.
const std::vector<std::string> kHeader = {" 40 ,",
                                          " 78 ,",
                                          " 100 ,Pixels per degree",
                                          " 35 ,LAT of CENTER",
                                          " 70.44 ,LON of CENTER",
                                          " 300 ,Map range from center",
                                          " 1 ,Reserved"};

// Title and feature name hold commas to show that only the first comma splits a number line and
// none splits a title. "40.70" and "02048" are number texts that come back unchanged only if the
// writer reuses the text it read.
std::string AsciiMap() {
  std::vector<std::string> l = kHeader;
  l.push_back("Test roads, with a comma");
  for (const char* s : {"0,0", " 11 ,Water, the bay", "305,47", "306,48", "0,0", " 8 ,RR",
                        "2047,1023", "16,8", " 0,-1", "0,Labels follow", "BALTIMORE,39.29,76.61,64",
                        "DC,38.9,77.03,128", "NEW YORK,40.70,74.00,02048"})
    l.push_back(s);
  return Lines(l);
}

TEST(MapFileTest, ReadsAsciiMapWithHeaderNamesAndLabels) {
  const MapReadResult r = ReadMap(AsciiMap());
  ASSERT_TRUE(r.Ok()) << r.error;
  const MapData& m = r.map;
  EXPECT_EQ(m.header.DotsPerDegree(), 100);
  EXPECT_EQ(m.header.lines[kDotsPerDegree].comment, "Pixels per degree");
  EXPECT_EQ(m.header.lines[kOriginLat].comment, "");
  EXPECT_EQ(m.header.title, "Test roads, with a comma");
  EXPECT_FALSE(m.compressed);
  // A feature's two lines give one record: "0,0" announces it and " 11 ,Water, the bay" supplies
  // the colour, hence {0, 11}. The end marker is the closing {0, 0} and owns the third name.
  const std::vector<Record> want = {{0, 11},      {305, 47}, {306, 48}, {0, 8},
                                    {2047, 1023}, {16, 8},   {0, 0}};
  EXPECT_EQ(m.records, want);
  EXPECT_EQ(m.names, (std::vector<std::string>{"Water, the bay", "RR", "Labels follow"}));
  ASSERT_EQ(m.labels.size(), 3u);
  EXPECT_EQ(m.labels[0], (Label{"BALTIMORE", 39.29, 76.61, 64}));
  EXPECT_EQ(m.labels[2], (Label{"NEW YORK", 40.7, 74, 2048}));
}

TEST(MapFileTest, RoundTripsBytesAndEncodings) {
  const std::string original = AsciiMap();
  const MapData first = ReadMap(original).map;
  const std::string saved = WriteMap(first);
  EXPECT_EQ(saved, original);  // a file in the writer's own form comes back byte for byte

  // Only the flag is changed; the writer itself replaces the title, and ReadMap recognises the
  // encoding by that title.
  MapData packed = first;
  packed.compressed = true;
  const std::string compressed = WriteMap(packed);
  const MapReadResult back = ReadMap(compressed);
  ASSERT_TRUE(back.Ok()) << back.error;
  EXPECT_TRUE(back.map.compressed);
  EXPECT_EQ(back.map.header.title, "Compressed");
  EXPECT_EQ(back.map.records, first.records);
  EXPECT_EQ(back.map.names, first.names);
  EXPECT_EQ(back.map.labels, first.labels);
  // A second save must match the first, which also shows that the label number texts survive the
  // change of encoding.
  EXPECT_EQ(WriteMap(back.map), compressed);

  // Saved in ASCII again: the title "Compressed" turns into "ASCII".
  MapData unpacked = back.map;
  unpacked.compressed = false;
  const std::string ascii = WriteMap(unpacked);
  // The line ends on both sides make the search match a whole title line, not a piece of another
  // text.
  EXPECT_NE(ascii.find("\r\nASCII\r\n"), std::string::npos);
  EXPECT_EQ(ReadMap(ascii).map.records, first.records);
}

// Each code is 27 plus a seven-bit value. The first holds X / 16, the second Y / 8, and the third
// the remainders as 8 * (X % 16 / 2) would not fit: it is 8 * (X % 16) + Y % 8. For 305,47 that
// gives 19, 5 and 8 * 1 + 7, so the codes are 46, 32 and 42.
TEST(MapFileTest, CompressionCodes) {
  struct Case {
    int x, y;
    std::array<unsigned char, 3> codes;
  } cases[] = {{2047, 1023, {154, 154, 154}},
               {16, 8, {28, 28, 27}},
               {1, 0, {27, 27, 35}},
               {305, 47, {46, 32, 27 + 8 * 1 + 7}}};
  for (const Case& c : cases) {
    EXPECT_EQ(EncodePoint(c.x, c.y), c.codes) << c.x << "," << c.y;
    const std::string line(c.codes.begin(), c.codes.end());
    EXPECT_EQ(DecodePoint(line), (Record{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)}));
  }
  // Three "!" decode as the station documents; a longer line uses first, second and last byte.
  EXPECT_EQ(DecodePoint("!!!"), (Record{96, 54}));
  // "!" is 33, so each code gives 6: X = 16 * 6 + 6 / 8 = 96 and Y = 8 * 6 + 6 % 8 = 54. The "xyz"
  // in between has no effect.
  EXPECT_EQ(DecodePoint("!!xyz!"), (Record{96, 54}));
}

TEST(MapFileTest, RefusesToCompressPointsOutOfRange) {
  MapData m = ReadMap(AsciiMap()).map;
  EXPECT_TRUE(CanCompress(m));
  // One coordinate at a time leaves the range: just past the upper limits, then below zero. Each
  // replaces the point 305,47 in a fresh copy, so the other records stay compressible.
  for (Record bad : {Record{2048, 5}, Record{5, 1024}, Record{-3, 5}, Record{5, -1}}) {
    MapData t = m;
    t.records[1] = bad;
    EXPECT_FALSE(CanCompress(t));
    t.compressed = true;  // asked for all the same: the writer keeps ASCII
    EXPECT_FALSE(ReadMap(WriteMap(t)).map.compressed);
  }
}

TEST(MapFileTest, NewMapSavedAtOnce) {
  const MapData m = NewMap(40, 78, 100);
  EXPECT_EQ(WriteMap(m),
            Lines({" 40 ,", " 78 ,", " 100 ,Pixels per degree", " 35 ,LAT of CENTER",
                   " 70.44 ,LON of CENTER", " 300 ,Map range from center", " 1 ,Reserved",
                   "NEW Map made by GRAVER...", " 0,-1", "0,Labels follow"}));
  const MapReadResult r = ReadMap(WriteMap(m));
  EXPECT_TRUE(r.Ok());
  // Whole-model equality covers names and header comments too, so a new map needs its end marker
  // record and that marker's name to come back equal.
  EXPECT_EQ(r.map, m);
}

TEST(MapFileTest, LabelCoordinatesAreCutByScale) {
  // Seven decimal places of detail are not needed to see the cut: the sign and the point count
  // toward the width, so -76.987654 keeps one decimal less than 39.123456. At width 6 the result
  // is -76.98, cut and not rounded. At width 8 the latitude ends in 46 because the number is
  // rounded to seven digits when printed, before the cut.
  const Label l{"TOWN", 39.123456, -76.987654, 16};
  EXPECT_EQ(LabelLine(l, 30), "TOWN,39.12,-76.9,16");
  EXPECT_EQ(LabelLine(l, 100), "TOWN,39.123,-76.98,16");
  EXPECT_EQ(LabelLine(l, 400), "TOWN,39.1234,-76.987,16");  // one character more than at 100
  EXPECT_EQ(LabelLine(l, 3001), "TOWN,39.12346,-76.9876,16");
  EXPECT_EQ(LabelLine({"A,B", 0.5, 1, 2}, 100), "A B,.5,1,2");  // a comma would split the name
  EXPECT_EQ(LabelLine({"  OF X", 0.5, 1, 2}, 100), "OF X,.5,1,2");
  // Texts as read are written back while they still stand for the values.
  Label read{"NY", 40.7, 74, 2048, "40.70", "74.00", "02048"};
  EXPECT_EQ(LabelLine(read, 100), "NY,40.70,74.00,02048");
  // Each text is checked against its own value, so changing the latitude drops "40.70" alone.
  read.lat = 40.5;
  EXPECT_EQ(LabelLine(read, 100), "NY,40.5,74.00,02048");
}

TEST(MapFileTest, LabelReadingRules) {
  std::vector<std::string> l = kHeader;
  for (const char* s :
       {"t", " 0,-1", "0,Labels follow", "   LEADING,39.5,77.5,8", "", "LAST,0,77,4"})
    l.push_back(s);
  const MapReadResult r = ReadMap(Lines(l));
  ASSERT_EQ(r.map.labels.size(), 1u);  // blank line skipped; the last, at latitude 0, dropped
  EXPECT_EQ(r.map.labels[0].name, "LEADING");
  // The station options leave drop_zero_last_label off, so the same bytes keep the label at
  // latitude 0.
  const MapReadResult s = ReadMap(Lines(l), kStationReadOptions);
  EXPECT_EQ(s.map.labels.size(), 2u);
}

// Faulty files: each gives its problem, the map read as far as it goes, and never a crash.
TEST(MapFileTest, BadFiles) {
  auto with = [](std::vector<std::string> body, std::string title = "t") {
    std::vector<std::string> l = kHeader;
    l.push_back(title);
    for (auto& b : body) l.push_back(b);
    return Lines(l);
  };
  // The records column shows what is kept: the faulty line adds nothing, and earlier records stay.
  // A feature header cut off before its colour line still counts as one record, while a colour out
  // of range leaves none. The bytes \x1b are 27, the lowest code, so three of them decode to X =
  // 0.
  struct Case {
    const char* what;
    std::string bytes;
    ReadProblem problem;
    std::size_t records;
  } cases[] = {
      {"empty file", "", ReadProblem::kNoHeader, 0},
      {"header cut", Lines({" 40 ,", " 78 ,"}), ReadProblem::kNoHeader, 0},
      {"no end marker", with({"0,0", " 3 ,S", "5,5"}), ReadProblem::kNoEndMarker, 2},
      {"ends at header", with({"0,0"}), ReadProblem::kNoEndMarker, 1},
      {"short compressed", with({" 0,0", " 3 ,S", "ab", " 0,-1", "0,x"}, "Compressed"),
       ReadProblem::kBadRecord, 1},
      {"compressed X = 0", with({" 0,0", " 3 ,S", "\x1b\x1b\x1b"}, "Compressed"),
       ReadProblem::kPointAtZero, 1},
      {"not two numbers", with({"0,0", " 3 ,S", "12"}), ReadProblem::kBadRecord, 1},
      {"X too big", with({"0,0", " 3 ,S", "40000,1"}), ReadProblem::kValueTooBig, 1},
      {"Y too small", with({"0,0", " 3 ,S", "4,-40000"}), ReadProblem::kValueTooBig, 1},
      {"colour too big", with({"0,0", " 99999 ,S"}), ReadProblem::kValueTooBig, 0},
  };
  for (const Case& c : cases) {
    const MapReadResult r = ReadMap(c.bytes);
    EXPECT_EQ(r.problem, c.problem) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    EXPECT_EQ(r.map.records.size(), c.records) << c.what;
  }

  std::string zero_scale = with({" 0,-1", "0,Labels follow"});
  // Six characters, " 100 ,", are replaced so that the comment after the comma stays in place.
  zero_scale.replace(zero_scale.find(" 100 ,"), 6, " 0 ,");
  const StationMapResult s = ReadStationMap(zero_scale);
  EXPECT_EQ(s.problem, ReadProblem::kBadScale);
  EXPECT_FALSE(s.Drawable());
  EXPECT_TRUE(ReadStationMap(with({"0,0", " 3 ,S", "5,5"})).Drawable());  // part-way is drawable
}

TEST(MapFileTest, StationLimitsBoundTheView) {
  std::vector<std::string> body = {"t", "0,0", " 3 ,S"};
  // X starts at 1 because 0 would read as a marker. With the feature header and the end marker the
  // file holds 3100 + 2 = 3102 records, over the station's limit but within the editor's.
  for (int i = 1; i <= 3100; ++i) body.push_back(std::to_string(i) + ",1");
  body.push_back(" 0,-1");
  body.push_back("0,Labels follow");
  for (int i = 0; i < 205; ++i) body.push_back("L" + std::to_string(i) + "LONGER_THAN_12,39,77,8");
  std::vector<std::string> l = kHeader;
  l.insert(l.end(), body.begin(), body.end());
  const std::string bytes = Lines(l);

  const StationMapResult s = ReadStationMap(bytes);
  // The labels exceed their limit as well, but the first problem met is the one reported.
  EXPECT_EQ(s.problem, ReadProblem::kTooManyRecords);
  EXPECT_EQ(s.map.Records().size(), kStationMaxRecords);
  ASSERT_EQ(s.map.Labels().size(), kStationMaxLabels);  // labels still read after the cut
  EXPECT_EQ(std::string(s.map.Labels()[0].name.View()), "L0LONGER_THA");

  const MapReadResult e = ReadMap(bytes);  // the editor holds it all but the 200th label on
  EXPECT_EQ(e.problem, ReadProblem::kTooManyLabels);
  EXPECT_EQ(e.map.records.size(), 3102u);
  const auto excess = StationLimitsExceeded(e.map);
  // Only the points are in excess: the editor read has already cut the 205 labels to 199, which is
  // exactly the station's limit.
  ASSERT_EQ(excess.size(), 1u);
  EXPECT_EQ(excess[0].what, "points");
  EXPECT_EQ(excess[0].count, 3102u);
}

TEST(MapFileTest, LineEndsAndEndOfFileMark) {
  std::string lf = AsciiMap();
  for (std::size_t p; (p = lf.find('\r')) != std::string::npos;) lf.erase(p, 1);
  EXPECT_EQ(ReadMap(lf).map, ReadMap(AsciiMap()).map);
  // The escape \x1a ends at "G", which is not a hex digit; text starting with A to F would be
  // absorbed into it.
  const std::string eof = AsciiMap() + "\x1aGARBAGE,1,2,3\r\n";
  EXPECT_EQ(ReadMap(eof).map.labels.size(), 3u);
}

}  // namespace
}  // namespace mapfile
