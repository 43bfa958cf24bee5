#include "scan/picture_lines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "scan/side_by_side.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The edges across one direction of a box: at each place between two pixels (the first before
// the box's first pixel), how many lines across the box step from light to dark there
// (`rising`) and from dark to light (`falling`); the pixels outside the picture light.
struct EdgeProfile {
  std::vector<double> rising, falling;
  uint32_t origin;  // the place of rising[0]: the box's first pixel
};

void edge_profiles(const PictureTones& tones, const ShapeBox& box, EdgeProfile& across,
                   EdgeProfile& down) {
  const uint32_t width = box.right - box.left + 1, height = box.bottom - box.top + 1;
  across = {std::vector<double>(width + 1), std::vector<double>(width + 1), box.left};
  down = {std::vector<double>(height + 1), std::vector<double>(height + 1), box.top};
  // Counted in whole numbers, in loops the compiler can do many pixels at a time: each pixel
  // of the box against its left neighbour and the one above, and the pixels after its last
  // column and row against the box's; outside the picture, no line. A pixel is 0 or 1, so an
  // edge is one pixel and not the other; the counts across are kept in bytes for up to 255
  // rows at a time. Bands of the box's rows side by side, each with its own counts across,
  // added up after; the counts down are each row's own.
  const std::vector<uint8_t> none(width, 0);
  const Bands bands = row_bands(width, height + 1);
  std::vector<std::vector<uint32_t>> band_rising(bands.count), band_falling(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    std::vector<uint32_t>& rising = band_rising[band];
    std::vector<uint32_t>& falling = band_falling[band];
    rising.assign(width + 1, 0);
    falling.assign(width + 1, 0);
    std::vector<uint8_t> rising_part(width + 1), falling_part(width + 1);
    std::vector<uint8_t> padded(width + 2);
    const auto add_parts = [&] {
      for (uint32_t i = 0; i <= width; ++i) {
        rising[i] += rising_part[i];
        falling[i] += falling_part[i];
      }
      std::fill(rising_part.begin(), rising_part.end(), 0);
      std::fill(falling_part.begin(), falling_part.end(), 0);
    };
    uint32_t parts = 0;
    for (uint32_t y = box.top + static_cast<uint32_t>(first);
         y < box.top + static_cast<uint32_t>(last); ++y) {
      const uint8_t* line = y < tones.height
                                ? &tones.lines[static_cast<size_t>(y) * tones.width + box.left]
                                : none.data();
      const uint8_t* above =
          y > 0 ? &tones.lines[static_cast<size_t>(y - 1) * tones.width + box.left] : none.data();
      if (y <= box.bottom) {
        // padded[i] is the pixel at box.left - 1 + i.
        uint8_t* __restrict pad = padded.data();
        pad[0] = box.left > 0 ? line[-1] : 0;
        std::memcpy(&pad[1], line, width);
        pad[width + 1] = box.right + 1 < tones.width ? line[width] : 0;
        uint8_t* __restrict rises = rising_part.data();
        uint8_t* __restrict falls = falling_part.data();
        const uint8_t* __restrict next = pad + 1;
        for (size_t i = 0, places = size_t{width} + 1; i < places; ++i) {
          rises[i] = static_cast<uint8_t>(rises[i] + (next[i] & ~pad[i]));
          falls[i] = static_cast<uint8_t>(falls[i] + (pad[i] & ~next[i]));
        }
        if (++parts == 255) {
          add_parts();
          parts = 0;
        }
      }
      uint32_t up = 0, back = 0;
      for (uint32_t i = 0; i < width; ++i) {
        up += static_cast<uint32_t>(line[i] & (above[i] ^ 1));
        back += static_cast<uint32_t>(above[i] & (line[i] ^ 1));
      }
      down.rising[y - box.top] = up;
      down.falling[y - box.top] = back;
    }
    add_parts();
  });
  for (size_t band = 0; band < bands.count; ++band) {
    for (uint32_t i = 0; i <= width; ++i) {
      across.rising[i] += band_rising[band][i];
      across.falling[i] += band_falling[band][i];
    }
  }
}

