// A picture's tones: each pixel's luminance, the light and dark levels the picture is drawn in
// (Otsu's method), the hue of its ink, and the pixels dark enough to be part of a line.
#ifndef MAZE_SCAN_PICTURE_TONES_H_
#define MAZE_SCAN_PICTURE_TONES_H_

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "formats/png_file.h"
#include "scan/side_by_side.h"

// A picture's tones: each pixel's luminance, the light and dark levels it is drawn in, and
// the pixels read as dark when looking for its lines.
struct PictureTones {
  uint32_t width = 0, height = 0;
  PixelBytes level;  // 255 - luminance where `inverted`; empty where `greys` are
  // The picture's own greys where they are its levels (see RgbImage::grey), kept in the
  // picture rather than copied: a picture of greys not turned over.
  const uint8_t* greys = nullptr;
  bool inverted = false;       // drawn light on dark, its levels turned over
  double light = 255, dark = 0;
  // Dark enough to be part of a line: a third of the way from the light level to the dark,
  // so that a thin line smoothed over two pixels stays a line.
  uint8_t line_threshold = 170;
  PixelBytes lines;  // 1 where a pixel is that dark, row by row
  // Dark enough for a block to be blocked: two fifths of the way, so that the colours of a
  // solved maze's path and its ends read as open.
  double middle() const { return dark + (light - dark) * 0.4; }
  // Each pixel's level, row by row.
  const uint8_t* levels() const { return greys != nullptr ? greys : level.data(); }
};

// The luminance (0.2126 R + 0.7152 G + 0.0722 B, in 65536ths) of a pixel, 0 to 255.
inline uint32_t luminance(const uint8_t* rgb) {
  return (13933u * rgb[0] + 46871u * rgb[1] + 4732u * rgb[2] + 32768u) >> 16;
}

// The luminance of the pixel `pixel` (counted row by row) of `image`: its grey where the image
// holds its greys alone.
inline uint32_t luminance_of(const RgbImage& image, size_t pixel) {
  return image.grey.empty() ? luminance(&image.rgb[pixel * 3]) : image.grey[pixel];
}

// The hue of a picture's ink: what its darkest pixels (the darkest fiftieth) are drawn in, as
// each channel less the luminance.
struct InkHue {
  double offset[3] = {0, 0, 0};
};

// Whether every pixel of `image` is a grey (its three channels alike): a picture with no hue,
// whose ink is its darkest grey and whose levels are its luminances.
bool grey_picture(const RgbImage& image);

// The ink of `image` from every `stride`th pixel, whose levels are `levels` (each pixel's, row
// by row; their luminances where it is null).
InkHue ink_hue(const RgbImage& image, const uint8_t* levels, size_t stride = 1);

// How far the pixel `rgb` of luminance `level` departs from `ink`'s hue: the most that one of
// its channels less its luminance departs from the ink's.
inline double hue_departure(const uint8_t* rgb, int level, const InkHue& ink) {
  double departs = 0;
  for (int c = 0; c < 3; ++c) departs = std::max(departs, std::abs(rgb[c] - level - ink.offset[c]));
  return departs;
}

// How strongly the pixel `rgb` of luminance `level` is coloured against `ink`: the spread of
// its channels less its luminance and the ink's. Dark noise spreads little, a colour much.
inline double hue_spread(const uint8_t* rgb, int level, const InkHue& ink) {
  double low = 255, high = -255;
  for (int c = 0; c < 3; ++c) {
    const double d = rgb[c] - level - ink.offset[c];
    low = std::min(low, d);
    high = std::max(high, d);
  }
  return high - low;
}

// The noise in the hues of `image`: the median, over every `stride`th pixel and the one on its
// right (none for a pixel at the right edge), of the most that one of their channels less its
// luminance differs between them. 0 for a clean picture or a JPEG, whose hues are smooth;
// about 1.15 times the standard deviation of noise added to each channel.
double hue_noise(const RgbImage& image, size_t stride);

// The hue noise (see hue_noise) from which a picture's hues are measured on the mean of the
// pixels round each rather than on each pixel alone: noise added of about 7 levels or more.
constexpr double kNoisyHue = 8;

// The tones of `image`; `grey` says whether it is a grey picture (see grey_picture).
PictureTones picture_tones(const RgbImage& image, bool grey);

#endif  // MAZE_SCAN_PICTURE_TONES_H_
