// Interpolation at the feet of the characteristics.
#include "app/models/TransportFeet.h"

#include "app/models/ElementWeights.h"
#include "app/models/TransportGrid.h"

#include <algorithm>
#include <array>

namespace models {
namespace {

// The bilinear interpolant of `field` in the cell of columns (i1, i1+1) and
// rows (j1, j1+1) at (x, y).
double bilinearIn(Array2D<const double> field, int32_t i1, int32_t j1, double x, double y,
                  int32_t NUMCOL, int32_t NUMROW, Array1D<const double> XC,
                  Array1D<const double> YC) {
  const std::array<int32_t, 2> ip{i1, i1 + 1}, jp{j1, j1 + 1};
  std::array<double, 4> w{};
  std::array<int32_t, 4> in{}, jn{};
  BILWGT(Array1D<const int32_t>(ip.data(), 2), Array1D<const int32_t>(jp.data(), 2), x, y,
         Array1D<double>(w.data(), 4), Array1D<int32_t>(in.data(), 4),
         Array1D<int32_t>(jn.data(), 4), NUMCOL, NUMROW, XC, YC);
  double sum = 0;
  for (int m = 0; m < 4; ++m)
    sum += w[m] * field(in[m], jn[m]);
  return sum;
}

// The biquadratic interpolant of `field` on the patch around node (IF, JF).
double biquadraticAt(Array2D<const double> field, int32_t IF, int32_t JF, double x, double y,
                     int32_t NUMCOL, int32_t NUMROW, Array1D<const double> XC,
                     Array1D<const double> YC) {
  const int32_t c = patchFirst(IF, NUMCOL), r = patchFirst(JF, NUMROW);
  const std::array<int32_t, 3> ic{c, c + 1, c + 2}, jr{r, r + 1, r + 2};
  std::array<double, 9> w{};
  std::array<int32_t, 9> in{}, jn{};
  QUADWGT(Array1D<const int32_t>(ic.data(), 3), Array1D<const int32_t>(jr.data(), 3), x, y,
          Array1D<double>(w.data(), 9), Array1D<int32_t>(in.data(), 9),
          Array1D<int32_t>(jn.data(), 9), NUMCOL, NUMROW, XC, YC);
  double sum = 0;
  for (int m = 0; m < 9; ++m)
    sum += w[m] * field(in[m], jn[m]);
  return sum;
}

// Whether the quadratic value q lies above or below all four nodes of the
// foot's cell (columns i1, i1+1; rows j1, j1+1). A foot exactly on a node
// line lies on the edge the two cells beside the line share, and both
// interpolants take their value from that line's nodes alone, so the test
// is against those two nodes: taking either neighbouring cell's far nodes
// would clip the field on one side of the line and not on the other, which
// skewed a plume towards higher rows where the flow follows a grid row.
bool overshootsCell(double q, Array2D<const double> C, int32_t i1, int32_t j1, bool onColumn,
                    int32_t IF, bool onRow, int32_t JF) {
  const int32_t ia = onColumn ? IF : i1, ib = onColumn ? IF : i1 + 1;
  const int32_t ja = onRow ? JF : j1, jb = onRow ? JF : j1 + 1;
  const std::array<double, 4> corner{C(ia, ja), C(ib, ja), C(ia, jb), C(ib, jb)};
  const bool above = std::all_of(corner.begin(), corner.end(), [&](double c) { return q > c; });
  const bool below = std::all_of(corner.begin(), corner.end(), [&](double c) { return q < c; });
  return above || below;
}

} // namespace

void concentrationsAtFeet(int32_t KINET, int32_t NDISS, int32_t NUMCOL, int32_t NUMROW,
                          bool firstStep, Array2D<const int32_t> INACT, Array1D<const double> XC,
                          Array1D<const double> YC, Array2D<const double> B,
                          const CharacteristicFeet &feet, Array3D<const double> COLD,
                          Array3D<double> CF1, Array3D<double> CF2, Array3D<double> BF) {
  for (int32_t k = 1; k <= NDISS; ++k) {
    const int32_t g = retardationGroup(KINET, k);
    const Array2D<const double> C = COLD.slice(k);
    for (int32_t J = 1; J <= NUMROW; ++J)
      for (int32_t I = 1; I <= NUMCOL; ++I) {
        if (INACT(I, J) == 1) {
          CF1(I, J, k) = CF2(I, J, k) = C(I, J);
          BF(I, J, g) = B(I, J);
          continue;
        }
        const int32_t IF = feet.column(I, J, g), JF = feet.row(I, J, g);
        const double x = feet.x(I, J, g), y = feet.y(I, J, g);
        const int32_t i1 = cellFirst(IF, NUMCOL, x, XC(IF), false);
        const int32_t j1 = cellFirst(JF, NUMROW, y, YC(JF), false);
        double CF = biquadraticAt(C, IF, JF, x, y, NUMCOL, NUMROW, XC, YC);
        if (overshootsCell(CF, C, i1, j1, x == XC(IF), IF, y == YC(JF), JF))
          CF = bilinearIn(C, i1, j1, x, y, NUMCOL, NUMROW, XC, YC);
        CF1(I, J, k) = CF2(I, J, k) = CF;
        if (firstStep)
          BF(I, J, g) = bilinearIn(B, i1, j1, x, y, NUMCOL, NUMROW, XC, YC);
      }
  }
}

} // namespace models
