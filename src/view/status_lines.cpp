/*
 * Turns the state of a running animation, a maze's making or the editor into single lines of text
 * for the given charset. Each status line gathers its values as strings in a set order and hands
 * them to format_text with one Text; the values carry no names, so their order and number must
 * agree with that Text. The key and message lines are mostly joined or picked from fixed texts
 * instead. Nothing is kept between calls: a line depends on its arguments alone.
 */
#include "view/status_lines.h"

#include <vector>

namespace {

// The rows and columns shown, when the maze does not fit: empty otherwise.
std::string window_text(bool whole, int32_t first_row, int32_t last_row, int32_t first_column,
                        int32_t last_column, Charset charset) {
  // The empty string is still passed on as the first value, so the values after it keep their
  // places whether or not the maze fits.
  if (whole) return std::string();
  return format_text(Text::kAnimationWindow, charset,
                     {std::to_string(first_row), std::to_string(last_row),
                      std::to_string(first_column), std::to_string(last_column)});
}

// The end outranks the pause: a status both ended and paused reads as over.
std::string_view state_text(const AnimationStatus& status, Charset charset) {
  return text_bytes(status.ended    ? Text::kAnimationOver
                    : status.paused ? Text::kAnimationPaused
                                    : Text::kAnimationRunning,
                    charset);
}

}  // namespace

std::string making_status_line(const AnimationStatus& status, Charset charset) {
  return format_text(
      Text::kMakingStatus, charset,
      {window_text(status.whole, status.first_row, status.last_row, status.first_column,
                   status.last_column, charset),
       std::to_string(status.moves_made), std::to_string(status.moves), std::to_string(status.open),
       std::to_string(status.speed), std::string(state_text(status, charset))});
}

// Builds the values in three parts: the window and the moves, the figures that suit the search,
// then the speed and state. This makes seven values, or eight for dead-end filling.
std::string animation_status_line(const AnimationStatus& status, SearchKind search,
                                  Charset charset) {
  const bool expands = expands_cells(search);
  // The window first: a narrow terminal cuts the line's end off.
  std::vector<std::string> values = {window_text(status.whole, status.first_row, status.last_row,
                                                 status.first_column, status.last_column, charset),
                                     std::to_string(status.moves_made),
                                     std::to_string(status.moves)};
  if (expands) {
    values.insert(values.end(), {std::to_string(status.entered), std::to_string(status.expanded)});
  } else if (search == SearchKind::kDeadEndFilling) {
    // Here `expanded` goes before the path and the entered cells, as the count of cells filled.
    values.insert(values.end(), {std::to_string(status.expanded), std::to_string(status.path_cells),
                                 std::to_string(status.entered)});
  } else {
    values.insert(values.end(),
                  {std::to_string(status.path_cells), std::to_string(status.entered)});
  }
  values.insert(values.end(),
                {std::to_string(status.speed), std::string(state_text(status, charset))});
  // The same tests in the same order as the branches above: a search given a new set of figures
  // needs its own text here too, or values and text no longer match.
  const Text text = expands                                   ? Text::kAnimationExpanding
                    : search == SearchKind::kDeadEndFilling ? Text::kAnimationFilling
                                                            : Text::kAnimationDepthFirst;
  return format_text(text, charset, values);
}

std::string animation_keys_line(const AnimationStatus& status, Text ended, Charset charset) {
  // Before the first move there is nothing to go back to, so no backward key is offered.
  const bool back = status.moves_made > 0;
  // The key that goes back, the one that goes forward, or the text naming both.
  const auto either = [&](Text backward, Text forward, Text both) {
    return back ? (status.ended ? backward : both) : forward;
  };
  std::vector<Text> keys;
  if (status.ended) {
    keys = {ended};
    // With no moves made, an ended animation lists just `ended` and the key to leave.
    if (back) keys.insert(keys.end(), {Text::kKeyStepBack, Text::kKeyStart, Text::kKeyJumpBack});
    keys.push_back(Text::kKeyLeave);
  } else {
    // Six entries in either case: at 0 moves the middle three name the forward keys alone, after 5
    // moves the texts naming both directions.
    keys = {status.paused ? Text::kKeyResume : Text::kKeyPause,
            either(Text::kKeyStepBack, Text::kKeyStepForward, Text::kKeySteps),
            either(Text::kKeyStart, Text::kKeyEnd, Text::kKeyEnds),
            either(Text::kKeyJumpBack, Text::kKeyJumpForward, Text::kKeyJumps),
            Text::kKeySpeed,
            Text::kKeyFinish};
  }
  std::string line;
  for (const Text key : keys) {
    // Two spaces go between keys, none before the first.
    if (!line.empty()) line += "  ";
    line += text_bytes(key, charset);
  }
  return line;
}

