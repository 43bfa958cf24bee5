// maze FILE with pictures as people have them, end to end: wall mazes drawn with thin lines
// (anti-aliased, noisy, with margins and captions, as JPEG), block mazes scaled by factors that
// are no whole number with each resampling filter, with margins, dark frames and titles, as
// JPEG; each drawn here from the maze it must read as, and compared with that maze's run. Noise
// and a photograph are refused; --overlay on a wall picture changes only the path's pixels.
//
//   scanned_picture_test --program=PATH [--windows-program=PATH]
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "program_runner.h"
#include "reference_search.h"

namespace {

std::string program_path;
std::string windows_program_path;

constexpr float kDark = 25, kLight = 235;

// A grey picture being drawn, its levels 0 to 255.
struct Grey {
  int width, height;
  std::vector<float> level;
  Grey(int w, int h, float fill) : width(w), height(h), level(static_cast<size_t>(w) * h, fill) {}
  float& at(int x, int y) { return level[static_cast<size_t>(y) * width + x]; }
  float at(int x, int y) const { return level[static_cast<size_t>(y) * width + x]; }
};

// A block maze `scale` pixels a cell, exactly.
Grey blocks_picture(const Maze& maze, int scale) {
  Grey picture(maze.columns * scale, maze.rows * scale, kLight);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (maze.at(y / scale + 1, x / scale + 1)) picture.at(x, y) = kDark;
    }
  }
  return picture;
}

enum class Filter { kNearest, kBilinear, kLanczos };

// Resampled by `factor` as image editors do it, a direction at a time: each new pixel the
// filter's weighted mean of the old pixels about its centre, the filter widened by 1 / factor
// where the picture shrinks.
Grey resample(const Grey& picture, double factor, Filter filter) {
  const auto one_way = [&](const Grey& from, bool across) {
    const int old_size = across ? from.width : from.height;
    const int new_size = static_cast<int>(std::lround(old_size * factor));
    Grey to(across ? new_size : from.width, across ? from.height : new_size, 0);
    const double stretch = std::max(1.0, 1 / factor);
    const double support = (filter == Filter::kLanczos ? 3.0 : 1.0) * stretch;
    const auto weight = [&](double t) {
      t = std::abs(t / stretch);
      if (filter == Filter::kBilinear) return std::max(0.0, 1 - t);
      if (t >= 3) return 0.0;
      if (t < 1e-9) return 1.0;
      const double pi = 3.14159265358979;
      return std::sin(pi * t) * std::sin(pi * t / 3) / (pi * pi * t * t / 3);
    };
    const int lines = across ? from.height : from.width;
    for (int i = 0; i < new_size; ++i) {
      const double centre = (i + 0.5) / factor;
      std::vector<std::pair<int, double>> taps;
      if (filter == Filter::kNearest) {
        taps.push_back({std::min(old_size - 1, static_cast<int>(centre)), 1.0});
      } else {
        double total = 0;
        for (int k = static_cast<int>(std::floor(centre - support));
             k <= static_cast<int>(std::ceil(centre + support)); ++k) {
          const double w = weight(k + 0.5 - centre);
          if (w == 0) continue;
          taps.push_back({std::clamp(k, 0, old_size - 1), w});
          total += w;
        }
        for (auto& tap : taps) tap.second /= total;
      }
      for (int line = 0; line < lines; ++line) {
        double sum = 0;
        for (const auto& [k, w] : taps) sum += w * (across ? from.at(k, line) : from.at(line, k));
        (across ? to.at(i, line) : to.at(line, i)) =
            static_cast<float>(std::clamp(sum, 0.0, 255.0));
      }
    }
    return to;
  };
  return one_way(one_way(picture, true), false);
}

// The picture in a dark frame `frame` pixels wide, then a light margin; with `title`, strokes
// as of letters above the maze (or `below` it), a cell's width or more from it.
Grey framed(const Grey& picture, int frame, int margin, bool title, bool below, double cell,
            std::mt19937& random) {
  const int band = title ? static_cast<int>(cell * 2.5) + 14 : 0;
  const int inset = frame + margin;
  Grey out(picture.width + 2 * inset, picture.height + 2 * inset + band, kLight);
  const int top = inset + (below ? 0 : band);
  for (int y = top - frame; y < top + picture.height + frame; ++y) {
    for (int x = inset - frame; x < inset + picture.width + frame; ++x) out.at(x, y) = kDark;
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) out.at(inset + x, top + y) = picture.at(x, y);
  }
  if (title) {
    const int letter_height = 10,
              first =
                  below ? top + picture.height + frame + static_cast<int>(cell * 1.5) : margin / 2;
    for (int x = inset + 4; x + 8 < out.width - inset; x += 11) {
      if (random() % 5 == 0) continue;  // a space between words
      for (int stroke = 0; stroke < 3; ++stroke) {
        const int x0 = x + static_cast<int>(random() % 6),
                  y0 = first + static_cast<int>(random() % 6);
        const bool upright = random() % 2 == 0;
        for (int t = 0; t < (upright ? letter_height - 4 : 6); ++t) {
          for (int w = 0; w < 2; ++w)
            out.at(upright ? x0 + w : x0 + t, upright ? y0 + t : y0 + w) = kDark;
        }
      }
    }
  }
  return out;
}

void add_noise(Grey& picture, int amplitude, std::mt19937& random) {
  for (float& level : picture.level) {
    level = std::clamp(
        level + static_cast<float>(static_cast<int>(random() % (2 * amplitude + 1)) - amplitude),
        0.0f, 255.0f);
  }
}

// Where a wall picture's lines lie: `line` pixels wide, their left and top edges at `origin` +
// k `pitch`; each wall run on `overshoot` pixels past the posts at its ends (into the gaps
// beside them, up to the maze's outer edge), as lines drawn a wall at a time with square caps
// are.
struct WallLattice {
  double pitch, line, origin;
  double overshoot = 0;

  // The block (from 1) that the pixel coordinate `f` lies in, odd on a line; -1 before them.
  int block_of(double f) const {
    const double from = f - origin;
    if (from < 0) return -1;
    const int k = static_cast<int>(std::floor(from / pitch));
    return from - k * pitch < line ? 2 * k + 1 : 2 * k + 2;
  }
  // A block's middle in pixels: odd blocks are lines, even ones cells' insides.
  double middle(int block) const {
    const int k = (block - 1) / 2;
    return block % 2 == 1 ? origin + k * pitch + line / 2 : origin + k * pitch + (line + pitch) / 2;
  }
  // Whether the point `x`, `y` is ink in the wall maze `blocks` (its block maze) drawn here: on
  // a blocked block, or on a wall's line within `overshoot` past its posts.
  bool inked(const Maze& blocks, double x, double y) const {
    const int column = block_of(x), row = block_of(y);
    if (column >= 1 && row >= 1 && column <= blocks.columns && row <= blocks.rows &&
        blocks.at(row, column)) {
      return true;
    }
    // On the line `across` (a row of blocks, or a column), a wall (an even block from 2) that
    // reaches `along`: the wall from line j to line j + 1 is block 2j + 2.
    const auto run_on = [&](int across, double along, bool in_row) {
      const int blocks_across = in_row ? blocks.rows : blocks.columns;
      const int blocks_along = in_row ? blocks.columns : blocks.rows;
      if (across < 1 || across > blocks_across || across % 2 == 0) return false;
      const double end = origin + (blocks_along / 2) * pitch + line;  // the outer wall's far edge
      const int k = static_cast<int>(std::floor((along - origin) / pitch));
      for (int j = k - 1; j <= k + 1; ++j) {
        const int wall = 2 * j + 2;
        if (wall < 2 || wall >= blocks_along) continue;
        if (!(in_row ? blocks.at(across, wall) : blocks.at(wall, across))) continue;
        if (along >= std::max(origin, origin + j * pitch - overshoot) &&
            along < std::min(end, origin + (j + 1) * pitch + line + overshoot)) {
          return true;
        }
      }
      return false;
    };
    return overshoot > 0 && (run_on(row, x, true) || run_on(column, y, false));
  }
};

// A wall maze (its block maze, as wall text reads) drawn on `lattice`, seen as `upright` says:
// each pixel the share of its `samples` x `samples` points that `upright` takes, from the
// picture into the maze's own upright frame, onto its lines.
template <typename Upright>
Grey drawn_walls(const Maze& blocks, const WallLattice& lattice, int width, int height,
                 int samples, Upright upright) {
  Grey picture(width, height, kLight);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int covered = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const auto [ux, uy] = upright(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          covered += lattice.inked(blocks, ux, uy);
        }
      }
      picture.at(x, y) = kLight - (kLight - kDark) * covered / (samples * samples);
    }
  }
  return picture;
}

// A wall maze drawn upright with lines `line` pixels wide whose left and top edges lie at
// `origin` + k `pitch`, each wall `overshoot` past its posts; each pixel the share of it that
// the lines cover, or with `smooth` off its middle's colour.
Grey wall_picture(const Maze& blocks, double pitch, double line, double origin, int width,
                  int height, bool smooth, double overshoot = 0) {
  return drawn_walls(blocks, {pitch, line, origin, overshoot}, width, height, smooth ? 4 : 1,
                     [](double x, double y) { return std::pair{x, y}; });
}

// The letters S and E drawn in the first and the last cells of a wall maze of `rows` x
// `columns` cells on `lattice`, as generators letter the start and the end: dark strokes 2
// pixels wide, each letter three fifths of the cell's inside wide and high (its bars cross
// most of the cell, yet short of the whole of it as a line the grid missed would), each pixel
// the share of it that the strokes cover.
void letter_ends(Grey& picture, const WallLattice& lattice, int rows, int columns) {
  struct Stroke {
    double x0, y0, x1, y1;  // in the letter's box, 0 to 1 each way
  };
  const double inside = lattice.pitch - lattice.line;
  const double wide = inside * 0.6, high = wide;
  const double across = 2 / wide, down = 2 / high;  // a stroke's width in the box
  const std::vector<Stroke> s = {{0, 0, 1, down},
                                 {0, 0, across, 0.5},
                                 {0, 0.5 - down / 2, 1, 0.5 + down / 2},
                                 {1 - across, 0.5, 1, 1},
                                 {0, 1 - down, 1, 1}};
  const std::vector<Stroke> e = {{0, 0, across, 1},
                                 {0, 0, 1, down},
                                 {0, 0.5 - down / 2, 1, 0.5 + down / 2},
                                 {0, 1 - down, 1, 1}};
  for (const auto& [letter, row, column] : {std::tuple{&s, 1, 1}, std::tuple{&e, rows, columns}}) {
    const double left =
        lattice.origin + (column - 1) * lattice.pitch + lattice.line + (inside - wide) / 2;
    const double top =
        lattice.origin + (row - 1) * lattice.pitch + lattice.line + (inside - high) / 2;
    for (int y = static_cast<int>(top); y <= static_cast<int>(top + high); ++y) {
      for (int x = static_cast<int>(left); x <= static_cast<int>(left + wide); ++x) {
        int covered = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx) {
            const double u = (x + (sx + 0.5) / 4 - left) / wide;
            const double v = (y + (sy + 0.5) / 4 - top) / high;
            bool on = false;
            for (const Stroke& stroke : *letter) {
              on = on || (u >= stroke.x0 && u < stroke.x1 && v >= stroke.y0 && v < stroke.y1);
            }
            covered += on;
          }
        }
        picture.at(x, y) = std::min(picture.at(x, y), kLight - (kLight - kDark) * covered / 16);
      }
    }
  }
}

void write_png(const std::string& path, const Grey& picture) {
  std::vector<uint8_t> grey(picture.level.size());
  for (size_t i = 0; i < grey.size(); ++i)
    grey[i] = static_cast<uint8_t>(std::lround(picture.level[i]));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_GRAY;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, grey.data(), 0, nullptr))
      << image.message;
}

