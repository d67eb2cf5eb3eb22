#include "platform/display/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {
namespace {

// Coordinates are clipped in floating point before any conversion to an integer, so huge,
// infinite or NaN values cannot overflow; this bound is far outside any screen.
constexpr double kGuard = 1e7;

bool Finite(double v) {
  return std::isfinite(v);
}

// Pixel index nearest to v (halves round up), for v already known to be within the guard.
std::int64_t Round(double v) {
  return static_cast<std::int64_t>(std::floor(v + 0.5));
}

// v clamped into [lo, hi] then rounded; NaN is never passed in.
std::int64_t ClampRound(double v, double lo, double hi) {
  return Round(std::clamp(v, lo, hi));
}

// Clips the segment to the square guard box, one side at a time; a clipped end is put exactly
// on the side, so even ends near the largest doubles keep the other coordinate exact enough.
// All differences are taken of halved values so they cannot overflow. False when nothing is
// left.
bool ClipToGuard(double& x1, double& y1, double& x2, double& y2) {
  const auto outcode = [](double x, double y) {
    return (x < -kGuard ? 1 : 0) | (x > kGuard ? 2 : 0) | (y < -kGuard ? 4 : 0) |
           (y > kGuard ? 8 : 0);
  };
  for (int round = 0; round < 8; ++round) {
    const int c1 = outcode(x1, y1), c2 = outcode(x2, y2);
    if ((c1 | c2) == 0) return true;
    if ((c1 & c2) != 0) return false;
    const int c = c1 != 0 ? c1 : c2;
    double x = 0, y = 0;
    if (c & (1 | 2)) {
      x = (c & 1) ? -kGuard : kGuard;
      const double t = (x * 0.5 - x1 * 0.5) / (x2 * 0.5 - x1 * 0.5);
      y = y1 + (y2 * 0.5 - y1 * 0.5) * 2 * t;
    } else {
      y = (c & 4) ? -kGuard : kGuard;
      const double t = (y * 0.5 - y1 * 0.5) / (y2 * 0.5 - y1 * 0.5);
      x = x1 + (x2 * 0.5 - x1 * 0.5) * 2 * t;
    }
    if (!Finite(x) || !Finite(y)) return false;
    if (c == c1) {
      x1 = x;
      y1 = y;
    } else {
      x2 = x;
      y2 = y;
    }
  }
  return outcode(x1, y1) == 0 && outcode(x2, y2) == 0;
}

double NormaliseAngle(double a) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a;
}

}  // namespace

Graphics::Graphics(Framebuffer& fb) : fb_(fb) {}

void Graphics::SetActivePage(int page) {
  page_ = std::clamp(page, 0, fb_.Pages() - 1);
}

void Graphics::Clear(int colour) {
  fb_.Clear(page_, colour);
  last_ = {fb_.Width() / 2.0, fb_.Height() / 2.0};
}

void Graphics::Pset(double x, double y, int colour) {
  last_ = {x, y};
  Plot(x, y, colour);
}

void Graphics::Plot(double x, double y, int colour) {
  if (!(x >= -0.5 && x < fb_.Width() - 0.5 && y >= -0.5 && y < fb_.Height() - 0.5)) return;
  fb_.Set(page_, static_cast<int>(Round(x)), static_cast<int>(Round(y)), colour);
}

int Graphics::Point(double x, double y) const {
  if (!(x >= -0.5 && x < fb_.Width() - 0.5 && y >= -0.5 && y < fb_.Height() - 0.5)) return -1;
  return fb_.Get(page_, static_cast<int>(Round(x)), static_cast<int>(Round(y)));
}

