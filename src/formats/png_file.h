// Encodes an image as PNG, and decodes one, with the platform's own codec: libpng on POSIX, the
// Windows Imaging Component on Windows.
#ifndef MAZE_FORMATS_PNG_FILE_H_
#define MAZE_FORMATS_PNG_FILE_H_

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Rgb {
  uint8_t red, green, blue;
};

// An image of at most 16 colours: `pixels` holds width x height indices into `palette`, which
// has `colours` entries, row by row.
struct IndexedImage {
  uint32_t width;
  uint32_t height;
  const uint8_t* pixels;
  const Rgb* palette;
  int colours;
};

// Encodes `image` as a whole PNG file into `png`. Returns "" on success, else the encoder's
// reason, with `png` unspecified.
std::string encode_png(const IndexedImage& image, std::string& png);

// A byte for each pixel of a picture, left unset when the vector is made or grown: what fills
// it (a decoder, the bands of a pass over the picture, each on its own thread) is the first to
// touch its pages (a picture's worth of zeros written first would cost as much as the filling).
template <typename T>
struct LeftUnset : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = LeftUnset<U>;
  };
  LeftUnset() = default;
  template <typename U>
  LeftUnset(const LeftUnset<U>&) {}
  template <typename U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};
using PixelBytes = std::vector<uint8_t, LeftUnset<uint8_t>>;

// A decoded picture: 8-bit red, green and blue, 3 bytes a pixel, row by row, composited on
// white where the picture has alpha. A grey picture decoded to be read as a maze may hold its
// greys alone, a byte a pixel in `grey`, with `rgb` empty (see decode_png): a third of the
// memory and of the time, for what looks at levels alone.
struct RgbImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;
  PixelBytes grey;
};

// Where a decoder writes `image`'s pixels, `channels` bytes each, row by row: its greys when
// `grey_only`, else `colours` (the image's own, or a decoder's buffer of colours with alpha),
// sized for the whole picture first. The greys' bytes are left unset, each one for the decoder
// to write.
inline uint8_t* pixels_to_decode_into(RgbImage& image, std::vector<uint8_t>& colours,
                                      bool grey_only, size_t channels) {
  const size_t bytes = static_cast<size_t>(image.width) * image.height * channels;
  if (grey_only) {
    image.grey.resize(bytes);
    return image.grey.data();
  }
  colours.resize(bytes);
  return colours.data();
}

// Gives `image` its pixels' colours where it holds its greys alone.
inline void expand_grey(RgbImage& image) {
  if (image.grey.empty()) return;
  image.rgb.resize(image.grey.size() * 3);
  for (size_t pixel = 0; pixel < image.grey.size(); ++pixel) {
    image.rgb[pixel * 3] = image.rgb[pixel * 3 + 1] = image.rgb[pixel * 3 + 2] = image.grey[pixel];
  }
  image.grey = PixelBytes();
}

// Encodes `image` as a whole PNG file of 8-bit RGB into `png`. Returns "" on success, else the
// encoder's reason, with `png` unspecified.
std::string encode_png(const RgbImage& image, std::string& png);

// The largest picture decode_png takes, in pixels: 8192 x 8192.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

// The reason a decoder gives for a picture of more than kMaxPixels, whose width and height it
// leaves in the image.
constexpr std::string_view kTooManyPixels = "too many pixels";

// Whether `bytes` start with PNG's signature.
bool is_png(std::string_view bytes);

// Decodes the PNG file `png` into `image`. Returns "" on success, else the decoder's reason
// (also for a picture of more than kMaxPixels), with `image` unspecified. With `greys`, a PNG
// of greys without transparency may be decoded to its greys alone (libpng does; the Windows
// Imaging Component always gives colours).
std::string decode_png(std::string_view png, RgbImage& image, bool greys = false);

#endif  // MAZE_FORMATS_PNG_FILE_H_
