/*
 * Checks the way between KISS bytes on the wire and monitor lines in both directions. Frames are
 * built by hand with Addr or by EncodeUiFrame, wrapped by KissEncode, taken apart by KissDecoder
 * and turned into text by MonitorLine or MonitorLineOf. Hand-built bytes serve for frames with bad
 * addresses or broken escapes. MonitorLineOf also keeps the counts, and the tests hold it to
 * counting a rejected frame once.
 */
#include "station/ports/devices/kiss_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace links {
namespace {

using namespace std::string_literals;

// One address field entry as it is on the air: six shifted characters and the SSID byte.
std::string Addr(std::string_view call, int ssid, bool high, bool last) {
  std::string out;
  for (std::size_t i = 0; i < 6; ++i) {
    const char c = i < call.size() ? call[i] : ' ';
    out += static_cast<char>(static_cast<unsigned char>(c) << 1);
  }
  // The top bit is the repeated or command mark, the lowest ends the address field, and the SSID
  // sits in between: for SSID 9 on the last address 0x60 | 0x12 | 1 gives 0x73.
  out += static_cast<char>(0x60 | (ssid << 1) | (high ? 0x80 : 0) | (last ? 1 : 0));
  return out;
}

// AX.25 puts the destination before the source, the other way round from the monitor line.
const std::string kUiHeader = Addr("KOVA", 0, true, false) + Addr("W3ABC", 9, false, true);
// 0x03 is the control byte of a UI frame and 0xF0 the PID for no layer 3 protocol.
const std::string kUi = kUiHeader + "\x03\xF0" + "!3854.12N/07702.45W>";

std::vector<KissFrame> Decode(std::string_view bytes) {
  KissDecoder decoder;
  std::vector<KissFrame> out;
  decoder.Feed(bytes, out);
  return out;
}

TEST(KissFraming, EscapesAtEveryPositionSurviveAnySplit) {
  // These are FEND and FESC, the two bytes KISS has to escape inside a frame.
  for (const unsigned char special : {0xC0, 0xDB}) {
    for (std::size_t at = 0; at <= kUi.size(); ++at) {
      std::string payload = kUi;
      payload.insert(at, 1, static_cast<char>(special));
      const std::string wire = KissEncode(payload, 1);
      // No FEND inside the frame, only at its ends.
      EXPECT_EQ(wire.find('\xC0', 1), wire.size() - 1) << "at " << at;
      // The cut runs through the whole wire, so it also falls between FESC and the byte after it;
      // the decoder has to carry that state from one Feed to the next.
      for (std::size_t cut = 0; cut <= wire.size(); ++cut) {
        KissDecoder decoder;
        std::vector<KissFrame> frames;
        decoder.Feed(wire.substr(0, cut), frames);
        decoder.Feed(wire.substr(cut), frames);
        ASSERT_EQ(frames.size(), 1u) << "at " << at << " cut " << cut;
        EXPECT_EQ(frames[0].payload, payload);
        EXPECT_EQ(frames[0].port, 1);
        EXPECT_EQ(frames[0].command, 0);
        EXPECT_FALSE(frames[0].fault);
      }
    }
  }
}

TEST(KissFraming, NoiseEmptyFramesAndBackToBackFrames) {
  // Bytes before the first FEND are dropped, and the extra FENDs enclose nothing, so they yield no
  // frame.
  const std::string wire = "noise" + KissEncode("a") + "\xC0\xC0" + KissEncode("b");
  const std::vector<KissFrame> frames = Decode(wire);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].payload, "a");
  EXPECT_EQ(frames[1].payload, "b");
}

TEST(Ax25Addresses, SsidsAndRepeatedBitsBothWays) {
  for (int ssid = 0; ssid <= 15; ++ssid) {
    UiFrame frame;
    frame.source = {"N0CALL", ssid, false};
    frame.destination = {"KOVA", 15 - ssid, false};
    // Even SSIDs set the repeated bit on the first digipeater and odd ones leave it clear, so both
    // values go through the round trip.
    frame.digipeaters = {{"WIDE1", ssid % 3, ssid % 2 == 0}, {"RELAY", 0, false}};
    frame.info = ">status";
    const std::optional<std::string> bytes = EncodeUiFrame(frame);
    ASSERT_TRUE(bytes);
    const DecodedAx25 back = DecodeAx25(*bytes);
    ASSERT_EQ(back.kind, DecodedAx25::Kind::kUi) << ssid;
    EXPECT_EQ(back.frame.source.ssid, ssid);
    EXPECT_EQ(back.frame.destination.ssid, 15 - ssid);
    EXPECT_EQ(back.frame.digipeaters[0].repeated, ssid % 2 == 0);
    const std::string src = ssid == 0 ? "N0CALL" : "N0CALL-" + std::to_string(ssid);
    const std::string dst = ssid == 15 ? "KOVA" : "KOVA-" + std::to_string(15 - ssid);
    const std::string wide = ssid % 3 == 0 ? "WIDE1" : "WIDE1-" + std::to_string(ssid % 3);
    EXPECT_EQ(MonitorLine(back.frame),
              src + ">" + dst + "," + wide + (ssid % 2 == 0 ? "*" : "") + ",RELAY:>status");
  }
}

