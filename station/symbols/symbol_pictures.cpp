// The catalogue of symbol pictures and the weather-mode pictures. Coordinates are offsets from
// the symbol's position, y downward; macros run from the point the previous step left.
#include <cmath>
#include <string>

#include "station/symbols/glyphs.h"
#include "station/symbols/symbol_picture_kit.h"

namespace station::picture {
namespace {

// Wheeled vehicles share the wheels and a body; each kind adds its cabin and markings.
void DrawVehicle(Kit& k, char s) {
  k.Circle(-4, 3, 1);
  k.Circle(4, 3, 1);
  if (s == 'b') {
    k.Draw("u6l2r2d2l9h1r2fg3r5e3");
  } else {
    k.FilledBox(-7, 0, 7, 2);
  }
  if (s == '>' || s == 'P') k.Draw("m-12,-3e2r3d3u3r3f3");
  if (s == 'k') k.Draw("m-8,-3u2r3f3");
  if (s == 'P') k.Draw("c9l12dr12dl12");
  if (s == 'v' || s == 'a') k.Draw("m-14,-2u3rd3u3r4d3u3r4d3u3r2f3");
  if (s == '=') k.Draw("m-14,-3u3l2r6d3r6u3r2d3");
  if (s == 'j') k.Draw("m-14,-2u3r6f3");
  if (s == 'u' || s == 'f') {
    k.Draw("r2u4r2f2d2l4u4bl2l14");
    k.Circle(11, 3, 1);
  }
  if (s == 'f') k.Draw("c12bm-4,-6l3dr3dl3dr3l14dr14dl14");
  if (s == 'a') k.Draw("c12bll11dr11");
}

void DrawCloud(Kit& k, char) {
  k.Arc(2, -2, 10, 0, 3.1);
  k.Arc(20, 0, 11, 0, 2.5);
  k.Arc(-15, 0, 9, 0, 3.3);
  k.Line(-26, 2, 11, 2);
  k.Line(-8, 0, 30, 0);
}

void DrawLowerSun(Kit& k) {
  k.Arc(0, 0, 11, 3.1, 0);
  k.Line(-22, 0, -14, 0);
  k.Line(14, 0, 22, 0);
  k.Line(-16, 12, -11, 7);
  k.Line(16, 12, 11, 7);
  k.Line(0, 16, 0, 10);
}

void DrawRainStreaks(Kit& k) {
  for (int i = -24; i <= 24; i += 8) k.Line(i, 6, i + 4, 10);
}

void DrawFire(Kit& k, char) {
  k.FilledBox(-8, -1, 8, 0, 12);
  k.FilledBox(-1, -12, 2, 0, 6);
  k.Circle(-4, -4, 4, 6);
  k.Circle(4, -3, 3, 6);
  k.Fill(-4, -4, 6);
  k.Fill(4, -4, 6);
  k.Circle(0, -3, 4, 4);
  k.Fill(0, -3, 4);
  k.Arc(-12, -10, 17, 5.6, 1, 14);
  k.Arc(10, -10, 13, 2.2, 4, 14);
  k.Arc(-12, -8, 11, 5.5, 1, 14);
  k.Arc(3, -8, 12, 2.2, 4, 14);
  k.Arc(14, -8, 12, 2.3, 4, 14);
  k.Arc(0, -8, 8, 5.5, 1, 14);
}

// The four-pane window: coloured panes on a white station, one pane otherwise.
void DrawWindow(Kit& k, char) {
  k.Dot(0, 0, 8);
  k.Draw("r5l10u4r10d8l5u8d8l5u4");
  if (k.colour == 15) {
    k.Fill(-2, -2, 12, 8);
    k.Fill(2, -2, 10, 8);
    k.Fill(-2, 2, 9, 8);
    k.Fill(2, 2, 14, 8);
  } else {
    k.Fill(2, 2, k.colour, 8);
  }
}

void DrawIota(Kit& k, char) {
  if (k.view.view_range <= 8) return;
  k.Ratio(0, 0, 15, 0.3);
  k.Draw("r4m+3,-4u10f5m-2,-4m+5,+3m-6,-2m+5,-2m-5,+2e3m-5,+3g7");
  k.Draw("m+3,-6m-4,1m+5,-2h4m+6,+2d11m-2,+2lh6g7r7u7");
  k.Fill(-5, -2);
}

void DrawMilepost(Kit& k, char) {
  if (k.view.view_range >= 64) return;
  const double cx = std::round(k.x / 8) * 8;
  const double cy = std::round(k.y / 14) * 14;
  k.pen.Dot(cx, cy, k.colour);
  k.Draw("l2u16r28d16l27");
}

// Marks scaled to the map: their size follows the view range, so at fine ranges they grow far
// beyond the screen (the pen cuts them to it).
void DrawScaledMark(Kit& k, char s) {
  const double range = k.view.view_range > 0 ? k.view.view_range : 1;
  if (s == 'c') {
    const double u = 32768 / range;
    k.Circle(0.6 * u, -0.2 * u, u);
  } else if (s == 'q') {
    const double u = 8192 / range;
    k.Box(-2 * u, -0.6 * u, u, 0.55 * u);
  } else {
    const double u = 512 / range;
    k.Box(-u, -0.6 * u, u, 0.55 * u);
  }
}

void DrawMedicalStripes(Kit& k) {
  k.Dot(-4, -3, 10);
  k.Draw("r8f1l9");
  k.Dot(-5, -1, 14);
  k.Draw("r10dl10");
  k.Dot(-4, 3, 11);
  k.Draw("r8gl6");
}

// Area object: the colour argument is shape + 10 x colour, the second corner (speed, course).
// A corridor width adds a dashed line on each side of the corner-to-point line.
void DrawArea(Kit& k, double course, double speed, double width) {
  const int packed = static_cast<int>(std::abs(k.colour));
  const int shape = packed % 10;
  const int colour = packed / 10;
  const double x = k.x;
  const double y = k.y;
  const double x2 = speed;
  const double y2 = course;
  SymbolPen& p = k.pen;
  switch (shape) {
    case 0:
    case 5:
      p.Circle(x, y, std::abs(x2 - x), colour);
      if (shape == 5) p.Fill(x, y, colour);
      break;
    case 1:
    case 6:
      p.Line(x2, y2, x, y, colour);
      break;
    case 3:
    case 8:
      p.Line(x2, y2, x, y, colour);
      p.Line(x2, y2, 2 * x2 - x, y, colour);
      p.Line(2 * x2 - x, y, x, y, colour);
      if (shape == 8) p.Fill(x2, y - (y - y2) / 2, colour);
      break;
    case 4:
      p.Box(x2, y2, x, y, colour);
      break;
    case 9:
      p.FilledBox(x2, y2, x, y, colour);
      break;
    default:
      break;
  }
  if (width != 0 && std::isfinite(width)) {
    // The full-quadrant arctangent keeps a vertical or zero-length corridor finite; the two
    // side lines are the same pair whichever way round the angle comes out.
    constexpr double kScale = 1.2190476;
    const double t = std::atan2(kScale * (y2 - y), x - x2);
    const double ox = std::sin(t) * width * kScale;
    const double oy = std::cos(t) * width / kScale;
    p.Line(x2 + ox, y2 + oy, x + ox, y + oy, colour, 255);
    p.Line(x2 - ox, y2 - oy, x - ox, y - oy, colour, 255);
  }
}

}  // namespace

void DrawLightningBolt(Kit& k) {
  k.Dot(5, 0);
  k.Draw("c15u4g12m+10,-21f6m+12,-21m+8,4m-21,25");
  // The outline ends three pixels short of where it began; left open, the fill below would
  // run out through the gap and paint the whole map. Close it first.
  k.Line(8, 1, 5, 0, 15);
  k.Fill(6, -5, k.colour, 15);
}

namespace {

// Transport: vehicles on wheels, aircraft, boats and the like.

// The aircraft turn to their course; the turn is reset for the pictures after them.
void DrawAircraft(Kit& k, char s) {
  k.Draw(k.rotation + (s == '\'' ? "bgd5l2dr6ul2u5r6uh2l4u3hgd3l4g2dr6"
                                 : "bg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4"));
  k.Fill(0, -1);
  k.Draw("TA0");
}

void DrawBalloon(Kit& k, char) {
  k.Circle(0, -6, 6);
  k.FilledBox(-2, 0, 2, 2);
  k.Fill(0, -8);
  k.Ratio(0, -6, 5, 2, 0);
}

void DrawHelicopter(Kit& k, char) {
  k.Circle(5, -3, 5);
  k.FilledBox(0, 0, 10, 1);
  k.Draw("l10u2m-9,-2l2ng2ne2nh2nf2r2m+9,-2u4l10r22");
}

// A hull, then a mast and sail ("Y") or a superstructure ("s").
void DrawBoat(Kit& k, char s) {
  k.Draw("l6d2r13e2l8");
  k.Fill(0, 1);
  k.Draw(s == 'Y' ? "r3u11m-8,8r13m-4,-4" : "l4u4r8f3h6");
}

// The long body on two wheels; "R" adds a door.
void DrawBus(Kit& k, char s) {
  k.Circle(-6, 2, 1);
  k.Circle(6, 2, 1);
  k.FilledBox(-9, -1, 9, 1);
  k.Draw("l18u5r3d3u3r3d3u3r3d3u3r3d3u3r3f3");
  if (s == 'R') {
    k.FilledBox(-3, -3, 3, -1);
    k.FilledBox(0, -3, 1, 0, 0);
  }
}

void DrawRingedCross(Kit& k, char) {
  k.Ratio(0, 0, 9, 0.3);
  k.Ratio(0, 0, 5, 0.3);
  k.Line(10, -6, -12, 5, k.colour);
  k.Line(-10, -6, 12, 5, k.colour);
}

// A red pennant; "g" adds a second one below.
void DrawPennant(Kit& k, char s) {
  k.Draw("c12bm+3,+7m-7,-16r8g5");
  k.Fill(0, -6, 12);
  if (s == 'g') {
    k.Draw("c12d2r6g5");
    k.Fill(2, -1, 12);
  }
}

// Weather and nature.

void DrawWeatherRing(Kit& k, char) {
  k.Circle(0, 0, 3);
  k.Fill(0, -1);
  k.Circle(0, 0, 6);
}

void DrawFunnel(Kit& k, char) {
  k.Circle(2, -2, 2);
  k.Circle(5, -4, 3);
  k.Circle(8, -7, 5);
  k.Circle(10, -11, 8);
  k.Circle(13, -16, 11);
  k.Circle(15, -22, 14);
}

void DrawWaves(Kit& k, char) {
  for (int i : {-10, 0, 10}) k.Arc(i, 0, 5, 3.1, 0);
  for (int i : {-15, -5, 5, 15}) k.Arc(i, 5, 5, 3.1, 0);
}

// The upper sun; the lower half is one of the additions drawn after every picture.
void DrawUpperSun(Kit& k, char) {
  k.Circle(0, 0, 11, 14);
  k.Line(-16, -12, -11, -7, 14);
  k.Line(16, -12, 11, -7, 14);
  k.Line(0, -16, 0, -10, 14);
}

void DrawSnowflakes(Kit& k, char) {
  for (int i : {-20, -8, 4, 16}) {
    k.Dot(i, 0);
    k.Draw(std::string(k.Glyph(kGlyphPlus)) + std::string(k.Glyph(kGlyphCross)));
  }
}

void DrawFogDots(Kit& k, char) {
  for (int dx = -15; dx <= 30; dx += 3) {
    for (int dy = -5; dy <= dx; dy += 3) k.Dot(dx, dy);
  }
}

void DrawRipples(Kit& k, char) {
  for (double r = 1; r <= 42; r *= 1.7) k.Circle(0, 0, r);
}

void DrawStormArms(Kit& k, char) {
  k.Arc(5, 3, 14, 0, 2.1);
  k.Arc(-4, 2, 14, 4.2, 6.2);
  k.Arc(2, -4, 14, 2.1, 4.2);
  k.Circle(0, 0, 3);
  k.Fill(0, -1);
}

// Buildings, places and marks.

// A green-bordered star in the station's colour.
void DrawStar(Kit& k, char) {
  k.Dot(0, 0, 10);
  k.Draw("dg3lu3h3r3e3rf3r3g3d3lh4");
  k.Fill(0, -1, k.colour, 10);
}

void DrawBoxWithCross(Kit& k, char) {
  k.Draw(std::string("bd3l4u6r8d6l4bu3") + std::string(k.Glyph(kGlyphCross)));
}

void DrawCrossGlyph(Kit& k, char) {
  k.Draw(k.Glyph(kGlyphCross));
}

// A diamond; "x" is filled.
void DrawDiamond(Kit& k, char s) {
  k.Draw("bd5h5e5f5g5bu5");
  if (s == 'x') k.Fill(0, -1);
}

void DrawThreeBars(Kit& k, char) {
  for (int i : {-5, -1, 3}) k.FilledBox(i, -3, i + 2, 3);
}

void DrawCornerBlocks(Kit& k, char) {
  k.FilledBox(-5, 1, 3, 3);
  k.FilledBox(0, -3, 3, 3);
}

void DrawPlusBlocks(Kit& k, char) {
  k.FilledBox(-2, -3, 2, 3);
  k.FilledBox(-5, -1, 5, 1);
}

void DrawThreeCircles(Kit& k, char) {
  k.Circle(0, -2, 3);
  k.Circle(-3, 2, 3);
  k.Circle(3, 2, 3);
}

// A filled disc with coloured stripes (not on a gray station).
void DrawStripedDisc(Kit& k, char) {
  k.Circle(0, 0, 5);
  k.Fill(0, 0);
  k.Draw("u5h2l");
  if (k.colour != 8) DrawMedicalStripes(k);
  k.Dot(-1, -3, 0);
  k.Draw("ul2br6l2d");
}

// A gabled building; "K" adds a wider base and a flag on a pole.
void DrawGabledBuilding(Kit& k, char s) {
  k.Draw("lu4l4d4l2u5m+7,-3m+7,3d5l2u4l4d4l");
  if (s == 'K') k.Draw("l11u5r22d5l11r7u13f3dh3");
}

void DrawLightAndBeams(Kit& k, char) {
  k.Draw("bl3m+2,-7u2r2d2l2r2m+2,7c10l7r8lbu8");
  k.Draw("c14m+2,+2bu6m-2,2bl6m-2,-2bd6m+2,-2");
}

void DrawSpikeAndZigzag(Kit& k, char) {
  k.Draw("l3m+2,-7m+4,+1m-2,7br11");
  k.Draw("c11g2h2g2h4g2h2g2h2g2h2bd6br4e2f2e2f2");
}

// The pictures made of a single macro, with an optional fill in the symbol's colour.
struct MacroPicture {
  char symbol;
  std::string_view macro;
  bool fills;
  double fill_dx;
  double fill_dy;
};

constexpr MacroPicture kMacroPictures[] = {
    {'-', "be2d3l6u4g2e5f5h2u7d2ngf", true, 0, -1},
    {'y', "be2d3l6u4g2e5f5h2u7r4l7g1e2bd2bre2bd2bre2", true, 0, -1},
    {'`', "bf2l5e3r4f3l4bu4eh2u4d3f5r4l4u4l5f3g2", true, 0, 1},
    {'\\', "bd3l6e6f6l6", true, 0, -1},
    {'[', "l2g2re2r2m-2,+4g2h2grf2e3f3g2fue2h3m+2,-3f2e2ug2h2euhlgdf", false, 0, 0},
    {';', "l4m+4,-8m+4,8lm-3,-7m-3,+7", false, 0, 0},
    {')', "bu7l2u3f2e2d3bd2l4r2d3l2r4bd3ul4d4r4ubdr2r2bl10l2", false, 0, 0},
    {'e', "bd2l3e4f4l4bl12l3e4f4l4br20e4f4l8", false, 0, 0},
    {'r', "lu12rd12u6f6h6lg6", false, 0, 0},
    {'n', "bdl3e4f4l4", false, 0, 0},
    {'h', "l11u5r3u7r2d7r5u3r14d3l14r14d5l6u3l3d3l4", false, 0, 0},
    {'V', "bd3l4d3r8u3l8h5e4f2ng4r6e2f4g2nh4g3", false, 0, 0},
};

// The pictures that are one circle, filled or not.
struct DiscPicture {
  char symbol;
  double radius;
  bool filled;
};

constexpr DiscPicture kDiscPictures[] = {{'_', 5, true}, {'/', 3, true}, {'o', 4, false}};

using PictureFunction = void (*)(Kit&, char);

struct DrawnPicture {
  char symbol;
  PictureFunction draw;
};

const DrawnPicture kDrawnPictures[] = {
    // Transport.
    {'=', DrawVehicle},
    {'>', DrawVehicle},
    {'b', DrawVehicle},
    {'v', DrawVehicle},
    {'f', DrawVehicle},
    {'j', DrawVehicle},
    {'a', DrawVehicle},
    {'k', DrawVehicle},
    {'u', DrawVehicle},
    {'P', DrawVehicle},
    {'\'', DrawAircraft},
    {'^', DrawAircraft},
    {'O', DrawBalloon},
    {'X', DrawHelicopter},
    {'Y', DrawBoat},
    {'s', DrawBoat},
    {'U', DrawBus},
    {'R', DrawBus},
    {'S', DrawRingedCross},
    {'<', DrawPennant},
    {'g', DrawPennant},
    // Weather and nature.
    {'W', DrawWeatherRing},
    {'"', DrawCloud},
    {'p', DrawCloud},
    {'T', DrawCloud},
    {'(', DrawCloud},
    {'t', DrawFunnel},
    {':', DrawFire},
    {'w', DrawWaves},
    {'$', DrawUpperSun},
    {'*', DrawSnowflakes},
    {'{', DrawFogDots},
    {'Q', DrawRipples},
    {'@', DrawStormArms},
    // Buildings, places and marks.
    {'#', DrawStar},
    {']', DrawBoxWithCross},
    {'.', DrawCrossGlyph},
    {'}', DrawDiamond},
    {'x', DrawDiamond},
    {'!', DrawThreeBars},
    {',', DrawCornerBlocks},
    {'+', DrawPlusBlocks},
    {'%', DrawThreeCircles},
    {'i', DrawIota},
    {'Z', DrawWindow},
    {'M', DrawStripedDisc},
    {'m', DrawMilepost},
    {'d', DrawGabledBuilding},
    {'K', DrawGabledBuilding},
    {'L', DrawLightAndBeams},
    {'N', DrawSpikeAndZigzag},
    {'c', DrawScaledMark},
    {'q', DrawScaledMark},
    {'?', DrawScaledMark},
};

// The picture of a symbol from whichever table holds it; other symbols have none and the
// pixel alone marks the place.
void DrawBasePicture(Kit& k, char s) {
  for (const MacroPicture& p : kMacroPictures) {
    if (p.symbol != s) continue;
    k.Draw(p.macro);
    if (p.fills) k.Fill(p.fill_dx, p.fill_dy);
    return;
  }
  for (const DiscPicture& p : kDiscPictures) {
    if (p.symbol != s) continue;
    k.Circle(0, 0, p.radius);
    if (p.filled) k.Fill(0, -1);
    return;
  }
  for (const DrawnPicture& p : kDrawnPictures) {
    if (p.symbol == s) {
      p.draw(k, s);
      return;
    }
  }
}

// Additions drawn over the pictures: the lower sun, rain, and the thunderstorm's bolt.
void DrawAdditions(Kit& k, char s) {
  if (s == '$' || s == 'p') DrawLowerSun(k);
  if (s == '"' || s == 'e' || s == 'T') DrawRainStreaks(k);
  if (s == 'T') {
    k.Arc(5, -10, 12, 0, 2.7);
    k.Arc(-8, -8, 7, 0, 3.4);
    DrawLightningBolt(k);
  }
}

}  // namespace

void DrawCataloguePicture(Kit& k, char s, double course, double speed, double width) {
  if (s == 'l') {
    k.Dot(0, 0, static_cast<int>(std::abs(k.colour)) / 10);
    DrawArea(k, course, speed, width);
    return;
  }
  k.Dot(0, 0);
  DrawBasePicture(k, s);
  DrawAdditions(k, s);
}

void DrawWeatherPicture(Kit& k, char s) {
  switch (s) {
    case '"':
    case 'D':
    case 'F':
      k.Circle(-6, 0, 3);
      k.Fill(-4, 0);
      k.Circle(6, 0, 3);
      k.Fill(4, 0);
      if (s == 'D') k.Draw("r5d4g2l2bl12r2e2u4");
      if (s == 'F') {
        k.Arc(-6, 0, 6, 0, 3.2);
        k.Arc(6, 0, 6, 3.2, 0);
      }
      break;
    case 'T':
      k.Draw("bl6d6u12l2r14g5f5g4u3f3l3");
      break;
    case '*':
      k.Draw("bl6nu3ne2nr4nf2nd3ng2nl4nh2br12nu3ne2nr4nf2nd3ng2nl4nh2");
      break;
    case 'I':
      k.Circle(0, -6, 3);
      k.Fill(0, -6);
      k.Draw("bd14m-6,-10r12m-6,10");
      break;
    case 'G':
      k.Draw("bu6nu3ne2nr4nf2nd3ng2nl4nh2bd14m-6,-10r12m-6,10");
      break;
    case 'J':
      k.Draw("ne6f7u3g3r3");
      DrawLightningBolt(k);
      break;
    case 'H':
      k.Draw("br6bu3m-12,+6l4h2u2e2r4m+12,+6r4e2u2h2l4");
      break;
    case 'E':
      k.Draw("bd6bl6u10erf2re2rf2re2rf");
      break;
    case 'S':
      k.Draw("d8u16f3l6e3d7br3h2l3g2df2r3f2dg2l3h2");
      break;
    case 'B':
      k.Draw("d6u12f3l6e3d6l9r17h3d6e3");
      break;
    default:
      break;
  }
}

}  // namespace station::picture
