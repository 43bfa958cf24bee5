#include "files/picture_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "files/maze_file.h"

// The finder's parts, named rather than anonymous because the finder's lines hold some of them.
namespace picture_grid {

constexpr double kTwoPi = 6.283185307179586;

// A picture's tones: each pixel's luminance, the light and dark levels it is drawn in, and
// the pixels read as dark when looking for its lines.
struct PictureTones {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> level;
  double light = 255, dark = 0;
  // Dark enough to be part of a line: a third of the way from the light level to the dark,
  // so that a thin line smoothed over two pixels stays a line.
  uint8_t line_threshold = 170;
  std::vector<uint8_t> lines;  // 1 where a pixel is that dark, row by row
  uint8_t mask(uint32_t x, uint32_t y) const { return lines[static_cast<size_t>(y) * width + x]; }
  // Dark enough for a block to be blocked: two fifths of the way, so that the colours of a
  // solved maze's path and its ends read as open.
  double middle() const { return dark + (light - dark) * 0.4; }
};

// The levels of the two classes that Otsu's method splits the histogram into.
PictureTones picture_tones(const RgbImage& image) {
  PictureTones tones;
  tones.width = image.width;
  tones.height = image.height;
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  tones.level.resize(pixels);
  uint64_t counts[256] = {};
  for (size_t pixel = 0; pixel < pixels; ++pixel) {
    tones.level[pixel] = static_cast<uint8_t>(luminance(&image.rgb[pixel * 3]));
    ++counts[tones.level[pixel]];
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
  if (dark_count < total) tones.light = (sum - dark_sum) / (total - dark_count);
  tones.line_threshold =
      static_cast<uint8_t>(std::lround(tones.light - (tones.light - tones.dark) / 3));
  tones.lines.resize(pixels);
  for (size_t pixel = 0; pixel < pixels; ++pixel) {
    tones.lines[pixel] = tones.level[pixel] < tones.line_threshold;
  }
  return tones;
}

struct ShapeBox {
  uint32_t left, top, right, bottom;  // the last column and row inside
};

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

// The bounding box of the picture's large dark shapes (8-connected): those of at least a tenth
// of the largest one's pixels. A title's letters, a speck of dust or a caption are small. The
// shapes are joined a run of dark pixels at a time, each run to those of the row above that
// touch it, corners too.
std::optional<ShapeBox> main_shapes(const PictureTones& tones) {
  struct Run {
    uint32_t from, to, row;  // pixels from..to - 1 of the row
    uint32_t parent;         // the run that stands for its shape
  };
  std::vector<Run> runs;
  const auto root = [&](uint32_t run) {
    while (runs[run].parent != run) {
      runs[run].parent = runs[runs[run].parent].parent;
      run = runs[run].parent;
    }
    return run;
  };
  size_t above_from = 0, above_to = 0;  // the runs of the row above
  for (uint32_t y = 0; y < tones.height; ++y) {
    const uint8_t* line = &tones.lines[static_cast<size_t>(y) * tones.width];
    const size_t row_from = runs.size();
    size_t above = above_from;
    for (uint32_t x = 0; x < tones.width;) {
      // memchr finds the ends of the runs many pixels at a time.
      const void* dark = std::memchr(line + x, 1, tones.width - x);
      if (dark == nullptr) break;
      const uint32_t from = static_cast<uint32_t>(static_cast<const uint8_t*>(dark) - line);
      const void* light = std::memchr(line + from, 0, tones.width - from);
      x = light == nullptr ? tones.width
                           : static_cast<uint32_t>(static_cast<const uint8_t*>(light) - line);
      const uint32_t index = static_cast<uint32_t>(runs.size());
      // A picture of millions of runs is noise, not lines: its dark pixels' box will do, and
      // the runs need not take more memory than the picture.
      if (index == kMostRuns) return dark_box(tones);
      runs.push_back({from, x, y, index});
      // Runs above that touch this one: those that end at or after its first pixel's left
      // neighbour and begin at or before its last pixel's right neighbour.
      while (above < above_to && runs[above].to < from) ++above;
      for (size_t touching = above; touching < above_to && runs[touching].from <= x; ++touching) {
        const uint32_t a = root(static_cast<uint32_t>(touching)), b = root(index);
        if (a != b) runs[std::max(a, b)].parent = std::min(a, b);
      }
    }
    above_from = row_from;
    above_to = runs.size();
  }
  if (runs.empty()) return std::nullopt;
  struct Shape {
    size_t pixels = 0;
    ShapeBox box = {UINT32_MAX, UINT32_MAX, 0, 0};
  };
  std::vector<Shape> shapes(runs.size());
  size_t largest = 0;
  for (uint32_t run = 0; run < runs.size(); ++run) {
    Shape& shape = shapes[root(run)];
    shape.pixels += runs[run].to - runs[run].from;
    shape.box.left = std::min(shape.box.left, runs[run].from);
    shape.box.right = std::max(shape.box.right, runs[run].to - 1);
    shape.box.top = std::min(shape.box.top, runs[run].row);
    shape.box.bottom = std::max(shape.box.bottom, runs[run].row);
    largest = std::max(largest, shape.pixels);
  }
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

// The edges across one direction of a box: at each line_place between two pixels (the first before
// the box's first pixel), how many lines across the box step from light to dark there
// (`rising`) and from dark to light (`falling`); the pixels outside the picture light.
struct EdgeProfile {
  std::vector<double> rising, falling;
  uint32_t origin;  // the line_place of rising[0]: the box's first pixel
};

void edge_profiles(const PictureTones& tones, const ShapeBox& box, EdgeProfile& across,
                   EdgeProfile& down) {
  const uint32_t width = box.right - box.left + 1, height = box.bottom - box.top + 1;
  across = {std::vector<double>(width + 1), std::vector<double>(width + 1), box.left};
  down = {std::vector<double>(height + 1), std::vector<double>(height + 1), box.top};
  // Counted in whole numbers, in loops the compiler can do many pixels at a time: each pixel
  // of the box against its left neighbour and the one above, and the pixels after its last
  // column and row against the box's; outside the picture, no line.
  std::vector<uint32_t> rising(width + 1), falling(width + 1);
  std::vector<uint8_t> padded(width + 2);
  std::vector<uint8_t> none(width, 0);
  for (uint32_t y = box.top; y <= box.bottom + 1; ++y) {
    const uint8_t* line =
        y < tones.height ? &tones.lines[static_cast<size_t>(y) * tones.width + box.left] : none.data();
    const uint8_t* above =
        y > 0 ? &tones.lines[static_cast<size_t>(y - 1) * tones.width + box.left] : none.data();
    if (y <= box.bottom) {
      // padded[i] is the pixel at box.left - 1 + i.
      padded[0] = box.left > 0 ? line[-1] : 0;
      std::memcpy(&padded[1], line, width);
      padded[width + 1] = box.right + 1 < tones.width ? line[width] : 0;
      for (uint32_t i = 0; i <= width; ++i) {
        rising[i] += padded[i + 1] > padded[i];
        falling[i] += padded[i + 1] < padded[i];
      }
    }
    uint32_t up = 0, back = 0;
    for (uint32_t i = 0; i < width; ++i) {
      up += line[i] > above[i];
      back += line[i] < above[i];
    }
    down.rising[y - box.top] = up;
    down.falling[y - box.top] = back;
  }
  for (uint32_t i = 0; i <= width; ++i) {
    across.rising[i] = rising[i];
    across.falling[i] = falling[i];
  }
}

// The least lag of 3 or more at which the autocorrelation (about its mean) of the places where
// the profile has edges (a twentieth of the most or more, each spread over its neighbours,
// where a pitch that is no whole number of pixels puts them a pixel either way) peaks at half
// its highest or more: the pitch of the lines the edges lie on, to a pixel. 0 where the edges
// repeat at no lag (a photograph, noise).
int lag_of(const std::vector<double>& profile) {
  const size_t size = profile.size();
  if (size < 8) return 0;
  const double top = *std::max_element(profile.begin(), profile.end());
  if (top <= 0) return 0;
  std::vector<double> spread(size);
  for (size_t x = 0; x < size; ++x) {
    if (profile[x] < top / 20) continue;
    spread[x] += 2;
    if (x > 0) spread[x - 1] += 1;
    if (x + 1 < size) spread[x + 1] += 1;
  }
  double mean = 0;
  for (const double value : spread) mean += value;
  mean /= static_cast<double>(size);
  for (double& value : spread) value -= mean;
  std::vector<double> correlation(size - 1);
  for (size_t lag = 0; lag + 1 < size; ++lag) {
    double sum = 0;
    for (size_t x = 0; x + lag < size; ++x) sum += spread[x] * spread[x + lag];
    correlation[lag] = sum;
  }
  if (correlation[0] <= 0) return 0;
  double highest = 0;
  for (size_t lag = 3; lag < correlation.size(); ++lag) highest = std::max(highest, correlation[lag]);
  if (highest < 0.15 * correlation[0]) return 0;
  for (size_t lag = 3; lag + 1 < correlation.size(); ++lag) {
    if (correlation[lag] >= 0.5 * highest && correlation[lag] >= correlation[lag - 1] &&
        correlation[lag] >= correlation[lag + 1]) {
      return static_cast<int>(lag);
    }
  }
  return 0;
}

// The lines, o + k p, that a profile's rising edges lie on.
struct LineSet {
  double pitch = 0, phase = 0;
  double dark = 0;  // from a rising edge to the next falling one, modulo the pitch
};

// Fits the lines to the rising edges' clusters (runs of places with a twentieth of the most
// edges or more), from the strongest outwards, so that a pitch known to a pixel is made exact
// before it reaches far; clusters a fifth of the pitch off the lines are no part of them.
// Nothing where under three quarters of the clusters' edges lie on the lines, or the falling
// edges keep to no place between them.
struct Cluster {
  double centre, weight;
};

// The lines o + k p fitted by least squares to the clusters on them, taken from `anchor`
// outwards starting from the pitch `pitch`; in `*on_lines` the weight of those clusters.
LineSet fit_from(std::vector<Cluster> clusters, const Cluster& anchor, double pitch,
                 double* on_lines) {
  std::sort(clusters.begin(), clusters.end(), [&](const Cluster& a, const Cluster& b) {
    return std::abs(a.centre - anchor.centre) < std::abs(b.centre - anchor.centre);
  });
  LineSet lattice;
  lattice.pitch = pitch;
  lattice.phase = anchor.centre;
  double sw = 0, sk = 0, skk = 0, sc = 0, skc = 0;
  long lowest = 0, highest = 0;
  *on_lines = 0;
  for (const Cluster& cluster : clusters) {
    // k counts from the line through the anchor, which the fit moves but keeps as line 0.
    const long k = std::lround((cluster.centre - lattice.phase) / lattice.pitch);
    const double off = cluster.centre - lattice.phase - static_cast<double>(k) * lattice.pitch;
    if (std::abs(off) > std::max(0.75, 0.2 * lattice.pitch)) continue;
    const double w = cluster.weight, kk = static_cast<double>(k);
    if (cluster.centre >= 1.5) *on_lines += w;
    sw += w;
    sk += w * kk;
    skk += w * kk * kk;
    sc += w * cluster.centre;
    skc += w * kk * cluster.centre;
    lowest = std::min(lowest, k);
    highest = std::max(highest, k);
    const double determinant = sw * skk - sk * sk;
    if (lowest == highest || determinant <= 0) continue;
    lattice.pitch = (sw * skc - sk * sc) / determinant;
    lattice.phase = (sc * skk - sk * skc) / determinant;
  }
  return lattice;
}

// Fits the lines to the rising edges' clusters (runs of places with a twentieth of the most
// edges or more), from each of the strongest few outwards (one may be a frame's outer edge,
// off the lines), so that a pitch known to a pixel is made exact before it reaches far;
// clusters a fifth of the pitch off the lines are no part of them. Where under three quarters
// of the clusters' edges lie on lines of the autocorrelation's pitch, on lines a half or a
// third of it apart (the edges it paired were every other line's). Nothing where none do, or
// where the falling edges keep to no place between the lines.
std::optional<LineSet> fit_lattice(const EdgeProfile& profile) {
  const std::vector<double>& rising = profile.rising;
  const int lag = lag_of(rising);
  if (lag == 0) return std::nullopt;
  std::vector<Cluster> clusters;
  const double top = *std::max_element(rising.begin(), rising.end());
  double total = 0;
  for (size_t x = 0; x < rising.size();) {
    if (rising[x] < top / 20) {
      ++x;
      continue;
    }
    double weight = 0, moment = 0;
    for (; x < rising.size() && rising[x] >= top / 20; ++x) {
      weight += rising[x];
      moment += rising[x] * static_cast<double>(x);
    }
    clusters.push_back({moment / weight, weight});
    // The shapes' outer edge is a frame's where there is one, on no line: it helps a fit but
    // is not counted against one.
    if (moment / weight >= 1.5) total += weight;
  }
  std::vector<Cluster> strongest = clusters;
  std::sort(strongest.begin(), strongest.end(),
            [](const Cluster& a, const Cluster& b) { return a.weight > b.weight; });
  strongest.resize(std::min<size_t>(strongest.size(), 5));
  LineSet lattice;
  bool found = false;
  for (int part = 1; part <= 3 && !found && lag >= 3 * part; ++part) {
    double best = 0;
    for (const Cluster& anchor : strongest) {
      double on_lines = 0;
      const LineSet lines = fit_from(clusters, anchor, static_cast<double>(lag) / part, &on_lines);
      if (on_lines > best && lines.pitch >= 3) {
        best = on_lines;
        lattice = lines;
      }
    }
    found = best >= 0.75 * total && best > 0;
  }
  if (!found) return std::nullopt;
  // The falling edges: where they lie between the lines, and how closely they keep to it.
  double along = 0, across = 0, falling_total = 0;
  for (size_t x = 0; x + 2 < profile.falling.size(); ++x) {
    const double angle = kTwoPi * (static_cast<double>(x) - lattice.phase) / lattice.pitch;
    along += profile.falling[x] * std::cos(angle);
    across += profile.falling[x] * std::sin(angle);
    falling_total += profile.falling[x];
  }
  if (falling_total == 0 || std::hypot(along, across) < 0.6 * falling_total) return std::nullopt;
  lattice.dark = std::atan2(across, along) / kTwoPi * lattice.pitch;
  if (lattice.dark < 0) lattice.dark += lattice.pitch;
  lattice.phase += profile.origin;
  return lattice;
}

// The shares of the box's dark runs along its rows and down its columns shorter than half of
// the pitch across and down: most of them where thin lines cross, few in a block maze. Counted
// along at most 512 rows and 128 columns spread evenly (a column's pixels lie a row apart in
// memory), which tell the shares as well as all.
std::pair<double, double> short_runs(const PictureTones& tones, const ShapeBox& box,
                                     double across_pitch, double down_pitch) {
  const uint32_t width = box.right - box.left + 1, height = box.bottom - box.top + 1;
  // The runs of a line of `length` pixels `stride` apart from `first`.
  const auto count = [&](const uint8_t* first, uint32_t length, size_t stride, double pitch,
                         size_t& runs, size_t& short_ones) {
    uint32_t run = 0;
    for (uint32_t at = 0; at <= length; ++at) {
      if (at < length && first[at * stride] != 0) {
        ++run;
        continue;
      }
      if (run == 0) continue;
      ++runs;
      short_ones += run < pitch / 2;
      run = 0;
    }
  };
  size_t runs[2] = {0, 0}, short_ones[2] = {0, 0};
  for (uint32_t y = 0; y < height; y += std::max(1u, height / 512)) {
    count(&tones.lines[static_cast<size_t>(box.top + y) * tones.width + box.left], width, 1,
          across_pitch, runs[0], short_ones[0]);
  }
  for (uint32_t x = 0; x < width; x += std::max(1u, width / 128)) {
    count(&tones.lines[static_cast<size_t>(box.top) * tones.width + box.left + x], height,
          tones.width, down_pitch, runs[1], short_ones[1]);
  }
  const auto share = [&](int way) {
    return runs[way] == 0 ? 0.0 : static_cast<double>(short_ones[way]) / static_cast<double>(runs[way]);
  };
  return {share(0), share(1)};
}

// The mean level and colour of the middle third of a block (at least a pixel each way).
struct BlockSample {
  double level;
  double rgb[3];
};

BlockSample middle_of(const RgbImage& image, const PictureTones& tones, uint32_t x0, uint32_t x1, uint32_t y0,
                 uint32_t y1) {
  const uint32_t ax = x0 + (x1 - x0) / 3, bx = std::max(ax + 1, x1 - (x1 - x0) / 3);
  const uint32_t ay = y0 + (y1 - y0) / 3, by = std::max(ay + 1, y1 - (y1 - y0) / 3);
  BlockSample sample = {0, {0, 0, 0}};
  for (uint32_t y = ay; y < by; ++y) {
    for (uint32_t x = ax; x < bx; ++x) {
      const size_t pixel = static_cast<size_t>(y) * image.width + x;
      sample.level += tones.level[pixel];
      for (int c = 0; c < 3; ++c) sample.rgb[c] += image.rgb[pixel * 3 + c];
    }
  }
  const double count = static_cast<double>(bx - ax) * (by - ay);
  sample.level /= count;
  for (double& c : sample.rgb) c /= count;
  return sample;
}

// Whether the middle half of a block reads as `dark` in three quarters of its pixels or more.
bool of_one_tone(const PictureTones& tones, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1, bool dark) {
  const uint32_t ax = x0 + (x1 - x0) / 4, bx = std::max(ax + 1, x1 - (x1 - x0) / 4);
  const uint32_t ay = y0 + (y1 - y0) / 4, by = std::max(ay + 1, y1 - (y1 - y0) / 4);
  size_t agree = 0;
  const double middle = tones.middle();
  for (uint32_t y = ay; y < by; ++y) {
    for (uint32_t x = ax; x < bx; ++x) {
      agree += (tones.level[static_cast<size_t>(y) * tones.width + x] < middle) == dark;
    }
  }
  return agree * 4 >= static_cast<size_t>(bx - ax) * (by - ay) * 3;
}

bool shows_colour(const double* rgb, const Rgb& colour) {
  const auto close = [](double a, uint8_t b) { return std::abs(a - b) <= 40; };
  return close(rgb[0], colour.red) && close(rgb[1], colour.green) && close(rgb[2], colour.blue);
}

// The pixel line_place of the line o + k p, within 0..size.
uint32_t line_place(const LineSet& lattice, long k, uint32_t size) {
  const double at = std::round(lattice.phase + static_cast<double>(k) * lattice.pitch);
  return static_cast<uint32_t>(std::clamp(at, 0.0, static_cast<double>(size)));
}

bool strictly_increasing(const std::vector<uint32_t>& edges) {
  for (size_t i = 1; i < edges.size(); ++i) {
    if (edges[i] <= edges[i - 1]) return false;
  }
  return edges.size() >= 2;
}

// Marks the blocks that show the start's and the target's colours, where exactly one does.
void mark_ends(const std::vector<std::pair<Cell, BlockSample>>& samples, PictureGrid& grid) {
  std::vector<Cell> starts, targets;
  for (const auto& [cell, sample] : samples) {
    if (shows_colour(sample.rgb, kStartMarkColour)) starts.push_back(cell);
    if (shows_colour(sample.rgb, kTargetMarkColour)) targets.push_back(cell);
  }
  if (starts.size() == 1) grid.start = starts[0];
  if (targets.size() == 1) grid.target = targets[0];
}

// The widest line a wall picture may have, with a pixel either side.
constexpr uint32_t kMaxLineSpan = 64;

// A wall picture: the lines at o + k p, `line` pixels wide, that run along the box's edges and
// every line between; each wall between two posts present where its middle half is dark.
std::optional<PictureGrid> read_walls(const RgbImage& image, const PictureTones& tones, const ShapeBox& box,
                                      const LineSet& across, const LineSet& down) {
  PictureGrid grid;
  grid.walls = true;
  const auto lines = [&](const LineSet& lattice, uint32_t first, uint32_t last, uint32_t size,
                         std::vector<uint32_t>& edges) {
    const long k0 = std::lround((first - lattice.phase) / lattice.pitch);
    const long k1 = std::lround((last + 1 - lattice.dark - lattice.phase) / lattice.pitch);
    const double tolerance = std::max(1.5, 0.2 * lattice.pitch);
    if (k1 <= k0 ||
        std::abs(lattice.phase + k0 * lattice.pitch - first) > tolerance ||
        std::abs(lattice.phase + k1 * lattice.pitch + lattice.dark - (last + 1)) > tolerance) {
      return false;
    }
    for (long k = k0; k <= k1; ++k) {
      const uint32_t start = line_place(lattice, k, size);
      edges.push_back(start);
      edges.push_back(std::max(start + 1, static_cast<uint32_t>(std::clamp(
          std::round(lattice.phase + k * lattice.pitch + lattice.dark), 0.0,
          static_cast<double>(size)))));
    }
    return strictly_increasing(edges) && edges.back() <= size;
  };
  if (!lines(across, box.left, box.right, image.width, grid.column_edges) ||
      !lines(down, box.top, box.bottom, image.height, grid.row_edges)) {
    return std::nullopt;
  }
  grid.line = static_cast<uint32_t>(std::max(1L, std::lround((across.dark + down.dark) / 2)));
  grid.corridor = static_cast<uint32_t>(
      std::max(1L, std::lround(std::min(across.pitch - across.dark, down.pitch - down.dark))));
  const int32_t rows = grid_rows(grid), columns = grid_columns(grid);
  if (rows > kMaxSide || columns > kMaxSide) return grid;
  MazeCells& maze = grid.maze;
  maze.rows = rows;
  maze.columns = columns;
  maze.cells.assign(static_cast<size_t>(rows) * columns, 1);
  const double contrast = tones.light - tones.dark;
  std::vector<std::pair<Cell, BlockSample>> samples;
  size_t cells = 0, light_cells = 0;
  for (int32_t row = 0; row < rows; ++row) {
    const uint32_t y0 = grid.row_edges[row], y1 = grid.row_edges[row + 1];
    for (int32_t column = 0; column < columns; ++column) {
      const uint32_t x0 = grid.column_edges[column], x1 = grid.column_edges[column + 1];
      uint8_t& cell = maze.cells[static_cast<size_t>(row) * columns + column];
      const bool line_row = row % 2 == 0, line_column = column % 2 == 0;
      if (line_row && line_column) continue;  // a post
      if (!line_row && !line_column) {
        cell = 0;
        ++cells;
        light_cells += of_one_tone(tones, x0, x1, y0, y1, false);
        samples.push_back({Cell{row + 1, column + 1}, middle_of(image, tones, x0, x1, y0, y1)});
        continue;
      }
      // A wall: the darkest line of pixels across the middle half of its length, the line
      // widened by a pixel each side, where smoothing may have moved it.
      const bool vertical = line_column;
      const uint32_t from = vertical ? y0 : x0, to = vertical ? y1 : x1;
      const uint32_t a = from + (to - from) / 4, b = std::max(a + 1, to - (to - from) / 4);
      const uint32_t size = vertical ? image.width : image.height;
      const uint32_t c0 = (vertical ? x0 : y0) > 0 ? (vertical ? x0 : y0) - 1 : 0;
      const uint32_t c1 = std::min(size, (vertical ? x1 : y1) + 1);
      // Summed a row of pixels at a time, as they lie in memory.
      uint32_t sums[kMaxLineSpan] = {};
      const uint32_t span = std::min(c1 - c0, kMaxLineSpan);
      if (vertical) {
        for (uint32_t t = a; t < b; ++t) {
          const uint8_t* row = &tones.level[static_cast<size_t>(t) * image.width + c0];
          for (uint32_t c = 0; c < span; ++c) sums[c] += row[c];
        }
      } else {
        for (uint32_t c = 0; c < span; ++c) {
          const uint8_t* row = &tones.level[static_cast<size_t>(c0 + c) * image.width + a];
          for (uint32_t t = 0; t < b - a; ++t) sums[c] += row[t];
        }
      }
      const uint32_t darkest = *std::min_element(sums, sums + span);
      cell = (tones.light - static_cast<double>(darkest) / (b - a)) > 0.3 * contrast;
    }
  }
  if (light_cells * 10 < cells * 9) return std::nullopt;  // noise, not cells
  mark_ends(samples, grid);
  return grid;
}

// One direction of a block picture's grid: the blocks k0..k1 of the lattice that lie in the
// picture (within a third of a block of its edges).
struct BlockSpan {
  long first, last;
};
BlockSpan blocks_in(const LineSet& lattice, uint32_t size) {
  const double p = lattice.pitch, o = lattice.phase;
  return {static_cast<long>(std::ceil((-0.3 * p - o) / p)),
          static_cast<long>(std::floor((size + 0.3 * p - o) / p)) - 1};
}

// A block picture: every block of the lattice read at its middle; the maze the rows and the
// columns with dark blocks that lie together (a light row or column of blocks parts a title
// or a caption from it), less the rows and columns at its edges that read as no blocks (a
// frame thinner than a block, the edge of a scan) and a dark frame round its outer wall.
std::optional<PictureGrid> read_blocks(const RgbImage& image, const PictureTones& tones,
                                       const LineSet& across, const LineSet& down) {
  const BlockSpan columns_span = blocks_in(across, image.width), rows_span = blocks_in(down, image.height);
  const long all_columns = columns_span.last - columns_span.first + 1;
  const long all_rows = rows_span.last - rows_span.first + 1;
  if (all_columns < 1 || all_rows < 1) return std::nullopt;
  std::vector<uint32_t> xs, ys;
  for (long k = columns_span.first; k <= columns_span.last + 1; ++k) xs.push_back(line_place(across, k, image.width));
  for (long k = rows_span.first; k <= rows_span.last + 1; ++k) ys.push_back(line_place(down, k, image.height));
  if (!strictly_increasing(xs) || !strictly_increasing(ys)) return std::nullopt;
  // Each block: 0 light, 1 dark, and 2 added where its middle half is not of one tone.
  std::vector<uint8_t> blocks(static_cast<size_t>(all_rows) * all_columns);
  std::vector<BlockSample> samples(blocks.size());
  for (long row = 0; row < all_rows; ++row) {
    for (long column = 0; column < all_columns; ++column) {
      const size_t at = static_cast<size_t>(row * all_columns + column);
      samples[at] = middle_of(image, tones, xs[column], xs[column + 1], ys[row], ys[row + 1]);
      const bool dark = samples[at].level < tones.middle();
      blocks[at] = static_cast<uint8_t>(
          dark + (of_one_tone(tones, xs[column], xs[column + 1], ys[row], ys[row + 1], dark) ? 0 : 2));
    }
  }
  long r0 = 0, r1 = all_rows - 1, c0 = 0, c1 = all_columns - 1;
  // Chooses the rows (or the columns, with `columns`) within the other direction's choice.
  const auto choose = [&](bool columns) {
    const long count = columns ? all_columns : all_rows;
    std::vector<long> dark(count), mixed(count);
    const long across_from = columns ? r0 : c0, across_to = columns ? r1 : c1;
    for (long i = 0; i < count; ++i) {
      for (long j = across_from; j <= across_to; ++j) {
        const uint8_t block = columns ? blocks[static_cast<size_t>(j * all_columns + i)]
                                      : blocks[static_cast<size_t>(i * all_columns + j)];
        dark[i] += block == 1;
        mixed[i] += block >= 2;
      }
    }
    long best_from = -1, best_to = -1, best_dark = 0;
    for (long i = 0; i < count;) {
      if (dark[i] == 0 && mixed[i] == 0) {
        ++i;
        continue;
      }
      long j = i, sum = 0;
      for (; j < count && (dark[j] > 0 || mixed[j] > 0); ++j) sum += dark[j];
      if (sum > best_dark) {
        best_dark = sum;
        best_from = i;
        best_to = j - 1;
      }
      i = j;
    }
    if (best_from < 0) return false;
    const long width = across_to - across_from + 1;
    const auto junk = [&](long i) { return dark[i] == 0 || mixed[i] * 5 > width; };
    while (best_from < best_to && junk(best_from)) ++best_from;
    while (best_to > best_from && junk(best_to)) --best_to;
    // A frame: a row dark but for at most two doors, each with an open block inwards. Of the
    // frame's rows and the maze's own outer wall, the innermost stays.
    const auto block = [&](long i, long j) {
      return columns ? blocks[static_cast<size_t>(j * all_columns + i)]
                     : blocks[static_cast<size_t>(i * all_columns + j)];
    };
    const auto frame = [&](long i, long inwards) {
      long doors = 0;
      for (long j = across_from; j <= across_to; ++j) {
        if ((block(i, j) & 1) != 0) continue;
        if (++doors > 2 || (block(inwards, j) & 1) != 0) return false;
      }
      return true;
    };
    while (best_from + 2 <= best_to && frame(best_from, best_from + 1) &&
           frame(best_from + 1, best_from + 2)) {
      ++best_from;
    }
    while (best_to - 2 >= best_from && frame(best_to, best_to - 1) &&
           frame(best_to - 1, best_to - 2)) {
      --best_to;
    }
    (columns ? c0 : r0) = best_from;
    (columns ? c1 : r1) = best_to;
    return true;
  };
  for (int pass = 0; pass < 2; ++pass) {
    if (!choose(false) || !choose(true)) return std::nullopt;
  }
  PictureGrid grid;
  grid.column_edges.assign(xs.begin() + c0, xs.begin() + c1 + 2);
  grid.row_edges.assign(ys.begin() + r0, ys.begin() + r1 + 2);
  grid.corridor = static_cast<uint32_t>(std::max(1L, std::lround(std::min(across.pitch, down.pitch))));
  const int32_t rows = grid_rows(grid), columns = grid_columns(grid);
  if (rows > kMaxSide || columns > kMaxSide) return grid;
  grid.maze.rows = rows;
  grid.maze.columns = columns;
  grid.maze.cells.resize(static_cast<size_t>(rows) * columns);
  size_t mixed = 0;
  std::vector<std::pair<Cell, BlockSample>> marks;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const size_t at = static_cast<size_t>((r0 + row) * all_columns + c0 + column);
      grid.maze.cells[static_cast<size_t>(row) * columns + column] = blocks[at] & 1;
      mixed += blocks[at] >= 2;
      marks.push_back({Cell{row + 1, column + 1}, samples[at]});
    }
  }
  if (mixed * 10 > grid.maze.cells.size()) return std::nullopt;  // noise, not blocks
  mark_ends(marks, grid);
  return grid;
}

}  // namespace picture_grid

