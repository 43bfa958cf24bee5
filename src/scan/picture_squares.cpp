/*
 * Turns a picture into one blocked byte a pixel and measures whether it is built of equal squares.
 * `block_side` and `square_cells` both read those bytes within a region, the second testing a side
 * its caller gives, while `two_toned` and `few_colours` judge the image's own colours. The heavier
 * passes run in bands of rows, each writing only its own rows or its own result, so the bands need
 * no locking.
 */
#include "scan/picture_squares.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "scan/picture_tones.h"

// Starts from the greatest common divisor of width and height and lowers it at each change: a 12 x
// 8 region begins at 4, and a change at x = 6 makes it 2.
uint32_t block_side(const PixelBytes& blocked, uint32_t width, const Region& region) {
  // The side divides every change, whichever band finds it: bands of rows side by side, each
  // from the side of the region, the side what divides all theirs.
  const Bands bands = row_bands(region.width, region.height);
  std::vector<uint32_t> band_sides(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    uint32_t side = std::gcd(region.width, region.height);
    for (uint32_t y = static_cast<uint32_t>(first); y < last && side > 1; ++y) {
      const uint8_t* line = &blocked[static_cast<size_t>(region.top + y) * width + region.left];
      // A row like the one above changes where that one does, and not from it.
      if (y > 0) {
        // A band's first row is compared with the last row of the band above, so a change on the
        // border between bands still counts.
        if (std::memcmp(line, line - width, region.width) == 0) continue;
        side = std::gcd(side, y);
      }
      for (uint32_t x = 1; x < region.width && side > 1; ++x) {
        if (line[x] != line[x - 1] && x % side != 0) side = std::gcd(side, x);
      }
    }
    band_sides[band] = side;
  });
  // Zero is the neutral start, since gcd(0, n) is n.
  uint32_t side = 0;
  for (const uint32_t band_side : band_sides) side = std::gcd(side, band_side);
  return side;
}

PixelBytes blocked_pixels(const RgbImage& image, bool grey, PixelBytes memory) {
  const size_t width = image.width, pixels = width * image.height;
  PixelBytes blocked = std::move(memory);
  blocked.resize(pixels);
  uint8_t* out = blocked.data();
  const uint8_t* rgb = image.rgb.data();
  const Bands bands = row_bands(image.width, image.height);
  if (grey) {
    // A grey pixel's channels are alike: its luminance is its level's.
    side_by_side(bands, [&](size_t, size_t first, size_t last) {
      if (!image.grey.empty()) {
        const uint8_t* greys = image.grey.data();
        for (size_t pixel = first * width; pixel < last * width; ++pixel) {
          // The limit is 765000, so grey level 76 is blocked and 77 is not.
          out[pixel] = greys[pixel] * 10000u < kDarkBelow;
        }
        return;
      }
      for (size_t pixel = first * width; pixel < last * width; ++pixel) {
        out[pixel] = rgb[pixel * 3] * 10000u < kDarkBelow;
      }
    });
    return blocked;
  }
  // `out` first holds luminances, which `ink_hue` needs for the whole picture; only then may the
  // next pass overwrite them with 0 or 1.
  side_by_side(bands, [&](size_t, size_t first, size_t last) {
    for (size_t pixel = first * width; pixel < last * width; ++pixel) {
      out[pixel] = static_cast<uint8_t>(luminance(&rgb[pixel * 3]));
    }
  });
  const InkHue ink = ink_hue(image, blocked.data());
  side_by_side(bands, [&](size_t, size_t first, size_t last) {
    for (size_t pixel = first * width; pixel < last * width; ++pixel) {
      const uint8_t* colour = &rgb[pixel * 3];
      // The old byte is read as luminance before the result replaces it.
      out[pixel] = dark(colour) && hue_spread(colour, out[pixel], ink) < 90;
    }
  });
  return blocked;
}

bool two_toned(const RgbImage& image) {
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  size_t between = 0;
  for (size_t pixel = 0; pixel < pixels; ++pixel) {
    // A grey's luminance is 10000 of its level.
    const uint32_t level = image.grey.empty() ? luminance_in_ten_thousandths(&image.rgb[pixel * 3])
                                              : image.grey[pixel] * 10000u;
    // Adding 8 levels on the left avoids an unsigned subtraction; for greys, levels 69 to 84 count
    // as between.
    between += level + 8u * 10000u >= kDarkBelow && level < kDarkBelow + 8u * 10000u;
  }
  return between * 100 < pixels;
}

bool few_colours(const RgbImage& image) {
  std::unordered_map<uint32_t, size_t> counts;
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  for (size_t pixel = 0; pixel < pixels; ++pixel) {
    const uint8_t* rgb = image.grey.empty() ? &image.rgb[pixel * 3] : nullptr;
    const uint32_t grey = rgb == nullptr ? image.grey[pixel] : 0;
    ++counts[rgb == nullptr ? grey << 16 | grey << 8 | grey
                            : uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2]];
    // Past 4096 colours the answer is no whatever their shares, which bounds the map's size.
    if (counts.size() > 4096) return false;
  }
  std::vector<size_t> sizes;
  for (const auto& entry : counts) sizes.push_back(entry.second);
  std::sort(sizes.begin(), sizes.end(), std::greater<size_t>());
  size_t held = 0;
  for (size_t i = 0; i < sizes.size() && i < 8; ++i) held += sizes[i];
  // Whole-number arithmetic: of 100000 pixels, at most 100 may lie outside the eight commonest
  // colours.
  return held * 1000 >= pixels * 999;
}

bool square_cells(const PixelBytes& blocked, uint32_t width, const Region& region, uint32_t side) {
  size_t runs = 0, of_side = 0;
  const auto at = [&](uint32_t x, uint32_t y) {
    return blocked[static_cast<size_t>(region.top + y) * width + region.left + x] != 0;
  };
  // The first pass walks down each column, the second along each row, so a wall is measured both
  // ways.
  for (int across = 0; across < 2; ++across) {
    const uint32_t lines = across ? region.height : region.width;
    const uint32_t length = across ? region.width : region.height;
    for (uint32_t line = 0; line < lines; ++line) {
      for (uint32_t i = 0; i < length;) {
        if (!(across ? at(i, line) : at(line, i))) {
          ++i;
          continue;
        }
        uint32_t end = i;
        while (end < length && (across ? at(end, line) : at(line, end))) ++end;
        ++runs;
        // Only an exact length counts: with a side of 2, a run of 4 is one run and not two
        // squares.
        of_side += end - i == side;
        i = end;
      }
    }
  }
  // A region without dark runs passes; otherwise 60 runs need at least 6 of the side's length.
  return runs == 0 || of_side * 10 >= runs;
}