// A JPEG of `samples`, `components` (1 or 3) a pixel, row by row, at `quality`; `progressive`,
// in the scans of a progressive JPEG.
void write_jpeg_samples(const std::string& path, const std::vector<uint8_t>& samples, int width,
                        int height, int components, int quality, bool progressive = false) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  jpeg_stdio_dest(&encoder, file);
  encoder.image_width = static_cast<JDIMENSION>(width);
  encoder.image_height = static_cast<JDIMENSION>(height);
  encoder.input_components = components;
  encoder.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, quality, TRUE);
  if (progressive) jpeg_simple_progression(&encoder);
  jpeg_start_compress(&encoder, TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW rows[1] = {
        const_cast<JSAMPLE*>(&samples[static_cast<size_t>(y) * width * components])};
    jpeg_write_scanlines(&encoder, rows, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  std::fclose(file);
}

// A colour JPEG (so with its chroma subsampled) of the grey picture at `quality`; or, `grey`, a
// greyscale JPEG of one component, as scanners save them.
void write_jpeg(const std::string& path, const Grey& picture, int quality, bool grey = false) {
  const int components = grey ? 1 : 3;
  std::vector<uint8_t> samples(picture.level.size() * components);
  for (size_t i = 0; i < picture.level.size(); ++i) {
    const auto level = static_cast<uint8_t>(std::lround(picture.level[i]));
    for (int k = 0; k < components; ++k) samples[i * components + k] = level;
  }
  write_jpeg_samples(path, samples, picture.width, picture.height, components, quality);
}

ProgramRun run(std::vector<std::string> arguments) {
  return run_in_utf8(program_path, std::move(arguments));
}

// A block maze walled in, but for a door on the top row and one on the bottom row.
Maze walled_maze(int rows, int columns, std::mt19937& random) {
  Maze maze{rows, columns, std::vector<bool>(static_cast<size_t>(rows) * columns)};
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const bool border = row == 1 || row == rows || column == 1 || column == columns;
      maze.blocked[(row - 1) * columns + column - 1] = border || random() % 10 < 3;
    }
  }
  const int top = 2 + static_cast<int>(random() % (columns - 2));
  const int bottom = 2 + static_cast<int>(random() % (columns - 2));
  maze.blocked[top - 1] = maze.blocked[(rows - 1) * columns + bottom - 1] = false;
  maze.blocked[columns + top - 1] = maze.blocked[(rows - 2) * columns + bottom - 1] = false;
  return maze;
}

// A wall maze of `rows` x `columns` cells as its block maze, with `doors` the top wall of the
// first cell and the bottom wall of the last one open.
Maze wall_maze(int rows, int columns, bool doors, std::mt19937& random) {
  Maze maze = random_wall_maze(rows, columns, random);
  if (doors) maze.blocked[1] = maze.blocked[maze.blocked.size() - 2] = false;
  return maze;
}

// Writes the picture to the folder as `stem`.png, or as a JPEG at quality 75; returns its path.
std::string written(const Grey& picture, const Folder& folder, const std::string& stem, bool jpeg) {
  const std::string file = folder / (stem + (jpeg ? ".jpg" : ".png"));
  if (jpeg) {
    write_jpeg(file, picture, 75);
  } else {
    write_png(file, picture);
  }
  return file;
}

// The lines of ASCII alone of a run's output (the path and the drawing), line ends made LF: the
// Windows program writes its Chinese lines in the console's encoding.
std::string ascii_lines(const std::string& output) {
  std::string lines, line;
  std::istringstream stream(output);
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::all_of(line.begin(), line.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      lines += line + "\n";
  }
  return lines;
}

// Checks that `file` reads as `maze` from `start` to `target`: the same output with --draw as
// the maze text given those ends.
void check_reads_as(const std::string& file, const Maze& maze, const std::string& start,
                    const std::string& target, const Folder& folder, const std::string& name) {
  write_file(folder / "maze.txt", maze_input(maze));
  const ProgramRun expected =
      run({"--draw", "--start", start, "--target", target, folder / "maze.txt"});
  const ProgramRun result = run({"--draw", file});
  EXPECT_EQ(result.exit_status, 0) << name << ": " << result.errors;
  EXPECT_EQ(result.errors, "") << name;
  // The first line that differs, not the whole drawing.
  std::istringstream got(result.output), wanted(expected.output);
  std::string got_line, wanted_line;
  int line = 0;
  while (std::getline(wanted, wanted_line)) {
    ++line;
    if (!std::getline(got, got_line) || got_line != wanted_line) {
      ADD_FAILURE() << name << ": line " << line << " is\n"
                    << got_line.substr(0, 300) << "\ninstead of\n"
                    << wanted_line.substr(0, 300);
      return;
    }
  }
  EXPECT_FALSE(std::getline(got, got_line)) << name << ": more lines than the maze's run";
}

// The doors of a walled maze: its open cells on the top and the bottom rows.
std::pair<std::string, std::string> doors_of(const Maze& maze) {
  std::string top, bottom;
  for (int column = 1; column <= maze.columns; ++column) {
    if (!maze.at(1, column)) top = "1," + std::to_string(column);
    if (!maze.at(maze.rows, column))
      bottom = std::to_string(maze.rows) + "," + std::to_string(column);
  }
  return {top, bottom};
}

TEST(ScannedPictures, BlockPicturesAsPeopleHaveThem) {
  struct Case {
    const char* name;
    int scale;
    double factor;
    Filter filter;
    int frame, margin;
    bool title, jpeg;
    int noise;
  };
  const Case cases[] = {
      {"0.75 Lanczos, margin", 4, 0.75, Filter::kLanczos, 0, 10, false, false, 0},
      {"1.3 nearest, title", 4, 1.3, Filter::kNearest, 0, 30, true, false, 0},
      {"1.3 bilinear, thin frame", 4, 1.3, Filter::kBilinear, 3, 12, false, false, 0},
      {"2.5 Lanczos, wide frame", 4, 2.5, Filter::kLanczos, 17, 0, false, false, 0},
      {"3 bilinear, title, JPEG", 4, 3.0, Filter::kBilinear, 0, 40, true, true, 0},
      {"whole, JPEG 75", 6, 1.0, Filter::kNearest, 0, 9, false, true, 0},
      {"2 bilinear, noise", 3, 2.0, Filter::kBilinear, 0, 6, false, false, 30},
      {"1.7 Lanczos, frame, title, JPEG", 5, 1.7, Filter::kLanczos, 6, 30, true, true, 10},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // And every filter at every scale, with a margin.
  static const char* const kNames[] = {"nearest", "bilinear", "Lanczos"};
  std::vector<std::string> names;
  for (const double factor : {0.75, 1.3, 2.5, 3.0}) {
    for (const Filter filter : {Filter::kNearest, Filter::kBilinear, Filter::kLanczos}) {
      names.push_back(std::to_string(factor).substr(0, 4) + " " + kNames[static_cast<int>(filter)]);
    }
  }
  size_t name = 0;
  for (const double factor : {0.75, 1.3, 2.5, 3.0}) {
    for (const Filter filter : {Filter::kNearest, Filter::kBilinear, Filter::kLanczos}) {
      all.push_back({names[name++].c_str(), 4, factor, filter, 0, 5, false, false, 0});
    }
  }
  std::mt19937 random(29);
  Folder folder;
  for (const Case& c : all) {
    const Maze maze = walled_maze(13 + static_cast<int>(random() % 9),
                                  17 + static_cast<int>(random() % 9), random);
    Grey picture = blocks_picture(maze, c.scale);
    if (c.factor != 1.0) picture = resample(picture, c.factor, c.filter);
    picture = framed(picture, c.frame, c.margin, c.title, false, c.scale * c.factor, random);
    if (c.noise > 0) add_noise(picture, c.noise, random);
    const std::string file = written(picture, folder, "maze", c.jpeg);
    const auto [start, target] = doors_of(maze);
    check_reads_as(file, maze, start, target, folder, c.name);
  }
}

TEST(ScannedPictures, WallPicturesReadAsWallMazes) {
  struct Case {
    const char* name;
    int rows, columns;
    double pitch, line;
    int margin;
    bool caption, smooth, jpeg, doors;
    int noise;
    double overshoot;  // how far each wall runs on past its posts
    bool letters;      // S and E in the first and the last cells (see letter_ends)
  };
  const Case cases[] = {
      {"pitch 12, line 2", 10, 14, 12.0, 2.0, 15, false, false, false, true, 0, 0, false},
      {"pitch 20.5, line 3.2, caption, smooth", 7, 9, 20.5, 3.2, 40, true, true, false, true, 0, 0,
       false},
      {"pitch 9.3, line 1, smooth, noise", 25, 30, 9.3, 1.0, 8, false, true, false, true, 20, 0,
       false},
      {"pitch 16, line 4, JPEG, no doors", 12, 12, 16.0, 4.0, 25, true, false, true, false, 0, 0,
       false},
      {"pitch 6, line 1", 40, 60, 6.0, 1.0, 5, false, false, false, true, 0, 0, false},
      {"pitch 108, line 8, smooth, noise, JPEG", 5, 3, 108.0, 8.0, 30, true, true, true, true, 10,
       0, false},
      {"pitch 7.6, line 2.4, smooth, JPEG", 31, 23, 7.6, 2.4, 11, false, true, true, true, 0, 0,
       false},
      {"pitch 11, line 2, smooth, walls 3 past their posts", 10, 14, 11.0, 2.0, 15, false, true,
       false, true, 0, 3, false},
      {"pitch 10.6, line 1.4, walls 3 past their posts", 10, 14, 10.6, 1.4, 15, false, false, false,
       true, 0, 3, false},
      {"pitch 27.4, line 2.2, smooth, S and E in the end cells", 13, 15, 27.4, 2.2, 12, false, true,
       false, true, 0, 0, true},
      {"pitch 24, line 2, S and E in the end cells, JPEG", 15, 13, 24.0, 2.0, 12, false, false,
       true, true, 0, 0, true},
  };
  std::mt19937 random(61);
  Folder folder;
  for (const Case& c : cases) {
    const Maze maze = wall_maze(c.rows, c.columns, c.doors, random);
    const double origin = c.margin + 0.37;
    const int width = static_cast<int>(std::ceil(origin + c.columns * c.pitch + c.line)) + c.margin;
    const int height = static_cast<int>(std::ceil(origin + c.rows * c.pitch + c.line)) + c.margin;
    Grey picture =
        wall_picture(maze, c.pitch, c.line, origin, width, height, c.smooth, c.overshoot);
    if (c.letters) letter_ends(picture, {c.pitch, c.line, origin}, c.rows, c.columns);
    if (c.caption) picture = framed(picture, 0, 0, true, true, c.pitch, random);
    if (c.noise > 0) add_noise(picture, c.noise, random);
    const std::string file = written(picture, folder, "walls", c.jpeg);
    const std::string last = std::to_string(maze.rows - 1) + "," + std::to_string(maze.columns - 1);
    if (c.doors) {
      check_reads_as(file, maze, "1,2",
                     std::to_string(maze.rows) + "," + std::to_string(maze.columns - 1), folder,
                     c.name);
    } else {
      check_reads_as(file, maze, "2,2", last, folder, c.name);
    }
  }
}

// A wall picture with its ends marked in this program's colours, as it draws them, in cells away
// from the corners and the doors: the marks read as the ends, each in the cell it is drawn in.
TEST(ScannedPictures, WallPictureMarksAreItsEnds) {
  std::mt19937 random(67);
  Folder folder;
  const Maze maze = wall_maze(6, 8, true, random);
  const double pitch = 14, line = 2, origin = 9.37;
  const int width = static_cast<int>(std::ceil(origin + 8 * pitch + line)) + 9;
  const int height = static_cast<int>(std::ceil(origin + 6 * pitch + line)) + 9;
  const Grey picture = wall_picture(maze, pitch, line, origin, width, height, true);
  // The grey picture in colour, a square of the start's colour (bluish green) in cell (2, 3)
  // and of the target's (yellow) in cell (5, 6), half a cell's inside wide.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < picture.level.size(); ++i) {
    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = static_cast<uint8_t>(std::lround(picture.level[i]));
  }
  const auto paint = [&](int row, int column, std::array<uint8_t, 3> colour) {
    const double inside = pitch - line;
    const double x0 = origin + (column - 1) * pitch + line + inside / 4;
    const double y0 = origin + (row - 1) * pitch + line + inside / 4;
    for (int y = static_cast<int>(std::ceil(y0)); y < y0 + inside / 2; ++y) {
      for (int x = static_cast<int>(std::ceil(x0)); x < x0 + inside / 2; ++x) {
        for (int k = 0; k < 3; ++k) rgb[(static_cast<size_t>(y) * width + x) * 3 + k] = colour[k];
      }
    }
  };
  paint(2, 3, {0x00, 0x9e, 0x73});
  paint(5, 6, {0xf0, 0xe4, 0x42});
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  ASSERT_TRUE(png_image_write_to_file(&image, (folder / "marked.png").c_str(), 0, rgb.data(), 0,
                                      nullptr));
  // Cell (r, c) is block (2r, 2c).
  check_reads_as(folder / "marked.png", maze, "4,6", "10,12", folder, "marked wall picture");
}

