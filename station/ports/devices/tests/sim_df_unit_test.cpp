/*
 * Checks a simulated direction-finding unit in three layers: the parsing of its device text, the
 * bytes each kind of unit sends for a reading, and a whole port fed from a readings file. The port
 * takes its file through a callback and its time from a StepClock, so no disk or real waiting is
 * involved. Readings become due as the test moves now_s forward and go round in file order.
 */
#include "station/ports/devices/sim_df_unit.h"

#include <gtest/gtest.h>

#include <string>

#include "station/ports/devices/testing/step_clock.h"

namespace tncsim {
namespace {

using testing::StepClock;
constexpr double kStart_s = 100;

TEST(SimDfUnit, DeviceText) {
  std::string error;
  auto d = ParseSimDfDevice("DF.TXT,q9dfx,every=0.5", error);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->readings_file, "DF.TXT");
  EXPECT_EQ(d->kind, DfUnitKind::kQ9dfx);
  EXPECT_EQ(d->every_s, 0.5);
  // With no kind named the unit is a Doppler; the period must be a whole, positive number, so both
  // 0 and the trailing x are refused.
  EXPECT_EQ(ParseSimDfDevice("DF.TXT", error)->kind, DfUnitKind::kDoppler);
  EXPECT_EQ(ParseSimDfDevice("DF.TXT,dfjr", error)->kind, DfUnitKind::kDfjr);
  EXPECT_FALSE(ParseSimDfDevice("DF.TXT,every=0", error));
  EXPECT_FALSE(ParseSimDfDevice("DF.TXT,every=1x", error));
  EXPECT_FALSE(ParseSimDfDevice("DF.TXT,loud", error));
  EXPECT_NE(error.find("loud"), std::string::npos);
  EXPECT_FALSE(ParseSimDfDevice("", error));
}

TEST(SimDfUnit, EachUnitsForm) {
  struct Case {
    DfUnitKind kind;
    const char* reading;
    const char* bytes;
  };
  // The one-letter form has sixteen steps of 22.5 degrees from '@': 90 is step 4, 'D'; -90 wraps
  // to 270, step 12, 'L'; 350 rounds to step 16, which is '@' again. Text that is no number goes
  // out untouched, without an added line end.
  const Case cases[] = {
      {DfUnitKind::kDoppler, "40", "%040\r\n"},
      {DfUnitKind::kDoppler, "360", "%360\r\n"},
      {DfUnitKind::kDfjr, "123", "%123 8\r\n"},
      {DfUnitKind::kQ9dfx, "0", "@"},
      {DfUnitKind::kQ9dfx, "90", "D"},
      {DfUnitKind::kQ9dfx, "350", "@"},
      {DfUnitKind::kQ9dfx, "-90", "L"},
      {DfUnitKind::kDoppler, "%999 garbage", "%999 garbage"},
  };
  for (const Case& c : cases) EXPECT_EQ(DfUnitBytes(c.kind, c.reading), c.bytes) << c.reading;
}

TEST(SimDfUnit, ReadingsInTurnOneEachPeriod) {
  StepClock clock(kStart_s);
  std::string error;
  auto port = MakeSimDfPort(
      "COM2:", "DF.TXT,every=2", clock,
      [](const std::string&) { return std::optional<std::string>("; two\n40\n51\n"); }, error);
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Read(100), "%040\r\n");
  EXPECT_EQ(port->Waiting(), 0u);
  clock.now_s += 2;
  EXPECT_EQ(port->Read(100), "%051\r\n");
  clock.now_s += 6;  // three periods unread
  EXPECT_EQ(port->Read(100), "%040\r\n%051\r\n%040\r\n");
  EXPECT_FALSE(MakeSimDfPort(
      "COM2:", "DF.TXT", clock, [](const std::string&) { return std::optional<std::string>(); },
      error));
  EXPECT_NE(error.find("DF.TXT"), std::string::npos);
}

}  // namespace
}  // namespace tncsim
