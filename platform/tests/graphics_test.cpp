// Pixel tables for the drawing primitives. A region is written as rows of characters: "."
// for colour 0, otherwise the colour as a hex digit.
#include "platform/display/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace platform {
namespace {

// Reads the rectangle from the buffer row by row, each row closed by a newline, which is the same
// layout that Rows builds. Colours must lie in 0 to 15, since they index a string of 16 digits.
std::string Region(const Framebuffer& fb, int x0, int y0, int w, int h, int page = 0) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const int c = fb.Get(page, x, y);
      out += c == 0 ? '.' : "0123456789ABCDEF"[c];
    }
    out += '\n';
  }
  return out;
}

std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) out += std::string(r) + "\n";
  return out;
}

// Counts the pixels of a page that are not colour 0. Tests use it to show that nothing was drawn
// outside the area they compare.
int CountSet(const Framebuffer& fb, int page = 0) {
  int n = 0;
  for (auto v : fb.Page(page)) n += v != 0;
  return n;
}

// One row of the table: `draw` runs on a blank screen, then the w by h rectangle at (x0, y0) is
// compared with `expected`. Pixels outside that rectangle are not checked.
struct PixelCase {
  const char* name;
  std::function<void(Graphics&)> draw;
  int x0, y0, w, h;
  std::string expected;
};

// GoogleTest finds this by its name and argument type and uses it to print a failing case. Without
// it the parameter would be shown as raw bytes.
void PrintTo(const PixelCase& c, std::ostream* os) {
  *os << c.name;
}

class PixelTable : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelTable, DrawsExactly) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  GetParam().draw(g);
  const PixelCase& c = GetParam();
  EXPECT_EQ(Region(fb, c.x0, c.y0, c.w, c.h), c.expected) << c.name;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