// Writes `rgb` (3 bytes a pixel) as a colour PNG, or as a colour JPEG at quality 80.
void write_rgb(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height,
               bool jpeg) {
  if (jpeg) return write_jpeg_samples(path, rgb, width, height, 3, 80);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
}

// Wall mazes as maze generators draw them: each cell shaded by its distance from the start,
// from white to a dark hue, under black walls, and the solution drawn over the cells as a line
// or a band of one hue, in PNG and JPEG: the shading and the solution are paper, and each reads
// as its maze.
TEST(ScannedPictures, ShadedAndSolvedPicturesReadAsTheirMazes) {
  struct Case {
    const char* name;
    std::array<uint8_t, 3> far;       // the shade of the cells farthest from the start
    std::array<uint8_t, 3> solution;  // the solution's colour
    double band;                      // its width, in a cell's inside
  };
  const Case cases[] = {
      {"dark green shading, red line", {0, 90, 0}, {220, 30, 30}, 0.25},
      {"blue shading, orange band", {20, 40, 170}, {240, 140, 0}, 0.7},
      {"purple shading, blue line", {80, 0, 100}, {30, 80, 230}, 0.2},
      {"teal shading, green band", {0, 110, 110}, {40, 200, 40}, 0.6},
      {"brown shading, magenta line", {110, 60, 20}, {220, 0, 220}, 0.3},
  };
  std::mt19937 random(71);
  Folder folder;
  int index = 0;
  for (const Case& c : cases) {
    const Maze maze = wall_maze(9 + index, 12 + 2 * index, true, random);
    const double pitch = 15 + index, line = 2 + index % 2, origin = 8.4;
    const int width = static_cast<int>(std::ceil(origin + (maze.columns / 2) * pitch + line)) + 8;
    const int height = static_cast<int>(std::ceil(origin + (maze.rows / 2) * pitch + line)) + 8;
    const Grey picture = wall_picture(maze, pitch, line, origin, width, height, true);
    // Each open block's distance from the start's door, block by block.
    const int start_row = 1, start_column = 2;
    std::vector<int> distance(maze.blocked.size(), -1);
    std::vector<std::pair<int, int>> queue = {{start_row, start_column}};
    distance[(start_row - 1) * maze.columns + start_column - 1] = 0;
    for (size_t at = 0; at < queue.size(); ++at) {
      const auto [row, column] = queue[at];
      for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
        const int r = row + dr, k = column + dc;
        if (r < 1 || k < 1 || r > maze.rows || k > maze.columns || maze.at(r, k)) continue;
        int& seen = distance[(r - 1) * maze.columns + k - 1];
        if (seen >= 0) continue;
        seen = distance[(row - 1) * maze.columns + column - 1] + 1;
        queue.push_back({r, k});
      }
    }
    const int farthest = *std::max_element(distance.begin(), distance.end());
    // The path from the start's door to the target's, back along falling distances.
    std::vector<std::pair<int, int>> path = {{maze.rows, maze.columns - 1}};
    while (distance[(path.back().first - 1) * maze.columns + path.back().second - 1] > 0) {
      const auto [row, column] = path.back();
      const int here = distance[(row - 1) * maze.columns + column - 1];
      for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
        const int r = row + dr, k = column + dc;
        if (r >= 1 && k >= 1 && r <= maze.rows && k <= maze.columns &&
            distance[(r - 1) * maze.columns + k - 1] == here - 1) {
          path.push_back({r, k});
          break;
        }
      }
    }
    const WallLattice lattice = {pitch, line, origin};
    const auto middle = [&](int block) { return lattice.middle(block); };
    const auto block_of = [&](double f) { return lattice.block_of(f); };
    const double half = c.band * (pitch - line) / 2;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const float ink = (kLight - picture.at(x, y)) / (kLight - kDark);  // 0 paper, 1 wall
        std::array<double, 3> paper = {255, 255, 255};
        const int row = block_of(y + 0.5), column = block_of(x + 0.5);
        if (row >= 1 && column >= 1 && row <= maze.rows && column <= maze.columns) {
          const int d = distance[(row - 1) * maze.columns + column - 1];
          if (d >= 0) {
            const double t = static_cast<double>(d) / farthest;
            for (int k = 0; k < 3; ++k) paper[k] = 255 + (c.far[k] - 255) * t;
          }
        }
        // The solution: within `half` of the segments between its blocks' middles.
        for (size_t i = 1; i < path.size(); ++i) {
          const double x1 = middle(path[i - 1].second), y1 = middle(path[i - 1].first);
          const double x2 = middle(path[i].second), y2 = middle(path[i].first);
          const double px = x + 0.5, py = y + 0.5;
          const bool near = std::min(x1, x2) - half <= px && px <= std::max(x1, x2) + half &&
                            std::min(y1, y2) - half <= py && py <= std::max(y1, y2) + half;
          if (near) {
            for (int k = 0; k < 3; ++k) paper[k] = c.solution[k];
            break;
          }
        }
        for (int k = 0; k < 3; ++k) {
          rgb[(static_cast<size_t>(y) * width + x) * 3 + k] =
              static_cast<uint8_t>(std::lround(paper[k] * (1 - ink) + 10 * ink));
        }
      }
    }
    for (const bool jpeg : {false, true}) {
      const std::string file = folder / (std::string("shaded") + (jpeg ? ".jpg" : ".png"));
      write_rgb(file, rgb, width, height, jpeg);
      check_reads_as(file, maze, "1,2", std::to_string(maze.rows) + "," + std::to_string(maze.columns - 1),
                     folder, std::string(c.name) + (jpeg ? ", JPEG" : ""));
    }
    ++index;
  }
}

// A wall maze drawn as wall_picture draws it, then turned clockwise by `degrees` about the
// picture's middle, as a page laid askew on a scanner is: each pixel the share of it that the
// turned lines cover.
Grey turned_wall_picture(const Maze& blocks, double pitch, double line, double origin, int width,
                         int height, double degrees) {
  const double radians = degrees * 3.14159265358979 / 180, c = std::cos(radians), s = std::sin(radians);
  const double cx = width / 2.0, cy = height / 2.0;
  return drawn_walls(blocks, {pitch, line, origin}, width, height, 4, [&](double x, double y) {
    const double px = x - cx, py = y - cy;
    return std::pair{px * c + py * s + cx, -px * s + py * c + cy};
  });
}

// A wall maze scanned askew, turned by every angle from -5 to 5 degrees, as PNG and JPEG: each
// turned upright and read as its maze; turned by 8 degrees either way, refused with the angle's
// size.
TEST(ScannedPictures, TiltedPicturesStraightened) {
  std::mt19937 random(79);
  Folder folder;
  int trial = 0;
  for (const double degrees : {-5.0, -3.7, -2.2, -1.0, -0.4, 0.6, 1.5, 2.9, 4.1, 5.0}) {
    const Maze maze = wall_maze(9 + trial % 3, 12 + trial % 4, true, random);
    const double pitch = 14 + trial % 5, line = 2 + trial % 2;
    const int columns = maze.columns / 2, rows = maze.rows / 2;
    const double origin = 30;
    const int width = static_cast<int>(2 * origin + columns * pitch + line);
    const int height = static_cast<int>(2 * origin + rows * pitch + line);
    const Grey picture = turned_wall_picture(maze, pitch, line, origin, width, height, degrees);
    const bool jpeg = trial % 2 == 1;
    const std::string file = written(picture, folder, "tilted", jpeg);
    check_reads_as(file, maze, "1,2", std::to_string(maze.rows) + "," + std::to_string(maze.columns - 1),
                   folder, "turned by " + std::to_string(degrees) + (jpeg ? ", JPEG" : ""));
    // The same turned picture with its paper shaded from white at the top to dark green at the
    // bottom, as a distance map shades it: the shading is no line to straighten by.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      const double t = static_cast<double>(y) / height;
      const double paper[3] = {255 - 255 * t, 255 - 150 * t, 255 - 215 * t};
      for (int x = 0; x < width; ++x) {
        const double ink = (kLight - picture.at(x, y)) / (kLight - kDark);
        for (int k = 0; k < 3; ++k) {
          rgb[(static_cast<size_t>(y) * width + x) * 3 + k] =
              static_cast<uint8_t>(std::lround(paper[k] * (1 - ink) + 15 * ink));
        }
      }
    }
    write_rgb(folder / "tilted-shaded.png", rgb, width, height, false);
    check_reads_as(folder / "tilted-shaded.png", maze, "1,2",
                   std::to_string(maze.rows) + "," + std::to_string(maze.columns - 1), folder,
                   "shaded, turned by " + std::to_string(degrees));
    ++trial;
  }
  // Either way round, the same size of angle.
  for (const double degrees : {8.0, -8.0}) {
    const Maze maze = wall_maze(9, 12, true, random);
    const Grey picture = turned_wall_picture(maze, 15, 2, 40, 280, 230, degrees);
    const std::string file = written(picture, folder, "too-tilted", false);
    const ProgramRun result = run({"--draw", file});
    EXPECT_EQ(result.exit_status, 1) << degrees;
    EXPECT_EQ(result.errors,
              "maze: 不是迷宫文件：" + file + "：图片里的迷宫倾斜了约 8 度，最多能扶正 5 度\n")
        << degrees;
  }
}