void Graphics::Line(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern) {
  last_ = {x2, y2};
  if (pattern == 0) return;
  if (!Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2)) return;
  if (!ClipToGuard(x1, y1, x2, y2)) return;

  const std::int64_t ax = Round(x1), ay = Round(y1), bx = Round(x2), by = Round(y2);
  const std::int64_t adx = std::abs(bx - ax), ady = std::abs(by - ay);
  const bool x_major = adx >= ady;
  // Walk the major axis; the minor coordinate of step t is computed directly (no running
  // error term), so the walk can start at the first step that lands on the screen.
  const std::int64_t a_major = x_major ? ax : ay, a_minor = x_major ? ay : ax;
  const std::int64_t s_major = x_major ? (bx >= ax ? 1 : -1) : (by >= ay ? 1 : -1);
  const std::int64_t s_minor = x_major ? (by >= ay ? 1 : -1) : (bx >= ax ? 1 : -1);
  const std::int64_t d_major = x_major ? adx : ady, d_minor = x_major ? ady : adx;
  const std::int64_t limit_major = x_major ? fb_.Width() : fb_.Height();
  const std::int64_t limit_minor = x_major ? fb_.Height() : fb_.Width();

  std::int64_t t0 = 0, t1 = d_major;
  if (s_major > 0) {
    t0 = std::max(t0, -a_major);
    t1 = std::min(t1, limit_major - 1 - a_major);
  } else {
    t0 = std::max(t0, a_major - (limit_major - 1));
    t1 = std::min(t1, a_major);
  }
  if (d_minor == 0) {
    if (a_minor < 0 || a_minor >= limit_minor) return;
  } else {
    const double k = static_cast<double>(d_major) / static_cast<double>(d_minor);
    const double ta = static_cast<double>((0 - a_minor) * s_minor) * k;
    const double tb = static_cast<double>((limit_minor - 1 - a_minor) * s_minor) * k;
    t0 = std::max(t0, static_cast<std::int64_t>(std::floor(std::min(ta, tb))) - 2);
    t1 = std::min(t1, static_cast<std::int64_t>(std::ceil(std::max(ta, tb))) + 2);
  }
  if (t0 > t1) return;
  // Inside the clipped range (a few steps wider than the page) every step still checks its
  // pixel, then writes it straight into the page. The minor offset of step t is
  // (2 t d_minor + d_major) / (2 d_major), rounded down; it is carried from step to step as
  // quotient and remainder, which gives the same pixels as dividing at every step.
  std::uint8_t* const pixels = fb_.Row(page_, 0);
  const auto ink = static_cast<std::uint8_t>(colour & 15);
  const std::int64_t major_stride = x_major ? 1 : Framebuffer::kWidth;
  const std::int64_t minor_stride = x_major ? Framebuffer::kWidth : 1;
  const std::int64_t denominator = 2 * std::max<std::int64_t>(d_major, 1);
  const std::int64_t numerator0 = 2 * t0 * d_minor + d_major;
  const std::int64_t offset0 = d_major == 0 ? 0 : numerator0 / denominator;
  std::int64_t rest = d_major == 0 ? 0 : numerator0 % denominator;
  const std::int64_t rise = d_major == 0 ? 0 : 2 * d_minor;
  std::int64_t major = a_major + s_major * t0;
  std::int64_t minor = a_minor + s_minor * offset0;
  std::int64_t at = major * major_stride + minor * minor_stride;
  const std::int64_t major_step = s_major * major_stride, minor_step = s_minor * minor_stride;
  const auto on_page = [&] {
    return static_cast<std::uint64_t>(minor) < static_cast<std::uint64_t>(limit_minor) &&
           static_cast<std::uint64_t>(major) < static_cast<std::uint64_t>(limit_major);
  };
  const auto step = [&] {
    major += s_major;
    at += major_step;
    rest += rise;
    if (rest >= denominator) {
      rest -= denominator;
      minor += s_minor;
      at += minor_step;
    }
  };
  if (pattern == 0xFFFF) {
    for (std::int64_t t = t0; t <= t1; ++t, step()) {
      if (on_page()) pixels[at] = ink;
    }
    return;
  }
  for (std::int64_t t = t0; t <= t1; ++t, step()) {
    if (((pattern >> (15 - (t & 15))) & 1) != 0 && on_page()) pixels[at] = ink;
  }
}

void Graphics::LineTo(double x2, double y2, int colour, std::uint16_t pattern) {
  Line(last_.x, last_.y, x2, y2, colour, pattern);
}

void Graphics::FillRect(double x1, double y1, double x2, double y2, int colour) {
  if (!Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2)) return;
  const double w = fb_.Width(), h = fb_.Height();
  const std::int64_t xa = std::max<std::int64_t>(0, ClampRound(std::min(x1, x2), -2, w + 2));
  const std::int64_t xb =
      std::min<std::int64_t>(fb_.Width() - 1, ClampRound(std::max(x1, x2), -2, w + 2));
  const std::int64_t ya = std::max<std::int64_t>(0, ClampRound(std::min(y1, y2), -2, h + 2));
  const std::int64_t yb =
      std::min<std::int64_t>(fb_.Height() - 1, ClampRound(std::max(y1, y2), -2, h + 2));
  if (xa > xb) return;
  const auto ink = static_cast<std::uint8_t>(colour & 15);
  for (std::int64_t y = ya; y <= yb; ++y) {
    std::uint8_t* row = fb_.Row(page_, static_cast<int>(y));
    std::fill(row + xa, row + xb + 1, ink);
  }
}

