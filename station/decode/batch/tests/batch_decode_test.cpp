#include "station/decode/batch/batch_decode.h"

#include <gtest/gtest.h>

#include "common/basic_string.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace station {
namespace {

std::string RunDecode(const std::vector<std::string>& args, const std::string& input,
                      int* code = nullptr) {
  platform::Options options;
  options.rest = args;
  std::istringstream in(input);
  std::ostringstream out, err;
  const int rc = RunDecodeCommand(options, in, out, err);
  if (code) *code = rc;
  return out.str() + err.str();
}

TEST(BatchDecode, SplitsOnCrLfAndCrLfKeepingOtherBytes) {
  std::string input = "a\rb\nc\r\nd\x01";
  input.push_back('\0');
  input += "e\n\nlast";
  std::string odd = "d\x01";
  odd.push_back('\0');
  odd += "e";
  const auto lines = SplitLines(input);
  const std::vector<std::string> expected = {"a", "b", "c", odd, "", "last"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(SplitLines("").empty());
}

// The input is read in pieces: wherever a piece ends (between CR and LF, inside a line, right
// after an end), the lines are the same as those of the whole input.
TEST(BatchDecode, LinesDoNotDependOnWherePiecesEnd) {
  const std::string input = "ab\r\ncd\r\refg\n\nh\r\n\r\ni\rj";
  const std::vector<std::string> whole = SplitLines(input);
  EXPECT_EQ(whole, (std::vector<std::string>{"ab", "cd", "", "efg", "", "h", "", "i", "j"}));
  for (std::size_t cut1 = 0; cut1 <= input.size(); ++cut1) {
    for (std::size_t cut2 = cut1; cut2 <= input.size(); ++cut2) {
      std::vector<std::string> lines;
      const auto take = [&lines](std::string_view line) { lines.emplace_back(line); };
      LineSplitter splitter;
      splitter.Feed(std::string_view(input).substr(0, cut1), take);
      splitter.Feed(std::string_view(input).substr(cut1, cut2 - cut1), take);
      splitter.Feed(std::string_view(input).substr(cut2), take);
      splitter.Finish(take);
      ASSERT_EQ(lines, whole) << "pieces end at " << cut1 << " and " << cut2;
    }
  }
}

// A line with no end for megabytes keeps only its first kMaxLineBytes, so memory stays bounded;
// the lines after it are whole.
TEST(BatchDecode, AnEndlessLineIsCut) {
  std::vector<std::string> lines;
  const auto take = [&lines](std::string_view line) { lines.emplace_back(line); };
  LineSplitter splitter;
  const std::string piece(64 * 1024, 'x');
  for (int i = 0; i < 40; ++i) splitter.Feed(piece, take);
  splitter.Feed("y\rnext", take);
  splitter.Finish(take);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), LineSplitter::kMaxLineBytes);
  EXPECT_EQ(lines[1], "next");
  EXPECT_EQ(RunDecode({"--decode", "--at", "2026-12-22 15:30:00"}, std::string(3 << 20, 'Z')),
            "Long\t-\t\n");
}

// Junk in front of a packet goes however much of it there is; half a megabyte of it is
// stripped in one step, not one character at a time.
TEST(BatchDecode, MuchLeadingJunkIsStrippedLikeLittle) {
  const std::vector<std::string> args = {"--decode", "--at", "2026-12-22 15:30:00"};
  const std::string packet = "AB1CD>KOVA:Monitoring 146.52\r";
  EXPECT_EQ(RunDecode(args, std::string(500000, 'x') + packet), RunDecode(args, "xx" + packet));
}

TEST(BatchDecode, OneOutputLinePerInputLine) {
  int code = -1;
  const std::string out = RunDecode({"--decode", "--at", "2026-12-22 15:30:00"},
                                    "cmd:\r\n"
                                    "AB1CD>KOVA:@092345z4903.50N/07201.75W>088/036 going home\r\n"
                                    "AB1CD>KOVA:Monitoring\n"
                                    "\xff\xfe>:::\r",
                                    &code);
  EXPECT_EQ(code, 0);
  const std::string record =
      common::PadRight("AB1CD     221530 @092345z4903.50N/07201.75W>088/036 going home", 80);
  EXPECT_EQ(out,
            "No>:\t-\t\n"
            "New:\t1\t" +
                record +
                "\n"
                "New:\t-\t\n"
                "No>:\t-\t\n");
}

