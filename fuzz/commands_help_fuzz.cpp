// The help files of README: any text, cut into pages and 80 columns.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "station/commands/help_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int rows = static_cast<int>(data[0]) - 100;  // negative and zero too
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const auto& page : station::commands::HelpPageLines(text, rows)) {
    for (const auto& line : page) {
      if (line.size() > 80) __builtin_trap();
      for (char c : line) {
        if (static_cast<unsigned char>(c) < ' ') __builtin_trap();
      }
    }
  }
  return 0;
}
