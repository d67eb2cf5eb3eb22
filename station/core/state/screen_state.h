// Display state: mode, rows, row height, the pixel rows of the boxes, text mode, pages.
#pragma once

#include <string>

namespace station {

// Pixel rows kept for the boxes and the map frame (h = row height, r = text rows in use),
// recomputed whenever the row count changes. On the 640x350 plane; already multiplied by the
// vertical scale.
struct PixelRows {
  double h = 14;               // h
  double h2 = 28;              // 2h
  double h3 = 42;              // 3h
  double h4 = 56;              // 4h
  double h5 = 70;              // 5h
  double map_top = 46;         // 4 + 3h, top of the map area
  double r_less_7 = 252;       // h(r-7)
  double r_less_6 = 266;       // h(r-6)
  double r_less_4 = 294;       // h(r-4)
  double prompt_top = 308;     // h(r-3): top of the prompt row, bottom of the map
  double status_top = 322;     // h(r-2): top of the status flags row
  double monitor_top = 336;    // h(r-1): top of the monitor row
  double status_bottom = 335;  // h(r-1)-1
  double screen_bottom = 349;  // hr-1
};

struct ScreenState {
  // Why the TNC port would not open ("COM1: cannot open /dev/ttyUSB0: ..."): the device line
  // shows it instead of the devices until the port opens. Empty when the port is open or none
  // is wanted.
  std::string tnc_port_failure;
  int mode = 9;                  // 9 (640x350), 8 or 2 (640x200)
  double vertical_scale = 1;     // 1 in mode 9, 200/350 otherwise
  double vertical_centre = 175;  // 175 in mode 9, 100 otherwise
  int rows = 25;                 // text rows in use
  int max_rows = 43;             // 43 when the display offers 80x43 text
  PixelRows px{};
  bool text_mode = false;  // F10 plain text mode
  bool second_page = true;
  int visible_page = 0;
  bool mouse_present = false;
  int prompt_box_colour_after = 0;    // colour of a prompt's box once it is answered
  std::string display_name = "OTHR";  // "MAP", "POSITS", "SATS", "VIEW", "DOZ", "LS..."
  bool redraw_requested = false;      // a full map redraw is due
};

}  // namespace station
