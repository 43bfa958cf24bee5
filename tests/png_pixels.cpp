/*
 * Decodes a PNG in libpng's two steps, the header first and then the pixels.
 */
#include "png_pixels.h"

#include <png.h>

std::vector<uint8_t> read_png_rgb(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  // The size depends on the format set above: 4 by 2 pixels take 24 bytes.
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgb;
}
