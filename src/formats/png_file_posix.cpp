// PNG through libpng, encoded in memory.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/png_file.h"

namespace {

// What went wrong inside libpng, kept for the message after its longjmp.
struct PngFailure {
  std::string* png;
  char message[128];
  bool out_of_memory = false;  // an allocation failed: std::bad_alloc after the jump back
};

// libpng's allocations (zlib's among them), through malloc as its own are, with a failure noted:
// it is the program's lack of memory, not a fault of the picture.
png_voidp allocate(png_structp png, png_alloc_size_t size) {
  void* memory = std::malloc(size);
  if (memory == nullptr) static_cast<PngFailure*>(png_get_mem_ptr(png))->out_of_memory = true;
  return memory;
}

void release(png_structp, png_voidp memory) { std::free(memory); }

// Throws std::bad_alloc where libpng failed for lack of memory, after its structures are freed.
void throw_if_out_of_memory(const PngFailure& failure) {
  if (failure.out_of_memory) throw std::bad_alloc();
}

void on_png_error(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// No exception may cross libpng's C frames: a string that cannot grow is libpng's error, and
// std::bad_alloc once libpng has jumped back.
void append_bytes(png_structp png, png_bytep bytes, size_t size) {
  auto* failure = static_cast<PngFailure*>(png_get_io_ptr(png));
  try {
    failure->png->append(reinterpret_cast<const char*>(bytes), size);
  } catch (const std::bad_alloc&) {
    failure->out_of_memory = true;
  } catch (const std::length_error&) {
    failure->out_of_memory = true;
  }
  if (failure->out_of_memory) png_error(png, "out of memory");
}

void flush_bytes(png_structp) {}

// The bits a pixel takes: one for two colours, two for four, four for more.
int pixel_bits(const IndexedImage& image) {
  return image.colours <= 2 ? 1 : image.colours <= 4 ? 2 : 4;
}

// Encodes `image` into `failure.png`; false with `failure.message` filled in when libpng
// fails. `row` must hold a packed row of the image. No object with a destructor lives between
// the setjmp and libpng's longjmp.
bool encode(const IndexedImage& image, std::vector<png_byte>& row, PngFailure& failure) {
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &failure, on_png_error,
                                              on_png_warning, &failure, allocate, release);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &failure, append_bytes, flush_bytes);
  // Four colours take two bits a pixel: a 1000 x 1000 picture is 250 KB before compression.
  const int bits = pixel_bits(image);
  png_set_IHDR(png, info, image.width, image.height, bits, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < image.colours; ++i) {
    palette[i] = {image.palette[i].red, image.palette[i].green, image.palette[i].blue};
  }
  png_set_PLTE(png, info, palette, image.colours);
  png_write_info(png, info);
  const uint8_t* pixel = image.pixels;
  const uint32_t per_byte = 8 / static_cast<uint32_t>(bits);
  for (uint32_t y = 0; y < image.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (uint32_t x = 0; x < image.width; ++x, ++pixel) {
      const uint32_t shift = 8 - static_cast<uint32_t>(bits) * (x % per_byte + 1);
      row[x / per_byte] |= static_cast<png_byte>(*pixel << shift);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Encodes the 8-bit RGB `image` into `failure.png` as encode does. A picture read may be a
// photograph's worth of pixels: the fastest deflate and one filter that suits drawn pictures
// keep the write near the time of reading it (a 1000 x 1000 maze: 30 ms, not 200), for a
// larger file.
bool encode_rgb(const RgbImage& image, PngFailure& failure) {
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &failure, on_png_error,
                                              on_png_warning, &failure, allocate, release);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &failure, append_bytes, flush_bytes);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  for (uint32_t y = 0; y < image.height; ++y) {
    png_write_row(png, &image.rgb[static_cast<size_t>(y) * image.width * 3]);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encode_png(const IndexedImage& image, std::string& png) {
  png.clear();
  const uint32_t per_byte = 8 / static_cast<uint32_t>(pixel_bits(image));
  std::vector<png_byte> row((image.width + per_byte - 1) / per_byte);
  PngFailure failure = {&png, "libpng failed"};
  if (encode(image, row, failure)) return std::string();
  throw_if_out_of_memory(failure);
  return failure.message;
}

std::string encode_png(const RgbImage& image, std::string& png) {
  png.clear();
  PngFailure failure = {&png, "libpng failed"};
  if (encode_rgb(image, failure)) return std::string();
  throw_if_out_of_memory(failure);
  return failure.message;
}

bool is_png(std::string_view bytes) {
  return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

namespace {

// The PNG being read from memory, and what went wrong.
struct PngSource {
  std::string_view bytes;
  size_t at;
};

void read_bytes(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->at) png_error(png, "the picture is cut short");
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
}

}  // namespace

// The samples as they are in the file, as Windows gives them: the top byte of 16-bit ones, no
// gamma applied whatever the file's gAMA or sRGB chunk says; each pixel as 8-bit RGBA.
std::string decode_png(std::string_view png, RgbImage& image, bool greys) {
  PngFailure failure = {nullptr, "libpng failed"};
  PngSource source = {png, 0};
  png_structp reader =
      png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning,
                               &failure, allocate, release);
  throw_if_out_of_memory(failure);
  if (reader == nullptr) return std::string("libpng: ") + failure.message;
  png_infop info = png_create_info_struct(reader);
  // Everything with a destructor is made before the jump is set, so that the jump back skips
  // none; the rows are its own pointers into `rgba`.
  std::vector<uint8_t> rgba;
  std::vector<png_bytep> rows;
  if (info == nullptr || setjmp(png_jmpbuf(reader))) {
    png_destroy_read_struct(&reader, &info, nullptr);
    throw_if_out_of_memory(failure);
    return std::string("libpng: ") + failure.message;
  }
  png_set_read_fn(reader, &source, read_bytes);
  png_read_info(reader, info);
  image.width = png_get_image_width(reader, info);
  image.height = png_get_image_height(reader, info);
  if (static_cast<uint64_t>(image.width) * image.height > kMaxPixels) {
    png_destroy_read_struct(&reader, &info, nullptr);
    return std::string(kTooManyPixels);
  }
  const int colour = png_get_color_type(reader, info);
  png_set_strip_16(reader);
  png_set_packing(reader);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(reader);
  if (colour == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(reader);
  if (png_get_valid(reader, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(reader);
  // A picture without alpha is read straight into the image, as RGB, or as its greys.
  const bool alpha =
      (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(reader, info, PNG_INFO_tRNS);
  const bool grey_only = greys && colour == PNG_COLOR_TYPE_GRAY && !alpha;
  if (!grey_only && (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)) {
    png_set_gray_to_rgb(reader);
  }
  const size_t channels = grey_only ? 1 : alpha ? 4 : 3;
  png_set_interlace_handling(reader);
  png_read_update_info(reader, info);
  if (png_get_rowbytes(reader, info) != static_cast<size_t>(image.width) * channels) {
    png_error(reader, "an unexpected row size");
  }
  uint8_t* const into = pixels_to_decode_into(image, alpha ? rgba : image.rgb, grey_only, channels);
  rows.resize(image.height);
  for (uint32_t y = 0; y < image.height; ++y) {
    rows[y] = into + static_cast<size_t>(y) * image.width * channels;
  }
  png_read_image(reader, rows.data());
  png_destroy_read_struct(&reader, &info, nullptr);
  if (!alpha) return std::string();
  // Straight alpha, composited here as on Windows, so that both read a picture alike.
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (size_t pixel = 0, count = static_cast<size_t>(image.width) * image.height; pixel < count;
       ++pixel) {
    const unsigned alpha = rgba[pixel * 4 + 3];
    if (alpha == 255) {  // most pictures: nothing to composite
      std::memcpy(&image.rgb[pixel * 3], &rgba[pixel * 4], 3);
      continue;
    }
    for (size_t channel = 0; channel < 3; ++channel) {
      image.rgb[pixel * 3 + channel] =
          static_cast<uint8_t>((rgba[pixel * 4 + channel] * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
  return std::string();
}
