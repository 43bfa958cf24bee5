#include "scan/picture_tones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include "scan/side_by_side.h"

bool grey_picture(const RgbImage& image) {
  if (!image.grey.empty()) return true;
  // Eight bytes at a time against the eight that follow each by one: a pixel is grey where its
  // first byte equals its second and its second its third, so bytes 0 and 1 of every three are
  // compared. 24 bytes (eight pixels) are three words, each with its own mask of those bytes.
  uint8_t compared[24];
  for (int byte = 0; byte < 24; ++byte) compared[byte] = byte % 3 == 2 ? 0 : 0xff;
  uint64_t masks[3];
  std::memcpy(masks, compared, sizeof masks);
  const uint8_t* bytes = image.rgb.data();
  const size_t size = image.rgb.size();
  // The groups of 24 bytes that have a byte after them, a few thousand between two looks.
  const size_t groups = size > 0 ? (size - 1) / 24 : 0;
  for (size_t group = 0; group < groups;) {
    const size_t end = std::min(groups, group + 4096);
    uint64_t differ = 0;
    for (; group < end; ++group) {
      for (int word = 0; word < 3; ++word) {
        uint64_t here, next;
        std::memcpy(&here, bytes + group * 24 + 8 * word, 8);
        std::memcpy(&next, bytes + group * 24 + 8 * word + 1, 8);
        differ |= (here ^ next) & masks[word];
      }
    }
    if (differ != 0) return false;
  }
  for (size_t at = groups * 24; at + 3 <= size; at += 3) {
    if (bytes[at] != bytes[at + 1] || bytes[at + 1] != bytes[at + 2]) return false;
  }
  return true;
}

namespace {

// The level up to which the darkest fiftieth of `sampled` pixels lie, by their histogram.
int ink_level_of(const uint64_t* counts, size_t sampled) {
  const size_t darkest = std::max<size_t>(1, sampled / 50);
  int level = 0;
  for (size_t seen = 0; level < 255 && (seen += counts[level]) < darkest;) ++level;
  return level;
}

// Whether a picture of `levels` is drawn light on dark: seven tenths of its pixels and nine
// tenths of those along its edges darker than the middle of its range, as dark paper with light
// lines round it is and no dark maze on light paper can be (its lines are a fraction of it).
bool light_on_dark(const uint8_t* levels, const uint64_t* counts, uint32_t width, uint32_t height) {
  if (width < 3 || height < 3) return false;
  int low = 0, high = 255;
  while (low < 255 && counts[low] == 0) ++low;
  while (high > 0 && counts[high] == 0) --high;
  if (high - low < 64) return false;
  const int middle = (low + high) / 2;
  uint64_t dark = 0;
  for (int v = 0; v < middle; ++v) dark += counts[v];
  if (dark * 10 < static_cast<uint64_t>(width) * height * 7) return false;
  size_t edge = 0, dark_edge = 0;
  const auto count = [&](uint32_t x, uint32_t y) {
    ++edge;
    dark_edge += levels[static_cast<size_t>(y) * width + x] < middle;
  };
  for (uint32_t x = 0; x < width; ++x) count(x, 0), count(x, height - 1);
  for (uint32_t y = 1; y + 1 < height; ++y) count(0, y), count(width - 1, y);
  return dark_edge * 10 >= edge * 9;
}

// The first pixel from `from` on that is a whole number of `stride`s from the picture's first.
size_t first_at(size_t from, size_t stride) { return (from + stride - 1) / stride * stride; }

}  // namespace

