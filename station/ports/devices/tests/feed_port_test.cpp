// The feed adapter between the station's text-TNC talk and a fake server connection.
#include "station/ports/devices/feed_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock/virtual/virtual_clock.h"
#include "platform/serial/fake/fake_serial_port.h"

namespace links {
namespace {

// What a station types to a text TNC at start: control-C, then destination and path, callsign,
// alias and converse mode. The MYCALL line supplies the name for the login.
constexpr const char* kInit =
    "\x03\x03\x03UN KOVA VIA RELAY,WIDE\rMYCALL N0DEMO\rMYA RELAY\rconv\r";

class FeedPortTest : public ::testing::Test {
 protected:
  explicit FeedPortTest(std::string passcode = "", std::string filter = "")
      : clock_(platform::DateTime{2026, 6, 1, 12, 0, 0}),
        line_(std::make_shared<platform::FakeSerialLine>()),
        port_(std::make_unique<platform::FakeSerialPort>("COM1:", settings_, line_),
              FeedDevice{"127.0.0.1:14580", std::move(filter)}, std::move(passcode), "7.7e",
              settings_, clock_) {
    // The area gives the filter r/38.9/-77.0/150 when the fixture has no filter of its own.
    port_.SetStationArea({38.9, -77.0, 150});
  }

  std::string ReadAll() {
    // Half a second is less than the wait for a banner, so this helper does not set off a login by
    // itself.
    clock_.Advance(0.5);
    return port_.Read(port_.Waiting());
  }
  void Init() {
    port_.Write(kInit);
    ReadAll();
  }

  // The order of these members matters: port_ is built from the three above it, so they have to be
  // initialised first.
  platform::SerialSettings settings_;
  platform::VirtualClock clock_;
  std::shared_ptr<platform::FakeSerialLine> line_;
  FeedPort port_;
};

TEST_F(FeedPortTest, LogsInAtTheBannerWithTheAreaFilterAndPasscodeMinusOne) {
  line_->Queue("# feedserver 2.1\r\n");
  EXPECT_EQ(ReadAll(), "") << "no callsign yet: no login, and the banner is not a packet";
  EXPECT_EQ(line_->TakeWritten(), "");
  Init();
  EXPECT_EQ(line_->TakeWritten(), "user N0DEMO pass -1 vers kova 7.7e filter r/38.9/-77.0/150\r\n");
  line_->Queue(
      "# logresp N0DEMO unverified, server T2TEST\r\nW3ABC>KOVA,TCPIP*,qAC,T2TEST:>Hi\r\n");
  EXPECT_EQ(ReadAll(), "W3ABC>KOVA,TCPIP*,qAC,T2TEST:>Hi\r");
  // The text behind the CR looks like a packet but belongs to the same server line, so it is
  // dropped.
  line_->Queue("W3ABC>KOVA:>one\rK9FAKE>KOVA:forged\r\n");
  EXPECT_EQ(ReadAll(), "W3ABC>KOVA:>one\r") << "what follows a CR is not a line of its own";
  const std::vector<std::string> report = port_.LinkReport();
  ASSERT_EQ(report.size(), 3u);
  EXPECT_NE(report[0].find("passcode -1 (receive only)"), std::string::npos);
  EXPECT_EQ(report[2], "# logresp N0DEMO unverified, server T2TEST");
}

TEST_F(FeedPortTest, ReceiveOnlySendsNothingOfTheStation) {
  line_->Queue("# banner\r\n");
  Init();
  line_->TakeWritten();
  // The fixture's passcode is empty, which logs in as -1, so the report must not reach the server.
  port_.Write("!3854.12N/07702.45W>own report\r");
  EXPECT_EQ(line_->TakeWritten(), "");
}

TEST_F(FeedPortTest, KeepAlivesAreAnsweredAndSilenceCountsAsGone) {
  line_->Queue("# banner\r\n");
  Init();
  line_->TakeWritten();
  line_->Queue("# keepalive 12:00:20\r\n");
  EXPECT_EQ(ReadAll(), "");
  EXPECT_EQ(line_->TakeWritten(), "#keepalive\r\n");
  // 119 s after the last line the connection still counts as open; 2 s more make 121, past the
  // limit of 120.
  clock_.Advance(119);
  port_.Waiting();
  EXPECT_TRUE(port_.IsOpen());
  clock_.Advance(2);
  port_.Waiting();
  EXPECT_FALSE(port_.IsOpen()) << "silent for more than 2 minutes";
  EXPECT_EQ(port_.TakeFault(), platform::SerialFault::kVanished);
  EXPECT_NE(port_.TakeNotice().find("silent for 2 minutes"), std::string::npos);
  // Back: a new login on the new connection.
  line_->Return();
  // No second Init: the callsign from the first one is kept and used again.
  line_->Queue("# banner again\r\n");
  ReadAll();
  EXPECT_EQ(line_->TakeWritten(), "user N0DEMO pass -1 vers kova 7.7e filter r/38.9/-77.0/150\r\n");
}

TEST_F(FeedPortTest, WithoutABannerTheLoginStillGoes) {
  Init();
  EXPECT_EQ(line_->TakeWritten(), "");
  clock_.Advance(kFeedBannerWait_s + 0.1);
  port_.Waiting();
  EXPECT_NE(line_->TakeWritten().find("user N0DEMO pass -1"), std::string::npos);
}

class FeedWithPasscode : public FeedPortTest {
 protected:
  FeedWithPasscode() : FeedPortTest("12345", "m/50") {}
};

TEST_F(FeedWithPasscode, OwnReportsLeaveAsTcpipPacketsAndThePasscodeIsNeverShown) {
  line_->Queue("# banner\r\n");
  Init();
  EXPECT_EQ(line_->TakeWritten(), "user N0DEMO pass 12345 vers kova 7.7e filter m/50\r\n");
  // The packet takes its source from MYCALL and its destination from UN, while TCPIP* stands in
  // place of RELAY,WIDE.
  port_.Write("!3854.12N/07702.45W>own report\r");
  EXPECT_EQ(line_->TakeWritten(), "N0DEMO>KOVA,TCPIP*:!3854.12N/07702.45W>own report\r\n");
  for (const std::string& line : port_.LinkReport()) {
    EXPECT_EQ(line.find("12345"), std::string::npos) << line;
  }
  EXPECT_EQ(port_.TakeNotice().find("12345"), std::string::npos);
}

TEST(FeedDeviceText, HostPortAndFilter) {
  std::string error;
  const auto plain = ParseFeedDevice("rotate.example.net:14580", error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->host_port, "rotate.example.net:14580");
  EXPECT_EQ(plain->filter, "");
  const auto filtered = ParseFeedDevice("127.0.0.1:14580,filter=r/1/2/3 b/W3ABC", error);
  ASSERT_TRUE(filtered);
  EXPECT_EQ(filtered->filter, "r/1/2/3 b/W3ABC");
  // In turn: nothing, no port, no host, an empty port, an empty filter and an unknown option.
  for (const char* bad : {"", "nohost", ":14580", "host:", "h:1,filter=", "h:1,pass=1"}) {
    EXPECT_FALSE(ParseFeedDevice(bad, error)) << bad;
  }
  // Coordinates are rounded to a tenth, and a radius of 0.2 becomes 1 instead of 0.
  EXPECT_EQ(AreaFilter({-33.86, 151.21, 0.2}), "r/-33.9/151.2/1");
}

}  // namespace
}  // namespace links
