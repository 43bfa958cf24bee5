// The program's fixed texts in each character set it can write, their formatting and width, and
// the choice of the character set.
#ifndef MAZE_TEXT_TEXTS_H_
#define MAZE_TEXT_TEXTS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class Text {
  kSizePrompt,               // asks for the rows and columns
  kInvalidInput,             // a number could not be read
  kZeroSize,                 // a size of 0
  kSizeTooLarge,             // a size above 1000
  kMazePrompt,               // asks for the cells
  kNoPath,                   // the search found no path
  kPressAnyKey,              // the closing text before the key wait
  kCannotWrite,              // standard output refused the bytes; the system's reason follows
  kCannotRead,               // standard input could not be read; the system's reason follows
  kUnknownArgument,          // an argument that is not an option; the argument follows
  kHelp,                     // the usage, many lines, each ended by a line break
  kMissingFile,              // an option that needs a file name lacks it; the option follows
  kNoPicture,                // no maze or no cells, so no picture; the file's name follows
  kCannotWritePicture,       // the picture could not be written; the file and the reason follow
  kMissingValue,             // an option that needs a value lacks it; the option follows
  kValueNotTaken,            // a value given to an option that takes none; the argument follows
  kBadSize,                  // a maze size that is not RxC within 1..1000; the size follows
  kBadPercent,               // a percentage that is not a whole number 0..100; the value follows
  kBadSeed,                  // a seed that is not a whole number 0..2^64-1; the value follows
  kLoopsWithWalls,           // --loops and --walls together; the later follows
  kNeedsGenerate,            // an option of the generator without --generate; the option follows
  kNotWithGenerate,          // an option of the dialogue with --generate; the option follows
  kExtraOperand,             // a second file name; it follows
  kCannotOpenInput,          // the input file cannot be read; the file and the reason follow
  kStatsDepthFirst,          // the depth-first search's figures: path cells, entered, retreats, ms
  kStatsDepthFirstNoPath,    // the same without a path: entered, retreats, ms
  kStatsBreadthFirst,        // the breadth-first search's figures: path cells, reached, ms
  kStatsBreadthFirstNoPath,  // the same without a path: reached, ms
  kStatsAStar,               // A*'s figures: path cells, reached, expanded, ms
  kStatsAStarNoPath,         // the same without a path: reached, expanded, ms
  kStatsGreedy,              // greedy best-first's figures: path cells, reached, expanded, ms
  kStatsGreedyNoPath,        // the same without a path: reached, expanded, ms
  kCompareHeading,           // --compare's column headings, separated by tabs
  kCompareNoPath,            // --compare's path column without a path
  kBadSpeed,                 // a speed that is not a whole number 0..1000000; the value follows
  kBadSearch,                // a search's name that is none of them; the name follows
  kNeedsTerminal,            // an option that needs a terminal without one; the option follows
  kAnimationDepthFirst,  // the animation's status: window, moves made, moves, path, entered, speed,
                         // state
  kAnimationExpanding,  // the same for the searches that keep a list: window, moves made,
                        // moves, reached, expanded, speed, state
  kAnimationRunning,       // the animation runs
  kAnimationPaused,        // the animation is paused
  kAnimationOver,          // the animation has shown every move
  kAnimationWindow,        // the rows and columns shown: first and last of each
  kAnimationEnded,         // the keys line of the final frame starts with this
  kKeyPause,               // the keys that apply, each on the keys line where it does
  kKeyResume,
  kKeyStepBack,     // one move back, alone; the same for a move forward, and for both
  kKeyStepForward,
  kKeySteps,
  kKeyStart,        // Home alone; End alone; both
  kKeyEnd,
  kKeyEnds,
  kKeyJumpBack,     // PgUp alone; PgDn alone; both
  kKeyJumpForward,
  kKeyJumps,
  kKeySpeed,
  kKeyFinish,
  kKeyLeave,  // any key but those that go back, on the final frame
  kDanglingPictureLink,    // the picture's file is a symbolic link to nothing; the file follows
  kNotWithEdit,            // an option of the dialogue with --edit; the option follows
  kCannotReadMaze,         // the file to edit cannot be read; the file and the reason follow
  kNotCleanMaze,           // the file to edit is no clean maze; the file follows
  kEditorStatus,           // the editor's status: window, row, column, rows, columns, changed
  kEditorModified,         // the editor's maze has unwritten changes
  kEditorKeys,             // the editor's keys
  kEditorFound,            // the search's path over the maze: its cells
  kEditorNoPath,           // the search found no path
  kEditorWritten,          // the file was written
  kEditorWriteFailed,      // the file was not written; the reason follows
  kEditorDanglingLink,     // the file was not written: a symbolic link to nothing
  kEditorAskToQuit,        // quitting with unwritten changes
  kBadCell,                // a cell that is not R,C within 1..1000; the option and value follow
  kStartOutside,           // the start lies outside the maze: its row, column; the maze's size
  kTargetOutside,          // the same for the target
  kEditorStatusWithEnds,   // kEditorStatus with the start's and the target's row and column
                           // before the last value
  kEditorWrittenWithEnds,  // written, and the options that give the start and target again
  kEditorEndsNotWritten,   // the options that give the start and the target again
  kPictureTooLarge,        // a picture of more than 1000 rows or columns: the file, its rows
                           // and columns
  kArtBadCharacter,        // text art with a character that is no cell: the file, line, column
  kArtSecondMark,          // text art with a second start or target: the file, line, column
  kArtTooLarge,            // text art of more than 1000 lines or columns: the file
  kSvgTitle,               // an SVG picture's title: its rows, columns and search
  kSearchNameDepthFirst,   // each search's name, in the order of SearchKind
  kSearchNameBreadthFirst,
  kSearchNameAStar,
  kSearchNameGreedy,
  kBadGifFrames,           // a frame count that is not a whole number 1..10000; it follows
  kBadGifDelay,            // a delay that is not a whole number 1..1000; it follows
  kNeedsGif,               // an option of the GIF without --gif; the option follows
  kNoGif,                  // no maze or no cells, so no GIF; the file's name follows
  kCannotWriteGif,         // the GIF could not be written; the file and the reason follow
  kDanglingGifLink,        // the GIF's file is a symbolic link to nothing; the file follows
  kDumbTerminal,           // a terminal whose TERM takes no screen sequences; the option follows
  kEditorFileChanged,      // the file changed on disk since it was read: write over it?
  kEditorPasteIgnored,     // pasted text was ignored
  kFileIncomplete,         // after a failure's reason: the file written over is now damaged
  kSameFile,               // an output that is the input or the other output: both named
  kOutputIsInput,          // an output that is the file standard input reads: the output named
  kDashOutput,             // "-" given as an output's name; the option follows
  kPictureExtension,       // --picture's name says a format it does not write; the name follows
  kGifExtension,           // --gif's name says a format it does not write; the name follows
  kBadAlgorithm,           // a generator's name that is none of them; the name follows
  kAlgorithmWithWalls,     // --algorithm and --walls together; the later follows
  kMeasure,                // --measure's line: open cells, dead ends, junctions, loops, path
  kMeasureNoPath,          // the same without a path: open cells, dead ends, junctions, loops
  kMeasureRooms,           // kMeasure, then rooms and the dead-end rooms' share in per cent
  kMeasureRoomsNoPath,     // kMeasureNoPath, then the same
  kMakingStatus,           // the making's status: window, steps made, steps, open cells,
                           // speed, state
  kMakingEnded,            // the keys line of the making's final frame starts with this
  kWalkedLoop,             // a wall follower that came back to where it had been: its steps
  kStatsWalker,            // a walker's figures: its name, path cells, cells visited, steps, ms
  kStatsWalkerNoPath,      // the same without a path: name, cells visited, steps, ms
  kStatsWalkerLoop,        // a wall follower walking a loop: name, the loop's steps, cells
                           // visited, steps, ms
  kStatsFilling,           // dead-end filling's figures: path cells, entered, retreats, filled, ms
  kStatsFillingNoPath,     // the same without a path: entered, retreats, filled, ms
  kCompareLoop,            // --compare's path column for a wall follower walking a loop: the
                           // loop's steps
  kAnimationFilling,       // dead-end filling's animation status: window, moves made, moves,
                           // filled, path, entered, speed, state
  kSearchNameLeftHand,     // the walkers' names, in the order of SearchKind
  kSearchNameRightHand,
  kSearchNameTremaux,
  kSearchNameDeadEndFilling,
  kEditorLooped,           // a wall follower walked a loop: its steps
  kForeignFile,            // a file of a kind that holds no maze read here: the file, the kind
  kStartBlocked,           // a file's maze whose start is a blocked cell: its row and column
  kTargetBlocked,          // the same for the target
  kOverlayNeedsPicture,    // --overlay for a maze not read from a picture; the option follows
  kOverlayExtension,       // --overlay's name says a format it does not write; the name follows
  kCannotEditKind,         // --edit of a kind of file read but not written: the file
  kWallBadCharacter,       // wall text with a character out of place: file, line, column, it
  kWallTooLarge,           // wall text of more than 499 rows or columns: file, rows, columns
  kWallIncomplete,         // wall text that does not end with a line of walls: the file
  kManyTargets,            // several target marks: how many, and the row and column used
  kPictureUnreadable,      // a picture the decoder cannot read: the file and its reason
  kTooManyPixels,          // a picture of more than 8192 x 8192 pixels: the file, its size
  kEditorCellNotWall,      // wall text's editor: a toggle on a cell, which stays open
  kEditorPostNotWall,      // the same on a post, which stays blocked
  kNoGrid,                 // a picture whose pixels lie on no grid of cells: the file
  kPictureCutShort,        // a picture whose data ends early: the file, the decoder
  kPictureDamaged,         // a picture whose data is damaged: the file, the decoder
  kPictureNotItsFormat,    // a picture whose header is not its format's: the file, the decoder
  kPictureUnsupported,     // a picture in a form that is not read: the file, the decoder
  kWindowsDevice,          // an output named as a Windows device: the name follows
  kWindowsStream,          // an output named with a colon, a stream on Windows: the name follows
  kFileStartOnWall,        // a file's own start on a blocked cell: the file, its row and column
  kFileTargetOnWall,       // the same for its target
  kFileEndsOnWalls,        // both: the file, the start's row and column, the target's
  kWorksheetName,          // a worksheet's line to fill in: the pupil's name
  kWorksheetClass,         // the same: the class
  kWorksheetDate,          // the same: the date
  kWorksheetPuzzle,        // under a maze: its number
  kWorksheetAnswer,        // under an answer: the maze's number, the search's name, the path's
                           // cells
  kWorksheetNoPath,        // under an answer without a path: the maze's number, the search's name
  kWorksheetAnswers,       // the heading of an answer page
  kBadCount,               // a count that is not a whole number 1..1000; the value follows
  kBadPerPage,             // mazes a page that are not 1, 2, 4, 6 or 9; the value follows
  kBadCellMm,              // a cell's side not from 1 to 30 mm; the value follows
  kBadWallMm,              // a wall's width not from 0.1 to 10 mm; the value follows
  kBadPaper,               // a paper of no name that --paper takes; the value follows
  kNeedsWorksheet,         // an option of the worksheet without --worksheet; the option follows
  kNotWithCount,           // an option for one maze with --count above 1; the option follows
  kCellTooLarge,           // the maze does not fit at --cell-mm: the value, the largest that fits
  kWallTooThick,           // --wall-mm not below half a cell: the value, half the cell's side
  kWorksheetExtension,     // --worksheet's name does not end in .pdf; the name follows
  kNoWorksheet,            // no maze or no cells, so no worksheet; the file's name follows
  kCannotWriteWorksheet,   // the worksheet could not be written; the file and the reason follow
  kDanglingWorksheetLink,  // the worksheet's file is a symbolic link to nothing; the file follows
  kPictureTilted,          // a picture's maze turned more than 5 degrees: the file, the degrees
  kNotSquareMaze,          // a picture of no square cells (round, hexagonal): the file
  kSeveralMazes,           // a picture of several mazes apart: the file, how many
  kMaskAlgorithm,          // --mask with an algorithm that works by rows and columns, or --walls; it follows
  kBadEnds,                // --ends that is neither corners nor farthest; the value follows
  kMaskParts,              // a shape in several parts: the file, how many
  kMaskTooSmall,           // a shape of fewer than two rooms at the size: the file, the rows, the columns
  kGeneratedEnds,          // a generated maze's ends away from the corners: the options that give them
  kPairedWalls,            // a wall picture whose lines come in pairs (a weave maze, cells drawn inset): the file
  kCellBelowLeast,         // the maze fits at no --cell-mm, not even its least, 1 mm: the value
  kWallBelowLeast,         // --wall-mm on a cell too small for 0.1 mm walls: the value, the cell
  kFileTooLarge,           // a file read whole, larger than its kind allows: the file, the bound
  kOutOfMemory,            // an allocation failed: the run stops, the file being written untouched
  kWorksheetLooped,        // under an answer of a wall follower that walked a loop: the maze's
                           // number, the search's name, its steps
  kWorksheetWritten,       // the worksheet written: the file, how many puzzles, how many pages
  kBadRooms,               // a size in rooms that is not RxC within 1..500; the size follows
  kRoomsWithGenerate,      // --rooms and --generate together; the second of them follows
  kNoMazeThrough,          // a worksheet's --walls maze without a path in every try: the tries,
                           // the first seed and the last; the worksheet's file follows
  kWorksheetNoWayThrough,  // under a puzzle without a path from its start to its target
  kWorksheetPuzzleRooms,   // under a maze drawn with walls: its number, its rooms' rows and columns
  kEditFromStandardInput,  // --edit of "-": the editor writes back what it read; the value follows
  kGridAlgorithm,  // another grid with an algorithm of rows and columns, or --walls; it follows
  kGridNotShown,  // a view or a search that another grid's maze does not have yet; the option follows
  kBadRings,  // a circle's size that is not 2..500 rings; the value follows
  kGridBadCharacter,  // a grid maze text's byte that is no cell: the file, the line, the column
  kGridPassageOut,  // a grid maze text's passage out of the maze: the file, the line, the column
  kGridCellCount,  // a grid maze text's line of the wrong length: the file, the line, the column, the cells it needs
  kGridBadHeader,  // a grid maze text's first line unread: the file, the line, the column
  kGridLineCount,  // a grid maze text with too few or too many lines: the file, the line, the column, the lines it needs
  kGridEndOutside,  // a grid maze's start or target outside it: the cell's name
  kBadGrid,  // a grid's name that is none of them; the name follows
  kTriangleColumn,  // a triangle grid one column wide and more than two rows; the size follows
  kWorksheetScore,         // a worksheet's line to fill in: the score
  kWorksheetStart,         // beside the start's arrow, or its disc in a legend
  kWorksheetTarget,        // beside the target's arrow, or its ring in a legend
  kWorksheetWayNote,       // the instruction that the manual suggests for --note, so that pages draw it
  kUnprintablePageText,    // --title or --note with a character no page draws: the option, its code and itself follow
  kSmallCells,             // rooms or cells under 2 mm: their side, the options that print them larger, that side
  kSmallCellsEverywhere,   // the same where no paper and no fewer mazes a page reach 2 mm: the side
  // A new text goes last here, and its entry last in texts.cpp, whose count is checked against
  // the last text's.
};