// Mazes whose cells are no squares, as their generators draw them: a circular maze (rings with
// gaps, spokes between them) and a hexagonal one (a honeycomb with walls left out), each with
// strokes 2.4 pixels wide, anti-aliased or not: refused as no maze of squares, never read as
// one of a pixel a cell.
TEST(ScannedPictures, RoundAndHexagonalMazesRefused) {
  std::mt19937 random(83);
  Folder folder;
  struct Segment {
    double x1, y1, x2, y2;
  };
  const double pi = 3.14159265358979;
  for (const bool round : {true, false}) {
    std::vector<Segment> segments;
    if (round) {
      const double middle = 300, ring = 27;
      for (int i = 1; i <= 10; ++i) {
        const double r = i * ring;
        const int parts = 6 * i;
        for (int k = 0; k < parts; ++k) {
          if (i < 10 && random() % 3 == 0) continue;  // a gap in the ring
          for (int t = 0; t < 8; ++t) {
            const double a = 2 * pi * (k + t / 8.0) / parts, b = 2 * pi * (k + (t + 1) / 8.0) / parts;
            segments.push_back({middle + r * std::cos(a), middle + r * std::sin(a),
                                middle + r * std::cos(b), middle + r * std::sin(b)});
          }
          if (i < 10 && random() % 2 == 0) {  // a spoke out to the next ring
            const double a = 2 * pi * (k + 0.5) / parts;
            segments.push_back({middle + r * std::cos(a), middle + r * std::sin(a),
                                middle + (r + ring) * std::cos(a), middle + (r + ring) * std::sin(a)});
          }
        }
      }
    } else {
      const double side = 20;
      for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 14; ++column) {
          const double x = 60 + column * side * std::sqrt(3.0) + (row % 2) * side * std::sqrt(3.0) / 2;
          const double y = 60 + row * 1.5 * side;
          for (int edge = 0; edge < 6; ++edge) {
            const bool inside = row > 0 && column > 0 && row < 13 && column < 13;
            if (inside && random() % 3 == 0) continue;
            const double a = pi / 6 + edge * pi / 3, b = a + pi / 3;
            segments.push_back({x + side * std::cos(a), y + side * std::sin(a),
                                x + side * std::cos(b), y + side * std::sin(b)});
          }
        }
      }
    }
    for (const int samples : {1, 4}) {
      // Each stroke marks the samples within 1.2 pixels of it, near its own box only.
      const int side = 600 * samples;
      std::vector<uint8_t> inked(static_cast<size_t>(side) * side, 0);
      for (const Segment& s : segments) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, length = dx * dx + dy * dy;
        const int x0 = std::max(0, static_cast<int>((std::min(s.x1, s.x2) - 2) * samples));
        const int x1 = std::min(side - 1, static_cast<int>((std::max(s.x1, s.x2) + 2) * samples));
        const int y0 = std::max(0, static_cast<int>((std::min(s.y1, s.y2) - 2) * samples));
        const int y1 = std::min(side - 1, static_cast<int>((std::max(s.y1, s.y2) + 2) * samples));
        for (int sy = y0; sy <= y1; ++sy) {
          for (int sx = x0; sx <= x1; ++sx) {
            const double px = (sx + 0.5) / samples, py = (sy + 0.5) / samples;
            const double t = std::clamp(length > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / length : 0.0, 0.0, 1.0);
            if (std::hypot(s.x1 + t * dx - px, s.y1 + t * dy - py) <= 1.2) {
              inked[static_cast<size_t>(sy) * side + sx] = 1;
            }
          }
        }
      }
      Grey picture(600, 600, kLight);
      for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 600; ++x) {
          int covered = 0;
          for (int sy = 0; sy < samples; ++sy) {
            for (int sx = 0; sx < samples; ++sx) {
              covered += inked[static_cast<size_t>(y * samples + sy) * side + x * samples + sx];
            }
          }
          picture.at(x, y) = kLight - (kLight - kDark) * covered / (samples * samples);
        }
      }
      const std::string file = written(picture, folder, round ? "round" : "hexagonal", false);
      const ProgramRun result = run({"--draw", file});
      const std::string name = std::string(round ? "circular" : "hexagonal") + (samples > 1 ? ", anti-aliased" : "");
      EXPECT_EQ(result.exit_status, 1) << name;
      EXPECT_EQ(result.output, "") << name;
      EXPECT_EQ(result.errors, "maze: 不是迷宫文件：" + file + "：不是方格迷宫\n") << name;
    }
  }
}

// Two mazes on one page, side by side or one above the other, as puzzle books and generators'
// sheets print them, far apart or close (8 pixels, a thirtieth to a fortieth of the page):
// refused, saying how many, never read as one.
TEST(ScannedPictures, SeveralMazesRefused) {
  std::mt19937 random(89);
  Folder folder;
  for (const int gap : {30, 8}) {
    for (const bool side_by_side : {true, false}) {
      // Two walled block mazes at 6 pixels a cell (a wall picture side by side, blocks stacked).
      Grey first(0, 0, kLight), second(0, 0, kLight);
      if (side_by_side) {
        const Maze a = wall_maze(8, 10, true, random), b = wall_maze(8, 10, true, random);
        first = wall_picture(a, 14, 2, 0, 10 * 14 + 2, 8 * 14 + 2, true);
        second = wall_picture(b, 14, 2, 0, 10 * 14 + 2, 8 * 14 + 2, true);
      } else {
        first = blocks_picture(walled_maze(15, 21, random), 6);
        second = blocks_picture(walled_maze(15, 21, random), 6);
      }
      const int margin = 20;
      const int width =
          side_by_side ? first.width + second.width + gap + 2 * margin : first.width + 2 * margin;
      const int height = side_by_side ? first.height + 2 * margin
                                      : first.height + second.height + gap + 2 * margin;
      Grey page(width, height, kLight);
      for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) page.at(margin + x, margin + y) = first.at(x, y);
      }
      const int ox = side_by_side ? margin + first.width + gap : margin;
      const int oy = side_by_side ? margin : margin + first.height + gap;
      for (int y = 0; y < second.height; ++y) {
        for (int x = 0; x < second.width; ++x) page.at(ox + x, oy + y) = second.at(x, y);
      }
      const std::string file = written(page, folder, "two", false);
      const ProgramRun result = run({"--draw", file});
      const std::string name = std::string(side_by_side ? "side by side" : "one above the other") +
                               ", " + std::to_string(gap) + " pixels apart";
      EXPECT_EQ(result.exit_status, 1) << name;
      EXPECT_EQ(result.errors,
                "maze: 不是迷宫文件：" + file + "：图片里有 2 个迷宫，一次只能读一个\n")
          << name;
    }
  }
}

// A wall maze photographed in perspective, one side narrower than the one facing it by 1 to
// 5 % (the top, the bottom, the left or the right), after a tilt too, as PNG and as JPEG:
// straightened and read as its maze (it had been refused, and before that read as squares of
// a pixel).
TEST(ScannedPictures, PerspectiveReadAsItsMaze) {
  std::mt19937 random(97);
  Folder folder;
  int trial = 0;
  for (const double squeeze : {0.01, 0.02, 0.03, 0.05}) {
    for (const int side : {0, 1, 2, 3}) {
      const Maze maze = wall_maze(20, 30, true, random);
      const double pitch = 14, line = 2, origin = 40;
      const int width = static_cast<int>(2 * origin + 30 * pitch + line);
      const int height = static_cast<int>(2 * origin + 20 * pitch + line);
      // Where the page's corners land: the far side's two drawn nearer each other by the
      // squeeze, the whole then turned by -0.6, 0 or 0.6 degrees.
      const double turn = (trial % 3 - 1) * 0.6 * M_PI / 180;
      const double cx = width / 2.0, cy = height / 2.0, inset = squeeze / 2;
      double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // top-left, clockwise
      const int far[4][2] = {{0, 1}, {3, 2}, {0, 3}, {1, 2}};  // the far side's corners
      for (const int k : far[side]) {
        double* corner = corners[k];
        if (side < 2) corner[0] += corner[0] < 0.5 ? inset : -inset;
        else corner[1] += corner[1] < 0.5 ? inset : -inset;
      }
      double quad[4][2];
      for (int k = 0; k < 4; ++k) {
        const double x = corners[k][0] * width - cx, y = corners[k][1] * height - cy;
        quad[k][0] = cx + x * std::cos(turn) - y * std::sin(turn);
        quad[k][1] = cy + x * std::sin(turn) + y * std::cos(turn);
      }
      // The projective map of the unit square onto `quad` (Heckbert's), as a matrix, and its
      // inverse by the adjugate: the page's point seen at each pixel.
      const double dx1 = quad[1][0] - quad[2][0], dx2 = quad[3][0] - quad[2][0];
      const double dx3 = quad[0][0] - quad[1][0] + quad[2][0] - quad[3][0];
      const double dy1 = quad[1][1] - quad[2][1], dy2 = quad[3][1] - quad[2][1];
      const double dy3 = quad[0][1] - quad[1][1] + quad[2][1] - quad[3][1];
      const double det = dx1 * dy2 - dx2 * dy1;
      const double g = (dx3 * dy2 - dx2 * dy3) / det, h = (dx1 * dy3 - dx3 * dy1) / det;
      const double m[3][3] = {{quad[1][0] - quad[0][0] + g * quad[1][0], quad[3][0] - quad[0][0] + h * quad[3][0], quad[0][0]},
                              {quad[1][1] - quad[0][1] + g * quad[1][1], quad[3][1] - quad[0][1] + h * quad[3][1], quad[0][1]},
                              {g, h, 1}};
      const double inverse[3][3] = {
          {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][1] * m[1][2] - m[0][2] * m[1][1]},
          {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][2] * m[1][0] - m[0][0] * m[1][2]},
          {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1], m[0][0] * m[1][1] - m[0][1] * m[1][0]}};
      const Grey picture = drawn_walls(maze, {pitch, line, origin}, width, height, 3,
                                       [&](double x, double y) {
        const double w = inverse[2][0] * x + inverse[2][1] * y + inverse[2][2];
        const double u = (inverse[0][0] * x + inverse[0][1] * y + inverse[0][2]) / w;
        const double v = (inverse[1][0] * x + inverse[1][1] * y + inverse[1][2]) / w;
        return std::pair{u * width, v * height};
      });
      const bool jpeg = trial % 2 == 1;
      const std::string file = written(picture, folder, "perspective", jpeg);
      check_reads_as(file, maze, "1,2", "41,60", folder,
                     "perspective " + std::to_string(squeeze) + " side " + std::to_string(side) +
                         (jpeg ? " JPEG" : ""));
      ++trial;
    }
  }
}

// A wall maze drawn inset, as generators draw weave mazes: each cell's corridor narrower than
// the cell, walls along both its sides, so that two cells side by side are parted by two lines
// with paper between; with `crossings`, some cells where a corridor goes under the one across
// it, whose walls run on over it. The flat maze is read as its maze or refused; a weave maze,
// which no flat maze is, refused.
Grey inset_picture(const Maze& blocks, double pitch, double inset, double line, bool crossings,
                   std::mt19937& random, Maze* woven) {
  const int rows = (blocks.rows - 1) / 2, columns = (blocks.columns - 1) / 2;
  const double margin = 20;
  const int width = static_cast<int>(2 * margin + columns * pitch), height = static_cast<int>(2 * margin + rows * pitch);
  // The cells where a corridor runs up and down through and another passes under it.
  std::vector<uint8_t> under(static_cast<size_t>(rows) * columns, 0);
  *woven = blocks;
  if (crossings) {
    for (int r = 1; r <= rows; ++r) {
      for (int c = 2; c < columns; ++c) {
        const int br = 2 * r, bc = 2 * c;
        const bool through = !blocks.at(br - 1, bc) && !blocks.at(br + 1, bc) && blocks.at(br, bc - 1) &&
                             blocks.at(br, bc + 1) && r > 1 && r < rows;
        if (through && random() % 3 == 0) {
          under[static_cast<size_t>(r - 1) * columns + c - 1] = 1;
          woven->blocked[static_cast<size_t>(br - 1) * blocks.columns + bc - 2] = false;
          woven->blocked[static_cast<size_t>(br - 1) * blocks.columns + bc] = false;
        }
      }
    }
  }
  // Inside a corridor: a cell's square inset from its edges, or a passage between two.
  const auto corridor = [&](double x, double y) {
    const double u = (x - margin) / pitch, v = (y - margin) / pitch;
    if (u < 0 || v < 0 || u >= columns || v >= rows) return false;
    const int c = static_cast<int>(u), r = static_cast<int>(v);
    const double fu = u - c, fv = v - r, lo = inset / pitch, hi = 1 - inset / pitch;
    const bool in_u = fu >= lo && fu <= hi, in_v = fv >= lo && fv <= hi;
    if (in_u && in_v) return true;
    const Maze& maze = *woven;
    if (in_v && fu < lo && !maze.at(2 * r + 2, 2 * c + 1)) return true;
    if (in_v && fu > hi && !maze.at(2 * r + 2, 2 * c + 3)) return true;
    if (in_u && fv < lo && !maze.at(2 * r + 1, 2 * c + 2)) return true;
    if (in_u && fv > hi && !maze.at(2 * r + 3, 2 * c + 2)) return true;
    return false;
  };
  // Over a crossing: the walls of the corridor up and down, run on across the one under it.
  const auto over_wall = [&](double x, double y) {
    const double u = (x - margin) / pitch, v = (y - margin) / pitch;
    if (u < 0 || v < 0 || u >= columns || v >= rows) return false;
    const int c = static_cast<int>(u), r = static_cast<int>(v);
    if (!under[static_cast<size_t>(r) * columns + c]) return false;
    const double fu = (u - c) * pitch, fv = (v - r) * pitch;
    return fv >= inset && fv <= pitch - inset &&
           (std::abs(fu - inset) < line / 2 + 0.5 || std::abs(fu - (pitch - inset)) < line / 2 + 0.5);
  };
  Grey picture(width, height, kLight);
  const int samples = 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int covered = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const double px = x + (sx + 0.5) / samples, py = y + (sy + 0.5) / samples;
          bool wall = over_wall(px, py);
          if (!wall && !corridor(px, py)) {
            // Within a line's width of a corridor, outside it.
            for (const auto& [dx, dy] : {std::pair{line, 0.0}, {-line, 0.0}, {0.0, line}, {0.0, -line},
                                         {line, line}, {-line, line}, {line, -line}, {-line, -line}}) {
              if (corridor(px + dx, py + dy)) wall = true;
            }
          }
          covered += wall;
        }
      }
      picture.at(x, y) = kLight - (kLight - kDark) * covered / (samples * samples);
    }
  }
  return picture;
}

