// Writes a finished file (a picture) to a name the user gave, as fits whatever is there: a new
// or ordinary file is replaced whole or not at all, anything else is written into and kept.
#ifndef MAZE_VIEW_OUTPUT_FILE_H_
#define MAZE_VIEW_OUTPUT_FILE_H_

#include <string>
#include <string_view>

// Writes `bytes` to `path` (UTF-8 on Windows). Returns "" on success, else the reason, which
// describes `path` as the system would (what stat or open of it says):
//   - no file, or a regular file with one name that the user may write: the bytes go to a new
//     file in the same folder, which is synced and renamed over `path`, keeping the old file's
//     permissions and, as far as the user may, its owner and group; a failure removes the new
//     file and leaves `path` as it was, as does a signal that ends the program meanwhile;
//   - a symbolic link: the same for the file it finally points to, so the link stays; a link
//     that points to nothing is refused;
//   - a file the user may not write (read-only file system too): refused, left as it was;
//   - a device, a FIFO or another file that is not regular: written into as it is;
//   - a regular file with more than one name, or in a folder that takes no new file: written
//     in place and cut to the new size, which is not atomic;
//   - a folder: refused.
std::string write_output_file(const std::string& path, std::string_view bytes);

#endif  // MAZE_VIEW_OUTPUT_FILE_H_