TEST(Ax25Addresses, StarAfterTheLastRepeatedDigipeater) {
  struct Case {
    std::vector<bool> repeated;
    std::string header;
  };
  // The star marks the last digipeater that repeated the packet; the ones before it are implied,
  // so two set bits still give one star.
  const Case cases[] = {
      {{}, "W3ABC>KOVA"},
      {{false, false}, "W3ABC>KOVA,D1,D2"},
      {{true, false}, "W3ABC>KOVA,D1*,D2"},
      {{true, true}, "W3ABC>KOVA,D1,D2*"},
      {{true, true, true, true, true, true, true, false}, "W3ABC>KOVA,D1,D2,D3,D4,D5,D6,D7*,D8"},
  };
  for (const Case& c : cases) {
    UiFrame frame{{"KOVA", 0, false}, {"W3ABC", 0, false}, {}, "x"};
    for (std::size_t i = 0; i < c.repeated.size(); ++i) {
      frame.digipeaters.push_back({"D" + std::to_string(i + 1), 0, c.repeated[i]});
    }
    const DecodedAx25 back = DecodeAx25(*EncodeUiFrame(frame));
    ASSERT_EQ(back.kind, DecodedAx25::Kind::kUi);
    EXPECT_EQ(MonitorLine(back.frame), c.header + ":x");
    // And the play-file form turns back into the same frame bits.
    const std::optional<UiFrame> parsed = ParseMonitorLine(c.header + ":x");
    ASSERT_TRUE(parsed) << c.header;
    EXPECT_EQ(MonitorLine(*parsed), c.header + ":x");
  }
}

TEST(Ax25Addresses, ZeroToEightDigipeatersAndNoMore) {
  for (std::size_t n = 0; n <= 9; ++n) {
    UiFrame frame{{"KOVA", 0, false}, {"W3ABC", 0, false}, {}, "hi"};
    for (std::size_t i = 0; i < n; ++i) frame.digipeaters.push_back({"WIDE", 0, false});
    const std::optional<std::string> bytes = EncodeUiFrame(frame);
    if (n > kMaxDigipeaters) {
      EXPECT_FALSE(bytes);
      continue;
    }
    ASSERT_TRUE(bytes);
    // Seven bytes for each address, two for control and PID, two for "hi": with eight digipeaters
    // 7 * 10 + 4 = 74.
    EXPECT_EQ(bytes->size(), 7 * (2 + n) + 2 + 2);
    const DecodedAx25 back = DecodeAx25(*bytes);
    ASSERT_EQ(back.kind, DecodedAx25::Kind::kUi);
    EXPECT_EQ(back.frame.digipeaters.size(), n);
    EXPECT_EQ(back.frame.info, "hi");
  }
}

TEST(Ax25Addresses, TextThatIsNoCallsign) {
  // TOOLONG7 has eight characters, where a callsign has room for six, and 16 is one past the
  // highest SSID.
  for (const char* text : {"", "-1", "TOOLONG7", "W3ABC-16", "W3ABC-", "W3 BC", "W3ABC-1x"}) {
    EXPECT_FALSE(ParseAddress(text)) << text;
  }
  EXPECT_EQ(AddressText(*ParseAddress("n0call-07")), "N0CALL-7");
  EXPECT_FALSE(ParseMonitorLine("W3ABC>KOVA,TOOLONGHOP:x"));
  EXPECT_FALSE(ParseMonitorLine("no header here"));
}

