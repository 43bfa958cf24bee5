// What the program does, one function a mode: the dialogue with its views, --generate and
// --edit. Each takes the parsed command line and the buffered standard output with its
// character set, writes its error lines itself, and returns the exit status; each throws the
// WriteFailure of standard output.
#ifndef MAZE_CONSOLE_MODES_H_
#define MAZE_CONSOLE_MODES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/options.h"
#include "files/output.h"
#include "files/output_file.h"
#include "generate/texture.h"
#include "search/cell_graph.h"
#include "text/texts.h"
#include "view/animation.h"
#include "view/worksheet.h"

// The dialogue on standard input or FILE, the views that the options ask for, the closing text
// and the key wait.
int dialogue_mode(const Options& options, Output& output, Charset charset);

// Writes the maze that --generate asks for, with the making played, drawn as a GIF, the maze's
// picture and its texture as the options ask.
int generate_mode(const Options& options, Output& output, Charset charset);

// Searches `maze`, a maze of another grid read from FILE, as the options ask (depth or breadth
// first, from --start to --target or the maze's own ends), and writes the path by its cells'
// names, or that there is none, and the closing text. Refuses, with status 2, the views and the
// searches that such a maze does not have yet.
int grid_dialogue(const Options& options, const GridMaze& maze, Output& output, Charset charset);

// Edits the maze of --edit FILE, or a new one that --generate makes, on the full screen.
int edit_mode(const Options& options, Output& output, Charset charset);

// A maze that --generate makes: its cells, row by row, 1 for blocked, and its ends (the corners,
// the rooms nearest them in a shape, or as --ends says).
struct GeneratedMaze {
  std::vector<uint8_t> cells;
  SearchEnds ends;
};

// Makes the maze that --generate asks for, with --seed's seed, else a fresh one, in --mask's
// shape. Returns the exit status when the shape cannot be read or holds no maze, having said
// why.
std::optional<int> generated_maze(const Options& options, GeneratedMaze& maze);

// How --animate plays the search that `options` names at `speed`, in the screen's `charset`,
// for the dialogue and the editor alike.
AnimationSettings animation_settings(const Options& options, int64_t speed, Charset charset);

// Whether `written`, the write of an output `file`, wrote it; if not, says why on standard error:
// `dangling` for a symbolic link to nothing, else `failed` with the reason. Then releases the
// interruptions that a damaged file's write left held, which may end the program.
bool written_or_reported(const FileWrite& written, Text dangling, Text failed,
                         const std::string& file);

// Reads the maze file `name` whole into `*bytes` ("-" is standard input), no larger than its kind
// allows (see read_maze_bytes). Returns false, having said why, when it cannot: `failed` with
// the system's reason, or that it is too large.
bool read_whole_or_reported(const std::string& name, Text failed, std::string* bytes);

// Refuses two outputs that are one file, whatever names or links lead there, and with
// `with_input` an output that is the file that standard input (or FILE) reads, without it the
// file of --mask: the maze (or the shape) would be lost under a picture, or one output under the
// other. Returns the exit status when it
// refuses, with the line that says why.
std::optional<int> refuse_shared_outputs(const Options& options, bool with_input);

// Writes --measure's line for `texture` on standard error.
void report_texture(const Texture& texture);

// The maze of `rows` x `columns` `cells` (row by row, 1 for blocked) as a worksheet draws it:
// with the path from `from` to `to` of the search that `options` name (else the shortest), or
// the steps of a wall follower that walked in circles instead, the search's kind, the maze's
// texture, and `remake`, the command that makes it again (or nothing). Leaves the search's
// state as that search leaves it.
WorksheetMaze worksheet_maze(int32_t rows, int32_t columns, std::vector<uint8_t> cells, Cell from,
                             Cell to, const Options& options, std::string remake);

// The options that make the dialogue answer a worksheet's maze as its page does: " --search
// NAME" when `options` name a search (--shortest as bfs), else "" (the dialogue's own search is
// another); then " --start R,C --target R,C" for the `ends` given.
std::string search_options(const Options& options, std::optional<Cell> start,
                           std::optional<Cell> target);

// The pages that `options` ask for.
WorksheetLayout worksheet_layout(const Options& options);

// Refuses a --cell-mm at which `maze` (and every maze of its size) does not fit the page, and a
// --wall-mm of half a cell or more, with the line that says so. Returns the exit status when it
// refuses. Else, where the rooms (or cells) would print under 2 mm at the largest size that
// fits, warns of it on standard error, naming fewer mazes a page or a larger (or turned) paper
// that prints them at 2 mm or more, when one does; the run goes on.
std::optional<int> refuse_worksheet_sizes(const Options& options, const WorksheetMaze& maze);

// Whether --worksheet's PDF goes to standard output: "-", or a name for its descriptor.
bool worksheet_on_standard_output(const Options& options);

// Writes `worksheet` to --worksheet's file and says so, with the puzzles and pages written, on
// standard error; false, with an error line, when it cannot.
bool write_worksheet_file(const Options& options, Worksheet& worksheet);

#endif  // MAZE_CONSOLE_MODES_H_
