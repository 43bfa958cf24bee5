// The lines under a full-screen view's maze, in the texts of the screen's character set: the
// animation's status and keys, the editor's status and message.
#ifndef MAZE_VIEW_STATUS_LINES_H_
#define MAZE_VIEW_STATUS_LINES_H_

#include <string>

#include "text/texts.h"
#include "view/animation.h"
#include "view/editor.h"

// The animation's status line: the window when the maze is not whole, the moves, the path and
// the cells entered (depth first, the walkers; dead-end filling the cells filled too) or the
// cells reached and expanded (the searches that keep a list), the speed and whether it runs.
std::string animation_status_line(const AnimationStatus& status, SearchKind search,
                                  Charset charset);

// The animation's bottom line: the keys that apply where it stands. On the final frame `ended`,
// the keys that go back and "any other key"; at the start none that go back.
std::string animation_keys_line(const AnimationStatus& status, Text ended, Charset charset);

// The status line of a maze's making: the window, the steps, the open cells, the speed and
// whether it runs.
std::string making_status_line(const AnimationStatus& status, Charset charset);

// The options that give `ends` again: "--start R,C --target R,C".
std::string ends_options(const SearchEnds& ends);

// The editor's status line: the window, the cursor, the size, the start and the target where
// they are not in the corners, whether changed.
std::string editor_status_line(const EditorStatus& status, Charset charset);

// The line under it: the keys, or what the last key did.
std::string editor_message_line(const EditorStatus& status, Charset charset);

#endif  // MAZE_VIEW_STATUS_LINES_H_