// The least lag of 3 or more at which the autocorrelation (about its mean) of the places where
// the profile has edges (a twentieth of the most or more, each spread over its neighbours,
// where a pitch that is no whole number of pixels puts them a pixel either way) peaks at half
// its highest or more: the pitch of the lines the edges lie on, to a pixel. 0 where the edges
// repeat at no lag (a photograph, noise).
struct Lag {
  int lag = 0;         // 0 for none
  bool finer = false;  // the correlation peaks at a lag of 2 too: squares of 2 pixels or 1
};

Lag lag_of(const std::vector<double>& profile) {
  const size_t size = profile.size();
  if (size < 8) return {};
  const double top = *std::max_element(profile.begin(), profile.end());
  if (top <= 0) return {};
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
  // Eight lags at a time, each summed in the order of its places: eight sums that do not wait
  // on each other, each the same as alone.
  std::vector<double> correlation(size - 1);
  constexpr size_t kLags = 8;
  size_t lag = 0;
  for (; lag + kLags < size; lag += kLags) {
    double sums[kLags] = {};
    const size_t together = size - (lag + kLags - 1);  // places every one of the eight has
    for (size_t x = 0; x < together; ++x) {
      for (size_t i = 0; i < kLags; ++i) sums[i] += spread[x] * spread[x + lag + i];
    }
    for (size_t i = 0; i < kLags; ++i) {
      for (size_t x = together; x + lag + i < size; ++x) sums[i] += spread[x] * spread[x + lag + i];
      correlation[lag + i] = sums[i];
    }
  }
  for (; lag + 1 < size; ++lag) {
    double sum = 0;
    for (size_t x = 0; x + lag < size; ++x) sum += spread[x] * spread[x + lag];
    correlation[lag] = sum;
  }
  if (correlation[0] <= 0) return {};
  double highest = 0;
  for (size_t lag = 3; lag < correlation.size(); ++lag)
    highest = std::max(highest, correlation[lag]);
  Lag found;
  if (highest < 0.15 * correlation[0]) return found;
  for (size_t lag = 3; lag + 1 < correlation.size(); ++lag) {
    if (correlation[lag] >= 0.5 * highest && correlation[lag] >= correlation[lag - 1] &&
        correlation[lag] >= correlation[lag + 1]) {
      found.lag = static_cast<int>(lag);
      break;
    }
  }
  // Spreading hides a pitch of 2 (its places' spread is even): the places themselves, as
  // often 2 apart as the lag apart, tell it.
  const auto pairs = [&](size_t apart) {
    size_t count = 0;
    for (size_t x = 0; x + apart < size; ++x) {
      count += profile[x] >= top / 20 && profile[x + apart] >= top / 20;
    }
    return count;
  };
  found.finer = found.lag > 0 && pairs(2) * 2 >= pairs(static_cast<size_t>(found.lag));
  return found;
}

struct Cluster {
  double centre, weight;
  bool outer = false;  // the shapes' first or last edge, a frame's where there is one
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
    if (!cluster.outer) *on_lines += w;
    sw += w;
    sk += w * kk;
    skk += w * kk * kk;
    sc += w * cluster.centre;
    skc += w * kk * cluster.centre;
    lowest = std::min(lowest, k);
    highest = std::max(highest, k);
    // Clusters a few lines apart, their places rounded to pixels, tell the pitch worse than the
    // estimate it started from: until they span six lines, only the phase is fitted.
    const double determinant = sw * skk - sk * sk;
    if (highest - lowest < 6 || determinant <= 0) {
      lattice.phase = (sc - lattice.pitch * sk) / sw;
      continue;
    }
    lattice.pitch = (sw * skc - sk * sc) / determinant;
    lattice.phase = (sc * skk - sk * skc) / determinant;
  }
  return lattice;
}

