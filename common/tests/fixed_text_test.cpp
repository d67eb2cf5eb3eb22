#include "common/fixed_text.h"

#include <gtest/gtest.h>

#include "common/basic_string.h"

namespace common {
namespace {

TEST(BasicString, SlicesNeverLeaveTheText) {
  EXPECT_EQ(Mid("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(Mid("ABCDEF", 5, 99), "EF");
  EXPECT_EQ(Mid("ABCDEF", 7, 1), "");
  EXPECT_EQ(Mid("ABCDEF", 0, 2), "A");
  EXPECT_EQ(Mid("ABCDEF", -5, 3), "");
  EXPECT_EQ(Mid("ABCDEF", 3, -1), "");
  EXPECT_EQ(MidFrom("ABCDEF", 4), "DEF");
  EXPECT_EQ(MidFrom("ABC", 100), "");
  EXPECT_EQ(Left("ABC", 5), "ABC");
  EXPECT_EQ(Right("ABC", 2), "BC");
  EXPECT_EQ(Right("ABC", -2), "");
  EXPECT_EQ(CharAt("ABC", 3), 'C');
  EXPECT_EQ(CharAt("ABC", 4), '\0');
  EXPECT_EQ(Instr("N0CALL>APRS:", ">"), 7);
  EXPECT_EQ(Instr("N0CALL>APRS:", ">", 8), 0);
  EXPECT_EQ(Instr("ABC", "X"), 0);
  EXPECT_EQ(PadRight("AB", 4), "AB  ");
  EXPECT_EQ(PadRight("ABCDEF", 4), "ABCD");
  EXPECT_EQ(PadLeft("7", 3), "  7");
  EXPECT_EQ(PadLeft("12345", 3), "345");
  EXPECT_EQ(Trim("  x  "), "x");
  EXPECT_EQ(Upper("aBc1"), "ABC1");
}

// A one-character needle takes a byte search of its own; it must agree with the general search
// at the text's edges and with a start outside the text.
TEST(BasicString, InstrOfOneCharacterAgreesWithTheGeneralSearch) {
  struct Case {
    const char* text;
    const char* needle;
    long from;
    long found;
  };
  const Case cases[] = {
      {"A>B>C", ">", 1, 2}, {"A>B>C", ">", 3, 4},  {"A>B>C", ">", 5, 0},  {"A>B>C", "C", 5, 5},
      {"A>B>C", ">", 6, 0}, {"A>B>C", ">", 99, 0}, {"A>B>C", ">", -3, 2}, {"", ">", 1, 0},
      {"A>B>C", "", 6, 6},  {"A>B>C", "", 7, 0},   {"A>B>C", ">C", 1, 4}, {"A>B>C", "B>C", 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Instr(c.text, c.needle, c.from), c.found)
        << c.text << " " << c.needle << " " << c.from;
  }
}

TEST(FixedText, KeepsItsWidthWhateverIsWritten) {
  Record80 rec("N0CALL");
  EXPECT_EQ(rec.View().size(), 80u);
  EXPECT_EQ(rec.Mid(1, 9), "N0CALL   ");
  rec.Put(78, "XYZW");  // runs past column 80: clipped
  EXPECT_EQ(rec.Mid(78, 5), "XYZ");
  rec.Put(-2, "abcd");  // starts before column 1: only columns 1.. are written
  EXPECT_EQ(rec.Mid(1, 3), "d0C");
  rec.PutField(18, 3, "@");
  EXPECT_EQ(rec.Mid(17, 5), " @   ");
  EXPECT_EQ(rec.At(0), ' ');
  EXPECT_EQ(rec.At(81), ' ');
  rec.Assign(std::string(200, 'Q'));
  EXPECT_EQ(rec.Trimmed().size(), 80u);
  EXPECT_FALSE(rec.IsBlank());
  EXPECT_TRUE(Record80().IsBlank());
}

// Blank tails of every length, around the eight-at-a-time steps, with blanks inside kept.
TEST(FixedText, TrimsBlankTailsOfAnyLength) {
  for (std::size_t head = 0; head <= 10; ++head) {
    for (std::size_t tail = 0; tail <= 20; ++tail) {
      std::string kept(head, 'x');
      if (head > 2) kept[1] = ' ';
      const std::string text = kept + std::string(tail, ' ');
      EXPECT_EQ(TrimRight(text), kept) << head << " " << tail;
    }
  }
  EXPECT_EQ(TrimRight(std::string(80, ' ')), "");
}

// Every column a write reaches, clipped at both edges, one character at a time: what Put and
// PutField must do whatever block moves they use.
FixedText<10> ColumnByColumn(long col, long len, std::string_view text) {
  FixedText<10> rec(std::string(10, '.'));
  const long span = len < 0 ? static_cast<long>(text.size()) : len;
  for (long i = 0; i < span; ++i) {
    const char c = i < static_cast<long>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
    rec.PutChar(col + i, c);
  }
  return rec;
}

TEST(FixedText, WritesClipAtBothEdgesAsColumnByColumn) {
  const std::string_view texts[] = {"", "ab", "abcdefghij", "abcdefghijklmnop"};
  for (const std::string_view text : texts) {
    for (long col = -20; col <= 13; ++col) {
      FixedText<10> put(std::string(10, '.'));
      put.Put(col, text);
      EXPECT_EQ(put.View(), ColumnByColumn(col, -1, text).View()) << col << " " << text;
      for (long len : {0L, 1L, 3L, 10L, 12L, 1000L}) {
        FixedText<10> field(std::string(10, '.'));
        field.PutField(col, len, text);
        EXPECT_EQ(field.View(), ColumnByColumn(col, len, text).View())
            << col << " " << len << " " << text;
      }
    }
  }
}

}  // namespace
}  // namespace common
