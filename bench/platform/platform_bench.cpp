/*
 * Times the drawing primitives one by one: lines, circles, fills, a row of text and an XOR stamp.
 * Each benchmark builds its own framebuffer and graphics before its loop, so setup is not timed
 * and no state passes between benchmarks. Within a loop the picture is kept, so each call draws
 * over the result of the one before.
 */
#include <benchmark/benchmark.h>

#include "platform/display/console_fonts.h"
#include "platform/display/graphics.h"
#include "platform/display/text_grid.h"

namespace platform {
namespace {

// A map segment that runs far off the screen on both sides.
void BM_LongClippedLine(benchmark::State& state) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  double k = 0;
  for (auto _ : state) {
    g.Line(320 - 5e5, 175 - 3e5 + k, 320 + 5e5, 175 + 3e5 - k, 7, 0xF0F0);
    // k moves both ends by opposite amounts: the slope changes from call to call, but the line
    // still passes through 320, 175.
    k = k > 100 ? 0 : k + 1;
  }
}
BENCHMARK(BM_LongClippedLine);

void BM_ShortLine(benchmark::State& state) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  for (auto _ : state) g.Line(100, 100, 112, 107, 3);
}
BENCHMARK(BM_ShortLine);

// A range ring much larger than the screen.
void BM_HugeCircle(benchmark::State& state) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  for (auto _ : state) g.Circle(320, 175, 5000, 12);
}
BENCHMARK(BM_HugeCircle);

void BM_SymbolCircle(benchmark::State& state) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  for (auto _ : state) g.Circle(320, 175, 6, 12);
}
BENCHMARK(BM_SymbolCircle);

// A filled symbol: a small box outline painted inside.
void BM_SmallPaint(benchmark::State& state) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  int colour = 1;
  // The outline has the border colour 15 that Paint is given; without it the fill would spread
  // beyond the box.
  g.Box(300, 160, 310, 168, 15);
  for (auto _ : state) {
    g.Paint(305, 164, colour, 15);
    // Cycles through 1 to 14, so the fill differs from the last one and is never the border
    // colour.
    colour = colour % 14 + 1;
  }
}
BENCHMARK(BM_SmallPaint);

void BM_FullScreenPaint(benchmark::State& state) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  int colour = 1;
  for (auto _ : state) {
    g.Paint(320, 175, colour, 15);
    colour = colour % 14 + 1;
  }
}
BENCHMARK(BM_FullScreenPaint);

void BM_PrintRow(benchmark::State& state) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  const Font f14 = PlaceholderFont(14), f8 = PlaceholderFont(8);
  TextGrid text(g, f14, f8);
  const std::string row(80, 'W');
  for (auto _ : state) text.PrintAt(12, 1, row);
}
BENCHMARK(BM_PrintRow);

void BM_CursorXor(benchmark::State& state) {
  Framebuffer fb(350, 2);
  Graphics g(fb);
  const Capture cursor = g.Get(0, 0, 15, 15);
  for (auto _ : state) g.PutXor(200, 100, cursor);
}
BENCHMARK(BM_CursorXor);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