InkHue ink_hue(const RgbImage& image, const uint8_t* levels, size_t stride) {
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  const auto level_of = [&](size_t pixel) -> int {
    return levels == nullptr ? static_cast<int>(luminance(&image.rgb[pixel * 3])) : levels[pixel];
  };
  // Each band of rows counts its own pixels (those a stride apart from the first) and sums
  // their channels in whole numbers, which add up alike in any order.
  const Bands bands = row_bands(image.width, image.height);
  std::vector<std::array<uint64_t, 256>> band_counts(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    std::array<uint64_t, 256>& counts = band_counts[band];
    counts.fill(0);
    for (size_t pixel = first_at(first * image.width, stride); pixel < last * image.width;
         pixel += stride) {
      ++counts[level_of(pixel)];
    }
  });
  uint64_t counts[256] = {};
  for (const auto& part : band_counts) {
    for (int v = 0; v < 256; ++v) counts[v] += part[v];
  }
  const int ink_level = ink_level_of(counts, pixels / stride);
  std::vector<std::array<int64_t, 4>> band_sums(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    std::array<int64_t, 4>& sums = band_sums[band];
    sums.fill(0);
    for (size_t pixel = first_at(first * image.width, stride); pixel < last * image.width;
         pixel += stride) {
      const int level = level_of(pixel);
      if (level > ink_level) continue;
      for (int c = 0; c < 3; ++c) sums[c] += image.rgb[pixel * 3 + c] - level;
      ++sums[3];
    }
  });
  std::array<int64_t, 4> sums = {0, 0, 0, 0};
  for (const auto& part : band_sums) {
    for (int c = 0; c < 4; ++c) sums[c] += part[c];
  }
  InkHue ink;
  if (sums[3] > 0) {
    for (int c = 0; c < 3; ++c) {
      ink.offset[c] = static_cast<double>(sums[c]) / static_cast<double>(sums[3]);
    }
  }
  return ink;
}