TEST(ScannedPictures, InsetAndWeaveReadOrRefused) {
  std::mt19937 random(61);
  Folder folder;
  int read = 0, refused = 0;
  const int trials = getenv("INSET_TRIALS") ? std::atoi(getenv("INSET_TRIALS")) : 12;
  for (int trial = 0; trial < trials; ++trial) {
    const bool crossings = trial % 2 == 1, jpeg = trial % 4 >= 2;
    const Maze maze = wall_maze(8 + trial % 5, 10 + trial % 4, true, random);
    Maze woven;
    const double pitch = 16 + trial % 3 * 3;
    const Grey picture = inset_picture(maze, pitch, pitch * 0.22, 2, crossings, random, &woven);
    const std::string file = written(picture, folder, "inset" + std::to_string(trial), jpeg);
    const std::string name = std::string(crossings ? "weave " : "inset ") + std::to_string(trial) + (jpeg ? " JPEG" : "");
    const ProgramRun result = run({"--draw", file});
    if (result.exit_status == 1) {
      ++refused;
      EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << name << result.errors;
      continue;
    }
    ++read;
    EXPECT_FALSE(crossings) << name << ": a weave maze read as a flat one:\n" << result.output;
    if (!crossings) check_reads_as(file, maze, "1,2", std::to_string(maze.rows) + "," + std::to_string(maze.columns - 1), folder, name);
  }
  std::printf("inset and weave pictures: %d read, %d refused\n", read, refused);
}

// A maze as plotting programs show an array: its blocks filling a box whose frame is drawn
// over their edge, ticks outside it, numbers along two sides. And a screenshot: a wall maze in a
// window, a dark title bar with light words above it, a toolbar of coloured buttons, a status
// line below. Each is read as its maze or refused, never read as another.
Grey plotted(const Grey& maze_picture, std::mt19937& random) {
  const int left = 60, top = 20, right = 20, bottom = 50;
  Grey out(maze_picture.width + left + right, maze_picture.height + top + bottom, 255);
  for (int y = 0; y < maze_picture.height; ++y) {
    for (int x = 0; x < maze_picture.width; ++x) out.at(left + x, top + y) = maze_picture.at(x, y);
  }
  // The frame, a pixel wide, over the box's edge; ticks of 5 pixels every 50; digits as strokes.
  for (int x = left - 1; x <= left + maze_picture.width; ++x) {
    out.at(x, top - 1) = out.at(x, top + maze_picture.height) = 0;
  }
  for (int y = top - 1; y <= top + maze_picture.height; ++y) {
    out.at(left - 1, y) = out.at(left + maze_picture.width, y) = 0;
  }
  const auto digit = [&](int x0, int y0) {
    for (int stroke = 0; stroke < 3; ++stroke) {
      const bool upright = random() % 2 == 0;
      const int sx = x0 + static_cast<int>(random() % 4), sy = y0 + static_cast<int>(random() % 5);
      for (int t = 0; t < (upright ? 8 : 5); ++t) out.at(upright ? sx : sx + t, upright ? sy + t : sy) = 0;
    }
  };
  for (int x = 0; x <= maze_picture.width; x += 50) {
    for (int t = 1; t <= 5; ++t) out.at(left + x - (x == maze_picture.width), top + maze_picture.height + t) = 0;
    for (int d = 0; d < 2; ++d) digit(left + x - 6 + 7 * d, top + maze_picture.height + 12);
  }
  for (int y = 0; y <= maze_picture.height; y += 50) {
    for (int t = 1; t <= 5; ++t) out.at(left - 1 - t, top + y - (y == maze_picture.height)) = 0;
    for (int d = 0; d < 2; ++d) digit(left - 30 + 7 * d, top + y - 5);
  }
  return out;
}

Grey in_a_window(const Grey& maze_picture, std::mt19937& random) {
  const int border = 2, title = 30, toolbar = 36, status = 24, pad = 16;
  const int width = maze_picture.width + 2 * (border + pad);
  const int height = maze_picture.height + title + toolbar + status + 2 * pad + border;
  Grey out(width, height, 240);  // the window's light grey
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (y < title) out.at(x, y) = 60;  // the title bar
      if (x < border || x >= width - border || y >= height - border) out.at(x, y) = 90;
      if (y >= height - border - status && y < height - border - status + 1) out.at(x, y) = 170;
    }
  }
  // The title's words, light on the bar; the buttons, squares of mid tones with a dark edge.
  for (int x = 40; x < std::min(width - 80, 260); x += 9) {
    if (random() % 5 == 0) continue;
    for (int t = 0; t < 12; ++t) out.at(x + static_cast<int>(random() % 3), 9 + t) = 230;
  }
  for (int b = 0; b < 3; ++b) {
    for (int t = 0; t < 12; ++t) {
      for (int u = 0; u < 12; ++u) out.at(width - 20 - 18 * b + u - 12, 9 + t) = 200;
    }
  }
  for (int x = 10; x + 24 < width - 10; x += 32) {
    const float tone = static_cast<float>(80 + random() % 120);
    for (int y = title + 6; y < title + 30; ++y) {
      for (int u = 0; u < 24; ++u) {
        const bool edge = u == 0 || u == 23 || y == title + 6 || y == title + 29;
        out.at(x + u, y) = edge ? 40 : tone;
      }
    }
  }
  for (int x = 12; x < std::min(width - 12, 200); x += 8) {
    if (random() % 4 == 0) continue;
    for (int t = 0; t < 9; ++t) out.at(x + static_cast<int>(random() % 3), height - border - status + 8 + t) = 50;
  }
  const int ox = border + pad, oy = title + toolbar + pad;
  for (int y = 0; y < maze_picture.height; ++y) {
    for (int x = 0; x < maze_picture.width; ++x) out.at(ox + x, oy + y) = maze_picture.at(x, y);
  }
  return out;
}

TEST(ScannedPictures, PlotsAndScreenshotsReadOrRefused) {
  std::mt19937 random(67);
  Folder folder;
  int read[2] = {0, 0}, refused[2] = {0, 0};  // plots, screenshots
  const int trials = getenv("SHOWN_TRIALS") ? std::atoi(getenv("SHOWN_TRIALS")) : 12;
  for (int trial = 0; trial < trials; ++trial) {
    const bool jpeg = trial % 3 == 2;
    std::string name;
    Maze maze;
    std::string start, target;
    Grey picture(1, 1, 0);
    if (trial % 2 == 0) {
      maze = walled_maze(15 + trial % 12, 21 + trial % 5, random);
      const int scale = 6 + trial % 4;
      picture = plotted(blocks_picture(maze, scale), random);
      std::tie(start, target) = doors_of(maze);
      name = "plot " + std::to_string(trial);
    } else {
      maze = wall_maze(9 + trial % 4, 13 + trial % 3, true, random);
      const double pitch = 15 + trial % 4, line = 2, origin = 3.4;
      const int width = static_cast<int>(std::ceil(origin + (maze.columns - 1) / 2 * pitch + line)) + 4;
      const int height = static_cast<int>(std::ceil(origin + (maze.rows - 1) / 2 * pitch + line)) + 4;
      picture = in_a_window(wall_picture(maze, pitch, line, origin, width, height, true), random);
      start = "1,2";
      target = std::to_string(maze.rows) + "," + std::to_string(maze.columns - 1);
      name = "screenshot " + std::to_string(trial);
    }
    if (jpeg) name += " JPEG";
    const std::string file = written(picture, folder, "shown" + std::to_string(trial), jpeg);
    const ProgramRun result = run({"--draw", file});
    if (result.exit_status == 1) {
      ++refused[trial % 2];
      EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << name << result.errors;
      continue;
    }
    ++read[trial % 2];
    check_reads_as(file, maze, start, target, folder, name);
  }
  std::printf("plots: %d read, %d refused; screenshots: %d read, %d refused\n", read[0], refused[0],
              read[1], refused[1]);
}

// Light lines on dark paper, as slides and screens draw them, as PNG and JPEG: read as the
// same maze drawn dark on light.
TEST(ScannedPictures, LightOnDarkReadsAsItsMaze) {
  std::mt19937 random(73);
  Folder folder;
  for (const bool jpeg : {false, true}) {
    const Maze maze = wall_maze(8, 11, true, random);
    const double pitch = 13.6, line = 2.2, origin = 12.3;
    const int width = static_cast<int>(std::ceil(origin + 11 * pitch + line)) + 12;
    const int height = static_cast<int>(std::ceil(origin + 8 * pitch + line)) + 12;
    Grey picture = wall_picture(maze, pitch, line, origin, width, height, true);
    for (float& level : picture.level) level = 255 - level;
    const std::string file = written(picture, folder, "light-on-dark", jpeg);
    check_reads_as(file, maze, "1,2", "17,22", folder, jpeg ? "light on dark, JPEG" : "light on dark");
  }
}