// What the finder knows of a picture once its lines are found.
struct PictureGridFinder::Lines {
  const RgbImage& image;
  picture_grid::PictureTones tones;
  picture_grid::ShapeBox box = {0, 0, 0, 0};
  picture_grid::LineSet columns, rows;
  bool found = false, walls = false;
};

PictureGridFinder::PictureGridFinder(const RgbImage& image) : lines_(new Lines{image, {}, {}, {}, {}}) {
  Lines& lines = *lines_;
  if (image.width < 3 || image.height < 3) return;
  lines.tones = picture_grid::picture_tones(image);
  const picture_grid::PictureTones& tones = lines.tones;
  // A picture of one tone, or of two too close to tell apart (a faint photograph), shows no
  // lines.
  if (tones.light - tones.dark < 48) return;
  const std::optional<picture_grid::ShapeBox> box = picture_grid::main_shapes(tones);
  if (!box) return;
  lines.box = *box;
  picture_grid::EdgeProfile across, down;
  picture_grid::edge_profiles(tones, *box, across, down);
  const std::optional<picture_grid::LineSet> columns = picture_grid::fit_lattice(across), rows = picture_grid::fit_lattice(down);
  if (!columns || !rows) return;
  lines.columns = *columns;
  lines.rows = *rows;
  // Thin lines between cells (at most a third of the pitch) cross most rows and columns as
  // short dark runs; blocks never do.
  const auto [across_short, down_short] = picture_grid::short_runs(tones, *box, columns->pitch, rows->pitch);
  if (across_short >= 0.5 && down_short >= 0.5) {
    lines.walls = true;
    lines.found = columns->dark <= columns->pitch / 3 + 1 && rows->dark <= rows->pitch / 3 + 1 &&
                  std::max(columns->dark, rows->dark) + 4 <= picture_grid::kMaxLineSpan;
    return;
  }
  // A block maze's lines: its rising edges may keep to every other line (where its dark blocks
  // stand alone a block apart), its falling edges then half a pitch from them.
  for (picture_grid::LineSet* lattice : {&lines.columns, &lines.rows}) {
    const double off = std::min(lattice->dark, lattice->pitch - lattice->dark);
    const double tolerance = std::max(1.0, 0.15 * lattice->pitch);
    if (off <= tolerance) continue;
    if (std::abs(lattice->dark - lattice->pitch / 2) <= tolerance && lattice->pitch >= 6) {
      lattice->pitch /= 2;
      continue;
    }
    return;
  }
  lines.found = true;
}

PictureGridFinder::~PictureGridFinder() = default;

bool PictureGridFinder::walls() const { return lines_->found && lines_->walls; }

std::optional<PictureGrid> PictureGridFinder::grid() const {
  const Lines& lines = *lines_;
  if (!lines.found) return std::nullopt;
  if (lines.walls) return picture_grid::read_walls(lines.image, lines.tones, lines.box, lines.columns, lines.rows);
  return picture_grid::read_blocks(lines.image, lines.tones, lines.columns, lines.rows);
}
