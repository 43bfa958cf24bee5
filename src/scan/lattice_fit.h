// The lines that a direction's edges lie on: a lattice o + k p fitted to the places where a
// picture's rows (or columns) step from light to dark, its pitch found to a fraction of a pixel.
#ifndef MAZE_SCAN_LATTICE_FIT_H_
#define MAZE_SCAN_LATTICE_FIT_H_

#include <cstdint>
#include <optional>
#include <vector>

// The lines, o + k p, that a direction's edges from light to dark lie on.
struct LineSet {
  double pitch = 0, phase = 0;
  double dark = 0;  // from a rising edge to the next falling one, modulo the pitch
};

// The edges across one direction of a box: at each place between two pixels (the first before
// the box's first pixel), how many lines across the box step from light to dark there
// (`rising`) and from dark to light (`falling`); the pixels outside the picture light.
struct EdgeProfile {
  std::vector<double> rising, falling;
  uint32_t origin;  // the place of rising[0]: the box's first pixel
};

// Fits the lines to the rising edges' clusters (runs of places with a twentieth of the most
// edges or more), from each of the strongest few outwards (one may be a frame's outer edge,
// off the lines), so that a pitch known to a pixel is made exact before it reaches far;
// clusters a fifth of the pitch off the lines are no part of them. Where under three quarters
// of the clusters' edges lie on lines of the autocorrelation's pitch, on lines a half or a
// third of it apart (the edges it paired were every other line's), where the falling edges
// too keep to one place between them. Nothing where none does.
std::optional<LineSet> fit_lattice(const EdgeProfile& profile, int lag);

#endif  // MAZE_SCAN_LATTICE_FIT_H_