// Block pictures whose ends are marked in colour, as maze datasets and generators mark them: a
// pixel a cell or a few, black walls on white, the solution in blue with the start green and the
// end red, the start's mark over one cell or two; two marks of other colours (yellow or green the
// start, red or blue the target, wherever they lie; else the one nearer the top-left the start);
// a solution in red and nothing else, whose tips are the ends. The path found goes between them.
TEST(ScannedPictures, ColouredMarksAreTheEnds) {
  struct Case {
    const char* name;
    int scale;
    std::array<uint8_t, 3> start, target;  // the marks' colours; black for none
    std::array<uint8_t, 3> path;           // the solution's, black for none
    bool swapped;   // the start's mark at the far end, the target's at the near one
    bool reversed;  // the path found runs from the far end: the colours tell, not the places
    bool wide;      // the start's mark over its cell and the next one along the path
  };
  constexpr std::array<uint8_t, 3> kNone = {0, 0, 0}, kGreen = {0, 255, 0}, kRed = {255, 0, 0},
                                   kBlue = {0, 0, 255}, kYellow = {250, 220, 0};
  const Case cases[] = {
      {"dataset, a pixel a cell", 1, kGreen, kRed, kBlue, false, false, false},
      {"dataset at 4 pixels a cell", 4, kGreen, kRed, kBlue, false, false, false},
      {"dataset, the start's mark over two cells", 1, kGreen, kRed, kBlue, false, false, true},
      {"yellow start, blue target", 5, kYellow, {30, 60, 255}, kNone, false, false, false},
      {"yellow start at the far end, red target", 5, kYellow, kRed, kNone, true, true, false},
      {"orange and purple, by place", 5, {255, 140, 0}, {128, 0, 200}, kNone, true, false, false},
      {"a red solution alone", 3, kNone, kNone, {230, 20, 20}, false, false, false},
  };
  Folder folder;
  const ProgramRun made = run({"--generate", "15x21", "--seed", "8"});
  ASSERT_EQ(made.exit_status, 0);
  write_file(folder / "m.txt", made.output);
  std::istringstream cells(made.output);
  int rows, columns;
  cells >> rows >> columns;
  std::vector<int> blocked(static_cast<size_t>(rows) * columns);
  for (int& cell : blocked) cells >> cell;
  // Two rooms away from the corners and the edges: the near end and the far one.
  const std::string from = "3,5", to = "11,17";
  // The first line of the report, from its path on, of the maze's run between `start` and
  // `target`.
  const auto report_between = [&](const std::string& start, const std::string& target) {
    const ProgramRun solved =
        run({"--shortest", "--start", start, "--target", target, folder / "m.txt"});
    const std::string report = solved.output.substr(solved.output.find('('));
    return report.substr(0, report.find('\n'));
  };
  const std::string report = report_between(from, to);
  std::vector<std::pair<int, int>> path;
  for (size_t at = report.find('('); at != std::string::npos; at = report.find('(', at + 1)) {
    int row, column;
    std::sscanf(report.c_str() + at, "(%d,%d)", &row, &column);
    path.push_back({row - 1, column - 1});
  }
  ASSERT_GT(path.size(), 10u);
  const auto name_of = [](std::pair<int, int> cell) {
    return std::to_string(cell.first + 1) + "," + std::to_string(cell.second + 1);
  };
  for (const Case& c : cases) {
    std::vector<std::array<uint8_t, 3>> colour(blocked.size());
    for (size_t i = 0; i < blocked.size(); ++i) {
      colour[i] = blocked[i] ? kNone : std::array<uint8_t, 3>{255, 255, 255};
    }
    const auto at = [&](std::pair<int, int> cell) -> std::array<uint8_t, 3>& {
      return colour[static_cast<size_t>(cell.first) * columns + cell.second];
    };
    if (c.path != kNone) {
      for (const auto& cell : path) at(cell) = c.path;
    }
    std::string start = from, target = to;  // the ends the marks name
    if (c.start != kNone) {
      at(c.swapped ? path.back() : path.front()) = c.start;
      at(c.swapped ? path.front() : path.back()) = c.target;
      if (c.reversed) std::swap(start, target);
      // A mark over two cells names the first of them in reading order.
      if (c.wide) {
        at(path[1]) = c.start;
        start = name_of(std::min(path[0], path[1]));
      }
    }
    const int width = columns * c.scale, height = rows * c.scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto& pixel = colour[static_cast<size_t>(y / c.scale) * columns + x / c.scale];
        std::copy(pixel.begin(), pixel.end(), &rgb[(static_cast<size_t>(y) * width + x) * 3]);
      }
    }
    const std::string file = folder / "marked.png";
    write_rgb(file, rgb, width, height, false);
    const ProgramRun result = run({"--shortest", file});
    EXPECT_EQ(result.exit_status, 0) << c.name << ": " << result.errors;
    const std::string got =
        result.output.substr(std::min(result.output.size(), result.output.find('(')));
    EXPECT_EQ(got.substr(0, got.find('\n')), report_between(start, target)) << c.name;
  }
}

// Block pictures at the edges of the finder's rules: blocks of about 3.3 pixels, whose lines the
// autocorrelation pairs a third of its lag apart (blocks of 4 shrunk by 0.83, of 3 grown by
// 1.1, smoothed or not); a scaled maze in a frame a block thick with both its doors on the top
// side, whose outer wall (two doors in it) stays the maze's first row and the frame's is left
// out; small blocks grown fourfold by Lanczos in a thin frame, as JPEG, whose blurred edges
// are lines only where they are taken down from the light level.
TEST(ScannedPictures, BlockPicturesAtTheFindersEdges) {
  struct Case {
    const char* name;
    int scale;
    double factor;
    Filter filter;
    int frame;
    bool doors_on_top;
    bool jpeg = false;
  };
  const Case cases[] = {
      {"3.32 nearest", 4, 0.83, Filter::kNearest, 0, false},
      {"3.32 bilinear", 4, 0.83, Filter::kBilinear, 0, false},
      {"3.32 Lanczos", 4, 0.83, Filter::kLanczos, 0, false},
      {"3.3 bilinear", 3, 1.1, Filter::kBilinear, 0, false},
      {"1.3 bilinear, frame, doors on top", 4, 1.3, Filter::kBilinear, 5, true},
      {"1.3 Lanczos, frame, doors on top", 4, 1.3, Filter::kLanczos, 5, true},
      {"2 x 4 Lanczos, thin frame, JPEG", 2, 4.0, Filter::kLanczos, 4, false, true},
      {"2 x 4 Lanczos, thin frame, JPEG, another", 2, 4.0, Filter::kLanczos, 4, false, true},
      {"2 x 4 Lanczos, thin frame, JPEG, a third", 2, 4.0, Filter::kLanczos, 4, false, true},
  };
  std::mt19937 random(43);
  Folder folder;
  for (const Case& c : cases) {
    Maze maze = walled_maze(15 + static_cast<int>(random() % 12),
                            15 + static_cast<int>(random() % 12), random);
    if (c.doors_on_top) {
      // The bottom door closed, a second one on the top row, open inwards.
      for (int column = 2; column < maze.columns; ++column) {
        maze.blocked[static_cast<size_t>(maze.rows - 1) * maze.columns + column - 1] = true;
      }
      const int second = maze.at(1, 3) ? 3 : maze.columns - 2;
      maze.blocked[second - 1] = maze.blocked[static_cast<size_t>(maze.columns) + second - 1] = false;
    }
    Grey picture = resample(blocks_picture(maze, c.scale), c.factor, c.filter);
    picture = framed(picture, c.frame, c.frame > 0 ? 0 : 6, false, false, c.scale * c.factor, random);
    const std::string file = written(picture, folder, "maze", c.jpeg);
    std::string start, target;
    for (int column = 1; column <= maze.columns; ++column) {
      if (maze.at(1, column)) continue;
      (start.empty() ? start : target) = "1," + std::to_string(column);
    }
    if (!c.doors_on_top) std::tie(start, target) = doors_of(maze);
    check_reads_as(file, maze, start, target, folder, c.name);
  }
}

// Noise as a scan's, near a normal one of deviation `sigma`: each pixel the sum of twelve
// uniform draws, less their mean (the standard's normal distribution differs between
// libraries, and the pictures must be the same everywhere).
void add_scan_noise(Grey& picture, double sigma, std::mt19937& random) {
  for (float& level : picture.level) {
    double sum = -6;
    for (int i = 0; i < 12; ++i) sum += static_cast<double>(random()) / 4294967296.0;
    level = static_cast<float>(std::clamp(level + sigma * sum, 0.0, 255.0));
  }
}

// Wall mazes drawn as drawing libraries draw them: lines thinner than a pixel (0.7 to 0.8) at
// 5 to 10 pixels a cell, drawn four times as large and shrunk by Lanczos, under noise of
// deviation 8 to 12, as PNG: each reads as its maze (a line across two pixels, a fifth of the
// contrast dark in each, had been read as a gap and the reading refused), at several sizes.
TEST(ScannedPictures, ThinSmoothedWallsUnderNoiseReadAsTheirMazes) {
  Folder folder;
  // Each picture drawn from its own seed: the first six had been refused (115's short walls,
  // 3 places along, may each miss one).
  for (const unsigned trial : {8u, 17u, 18u, 30u, 31u, 115u, 1u, 2u, 3u}) {
    std::mt19937 random(trial);
    const auto uniform = [&](double low, double high) {
      return low + (high - low) * static_cast<double>(random() % 10000) / 10000.0;
    };
    const int rows = 4 + static_cast<int>(random() % 40),
              columns = 4 + static_cast<int>(random() % 40);
    const Maze maze = wall_maze(rows, columns, true, random);
    const double pitch = uniform(5, 10), line = uniform(0.7, 0.8), sigma = uniform(8, 12);
    const double origin = uniform(3, 20);
    const int width = static_cast<int>(std::ceil(origin * 2 + columns * pitch + line));
    const int height = static_cast<int>(std::ceil(origin * 2 + rows * pitch + line));
    std::ostringstream name;
    name << "trial " << trial << ", " << rows << "x" << columns << " pitch " << pitch << " line "
         << line << ", noise " << sigma;
    Grey picture =
        resample(wall_picture(maze, 4 * pitch, 4 * line, 4 * origin, 4 * width, 4 * height, false),
                 0.25, Filter::kLanczos);
    add_scan_noise(picture, sigma, random);
    check_reads_as(written(picture, folder, "thin", false), maze, "1,2",
                   std::to_string(maze.rows) + "," + std::to_string(maze.columns - 1), folder,
                   name.str());
  }
}

// Block mazes in a thin frame round the page, a light margin of 12 pixels or more inside it,
// drawn four times as large and shrunk by Lanczos to blocks of 7 to 15 pixels, with noise or
// without, as PNG: each reads as its maze (the frame's edge, fitted with the maze's lines, had
// pulled their pitch off and the reading been refused), at several sizes.
TEST(ScannedPictures, FramedBlockPicturesReadAsTheirMazes) {
  Folder folder;
  // Each picture drawn from its own seed: the first six had been refused.
  for (const unsigned trial : {4u, 9u, 26u, 45u, 72u, 79u, 2u, 3u}) {
    std::mt19937 random(trial);
    const auto uniform = [&](double low, double high) {
      return low + (high - low) * static_cast<double>(random() % 10000) / 10000.0;
    };
    const Maze maze = walled_maze(9 + static_cast<int>(random() % 36),
                                  9 + static_cast<int>(random() % 36), random);
    const double block = uniform(7, 15), sigma = trial % 3 == 0 ? 0 : uniform(3, 10);
    // At four times the size: the blocks, the margin, the frame and the page's edge round it.
    const int scale = 40, margin = static_cast<int>(uniform(12, 40) * scale / block),
              frame = static_cast<int>(uniform(1, 4) * scale / block),
              edge = static_cast<int>(uniform(0, 15) * scale / block);
    std::ostringstream name;
    name << "trial " << trial << ", blocks " << maze.rows << "x" << maze.columns << " of " << block
         << ", margin " << margin * block / scale << ", frame " << frame * block / scale
         << ", noise " << sigma;
    const Grey drawn =
        framed(framed(blocks_picture(maze, scale), 0, margin, false, false, scale, random), frame,
               edge, false, false, scale, random);
    Grey picture = resample(drawn, block / scale, Filter::kLanczos);
    if (sigma > 0) add_scan_noise(picture, sigma, random);
    const auto [start, target] = doors_of(maze);
    check_reads_as(written(picture, folder, "framed", false), maze, start, target, folder,
                   name.str());
  }
}

