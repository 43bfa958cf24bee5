#include "scan/picture_shapes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "scan/side_by_side.h"

namespace {

// The most runs of dark pixels that main_shapes joins.
constexpr uint32_t kMostRuns = uint32_t{1} << 22;

// The bounding box of all the picture's dark pixels; nothing without one.
std::optional<ShapeBox> dark_box(const PictureTones& tones) {
  std::optional<ShapeBox> box;
  for (uint32_t y = 0; y < tones.height; ++y) {
    const uint8_t* line = &tones.lines[static_cast<size_t>(y) * tones.width];
    const void* first = std::memchr(line, 1, tones.width);
    if (first == nullptr) continue;
    uint32_t last = tones.width - 1;
    while (line[last] == 0) --last;
    const uint32_t left = static_cast<uint32_t>(static_cast<const uint8_t*>(first) - line);
    if (!box) box = ShapeBox{left, y, last, y};
    box->left = std::min(box->left, left);
    box->right = std::max(box->right, last);
    box->bottom = y;
  }
  return box;
}

// A shape of the picture's dark pixels: how many, and their box.
struct Shape {
  size_t pixels = 0;
  ShapeBox box = {UINT32_MAX, UINT32_MAX, 0, 0};
};

// The box that holds both `a` and `b`.
ShapeBox both_boxes(const ShapeBox& a, const ShapeBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Takes the shape `from` into `into`: its pixels and its box.
void take_in(Shape& into, const Shape& from) {
  into.pixels += from.pixels;
  into.box = both_boxes(into.box, from.box);
}

// How many mazes apart the large shapes `large` make (see main_shapes).
uint32_t mazes_apart(const std::vector<Shape>& large, const PictureTones& tones) {
  // The large shapes whose boxes overlap are one maze (its walls parted by its doors).
  std::vector<Shape> groups = large;
  const auto overlap = [](const ShapeBox& a, const ShapeBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < groups.size() && !merged; ++i) {
      for (size_t j = i + 1; j < groups.size() && !merged; ++j) {
        if (!overlap(groups[i].box, groups[j].box)) continue;
        take_in(groups[i], groups[j]);
        groups.erase(groups.begin() + static_cast<long>(j));
        merged = true;
      }
    }
  }
  size_t most = 0;
  for (const Shape& group : groups) most = std::max(most, group.pixels);
  std::vector<ShapeBox> apart;
  for (const Shape& group : groups) {
    const ShapeBox& b = group.box;
    if (group.pixels * 2 < most || (b.right - b.left + 1) * 3 < tones.width ||
        (b.bottom - b.top + 1) * 3 < tones.height) {
      continue;
    }
    apart.push_back(b);
  }
  // Each pair parted by a band of paper across both, as wide as a fiftieth of the picture
  // and at least 4 pixels: the margin between two mazes, not a corridor within one.
  const auto clear = [&](uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) {
    for (uint32_t y = y0; y <= y1; ++y) {
      for (uint32_t x = x0; x <= x1; ++x) {
        if (tones.lines[static_cast<size_t>(y) * tones.width + x]) return false;
      }
    }
    return true;
  };
  const uint32_t gap_across = std::max(4u, tones.width / 50),
                 gap_down = std::max(4u, tones.height / 50);
  bool parted = apart.size() > 1;
  for (size_t i = 0; i < apart.size() && parted; ++i) {
    for (size_t j = 0; j < i && parted; ++j) {
      const ShapeBox& a = apart[i].left < apart[j].left ? apart[i] : apart[j];
      const ShapeBox& b = apart[i].left < apart[j].left ? apart[j] : apart[i];
      const ShapeBox& upper = apart[i].top < apart[j].top ? apart[i] : apart[j];
      const ShapeBox& lower = apart[i].top < apart[j].top ? apart[j] : apart[i];
      const uint32_t top = std::min(a.top, b.top), bottom = std::max(a.bottom, b.bottom);
      const uint32_t left = std::min(a.left, b.left), right = std::max(a.right, b.right);
      const bool side_by_side =
          a.right + gap_across < b.left && clear(a.right + 1, b.left - 1, top, bottom);
      const bool stacked = upper.bottom + gap_down < lower.top &&
                           clear(left, right, upper.bottom + 1, lower.top - 1);
      parted = side_by_side || stacked;
    }
  }
  return parted ? static_cast<uint32_t>(apart.size()) : 1;
}

// A run of dark pixels of a row, from..to - 1, and the number of the shape it is part of.
struct Run {
  uint32_t from, to;
  uint32_t shape;
};

// The shapes found in a band of rows: their numbers in the order they begin, each joined to
// the one it was found to be part of (its own at first); the runs of the band's first and last
// rows, for the bands on either side to join theirs to.
struct BandShapes {
  std::vector<uint32_t> joined;
  std::vector<Shape> shapes;
  std::vector<Run> first_row, last_row;
  size_t runs = 0;
};

// The shape that `shape` is part of, the links on the way shortened.
uint32_t root_of(std::vector<uint32_t>& joined, uint32_t shape) {
  while (joined[shape] != shape) {
    joined[shape] = joined[joined[shape]];
    shape = joined[shape];
  }
  return shape;
}

// Joins the shapes `a` and `b`, which `shape_of` gives by their numbers, into the one of them
// that began first (the lower number); returns its number.
template <typename ShapeOf>
uint32_t join(std::vector<uint32_t>& joined, uint32_t a, uint32_t b, const ShapeOf& shape_of) {
  const uint32_t kept = std::min(a, b), gone = std::max(a, b);
  joined[gone] = kept;
  take_in(shape_of(kept), shape_of(gone));
  return kept;
}

// The shapes of the rows `first` to `last` - 1, joined a run of dark pixels at a time, each run
// to those of the row above that touch it, corners too; past `most` runs, no more.
void band_shapes(const PictureTones& tones, uint32_t first, uint32_t last, size_t most,
                 BandShapes& band) {
  std::vector<Run> above, here;
  std::vector<uint32_t>& joined = band.joined;
  std::vector<Shape>& shapes = band.shapes;
  for (uint32_t y = first; y < last; ++y) {
    const uint8_t* line = &tones.lines[static_cast<size_t>(y) * tones.width];
    here.clear();
    size_t first_above = 0;
    for (uint32_t x = 0; x < tones.width;) {
      // memchr finds the ends of the runs many pixels at a time.
      const void* dark = std::memchr(line + x, 1, tones.width - x);
      if (dark == nullptr) break;
      const uint32_t from = static_cast<uint32_t>(static_cast<const uint8_t*>(dark) - line);
      const void* light = std::memchr(line + from, 0, tones.width - from);
      x = light == nullptr ? tones.width
                           : static_cast<uint32_t>(static_cast<const uint8_t*>(light) - line);
      if (band.runs++ == most) return;
      // Runs above that touch this one: those that end at or after its first pixel's left
      // neighbour and begin at or before its last pixel's right neighbour. The shapes they
      // are part of are one, numbered as the first of them to begin.
      while (first_above < above.size() && above[first_above].to < from) ++first_above;
      uint32_t shape = UINT32_MAX;
      for (size_t touching = first_above; touching < above.size() && above[touching].from <= x;
           ++touching) {
        const uint32_t other = root_of(joined, above[touching].shape);
        shape = shape == UINT32_MAX || other == shape
                    ? other
                    : join(joined, shape, other, [&](uint32_t at) -> Shape& { return shapes[at]; });
      }
      if (shape == UINT32_MAX) {
        shape = static_cast<uint32_t>(shapes.size());
        joined.push_back(shape);
        shapes.emplace_back();
      }
      Shape& grown = shapes[shape];
      grown.pixels += x - from;
      grown.box.left = std::min(grown.box.left, from);
      grown.box.right = std::max(grown.box.right, x - 1);
      grown.box.top = std::min(grown.box.top, y);
      grown.box.bottom = std::max(grown.box.bottom, y);
      here.push_back({from, x, shape});
    }
    if (y == first) band.first_row = here;
    std::swap(above, here);
  }
  band.last_row = above;
  // Only the shapes no other took in, numbered again in the order they begin, are kept.
  std::vector<uint32_t> kept_as(shapes.size());
  uint32_t kept = 0;
  for (uint32_t shape = 0; shape < shapes.size(); ++shape) {
    if (joined[shape] != shape) continue;
    kept_as[shape] = kept;
    shapes[kept++] = shapes[shape];
  }
  for (std::vector<Run>* row : {&band.first_row, &band.last_row}) {
    for (Run& run : *row) run.shape = kept_as[root_of(joined, run.shape)];
  }
  shapes.resize(kept);
  for (uint32_t shape = 0; shape < kept; ++shape) joined[shape] = shape;
  joined.resize(kept);
}

}  // namespace

