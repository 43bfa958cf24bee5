#include "scan/picture_tilt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "scan/picture_tones.h"
#include "scan/side_by_side.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
  float x, y;
};

// How sharp the projections of `points` across the picture are at `degrees`: the sum of the
// squared counts of points on each line across, both ways. Lines the angle runs along pile
// their points into few bins.
double sharpness(const std::vector<Point>& points, double degrees, double extent) {
  const double radians = degrees * kPi / 180, c = std::cos(radians), s = std::sin(radians);
  const size_t bins = static_cast<size_t>(2 * extent) + 4;
  std::vector<uint32_t> rows(bins, 0), columns(bins, 0);
  for (const Point& p : points) {
    ++rows[static_cast<size_t>(p.y * c - p.x * s + extent + 2)];
    ++columns[static_cast<size_t>(p.x * c + p.y * s + extent + 2)];
  }
  double total = 0;
  for (size_t i = 0; i < bins; ++i) {
    total += static_cast<double>(rows[i]) * rows[i] + static_cast<double>(columns[i]) * columns[i];
  }
  return total;
}

}  // namespace

std::optional<double> picture_tilt(const RgbImage& image, bool grey) {
  if (image.width < 16 || image.height < 16) return std::nullopt;
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  // The dark pixels, below the middle of the picture's range, a stride apart.
  const size_t stride = std::max<size_t>(1, pixels / 1000000);
  // Each band of rows looks at its own pixels, a stride apart from the picture's first; their
  // points are taken in band order.
  const Bands bands = row_bands(image.width, image.height);
  std::vector<std::pair<uint32_t, uint32_t>> band_range(bands.count, {255, 0});
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    uint32_t low = 255, high = 0;
    each_strided(image.width, first, last, stride, [&](size_t pixel) {
      const uint32_t level = luminance_of(image, pixel);
      low = std::min(low, level);
      high = std::max(high, level);
    });
    band_range[band] = {low, high};
  });
  uint32_t low = 255, high = 0;
  for (const auto& [band_low, band_high] : band_range) {
    low = std::min(low, band_low);
    high = std::max(high, band_high);
  }
  if (high - low < 64) return std::nullopt;
  const uint32_t middle = (low + high) / 2;
  // The ink's hue, from the darkest of the pixels looked at: a dark pixel of another hue (a
  // shaded cell, a drawn solution) is paper, and no line.
  const InkHue ink = grey ? InkHue{} : ink_hue(image, nullptr, stride);
  const float cx = image.width / 2.0f, cy = image.height / 2.0f;
  const auto line_pixel = [&](size_t pixel) {
    const uint32_t level = luminance_of(image, pixel);
    return level < middle &&
           (grey || hue_departure(&image.rgb[pixel * 3], static_cast<int>(level), ink) <= 40);
  };
  // The dark pixels counted in each band first, so that only those taken are made points.
  std::vector<size_t> band_first(bands.count + 1, 0);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    size_t count = 0;
    each_strided(image.width, first, last, stride,
                 [&](size_t pixel) { count += line_pixel(pixel); });
    band_first[band + 1] = count;
  });
  for (size_t band = 0; band < bands.count; ++band) band_first[band + 1] += band_first[band];
  const size_t dark_pixels = band_first[bands.count];
  if (dark_pixels < 64) return std::nullopt;
  // Evenly through the list of them: a few thousand for the first look over every angle, more
  // for the closer ones.
  const auto evenly = [&](size_t most) {
    std::vector<size_t> taken;
    if (dark_pixels <= most) {
      for (size_t at = 0; at < dark_pixels; ++at) taken.push_back(at);
      return taken;
    }
    const double step = static_cast<double>(dark_pixels) / static_cast<double>(most);
    for (double at = 0; at < static_cast<double>(dark_pixels); at += step) {
      taken.push_back(static_cast<size_t>(at));
    }
    return taken;
  };
  const std::vector<size_t> glance_taken = evenly(8000), taken = evenly(30000);
  std::vector<Point> glance(glance_taken.size()), points(taken.size());
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    size_t at = band_first[band];
    size_t next_glance = static_cast<size_t>(
        std::lower_bound(glance_taken.begin(), glance_taken.end(), at) - glance_taken.begin());
    size_t next =
        static_cast<size_t>(std::lower_bound(taken.begin(), taken.end(), at) - taken.begin());
    each_strided(image.width, first, last, stride, [&](size_t pixel) {
      if (!line_pixel(pixel)) return;
      const Point point = {static_cast<float>(pixel % image.width) - cx,
                           static_cast<float>(pixel / image.width) - cy};
      if (next_glance < glance_taken.size() && glance_taken[next_glance] == at) {
        glance[next_glance++] = point;
      }
      if (next < taken.size() && taken[next] == at) points[next++] = point;
      ++at;
    });
  });
  const double extent = std::hypot(cx, cy) + 2;
  // The angles' sharpness side by side, the sharpest taken in the order they are looked at.
  const auto sharpest = [&](const std::vector<Point>& looked, const std::vector<double>& angles,
                            double* score) {
    std::vector<double> scores(angles.size());
    side_by_side(bands_of(angles.size(), 1), [&](size_t, size_t first, size_t last) {
      for (size_t at = first; at < last; ++at) scores[at] = sharpness(looked, angles[at], extent);
    });
    double best = 0;
    *score = -1;
    for (size_t at = 0; at < angles.size(); ++at) {
      if (scores[at] > *score) *score = scores[at], best = angles[at];
    }
    return best;
  };
  std::vector<double> angles;
  for (double degrees = -15; degrees <= 15.0001; degrees += 0.5) angles.push_back(degrees);
  double best_score = -1;
  double best = sharpest(glance, angles, &best_score);
  for (const double step : {0.05, 0.01}) {
    const double around = best;
    angles.clear();
    for (int i = -10; i <= 10; ++i) angles.push_back(around + i * step);
    best = sharpest(points, angles, &best_score);
  }
  // Clearly sharper than upright, or upright it stays.
  const double upright = sharpness(points, 0, extent);
  if (std::abs(best) < 0.05 || best_score < upright * 1.05) return std::nullopt;
  // Beyond what is turned upright, only a clear tilt is one (a small maze of blocks may line up
  // a little better at some angle by chance).
  if (std::abs(best) > 5.25 && best_score < upright * 1.5) return std::nullopt;
  return best;
}

