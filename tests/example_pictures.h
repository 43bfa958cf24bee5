// The pictures of the manual's examples: a PNG or a GIF decoded to its pixels, so that a picture
// the program makes is held against the one the manual shows whatever the encoders' choices.
#ifndef MAZE_TESTS_EXAMPLE_PICTURES_H_
#define MAZE_TESTS_EXAMPLE_PICTURES_H_

#include <cstdint>
#include <string>
#include <vector>

// One still picture or one frame of an animation, 3 bytes a pixel, row by row.
struct ExampleFrame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  int delay = 0;  // a GIF frame's delay in hundredths of a second; 0 for a still picture
};

// The frames of the PNG (one, composited on white) or the GIF (each composed over the ones
// before it, as a browser shows it) at `path`; empty, with `error` set, when it cannot be read.
std::vector<ExampleFrame> decode_frames(const std::string& path, std::string& error);

// "" when `made` shows what `shown` does: as many frames, each of the same size and delay, and
// pixel for pixel the same, or, with `tolerance_percent` above 0, at most that share of the
// pixels further apart than 8 levels in a channel (a render by another program's version);
// otherwise what differs, to be read in a failure.
std::string compare_frames(const std::vector<ExampleFrame>& made,
                           const std::vector<ExampleFrame>& shown, double tolerance_percent);

#endif  // MAZE_TESTS_EXAMPLE_PICTURES_H_