// A dash pattern is read from bit 15 down, one bit a pixel, and starts again after 16. 0xF0C1 is
// 1111 0000 1100 0001, hence "2222....22.....2"; 0x8000 sets pixels 0 and 16. Clipping must not
// restart it: 0x8888 from x = -3 hits -3, 1, 5 and 9. Circle angles run counter-clockwise from the
// right, equal angles of 0 give the full circle, and the last argument is the aspect.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PixelTable,
    ::testing::Values(
        PixelCase{"pset and colour modulo 16",
                  [](Graphics& g) {
                    // Colours wrap into 0 to 15, negative ones too: 17 gives 1 and -1 gives 15,
                    // shown as F. The 2.4 below rounds to x 2.
                    g.Pset(0, 0, 17);
                    g.Pset(1, 0, -1);
                    g.Pset(2.4, 0, 12);
                    g.Pset(3.5, 0, 10);  // halves round up: lands on x 4
                  },
                  0, 0, 6, 1, Rows({"1FC.A."})},
        PixelCase{"shallow line", [](Graphics& g) { g.Line(0, 0, 4, 2, 3); }, 0, 0, 5, 3,
                  Rows({"3....", ".33..", "...33"})},
        PixelCase{"steep line upwards", [](Graphics& g) { g.Line(1, 4, 0, 0, 5); }, 0, 0, 2, 5,
                  Rows({"5.", "5.", "5.", ".5", ".5"})},
        PixelCase{"dash pattern, bit 15 first", [](Graphics& g) { g.Line(0, 0, 15, 0, 2, 0xF0C1); },
                  0, 0, 16, 1, Rows({"2222....22.....2"})},
        PixelCase{"pattern rotates along a long line",
                  [](Graphics& g) { g.Line(0, 0, 19, 0, 7, 0x8000); }, 0, 0, 20, 1,
                  Rows({"7...............7..."})},
        PixelCase{"pattern 0 draws nothing", [](Graphics& g) { g.Line(0, 0, 9, 0, 7, 0); }, 0, 0,
                  10, 1, Rows({".........."})},
        PixelCase{"pattern phase kept where the line is clipped",
                  [](Graphics& g) { g.Line(-3, 0, 12, 0, 9, 0x8888); }, 0, 0, 10, 1,
                  Rows({".9...9...9"})},
        PixelCase{"line to from the last point",
                  [](Graphics& g) {
                    // The second LineTo starts where the first ended, at (3, 1), and draws that
                    // pixel again, so the corner shows 6 and not 4.
                    g.MoveTo(1, 1);
                    g.LineTo(3, 1, 4);
                    g.LineTo(3, 3, 6);
                  },
                  0, 0, 5, 4, Rows({".....", ".446.", "...6.", "...6."})},
        PixelCase{"box outline", [](Graphics& g) { g.Box(4, 3, 1, 1, 14); }, 0, 0, 6, 5,
                  Rows({"......", ".EEEE.", ".E..E.", ".EEEE.", "......"})},
        PixelCase{"dashed box", [](Graphics& g) { g.Box(0, 0, 5, 3, 2, 0xCCCC); }, 0, 0, 6, 4,
                  Rows({"22..22", ".....2", "2.....", "22..22"})},
        PixelCase{"filled box clipped at the top left", [](Graphics& g) { g.FilledBox(-5, -5, 1, 1, 1); },
                  0, 0, 3, 3, Rows({"11.", "11.", "..."})},
        PixelCase{"filled box clipped at the bottom right",
                  [](Graphics& g) { g.FilledBox(638, 348, 1e9, 1e12, 2); }, 636, 346, 4, 4,
                  Rows({"....", "....", "..22", "..22"})},
        PixelCase{"lines crossing every edge",
                  [](Graphics& g) {
                    // The order decides the shared corner: the bottom row comes after the
                    // right-hand column, so (639, 349) ends up as 3. The ends lie far outside the
                    // range of an int, so they have to be clipped before they are converted.
                    g.Line(-100, 0, 2000, 0, 1);
                    g.Line(639, -1e12, 639, 1e12, 2);
                    g.Line(-1e300, 349, 1e300, 349, 3);
                    g.Line(0, 1e9, 0, -1e9, 4);
                  },
                  636, 346, 4, 4, Rows({"...2", "...2", "...2", "3333"})},
        PixelCase{"circle of radius 2", [](Graphics& g) { g.Circle(10, 10, 2, 15, 0, 0, 1); }, 7, 7,
                  7, 7,
                  Rows({".......", "..FFF..", ".F...F.", ".F...F.", ".F...F.", "..FFF..",
                        "......."})},
        PixelCase{"default aspect flattens the circle", [](Graphics& g) { g.Circle(10, 10, 4, 15); },
                  5, 6, 11, 9,
                  Rows({"...........", "...FFFFF...", "..F.....F..", ".F.......F.", ".F.......F.",
                        ".F.......F.", "..F.....F..", "...FFFFF...", "..........."})},
        PixelCase{"arc of the upper right quarter",
                  [](Graphics& g) { g.Circle(10, 10, 3, 6, 0, kPi / 2, 1); }, 6, 6, 9, 9,
                  Rows({".........", "....66...", "......6..", ".......6.", ".......6.", ".........",
                        ".........", ".........", "........."})},
        PixelCase{"arc across angle zero (start above end)",
                  [](Graphics& g) { g.Circle(10, 10, 3, 6, 3 * kPi / 2, kPi / 2, 1); }, 6, 6, 9, 9,
                  Rows({".........", "....66...", "......6..", ".......6.", ".......6.",
                        ".......6.", "......6..", "....66...", "........."})},
        PixelCase{"negative angles draw radius lines",
                  [](Graphics& g) { g.Circle(10, 10, 3, 4, -kPi / 2, -kPi, 1); }, 6, 6, 9, 9,
                  Rows({".........", "...44....", "..4.4....", ".4..4....", ".4444....",
                        ".........", ".........", ".........", "........."})}),
    [](const ::testing::TestParamInfo<PixelCase>& param_info) {
      // Test names may hold only letters, digits and underscores, so "circle of radius 2" becomes
      // "circle_of_radius_2". The results must stay unique: two case names that differ only in
      // punctuation would clash.
      std::string n = param_info.param.name;
      for (char& ch : n) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST(Graphics, PaintStopsAtTheBorderAndLeaksThroughAGap) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  g.Box(1, 1, 6, 4, 4);
  g.Pset(3, 2, 9);  // an island of another colour is painted over
  // The arguments are the start point, the fill colour and the border colour. Only the border
  // colour stops the fill, so the island of 9 disappears.
  g.Paint(2, 2, 2, 4);
  EXPECT_EQ(Region(fb, 0, 0, 8, 6),
            Rows({"........", ".444444.", ".422224.", ".422224.", ".444444.", "........"}));

  // (6, 3) lies on the right side of the box. The second fill also runs over the 2s left by the
  // first, because they are not the border colour.
  g.Pset(6, 3, 0);  // a gap in the border: the fill escapes to the whole screen
  g.Paint(2, 2, 5, 4);
  EXPECT_EQ(fb.Get(0, 0, 0), 5);
  EXPECT_EQ(fb.Get(0, 639, 349), 5);
  EXPECT_EQ(fb.Get(0, 1, 1), 4);
}

