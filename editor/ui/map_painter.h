// Drawing the map in the editor: the features with their colour rules, the end-point and point
// marks, the labels, and the yellow, white and purple boxes.
#pragma once

#include <cstdint>

#include "editor/model/editor_map.h"
#include "editor/view/projection.h"
#include "platform/display/graphics.h"
#include "platform/display/text_grid.h"

namespace editor {

struct DrawOptions {
  bool points_shown = false;
  bool end_points_shown = true;
  bool white_railroads = false;
};

struct LineStyle {
  int colour = 15;
  std::uint16_t pattern = 0xFFFF;
};

// Colour 8 (railroads) dashed, in white with white railroads; colours 0 and 15 dotted white.
LineStyle StyleFor(int feature_colour, bool white_railroads);

class MapPainter {
 public:
  MapPainter(platform::Graphics& graphics, platform::TextGrid& text)
      : graphics_(graphics), text_(text) {}

  // The features from the one that holds record `from` to the end marker. With `only`, that
  // one feature alone, in the given style (the dotted white of a found feature).
  void Features(const EditorMap& map, const Projection& view, int from, const DrawOptions& options,
                const LineStyle* only = nullptr);
  // Each label whose range is at least the display range (all of them with `all`).
  void Labels(const EditorMap& map, const Projection& view, bool all);
  // The yellow box of the largest extent, the centre cross and circle, the origin circle.
  void Frame(const EditorMap& map, const Projection& view);
  // The white box of the map's range about its centre.
  void RangeBox(const EditorMap& map, const Projection& view);
  // The purple box of the largest station map at `box_dots_per_degree`, about the cursor.
  void PurpleBox(const Projection& view, ScreenPoint cursor, double box_dots_per_degree);

 private:
  void CentredBox(ScreenPoint centre, double half_width, double half_height, int colour);

  platform::Graphics& graphics_;
  platform::TextGrid& text_;
};

}  // namespace editor