namespace {

// The picture's paper: the mean of its pixels lighter than the middle of the range.
std::array<double, 3> paper_of(const RgbImage& image) {
  std::array<double, 3> paper = {0, 0, 0};
  double count = 0;
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  for (size_t pixel = 0; pixel < pixels; pixel += 7) {
    if (luminance(&image.rgb[pixel * 3]) < 128) continue;
    for (int k = 0; k < 3; ++k) paper[k] += image.rgb[pixel * 3 + k];
    ++count;
  }
  for (double& k : paper) k = count > 0 ? k / count : 255;
  return paper;
}

// A picture `width` x `height` whose pixel (x, y) is `image` at `source(x + 0.5, y + 0.5)`,
// interpolated between its four nearest pixels, the paper's colour beyond its edges.
template <typename Source>
RgbImage resampled(const RgbImage& image, uint32_t width, uint32_t height, const Source& source) {
  RgbImage out;
  out.width = width;
  out.height = height;
  out.rgb.resize(static_cast<size_t>(width) * height * 3);
  const std::array<double, 3> paper = paper_of(image);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      auto [sx, sy] = source(x + 0.5, y + 0.5);
      sx -= 0.5;
      sy -= 0.5;
      uint8_t* to = &out.rgb[(static_cast<size_t>(y) * width + x) * 3];
      const double fx = std::floor(sx), fy = std::floor(sy);
      const double ax = sx - fx, ay = sy - fy;
      double sum[3] = {0, 0, 0};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const long px = static_cast<long>(fx) + i, py = static_cast<long>(fy) + j;
          const double weight = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
          if (px < 0 || py < 0 || px >= static_cast<long>(image.width) ||
              py >= static_cast<long>(image.height)) {
            for (int k = 0; k < 3; ++k) sum[k] += weight * paper[k];
            continue;
          }
          const uint8_t* from = &image.rgb[(static_cast<size_t>(py) * image.width + px) * 3];
          for (int k = 0; k < 3; ++k) sum[k] += weight * from[k];
        }
      }
      for (int k = 0; k < 3; ++k) to[k] = static_cast<uint8_t>(std::lround(std::clamp(sum[k], 0.0, 255.0)));
    }
  }
  return out;
}

// A straight line through points, fitted by least squares as `across` = a + b `along`, the
// points far from it left out and the rest fitted again: a door in the outer wall, or a mark
// beside it, is no part of the wall's edge.
struct Line {
  double a, b;
};

std::optional<Line> fitted_line(const std::vector<std::pair<double, double>>& points) {
  std::vector<std::pair<double, double>> kept = points;
  Line line = {0, 0};
  for (const double within : {1e9, 6.0, 2.0}) {
    std::vector<std::pair<double, double>> near;
    for (const auto& [along, across] : kept) {
      if (std::abs(across - line.a - line.b * along) <= within) near.push_back({along, across});
    }
    if (near.size() < points.size() / 2 || near.size() < 8) return std::nullopt;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : near) n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
    const double denominator = n * sxx - sx * sx;
    if (denominator <= 0) return std::nullopt;
    line.b = (n * sxy - sx * sy) / denominator;
    line.a = (sy - line.b * sx) / n;
    kept = std::move(near);
  }
  return line;
}

}  // namespace

RgbImage turned_upright(const RgbImage& image, double degrees) {
  const double radians = degrees * kPi / 180, c = std::cos(radians), s = std::sin(radians);
  const double w = image.width, h = image.height;
  const uint32_t width = static_cast<uint32_t>(std::ceil(w * std::abs(c) + h * std::abs(s)));
  const uint32_t height = static_cast<uint32_t>(std::ceil(w * std::abs(s) + h * std::abs(c)));
  const double ox = width / 2.0, oy = height / 2.0, ix = w / 2, iy = h / 2;
  // The source of each pixel: the picture turned back by the tilt.
  return resampled(image, width, height, [&](double x, double y) {
    const double dx = x - ox, dy = y - oy;
    return std::pair{dx * c - dy * s + ix, dx * s + dy * c + iy};
  });
}

