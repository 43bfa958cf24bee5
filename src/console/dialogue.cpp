#include "console/dialogue.h"

#include "console/number_reader.h"
#include "search/bfs.h"
#include "search/dfs.h"
#include "search/state.h"
#include "view/drawing.h"

namespace {

class Dialogue {
 public:
  Dialogue(Input& input, Output& output, Charset charset, const DialogueOptions& options)
      : reader_(input, &output), output_(output), charset_(charset), options_(options) {}

  CellGrid Run() {
    const bool classify = options_.draw || options_.keep_cells;
    CellGrid cells;
    if (AskSize()) {
      ReadMaze();
      // The search marks what it enters in the same grid, so the views need the typed cells
      // kept aside; without a view nothing is copied.
      std::vector<bool> typed;
      if (classify) typed = typed_cells();
      Search();
      if (!found) WriteLine(Text::kNoPath);
      if (classify) cells = classify_cells(typed);
    }
    WriteLine();
    if (options_.draw) write_drawing(cells, options_.colour, output_);
    if (options_.before_closing) {
      output_.Flush();
      options_.before_closing(cells);
    }
    Write(Text::kPressAnyKey);
    output_.Flush();
    return cells;
  }

 private:
  static bool size_acceptable() { return n != 0 && m != 0 && n <= kMaxSide && m <= kMaxSide; }

  // Asks until the size is acceptable; false when the input ends first.
  bool AskSize() {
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

  // The search starts at (1, 1) whatever was typed there.
  void Search() {
    path.push_back({1, 1});
    maps[1][1] = true;
    if (options_.statistics != nullptr) {
      StatisticsCounter counter;
      if (options_.shortest) {
        bfs(output_, counter);
      } else {
        dfs(1, 1, output_, counter);
      }
      *options_.statistics = counter.Finish(path.size());
    } else if (options_.shortest) {
      bfs(output_);
    } else {
      dfs(1, 1, output_);
    }
  }

  // A failed cell keeps what the failed read stored and is not asked for again.
  void ReadMaze() {
    WriteLine(Text::kMazePrompt);
    for (int32_t i = 1; i <= n; ++i) {
      for (int32_t j = 1; j <= m; ++j) {
        reader_.ReadCell(maps[i][j]);
        if (reader_.failed()) RejectLine();
      }
    }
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