// Other stations' NMEA sentences are decoded, not counted as not decoded: an RMC at once, a
// GGA at once and again with the course and speed of the VTG line after it; a bad checksum or
// a void fix gives no record.
TEST(BatchDecode, NmeaSentencesOfOtherStations) {
  const std::string out =
      RunDecode({"--decode", "--stats", "--at", "2026-12-22 15:30:40"},
                "AB1CD-9>GPS:$GPRMC,153000,A,4903.50,N,07201.75,W,010.0,090.0,221226,,*0A\n"
                "W3XYZ>GPS,WIDE2-1:$GPGGA,153010,3853.710,N,07702.180,W,1,08,0.9,120.5,M,,,,*02\n"
                "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\n"
                "K1BAD>GPS:$GPRMC,153000,A,4903.50,N,07201.75,W,010.0,090.0,221226,,*00\n"
                "N2VOID>GPS:$GPRMC,153000,V,4903.50,N,07201.75,W,010.0,090.0,221226,,*1D\n");
  const auto line = [](const std::string& label, int index, const std::string& record) {
    return label + "\t" + std::to_string(index) + "\t" + common::PadRight(record, 80) + "\n";
  };
  const std::string records =
      line("Add:", 1, "AB1CD-9   221530 @221530z4903.50N/07201.75W>090/010/KOVA/good RMC Fix") +
      line("Add:", 2,
           "W3XYZ     221530 @221530z3853.71N/07702.18W/GGA/NUL/KOVA/good GGA FIX/A=000395") +
      line("LN2:", 2,
           "W3XYZ     221530 @221530z3853.71N/07702.18W/054/005/KOVA/good GGA FIX/A=000395") +
      "Add:\t-\t\nAdd:\t-\t\n";
  EXPECT_EQ(out.substr(0, records.size()), records) << out;
  EXPECT_NE(out.find("NMEA second line\t1\t0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("remote NMEA\t4\t0\n"), std::string::npos) << out;
}

TEST(BatchDecode, TablesAtTheEnd) {
  const std::string out = RunDecode({"--decode", "--tables", "--at", "2026-12-22 15:30:00"},
                                    "AB1CD>KOVA,RELAY*:!4903.50N/07201.75W>hello\n");
  EXPECT_NE(out.find("P-LIST 1\n0\tNOCALL    221530 @221530/0000.00N/00000.00W/NewUser\n"
                     "1\tAB1CD     221530 !******/4903.50N/07201.75W>hello\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("LATEST 1\n0\tNOCALL    221530 @221530/KOVA 7.7e on line.\n"
                     "1\tAB1CD     221530 hello\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("PATHS 1\n1\t AB1CD>KOVA,RELAY*:\n"), std::string::npos) << out;
  EXPECT_NE(out.find("ALL 1\n1\tAB1CD     221530 hello\n"), std::string::npos) << out;
  EXPECT_NE(out.find("HEARD LOG 1\n0\t15\n1\t1\n"), std::string::npos) << out;
}

TEST(BatchDecode, BadArgumentsAndFiles) {
  int code = 0;
  RunDecode({"--decode", "--at", "yesterday"}, "", &code);
  EXPECT_EQ(code, 2);
  RunDecode({"--decode", "/nonexistent/kova/log.txt"}, "", &code);
  EXPECT_EQ(code, 2);
  RunDecode({"--decode", "--bogus"}, "", &code);
  EXPECT_EQ(code, 2);
}

TEST(BatchDecode, LoaderTakesTheStationsConfiguration) {
  platform::Options options;
  options.rest = {"--decode", "--at", "2026-12-22 15:30:00"};
  options.dir = "somewhere";
  std::istringstream in("W1AW>KOVA:!4903.50N/07201.75W>hello\n");
  std::ostringstream out, err;
  std::string seen_dir;
  RunDecodeCommand(options, in, out, err,
                   [&](const std::string& dir, DecodeStation& s, std::string&) {
                     seen_dir = dir;
                     s.SetOwnStation("W1AW");
                     return true;
                   });
  EXPECT_EQ(seen_dir, "somewhere");
  EXPECT_EQ(out.str(), "My:\t-\t\n");
}

TEST(BatchDecode, OnlyShortSlashArgumentsBeforeTheFileAreSwitches) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> switches;
  };
  const Case cases[] = {
      {{"--decode", "/GPS", "/tmp/x.log"}, {"/GPS"}},
      {{"--decode", "/tmp/GPS/x.log"}, {}},  // an absolute file name is the file
      {{"--decode", "/abs"}, {"/abs"}},
      {{"--decode", "x.log", "/GPS"}, {}},
      {{"--decode", "--at", "/AB", "/WX", "-"}, {"/WX"}},
      {{"/B", "--decode", "--stats", "/W1", "/mobile"}, {"/B", "/W1"}},
      {{"--decode", "/..", "/\\.."}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeSwitches(c.args), c.switches) << c.args.back();

  // The file after a switch is read; a switch after the file is refused, not taken as one.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kova_decode_abs_" + std::to_string(getpid()));
  std::ofstream(file) << "W1AW>KOVA:!4903.50N/07201.75W>hello\n";
  int code = -1;
  const std::string read = RunDecode({"--decode", "/GPS", file.string()}, "", &code);
  EXPECT_EQ(code, 0) << read;
  EXPECT_NE(read.find("W1AW"), std::string::npos) << read;
  RunDecode({"--decode", file.string(), "/GPS"}, "", &code);
  EXPECT_EQ(code, 2);
  std::filesystem::remove(file);
}

// A capture is decoded as it is: every destination is taken unless --station-filter asks for
// the station's own destination filter.
TEST(BatchDecode, OpenChannelUnlessTheStationFilterIsAsked) {
  const std::string line = "AB1CD>KITTY,TCPIP*,qAC,T2CAEAST:!4903.50N/07201.75W>hello\n";
  const std::string at = "2026-12-22 15:30:00";
  EXPECT_EQ(RunDecode({"--decode", "--at", at}, line).substr(0, 4), "New:");
  EXPECT_EQ(RunDecode({"--decode", "--station-filter", "--at", at}, line), "To?\t-\t\n");
}

// A mixed monitor log and the expected output with tables; KOVA_UPDATE_GOLDEN=1 (the
// kova_batch_decode_regenerate target) writes the expected file anew.
TEST(BatchDecode, GoldenMixedLog) {
  const char* source = std::getenv("KOVA_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "KOVA_SOURCE_DIR is not set (ctest sets it)";
  const std::string dir = std::string(source) + "/station/decode/batch/tests/data/";
  platform::Options options;
  options.rest = {"--decode", dir + "mixed.tnc", "--tables", "--at", "2026-12-22 15:30:00"};
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(RunDecodeCommand(options, in, out, err), 0) << err.str();
  if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(dir + "mixed.expected", std::ios::binary) << out.str();
  }
  std::ifstream expected_file(dir + "mixed.expected", std::ios::binary);
  ASSERT_TRUE(expected_file) << "missing mixed.expected";
  const std::string expected((std::istreambuf_iterator<char>(expected_file)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(out.str(), expected);
}

// The generated capture of every form of today's channel (make_todays_forms.py): each form is
// counted as decoded, its bad lines as not, and the whole output matches its golden file
// (KOVA_UPDATE_GOLDEN=1 writes it anew).
TEST(BatchDecode, EveryFormOfTodaysChannelIsDecoded) {
  const char* source = std::getenv("KOVA_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "KOVA_SOURCE_DIR is not set (ctest sets it)";
  const std::string dir = std::string(source) + "/station/decode/batch/tests/data/";
  const std::string out = RunDecode(
      {"--decode", dir + "todays_forms.tnc", "--stats", "--at", "2026-12-22 15:30:00"}, "");
  const auto count = [&](const std::string& kind) {
    const std::size_t at = out.find("\n" + kind + "\t");
    return at == std::string::npos
               ? std::string("missing")
               : out.substr(at + kind.size() + 2, out.find('\n', at + 1) - at - kind.size() - 2);
  };
  const std::pair<const char*, const char*> kinds[] = {
      {"position (=)", "6\t1"},
      {"position (today's)", "18\t0"},
      {"compressed position", "6\t0"},
      {"overlay table", "6\t0"},
      {"position ambiguity", "6\t0"},
      {"object (;)", "6\t1"},
      {"item", "3\t1"},
      {"Mic-E (current)", "6\t1"},
      {"precision extension", "3\t0"},
      {"comment telemetry", "3\t0"},
      {"third-party", "3\t0"},
      {"capabilities", "3\t0"},
      {"grid status", "3\t0"},
      {"weather (network)", "3\t0"},
      {"NMEA talker", "3\t0"},
  };
  for (const auto& [kind, decoded] : kinds) EXPECT_EQ(count(kind), decoded) << kind;
  if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(dir + "todays_forms.expected", std::ios::binary) << out;
  }
  std::ifstream expected_file(dir + "todays_forms.expected", std::ios::binary);
  ASSERT_TRUE(expected_file) << "missing todays_forms.expected";
  const std::string expected((std::istreambuf_iterator<char>(expected_file)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(out, expected);
}

// --stats adds the counts after the output it leaves as it was: each label once, and the report
// kinds of the capture, those whose part a batch station has not got as not decoded.
TEST(BatchDecode, StatsAfterTheUnchangedOutput) {
  const char* source = std::getenv("KOVA_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "KOVA_SOURCE_DIR is not set (ctest sets it)";
  const std::string file = std::string(source) + "/station/decode/batch/tests/data/mixed.tnc";
  const std::string plain = RunDecode({"--decode", file, "--at", "2026-12-22 15:30:00"}, "");
  const std::string counted =
      RunDecode({"--decode", file, "--stats", "--at", "2026-12-22 15:30:00"}, "");
  ASSERT_EQ(counted.substr(0, plain.size()), plain);
  EXPECT_EQ(counted.substr(plain.size()),
            "LABELS 9\n"
            "BCN:\t1\n"
            "Hrd:\t1\n"
            "ID: \t1\n"
            "KOV\t1\n"
            "Msg:\t1\n"
            "My:\t1\n"
            "New:\t9\n"
            "No>:\t3\n"
            "Pos:\t6\n"
            "REPORTS 9\tdecoded\tnot decoded\n"
            "LATEST page\t0\t9\n"
            "Mic-E\t2\t0\n"
            "beacon\t10\t0\n"
            "connect notice\t0\t1\n"
            "identification\t1\t0\n"
            "message\t0\t1\n"
            "position\t11\t0\n"
            "query\t0\t1\n"
            "weather alarm\t0\t1\n");
}

}  // namespace
}  // namespace station