TEST(Graphics, PaintOnTheBorderOrOffScreenDoesNothingAndAFullScreenFillIsSafe) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  g.Box(1, 1, 6, 4, 4);
  g.Paint(1, 1, 2, 4);
  g.Paint(-1, 0, 2, 4);
  g.Paint(kNaN, 5, 2, 4);
  // The outline of a 6 by 4 box has 2 * 6 + 2 * 2 = 16 pixels, so none of the three calls added
  // one.
  EXPECT_EQ(CountSet(fb), 16);
  // A maze of single-pixel corridors: deep fills must not recurse.
  Framebuffer maze(350, 1);
  Graphics m(maze);
  // Walls stand on the odd rows and leave one pixel open, by turns at the left and at the right
  // edge. The fill has to wind through all 175 even rows, about 112000 pixels in a single
  // corridor, which would exhaust the stack if each pixel were a nested call.
  for (int y = 1; y < 350; y += 2) m.Line(y % 4 == 1 ? 1 : 0, y, y % 4 == 1 ? 639 : 638, y, 3);
  m.Paint(0, 0, 7, 3);
  int unfilled = 0;
  for (int y = 0; y < 350; y += 2) {
    for (int x = 0; x < 640; ++x) unfilled += maze.Get(0, x, y) != 7;
  }
  EXPECT_EQ(unfilled, 0);
}

TEST(Graphics, PutXorTwiceRestoresTheScreenEvenAtTheEdges) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  // Covers the screen with crossing lines in many colours, so that a pixel restored wrongly is
  // likely to show.
  for (int i = 0; i < 60; ++i) g.Line(i * 11 % 640, i * 7 % 350, i * 29 % 640, i * 13 % 350, i);
  // A copy of the page, not a reference; the comparison below would otherwise hold whatever was
  // drawn.
  const auto before = fb.Page(0);
  const Capture shape = g.Get(-4, -3, 12, 9);  // partly off the screen
  // Both corners are included: -4 to 12 is 17 columns and -3 to 9 is 13 rows. The part off the
  // screen counts in the size, so the shape keeps its offset when it is put back.
  ASSERT_EQ(shape.width, 17);
  ASSERT_EQ(shape.height, 13);
  // Places the shape inside the screen and across each of its edges. Both calls must clip alike,
  // or the second would not undo the first.
  for (const auto& at : std::vector<std::pair<double, double>>{
           {0, 0}, {630, 340}, {-8, 100}, {300, -6}, {635, 175}, {320, 345}}) {
    g.PutXor(at.first, at.second, shape);
    g.PutXor(at.first, at.second, shape);
    EXPECT_EQ(fb.Page(0), before) << at.first << "," << at.second;
  }
  g.PutXor(100, 100, shape);
  // A single put must change the page; otherwise a PutXor that did nothing would pass the loop
  // above.
  EXPECT_NE(fb.Page(0), before);
}

