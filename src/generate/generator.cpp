#include "generate/generator.h"

#include <cstdint>
#include <string>

#include "generate/making_log.h"
#include "generate/random.h"
#include "generate/tree_makers.h"

namespace {

// The open field that recursive division starts from: every room and every wall between two
// rooms open; the posts where four walls meet, and the last row or column of an even size,
// blocked.
void open_field(int32_t rows, int32_t columns, std::vector<uint8_t>& cells) {
  const int32_t used_rows = rows - (rows % 2 == 0), used_columns = columns - (columns % 2 == 0);
  for (int32_t row = 0; row < used_rows; ++row) {
    for (int32_t column = 0; column < used_columns; ++column) {
      if (row % 2 == 0 || column % 2 == 0) cells[static_cast<size_t>(row) * columns + column] = 0;
    }
  }
}

// Opens each wall between two rooms in a line, which the tree left closed, with the chance
// `percent`. Only such walls: a pillar where four walls meet stays, so corridors stay one cell
// wide.
void open_loops(int32_t rows, int32_t columns, int percent, Random& random,
                std::vector<uint8_t>& cells) {
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const size_t at = static_cast<size_t>(row) * columns + column;
      // Between two rooms of the maze (a shape leaves some out).
      const bool between_columns = row % 2 == 0 && column % 2 == 1 && column + 1 < columns &&
                                   cells[at - 1] == 0 && cells[at + 1] == 0;
      const bool between_rows = row % 2 == 1 && column % 2 == 0 && row + 1 < rows &&
                                cells[at - columns] == 0 && cells[at + columns] == 0;
      uint8_t& cell = cells[at];
      if ((between_columns || between_rows) && cell != 0 &&
          random.Below(100) < static_cast<uint32_t>(percent)) {
        cell = 0;
      }
    }
  }
}

void make_tree(const MazeRecipe& recipe, const Lattice& lattice, Random& random,
               Carver& carver) {
  switch (recipe.algorithm) {
    case Algorithm::kWilson:
      return wilson(lattice, random, carver);
    case Algorithm::kAldousBroder:
      return aldous_broder(lattice, random, carver);
    case Algorithm::kBacktracker:
      return growing_tree(lattice, random, carver, 100, true);
    case Algorithm::kHuntAndKill:
      return hunt_and_kill(lattice, random, carver);
    case Algorithm::kKruskal:
      return kruskal(lattice, random, carver);
    case Algorithm::kPrim:
      return prim(lattice, random, carver);
    case Algorithm::kEller:
      return eller(lattice, random, carver);
    case Algorithm::kSidewinder:
      return sidewinder(lattice, random, carver);
    case Algorithm::kBinaryTree:
      return binary_tree(lattice, random, carver);
    case Algorithm::kGrowingTree:
      return growing_tree(lattice, random, carver, recipe.newest_percent, false);
    case Algorithm::kRecursiveDivision:
      return recursive_division(lattice, random, carver);
  }
}

struct AlgorithmName {
  Algorithm algorithm;
  const char* name;
};

const AlgorithmName kAlgorithmNames[] = {
    {Algorithm::kWilson, "wilson"},
    {Algorithm::kAldousBroder, "aldous-broder"},
    {Algorithm::kBacktracker, "backtracker"},
    {Algorithm::kHuntAndKill, "hunt-and-kill"},
    {Algorithm::kKruskal, "kruskal"},
    {Algorithm::kPrim, "prim"},
    {Algorithm::kEller, "eller"},
    {Algorithm::kSidewinder, "sidewinder"},
    {Algorithm::kBinaryTree, "binary-tree"},
    {Algorithm::kGrowingTree, "growing-tree"},
    {Algorithm::kRecursiveDivision, "recursive-division"},
};

}  // namespace

const char* algorithm_name(Algorithm algorithm) {
  for (const AlgorithmName& entry : kAlgorithmNames) {
    if (entry.algorithm == algorithm) return entry.name;
  }
  return "";
}

