// Display state: mode, rows, row height, pixel rows, text mode, pages.
#pragma once

namespace station {

struct ScreenState {};

}  // namespace station
