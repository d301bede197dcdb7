// SURFERINTERP. Node coordinates and interval bounds are built by repeated
// addition of the spacing, so a target exactly on a node finds that node.
// A target belongs to the first interval that holds it, both ends included;
// the bounds never decrease, so a binary search finds the same interval.
#include "app/models/SurferInterp.h"

#include "app/models/ElementWeights.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace models {
namespace {

std::vector<double> nodeCoordinates(double first, double last, int32_t n) {
  const double step = (last - first) / (n - 1);
  std::vector<double> nodes(n);
  nodes[0] = first;
  for (int k = 1; k < n; ++k)
    nodes[k] = nodes[k - 1] + step;
  return nodes;
}

// The first k (1-based) with nodes(k) <= v <= nodes(k + 1).
std::optional<int> findInterval(const std::vector<double> &nodes, double v) {
  auto upper = std::lower_bound(nodes.begin() + 1, nodes.end(), v);
  if (upper == nodes.end())
    return std::nullopt;
  const int k = static_cast<int>(upper - nodes.begin()); // 1-based lower node
  if (!(nodes[k - 1] <= v))
    return std::nullopt;
  return k;
}

// The three nodes around interval k: k-1, k, k+1, or 1, 2, 3 for the first.
std::array<int32_t, 3> stencil(int k) {
  const int first = k > 1 ? k - 1 : 1;
  return {first, first + 1, first + 2};
}

bool gridUsable(const SurferInterpArgs &a) {
  return a.NXS >= 3 && a.NYS >= 3 && a.XSMAX > a.XSMIN && a.YSMAX > a.YSMIN;
}

// The biquadratic value at (x, y), cut below ZCUT and above the blank
// value; 0 outside the grid.
double interpolateAt(const SurferInterpArgs &a, const std::vector<double> &xs,
                     const std::vector<double> &ys, double x, double y) {
  const std::optional<int> k = findInterval(xs, x), l = findInterval(ys, y);
  if (!k || !l)
    return 0;
  std::array<int32_t, 3> ic = stencil(*k), jr = stencil(*l);
  std::array<double, 9> w;
  std::array<int32_t, 9> in, jn;
  QUADWGT(Array1D<const int32_t>(ic.data(), 3), Array1D<const int32_t>(jr.data(), 3), x, y,
          Array1D<double>(w.data(), 9), Array1D<int32_t>(in.data(), 9),
          Array1D<int32_t>(jn.data(), 9), a.NXS, a.NYS, xs, ys);
  double v = 0;
  for (int m = 0; m < 9; ++m)
    v += w[m] * a.ZSURF(in[m], jn[m]);
  if (v < a.ZCUT)
    v = 0;
  if (v > kSurferBlank)
    v = 0;
  return v;
}

} // namespace

int32_t SURFERINTERP(SurferInterpArgs &a) {
  if (!gridUsable(a))
    return 0;
  const std::vector<double> xs = nodeCoordinates(a.XSMIN, a.XSMAX, a.NXS);
  const std::vector<double> ys = nodeCoordinates(a.YSMIN, a.YSMAX, a.NYS);
  for (int j = 1; j <= a.NYG; ++j)
    for (int i = 1; i <= a.NXG; ++i)
      a.ZG(i, j) = interpolateAt(a, xs, ys, a.XG(i), a.YG(j));
  return 1;
}

} // namespace models
