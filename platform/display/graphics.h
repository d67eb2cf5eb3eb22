// Drawing primitives with the classic BASIC graphics behaviour, on the active page of a
// Framebuffer. Every primitive clips at the edges, takes any colour number (used modulo 16)
// and is safe for huge, negative or NaN coordinates. Where the last point is left after each
// primitive is listed in README.md beside this file.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/framebuffer.h"

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
};

// A captured rectangle of pixels (GET), put back with exclusive-or (PUT).
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

class Graphics {
 public:
  explicit Graphics(Framebuffer& fb);

  void SetActivePage(int page);
  int ActivePage() const { return page_; }

  void Clear(int colour = 0);
  void Pset(double x, double y, int colour);
  // The colour at (x, y), or -1 off the screen.
  int Point(double x, double y) const;
  // Line from a to b; pattern 0xFFFF is solid, 0 draws nothing, bit 15 first.
  void Line(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern = 0xFFFF);
  // Line from the last point to b (relative polylines).
  void LineTo(double x2, double y2, int colour, std::uint16_t pattern = 0xFFFF);
  // LINE ... ,B: the outline; with a dash pattern each side starts the pattern afresh.
  void Box(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern = 0xFFFF);
  void FilledBox(double x1, double y1, double x2, double y2, int colour);
  // Circle or arc. aspect < 0 means the default (4/3 * height/width of the screen). Angles in
  // radians; start == end == 0 draws the whole circle.
  void Circle(double cx, double cy, double radius, int colour, double start = 0, double end = 0,
              double aspect = -1);
  // Fills from (x, y) with `fill` up to pixels of colour `border`.
  void Paint(double x, double y, int fill, int border);
  Capture Get(double x1, double y1, double x2, double y2) const;
  void PutXor(double x, double y, const Capture& image);

  struct Point LastPoint() const {
    return last_;
  }
  void MoveTo(double x, double y) { last_ = {x, y}; }

  Framebuffer& Buffer() { return fb_; }
  const Framebuffer& Buffer() const { return fb_; }
  // 4/3 * height/width: what makes a circle look round on a 4:3 monitor.
  double DefaultAspect() const;

 private:
  void Plot(double x, double y, int colour);
  void FillRect(double x1, double y1, double x2, double y2, int colour);

  Framebuffer& fb_;
  int page_ = 0;
  struct Point last_ {};
  // Kept between fills to spare the allocation and the clearing: each fill marks with its own
  // number.
  std::vector<std::uint16_t> paint_seen_;
  std::uint16_t paint_number_ = 0;
};

}  // namespace platform