TEST(Graphics, GetThenPutXorOntoBlackCopiesTheRectangle) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  g.Box(0, 0, 3, 2, 12);
  const Capture shape = g.Get(0, 0, 3, 2);
  // The capture was taken from page 0 and is put on page 1, so it must hold the pixels themselves
  // and not refer to a page.
  g.SetActivePage(1);
  g.PutXor(10, 10, shape);
  EXPECT_EQ(Region(fb, 10, 10, 4, 3, 1), Rows({"CCCC", "C..C", "CCCC"}));
  // The 4 by 3 outline has 10 pixels. A higher count would mean that something was drawn outside
  // the compared rectangle.
  EXPECT_EQ(CountSet(fb, 1), 10);
}

TEST(Graphics, ActivePageTakesTheDrawing) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  g.SetActivePage(1);
  g.Pset(5, 5, 3);
  EXPECT_EQ(fb.Get(1, 5, 5), 3);
  EXPECT_EQ(fb.Get(0, 5, 5), 0);
  g.SetActivePage(7);  // no such page: the last one
  EXPECT_EQ(g.ActivePage(), 1);
}

TEST(Graphics, LastPointAfterEachPrimitive) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  const auto at = [&](double x, double y) {
    EXPECT_EQ(g.LastPoint().x, x);
    EXPECT_EQ(g.LastPoint().y, y);
  };
  g.Pset(3, 4, 1);
  at(3, 4);
  g.Line(1, 2, 30, 40, 1);
  at(30, 40);
  // Pattern 0 draws no pixel, yet the last point must still move to the line's end.
  g.Line(1, 2, 50, 60, 1, 0);
  at(50, 60);
  g.Box(1, 2, 7, 8, 1);
  at(7, 8);
  // The last point is the second corner as it was given, even though it lies above and to the left
  // of the first.
  g.FilledBox(9, 8, 7, 6, 1);
  at(7, 6);
  // Negative angles add radius lines, and these must not leave the last point at their ends; it
  // stays at the centre.
  g.Circle(100, 90, 20, 1, -1, -2);
  at(100, 90);
  g.Paint(200, 5, 1, 1);
  at(200, 5);
  g.Clear();
  // Clear puts the last point in the middle of the screen: 640 / 2 and 350 / 2.
  at(320, 175);
}

TEST(Graphics, HugeInfiniteAndNaNCoordinatesAreSafe) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  // 4e9 is beyond a 32-bit int and 1e300 beyond a 64-bit one. Converting such a double to an
  // integer, or an infinity or NaN, is undefined in C++, so the primitives must check the range
  // before they convert.
  const double bad[] = {kNaN, kInf, -kInf, 1e300, -1e300, 4e9, -4e9};
  for (const double v : bad) {
    g.Pset(v, 10, 1);
    g.Line(v, 0, 10, 10, 1, 0xAAAA);
    g.Line(10, v, v, 10, 1);
    g.MoveTo(v, v);
    g.LineTo(5, 5, 1);
    g.Box(v, 0, 10, v, 1);
    g.FilledBox(0, v, v, 10, 1);
    g.Circle(v, 100, 10, 1);
    g.Circle(100, 100, v, 1, v, v, v);
    g.Paint(v, v, 1, 2);
    // The capture is itself taken with bad corners, so PutXor also has to cope with whatever shape
    // Get returns for them.
    g.PutXor(v, 3, g.Get(v, 0, 5, v));
    // -1 cannot be a colour, so it marks a point that is not on the screen.
    EXPECT_EQ(g.Point(v, 0), -1);
  }
  // Finite huge values still draw what lies on the screen (lines to 1e300 cross it).
  EXPECT_GT(CountSet(fb), 0);
  // A fresh buffer, since the loop above leaves pixels behind. A NaN coordinate or a negative
  // radius must draw nothing at all.
  Framebuffer clean(350, 1);
  Graphics c(clean);
  c.Line(kNaN, 0, 10, 10, 1);
  c.Circle(kNaN, 0, 10, 1);
  c.Circle(10, 10, -1, 1);
  c.FilledBox(0, 0, kNaN, 10, 1);
  EXPECT_EQ(CountSet(clean), 0);
}

