/*
 * Finds a maze's start and target from its cells' colours by trying three readings in turn: this
 * program's own mark colours, two small marks of distinct hues, then the tips of a path in one
 * colour. A later reading runs only where the earlier ones gave nothing. The first two fill
 * `start` and `target`, the last only `tip_start` and `tip_target`, so a caller can tell a mark
 * from a path's end.
 */
#include "scan/picture_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "formats/maze_file.h"

namespace {

bool shows(const std::array<double, 3>& rgb, const Rgb& colour) {
  const auto close = [](double a, uint8_t b) { return std::abs(a - b) <= 40; };
  return close(rgb[0], colour.red) && close(rgb[1], colour.green) && close(rgb[2], colour.blue);
}

// The strong colours people mark with, by hue; none for a pale or grey one.
enum class Hue { kNone, kRed, kYellow, kGreen, kCyan, kBlue, kMagenta };

// The hue's angle sorts the colour: (200, 180, 40) has a spread of 160 and an angle of 140 / 160 *
// 60 = 52.5, so yellow.
Hue hue_of(const std::array<double, 3>& rgb) {
  const double high = std::max({rgb[0], rgb[1], rgb[2]}), low = std::min({rgb[0], rgb[1], rgb[2]});
  if (high - low < 90) return Hue::kNone;
  const double chroma = high - low;
  double hue;
  // Adding 6 before the remainder keeps a red with more blue than green from going negative: (200,
  // 40, 80) gives 345, still red.
  if (high == rgb[0]) hue = std::fmod((rgb[1] - rgb[2]) / chroma + 6, 6);
  else if (high == rgb[1]) hue = (rgb[2] - rgb[0]) / chroma + 2;
  else hue = (rgb[0] - rgb[1]) / chroma + 4;
  hue *= 60;
  if (hue < 20 || hue >= 330) return Hue::kRed;
  if (hue < 75) return Hue::kYellow;
  if (hue < 165) return Hue::kGreen;
  if (hue < 200) return Hue::kCyan;
  if (hue < 260) return Hue::kBlue;
  return Hue::kMagenta;
}

// Compares distance along the diagonal; on a tie, as (0, 3) with (2, 1), the upper row wins.
bool nearer_top_left(const Cell& a, const Cell& b) {
  return a.row + a.column != b.row + b.column ? a.row + a.column < b.row + b.column
                                              : a.row < b.row;
}

}  // namespace

MarkedEnds ends_of_marks(const std::vector<CellColour>& cells, int32_t step) {
  MarkedEnds ends;
  std::vector<Cell> starts, targets;
  for (const CellColour& cell : cells) {
    if (shows(cell.rgb, kStartMarkColour)) starts.push_back(cell.cell);
    if (shows(cell.rgb, kTargetMarkColour)) targets.push_back(cell.cell);
  }
  // Two or more cells of one mark colour are ambiguous, so that end stays empty.
  if (starts.size() == 1) ends.start = starts[0];
  if (targets.size() == 1) ends.target = targets[0];
  if (ends.start || ends.target) return ends;
  // The cells of each strong colour, in reading order; this program's own colours of a search
  // (its path, the cells it entered) mark no ends of another's.
  std::map<Hue, std::vector<Cell>> by_hue;
  for (const CellColour& cell : cells) {
    if (shows(cell.rgb, kPathMarkColour) || shows(cell.rgb, kEnteredColour)) return ends;
    const Hue hue = hue_of(cell.rgb);
    if (hue != Hue::kNone) by_hue[hue].push_back(cell.cell);
  }
  std::vector<std::pair<Hue, Cell>> marks;
  std::vector<Hue> large;
  for (const auto& [hue, marked] : by_hue) {
    // A mark of two cells is represented by the first of them in the order of `cells`.
    if (marked.size() <= 2) marks.push_back({hue, marked[0]});
    else large.push_back(hue);
  }
  if (marks.size() == 2) {
    const auto starts_here = [](Hue hue) { return hue == Hue::kGreen || hue == Hue::kYellow; };
    const auto ends_here = [](Hue hue) { return hue == Hue::kRed || hue == Hue::kBlue; };
    // Position decides unless both hues have a role: red at (0, 0) and green at (9, 9) start at
    // the green, but green with yellow goes by position.
    bool first_starts = nearer_top_left(marks[0].second, marks[1].second);
    if (starts_here(marks[0].first) && ends_here(marks[1].first)) first_starts = true;
    if (starts_here(marks[1].first) && ends_here(marks[0].first)) first_starts = false;
    ends.start = first_starts ? marks[0].second : marks[1].second;
    ends.target = first_starts ? marks[1].second : marks[0].second;
    return ends;
  }
  if (!marks.empty() || large.size() != 1) return ends;
  // A solution drawn in one colour: its two ends have one neighbour of it each.
  const std::vector<Cell>& path = by_hue[large[0]];
  std::set<std::pair<int32_t, int32_t>> on_path;
  for (const Cell& cell : path) on_path.insert({cell.row, cell.column});
  std::vector<Cell> tips;
  for (const Cell& cell : path) {
    int neighbours = 0;
    for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
      // Neighbours lie `step` apart: with 2, cell (1, 1) looks at (1, 3), not (1, 2).
      neighbours += static_cast<int>(on_path.count({cell.row + dr * step, cell.column + dc * step}));
    }
    if (neighbours == 1) tips.push_back(cell);
  }
  // A closed loop has no tips and a branching path may have more than two, so neither gives ends.
  if (tips.size() != 2) return ends;
  const bool first_starts = nearer_top_left(tips[0], tips[1]);
  ends.tip_start = first_starts ? tips[0] : tips[1];
  ends.tip_target = first_starts ? tips[1] : tips[0];
  return ends;
}