// The levels of the two classes that Otsu's method splits the histogram into. The passes over
// every pixel are made in bands of rows side by side, each band counting its own histogram.
PictureTones picture_tones(const RgbImage& image, bool grey) {
  PictureTones tones;
  tones.width = image.width;
  tones.height = image.height;
  const size_t width = image.width, pixels = width * image.height;
  // A picture's own greys are its levels until they are turned over.
  if (image.grey.empty()) tones.level.resize(pixels);
  const Bands bands = row_bands(image.width, image.height);
  std::vector<std::array<uint64_t, 256>> band_counts(bands.count);
  const auto add_bands = [&](uint64_t* counts) {
    for (const auto& part : band_counts) {
      for (int v = 0; v < 256; ++v) counts[v] += part[v];
    }
  };
  uint64_t counts[256] = {};
  // The ink is what the darkest pixels are drawn in, whatever its hue: a pixel of another hue
  // (a cell shaded by its distance, a solution drawn in colour, a coloured mark, an overlay's
  // answer) is paper, however dark, as a person sees it. Each pixel's level is its luminance
  // raised by four times the most that one of its channels departs from the ink's hue (each
  // channel less the luminance, against the ink's); a grey picture's levels are its luminance.
  // (A grey pixel's luminance is its level: the weights add up to 65536.) Counted in four
  // histograms, so that pixels of one level in a row do not wait on each other.
  const uint8_t* rgb = image.rgb.data();
  uint8_t* level = tones.level.data();
  const uint8_t* levels = image.grey.empty() ? level : image.grey.data();
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    const size_t from = first * width, to = last * width;
    if (!image.grey.empty()) {
      // Its levels already.
    } else if (grey) {
      for (size_t pixel = from; pixel < to; ++pixel) level[pixel] = rgb[pixel * 3];
    } else {
      for (size_t pixel = from; pixel < to; ++pixel) {
        level[pixel] = static_cast<uint8_t>(luminance(&rgb[pixel * 3]));
      }
    }
    uint32_t part[4][256] = {};
    size_t pixel = from;
    for (; pixel + 4 <= to; pixel += 4) {
      ++part[0][levels[pixel]];
      ++part[1][levels[pixel + 1]];
      ++part[2][levels[pixel + 2]];
      ++part[3][levels[pixel + 3]];
    }
    for (; pixel < to; ++pixel) ++part[0][levels[pixel]];
    for (int v = 0; v < 256; ++v) {
      band_counts[band][v] = uint64_t{part[0][v]} + part[1][v] + part[2][v] + part[3][v];
    }
  });
  add_bands(counts);
  // Light lines on dark paper: the picture's tones turned over, so that its ink is dark.
  if (light_on_dark(levels, counts, image.width, image.height)) {
    tones.inverted = true;
    std::fill(std::begin(counts), std::end(counts), 0);
    tones.level.resize(pixels);
    level = tones.level.data();
    side_by_side(bands, [&](size_t band, size_t first, size_t last) {
      band_counts[band].fill(0);
      for (size_t pixel = first * width; pixel < last * width; ++pixel) {
        level[pixel] = static_cast<uint8_t>(255 - levels[pixel]);
        ++band_counts[band][level[pixel]];
      }
    });
    add_bands(counts);
    levels = level;
  } else if (!image.grey.empty()) {
    tones.greys = levels;
  }
  // The ink's level: the mean of the darkest fiftieth's.
  double ink_level = 0, inked = 0;
  for (int v = 0; v <= ink_level_of(counts, pixels); ++v) {
    ink_level += static_cast<double>(counts[v]) * v;
    inked += static_cast<double>(counts[v]);
  }
  if (inked > 0) ink_level /= inked;
  // A grey picture has no hue to depart from.
  if (!grey) {
    const InkHue ink = ink_hue(image, tones.level.data());
    // Each band counts the levels it raised and those it raised them to.
    std::vector<std::array<int64_t, 256>> band_moves(bands.count);
    side_by_side(bands, [&](size_t band, size_t first, size_t last) {
      std::array<int64_t, 256>& moves = band_moves[band];
      moves.fill(0);
      for (size_t pixel = first * width; pixel < last * width; ++pixel) {
        const int own = level[pixel];
        const double departs = hue_departure(&rgb[pixel * 3], own, ink);
        // Below a few levels a hue is the noise of a scan or a JPEG.
        if (departs <= 8) continue;
        const int raised = std::min(255, own + static_cast<int>(4 * (departs - 8)));
        --moves[own];
        ++moves[raised];
        level[pixel] = static_cast<uint8_t>(raised);
      }
    });
    for (const auto& moves : band_moves) {
      for (int v = 0; v < 256; ++v)
        counts[v] = static_cast<uint64_t>(static_cast<int64_t>(counts[v]) + moves[v]);
    }
  }
  double histogram[256];
  for (int v = 0; v < 256; ++v) histogram[v] = static_cast<double>(counts[v]);
  double sum = 0;
  for (int v = 0; v < 256; ++v) sum += v * histogram[v];
  const double total = static_cast<double>(pixels);
  // Two tones alone leave the split anywhere between them: the middle of the best ones.
  double below = 0, below_sum = 0, best = -1;
  int first_best = 128, last_best = 128;
  for (int split = 1; split < 256; ++split) {
    below += histogram[split - 1];
    below_sum += (split - 1) * histogram[split - 1];
    if (below == 0 || below == total) continue;
    const double dark = below_sum / below, light = (sum - below_sum) / (total - below);
    const double between = below * (total - below) * (light - dark) * (light - dark);
    if (between > best * (1 + 1e-9)) {
      best = between;
      first_best = last_best = split;
    } else if (between >= best * (1 - 1e-9)) {
      last_best = split;
    }
  }
  const int split = (first_best + last_best) / 2;
  double dark_count = 0, dark_sum = 0;
  for (int v = 0; v < split; ++v) {
    dark_count += histogram[v];
    dark_sum += v * histogram[v];
  }
  if (dark_count > 0) tones.dark = dark_sum / dark_count;
  // Where the dark class holds many levels between (a blurred or coloured picture's edges), the
  // ink's own level is the dark one.
  if (inked > 0) tones.dark = std::min(tones.dark, ink_level);
  if (dark_count < total) tones.light = (sum - dark_sum) / (total - dark_count);
  tones.line_threshold =
      static_cast<uint8_t>(std::lround(tones.light - (tones.light - tones.dark) / 3));
  tones.lines.resize(pixels);
  const uint8_t threshold = tones.line_threshold;
  uint8_t* lines = tones.lines.data();
  side_by_side(bands, [&](size_t, size_t first, size_t last) {
    for (size_t pixel = first * width; pixel < last * width; ++pixel) {
      lines[pixel] = levels[pixel] < threshold;
    }
  });
  return tones;
}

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

