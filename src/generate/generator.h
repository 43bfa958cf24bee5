// Random mazes, the same cells for the same recipe on every platform; maze_text.h writes them
// in the program's own input format.
#ifndef MAZE_GENERATE_GENERATOR_H_
#define MAZE_GENERATE_GENERATOR_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/cell_graph.h"

enum class MazeKind {
  kPerfect,  // a spanning tree of rooms: one simple path between any two open cells
  kLoops,    // a perfect maze with some walls between rooms opened, so that it has cycles
  kWalls,    // every cell blocked on its own; it may have no path
};

// The ways to make a perfect maze, each with a texture of its own.
enum class Algorithm {
  kWilson,             // loop-erased random walks: every spanning tree equally likely
  kAldousBroder,       // one random walk over the whole grid: every spanning tree equally likely
  kBacktracker,        // randomised depth first: long winding corridors, few dead ends
  kHuntAndKill,        // walks until stuck, then hunts row by row for a room to go on from
  kKruskal,            // random weights on the walls, the lightest that joins two trees first
  kPrim,               // the same weights, the lightest wall out of the one tree first
  kEller,              // row by row, joining sets of rooms
  kSidewinder,         // row by row, runs of rooms with one way up each
  kBinaryTree,         // each room opens up or left: open top row and left column
  kGrowingTree,        // the newest room of a list, or a random one
  kRecursiveDivision,  // walls added to an open field, each with one gap
};

// Every algorithm, in the order --help lists them.
constexpr Algorithm kAlgorithms[] = {
    Algorithm::kWilson,     Algorithm::kAldousBroder, Algorithm::kBacktracker,
    Algorithm::kHuntAndKill, Algorithm::kKruskal,     Algorithm::kPrim,
    Algorithm::kEller,      Algorithm::kSidewinder,   Algorithm::kBinaryTree,
    Algorithm::kGrowingTree, Algorithm::kRecursiveDivision};

struct MazeRecipe {
  int32_t rows = 0;     // 1 to 1000; a circle's rings
  int32_t columns = 0;  // 1 to 1000
  MazeKind kind = MazeKind::kPerfect;
  int percent = 0;  // kLoops: the chance that a wall between rooms opens; kWalls: that a cell is
                    // blocked; 0 to 100
  uint64_t seed = 0;
  Algorithm algorithm = Algorithm::kWilson;  // for kPerfect and kLoops
  int newest_percent = 50;  // kGrowingTree: the chance of taking the newest room, 0 to 100
  // The maze's shape: rows x columns cells, nonzero for those it may take; the rooms on the
  // others, and everything round them, stay blocked. None for the whole rectangle.
  std::shared_ptr<const std::vector<uint8_t>> shape = nullptr;
  GridKind grid = GridKind::kSquare;  // another grid's maze is a graph (see graph_makers.h)
};

class MakingLog;

// The cells of the maze that `recipe` describes, row by row, 1 for blocked. The start (1,1)
// and the target (rows, columns) are open, unless the recipe has a shape: then only its rooms
// and the walls between them, which must be one connected part of two rooms or more (see
// shape_rooms), and an algorithm that takes a shape. With `log`, each step of the making is recorded
// there, the last one leaving the cells returned.
std::vector<uint8_t> generate_maze(const MazeRecipe& recipe, MakingLog* log = nullptr);

// The algorithm's name on the command line ("wilson", "growing-tree").
const char* algorithm_name(Algorithm algorithm);

// Reads a name as the command line gives it, "growing-tree:P" too, into `recipe`; false for
// anything else.
bool parse_algorithm(const std::string& text, MazeRecipe& recipe);

// Whether the algorithm grows over any connected set of rooms, and so takes a shape; the
// others work by rows and columns.
bool takes_shape(Algorithm algorithm);

// The rooms of a shape (see MazeRecipe) for a maze of `rows` x `columns`, and how many parts they
// make, rooms side by side joined.
struct ShapeRooms {
  int64_t rooms = 0;
  int64_t parts = 0;
};
ShapeRooms shape_rooms(int32_t rows, int32_t columns, const std::vector<uint8_t>& shape);

// Whether the algorithm moves a head from room to room as it works; the others open walls here
// and there.
bool has_head(Algorithm algorithm);

#endif  // MAZE_GENERATE_GENERATOR_H_
