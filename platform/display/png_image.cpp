/*
 * Saves a framebuffer page as a palette PNG through libpng's row-based write calls, and loads a
 * PNG into packed RGB values through its simplified read calls. PaletteIndex links the two
 * directions: it turns a loaded colour back into the number that was stored in the page. Failures
 * come back through the return value, with a message in `error`.
 */
#include "platform/display/png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WritePagePng(const std::string& path, const Framebuffer& fb, int page, std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path + ": out of memory";
    return false;
  }
  const auto& pixels = fb.Page(page);
  std::vector<png_bytep> rows(static_cast<std::size_t>(fb.Height()));
  for (int y = 0; y < fb.Height(); ++y) {
    // The rows point straight into the page, without a copy. libpng asks for non-const pointers,
    // though writing an image only reads them.
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y * fb.Width()));
  }
  // libpng reports an error by jumping back here, so this must come before the calls that encode.
  // `rows` and `file` already exist, so the jump skips no destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path + ": PNG encoder failed";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(fb.Width()),
               static_cast<png_uint_32>(fb.Height()), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    // Each cast keeps the low byte: 0x123456 splits into 0x12, 0x34 and 0x56.
    palette[i].red = static_cast<png_byte>(kPalette16[i] >> 16);
    palette[i].green = static_cast<png_byte>(kPalette16[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kPalette16[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here brings out a late write error such as a full disk; FileCloser ignores what
  // fclose returns.
  if (std::fflush(file.get()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::uint32_t RgbImage::At(int x, int y) const {
  // Outside the image the answer is 0, the same as for a black pixel.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<std::size_t>(y * width + x)];
}

int RgbImage::ColourAt(int x, int y) const {
  return PaletteIndex(At(x, y));
}

int PaletteIndex(std::uint32_t rgb) {
  for (int i = 0; i < 16; ++i) {
    // The top byte is masked off, so a value with alpha bits still matches.
    if (kPalette16[i] == (rgb & 0xFFFFFF)) return i;
  }
  return -1;
}

std::optional<RgbImage> ReadPng(const std::string& path, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = "cannot read " + path + ": " + image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr) == 0) {
    error = "cannot read " + path + ": " + image.message;
    // A failed read still holds libpng's own data, which has to be released here.
    png_image_free(&image);
    return std::nullopt;
  }
  RgbImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    // Three bytes per pixel without row padding: pixel 2 comes from bytes 6, 7 and 8.
    out.pixels[i] = (static_cast<std::uint32_t>(buffer[3 * i]) << 16) |
                    (static_cast<std::uint32_t>(buffer[3 * i + 1]) << 8) | buffer[3 * i + 2];
  }
  return out;
}

}  // namespace platform
