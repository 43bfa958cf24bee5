// PNG through libpng, encoded in memory.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "files/png_file.h"

namespace {

// What went wrong inside libpng, kept for the message after its longjmp.
struct PngFailure {
  std::string* png;
  char message[128];
};

void on_png_error(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep bytes, size_t size) {
  auto* failure = static_cast<PngFailure*>(png_get_io_ptr(png));
  failure->png->append(reinterpret_cast<const char*>(bytes), size);
}

void flush_bytes(png_structp) {}

// Encodes `image` into `failure.png`; false with `failure.message` filled in when libpng
// fails. `row` must hold a packed row of the image. No object with a destructor lives between
// the setjmp and libpng's longjmp.
bool encode(const IndexedImage& image, std::vector<png_byte>& row, PngFailure& failure) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &failure, append_bytes, flush_bytes);
  // Four colours take two bits a pixel: a 1000 x 1000 picture is 250 KB before compression.
  png_set_IHDR(png, info, image.width, image.height, 2, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[4];
  for (int i = 0; i < 4; ++i) {
    palette[i] = {image.palette[i].red, image.palette[i].green, image.palette[i].blue};
  }
  png_set_PLTE(png, info, palette, 4);
  png_write_info(png, info);
  const uint8_t* pixel = image.pixels;
  for (uint32_t y = 0; y < image.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (uint32_t x = 0; x < image.width; ++x, ++pixel) {
      row[x / 4] |= static_cast<png_byte>(*pixel << (6 - 2 * (x % 4)));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encode_png(const IndexedImage& image, std::string& png) {
  png.clear();
  std::vector<png_byte> row((image.width + 3) / 4);
  PngFailure failure = {&png, "libpng failed"};
  return encode(image, row, failure) ? std::string() : std::string(failure.message);
}
