/*
 * Checks a simulated weather station in its two manners of talking, on a stepped clock. The
 * Ultimeter form sends a record by itself each period and starts again after the last, while the
 * Davis form keeps quiet until it is sent a LOOP command. Records come from text in which comments
 * are skipped and \x escapes stand for raw bytes.
 */
#include "station/ports/devices/sim_weather_station.h"

#include <gtest/gtest.h>

#include <string>

#include "station/ports/devices/testing/step_clock.h"

namespace tncsim {
namespace {

using testing::StepClock;
constexpr double kStart_s = 100;

TEST(SimWeatherStation, DeviceText) {
  std::string error;
  auto d = ParseSimWeatherDevice("WX.TXT,davis,every=5", error);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->records_file, "WX.TXT");
  EXPECT_TRUE(d->davis);
  EXPECT_EQ(d->every_s, 5);
  EXPECT_FALSE(ParseSimWeatherDevice("WX.TXT,every=0", error));
  EXPECT_FALSE(ParseSimWeatherDevice("WX.TXT,fast", error));
  EXPECT_NE(error.find("fast"), std::string::npos);
  EXPECT_FALSE(ParseSimWeatherDevice("", error));
}

TEST(SimWeatherStation, UltimeterSendsOneRecordEachPeriodInTurn) {
  StepClock clock(kStart_s);
  // The braces give the records file, the Davis switch and the period in seconds.
  SimWeatherPort port("COM2:", clock, {"WX", false, 2},
                      ParseWeatherRecords("; two records\n#4647800000000\n#4007800000000\n"));
  // The first record is due at once, not after a period; each goes out between an LF and a CR.
  EXPECT_EQ(port.Read(100), "\n#4647800000000\r");
  EXPECT_EQ(port.Waiting(), 0u);
  clock.Wait(2);
  EXPECT_EQ(port.Read(100), "\n#4007800000000\r");
  clock.Wait(2);
  EXPECT_EQ(port.Read(100), "\n#4647800000000\r");
}

TEST(SimWeatherStation, DavisAnswersLoopWithItsBinaryRecord) {
  StepClock clock(kStart_s);
  SimWeatherPort port("COM2:", clock, {"WX", true, 2}, ParseWeatherRecords("\\x01\\xFF\\x00AB\n"));
  EXPECT_EQ(port.Waiting(), 0u);
  // The command arrives in two writes and must still be recognised, as serial input may be cut
  // anywhere.
  port.Write("LO");
  port.Write(std::string("OP\xff\xff\r"));
  // The length is given because the record holds a zero byte: two leading bytes, then the record's
  // five.
  EXPECT_EQ(port.Read(100), std::string("\x06\x01\x01\xff\x00"
                                        "AB",
                                        7));
  EXPECT_EQ(port.Written(), "LOOP\xff\xff\r");
}

TEST(SimWeatherStation, SilentDavisNeverAnswers) {
  StepClock clock(kStart_s);
  SimWeatherPort port("COM2:", clock, {"WX", true, 2}, {});
  port.Write("LOOP\xff\xff\r");
  EXPECT_EQ(port.Waiting(), 0u);
}

}  // namespace
}  // namespace tncsim
