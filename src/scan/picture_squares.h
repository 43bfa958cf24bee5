// A picture made of whole squares of one tone, as a maze drawn a few pixels a cell is: its dark
// pixels, the side of its squares, and whether squares of a pixel or two may be taken for
// cells at all (a picture of such squares can be any picture).
#ifndef MAZE_SCAN_PICTURE_SQUARES_H_
#define MAZE_SCAN_PICTURE_SQUARES_H_

#include <cstdint>
#include <vector>

#include "formats/png_file.h"
#include "scan/side_by_side.h"

// A pixel's luminance (0.2126 R + 0.7152 G + 0.0722 B) in ten-thousandths of a level, and the
// level below which it is dark, and so blocked: 30 % of full scale.
inline uint32_t luminance_in_ten_thousandths(const uint8_t* rgb) {
  return 2126u * rgb[0] + 7152u * rgb[1] + 722u * rgb[2];
}
constexpr uint32_t kDarkBelow = 30u * 255u * 100u;

inline bool dark(const uint8_t* rgb) { return luminance_in_ten_thousandths(rgb) < kDarkBelow; }

// A rectangle of a picture's pixels.
struct Region {
  uint32_t left, top, width, height;
};

// 1 for each pixel of `image` that is blocked, row by row: dark, and not of a strong colour
// against the ink (a path, a mark or a shading of another colour, however dark, is paper; the
// noise of a dark pixel is not a colour). `grey` says whether it is a grey picture.
// `memory` is a picture's worth of bytes to use again, if there is one.
PixelBytes blocked_pixels(const RgbImage& image, bool grey, PixelBytes memory = {});

// The side of the largest square blocks of `region` (of a picture `width` pixels wide whose
// pixels `blocked` gives) that each read alike: every change between neighbouring pixels lies
// on a block's edge, so the side divides the region's width, its height and every place where
// a row or a column changes.
uint32_t block_side(const PixelBytes& blocked, uint32_t width, const Region& region);

// Whether a picture is drawn in two tones kept apart, as a maze of a pixel or two a cell must
// be to be told from noise or a photograph: under one pixel in a hundred within 8 levels of
// the dark pixels' threshold.
bool two_toned(const RgbImage& image);

// Whether a picture is made of a few exact colours, as a maze of a pixel or two a cell must be
// to be read at all (a smoothed, scaled or photographed picture has many): eight colours or
// fewer hold 99.9 % of its pixels.
bool few_colours(const RgbImage& image);

// Whether the dark runs of `blocked` within `region`, across and down, are those of squares of
// `side` pixels: a tenth of them or more that long, as a maze's walls of one cell are (six or
// seven in ten of them in mazes of a pixel a cell), where the strokes of a drawing that is no
// maze of squares, however clean its tones, are longer (under one in a hundred).
bool square_cells(const PixelBytes& blocked, uint32_t width, const Region& region, uint32_t side);

#endif  // MAZE_SCAN_PICTURE_SQUARES_H_
