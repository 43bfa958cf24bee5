#include "scan/picture_tilt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scan/picture_tones.h"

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
  uint32_t low = 255, high = 0;
  const size_t stride = std::max<size_t>(1, pixels / 1000000);
  for (size_t pixel = 0; pixel < pixels; pixel += stride) {
    const uint32_t level = luminance(&image.rgb[pixel * 3]);
    low = std::min(low, level);
    high = std::max(high, level);
  }
  if (high - low < 64) return std::nullopt;
  const uint32_t middle = (low + high) / 2;
  // The ink's hue, from the darkest of the pixels looked at: a dark pixel of another hue (a
  // shaded cell, a drawn solution) is paper, and no line.
  const InkHue ink = grey ? InkHue{} : ink_hue(image, {}, stride);
  std::vector<Point> points;
  const float cx = image.width / 2.0f, cy = image.height / 2.0f;
  for (size_t pixel = 0; pixel < pixels; pixel += stride) {
    const uint8_t* rgb = &image.rgb[pixel * 3];
    const uint32_t level = luminance(rgb);
    if (level >= middle || (!grey && hue_departure(rgb, static_cast<int>(level), ink) > 40)) {
      continue;
    }
    points.push_back({static_cast<float>(pixel % image.width) - cx,
                      static_cast<float>(pixel / image.width) - cy});
  }
  if (points.size() < 64) return std::nullopt;
  // Evenly through the list: a few thousand for the first look over every angle, more for
  // the closer ones.
  const auto evenly = [&](size_t most) {
    if (points.size() <= most) return points;
    std::vector<Point> fewer;
    const double step = static_cast<double>(points.size()) / static_cast<double>(most);
    for (double at = 0; at < static_cast<double>(points.size()); at += step) {
      fewer.push_back(points[static_cast<size_t>(at)]);
    }
    return fewer;
  };
  const std::vector<Point> glance = evenly(8000);
  points = evenly(30000);
  const double extent = std::hypot(cx, cy) + 2;
  double best = 0, best_score = -1;
  for (double degrees = -15; degrees <= 15.0001; degrees += 0.5) {
    const double score = sharpness(glance, degrees, extent);
    if (score > best_score) best_score = score, best = degrees;
  }
  for (const double step : {0.05, 0.01}) {
    const double around = best;
    best_score = -1;
    for (int i = -10; i <= 10; ++i) {
      const double degrees = around + i * step;
      const double score = sharpness(points, degrees, extent);
      if (score > best_score) best_score = score, best = degrees;
    }
  }
  // Clearly sharper than upright, or upright it stays.
  const double upright = sharpness(points, 0, extent);
  if (std::abs(best) < 0.05 || best_score < upright * 1.05) return std::nullopt;
  // Beyond what is turned upright, only a clear tilt is one (a small maze of blocks may line up
  // a little better at some angle by chance).
  if (std::abs(best) > 5.25 && best_score < upright * 1.5) return std::nullopt;
  return best;
}

RgbImage turned_upright(const RgbImage& image, double degrees) {
  const double radians = degrees * kPi / 180, c = std::cos(radians), s = std::sin(radians);
  const double w = image.width, h = image.height;
  RgbImage out;
  out.width = static_cast<uint32_t>(std::ceil(w * std::abs(c) + h * std::abs(s)));
  out.height = static_cast<uint32_t>(std::ceil(w * std::abs(s) + h * std::abs(c)));
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  // The paper: the mean of the pixels lighter than the middle of the range.
  double paper[3] = {0, 0, 0}, count = 0;
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  for (size_t pixel = 0; pixel < pixels; pixel += 7) {
    if (luminance(&image.rgb[pixel * 3]) < 128) continue;
    for (int k = 0; k < 3; ++k) paper[k] += image.rgb[pixel * 3 + k];
    ++count;
  }
  for (double& k : paper) k = count > 0 ? k / count : 255;
  const double ox = out.width / 2.0, oy = out.height / 2.0, ix = w / 2, iy = h / 2;
  for (uint32_t y = 0; y < out.height; ++y) {
    for (uint32_t x = 0; x < out.width; ++x) {
      // The source of this pixel: the picture turned back by the tilt.
      const double dx = x + 0.5 - ox, dy = y + 0.5 - oy;
      const double sx = dx * c - dy * s + ix - 0.5, sy = dx * s + dy * c + iy - 0.5;
      uint8_t* to = &out.rgb[(static_cast<size_t>(y) * out.width + x) * 3];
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