// The pitch within 0.9 pixels of `lag` (in steps of 0.009), divided by `part`, on which the
// clusters within a dozen lags of `anchor` lie best, their phases' weighted mean vector the
// longest (on lines `part` to the lag, the clusters between count too): where the
// edges' places are rounded to whole pixels, the nearest few alone would take the whole lag
// for the pitch (4 for 4.23: 0, 4, 8, 12, then 17 a pixel off).
double local_pitch(const std::vector<Cluster>& clusters, const Cluster& anchor, int lag, int part) {
  double best = static_cast<double>(lag) / part, longest = -1;
  for (int step = -100; step <= 100; ++step) {
    const double pitch = (lag + step * 0.009) / part;
    double along = 0, across = 0;
    for (const Cluster& cluster : clusters) {
      const double from = cluster.centre - anchor.centre;
      if (std::abs(from) > 12 * lag) continue;
      const double angle = kTwoPi * from / pitch;
      along += cluster.weight * std::cos(angle);
      across += cluster.weight * std::sin(angle);
    }
    const double length = std::hypot(along, across);
    if (length > longest) {
      longest = length;
      best = pitch;
    }
  }
  return best;
}

// Fits the lines to the rising edges' clusters (runs of places with a twentieth of the most
// edges or more), from each of the strongest few outwards (one may be a frame's outer edge,
// off the lines), so that a pitch known to a pixel is made exact before it reaches far;
// clusters a fifth of the pitch off the lines are no part of them. Where under three quarters
// of the clusters' edges lie on lines of the autocorrelation's pitch, on lines a half or a
// third of it apart (the edges it paired were every other line's), where the falling edges
// too keep to one place between them. Nothing where none does.
std::optional<LineSet> fit_lattice(const EdgeProfile& profile, int lag) {
  const std::vector<double>& rising = profile.rising;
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
    clusters.push_back({moment / weight, weight, moment / weight < 1.5});
    total += weight;
  }
  // The shapes' outer edges are a frame's where there is one, on no line: they help a fit but
  // count neither for lines nor against them (a frame had made lines a third apart hold more).
  if (clusters.size() > 1) clusters.back().outer = true;
  for (const Cluster& cluster : clusters) total -= cluster.outer ? cluster.weight : 0;
  std::vector<Cluster> strongest = clusters;
  std::sort(strongest.begin(), strongest.end(),
            [](const Cluster& a, const Cluster& b) { return a.weight > b.weight; });
  strongest.resize(std::min<size_t>(strongest.size(), 5));
  LineSet lattice;
  // The falling edges: where they lie between the lines (in `along`, `across`), and whether
  // they keep to it.
  double along = 0, across = 0;
  const auto falling_keep_to = [&](const LineSet& lines) {
    double total_falling = 0;
    along = across = 0;
    for (size_t x = 0; x + 2 < profile.falling.size(); ++x) {
      const double angle = kTwoPi * (static_cast<double>(x) - lines.phase) / lines.pitch;
      along += profile.falling[x] * std::cos(angle);
      across += profile.falling[x] * std::sin(angle);
      total_falling += profile.falling[x];
    }
    return total_falling > 0 && std::hypot(along, across) >= 0.6 * total_falling;
  };
  // Of the lags' parts whose lines hold three quarters of the edges and whose falling edges
  // keep to them, the finest that holds more than the coarser ones by a sixth (the edges on
  // the lines between): a coarser part whose lines held enough by chance is no pitch.
  bool found = false;
  double held = 0;
  for (int part = 1; part <= 3 && lag >= 3 * part; ++part) {
    double best = 0;
    LineSet fitted;
    for (const Cluster& anchor : strongest) {
      double on_lines = 0;
      const LineSet lines =
          fit_from(clusters, anchor, local_pitch(clusters, anchor, lag, part), &on_lines);
      if (on_lines > best && lines.pitch >= 3) {
        best = on_lines;
        fitted = lines;
      }
    }
    if (best < 0.75 * total || best == 0 || (found && best <= held * 7 / 6) ||
        !falling_keep_to(fitted)) {
      continue;
    }
    found = true;
    held = best;
    lattice = fitted;
  }
  if (!found) return std::nullopt;
  // Fitted again to every cluster on the lines found, all at once: the outward fit's early
  // clusters, rounded to pixels, leave the pitch a little off, which a maze of a hundred
  // blocks of 3 pixels turns into a block.
  std::vector<bool> left_out(clusters.size(), false);
  const auto off = [&](size_t i) {
    const double from = clusters[i].centre - lattice.phase;
    return std::abs(from - std::round(from / lattice.pitch) * lattice.pitch);
  };
  const auto on_line = [&](size_t i) {
    return !left_out[i] && off(i) <= std::max(0.6, 0.15 * lattice.pitch);
  };
  const LineSet outward = lattice;
  const auto fit_all = [&] {
    lattice = outward;
    for (int round = 0; round < 2; ++round) {
      double sw = 0, sk = 0, skk = 0, sc = 0, skc = 0;
      for (size_t i = 0; i < clusters.size(); ++i) {
        if (!on_line(i)) continue;
        const double w = clusters[i].weight, c = clusters[i].centre;
        const double k = std::round((c - lattice.phase) / lattice.pitch);
        sw += w, sk += w * k, skk += w * k * k, sc += w * c, skc += w * k * c;
      }
      const double determinant = sw * skk - sk * sk;
      if (determinant <= 0) break;
      const double pitch = (sw * skc - sk * sc) / determinant;
      if (pitch < 3) break;
      lattice.phase = (sc * skk - sk * skc) / determinant;
      lattice.pitch = pitch;
    }
  };
  // A frame a margin away has its edges on no line, yet one may lie near enough to one to be
  // fitted with them, and its weight (its whole length) pulls the pitch a fifth of a pixel a
  // block off, past the ink check's pixel. So the fit is made again without the outermost
  // cluster on the lines at either end, and both; the fit with the most clusters within a
  // twelfth of the pitch (a pixel at least) of their lines is kept, then the most weight there.
  fit_all();
  size_t first = clusters.size(), last = 0;
  for (size_t i = 0; i < clusters.size(); ++i) {
    if (on_line(i)) first = std::min(first, i), last = i;  // the clusters lie in order
  }
  LineSet best = lattice;
  double best_count = -1, best_weight = -1;
  for (int without = 0; without < 4 && first < last; ++without) {
    left_out[first] = (without & 1) != 0;
    left_out[last] = (without & 2) != 0;
    fit_all();
    double count = 0, weight = 0;
    for (size_t i = 0; i < clusters.size(); ++i) {
      if (off(i) <= std::max(1.0, lattice.pitch / 12)) ++count, weight += clusters[i].weight;
    }
    if (count > best_count || (count == best_count && weight > best_weight)) {
      best = lattice, best_count = count, best_weight = weight;
    }
  }
  lattice = best;
  falling_keep_to(lattice);  // its falling edges' place, in `along` and `across`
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
  // The rows and the columns looked along, in bands side by side, each band counting its own.
  std::vector<uint32_t> rows, columns;
  for (uint32_t y = 0; y < height; y += std::max(1u, height / 512)) rows.push_back(box.top + y);
  for (uint32_t x = 0; x < width; x += std::max(1u, width / 128)) columns.push_back(box.left + x);
  struct Counts {
    size_t runs = 0, short_ones = 0;
  };
  // Along a row, its runs found many pixels at a time.
  const Bands row_bands_of = bands_of(rows.size(), 16);
  std::vector<Counts> along(row_bands_of.count);
  side_by_side(row_bands_of, [&](size_t band, size_t first, size_t last) {
    for (size_t at = first; at < last; ++at) {
      const uint8_t* line = &tones.lines[static_cast<size_t>(rows[at]) * tones.width + box.left];
      for (uint32_t x = 0; x < width;) {
        const void* dark = std::memchr(line + x, 1, width - x);
        if (dark == nullptr) break;
        const uint32_t from = static_cast<uint32_t>(static_cast<const uint8_t*>(dark) - line);
        const void* light = std::memchr(line + from, 0, width - from);
        x = light == nullptr ? width
                             : static_cast<uint32_t>(static_cast<const uint8_t*>(light) - line);
        ++along[band].runs;
        along[band].short_ones += x - from < across_pitch / 2;
      }
    }
  });
  // Down the columns, a band's columns a row at a time, as their pixels lie in memory.
  const Bands column_bands = bands_of(columns.size(), 8);
  std::vector<Counts> down(column_bands.count);
  side_by_side(column_bands, [&](size_t band, size_t first, size_t last) {
    std::vector<uint32_t> run(last - first, 0);
    for (uint32_t y = 0; y <= height; ++y) {
      const uint8_t* line =
          y < height ? &tones.lines[static_cast<size_t>(box.top + y) * tones.width] : nullptr;
      for (size_t i = first; i < last; ++i) {
        uint32_t& length = run[i - first];
        if (line != nullptr && line[columns[i]] != 0) {
          ++length;
          continue;
        }
        if (length == 0) continue;
        ++down[band].runs;
        down[band].short_ones += length < down_pitch / 2;
        length = 0;
      }
    }
  });
  size_t runs[2] = {0, 0}, short_ones[2] = {0, 0};
  for (const Counts& counts : along) runs[0] += counts.runs, short_ones[0] += counts.short_ones;
  for (const Counts& counts : down) runs[1] += counts.runs, short_ones[1] += counts.short_ones;
  const auto share = [&](int way) {
    return runs[way] == 0 ? 0.0
                          : static_cast<double>(short_ones[way]) / static_cast<double>(runs[way]);
  };
  return {share(0), share(1)};
}

}  // namespace