std::optional<RgbImage> squared_up(const RgbImage& image, const PixelBytes& ink) {
  const uint32_t width = image.width, height = image.height;
  const auto dark = [&](uint32_t x, uint32_t y) { return ink[static_cast<size_t>(y) * width + x] != 0; };
  uint32_t left = width, top = height, right = 0, bottom = 0;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      if (!dark(x, y)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < left + 32 || bottom < top + 32) return std::nullopt;
  // Each side's edge: the first dark pixel met coming in from that side, along the middle nine
  // tenths of the box; as (along, across) points, across measured to the edge's outer side.
  std::vector<std::pair<double, double>> edges[4];  // top, bottom, left, right
  const auto edge = [&](bool down, bool from_far, std::vector<std::pair<double, double>>& points) {
    const uint32_t first = down ? left : top, last = down ? right : bottom;
    const uint32_t near = down ? top : left, far = down ? bottom : right;
    for (uint32_t along = first + (last - first) / 20; along <= last - (last - first) / 20; ++along) {
      const auto at = [&](uint32_t across) { return down ? dark(along, across) : dark(across, along); };
      uint32_t across = from_far ? far : near;
      while (across != (from_far ? near : far) && !at(across)) from_far ? --across : ++across;
      if (at(across)) points.push_back({along + 0.5, across + (from_far ? 1.0 : 0.0)});
    }
  };
  edge(true, false, edges[0]);
  edge(true, true, edges[1]);
  edge(false, false, edges[2]);
  edge(false, true, edges[3]);
  Line lines[4];
  for (int side = 0; side < 4; ++side) {
    const std::optional<Line> line = fitted_line(edges[side]);
    if (!line) return std::nullopt;
    lines[side] = *line;
  }
  // Within 8 degrees of upright, each side; and not upright already (to a tenth of a degree),
  // where straightening would change nothing.
  double most = 0;
  for (const Line& line : lines) {
    if (std::abs(line.b) > std::tan(8 * kPi / 180)) return std::nullopt;
    most = std::max(most, std::abs(line.b));
  }
  if (most < std::tan(0.1 * kPi / 180)) return std::nullopt;
  // The corners, where the sides meet: y = a + b x (top, bottom) and x = a + b y (left, right).
  const auto corner = [&](const Line& across, const Line& down) {
    const double y = (across.a + across.b * down.a) / (1 - across.b * down.b);
    return std::pair{down.a + down.b * y, y};
  };
  const std::pair<double, double> quad[4] = {corner(lines[0], lines[2]), corner(lines[0], lines[3]),
                                             corner(lines[1], lines[3]), corner(lines[1], lines[2])};
  const auto length = [&](int i, int j) {
    return std::hypot(quad[i].first - quad[j].first, quad[i].second - quad[j].second);
  };
  const double across = std::max(length(0, 1), length(3, 2)), down = std::max(length(0, 3), length(1, 2));
  // The square's corners (0, 0), (1, 0), (1, 1), (0, 1) taken to the quadrilateral's (Heckbert's
  // projective mapping of a square onto a quadrilateral).
  const auto [qx0, qy0] = quad[0];
  const auto [qx1, qy1] = quad[1];
  const auto [qx2, qy2] = quad[2];
  const auto [qx3, qy3] = quad[3];
  const double dx1 = qx1 - qx2, dx2 = qx3 - qx2, dx3 = qx0 - qx1 + qx2 - qx3;
  const double dy1 = qy1 - qy2, dy2 = qy3 - qy2, dy3 = qy0 - qy1 + qy2 - qy3;
  const double determinant = dx1 * dy2 - dx2 * dy1;
  if (std::abs(determinant) < 1e-9) return std::nullopt;
  const double g = (dx3 * dy2 - dx2 * dy3) / determinant, h = (dx1 * dy3 - dx3 * dy1) / determinant;
  const double a = qx1 - qx0 + g * qx1, b = qx3 - qx0 + h * qx3, c = qx0;
  const double d = qy1 - qy0 + g * qy1, e = qy3 - qy0 + h * qy3, f = qy0;
  // A margin of paper round the maze, as it had.
  const double margin = 8;
  const uint32_t out_width = static_cast<uint32_t>(std::ceil(across + 2 * margin));
  const uint32_t out_height = static_cast<uint32_t>(std::ceil(down + 2 * margin));
  if (static_cast<uint64_t>(out_width) * out_height > 2 * static_cast<uint64_t>(width) * height) {
    return std::nullopt;
  }
  return resampled(image, out_width, out_height, [&](double x, double y) {
    const double u = (x - margin) / across, v = (y - margin) / down;
    const double w = g * u + h * v + 1;
    return std::pair{(a * u + b * v + c) / w, (d * u + e * v + f) / w};
  });
}