enum class Charset { kUtf8, kGbk };

// The bytes of `text` in `charset`, without a line break.
std::string_view text_bytes(Text text, Charset charset);

// The bytes of `text` in `charset` with each "{}" in it replaced by the next of `values`, which
// are ASCII.
std::string format_text(Text text, Charset charset, const std::vector<std::string>& values);

// The columns `text` (in `charset`) takes in a terminal: in UTF-8 a character of three bytes or
// more (every Chinese character and full-width sign here) takes two, in GBK a character of two
// bytes two, and an ASCII character one.
size_t display_width(std::string_view text, Charset charset);

// The character set to write to the file descriptor `fd` in. On Windows: UTF-8 for a console,
// which takes the text as UTF-16 (see FileOutput), else GBK. Elsewhere, whatever `fd` is: GBK
// when the locale named by the first non-empty of LC_ALL, LC_CTYPE and LANG uses GBK, GB2312
// or GB18030, and UTF-8 otherwise, also when no locale is named.
Charset output_charset(int fd);

// Whether a character-set name (as the C library reports it, or as a locale name gives it
// after the dot) is one whose bytes for these texts are GBK's. Ignores letter case.
bool is_gbk_family(std::string_view charset_name);

// Whether `a` and `b` are the same but for the case of their ASCII letters.
bool equals_ignoring_case(std::string_view a, std::string_view b);

#ifndef _WIN32
// The locale that the environment names for the category whose variable is `category` (such
// as "LC_CTYPE"): the first of LC_ALL, it and LANG that is set and not empty; null for none.
const char* locale_named(const char* category);
#endif  // _WIN32

#endif  // MAZE_TEXT_TEXTS_H_
