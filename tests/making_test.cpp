// A maze's making played back: every frame, reached forwards, backwards or by a jump, against
// the log's states replayed plainly; the final frame is the maze; the cells that a seek says it
// changed are all that changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "generate/generator.h"
#include "generate/making_log.h"
#include "view/making_playback.h"

namespace {

using Frame = std::vector<std::string>;

// Symbol takes rows and columns counted from 1, while the strings built here count from 0: the
// symbol of cell (1, 1) ends up in frame[0][0].
Frame frame_of(const Replay& replay) {
  Frame frame;
  for (int32_t row = 1; row <= replay.rows(); ++row) {
    std::string line;
    for (int32_t column = 1; column <= replay.columns(); ++column) {
      line += replay.Symbol(row, column);
    }
    frame.push_back(line);
  }
  return frame;
}

// The frames plainly: the states after each step, the head on the cell of the step's last
// entry but in the final frame.
std::vector<Frame> expected_frames(const MakingLog& log, int rows, int columns) {
  std::vector<Frame> frames;
  std::vector<uint8_t> now = log.initial();
  // Draws the states as they stand in now, which holds the cells row by row: with 12 columns, cell
  // 14 is frame[1][2]. A head of -1 matches no cell, so the frame has no '@'.
  const auto add = [&](int head) {
    Frame frame(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '#'));
    for (int cell = 0; cell < rows * columns; ++cell) {
      char& symbol = frame[cell / columns][cell % columns];
      symbol = now[cell] == MakingLog::kCarved ? '.' : now[cell] == MakingLog::kWaiting ? '+' : '#';
      if (cell == head) symbol = '@';
    }
    frames.push_back(frame);
  };
  // The frame before any step, which is why there is one frame more than there are steps.
  add(-1);
  size_t step = 0;
  for (const uint32_t entry : log.entries()) {
    // An entry packs a cell in its low bits and that cell's new state in two bits from kStateShift
    // up; the shift binds before the mask, and the 3 drops the bits above the state.
    now[entry & MakingLog::kCellBits] = static_cast<uint8_t>(entry >> MakingLog::kStateShift & 3);
    // Entries without the end bit only gather in now, so a step that changes several cells gives a
    // single frame.
    if (entry & MakingLog::kEndBit) {
      ++step;
      const bool last = step == log.steps();
      add(log.headed() && !last ? static_cast<int>(entry & MakingLog::kCellBits) : -1);
    }
  }
  return frames;
}

TEST(Making, FramesAlikeForwardsBackwardsAndByJumps) {
  // A fixed seed, so that a failing jump comes up again on the next run.
  std::mt19937 random(8);
  for (const Algorithm algorithm : kAlgorithms) {
    for (const auto& [rows, columns] : {std::pair{1, 1}, {9, 12}, {15, 17}}) {
      const std::string name = std::string(algorithm_name(algorithm)) + " " + std::to_string(rows) +
                               "x" + std::to_string(columns);
      MazeRecipe recipe = {rows, columns, MazeKind::kLoops, 20, 77};
      recipe.algorithm = algorithm;
      MakingLog log;
      const std::vector<uint8_t> cells = generate_maze(recipe, &log);
      const std::vector<Frame> expected = expected_frames(log, rows, columns);
      MakingPlayback playback(log, rows, columns, cells, SearchEnds{{1, 1}, {rows, columns}});
      // Guards the indexing below: expected[step] is read for each step from 0 to total().
      ASSERT_EQ(playback.total() + 1, expected.size()) << name;
      // The final frame is the maze.
      Frame maze;
      for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
          line += cells[static_cast<size_t>(row) * columns + column] ? '#' : '.';
        }
        maze.push_back(line);
      }
      // Checks the log alone, replayed by hand, before the playback is compared with it.
      EXPECT_EQ(expected.back(), maze) << name;
      for (size_t step = 0; step <= playback.total(); ++step) {
        playback.Seek(step);
        ASSERT_EQ(frame_of(playback), expected[step]) << name << ", forwards to " << step;
      }
      // The test comes before the decrement, so the unsigned step never wraps inside the body:
      // with a total of 2 it runs for 2, 1 and 0.
      for (size_t step = playback.total() + 1; step-- > 0;) {
        playback.Seek(step);
        ASSERT_EQ(frame_of(playback), expected[step]) << name << ", backwards to " << step;
      }
      // Both bounds can be drawn, so a jump may reach the first or the final frame, or stay where
      // it is.
      std::uniform_int_distribution<size_t> any(0, playback.total());
      for (int jump = 0; jump < 40; ++jump) {
        const Frame before = frame_of(playback);
        const Cell was_current = playback.current();
        const size_t from = playback.done(), to = any(random);
        playback.Seek(to);
        const Frame after = frame_of(playback);
        ASSERT_EQ(after, expected[to]) << name << ", from " << from << " to " << to;
        // What changed is among the cells the seek names and the current cell before and after.
        std::set<std::pair<int32_t, int32_t>> named = {{was_current.row, was_current.column},
                                                       {playback.current().row,
                                                        playback.current().column}};
        // from may be greater than to, so backward jumps are checked too. A cell named without
        // having changed passes; only a change left unnamed fails.
        playback.ForEachChanged(from, to, [&](const Cell& cell) {
          named.insert({cell.row, cell.column});
        });
        for (int row = 0; row < rows; ++row) {
          for (int column = 0; column < columns; ++column) {
            if (before[row][column] != after[row][column]) {
              EXPECT_TRUE(named.count({row + 1, column + 1}))
                  << name << ": " << row + 1 << "," << column + 1 << " changed unnamed";
            }
          }
        }
      }
      // The status line counts the open cells, the head's own among them.
      std::vector<uint8_t> now = log.initial();
      size_t step = 0;
      // entry counts the entries already applied to now. The bound is inclusive so that the state
      // after the last entry is checked as well.
      for (size_t entry = 0; entry <= log.entries().size(); ++entry) {
        if (entry == 0 || (log.entries()[entry - 1] & MakingLog::kEndBit)) {
          // The first pass seeks step 0 with the initial states; after the increment, step - 1 is
          // the step shown, as the failure message has it.
          playback.Seek(step++);
          const size_t open = static_cast<size_t>(std::count(now.begin(), now.end(), MakingLog::kCarved));
          AnimationStatus status = {};
          status.whole = true;
          const std::string line = playback.StatusLine(status, Charset::kUtf8);
          EXPECT_NE(line.find("开通 " + std::to_string(open) + " 格"), std::string::npos)
              << name << ", after " << step - 1 << ": " << line;
        }
        if (entry < log.entries().size()) {
          const uint32_t bits = log.entries()[entry];
          now[bits & MakingLog::kCellBits] = static_cast<uint8_t>(bits >> MakingLog::kStateShift & 3);
        }
      }
    }
  }
}

}  // namespace
