// Work over a large picture split into bands of rows, the bands run side by side on the
// machine's cores. Each band's work writes only its own part of the result (its rows, or its
// own entry of a table the caller combines in band order), so that what comes out is the same
// however many bands the machine's cores make.
#ifndef MAZE_SCAN_SIDE_BY_SIDE_H_
#define MAZE_SCAN_SIDE_BY_SIDE_H_

#include <algorithm>
#include <cstddef>

// `items` split into `count` bands of about as many each.
struct Bands {
  size_t items = 0;
  size_t count = 1;
  // The first item of `band`; first(count) is `items`.
  size_t first(size_t band) const { return items * band / count; }
};

// How many processors the machine has, at most 16: as many bands as a run makes at most.
size_t band_processors();

// The bands for `items` items of which a band should have `least` or more (fewer bands than
// that, down to one): as many as the machine has processors, at most 16.
inline Bands bands_of(size_t items, size_t least) {
  return {items,
          std::max<size_t>(1, std::min(band_processors(), items / std::max<size_t>(1, least)))};
}

// The bands of rows of a picture `width` pixels wide and `height` high: a quarter of a million
// pixels or more each, so that a small picture is read on this thread alone.
inline Bands row_bands(size_t width, size_t height) {
  return bands_of(height, width == 0 ? height : std::max<size_t>(1, (size_t{1} << 18) / width));
}

// The bands of the rows of a grid of `columns` blocks a row: sixteen thousand blocks or more
// each.
inline Bands grid_bands(size_t rows, size_t columns) {
  return bands_of(rows, std::max<size_t>(1, 16384 / std::max<size_t>(1, columns)));
}

// Visits each pixel of the rows `first` to `last` - 1 of a picture `width` pixels wide that
// lies a whole number of `stride`s from the picture's first pixel: a band's share of every
// `stride`th pixel.
template <typename Visit>
void each_strided(size_t width, size_t first, size_t last, size_t stride, const Visit& visit) {
  for (size_t pixel = (first * width + stride - 1) / stride * stride; pixel < last * width;
       pixel += stride) {
    visit(pixel);
  }
}

// Runs `work(context, band)` for each band from 0 to `count` - 1, the first on this thread and
// each other on a thread of its own (on this one where no thread can be made), and returns
// when every band is done. The first exception a band throws is thrown again here after all
// have ended.
void run_side_by_side(size_t count, void (*work)(void* context, size_t band), void* context);

// Runs `work(band, first, last)` over each band of `bands`, items first to last - 1, side by
// side.
template <typename Work>
void side_by_side(const Bands& bands, const Work& work) {
  if (bands.count <= 1) {
    work(size_t{0}, size_t{0}, bands.items);
    return;
  }
  struct Context {
    const Bands* bands;
    const Work* work;
  } context = {&bands, &work};
  run_side_by_side(
      bands.count,
      [](void* opaque, size_t band) {
        const Context& context = *static_cast<const Context*>(opaque);
        (*context.work)(band, context.bands->first(band), context.bands->first(band + 1));
      },
      &context);
}

#endif  // MAZE_SCAN_SIDE_BY_SIDE_H_
