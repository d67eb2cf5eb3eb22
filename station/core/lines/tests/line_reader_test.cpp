// The line reader's edge cases on a fake port and a clock that moves only when it idles.
#include "station/core/lines/line_reader.h"

#include <string>

#include <gtest/gtest.h>

#include "station/core/screen/testing/fake_platform.h"

namespace station {
namespace {

using testing::FakeClock;
using testing::FakeSerialPort;

// A port that delivers its bytes in chunks, one chunk per Waiting() call that finds it.
class DrippingPort : public FakeSerialPort {
 public:
  std::vector<std::string> chunks;
  std::size_t Waiting() override {
    if (incoming.empty() && !chunks.empty()) {
      incoming = chunks.front();
      chunks.erase(chunks.begin());
    }
    return incoming.size();
  }
};

TEST(ReadPortLine, CutsAtTheCarriageReturnAndKeepsTheRest) {
  FakeClock clock;
  FakeSerialPort port;
  port.incoming = "N0CALL>APRS:!first\r\nN0CALL>APRS:sec";
  std::string partial;
  EXPECT_EQ(ReadPortLine(port, clock, partial, 1.0), "N0CALL>APRS:!first");
  EXPECT_EQ(partial, "\nN0CALL>APRS:sec");
  // The line feed after the carriage return is a leading control character of the next line.
  port.incoming = "ond\r";
  EXPECT_EQ(ReadPortLine(port, clock, partial, 1.0), "N0CALL>APRS:second");
  EXPECT_EQ(partial, "");
}

TEST(ReadPortLine, TimeoutDeliversThePartialLine) {
  FakeClock clock;
  FakeSerialPort port;
  port.incoming = "no end in sight";
  std::string partial;
  const double start = clock.now_s;
  EXPECT_EQ(ReadPortLine(port, clock, partial, 1.0), "no end in sight");
  EXPECT_GT(clock.now_s - start, 1.0);
  EXPECT_LT(clock.now_s - start, 1.1);
  EXPECT_EQ(partial, "");
}

TEST(ReadPortLine, LeadingControlCharactersButNotStx) {
  FakeClock clock;
  FakeSerialPort port;
  std::string partial;
  port.incoming = std::string("\n\x01\x7f") + "DEL stays\r";
  EXPECT_EQ(ReadPortLine(port, clock, partial, 1.0),
            "\x7f"
            "DEL stays");
  port.incoming = std::string("\n\x02") + "$ARNAV\r";
  EXPECT_EQ(ReadPortLine(port, clock, partial, 1.0), "\x02$ARNAV");
  port.incoming = std::string("\r\n\x03\x02\x01") + "x\r";
  EXPECT_EQ(ReadPortLine(port, clock, partial, 1.0), "");
  EXPECT_EQ(ReadPortLine(port, clock, partial, 1.0), "\x02\x01x");
}

TEST(ReadPortLine, LineArrivingInPiecesIsJoined) {
  FakeClock clock;
  DrippingPort port;
  port.chunks = {"N0CA", "LL>AP", "RS:>st", "atus\rnext"};
  std::string partial;
  EXPECT_EQ(ReadPortLine(port, clock, partial, 1.0), "N0CALL>APRS:>status");
  EXPECT_EQ(partial, "next");
}

TEST(ReadRawPortLine, KeepsLeadingControls) {
  FakeClock clock;
  FakeSerialPort port;
  port.incoming = "\n$GPGGA,1\r";
  std::string partial;
  EXPECT_EQ(ReadRawPortLine(port, clock, partial, 1.0), "\n$GPGGA,1");
}

}  // namespace
}  // namespace station