TEST(Graphics, CircleOfRadiusTenHasNoGapsOrDoubledPixels) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  // Angles of 0 and 0 give the whole circle, and aspect 1 keeps it round. The picture has a margin
  // of one pixel on each side, so a pixel beyond the radius would show.
  g.Circle(20, 20, 10, 1, 0, 0, 1);
  EXPECT_EQ(Region(fb, 9, 9, 23, 23),
            Rows({".......................", "........1111111........", "......11.......11......",
                  ".....1...........1.....", "....1.............1....", "...1...............1...",
                  "..1.................1..", "..1.................1..", ".1...................1.",
                  ".1...................1.", ".1...................1.", ".1...................1.",
                  ".1...................1.", ".1...................1.", ".1...................1.",
                  "..1.................1..", "..1.................1..", "...1...............1...",
                  "....1.............1....", ".....1...........1.....", "......11.......11......",
                  "........1111111........", "......................."}));
}

TEST(Graphics, HugeCircleDrawsOnlyItsVisiblePart) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  // Centre far below the screen; the top of the circle crosses row 100.
  g.Circle(320, 100 + 5e6, 5e6, 2, 0, 0, 1);
  EXPECT_EQ(fb.Get(0, 320, 100), 2);
  // At the left edge, 320 pixels from the centre line, the circle has dropped by only 320 * 320 /
  // (2 * 5e6), about 0.01 pixel. The visible arc therefore rounds to row 100 in every column.
  for (int x = 0; x < 640; x += 71) EXPECT_EQ(fb.Get(0, x, 100), 2) << x;
  // One pixel in each of the 640 columns and nothing else.
  EXPECT_EQ(CountSet(fb), 640);
}

TEST(Graphics, CircleIsSymmetricAndClosed) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  g.Circle(100, 100, 37, 1, 0, 0, 1);
  for (int y = 50; y < 150; ++y) {
    for (int x = 50; x < 150; ++x) {
      // With the centre at (100, 100), 200 - x mirrors left and right, and 200 - y below mirrors
      // top and bottom. The third check swaps the distances in x and y, which holds only because
      // the aspect is 1.
      EXPECT_EQ(fb.Get(0, x, y), fb.Get(0, 200 - x, y)) << x << "," << y;
      EXPECT_EQ(fb.Get(0, x, y), fb.Get(0, x, 200 - y)) << x << "," << y;
      EXPECT_EQ(fb.Get(0, x, y), fb.Get(0, 100 + (y - 100), 100 + (x - 100))) << x << "," << y;
    }
  }
  // Closed: a fill from the centre stays inside.
  g.Paint(100, 100, 3, 1);
  // A gap in the outline would let the fill escape to the corner of the screen.
  EXPECT_EQ(fb.Get(0, 0, 0), 0);
  EXPECT_EQ(fb.Get(0, 100, 100), 3);
}

TEST(Framebuffer, ResizeClearsAndOutsideIsSafe) {
  Framebuffer fb(350, 2);
  // Row 300 exists now but not after the resize to 200 rows, so the later read at this place is
  // outside the page and must give 0.
  fb.Set(1, 5, 300, 9);
  fb.Resize(200);
  EXPECT_EQ(fb.Height(), 200);
  EXPECT_EQ(fb.Page(1).size(), 640u * 200u);
  EXPECT_EQ(fb.Get(1, 5, 300), 0);
  // One step past each limit: column 640, row 200, page 2 of 2 and page -1. None of these writes
  // may land in a neighbouring row or page, which the count over both pages would reveal.
  fb.Set(0, 640, 0, 1);
  fb.Set(0, 0, 200, 1);
  fb.Set(2, 0, 0, 1);
  fb.Set(-1, 0, 0, 1);
  EXPECT_EQ(CountSet(fb, 0) + CountSet(fb, 1), 0);
}

}  // namespace
}  // namespace platform