void Graphics::Box(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern) {
  if (pattern != 0xFFFF) {
    Line(x1, y1, x2, y1, colour, pattern);
    Line(x2, y1, x2, y2, colour, pattern);
    Line(x2, y2, x1, y2, colour, pattern);
    Line(x1, y2, x1, y1, colour, pattern);
    last_ = {x2, y2};
    return;
  }
  last_ = {x2, y2};
  FillRect(x1, y1, x2, y1, colour);
  FillRect(x1, y2, x2, y2, colour);
  FillRect(x1, y1, x1, y2, colour);
  FillRect(x2, y1, x2, y2, colour);
}

void Graphics::FilledBox(double x1, double y1, double x2, double y2, int colour) {
  last_ = {x2, y2};
  FillRect(x1, y1, x2, y2, colour);
}

double Graphics::DefaultAspect() const {
  return 4.0 / 3.0 * static_cast<double>(fb_.Height()) / static_cast<double>(fb_.Width());
}

void Graphics::Circle(double cx, double cy, double radius, int colour, double start, double end,
                      double aspect) {
  last_ = {cx, cy};
  if (!Finite(cx) || !Finite(cy) || !Finite(radius) || radius < 0) return;
  if (!Finite(start)) start = 0;
  if (!Finite(end)) end = 0;
  if (!Finite(aspect) || aspect < 0) aspect = DefaultAspect();
  // Centres far off the screen with radii that cannot reach it draw nothing; this also keeps
  // every later conversion inside the guard.
  if (std::abs(cx) > kGuard || std::abs(cy) > kGuard || radius > 4 * kGuard) return;
  cx = static_cast<double>(Round(cx));
  cy = static_cast<double>(Round(cy));

  // The radius is the longer semi-axis, as BASIC's CIRCLE has it.
  const double rx = aspect <= 1 ? radius : radius / aspect;
  const double ry = aspect <= 1 ? radius * aspect : radius;

  const bool whole = start == 0 && end == 0;
  const double s = NormaliseAngle(std::abs(start));
  const double e = NormaliseAngle(std::abs(end));
  const auto on_arc = [&](double px, double py) {
    if (whole) return true;
    const double u = rx > 0 ? (px - cx) / rx : 0;
    const double v = ry > 0 ? (cy - py) / ry : 0;
    const double a = NormaliseAngle(std::atan2(v, u));
    constexpr double kSlack = 1e-9;
    if (s <= e) return a >= s - kSlack && a <= e + kSlack;
    return a >= s - kSlack || a <= e + kSlack;
  };
  const auto plot = [&](double px, double py) {
    if (on_arc(px, py)) Plot(px, py, colour);
  };

  if (rx < 0.5 && ry < 0.5) {
    Plot(cx, cy, colour);
  } else {
    const double w = fb_.Width(), h = fb_.Height();
    const double diag = std::hypot(rx, ry);
    // Columns where the outline is flatter than 45 degrees, rows where it is steeper, so the
    // outline is connected without doubled pixels; only the part on the screen is walked.
    const double col_reach = rx * rx / diag + 0.5;
    const std::int64_t xa = std::max<std::int64_t>(0, ClampRound(cx - col_reach, -2, w + 2));
    const std::int64_t xb =
        std::min<std::int64_t>(fb_.Width() - 1, ClampRound(cx + col_reach, -2, w + 2));
    for (std::int64_t x = xa; x <= xb; ++x) {
      const double u = rx > 0 ? (static_cast<double>(x) - cx) / rx : 0;
      const double dy = ry * std::sqrt(std::max(0.0, 1 - u * u));
      plot(static_cast<double>(x), cy - dy);
      plot(static_cast<double>(x), cy + dy);
    }
    const double row_reach = ry * ry / diag + 0.5;
    const std::int64_t ya = std::max<std::int64_t>(0, ClampRound(cy - row_reach, -2, h + 2));
    const std::int64_t yb =
        std::min<std::int64_t>(fb_.Height() - 1, ClampRound(cy + row_reach, -2, h + 2));
    for (std::int64_t y = ya; y <= yb; ++y) {
      const double v = ry > 0 ? (static_cast<double>(y) - cy) / ry : 0;
      const double dx = rx * std::sqrt(std::max(0.0, 1 - v * v));
      plot(cx - dx, static_cast<double>(y));
      plot(cx + dx, static_cast<double>(y));
    }
  }
  // Negative angles draw a radius line to that end of the arc.
  const auto radius_line = [&](double a) {
    const struct Point keep = last_;
    Line(cx, cy, cx + rx * std::cos(a), cy - ry * std::sin(a), colour);
    last_ = keep;
  };
  if (!whole && start < 0) radius_line(s);
  if (!whole && end < 0) radius_line(e);
}

