// The KISS adapter between the station's text-TNC talk and a fake KISS line.
#include "station/ports/devices/kiss_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock/virtual/virtual_clock.h"
#include "platform/serial/fake/fake_serial_port.h"

namespace links {
namespace {

using namespace std::string_literals;

class KissPortTest : public ::testing::Test {
 protected:
  KissPortTest()
      : clock_(platform::DateTime{2026, 6, 1, 12, 0, 0}),
        line_(std::make_shared<platform::FakeSerialLine>()),
        port_(std::make_unique<platform::FakeSerialPort>("COM1:", settings_, line_), "kiss",
              settings_, clock_) {}

  // What the station reads after the adapter has had time to answer.
  std::string ReadAll() {
    clock_.Advance(2);
    return port_.Read(port_.Waiting());
  }

  // The UI frames the adapter put on the KISS line, as monitor lines.
  std::vector<std::string> Sent() {
    KissDecoder decoder;
    std::vector<KissFrame> frames;
    decoder.Feed(line_->TakeWritten(), frames);
    std::vector<std::string> out;
    FrameCounts counts;
    for (const KissFrame& f : frames) {
      EXPECT_EQ(f.port, 0);
      if (auto line = MonitorLineOf(f, counts)) out.push_back(*line);
    }
    EXPECT_EQ(counts.MalformedTotal(), 0);
    return out;
  }

  platform::SerialSettings settings_;
  platform::VirtualClock clock_;
  std::shared_ptr<platform::FakeSerialLine> line_;
  KissTncPort port_;
};

TEST_F(KissPortTest, TakesTheCommandsAndSendsConverseLinesAsUiFrames) {
  port_.Write("\x03\x03\x03");
  port_.Write("UN KOVA VIA RELAY,WIDE2-2\rMYCALL N0DEMO-7\rMYA RELAY\rconv\r");
  const std::string replies = ReadAll();
  EXPECT_NE(replies.find("cmd:"), std::string::npos);
  EXPECT_NE(replies.find("MYCALL was NOCALL"), std::string::npos);
  EXPECT_TRUE(Sent().empty()) << "commands never reach the air";

  port_.Write("!3854.12N/07702.45W>Hello\r");
  port_.Write("|A>status on the VHF port\r");
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"N0DEMO-7>KOVA,RELAY,WIDE2-2:!3854.12N/07702.45W>Hello",
                                      "N0DEMO-7>KOVA,RELAY,WIDE2-2:>status on the VHF port"}));
  EXPECT_EQ(port_.Counts().sent, 2);
  // A dual-port set-up's HF prefix sends on the TNC's second radio port.
  port_.Write("~a>on HF\r|A");
  KissDecoder decoder;
  std::vector<KissFrame> frames;
  decoder.Feed(line_->TakeWritten(), frames);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].port, 1);
  // Control-C in the middle of converse goes back to the prompt, as a text TNC does.
  port_.Write("\x03");
  EXPECT_TRUE(port_.Engine().InCommandMode());
}

TEST_F(KissPortTest, HeardFramesBecomeMonitorLinesAndBrokenOnesAreCounted) {
  UiFrame frame{{"KOVA", 0, false},
                {"W3ABC", 9, false},
                {{"WIDE1", 1, true}, {"WIDE2", 1, false}},
                ">Hello\xC0 with a FEND"};
  line_->Queue(KissEncode(*EncodeUiFrame(frame)));
  line_->Queue("\xC0\x00\x01\x02\xC0"s);  // truncated
  line_->Queue("\xC0\x00\xDB\x41\xC0"s);  // bad escape
  line_->Queue("\xC0\x06\x01\xC0");       // a KISS setting echoed: ignored
  EXPECT_EQ(ReadAll(), "W3ABC-9>KOVA,WIDE1-1*,WIDE2-1:>Hello\xC0 with a FEND\r");
  EXPECT_EQ(port_.Counts().ui_frames, 1);
  EXPECT_EQ(port_.Counts().MalformedTotal(), 2);
  EXPECT_EQ(port_.Counts().ignored, 1);
  EXPECT_EQ(port_.LinkReport().at(0),
            "KISS: 1 frames heard, 0 sent, 1 ignored, 2 malformed (truncated 1, bad escape 1)");
}

TEST_F(KissPortTest, HalfAFrameOfALostConnectionDoesNotJoinTheNext) {
  UiFrame frame{{"KOVA", 0, false}, {"W3ABC", 0, false}, {}, ">one"};
  const std::string wire = KissEncode(*EncodeUiFrame(frame));
  line_->Queue(wire.substr(0, wire.size() / 2));
  EXPECT_EQ(ReadAll(), "");
  line_->Vanish();
  EXPECT_EQ(port_.TakeFault(), platform::SerialFault::kVanished);
  line_->Return();
  line_->Queue(wire.substr(1));  // the new connection starts without the opening FEND
  line_->Queue(wire);
  EXPECT_EQ(ReadAll(), "W3ABC>KOVA:>one\r");
  EXPECT_EQ(port_.Counts().MalformedTotal(), 0);
}

TEST_F(KissPortTest, AMycallAx25CannotCarryIsCountedAndSaid) {
  port_.Write("\x03MYCALL TOOLONGCALL\rconv\r>text\r");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(port_.Counts().unsendable, 1);
  EXPECT_NE(port_.TakeNotice().find("cannot send as TOOLONGCALL>CQ"), std::string::npos);
}

}  // namespace
}  // namespace links