PictureLines find_picture_lines(const RgbImage& image, bool grey) {
  PictureLines lines;
  if (image.width < 3 || image.height < 3) return lines;
  lines.tones = picture_tones(image, grey);
  const PictureTones& tones = lines.tones;
  // A picture of one tone, or of two too close to tell apart (a faint photograph), shows no
  // lines.
  if (tones.light - tones.dark < 48) return lines;
  const std::optional<ShapeBox> box = main_shapes(tones, &lines.mazes);
  if (!box || lines.mazes > 1) return lines;
  lines.box = *box;
  EdgeProfile across, down;
  edge_profiles(tones, *box, across, down);
  // Across and down, side by side.
  Lag lags[2];
  std::optional<LineSet> lattices[2];
  side_by_side(bands_of(2, 1), [&](size_t, size_t first, size_t last) {
    for (size_t way = first; way < last; ++way) {
      const EdgeProfile& profile = way == 0 ? across : down;
      lags[way] = lag_of(profile.rising);
      lattices[way] = fit_lattice(profile, lags[way].lag);
    }
  });
  const Lag &across_lag = lags[0], &down_lag = lags[1];
  lines.coarse = across_lag.lag > 0 && down_lag.lag > 0 && !across_lag.finer && !down_lag.finer;
  const std::optional<LineSet>&columns = lattices[0], &rows = lattices[1];
  if (!columns || !rows) return lines;
  lines.columns = *columns;
  lines.rows = *rows;
  // Thin lines between cells (at most a third of the pitch) cross most rows and columns as
  // short dark runs; blocks never do.
  const auto [across_short, down_short] = short_runs(tones, *box, columns->pitch, rows->pitch);
  if (across_short >= 0.5 && down_short >= 0.5) {
    lines.walls = true;
    lines.found = columns->dark <= columns->pitch / 3 + 1 && rows->dark <= rows->pitch / 3 + 1 &&
                  std::max(columns->dark, rows->dark) + 4 <= kMaxLineSpan;
    return lines;
  }
  // A block maze's lines: its rising edges may keep to every other line (where its dark blocks
  // stand alone a block apart), its falling edges then half a pitch from them.
  for (LineSet* lattice : {&lines.columns, &lines.rows}) {
    const double off = std::min(lattice->dark, lattice->pitch - lattice->dark);
    const double tolerance = std::max(1.0, 0.15 * lattice->pitch);
    if (off <= tolerance) continue;
    if (std::abs(lattice->dark - lattice->pitch / 2) <= tolerance && lattice->pitch >= 6) {
      lattice->pitch /= 2;
      continue;
    }
    return lines;
  }
  // A smoothed block's dark pixels reach past its edges (the line threshold is nearer the
  // light), its rising edges as far before them as its falling ones after: the edges are half
  // the dark width's excess from the rising ones.
  for (LineSet* lattice : {&lines.columns, &lines.rows}) {
    lattice->phase += std::remainder(lattice->dark, lattice->pitch) / 2;
  }
  lines.found = true;
  return lines;
}
