// PNG files of the screen: snapshots of a page (16-colour palette) and reading them back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/framebuffer.h"

namespace platform {

// Writes one page as an 8-bit palette PNG at the plane's own size (640x350 or 640x200).
bool WritePagePng(const std::string& path, const Framebuffer& fb, int page, std::string& error);

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row

  std::uint32_t At(int x, int y) const;
  // The colour number of a pixel (0-15), or -1 when it is not one of the 16 colours.
  int ColourAt(int x, int y) const;
};

// Reads any PNG as RGB (for tests and tools comparing snapshots).
std::optional<RgbImage> ReadPng(const std::string& path, std::string& error);

// The colour number of 0xRRGGBB, or -1.
int PaletteIndex(std::uint32_t rgb);

}  // namespace platform
