// A maze photographed or scanned a little askew: the angle its lines are turned by, and the
// picture turned back upright.
#ifndef MAZE_SCAN_PICTURE_TILT_H_
#define MAZE_SCAN_PICTURE_TILT_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/png_file.h"

// The angle in degrees (clockwise positive, within 15 either way, to about a fiftieth) by
// which the picture's dark lines are turned from the horizontal and the vertical: the angle at
// which their projections across it are sharpest, found on at most thirty thousand of its dark
// pixels (a few thousand for the first look). Nothing where no angle is clearly sharper than
// upright, by a twentieth, or by half beyond 5.25 degrees (lines that stand straight, no lines
// at all, a small maze of blocks that lines up a little better at some angle by chance).
// `grey` says whether it is a grey picture (see grey_picture).
std::optional<double> picture_tilt(const RgbImage& image, bool grey);

// `image` turned by `degrees` counter-clockwise (so a tilt of `degrees` comes out upright),
// each pixel interpolated between its four nearest, on a canvas that holds all of it, the
// corners it uncovers in the colour of the picture's paper (its lighter pixels' mean).
RgbImage turned_upright(const RgbImage& image, double degrees);

// `image` seen in slight perspective made square again: the edges of its dark part (`ink`, 1
// for each dark pixel, row by row), each side fitted by a straight line, are a quadrilateral
// within 8 degrees of upright on every side, which is mapped onto a rectangle as large as its
// longer sides, with a margin of 8 pixels of paper. Nothing where the sides are not so (or are
// upright already, to a tenth of a degree).
std::optional<RgbImage> squared_up(const RgbImage& image, const PixelBytes& ink);

#endif  // MAZE_SCAN_PICTURE_TILT_H_
