// A maze photographed or scanned a little askew: the angle its lines are turned by, and the
// picture turned back upright.
#ifndef MAZE_SCAN_PICTURE_TILT_H_
#define MAZE_SCAN_PICTURE_TILT_H_

#include <optional>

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

#endif  // MAZE_SCAN_PICTURE_TILT_H_
