// Names that Windows gives another meaning than a file's: its devices, and the streams of a
// file. Portable, so that it is tested everywhere; the program refuses them as outputs only on
// Windows, where they mean that.
#ifndef MAZE_FILES_WINDOWS_NAMES_H_
#define MAZE_FILES_WINDOWS_NAMES_H_

#include <string_view>

// Whether the last part of `path` names a device: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to
// LPT9, in any letter case, with any extension and with spaces before it, which Windows opens in
// any folder. NUL alone is not one of them: it is the place for an output nobody wants.
bool names_windows_device(std::string_view path);

// Whether `path` names a stream of a file ("m.txt:stream", "m.txt::$DATA"): a colon anywhere
// but after a drive's letter at its start (past a "\\?\" or "\\.\" prefix).
bool names_file_stream(std::string_view path);

#endif  // MAZE_FILES_WINDOWS_NAMES_H_
