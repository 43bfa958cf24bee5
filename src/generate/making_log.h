// How a maze was made, step by step, for the views that show the making (the animation, the
// GIF): each step a few cells that change state, and where the algorithm's head went.
#ifndef MAZE_GENERATE_MAKING_LOG_H_
#define MAZE_GENERATE_MAKING_LOG_H_

#include <cstddef>
#include <cstdint>
#include <vector>

class MakingLog {
 public:
  enum State : uint8_t {
    kUncarved,  // a wall, or not yet part of the maze
    kCarved,    // open
    kWaiting,   // on a walk that has not yet joined the maze (Wilson's)
  };

  // An entry: the cell in the low 20 bits (a maze has at most a million cells), its new state
  // above, whether the head is there after the step, whether the entry ends its step.
  static constexpr uint32_t kCellBits = 0xfffff;
  static constexpr int kStateShift = 20;
  static constexpr uint32_t kHeadBit = 1u << 22;
  static constexpr uint32_t kEndBit = 1u << 23;

  // Every cell's state before the first step; `headed`: the algorithm has a head, which each
  // step leaves on the cell of its last entry.
  void Begin(std::vector<uint8_t> states, bool headed) {
    initial_ = states;
    now_ = std::move(states);
    headed_ = headed;
  }

  // Gives `cell` the state `state` in the step being made; nothing when it has it already.
  void Set(size_t cell, State state) {
    if (now_[cell] == state) return;
    now_[cell] = state;
    entries_.push_back(static_cast<uint32_t>(cell) | static_cast<uint32_t>(state) << kStateShift);
  }

  // Ends the step being made with its head on `cell`.
  void Head(size_t cell) {
    entries_.push_back(static_cast<uint32_t>(cell) |
                       static_cast<uint32_t>(now_[cell]) << kStateShift | kHeadBit);
    EndStep();
  }

  // Ends the step being made, if it changed anything.
  void EndStep() {
    if (entries_.empty() || (entries_.back() & kEndBit) != 0) return;
    entries_.back() |= kEndBit;
    ++steps_;
  }

  bool headed() const { return headed_; }
  size_t steps() const { return steps_; }
  const std::vector<uint8_t>& initial() const { return initial_; }
  const std::vector<uint32_t>& entries() const { return entries_; }
  // Every cell's state after the steps so far.
  const std::vector<uint8_t>& now() const { return now_; }

 private:
  std::vector<uint8_t> initial_, now_;
  std::vector<uint32_t> entries_;
  size_t steps_ = 0;
  bool headed_ = false;
};

#endif  // MAZE_GENERATE_MAKING_LOG_H_
