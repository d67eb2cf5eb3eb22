/*
 * Checks that a Mic-E packet, whose latitude and message bits sit in the destination address and
 * whose longitude, speed and course sit in the information field, is rewritten in place as a plain
 * position line. DecodeMicE gets the destination, the whole line, the offset just past the
 * header's colon, a tag and a time stamp. It returns the message code, status text and telemetry,
 * while the new text replaces everything after the header. Input that is not valid must leave the
 * line as it was.
 */
#include "station/decode/mic_e.h"

#include <gtest/gtest.h>

#include <string>

namespace station {
namespace {

// Takes the bytes as integers so that values above 127 can be written without a cast in each test.
std::string Info(std::initializer_list<int> bytes, std::string_view tail = "") {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  s += tail;
  return s;
}

// Longitude 72 15.50, SP 2, DC 32, SE 15 (speed 23, course 215), symbol ">".
const std::string kBody = Info({29, 72 + 28, 15 + 28, 50 + 28, 2 + 28, 32 + 28, 15 + 28, '>'});

// Plain digits in the first three places set all message bits, hence code 7. Speed is 2 * 10 + 32
// / 10 = 23, and course is 32 % 10 * 100 + 15 = 215.
TEST(MicE, SixDigitsSouthEastEmergency) {
  std::string line = "AB1CD>332564:" + kBody;
  const auto r = DecodeMicE("332564", line, 13, "MIC", "221530/");
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.message_code, 7);
  EXPECT_TRUE(r.Alarm());
  EXPECT_EQ(line, "AB1CD>332564:@221530/3325.64S/07215.50E>215/023/MIC/M7/EMERGENCY !!" +
                      std::string(24, ' '));
  EXPECT_TRUE(r.telemetry.empty());
}

// S, U, P, R, T and W stand for 3, 5, 0, 2, 4 and 7. The shifted fifth letter adds 100 degrees, so
// the same body gives 172 instead of 72.
TEST(MicE, ShiftedLettersNorthWestOffDutyKeepPositionWithComment) {
  std::string line = "AB1CD>SUPRTW:" + kBody + "Hello";
  const auto r = DecodeMicE("SUPRTW", line, 13, "MIC", "221530/");
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.message_code, 0);
  EXPECT_EQ(r.status_text, "Off duty....");
  EXPECT_FALSE(r.Alarm());
  EXPECT_EQ(line, "AB1CD>SUPRTW:@221530/3502.47N/17215.50W>215/023 Hello" + std::string(24, ' '));
}

TEST(MicE, PriorityWithCommentKeepsPositionAndTag) {
  // D1, D2 digits, D3 shifted: A=1, B=1, C=0 -> code 6.
  std::string line = "AB1CD>33R564:" + kBody + "help";
  const auto r = DecodeMicE("33R564", line, 13, "MIC", "221530z");
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.message_code, 6);
  EXPECT_TRUE(r.Alarm());
  EXPECT_EQ(line, "AB1CD>33R564:@221530z3325.64S/07215.50E>215/023 help/MIC/M6/PRIORITY...." +
                      std::string(24, ' '));
}

TEST(MicE, OldFormAndTelemetry) {
  std::string body = kBody;
  body[0] = 28;
  std::string line = "AB1CD>SUPRTW:" + body + Info({29, 'A', 'B', 'C', 200}, "tlm");
  const auto r = DecodeMicE("SUPRTW", line, 13, "OLD", "221530/");
  ASSERT_TRUE(r.valid);
  // The four bytes after the 29 become three-digit decimals, and the unused fifth value reads
  // "---".
  EXPECT_EQ(r.telemetry, "T#MIC,065,066,067,200,---");
  EXPECT_EQ(line, "AB1CD>SUPRTW:@221530/3502.47N/17215.50W>215/023 tlm" + std::string(24, ' '));

  std::string bare = "AB1CD>SUPRTW:" + body;
  ASSERT_TRUE(DecodeMicE("SUPRTW", bare, 13, "OLD", "221530/").valid);
  EXPECT_EQ(bare, "AB1CD>SUPRTW:@221530/3502.47N/17215.50W>215/023/OLD/M0/Off duty...." +
                      std::string(24, ' '));
}

TEST(MicE, OddInputIsNotAPosition) {
  struct Case {
    const char* name;
    std::string destination;
    std::string info;
  };
  const Case cases[] = {
      {"short destination", "3325", kBody},
      {"destination letter that is no shifted digit", "33A564", kBody},
      {"destination punctuation", "33,564", kBody},
      {"information field too short", "332564", kBody.substr(0, 7)},
      {"byte below 28", "332564", Info({29, 5, 43, 78, 30, 60, 43, '>'})},
      {"byte above 127", "332564", Info({29, 100, 200, 78, 30, 60, 43, '>'})},
      {"telemetry bytes missing", "332564", kBody + Info({29, 'A', 'B'})},
  };
  for (const auto& c : cases) {
    std::string line = "AB1CD>" + c.destination + ":" + c.info;
    const std::string before = line;
    // The destinations differ in length, so the offset is found anew for each case.
    const long header_end = static_cast<long>(line.find(':')) + 1;
    EXPECT_FALSE(DecodeMicE(c.destination, line, header_end, "MIC", "221530/").valid) << c.name;
    EXPECT_EQ(line, before) << c.name;
  }
}

}  // namespace
}  // namespace station