bool parse_algorithm(const std::string& text, MazeRecipe& recipe) {
  const size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  for (const AlgorithmName& entry : kAlgorithmNames) {
    if (name != entry.name) continue;
    int percent = 50;
    if (colon != std::string::npos) {
      // Only the growing tree takes a figure: a whole number from 0 to 100.
      const std::string figure = text.substr(colon + 1);
      if (entry.algorithm != Algorithm::kGrowingTree || figure.empty() || figure.size() > 3 ||
          figure.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(figure) > 100) {
        return false;
      }
      percent = std::stoi(figure);
    }
    recipe.algorithm = entry.algorithm;
    recipe.newest_percent = percent;
    return true;
  }
  return false;
}

bool takes_shape(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::kWilson:
    case Algorithm::kAldousBroder:
    case Algorithm::kBacktracker:
    case Algorithm::kHuntAndKill:
    case Algorithm::kKruskal:
    case Algorithm::kPrim:
    case Algorithm::kGrowingTree:
      return true;
    default:
      return false;
  }
}

ShapeRooms shape_rooms(int32_t rows, int32_t columns, const std::vector<uint8_t>& shape) {
  // The rooms a row at a time, each joined to the one on its left and the one above by
  // disjoint sets: one pass, no queue.
  const int32_t room_rows = (rows + 1) / 2, room_columns = (columns + 1) / 2;
  std::vector<int32_t> parent(static_cast<size_t>(room_rows) * room_columns, -1);
  const auto find = [&](int32_t room) {
    while (parent[room] != room) room = parent[room] = parent[parent[room]];
    return room;
  };
  ShapeRooms found;
  for (int32_t row = 0; row < room_rows; ++row) {
    for (int32_t column = 0; column < room_columns; ++column) {
      const int32_t room = row * room_columns + column;
      if (shape[static_cast<size_t>(2 * row) * columns + 2 * column] == 0) continue;
      parent[room] = room;
      ++found.rooms;
      ++found.parts;
      for (const int32_t other : {column > 0 ? room - 1 : -1, row > 0 ? room - room_columns : -1}) {
        if (other < 0 || parent[other] < 0) continue;
        const int32_t a = find(room), b = find(other);
        if (a != b) {
          parent[a] = b;
          --found.parts;
        }
      }
    }
  }
  return found;
}

bool has_head(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::kWilson:
    case Algorithm::kAldousBroder:
    case Algorithm::kBacktracker:
    case Algorithm::kHuntAndKill:
    case Algorithm::kGrowingTree:
      return true;
    default:
      return false;
  }
}

std::vector<uint8_t> generate_maze(const MazeRecipe& recipe, MakingLog* log) {
  const int32_t rows = recipe.rows, columns = recipe.columns;
  const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  Random random(recipe.seed);
  std::vector<uint8_t> cells(size, 1);
  if (recipe.kind == MazeKind::kWalls) {
    for (uint8_t& cell : cells) cell = random.Below(100) < static_cast<uint32_t>(recipe.percent);
  } else {
    if (recipe.algorithm == Algorithm::kRecursiveDivision) open_field(rows, columns, cells);
    if (log != nullptr) {
      std::vector<uint8_t> states(size);
      for (size_t i = 0; i < size; ++i) states[i] = cells[i] ? MakingLog::kUncarved : MakingLog::kCarved;
      log->Begin(std::move(states), has_head(recipe.algorithm));
    }
    Carver carver(cells, log);
    make_tree(recipe, Lattice(rows, columns, recipe.shape.get()), random, carver);
    // With an even number of rows or columns the last one holds no room, and the target
    // would be a wall: a spur of one or two cells joins it to the nearest room instead, a
    // dead end of the tree like any other. A shape's ends are its own rooms.
    const bool even_rows = rows % 2 == 0, even_columns = columns % 2 == 0;
    if (even_rows && even_columns && !recipe.shape) {
      cells[static_cast<size_t>(rows - 1) * columns - 1] = 0;
    }
    if (recipe.kind == MazeKind::kLoops) open_loops(rows, columns, recipe.percent, random, cells);
  }
  if (!recipe.shape) {
    cells.front() = 0;
    cells.back() = 0;
  }
  if (log != nullptr) {
    // The spur, the loops and the ends, as one last step.
    if (recipe.kind == MazeKind::kWalls) log->Begin(std::vector<uint8_t>(size, MakingLog::kUncarved), false);
    for (size_t i = 0; i < size; ++i) {
      log->Set(i, cells[i] ? MakingLog::kUncarved : MakingLog::kCarved);
    }
    log->EndStep();
  }
  return cells;
}
