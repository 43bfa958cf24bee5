// The search's state after some of its moves, for the views that show the search move by move
// (the animation, the GIF): moves made and undone, and each cell's symbol at any point.
#ifndef MAZE_VIEW_PLAYBACK_H_
#define MAZE_VIEW_PLAYBACK_H_

#include <algorithm>
#include <cstdint>
#include <vector>

#include "search/move_log.h"
#include "search/search_kind.h"
#include "view/cell_classes.h"
#include "view/drawing.h"
#include "view/replay.h"
#include "view/status_lines.h"

// The search's state after some of its moves, which go forwards and backwards: each move is
// undone by the byte it recorded when it was made, the state its cell had before. A walker's
// step that cuts the path back keeps the cells it cut until it is undone.
class Playback final : public Replay {
 public:
  Playback(const MoveLog& moves, const CellGrid& final_cells, SearchKind search)
      : moves_(moves),
        final_(final_cells),
        search_(search),
        expands_(expands_cells(search)),
        walks_(walks(search)),
        start_(final_cells.start),
        state_(final_cells.cells.size(), kNotEntered),
        before_(moves.size()) {
    state_[final_cells.index(start_.row, start_.column)] = expands_ ? kInList : kOnPath;
    if (!expands_) path_.push_back(start_);
    if (walks_) cut_counts_.resize(moves.size());
  }

  int32_t rows() const override { return final_.rows; }
  int32_t columns() const override { return final_.columns; }
  size_t done() const override { return done_; }
  size_t total() const override { return moves_.size(); }
  uint64_t entered() const { return entered_; }
  uint64_t expanded() const { return expanded_; }
  uint64_t path_cells() const {
    if (ended())
      return static_cast<uint64_t>(
          std::count(final_.cells.begin(), final_.cells.end(), CellClass::kPath));
    return expands_ ? 0 : path_.size();
  }
  // A walker where it stands; a dead end as it is filled; depth first the end of the path (the
  // start once it has been left too); otherwise the cell expanded last, at most five moves back
  // (an expansion reaches at most four cells).
  Cell current() const override {
    if (walks_) return done_ > 0 ? moves_[done_ - 1].cell : start_;
    if (!expands_) {
      if (done_ > 0 && moves_[done_ - 1].kind == Move::kFilled) return moves_[done_ - 1].cell;
      return path_.empty() ? start_ : path_.back();
    }
    for (size_t move = done_; move-- > 0;) {
      if (moves_[move].kind == Move::kExpanded) return moves_[move].cell;
    }
    return start_;
  }

  void Seek(size_t move) override {
    move = std::min(move, total());
    while (done_ < move) Make();
    while (done_ > move) Undo();
  }

  // The character of a cell: in the final frame the drawing's, else the state's. A walker
  // shows the way it faces.
  char Symbol(int32_t row, int32_t column) const override {
    if (ended()) return drawn_symbol(final_, row, column);
    const CellClass cell = final_.at(row, column);
    const Cell now = current();
    if (row == now.row && column == now.column) {
      if (!walks_) return '@';
      return kHeadings[done_ > 0 ? moves_[done_ - 1].heading : 0];
    }
    // The marks stay over the search's states, as the final frame shows them.
    if (final_.marked) {
      if (same_cell(start_, {row, column})) return 'S';
      if (same_cell(final_.target, {row, column})) return 'T';
    }
    switch (state_[final_.index(row, column)]) {
      case kOnPath:
        return '*';
      case kInList:
        return '+';
      case kDone:
        return 'o';
      default:
        return cell == CellClass::kBlocked ? '#' : cell == CellClass::kOutside ? ' ' : '.';
    }
  }