// Many pictures of random mazes, each drawn as people have them in a way chosen at random; each
// read as its maze or refused as holding no grid, never read as another maze, and at most one
// in ten refused
// (`SCANNED_TRIALS` in all, 40 by default): block mazes of 9 to 44 blocks a side at a scale
// from 0.75 to 3 by each filter (from 1 with noise), wall mazes at a pitch from 6 to 40 with lines
// up to a third of it, with or without a margin, a frame, a title, noise, anti-aliasing and JPEG.
TEST(ScannedPictures, RandomPicturesReadAsTheirMazesOrRefused) {
  const int trials = getenv("SCANNED_TRIALS") != nullptr ? std::atoi(getenv("SCANNED_TRIALS")) : 40;
  std::mt19937 random(1009);
  Folder folder;
  const auto uniform = [&](double low, double high) {
    return low + (high - low) * static_cast<double>(random() % 10000) / 10000.0;
  };
  int refused = 0;
  // Checks the picture as check_reads_as does, but for a refusal, which is counted: no grid, or
  // a reading whose ends fall on walls (its ends not found).
  const auto check = [&](const std::string& file, const Maze& maze, const std::string& start,
                         const std::string& target, const std::string& name) {
    const ProgramRun result = run({"--draw", file});
    const std::string refusal = "maze: 不是迷宫文件：" + file + "：";
    if (result.exit_status == 1 && result.output.empty() &&
        (result.errors == refusal + "无法找出迷宫的格子\n" ||
         result.errors.rfind(refusal + "读出的", 0) == 0)) {
      ++refused;
      return;
    }
    check_reads_as(file, maze, start, target, folder, name);
  };
  for (int trial = 0; trial < trials; ++trial) {
    const bool jpeg = random() % 3 == 0, noisy = random() % 3 == 0, titled = random() % 3 == 0;
    std::ostringstream name;
    if (trial % 2 == 0) {
      const Maze maze = walled_maze(9 + static_cast<int>(random() % 36),
                                    9 + static_cast<int>(random() % 36), random);
      const int scale = 3 + static_cast<int>(random() % 4);
      // Noise on cells of 3 pixels is more than their middles can tell through.
      const double factor = uniform(noisy ? 1.0 : 0.75, 3.0) * 4 / scale;
      const Filter filter = static_cast<Filter>(random() % 3);
      const int frame = random() % 3 == 0 ? static_cast<int>(random() % 12) : 0;
      const int margin = static_cast<int>(random() % 30) + (titled ? 30 : 0);
      name << "trial " << trial << ", blocks " << maze.rows << "x" << maze.columns << " at "
           << scale * factor << " by filter " << static_cast<int>(filter) << ", frame " << frame
           << ", margin " << margin << (titled ? ", title" : "") << (noisy ? ", noise" : "")
           << (jpeg ? ", JPEG" : "");
      Grey picture = resample(blocks_picture(maze, scale), factor, filter);
      picture = framed(picture, frame, margin, titled, false, scale * factor, random);
      if (noisy) add_noise(picture, 20, random);
      const auto [start, target] = doors_of(maze);
      check(written(picture, folder, "random", jpeg), maze, start, target, name.str());
    } else {
      const int rows = 2 + static_cast<int>(random() % 30),
                columns = 2 + static_cast<int>(random() % 30);
      const Maze maze = wall_maze(rows, columns, true, random);
      const double pitch = uniform(6, 40);
      const double line = std::max(1.0, uniform(1, std::min(8.0, pitch / 3)));
      const bool smooth = random() % 2 == 0;
      const int margin = 3 + static_cast<int>(random() % 30);
      const double origin = margin + uniform(0, 1);
      name << "trial " << trial << ", walls " << rows << "x" << columns << " pitch " << pitch
           << " line " << line << ", margin " << margin << (smooth ? ", smooth" : "")
           << (titled ? ", caption" : "") << (noisy ? ", noise" : "") << (jpeg ? ", JPEG" : "");
      const int width = static_cast<int>(std::ceil(origin + columns * pitch + line)) + margin;
      const int height = static_cast<int>(std::ceil(origin + rows * pitch + line)) + margin;
      Grey picture = wall_picture(maze, pitch, line, origin, width, height, smooth);
      if (titled) picture = framed(picture, 0, 0, true, true, pitch, random);
      if (noisy) add_noise(picture, 20, random);
      check(written(picture, folder, "random", jpeg), maze, "1,2",
            std::to_string(maze.rows) + "," + std::to_string(maze.columns - 1), name.str());
    }
  }
  EXPECT_LE(refused * 10, trials) << refused << " of " << trials << " refused";
}

// A JPEG whose data ends early (a download that stopped) or whose entropy data is damaged where
// libjpeg warns of it: refused with the decoder's reason, never read as what decoded
// (libjpeg fills the rest with grey, and goes on past damage). Baseline and progressive, cut at
// every few hundredths of the file from 10 % to 99 %; damaged by a marker amid the data, by a
// piece of the data lost, and at 39 points by stuffed 0xff bytes (32 one bits: a Huffman code
// longer than any, which libjpeg-turbo's fast path would take for a zero). The Windows program
// refuses the cuts alike (its decoder says nothing of damage).
TEST(ScannedPictures, JpegCutShortOrDamagedRefused) {
  std::mt19937 random(43);
  Folder folder;
  const Grey picture = blocks_picture(walled_maze(50, 50, random), 5);
  const std::string cut = folder / "cut.jpg";
  const std::string refused = "maze: 不是迷宫文件：" + cut + "：图片无法解码：";
  const auto check_refused = [&](const std::string& bytes, const std::string& reason, bool windows,
                                 const std::string& name) {
    write_file(cut, bytes);
    const ProgramRun result = run({"--draw", cut});
    EXPECT_EQ(result.exit_status, 1) << name;
    EXPECT_EQ(result.output, "") << name;
    EXPECT_EQ(result.errors, refused + reason + "（libjpeg）\n") << name;
    if (!windows || windows_program_path.empty()) return;
    const ProgramRun on_windows =
        run_program({"wine", windows_program_path, "--draw", cut}, "", {});
    EXPECT_EQ(on_windows.exit_status, 1) << name;
    EXPECT_EQ(on_windows.output, "") << name;
    // Its line, after whatever Wine says of itself.
    const std::string errors = from_gbk(on_windows.errors);
    EXPECT_EQ(errors.substr(std::min(errors.size(), errors.rfind("maze: "))),
              refused + reason + "（WIC）\n")
        << name << ": " << errors;
  };
  for (const bool progressive : {false, true}) {
    const std::string whole = folder / "whole.jpg";
    std::vector<uint8_t> samples(picture.level.size());
    std::transform(picture.level.begin(), picture.level.end(), samples.begin(),
                   [](float level) { return static_cast<uint8_t>(std::lround(level)); });
    write_jpeg_samples(whole, samples, picture.width, picture.height, 1, 90, progressive);
    const std::string form = progressive ? "progressive" : "baseline";
    const ProgramRun read = run({"--draw", whole});
    ASSERT_EQ(read.exit_status, 0) << form << ": " << read.errors;
    std::ifstream file(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    for (int percent = 10; percent <= 99; percent += percent < 97 ? 3 : 2) {
      check_refused(bytes.substr(0, bytes.size() * static_cast<size_t>(percent) / 100),
                    "文件在图片数据结束前就断了", true,
                    form + " cut at " + std::to_string(percent) + " %");
    }
    // The first scan's data, from after its header to the next marker.
    const size_t scan = bytes.find("\xff\xda");
    ASSERT_NE(scan, std::string::npos);
    const size_t data =
        scan + 2 +
        (static_cast<uint8_t>(bytes[scan + 2]) << 8 | static_cast<uint8_t>(bytes[scan + 3]));
    size_t end = data;  // the marker after it (0xff 0x00 is a data byte)
    while (end + 1 < bytes.size() && (bytes[end] != '\xff' || bytes[end + 1] == '\0')) {
      ++end;
    }
    const size_t middle = data + (end - data) / 2;
    const size_t quarter = (end - data) / 4;
    // Each damage: the bytes replaced from the middle of the data on, and how many.
    const std::tuple<std::string, std::string, size_t> damages[] = {
        {"a marker", std::string("\xff\x99", 2), 2},
        {"a quarter of the data lost", "", quarter},
    };
    for (const auto& [name, damage, replaced] : damages) {
      std::string damaged = bytes;
      damaged.replace(middle, replaced, damage);
      check_refused(damaged, "图片数据已损坏", false, form + ", " + name);
    }
    for (int point = 1; point < 40; ++point) {
      std::string damaged = bytes;
      const size_t at = data + (end - data) * static_cast<size_t>(point) / 40;
      damaged.replace(at, 8, std::string("\xff\x00\xff\x00\xff\x00\xff\x00", 8));
      check_refused(damaged, "图片数据已损坏", false,
                    form + ", stuffed ones at " + std::to_string(point) + " / 40");
    }
  }
}

// Pictures of no maze: noise, and a photograph's smooth tones; and the wall picture too large.
TEST(ScannedPictures, NoGridRefused) {
  std::mt19937 random(5);
  Folder folder;
  Grey noise(240, 180, 0);
  for (float& level : noise.level) level = static_cast<float>(random() % 256);
  Grey photograph(300, 220, 0);
  for (int y = 0; y < photograph.height; ++y) {
    for (int x = 0; x < photograph.width; ++x) {
      const double face =
          std::exp(-((x - 150.0) * (x - 150.0) / 3000 + (y - 100.0) * (y - 100.0) / 5000));
      photograph.at(x, y) =
          static_cast<float>(40 + 180 * face + 20 * std::sin(x / 13.0) * std::cos(y / 17.0));
    }
  }
  for (const auto& [name, picture] :
       {std::pair{"noise", noise}, std::pair{"photograph", photograph}}) {
    for (const bool jpeg : {false, true}) {
      const std::string file = written(picture, folder, name, jpeg);
      const ProgramRun result = run({"--draw", file});
      EXPECT_EQ(result.exit_status, 1) << file;
      EXPECT_EQ(result.output, "") << file;
      EXPECT_EQ(result.errors, "maze: 不是迷宫文件：" + file + "：无法找出迷宫的格子\n") << file;
    }
  }
  // A JPEG cut short in its header: the decoder's reason, in the program's words around it.
  {
    std::ifstream whole(folder / "noise.jpg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)),
                            std::istreambuf_iterator<char>());
    write_file(folder / "cut.jpg", bytes.substr(0, 40));
    const ProgramRun cut = run({"--draw", folder / "cut.jpg"});
    EXPECT_EQ(cut.exit_status, 1);
    EXPECT_EQ(cut.errors, "maze: 不是迷宫文件：" + (folder / "cut.jpg") +
                              "：图片无法解码：文件在图片数据结束前就断了（libjpeg）\n");
  }
  std::mt19937 walls(3);
  const Maze large = wall_maze(500, 3, true, walls);
  const Grey picture = wall_picture(large, 6, 1, 4.5, 30, 3012, false);
  write_png(folder / "large.png", picture);
  const ProgramRun result = run({folder / "large.png"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "maze: 迷宫太大：" + (folder / "large.png") +
                               "（500 行 3 列的墙式迷宫，最多 499 行 499 列）\n");
}

// This program's own picture of a solved maze, its path, the cells it entered and its ends in
// their colours, scaled by a factor that is no whole number and saved as JPEG (as a person
// shares it): read as the same maze, the ends from their colours. Each channel is resampled
// as a grey picture is.
TEST(ScannedPictures, OwnSolvedPictureScaled) {
  std::mt19937 random(31);
  Folder folder;
  const Maze maze = walled_maze(17, 23, random);
  const std::string start = "2,2",
                    target = std::to_string(maze.rows - 1) + "," + std::to_string(maze.columns - 1);
  // The marked ends open, where the picture paints them.
  Maze open_ends = maze;
  open_ends.blocked[maze.columns + 1] =
      open_ends.blocked[(maze.rows - 2) * maze.columns + maze.columns - 2] = false;
  write_file(folder / "maze.txt", maze_input(open_ends));
  const ProgramRun made = run({"--picture", folder / "solved.png", "--start", start, "--target",
                               target, folder / "maze.txt"});
  ASSERT_EQ(made.exit_status, 0) << made.errors;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder / "solved.png").c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  for (const auto& [factor, filter] :
       {std::pair{1.3, Filter::kBilinear}, std::pair{0.8, Filter::kLanczos}}) {
    std::vector<Grey> channels;
    for (int channel = 0; channel < 3; ++channel) {
      Grey grey(width, height, 0);
      for (size_t pixel = 0; pixel < grey.level.size(); ++pixel)
        grey.level[pixel] = rgb[pixel * 3 + channel];
      channels.push_back(framed(resample(grey, factor, filter), 0, 9, false, false, 0, random));
    }
    // Light margins: the frame's own light level, white here.
    for (Grey& channel : channels) {
      for (float& level : channel.level) level = level == kLight ? 255 : level;
    }
    const int w = channels[0].width, h = channels[0].height;
    std::vector<uint8_t> scaled(static_cast<size_t>(w) * h * 3);
    for (size_t pixel = 0; pixel < static_cast<size_t>(w) * h; ++pixel) {
      for (int channel = 0; channel < 3; ++channel) {
        scaled[pixel * 3 + channel] =
            static_cast<uint8_t>(std::lround(channels[channel].level[pixel]));
      }
    }
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(w);
    out.height = static_cast<png_uint_32>(h);
    out.format = PNG_FORMAT_RGB;
    const std::string file = folder / "scaled.png";
    ASSERT_TRUE(png_image_write_to_file(&out, file.c_str(), 0, scaled.data(), 0, nullptr));
    check_reads_as(file, open_ends, start, target, folder,
                   "solved picture at " + std::to_string(factor));
  }
}

// This program's own pictures of solved mazes, 10 to 60 cells a side, redrawn at 8 to 40 pixels
// a cell with Gaussian noise in every channel and saved again without the size they carried, as
// a PNG and as a JPEG at quality 80: each read by the grid finder as the maze drawn, the same
// answer as its maze text. Noise of a pixel's channels is no hue of it: a dark pixel stays ink.
TEST(ScannedPictures, NoisyCopiesOfOwnPictures) {
  Folder folder;
  struct Case {
    int side, pixels;
    double noise;  // the standard deviation in each channel
  };
  const Case cases[] = {{10, 8, 30},  {20, 32, 25}, {20, 32, 35}, {33, 12, 30},
                        {47, 24, 25}, {60, 16, 30}, {60, 40, 20}};
  std::mt19937 random(61);
  // Normal deviates by Box and Muller's method, the same on every platform.
  const auto normal = [&random] {
    const double u = (static_cast<double>(random()) + 1) / 4294967297.0;
    const double v = static_cast<double>(random()) / 4294967296.0;
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.side) + " a side at " + std::to_string(c.pixels) +
                             " pixels, noise " + std::to_string(static_cast<int>(c.noise));
    const std::string text = folder / "maze.txt", own = folder / "own.png";
    const std::string shape = std::to_string(c.side) + "x" + std::to_string(c.side);
    const ProgramRun made = run({"--generate", shape, "--seed", std::to_string(c.pixels)});
    ASSERT_EQ(made.exit_status, 0) << name;
    write_file(text, made.output);
    ASSERT_EQ(run({"--picture", own, text}).exit_status, 0) << name;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, own.c_str())) << name;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> drawn(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, drawn.data(), 0, nullptr)) << name;
    const int scale = static_cast<int>(image.width) / c.side, size = c.side * c.pixels;
    std::vector<uint8_t> noisy(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const int column = x / c.pixels, row = y / c.pixels;
        const size_t from = (static_cast<size_t>(row * scale + scale / 2) * image.width +
                             static_cast<size_t>(column * scale + scale / 2)) *
                            3;
        for (int k = 0; k < 3; ++k) {
          const double level = drawn[from + k] + c.noise * normal();
          noisy[(static_cast<size_t>(y) * size + x) * 3 + k] =
              static_cast<uint8_t>(std::clamp(std::lround(level), 0L, 255L));
        }
      }
    }
    const std::string png = folder / "noisy.png", jpeg = folder / "noisy.jpg";
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = out.height = static_cast<png_uint_32>(size);
    out.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&out, png.c_str(), 0, noisy.data(), 0, nullptr)) << name;
    write_jpeg_samples(jpeg, noisy, size, size, 3, 80);
    const ProgramRun wanted = run({text});
    for (const std::string& file : {png, jpeg}) {
      const ProgramRun result = run({file});
      EXPECT_EQ(result.exit_status, 0) << name << ", " << file << ": " << result.errors;
      EXPECT_EQ(result.output, wanted.output) << name << ", " << file;
    }
  }
}