// The bounding box of the picture's large dark shapes (8-connected): those of at least a tenth
// of the largest one's pixels. A title's letters, a speck of dust or a caption are small. The
// shapes are found in bands of rows side by side, each band's numbered after those of the
// bands above it, and joined across the bands' edges where their runs touch.
std::optional<ShapeBox> main_shapes(const PictureTones& tones, uint32_t* mazes) {
  if (mazes != nullptr) *mazes = 1;
  const Bands bands = row_bands(tones.width, tones.height);
  std::vector<BandShapes> found(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    band_shapes(tones, static_cast<uint32_t>(first), static_cast<uint32_t>(last), kMostRuns,
                found[band]);
  });
  size_t runs = 0;
  for (const BandShapes& band : found) runs += band.runs;
  // A picture of millions of runs is noise, not lines: its dark pixels' box will do.
  if (runs > kMostRuns) return dark_box(tones);
  if (runs == 0) return std::nullopt;
  // Every band's shapes numbered after those of the bands above, and joined across the bands'
  // edges.
  std::vector<uint32_t> offsets;  // the number of each band's first shape
  size_t total = 0;
  for (const BandShapes& band : found) {
    offsets.push_back(static_cast<uint32_t>(total));
    total += band.shapes.size();
  }
  std::vector<uint32_t> joined(total);
  for (uint32_t shape = 0; shape < total; ++shape) joined[shape] = shape;
  const auto shape_at = [&](uint32_t shape) -> Shape& {
    const size_t band =
        static_cast<size_t>(std::upper_bound(offsets.begin(), offsets.end(), shape) -
                            offsets.begin()) -
        1;
    return found[band].shapes[shape - offsets[band]];
  };
  for (size_t band = 1; band < found.size(); ++band) {
    const std::vector<Run>& above = found[band - 1].last_row;
    size_t first_above = 0;
    for (const Run& run : found[band].first_row) {
      while (first_above < above.size() && above[first_above].to < run.from) ++first_above;
      uint32_t shape = root_of(joined, run.shape + offsets[band]);
      for (size_t touching = first_above; touching < above.size() && above[touching].from <= run.to;
           ++touching) {
        const uint32_t other = root_of(joined, above[touching].shape + offsets[band - 1]);
        if (other != shape) shape = join(joined, shape, other, shape_at);
      }
    }
  }
  // The shapes that no other took in, in the order they begin (band by band); of them, the
  // large ones.
  const auto each_kept = [&](const auto& visit) {
    for (size_t band = 0; band < found.size(); ++band) {
      for (size_t at = 0; at < found[band].shapes.size(); ++at) {
        if (joined[offsets[band] + at] == offsets[band] + at) visit(found[band].shapes[at]);
      }
    }
  };
  size_t largest = 0;
  each_kept([&](const Shape& shape) { largest = std::max(largest, shape.pixels); });
  std::vector<Shape> large;
  each_kept([&](const Shape& shape) {
    if (shape.pixels * 10 >= largest) large.push_back(shape);
  });
  if (mazes != nullptr) *mazes = mazes_apart(large, tones);
  ShapeBox box = large.front().box;
  for (const Shape& shape : large) box = both_boxes(box, shape.box);
  return box;
}
