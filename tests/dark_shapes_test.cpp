// The dark shapes of a large picture, found in bands of rows side by side and joined across
// the bands' edges, against a plain flood fill of the whole picture: lines, blocks, specks and
// diagonal strokes (whose pixels touch only at their corners) crossing the bands' edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "scan/picture_shapes.h"
#include "scan/side_by_side.h"

namespace {

// The box of the 8-connected shapes of `tones.lines` of a tenth of the largest's pixels or
// more, by a flood fill from each dark pixel not yet reached.
std::optional<ShapeBox> flood_filled_box(const PictureTones& tones) {
  const int width = static_cast<int>(tones.width), height = static_cast<int>(tones.height);
  std::vector<int32_t> shape_of(tones.lines.size(), -1);
  std::vector<size_t> pixels;
  std::vector<ShapeBox> boxes;
  std::vector<int> stack;
  for (int start = 0; start < width * height; ++start) {
    if (!tones.lines[start] || shape_of[start] >= 0) continue;
    const int32_t shape = static_cast<int32_t>(pixels.size());
    pixels.push_back(0);
    boxes.push_back({UINT32_MAX, UINT32_MAX, 0, 0});
    shape_of[start] = shape;
    stack.assign(1, start);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const uint32_t x = static_cast<uint32_t>(at % width), y = static_cast<uint32_t>(at / width);
      ++pixels[shape];
      ShapeBox& box = boxes[shape];
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = static_cast<int>(x) + dx, ny = static_cast<int>(y) + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const int next = ny * width + nx;
          if (tones.lines[next] && shape_of[next] < 0) {
            shape_of[next] = shape;
            stack.push_back(next);
          }
        }
      }
    }
  }
  if (pixels.empty()) return std::nullopt;
  const size_t largest = *std::max_element(pixels.begin(), pixels.end());
  std::optional<ShapeBox> box;
  for (size_t shape = 0; shape < pixels.size(); ++shape) {
    if (pixels[shape] * 10 < largest) continue;
    const ShapeBox& b = boxes[shape];
    if (!box) box = b;
    box = ShapeBox{std::min(box->left, b.left), std::min(box->top, b.top),
                   std::max(box->right, b.right), std::max(box->bottom, b.bottom)};
  }
  return box;
}

// A picture of `width` x `height` with nothing dark.
PictureTones blank(uint32_t width, uint32_t height) {
  PictureTones tones;
  tones.width = width;
  tones.height = height;
  tones.lines.assign(static_cast<size_t>(width) * height, 0);
  return tones;
}

void dark(PictureTones& tones, uint32_t x, uint32_t y) {
  if (x < tones.width && y < tones.height) tones.lines[static_cast<size_t>(y) * tones.width + x] = 1;
}

// Dark strokes at random: rectangles from lines to blocks, specks, and diagonal strokes a
// pixel wide, of lengths from a few pixels to most of the picture.
PictureTones scribbled(uint32_t width, uint32_t height, std::mt19937& random) {
  PictureTones tones = blank(width, height);
  const auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  const int strokes = 20 + static_cast<int>(below(300));
  for (int stroke = 0; stroke < strokes; ++stroke) {
    const uint32_t x = below(width), y = below(height);
    switch (below(4)) {
      case 0: {  // a line or a block
        const uint32_t w = 1 + below(below(2) ? 4 : width / 2), h = 1 + below(below(2) ? 4 : height / 2);
        for (uint32_t j = 0; j < h; ++j) {
          for (uint32_t i = 0; i < w; ++i) dark(tones, x + i, y + j);
        }
        break;
      }
      case 1:  // a speck
        dark(tones, x, y);
        break;
      default: {  // a diagonal, its pixels touching at their corners
        const bool down_right = below(2) == 0;
        const uint32_t length = 2 + below(below(3) ? 40 : height);
        for (uint32_t i = 0; i < length; ++i) dark(tones, down_right ? x + i : x - i, y + i);
        break;
      }
    }
  }
  return tones;
}

std::string box_text(const std::optional<ShapeBox>& box) {
  if (!box) return "none";
  return std::to_string(box->left) + "," + std::to_string(box->top) + " to " +
         std::to_string(box->right) + "," + std::to_string(box->bottom);
}

TEST(DarkShapes, BandsJoinedAsOneFloodFill) {
  std::mt19937 random(5);
  // Wide and tall, so that the pictures are read in several bands of rows.
  const struct {
    uint32_t width, height;
  } sizes[] = {{1200, 900}, {600, 3600}, {3000, 700}};
  for (int trial = 0; trial < 24; ++trial) {
    const auto& size = sizes[trial % 3];
    const PictureTones tones = scribbled(size.width, size.height, random);
    EXPECT_EQ(box_text(main_shapes(tones)), box_text(flood_filled_box(tones)))
        << "trial " << trial << ", " << size.width << " x " << size.height;
  }
}

// Two large shapes that meet at a band's edge, joined only where a pixel of one touches a
// pixel of the other at a corner: a comb above (its teeth joined along its last row) and a bar
// below, the bar's first pixel diagonally below the comb's last, or a pixel further (apart).
// At each band edge this machine's cores make, and a row either side of it.
TEST(DarkShapes, JoinedAtACornerAcrossTheBandsEdges) {
  const uint32_t width = 600, height = 3600;
  const Bands bands = row_bands(width, height);
  std::vector<uint32_t> rows = {1, 2, height - 1};
  for (size_t band = 1; band < bands.count; ++band) {
    const uint32_t edge = static_cast<uint32_t>(bands.first(band));
    rows.insert(rows.end(), {edge - 1, edge, edge + 1});
  }
  for (const uint32_t row : rows) {
    for (const bool touch : {true, false}) {
      PictureTones tones = blank(width, height);
      for (uint32_t x = 0; x < 250; ++x) {
        for (uint32_t y = 0; y < row; ++y) dark(tones, x * 2, y);
      }
      for (uint32_t x = 0; x < 500; ++x) dark(tones, x, row - 1);
      for (uint32_t y = row; y < height; ++y) dark(tones, touch ? 500 : 501, y);
      EXPECT_EQ(box_text(main_shapes(tones)), box_text(flood_filled_box(tones)))
          << "the bar from row " << row << (touch ? ", touching" : ", apart");
    }
  }
}

}  // namespace