TEST(Ax25Frames, MalformedFramesAreCountedNeverDecoded) {
  // Ten addresses are the most a frame can hold: destination, source and eight digipeaters.
  std::string ten;  // ten addresses, none with the end bit
  for (int i = 0; i < 10; ++i) ten += Addr("WIDE", 0, false, false);
  struct Case {
    const char* name;
    std::string wire;
    FrameFault fault;
  };
  // The s suffix on "\xC0\x00" is needed, as a plain literal would end at its zero byte and lose
  // the command byte. 0x97 is a shifted K, 0x96, with the end bit set too early. In the last two
  // rows 0xDB is followed by neither 0xDC nor 0xDD, the two bytes KISS allows there.
  const Case cases[] = {
      {"lower-case call",
       KissEncode(Addr("kova", 0, true, false) + Addr("W3ABC", 0, false, true) + "\x03\xF0x"),
       FrameFault::kBadAddress},
      {"blank inside a call",
       KissEncode(Addr("KO VA", 0, true, false) + Addr("W3ABC", 0, false, true) + "\x03\xF0x"),
       FrameFault::kBadAddress},
      {"empty call",
       KissEncode(Addr("", 0, true, false) + Addr("W3ABC", 0, false, true) + "\x03\xF0x"),
       FrameFault::kBadAddress},
      {"end bit on the destination", KissEncode(Addr("KOVA", 0, true, true) + "\x03\xF0x"),
       FrameFault::kBadAddress},
      {"end bit inside the characters",
       KissEncode(std::string("\x97") + Addr("KOVA", 0, true, false).substr(1) +
                  Addr("W3ABC", 0, false, true) + "\x03\xF0x"),
       FrameFault::kBadAddress},
      {"no end of address within 10", KissEncode(ten + "\x03\xF0x"), FrameFault::kNoAddressEnd},
      {"cut inside the address field", KissEncode(kUiHeader.substr(0, 10)), FrameFault::kTruncated},
      {"no control and PID", KissEncode(kUiHeader), FrameFault::kTruncated},
      {"control but no PID", KissEncode(kUiHeader + "\x03"), FrameFault::kTruncated},
      {"info of 257 bytes", KissEncode(kUiHeader + "\x03\xF0" + std::string(257, 'x')),
       FrameFault::kTooLong},
      {"longer than any frame", "\xC0" + std::string(kMaxFrameBytes + 5, 'x') + "\xC0",
       FrameFault::kTooLong},
      {"escape of a plain byte", "\xC0\x00"s + kUi.substr(0, 5) + "\xDB\x41" + "\xC0",
       FrameFault::kBadEscape},
      {"escape before the end", "\xC0\x00"s + kUi + "\xDB\xC0", FrameFault::kBadEscape},
  };
  for (const Case& c : cases) {
    const std::vector<KissFrame> frames = Decode(c.wire);
    ASSERT_EQ(frames.size(), 1u) << c.name;
    // Fresh counts for each case: one of the expected kind and a total of one show that no other
    // kind was counted.
    FrameCounts counts;
    EXPECT_FALSE(MonitorLineOf(frames[0], counts)) << c.name;
    EXPECT_EQ(counts.malformed[static_cast<int>(c.fault)], 1) << c.name;
    EXPECT_EQ(counts.MalformedTotal(), 1) << c.name;
    EXPECT_EQ(counts.ui_frames, 0) << c.name;
  }
}

TEST(Ax25Frames, OtherKindsAreIgnoredAndUiWithPollPasses) {
  struct Case {
    const char* name;
    std::string wire;
    bool heard;
  };
  // 0x13 is the UI control byte 0x03 with the poll bit 0x10. In the KISS command byte the high
  // half is the port and the low half the command, so 0x01 is a setting and 0x10 is data on port
  // 1.
  const Case cases[] = {
      {"UI frame", KissEncode(kUi), true},
      {"UI with the poll bit", KissEncode(kUiHeader + "\x13\xF0x"), true},
      {"connect request", KissEncode(kUiHeader + "\x3F"), false},
      {"another protocol", KissEncode(kUiHeader + "\x03\xCFx"), false},
      {"a KISS setting, not data", "\xC0\x01\x32\xC0", false},
      {"data on the second radio port", "\xC0\x10" + kUi + "\xC0", true},
  };
  for (const Case& c : cases) {
    const std::vector<KissFrame> frames = Decode(c.wire);
    ASSERT_EQ(frames.size(), 1u) << c.name;
    FrameCounts counts;
    EXPECT_EQ(MonitorLineOf(frames[0], counts).has_value(), c.heard) << c.name;
    EXPECT_EQ(counts.MalformedTotal(), 0) << c.name;
    EXPECT_EQ(counts.ignored, c.heard ? 0 : 1) << c.name;
  }
}

TEST(Ax25Frames, TheMonitorLineEndsAtALineBreakInTheInfo) {
  // Without the cut at the CR, the rest of the info could pass for a second monitor line.
  UiFrame frame{{"KOVA", 0, false}, {"W3ABC", 0, false}, {}, "first\rK9FAKE>KOVA:forged"};
  EXPECT_EQ(MonitorLine(frame), "W3ABC>KOVA:first");
}

TEST(Ax25Frames, CountsReadAsOneLine) {
  FrameCounts counts;
  counts.ui_frames = 12;
  counts.sent = 3;
  // Counted in the other order than the summary prints them; kinds with a zero count are left out
  // of it.
  counts.Count(FrameFault::kBadEscape);
  counts.Count(FrameFault::kTruncated);
  EXPECT_EQ(counts.Summary(),
            "KISS: 12 frames heard, 3 sent, 0 ignored, 2 malformed (truncated 1, bad escape 1)");
}

}  // namespace
}  // namespace links
