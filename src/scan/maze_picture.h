// Mazes read from pictures: a PNG, a GIF's first frame, a JPEG, this program's own SVG; and a picture
// written back. Dark pixels are blocked; a cell is the largest square block of pixels that read
// alike, or what the size the picture carries says; a light margin round the maze is left out;
// the start and target colours read back as the ends.
#ifndef MAZE_SCAN_MAZE_PICTURE_H_
#define MAZE_SCAN_MAZE_PICTURE_H_

#include <optional>
#include <string>
#include <string_view>

#include "formats/maze_file.h"

// Read the picture `bytes` of the file `name` into `file` (see read_maze_file); its pixels kept
// with `keep_pixels`.
std::optional<MazeFileError> read_picture(std::string_view png, const std::string& name,
                                          MazeFile& file, bool keep_pixels);
std::optional<MazeFileError> read_gif(std::string_view gif, const std::string& name,
                                      MazeFile& file, bool keep_pixels);
std::optional<MazeFileError> read_jpeg(std::string_view jpeg, const std::string& name,
                                       MazeFile& file, bool keep_pixels);
std::optional<MazeFileError> read_svg(std::string_view svg, const std::string& name,
                                      MazeFile& file);

// The pixels of the picture `bytes` of `kind` (kPicture, kGif: its first frame, kJpeg) of the file
// `name`; the reason, as reading it as a maze would give it, when it cannot be decoded.
std::optional<MazeFileError> decode_picture(MazeFileKind kind, std::string_view bytes,
                                            const std::string& name, RgbImage& image);

// The PNG of `maze` at `format.corridor` pixels a block (a wall picture's lines `format.line`
// wide), black and white, into `*bytes`; "" or the
// encoder's reason.
std::string picture_bytes(const MazeFile& format, const MazeCells& maze, std::string* bytes);

#endif  // MAZE_SCAN_MAZE_PICTURE_H_
