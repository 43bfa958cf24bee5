#include "scan/lattice_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Cluster {
  double centre, weight;
  bool outer = false;  // the shapes' first or last edge, a frame's where there is one
};

// The lines o + k p fitted by least squares to the clusters on them, taken from `anchor`
// outwards starting from the pitch `pitch`; in `*on_lines` the weight of those clusters.
LineSet fit_from(std::vector<Cluster> clusters, const Cluster& anchor, double pitch,
                 double* on_lines) {
  std::sort(clusters.begin(), clusters.end(), [&](const Cluster& a, const Cluster& b) {
    return std::abs(a.centre - anchor.centre) < std::abs(b.centre - anchor.centre);
  });
  LineSet lattice;
  lattice.pitch = pitch;
  lattice.phase = anchor.centre;
  double sw = 0, sk = 0, skk = 0, sc = 0, skc = 0;
  long lowest = 0, highest = 0;
  *on_lines = 0;
  for (const Cluster& cluster : clusters) {
    // k counts from the line through the anchor, which the fit moves but keeps as line 0.
    const long k = std::lround((cluster.centre - lattice.phase) / lattice.pitch);
    const double off = cluster.centre - lattice.phase - static_cast<double>(k) * lattice.pitch;
    if (std::abs(off) > std::max(0.75, 0.2 * lattice.pitch)) continue;
    const double w = cluster.weight, kk = static_cast<double>(k);
    if (!cluster.outer) *on_lines += w;
    sw += w;
    sk += w * kk;
    skk += w * kk * kk;
    sc += w * cluster.centre;
    skc += w * kk * cluster.centre;
    lowest = std::min(lowest, k);
    highest = std::max(highest, k);
    // Clusters a few lines apart, their places rounded to pixels, tell the pitch worse than the
    // estimate it started from: until they span six lines, only the phase is fitted.
    const double determinant = sw * skk - sk * sk;
    if (highest - lowest < 6 || determinant <= 0) {
      lattice.phase = (sc - lattice.pitch * sk) / sw;
      continue;
    }
    lattice.pitch = (sw * skc - sk * sc) / determinant;
    lattice.phase = (sc * skk - sk * skc) / determinant;
  }
  return lattice;
}

// The pitch within 0.9 pixels of `lag` (in steps of 0.009), divided by `part`, on which the
// clusters within a dozen lags of `anchor` lie best, their phases' weighted mean vector the
// longest (on lines `part` to the lag, the clusters between count too): where the
// edges' places are rounded to whole pixels, the nearest few alone would take the whole lag
// for the pitch (4 for 4.23: 0, 4, 8, 12, then 17 a pixel off).
double local_pitch(const std::vector<Cluster>& clusters, const Cluster& anchor, int lag, int part) {
  double best = static_cast<double>(lag) / part, longest = -1;
  for (int step = -100; step <= 100; ++step) {
    const double pitch = (lag + step * 0.009) / part;
    double along = 0, across = 0;
    for (const Cluster& cluster : clusters) {
      const double from = cluster.centre - anchor.centre;
      if (std::abs(from) > 12 * lag) continue;
      const double angle = kTwoPi * from / pitch;
      along += cluster.weight * std::cos(angle);
      across += cluster.weight * std::sin(angle);
    }
    const double length = std::hypot(along, across);
    if (length > longest) {
      longest = length;
      best = pitch;
    }
  }
  return best;
}

}  // namespace

