// The program-wide state of one run: the maze, the move table and the search's progress.
// The dialogue fills it and the search reads and changes it; rows and columns count from 1.
#ifndef MAZE_SEARCH_STATE_H_
#define MAZE_SEARCH_STATE_H_

#include <cstdint>
#include <vector>

// A cell's position, row first; both count from 1.
struct Cell {
  int32_t row;
  int32_t column;
};

// The largest number of rows, and of columns, that the grid holds.
constexpr int32_t kMaxSide = 1000;

extern int32_t n;  // rows of the maze, as typed
extern int32_t m;  // columns of the maze, as typed
extern bool maps[kMaxSide + 1]
                [kMaxSide + 1];  // true: blocked or already entered; [0][*], [*][0] unused
extern const int32_t dx[4];      // row step of the moves right, left, up, down
extern const int32_t dy[4];      // column step of the same moves
extern std::vector<Cell> path;   // the search's current path, the start first
extern bool found;               // set once the search has reached the target
extern Cell start;   // where every search begins: (1, 1) unless the command line says otherwise
extern Cell target;  // where it ends: (n, m) unless the command line says otherwise; the
                     // dialogue sets both once it has read the size
extern uint64_t loop_steps;   // a wall follower that came back to where it had stood facing the
                              // same way: the steps it took; 0 otherwise
extern uint64_t loop_length;  // and the steps of the loop it walks

// Whether `a` and `b` are the same cell.
inline bool same_cell(const Cell& a, const Cell& b) {
  return a.row == b.row && a.column == b.column;
}

// Where a search begins and ends.
struct SearchEnds {
  Cell start;
  Cell target;
};

// Whether `ends` are the corners of a maze of `rows` x `columns`, where a maze text, which holds
// the cells alone, leaves them.
inline bool at_corners(const SearchEnds& ends, int32_t rows, int32_t columns) {
  return same_cell(ends.start, {1, 1}) && same_cell(ends.target, {rows, columns});
}

// Puts every variable above back to its value at program start, so a second maze can be run
// in the same process. Marks are cleared within the n x m cells of the last maze, where alone
// the dialogue and the searches set them.
void reset_state();

#endif  // MAZE_SEARCH_STATE_H_
