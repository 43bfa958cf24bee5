#include "console/dialogue.h"

#include <string>

#include "console/number_reader.h"
#include "search/report.h"
#include "search/search.h"
#include "search/state.h"
#include "terminal/colour.h"
#include "view/drawing.h"

namespace {

// Where the report goes while the animation waits to show the search first.
class DiscardingSink final : public ByteSink {
 public:
  void Append(const char*, size_t) override {}
};

class Dialogue {
 public:
  Dialogue(Input& input, Output& output, Charset charset, const DialogueOptions& options)
      : reader_(input, &output), output_(output), charset_(charset), options_(options) {}

  CellGrid Run() {
    const bool animate = static_cast<bool>(options_.animate);
    const bool classify =
        options_.draw || options_.keep_cells || animate || options_.with_moves;
    CellGrid cells;
    MoveLog moves;
    // The search marks what it enters in the same grid, so the views need the typed cells
    // kept aside; without a view nothing is copied.
    std::vector<bool> typed;
    const bool read = AskSize();
    // A start or a target outside the maze: no search, and no view of one.
    bool outside = false;
    if (read) {
      ReadMaze();
      outside = !PlaceEnds();
    }
    if (read && !outside) {
      if (classify || options_.with_typed_cells) typed = typed_cells();
      Search(moves);
      if (classify) {
        cells = classify_cells(typed);
        cells.marked = options_.start || options_.target;
      }
      if (animate) {
        output_.Flush();
        options_.animate(moves, cells);
        // `path` still holds the path, so its report is the one the search would have written.
        if (found) write_report(output_);
      }
      if (!found) WriteNoPath();
    }
    WriteLine();
    if (options_.draw && !outside) {
      // A Windows console shows the colours only in the mode that this sets while they are
      // written.
      const ColourScope colours(options_.colour);
      if (options_.walls != nullptr && options_.walls->cell_width > 0) {
        write_wall_drawing(cells, *options_.walls, charset_, options_.colour, output_);
      } else {
        write_drawing(cells, options_.colour, output_);
      }
      output_.Flush();
    }
    if (options_.before_closing && !outside) {
      output_.Flush();
      options_.before_closing(cells);
    }
    // No maze: no moves, and the GIF says so as the picture does.
    if (!outside && options_.with_moves) {
      output_.Flush();
      options_.with_moves(moves, cells);
    }
    if (read && !outside && options_.with_typed_cells) {
      output_.Flush();
      options_.with_typed_cells(typed);
    }
    Write(Text::kPressAnyKey);
    output_.Flush();
    return cells;
  }

 private:
  static bool size_acceptable() { return n != 0 && m != 0 && n <= kMaxSide && m <= kMaxSide; }

  // Asks until the size is acceptable; false when the input ends first.
  bool AskSize() {
    if (options_.maze != nullptr) {
      Write(Text::kSizePrompt);
      n = options_.maze->rows;
      m = options_.maze->columns;
      return true;
    }
    for (;;) {
      Write(Text::kSizePrompt);
      reader_.ReadInt(n);
      reader_.ReadInt(m);
      const bool failed = reader_.failed();
      if (failed) {
        RejectLine();
      } else if (n == 0 || m == 0) {
        WriteLine(Text::kZeroSize);
      } else if (n > kMaxSide || m > kMaxSide) {
        WriteLine(Text::kSizeTooLarge);
      }
      if (size_acceptable()) return true;
      // Every later attempt would fail the same way without end.
      if (failed && reader_.at_end()) return false;
    }
  }

  // Sets the start and the target; false, having told outside_maze, when one that was given lies
  // outside the maze.
  bool PlaceEnds() {
    start = options_.start.value_or(Cell{1, 1});
    target = options_.target.value_or(Cell{n, m});
    const auto inside = [](const Cell& cell) {
      return cell.row >= 1 && cell.row <= n && cell.column >= 1 && cell.column <= m;
    };
    // The start is told first when both are outside.
    const bool start_outside = options_.start && !inside(start);
    if (!start_outside && !(options_.target && !inside(target))) return true;
    output_.Flush();
    if (options_.outside_maze) {
      options_.outside_maze(start_outside ? Text::kStartOutside : Text::kTargetOutside,
                            start_outside ? start : target);
    }
    return false;
  }

  // The search starts at the start whatever was typed there. Its moves go to `moves` when they
  // are to be animated, and then its report waits until they have been.
  void Search(MoveLog& moves) {
    path.push_back(start);
    maps[start.row][start.column] = true;
    const SearchKind search = options_.search;
    const bool record = options_.animate || options_.with_moves;
    DiscardingSink held_back;
    // The animation shows the search before its report.
    ByteSink& report = options_.animate ? static_cast<ByteSink&>(held_back) : output_;
    if (!record) {
      if (options_.statistics == nullptr) return run_search(search, output_);
      StatisticsCounter counter;
      run_search(search, output_, counter);
      *options_.statistics = counter.Finish(path.size());
    } else if (options_.statistics == nullptr) {
      run_search(search, report, moves);
    } else {
      StatisticsCounter counter;
      ObserverPair both(moves, counter);
      run_search(search, report, both);
      *options_.statistics = counter.Finish(path.size());
    }
  }

  // A failed cell keeps what the failed read stored and is not asked for again.
  void ReadMaze() {
    WriteLine(Text::kMazePrompt);
    if (options_.maze != nullptr) {
      const uint8_t* cell = options_.maze->cells.data();
      for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= m; ++j) maps[i][j] = *cell++ != 0;
      }
      return;
    }
    for (int32_t i = 1; i <= n; ++i) {
      for (int32_t j = 1; j <= m; ++j) {
        reader_.ReadCell(maps[i][j]);
        if (reader_.failed()) RejectLine();
      }
    }
  }

  // A wall follower that walked a loop says so: a path may well exist.
  void WriteNoPath() {
    if (loop_length == 0) return WriteLine(Text::kNoPath);
    const std::string line = format_text(Text::kWalkedLoop, charset_, {std::to_string(loop_steps)});
    output_.Append(line.data(), line.size());
    WriteLine();
  }

  void RejectLine() {
    WriteLine(Text::kInvalidInput);
    reader_.Clear();
    reader_.DiscardLine();
  }

  void Write(Text text) { output_.Append(text_bytes(text, charset_)); }

  // Every line goes to the screen as soon as it ends.
  void WriteLine() {
    output_.Append("\n", 1);
    output_.Flush();
  }
  void WriteLine(Text text) {
    Write(text);
    WriteLine();
  }

  NumberReader reader_;
  Output& output_;
  Charset charset_;
  DialogueOptions options_;
};

}  // namespace

CellGrid run_dialogue(Input& input, Output& output, Charset charset,
                      const DialogueOptions& options) {
  return Dialogue(input, output, charset, options).Run();
}
