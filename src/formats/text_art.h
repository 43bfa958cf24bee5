// Text art: a maze drawn a character a cell ('#', 'X' or a full block blocked; '.', ' ', 'o',
// '*' or '+' open; 'S' the start, 'E' or 'T' the target), read into cells with its marks and
// doors, and written back with the characters it was read with.
#ifndef MAZE_FORMATS_TEXT_ART_H_
#define MAZE_FORMATS_TEXT_ART_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formats/maze_file.h"

// What a character of text art is.
enum class ArtCharacter { kBlocked, kOpen, kStart, kTarget, kOther };

// The kind of `character`, one as art_character_at gives it.
ArtCharacter classify_art_character(std::string_view character);

// The character of `line` at `at` (within it): the full block in UTF-8 or GBK as one, else one
// byte.
std::string_view art_character_at(std::string_view line, size_t at);

// Reads the art `text` of the file `name` into `file`: its cells, the marks as the ends, else
// its doors. Returns the reason when it holds no maze; `file` is then unspecified.
std::optional<MazeFileError> read_art(std::string_view text, const std::string& name,
                                      MazeFile& file);

// The bytes of `maze` drawn as `art` was, with the marks on `start` and `target` where the art
// had them; lines ended with CR LF where `crlf` and the art kept no line ends of its own.
std::string art_bytes(const TextArt& art, bool crlf, const MazeCells& maze, const Cell& start,
                      const Cell& target);

#endif  // MAZE_FORMATS_TEXT_ART_H_
