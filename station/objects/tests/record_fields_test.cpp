/*
 * Checks the record field helpers against worked values: where a comment starts, how typed numbers
 * and stamps are padded and cut, and that an area object's columns can be read back by
 * RecordCourseSpeed.
 */
#include "station/objects/record_fields.h"

#include <gtest/gtest.h>

#include "station/df/df_fields.h"

namespace station {
namespace {

TEST(RecordFields, CommentStart) {
  struct Case {
    const char* tail;  // from column 44
    int want;
  };
  for (const Case& c :
       {Case{">035/056north", 53}, Case{"-PHG5360home", 53}, Case{"-Pwr10 home", 53},
        Case{"\\000/000/270/834", 53}, Case{"-just a comment", 45}, Case{"l412/412", 53}}) {
    // 43 spaces put the first character of the tail in column 44.
    const common::Record80 r(std::string(43, ' ') + c.tail);
    EXPECT_EQ(CommentStart(r), c.want) << c.tail;
  }
}

TEST(RecordFields, CourseAndSpeedDigits) {
  EXPECT_EQ(ThreeDigits("5"), "005");
  EXPECT_EQ(ThreeDigits("1234"), "234");
}

TEST(RecordFields, AreaEncodingReadsBackAsCourseAndSpeed) {
  MapView view;
  view.centre_latitude = 39.1;
  view.centre_longitude = 77.1;
  view.cursor_latitude = 39;
  view.cursor_longitude = 77;
  const AreaSizes size = AreaSizesOf(view);
  EXPECT_EQ(size.a, 12);  // INT(sqrt(151))
  EXPECT_EQ(size.b, 12);
  EXPECT_FALSE(size.truncated);
  EXPECT_EQ(AreaColumns(4, size.a, 12, size.b), "4121212");
  EXPECT_EQ(AreaColumns(4, size.a, 4, size.b), "412/412");
  for (const char* columns : {"4121212", "412/412"}) {
    const common::Record80 r(std::string(43, ' ') + "l" + columns);
    double course = 0, speed = 0;
    RecordCourseSpeed(r, course, speed);
    // The shape and first size read as the course. Without a "/" in column 48 the colour digits
    // join the second size, so the speed reads 1212 instead of 412.
    EXPECT_EQ(course, 412) << columns;
    EXPECT_EQ(speed, std::string(columns) == "4121212" ? 1212 : 412) << columns;
  }
  // 9.1 degrees gives floor(sqrt(13651)) = 116, which is cut to 99.
  view.cursor_latitude = 30;
  const AreaSizes big = AreaSizesOf(view);
  EXPECT_EQ(big.a, 99);
  EXPECT_TRUE(big.truncated);
}

TEST(RecordFields, AreaAnswers) {
  EXPECT_EQ(AreaShape("B"), 4);
  EXPECT_EQ(AreaShape("T"), 3);
  EXPECT_EQ(AreaShape("X"), -1);
  EXPECT_EQ(AreaColour(""), 5);
  EXPECT_EQ(AreaColour("15"), 15);
  EXPECT_EQ(AreaColour("0"), 0);
  EXPECT_EQ(AreaColour("16"), -1);
  // Short enough to pass the length test, so the digit test has to refuse it.
  EXPECT_EQ(AreaColour("-3"), -1);
  EXPECT_EQ(AreaColour("RED"), -1);
  EXPECT_EQ(AreaColour("123"), -1);
}

TEST(RecordFields, TypedStamp) {
  EXPECT_EQ(TypedStamp("121530z"), "121530z");
  EXPECT_EQ(TypedStamp("1215"), "001215");
  EXPECT_EQ(TypedStamp("9121530Z"), "121530Z");
}

}  // namespace
}  // namespace station
