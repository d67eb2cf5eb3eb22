/*
 * Checks how DF and PHG fields are read back out of a stored record. Rec builds a record with a
 * chosen symbol and text, and the readers judge the text from column 45 together with that symbol.
 */
#include "station/df/df_fields.h"

#include <gtest/gtest.h>

namespace station {
namespace {

// The position text fills columns 18 to 43, which puts the symbol and the text at the columns the
// readers look in.
common::Record80 Rec(char symbol, std::string from45) {
  common::Record80 r("N0CALL");
  r.Put(18, "@151200z3855.12N/07702.34W");
  r.PutChar(44, symbol);
  r.Put(45, from45);
  return r;
}

// A digit in the separator's place counts as thousands, so "0901030" is course 90, speed 1030. A
// damaged course gives 0 without losing the speed.
TEST(DfFieldsTest, CourseAndSpeed) {
  struct Case {
    const char* from45;
    double course;
    double speed;
  };
  const Case cases[] = {
      {"090/030", 90, 30}, {"090@030", 90, 30}, {"0901030", 90, 1030},
      {"09%/030", 0, 30},  {"PHG5360", 0, 0},   {"comment", 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 proves that both values are written even when the text holds neither.
    double course = -1;
    double speed = -1;
    RecordCourseSpeed(Rec('>', c.from45), course, speed);
    EXPECT_EQ(course, c.course) << c.from45;
    EXPECT_EQ(speed, c.speed) << c.from45;
  }
}

// Without a PHG text the record's kind picks the plot: 3020 for course and speed, 5230 for a DF
// report, otherwise 3130. "180/010" under "_" is wind, not movement, so it gets 3130.
TEST(DfFieldsTest, PhgTextToPlot) {
  EXPECT_EQ(PhgOfRecord(Rec('>', "090/030")).phg, "PHG3020");
  EXPECT_EQ(PhgOfRecord(Rec('-', "PHG5360/home")).phg, "PHG5360");
  EXPECT_EQ(PhgOfRecord(Rec('-', "Pwr4")).phg.substr(0, 4), "PHG4");
  EXPECT_EQ(PhgOfRecord(Rec('_', "180/010g015")).phg, "PHG3130");
  EXPECT_EQ(PhgOfRecord(Rec('-', "just a comment")).phg, "PHG3130");
  EXPECT_EQ(PhgOfRecord(Rec('\\', "000/000/270/834/DFreport")).phg, "PHG5230");
  EXPECT_EQ(PhgOfRecord(Rec('\\', "DFS2360/       /")).phg, "DFS2360");
}

TEST(DfFieldsTest, BearingAndDigitsOfADfReport) {
  const RecordPhg df = PhgOfRecord(Rec('\\', "000/000/270/834/DFreport"));
  EXPECT_EQ(df.bearing, 270);
  EXPECT_EQ(df.nrq.hits, 8);
  EXPECT_EQ(df.nrq.range_digit, 3);
  EXPECT_EQ(df.nrq.quality, 4);
  EXPECT_EQ(df.nrq.Value(), 834);
}

TEST(DfFieldsTest, UnknownQualityKeepsTheRangeDigit) {
  // "93?" is 9 hits, an 8-mile range and an unknown quality, not a range digit of 9.
  const RecordPhg df = PhgOfRecord(Rec('\\', "000/000/045/93?/DFreport"));
  EXPECT_EQ(df.nrq.range_digit, 3);
  EXPECT_FALSE(df.nrq.quality_known);
  // The number is a substitute for "?", so quality_known has to be looked at first.
  EXPECT_EQ(df.nrq.quality, 9);
  EXPECT_EQ(df.bearing, 45);
}

}  // namespace
}  // namespace station