// How many mazes apart `shapes` make (see main_shapes), the largest of `largest` pixels.
uint32_t mazes_apart(const std::vector<Shape>& shapes, size_t largest, const PictureTones& tones) {
  // The large shapes whose boxes overlap are one maze (its walls parted by its doors).
  std::vector<Shape> groups;
  for (const Shape& shape : shapes) {
    if (shape.pixels == 0 || shape.pixels * 10 < largest) continue;
    groups.push_back(shape);
  }
  const auto overlap = [](const ShapeBox& a, const ShapeBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < groups.size() && !merged; ++i) {
      for (size_t j = i + 1; j < groups.size() && !merged; ++j) {
        if (!overlap(groups[i].box, groups[j].box)) continue;
        ShapeBox& box = groups[i].box;
        box = {std::min(box.left, groups[j].box.left), std::min(box.top, groups[j].box.top),
               std::max(box.right, groups[j].box.right), std::max(box.bottom, groups[j].box.bottom)};
        groups[i].pixels += groups[j].pixels;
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
  const uint32_t gap_across = std::max(4u, tones.width / 50), gap_down = std::max(4u, tones.height / 50);
  bool parted = apart.size() > 1;
  for (size_t i = 0; i < apart.size() && parted; ++i) {
    for (size_t j = 0; j < i && parted; ++j) {
      const ShapeBox& a = apart[i].left < apart[j].left ? apart[i] : apart[j];
      const ShapeBox& b = apart[i].left < apart[j].left ? apart[j] : apart[i];
      const ShapeBox& upper = apart[i].top < apart[j].top ? apart[i] : apart[j];
      const ShapeBox& lower = apart[i].top < apart[j].top ? apart[j] : apart[i];
      const uint32_t top = std::min(a.top, b.top), bottom = std::max(a.bottom, b.bottom);
      const uint32_t left = std::min(a.left, b.left), right = std::max(a.right, b.right);
      const bool side_by_side = a.right + gap_across < b.left &&
                                clear(a.right + 1, b.left - 1, top, bottom);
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

// Takes the shape `from` into `into`: its pixels and its box.
void take_in(Shape& into, const Shape& from) {
  into.pixels += from.pixels;
  into.box = {std::min(into.box.left, from.box.left), std::min(into.box.top, from.box.top),
              std::max(into.box.right, from.box.right), std::max(into.box.bottom, from.box.bottom)};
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
        if (shape == UINT32_MAX || other == shape) {
          shape = other;
          continue;
        }
        // Joined into the one that began first.
        const uint32_t kept = std::min(shape, other), gone = std::max(shape, other);
        joined[gone] = kept;
        take_in(shapes[kept], shapes[gone]);
        shape = kept;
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
        if (other == shape) continue;
        const uint32_t kept = std::min(shape, other), gone = std::max(shape, other);
        joined[gone] = kept;
        take_in(shape_at(kept), shape_at(gone));
        shape = kept;
      }
    }
  }
  // The shapes that no other took in, in the order they begin; of them, the large ones.
  size_t largest = 0;
  for (uint32_t shape = 0; shape < total; ++shape) {
    if (joined[shape] == shape) largest = std::max(largest, shape_at(shape).pixels);
  }
  std::vector<Shape> shapes;
  for (uint32_t shape = 0; shape < total; ++shape) {
    const Shape& kept = shape_at(shape);
    if (joined[shape] == shape && kept.pixels > 0 && kept.pixels * 10 >= largest) {
      shapes.push_back(kept);
    }
  }
  if (mazes != nullptr) *mazes = mazes_apart(shapes, largest, tones);
  std::optional<ShapeBox> box;
  for (const Shape& shape : shapes) {
    if (shape.pixels == 0 || shape.pixels * 10 < largest) continue;
    if (!box) {
      box = shape.box;
      continue;
    }
    box->left = std::min(box->left, shape.box.left);
    box->top = std::min(box->top, shape.box.top);
    box->right = std::max(box->right, shape.box.right);
    box->bottom = std::max(box->bottom, shape.box.bottom);
  }
  return box;
}
