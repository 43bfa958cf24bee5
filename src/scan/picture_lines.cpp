#include "scan/picture_lines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "scan/lattice_fit.h"
#include "scan/side_by_side.h"

namespace {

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
  // short dark runs; blocks never do. Short runs of lines wider than that are blocks a block
  // apart, seen at twice their pitch (a photographed page's smoothed blocks, their edges
  // thinned by the ink's dark threshold), and are read as blocks below.
  const auto [across_short, down_short] = short_runs(tones, *box, columns->pitch, rows->pitch);
  if (across_short >= 0.5 && down_short >= 0.5 && columns->dark <= columns->pitch / 3 + 1 &&
      rows->dark <= rows->pitch / 3 + 1 &&
      std::max(columns->dark, rows->dark) + 4 <= kMaxLineSpan) {
    lines.walls = true;
    lines.found = true;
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