// --overlay of a wall picture: every pixel that changed shows the path's or an end's colour,
// the middle of every cell and passage of the path does, and the overlay reads back as the
// maze.
TEST(ScannedPictures, OverlayOnWallPicture) {
  std::mt19937 random(17);
  Folder folder;
  const Maze maze = wall_maze(9, 12, true, random);
  const double pitch = 14.5, line = 2.5, origin = 10.2;
  const int width = static_cast<int>(origin + 12 * pitch + line) + 10;
  const int height = static_cast<int>(origin + 9 * pitch + line) + 10;
  write_png(folder / "walls.png", wall_picture(maze, pitch, line, origin, width, height, true));
  const ProgramRun result = run({"--overlay", folder / "overlay.png", folder / "walls.png"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  png_image before{}, after{};
  before.version = after.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&before, (folder / "walls.png").c_str()));
  ASSERT_TRUE(png_image_begin_read_from_file(&after, (folder / "overlay.png").c_str()));
  before.format = after.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> old_pixels(PNG_IMAGE_SIZE(before)), new_pixels(PNG_IMAGE_SIZE(after));
  ASSERT_TRUE(png_image_finish_read(&before, nullptr, old_pixels.data(), 0, nullptr));
  ASSERT_TRUE(png_image_finish_read(&after, nullptr, new_pixels.data(), 0, nullptr));
  ASSERT_EQ(old_pixels.size(), new_pixels.size());
  const auto painted = [&](size_t pixel) {
    const uint8_t* rgb = &new_pixels[pixel * 3];
    return (rgb[0] == 0xd5 && rgb[1] == 0x5e && rgb[2] == 0x00) ||
           (rgb[0] == 0x00 && rgb[1] == 0x9e && rgb[2] == 0x73) ||
           (rgb[0] == 0xf0 && rgb[1] == 0xe4 && rgb[2] == 0x42);
  };
  size_t stray = 0;
  for (size_t pixel = 0; pixel < old_pixels.size() / 3; ++pixel) {
    const bool changed =
        !std::equal(&old_pixels[pixel * 3], &old_pixels[pixel * 3 + 3], &new_pixels[pixel * 3]);
    stray += changed && !painted(pixel);
  }
  EXPECT_EQ(stray, 0u);
  // The path's blocks, from the report: each one's middle, as the drawing placed it.
  std::istringstream report(result.output.substr(result.output.find('(')));
  int row, column, cells = 0, missed = 0;
  char open, comma, close;
  const auto middle = [&](int block) { return WallLattice{pitch, line, origin}.middle(block); };
  while (report >> open >> row >> comma >> column >> close) {
    const size_t x = static_cast<size_t>(middle(column)), y = static_cast<size_t>(middle(row));
    ++cells;
    missed += !painted(y * static_cast<size_t>(width) + x);
    if (report.peek() != '-') break;
    report.ignore(2);
  }
  EXPECT_GT(cells, 20);
  EXPECT_EQ(missed, 0);
  // Read back, the overlay is the maze it was drawn on, its ends where they were: the path's
  // line and the ends' squares are no walls.
  const ProgramRun original = run({"--draw", "--shortest", folder / "walls.png"});
  const ProgramRun again = run({"--draw", "--shortest", folder / "overlay.png"});
  EXPECT_EQ(again.exit_status, 0) << again.errors;
  EXPECT_EQ(again.output, original.output);
}

// The forms of PNG that other programs write: grey of 16 bits, grey with a gAMA chunk, grey and
// alpha, a palette with a tRNS chunk, grey with a tRNS chunk.
enum class PngForm { kGrey16, kGreyGamma, kGreyAlpha, kPaletteTransparent, kGreyTransparent };

// Writes the block maze `maze` at 4 pixels a cell as a PNG of `form`: blocked cells dark, open
// ones light; where the form has transparency, open cells black and see-through (over white
// they are light, and a reader that drops the alpha reads them blocked).
void write_png_form(const std::string& path, const Maze& maze, PngForm form) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  const int width = maze.columns * 4, height = maze.rows * 4;
  const int bits = form == PngForm::kGrey16 ? 16 : 8;
  const int colour = form == PngForm::kGreyAlpha            ? PNG_COLOR_TYPE_GRAY_ALPHA
                     : form == PngForm::kPaletteTransparent ? PNG_COLOR_TYPE_PALETTE
                                                            : PNG_COLOR_TYPE_GRAY;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bits,
               colour, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // 0x3000 is dark, though as linear light it would be a mid grey; so is 0x30 under a gAMA of
  // 1.0, were the gamma applied.
  if (form == PngForm::kGreyGamma) png_set_gAMA(png, info, 1.0);
  png_color palette[2] = {{0x30, 0x30, 0x30}, {0, 0, 0}};
  png_byte see_through[2] = {0xff, 0x00};
  png_color_16 transparent_grey{};
  if (form == PngForm::kPaletteTransparent) {
    png_set_PLTE(png, info, palette, 2);
    png_set_tRNS(png, info, see_through, 2, nullptr);
  }
  if (form == PngForm::kGreyTransparent) png_set_tRNS(png, info, nullptr, 0, &transparent_grey);
  png_write_info(png, info);
  const int bytes_a_pixel = form == PngForm::kGrey16 || form == PngForm::kGreyAlpha ? 2 : 1;
  std::vector<uint8_t> row(static_cast<size_t>(width) * bytes_a_pixel);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool blocked = maze.at(y / 4 + 1, x / 4 + 1);
      uint8_t* pixel = &row[static_cast<size_t>(x) * bytes_a_pixel];
      switch (form) {
        case PngForm::kGrey16:
          pixel[0] = blocked ? 0x30 : 0xf0;
          pixel[1] = blocked ? 0x00 : 0xf0;
          break;
        case PngForm::kGreyGamma:
          pixel[0] = blocked ? 0x30 : 0xf0;
          break;
        case PngForm::kGreyAlpha:
          pixel[0] = blocked ? 0x30 : 0x00;
          pixel[1] = blocked ? 0xff : 0x00;
          break;
        case PngForm::kPaletteTransparent:
          pixel[0] = blocked ? 0 : 1;
          break;
        case PngForm::kGreyTransparent:
          pixel[0] = blocked ? 0x30 : 0x00;
          break;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// A PNG as other programs write it, read as its maze, the same on both platforms: samples as
// they stand (the top byte of 16-bit ones, no gamma applied), grey turned to colour with or
// without alpha, transparency from a tRNS chunk laid on white; and a greyscale JPEG.
TEST(ScannedPictures, PicturesInEveryFormOfTheirFormat) {
  std::mt19937 random(23);
  Folder folder;
  const Maze maze = walled_maze(9, 12, random);
  const auto [start, target] = doors_of(maze);
  const std::pair<PngForm, const char*> forms[] = {
      {PngForm::kGrey16, "grey16.png"},
      {PngForm::kGreyGamma, "gamma.png"},
      {PngForm::kGreyAlpha, "grey-alpha.png"},
      {PngForm::kPaletteTransparent, "palette-trns.png"},
      {PngForm::kGreyTransparent, "grey-trns.png"},
  };
  std::vector<std::string> files;
  for (const auto& [form, name] : forms) {
    write_png_form(folder / name, maze, form);
    files.push_back(folder / name);
  }
  write_jpeg(folder / "grey.jpg", blocks_picture(maze, 6), 90, true);
  files.push_back(folder / "grey.jpg");
  for (const std::string& file : files) {
    check_reads_as(file, maze, start, target, folder, file);
    if (windows_program_path.empty()) continue;
    const ProgramRun windows = run_program({"wine", windows_program_path, "--draw", file}, "", {});
    EXPECT_EQ(ascii_lines(windows.output), ascii_lines(run({"--draw", file}).output)) << file;
  }
}

// The Windows program reads the same JPEG wall picture and block picture alike.
TEST(ScannedPictures, WindowsProgramReadsThemAlike) {
  if (windows_program_path.empty()) GTEST_SKIP() << "no Windows program built";
  std::mt19937 random(41);
  Folder folder;
  const Maze walls = wall_maze(8, 11, true, random);
  write_jpeg(folder / "walls.jpg", wall_picture(walls, 11.3, 2.2, 6.4, 140, 105, true), 75);
  Grey blocks = resample(blocks_picture(walled_maze(15, 19, random), 4), 1.3, Filter::kLanczos);
  write_jpeg(folder / "blocks.jpg", framed(blocks, 4, 10, true, false, 5.2, random), 75);
  for (const std::string& file : {folder / "walls.jpg", folder / "blocks.jpg"}) {
    const ProgramRun native = run({"--draw", file});
    const ProgramRun windows = run_program({"wine", windows_program_path, "--draw", file}, "", {});
    EXPECT_EQ(windows.exit_status, 0) << file << ": " << windows.errors;
    EXPECT_EQ(ascii_lines(windows.output), ascii_lines(native.output)) << file;
    EXPECT_NE(native.output.find("(1,"), std::string::npos) << file << native.errors;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path, &windows_program_path)) return 2;
  return RUN_ALL_TESTS();
}