  // Each move changes its own cell, and a walker's step that cuts the path back the cells it
  // cut: those of moves made, which `to` must not pass.
  void ForEachChanged(size_t from, size_t to,
                      const std::function<void(const Cell&)>& changed) const override {
    for (size_t move = from; move < to; ++move) changed(moves_[move].cell);
    if (!walks_) return;
    size_t end = cut_cells_.size();
    for (size_t move = to; move < done_; ++move) end -= cut_counts_[move];
    size_t begin = end;
    for (size_t move = from; move < to; ++move) begin -= cut_counts_[move];
    for (size_t cut = begin; cut < end; ++cut) changed(cut_cells_[cut]);
  }

  std::string StatusLine(const AnimationStatus& common, Charset charset) const override {
    AnimationStatus status = common;
    status.path_cells = path_cells();
    status.entered = entered();
    status.expanded = expanded();
    return animation_status_line(status, search_, charset);
  }

  Text ended_text() const override { return Text::kAnimationEnded; }

 private:
  // kDone: left for good (depth first, a walker), expanded, or filled.
  enum : uint8_t { kNotEntered, kOnPath, kInList, kDone };
  // A walker's symbol facing each move: right, left, up, down.
  static constexpr char kHeadings[4] = {'>', '<', '^', 'v'};

  void Make() {
    const Move move = moves_[done_];
    uint8_t& state = state_[final_.index(move.cell.row, move.cell.column)];
    before_[done_] = state;
    switch (move.kind) {
      case Move::kEntered:
        ++entered_;
        state = expands_ ? kInList : kOnPath;
        if (!expands_) path_.push_back(move.cell);
        break;
      case Move::kLeft:
        state = kDone;
        path_.pop_back();
        break;
      case Move::kExpanded:
        ++expanded_;
        state = kDone;
        break;
      case Move::kWalked:
        if (state == kNotEntered) ++entered_;
        if (state == kOnPath) {
          // Back on the path: the cells after this one leave it.
          uint32_t count = 0;
          for (; !same_cell(path_.back(), move.cell); ++count) {
            cut_cells_.push_back(path_.back());
            state_[final_.index(path_.back().row, path_.back().column)] = kDone;
            path_.pop_back();
          }
          cut_counts_[done_] = count;
        } else {
          state = kOnPath;
          path_.push_back(move.cell);
        }
        break;
      case Move::kPassed:
        break;
      case Move::kFilled:
        ++expanded_;
        state = kDone;
        break;
    }
    ++done_;
  }

  void Undo() {
    --done_;
    const Move move = moves_[done_];
    const uint8_t before = before_[done_];
    state_[final_.index(move.cell.row, move.cell.column)] = before;
    switch (move.kind) {
      case Move::kEntered:
        --entered_;
        if (!expands_) path_.pop_back();
        break;
      case Move::kLeft:
        path_.push_back(move.cell);
        break;
      case Move::kExpanded:
      case Move::kFilled:
        --expanded_;
        break;
      case Move::kWalked:
        if (before == kNotEntered) --entered_;
        if (before == kOnPath) {
          for (uint32_t count = cut_counts_[done_]; count > 0; --count) {
            const Cell cut = cut_cells_.back();
            cut_cells_.pop_back();
            state_[final_.index(cut.row, cut.column)] = kOnPath;
            path_.push_back(cut);
          }
        } else {
          path_.pop_back();
        }
        break;
      case Move::kPassed:
        break;
    }
  }

  const MoveLog& moves_;
  const CellGrid& final_;
  SearchKind search_;
  bool expands_;
  bool walks_;
  Cell start_;
  std::vector<uint8_t> state_;
  std::vector<uint8_t> before_;  // the state of each move's cell before the move
  std::vector<Cell> path_;       // depth first and a walker's: the current path, the start first
  std::vector<uint32_t> cut_counts_;  // a walker's: the cells each step cut from the path
  std::vector<Cell> cut_cells_;  // the cells cut by the steps made, the last step's last
  size_t done_ = 0;
  uint64_t entered_ = 1;
  uint64_t expanded_ = 0;  // cells expanded, or filled
};

#endif  // MAZE_VIEW_PLAYBACK_H_
