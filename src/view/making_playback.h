// A maze's making as the animation and the GIF play it: cells not yet carved '#', carved '.',
// on a walk that has not yet joined the maze '+', the algorithm's head '@', outside the maze
// (which lies in a shape) ' '; the final frame is the maze, with its ends 'S' and 'T' where they
// are not the corners.
#ifndef MAZE_VIEW_MAKING_PLAYBACK_H_
#define MAZE_VIEW_MAKING_PLAYBACK_H_

#include <algorithm>
#include <cstdint>
#include <vector>

#include "generate/making_log.h"
#include "generate/maze_ends.h"
#include "generate/texture.h"
#include "view/animation.h"
#include "view/replay.h"
#include "view/status_lines.h"

class MakingPlayback final : public Replay {
 public:
  // `cells`: the maze made, `ends` its ends.
  MakingPlayback(const MakingLog& log, int32_t rows, int32_t columns,
                 const std::vector<uint8_t>& cells, const SearchEnds& ends)
      : log_(log),
        entries_(log.entries()),
        rows_(rows),
        columns_(columns),
        state_(log.initial()),
        before_(entries_.size()),
        open_(static_cast<uint64_t>(
            std::count(state_.begin(), state_.end(), MakingLog::kCarved))),
        outside_(outside_cells(rows, columns, cells)),
        ends_(ends),
        marked_(!at_corners(ends, rows, columns)) {}

  int32_t rows() const override { return rows_; }
  int32_t columns() const override { return columns_; }
  size_t done() const override { return done_; }
  size_t total() const override { return log_.steps(); }

  // Walks one step at a time from where it stands, so the cost grows with the distance. A step
  // beyond the end stops at the end.
  void Seek(size_t step) override {
    step = std::min(step, total());
    // Kept before anything moves: ForEachChanged reports the entries between here and the new
    // position_.
    seek_from_ = position_;
    while (done_ < step) Make();
    while (done_ > step) Undo();
  }

  // The head, or the cell changed last; the top-left cell before the first step.
  Cell current() const override {
    if (position_ == 0) return {1, 1};
    return cell_of(entries_[position_ - 1]);
  }

  char Symbol(int32_t row, int32_t column) const override {
    if (log_.headed() && !ended() && position_ > 0) {
      const Cell head = current();
      if (head.row == row && head.column == column) return '@';
    }
    if (marked_ && ended()) {
      if (same_cell(ends_.start, {row, column})) return 'S';
      if (same_cell(ends_.target, {row, column})) return 'T';
    }
    switch (state_[index(row, column)]) {
      case MakingLog::kCarved:
        return '.';
      case MakingLog::kWaiting:
        return '+';
      default:
        return !outside_.empty() && outside_[index(row, column)] ? ' ' : '#';
    }
  }

  // The cells of the entries that the last Seek made or undid.
  void ForEachChanged(size_t, size_t,
                      const std::function<void(const Cell&)>& changed) const override {
    // Seeking from position 5 to 8 or from 8 to 5 gives the same entries, 5 to 7. A cell with
    // several entries among them is reported once for each.
    const size_t from = std::min(seek_from_, position_), to = std::max(seek_from_, position_);
    for (size_t entry = from; entry < to; ++entry) changed(cell_of(entries_[entry]));
  }

  std::string StatusLine(const AnimationStatus& common, Charset charset) const override {
    AnimationStatus status = common;
    status.open = open_;
    return making_status_line(status, charset);
  }

  Text ended_text() const override { return Text::kMakingEnded; }

 private:
  // An entry's low bits number the cells from 0, row by row: with 10 columns, cell 23 is row 3,
  // column 4. index() is the reverse.
  Cell cell_of(uint32_t entry) const {
    const uint32_t cell = entry & MakingLog::kCellBits;
    return {static_cast<int32_t>(cell / static_cast<uint32_t>(columns_)) + 1,
            static_cast<int32_t>(cell % static_cast<uint32_t>(columns_)) + 1};
  }
  size_t index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row - 1) * static_cast<size_t>(columns_) +
           static_cast<size_t>(column - 1);
  }

  // Keeps open_ equal to the number of carved cells, so the status line needs no count over the
  // maze. Carving a carved cell takes one off and adds it again.
  void Apply(size_t entry, uint8_t state) {
    uint8_t& now = state_[entries_[entry] & MakingLog::kCellBits];
    if (now == MakingLog::kCarved) --open_;
    if (state == MakingLog::kCarved) ++open_;
    now = state;
  }
  void Make() {
    do {
      // The log holds only the new states, so the old one is saved here for Undo.
      before_[position_] = state_[entries_[position_] & MakingLog::kCellBits];
      Apply(position_, static_cast<uint8_t>(entries_[position_] >> MakingLog::kStateShift & 3));
    } while ((entries_[position_++] & MakingLog::kEndBit) == 0);
    ++done_;
  }
  // Goes through the entries in reverse, so that a cell changed twice in one step gets back its
  // first state. If entries 1 and 4 end steps, undoing from position 5 takes back 4, 3 and 2, then
  // stops as entry 1 ends the step before.
  void Undo() {
    do {
      --position_;
      Apply(position_, before_[position_]);
    } while (position_ > 0 && (entries_[position_ - 1] & MakingLog::kEndBit) == 0);
    --done_;
  }

  const MakingLog& log_;
  const std::vector<uint32_t>& entries_;
  int32_t rows_, columns_;
  std::vector<uint8_t> state_;
  std::vector<uint8_t> before_;  // each entry's cell's state before it
  uint64_t open_;
  std::vector<uint8_t> outside_;  // the final maze's outside cells; empty for none
  SearchEnds ends_;
  bool marked_;
  size_t done_ = 0, position_ = 0, seek_from_ = 0;
};

#endif  // MAZE_VIEW_MAKING_PLAYBACK_H_