void Graphics::Paint(double x, double y, int fill, int border) {
  last_ = {x, y};
  if (!(x >= -0.5 && x < fb_.Width() - 0.5 && y >= -0.5 && y < fb_.Height() - 0.5)) return;
  const int w = fb_.Width(), h = fb_.Height();
  const std::uint8_t border_c = static_cast<std::uint8_t>(border & 15);
  auto& page = fb_.MutablePage(page_);
  // A pixel is seen in this fill when its mark is this fill's number, so the marks need not be
  // cleared for every fill (only when the numbers run out or the page size changes).
  std::vector<std::uint16_t>& seen = paint_seen_;
  if (seen.size() != page.size() || paint_number_ == 0xFFFF) {
    seen.assign(page.size(), 0);
    paint_number_ = 0;
  }
  const std::uint16_t mark = ++paint_number_;
  const auto open = [&](int px, int py) {
    const std::size_t i = static_cast<std::size_t>(py * w + px);
    return seen[i] != mark && page[i] != border_c;
  };
  std::vector<std::pair<int, int>> seeds;
  seeds.emplace_back(static_cast<int>(Round(x)), static_cast<int>(Round(y)));
  // Span fill with an explicit stack: each seed fills its run of the row, then seeds the runs
  // above and below.
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < w - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      const std::size_t i = static_cast<std::size_t>(sy * w + px);
      seen[i] = mark;
      page[i] = static_cast<std::uint8_t>(fill & 15);
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !in_run) seeds.emplace_back(px, ny);
        in_run = o;
      }
    }
  }
}

Capture Graphics::Get(double x1, double y1, double x2, double y2) const {
  Capture c;
  if (!Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2)) return c;
  const std::int64_t xa = ClampRound(std::min(x1, x2), -kGuard, kGuard);
  const std::int64_t xb = ClampRound(std::max(x1, x2), -kGuard, kGuard);
  const std::int64_t ya = ClampRound(std::min(y1, y2), -kGuard, kGuard);
  const std::int64_t yb = ClampRound(std::max(y1, y2), -kGuard, kGuard);
  c.width = static_cast<int>(std::min<std::int64_t>(xb - xa + 1, fb_.Width()));
  c.height = static_cast<int>(std::min<std::int64_t>(yb - ya + 1, fb_.Height()));
  c.pixels.resize(static_cast<std::size_t>(c.width * c.height));
  for (int j = 0; j < c.height; ++j) {
    for (int i = 0; i < c.width; ++i) {
      const std::int64_t px = xa + i, py = ya + j;
      const bool inside = px >= 0 && px < fb_.Width() && py >= 0 && py < fb_.Height();
      c.pixels[static_cast<std::size_t>(j * c.width + i)] =
          inside ? fb_.Get(page_, static_cast<int>(px), static_cast<int>(py)) : 0;
    }
  }
  return c;
}

void Graphics::PutXor(double x, double y, const Capture& image) {
  if (!Finite(x) || !Finite(y)) return;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) {
    return;
  }
  const std::int64_t ox = ClampRound(x, -kGuard, kGuard), oy = ClampRound(y, -kGuard, kGuard);
  for (int j = 0; j < image.height; ++j) {
    const std::int64_t py = oy + j;
    if (py < 0 || py >= fb_.Height()) continue;
    for (int i = 0; i < image.width; ++i) {
      const std::int64_t px = ox + i;
      if (px < 0 || px >= fb_.Width()) continue;
      const int old = fb_.Get(page_, static_cast<int>(px), static_cast<int>(py));
      fb_.Set(page_, static_cast<int>(px), static_cast<int>(py),
              old ^ image.pixels[static_cast<std::size_t>(j * image.width + i)]);
    }
  }
}

}  // namespace platform