// For a start at row 1, column 1 and a target at row 10, column 7 this gives "--start 1,1 --target
// 10,7".
std::string ends_options(const SearchEnds& ends) {
  const auto cell = [](const Cell& at) {
    return std::to_string(at.row) + "," + std::to_string(at.column);
  };
  return "--start " + cell(ends.start) + " --target " + cell(ends.target);
}

// Passes six values, or ten when the ends have moved; `ends_moved` decides both the extra four and
// the text chosen at the end, so the two must change together.
std::string editor_status_line(const EditorStatus& status, Charset charset) {
  std::vector<std::string> values = {
      window_text(status.whole, status.first_row, status.last_row, status.first_column,
                  status.last_column, charset),
      std::to_string(status.row), std::to_string(status.column), std::to_string(status.rows),
      std::to_string(status.columns)};
  if (status.ends_moved) {
    values.insert(values.end(),
                  {std::to_string(status.ends.start.row), std::to_string(status.ends.start.column),
                   std::to_string(status.ends.target.row),
                   std::to_string(status.ends.target.column)});
  }
  // An unmodified maze still adds an empty last value, which keeps the count the same.
  values.push_back(status.modified ? std::string(text_bytes(Text::kEditorModified, charset))
                                   : std::string());
  return format_text(status.ends_moved ? Text::kEditorStatusWithEnds : Text::kEditorStatus,
                     charset, values);
}

// Each message but kKeys returns from its own case; kKeys breaks out to the list of keys at the
// bottom. With no default case, a compiler can warn when a new message is not handled.
std::string editor_message_line(const EditorStatus& status, Charset charset) {
  switch (status.message) {
    case EditorStatus::Message::kKeys:
      break;
    case EditorStatus::Message::kFound:
      return format_text(Text::kEditorFound, charset, {std::to_string(status.path_cells)});
    case EditorStatus::Message::kNoPath:
      return std::string(text_bytes(Text::kEditorNoPath, charset));
    case EditorStatus::Message::kLooped:
      return format_text(Text::kEditorLooped, charset, {std::to_string(status.path_cells)});
    case EditorStatus::Message::kWritten:
      // The file holds the cells alone: the options bring the start and the target back.
      if (status.ends_lost) {
        return format_text(Text::kEditorWrittenWithEnds, charset, {ends_options(status.ends)});
      }
      return std::string(text_bytes(Text::kEditorWritten, charset));
    case EditorStatus::Message::kWriteFailed:
      // Tested first because this case has a text of its own, shown without the failure's reason.
      if (status.write.dangling_link) {
        return std::string(text_bytes(Text::kEditorDanglingLink, charset));
      }
      // The reason follows the general text, and the note on an incomplete file comes last, only
      // when `incomplete` is set.
      return std::string(text_bytes(Text::kEditorWriteFailed, charset)) + status.write.failure +
             (status.write.incomplete ? std::string(text_bytes(Text::kFileIncomplete, charset))
                                      : std::string());
    case EditorStatus::Message::kAskToQuit:
      return std::string(text_bytes(Text::kEditorAskToQuit, charset));
    case EditorStatus::Message::kAskToOverwrite:
      return std::string(text_bytes(Text::kEditorFileChanged, charset));
    case EditorStatus::Message::kCellNotWall:
      return std::string(text_bytes(Text::kEditorCellNotWall, charset));
    case EditorStatus::Message::kPostNotWall:
      return std::string(text_bytes(Text::kEditorPostNotWall, charset));
    case EditorStatus::Message::kPasteIgnored:
      return std::string(text_bytes(Text::kEditorPasteIgnored, charset));
  }
  return std::string(text_bytes(Text::kEditorKeys, charset));
}
