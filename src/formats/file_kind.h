// The kind of a file told by its first bytes: a maze file of one of the kinds read here, or
// one that holds no maze read here, named for the line that refuses it.
#ifndef MAZE_FORMATS_FILE_KIND_H_
#define MAZE_FORMATS_FILE_KIND_H_

#include <string_view>

#include "formats/maze_file.h"

// The kind of a file whose first bytes are `head` (a few kilobytes are plenty): a PNG, a GIF or
// a JPEG by its signature, an SVG by its first element; wall text by its first line; text art
// when the first character that is not white space is one of text art's (and not a sign before
// a digit); a maze of another grid by its first word; the maze text otherwise, the dialogue's input as it comes, valid or not.
MazeFileKind maze_file_kind(std::string_view head);

// The kind of file, named as the line that refuses it names it, whose first bytes are `head`
// when it is one that holds no maze read here (another picture format, a document, text in
// UTF-16 or UTF-32); "" otherwise.
std::string_view foreign_file_kind(std::string_view head);

#endif  // MAZE_FORMATS_FILE_KIND_H_
