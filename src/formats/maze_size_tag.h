// The rows and columns of the maze a picture of this program's shows, carried in the picture, so
// that it reads back exactly even where its cells repeat in larger squares (an open maze, a
// path through every cell): in a PNG a text chunk "maze-size", in a GIF a comment, both
// "ROWSxCOLUMNS". Added to the encoded bytes, so that every platform's encoder writes the same.
#ifndef MAZE_FORMATS_MAZE_SIZE_TAG_H_
#define MAZE_FORMATS_MAZE_SIZE_TAG_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct MazeSize {
  int32_t rows;
  int32_t columns;
  // The maze lies in a shape, and the paper round it is no part of it: its light cells that
  // neither end reaches are blocked. Said by a word after the size (and "last"): "shaped".
  bool shaped = false;
  // The picture has a ring of one cell round the maze's cells, in which a maze in a shape that
  // meets its grid's edge has its outline there; said by a word after the rest: "framed".
  bool framed = false;
};

// The PNG `png` with the size's text chunk after its header chunk; `png` as it is when it does
// not begin as a PNG does.
std::string tag_png(std::string png, MazeSize size);

// The size a PNG's text chunk gives, from the chunks before its image data; nothing without one
// (or with one that is not a size).
std::optional<MazeSize> png_tag(std::string_view png);

// The GIF `gif` with the size's comment after its global colour table; `last_frame`: the maze is
// the picture the animation ends on (the making's, whose first frame is before anything was
// carved), said by a word after the size ("ROWSxCOLUMNS last").
std::string tag_gif(std::string gif, MazeSize size, bool last_frame);

// The size a GIF's comment before its first image gives, and in `*last_frame` whether the maze
// is its last frame; nothing without one.
std::optional<MazeSize> gif_tag(std::string_view gif, bool* last_frame);

#endif  // MAZE_FORMATS_MAZE_SIZE_TAG_H_