std::optional<LineSet> fit_lattice(const EdgeProfile& profile, int lag) {
  const std::vector<double>& rising = profile.rising;
  if (lag == 0) return std::nullopt;
  std::vector<Cluster> clusters;
  const double top = *std::max_element(rising.begin(), rising.end());
  double total = 0;
  for (size_t x = 0; x < rising.size();) {
    if (rising[x] < top / 20) {
      ++x;
      continue;
    }
    double weight = 0, moment = 0;
    for (; x < rising.size() && rising[x] >= top / 20; ++x) {
      weight += rising[x];
      moment += rising[x] * static_cast<double>(x);
    }
    clusters.push_back({moment / weight, weight, moment / weight < 1.5});
    total += weight;
  }
  // The shapes' outer edges are a frame's where there is one, on no line: they help a fit but
  // count neither for lines nor against them (a frame had made lines a third apart hold more).
  if (clusters.size() > 1) clusters.back().outer = true;
  for (const Cluster& cluster : clusters) total -= cluster.outer ? cluster.weight : 0;
  std::vector<Cluster> strongest = clusters;
  std::sort(strongest.begin(), strongest.end(),
            [](const Cluster& a, const Cluster& b) { return a.weight > b.weight; });
  strongest.resize(std::min<size_t>(strongest.size(), 5));
  LineSet lattice;
  // The falling edges: where they lie between the lines (in `along`, `across`), and whether
  // they keep to it.
  double along = 0, across = 0;
  const auto falling_keep_to = [&](const LineSet& lines) {
    double total_falling = 0;
    along = across = 0;
    for (size_t x = 0; x + 2 < profile.falling.size(); ++x) {
      const double angle = kTwoPi * (static_cast<double>(x) - lines.phase) / lines.pitch;
      along += profile.falling[x] * std::cos(angle);
      across += profile.falling[x] * std::sin(angle);
      total_falling += profile.falling[x];
    }
    return total_falling > 0 && std::hypot(along, across) >= 0.6 * total_falling;
  };
  // Of the lags' parts whose lines hold three quarters of the edges and whose falling edges
  // keep to them, the finest that holds more than the coarser ones by a sixth (the edges on
  // the lines between): a coarser part whose lines held enough by chance is no pitch.
  bool found = false;
  double held = 0;
  for (int part = 1; part <= 3 && lag >= 3 * part; ++part) {
    double best = 0;
    LineSet fitted;
    for (const Cluster& anchor : strongest) {
      double on_lines = 0;
      const LineSet lines =
          fit_from(clusters, anchor, local_pitch(clusters, anchor, lag, part), &on_lines);
      if (on_lines > best && lines.pitch >= 3) {
        best = on_lines;
        fitted = lines;
      }
    }
    if (best < 0.75 * total || best == 0 || (found && best <= held * 7 / 6) ||
        !falling_keep_to(fitted)) {
      continue;
    }
    found = true;
    held = best;
    lattice = fitted;
  }
  if (!found) return std::nullopt;
  // Fitted again to every cluster on the lines found, all at once: the outward fit's early
  // clusters, rounded to pixels, leave the pitch a little off, which a maze of a hundred
  // blocks of 3 pixels turns into a block.
  std::vector<bool> left_out(clusters.size(), false);
  const auto off = [&](size_t i) {
    const double from = clusters[i].centre - lattice.phase;
    return std::abs(from - std::round(from / lattice.pitch) * lattice.pitch);
  };
  const auto on_line = [&](size_t i) {
    return !left_out[i] && off(i) <= std::max(0.6, 0.15 * lattice.pitch);
  };
  const LineSet outward = lattice;
  const auto fit_all = [&] {
    lattice = outward;
    for (int round = 0; round < 2; ++round) {
      double sw = 0, sk = 0, skk = 0, sc = 0, skc = 0;
      for (size_t i = 0; i < clusters.size(); ++i) {
        if (!on_line(i)) continue;
        const double w = clusters[i].weight, c = clusters[i].centre;
        const double k = std::round((c - lattice.phase) / lattice.pitch);
        sw += w, sk += w * k, skk += w * k * k, sc += w * c, skc += w * k * c;
      }
      const double determinant = sw * skk - sk * sk;
      if (determinant <= 0) break;
      const double pitch = (sw * skc - sk * sc) / determinant;
      if (pitch < 3) break;
      lattice.phase = (sc * skk - sk * skc) / determinant;
      lattice.pitch = pitch;
    }
  };
  // A frame a margin away has its edges on no line, yet one may lie near enough to one to be
  // fitted with them, and its weight (its whole length) pulls the pitch a fifth of a pixel a
  // block off, past the ink check's pixel. So the fit is made again without the outermost
  // cluster on the lines at either end, and both; the fit with the most clusters within a
  // twelfth of the pitch (a pixel at least) of their lines is kept, then the most weight there.
  fit_all();
  size_t first = clusters.size(), last = 0;
  for (size_t i = 0; i < clusters.size(); ++i) {
    if (on_line(i)) first = std::min(first, i), last = i;  // the clusters lie in order
  }
  LineSet best = lattice;
  double best_count = -1, best_weight = -1;
  for (int without = 0; without < 4 && first < last; ++without) {
    left_out[first] = (without & 1) != 0;
    left_out[last] = (without & 2) != 0;
    fit_all();
    double count = 0, weight = 0;
    for (size_t i = 0; i < clusters.size(); ++i) {
      if (off(i) <= std::max(1.0, lattice.pitch / 12)) ++count, weight += clusters[i].weight;
    }
    if (count > best_count || (count == best_count && weight > best_weight)) {
      best = lattice, best_count = count, best_weight = weight;
    }
  }
  lattice = best;
  falling_keep_to(lattice);  // its falling edges' place, in `along` and `across`
  lattice.dark = std::atan2(across, along) / kTwoPi * lattice.pitch;
  if (lattice.dark < 0) lattice.dark += lattice.pitch;
  lattice.phase += profile.origin;
  return lattice;
}
