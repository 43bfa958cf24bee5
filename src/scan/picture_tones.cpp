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

// A histogram of a picture's levels, of a band of it.
using Histogram = std::array<uint64_t, 256>;

// Adds up the bands' histograms `parts` into `counts`.
void add_histograms(const std::vector<Histogram>& parts, uint64_t* counts) {
  for (const Histogram& part : parts) {
    for (int v = 0; v < 256; ++v) counts[v] += part[v];
  }
}

}  // namespace

InkHue ink_hue(const RgbImage& image, const uint8_t* levels, size_t stride) {
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  const auto level_of = [&](size_t pixel) -> int {
    return levels == nullptr ? static_cast<int>(luminance(&image.rgb[pixel * 3])) : levels[pixel];
  };
  // Each band of rows counts its own pixels (those a stride apart from the first) and sums
  // their channels in whole numbers, which add up alike in any order.
  const Bands bands = row_bands(image.width, image.height);
  std::vector<Histogram> band_counts(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    Histogram& counts = band_counts[band];
    counts.fill(0);
    each_strided(image.width, first, last, stride,
                 [&](size_t pixel) { ++counts[level_of(pixel)]; });
  });
  uint64_t counts[256] = {};
  add_histograms(band_counts, counts);
  const int ink_level = ink_level_of(counts, pixels / stride);
  std::vector<std::array<int64_t, 4>> band_sums(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    std::array<int64_t, 4>& sums = band_sums[band];
    sums.fill(0);
    each_strided(image.width, first, last, stride, [&](size_t pixel) {
      const int level = level_of(pixel);
      if (level > ink_level) return;
      for (int c = 0; c < 3; ++c) sums[c] += image.rgb[pixel * 3 + c] - level;
      ++sums[3];
    });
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

double hue_noise(const RgbImage& image, size_t stride) {
  // Each band counts its own pairs, whose differences are whole numbers below 512.
  using Counts = std::array<uint64_t, 512>;
  const Bands bands = row_bands(image.width, image.height);
  std::vector<Counts> band_counts(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    Counts& counts = band_counts[band];
    counts.fill(0);
    each_strided(image.width, first, last, stride, [&](size_t pixel) {
      if ((pixel + 1) % image.width == 0) return;  // no pixel on its right
      const uint8_t* here = &image.rgb[pixel * 3];
      const int own = static_cast<int>(luminance(here));
      const int next = static_cast<int>(luminance(here + 3));
      int most = 0;
      for (int c = 0; c < 3; ++c) {
        most = std::max(most, std::abs((here[c] - own) - (here[c + 3] - next)));
      }
      ++counts[static_cast<size_t>(most)];
    });
  });
  Counts counts = {};
  uint64_t total = 0;
  for (const Counts& part : band_counts) {
    for (size_t v = 0; v < counts.size(); ++v) {
      counts[v] += part[v];
      total += part[v];
    }
  }
  if (total == 0) return 0;
  size_t median = 0;
  for (uint64_t seen = counts[0]; seen * 2 <= total;) seen += counts[++median];
  return static_cast<double>(median);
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
  std::vector<Histogram> band_counts(bands.count);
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
    // A picture of greys alone has its levels already.
    if (image.grey.empty() && grey) {
      for (size_t pixel = from; pixel < to; ++pixel) level[pixel] = rgb[pixel * 3];
    } else if (image.grey.empty()) {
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
  add_histograms(band_counts, counts);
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
    add_histograms(band_counts, counts);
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
    // Below a few levels a hue is the noise of a scan or a JPEG. A picture whose channels are
    // noisy pixel by pixel (noise added to it, a cheap camera's) has its hues measured on the
    // mean of the 3 x 3 pixels round each, whose noise is a third of one pixel's, and below
    // a level that noise stays under: one dark pixel's noise, four times over, would raise it
    // to paper, and a hue that a person sees covers many pixels alike.
    const double noise = hue_noise(image, 3);
    const bool noisy = noise >= kNoisyHue;
    const double hue_floor = noisy ? 8 + 2.5 * noise / 3 : 8;
    const auto own_level = [&](size_t pixel) {
      const int luminous = static_cast<int>(luminance(&rgb[pixel * 3]));
      return tones.inverted ? 255 - luminous : luminous;
    };
    const auto mean_departure = [&](size_t pixel) {
      const size_t x = pixel % width, y = pixel / width;
      const size_t x0 = x > 0 ? x - 1 : x, x1 = std::min(width - 1, x + 1);
      const size_t y0 = y > 0 ? y - 1 : y, y1 = std::min<size_t>(image.height - 1, y + 1);
      int sums[4] = {0, 0, 0, 0};
      for (size_t row = y0; row <= y1; ++row) {
        for (size_t column = x0; column <= x1; ++column) {
          const size_t at = row * width + column;
          for (int c = 0; c < 3; ++c) sums[c] += rgb[at * 3 + c];
          sums[3] += own_level(at);
        }
      }
      const double count = static_cast<double>((x1 - x0 + 1) * (y1 - y0 + 1));
      double departs = 0;
      for (int c = 0; c < 3; ++c) {
        departs = std::max(departs, std::abs((sums[c] - sums[3]) / count - ink.offset[c]));
      }
      return departs;
    };
    // Each band counts the levels it raised and those it raised them to.
    std::vector<std::array<int64_t, 256>> band_moves(bands.count);
    side_by_side(bands, [&](size_t band, size_t first, size_t last) {
      std::array<int64_t, 256>& moves = band_moves[band];
      moves.fill(0);
      for (size_t pixel = first * width; pixel < last * width; ++pixel) {
        const int own = level[pixel];
        const double departs =
            noisy ? mean_departure(pixel) : hue_departure(&rgb[pixel * 3], own, ink);
        if (departs <= hue_floor) continue;
        const int raised = std::min(255, own + static_cast<int>(4 * (departs - hue_floor)));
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
