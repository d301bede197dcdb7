// RIVBAK: linear interpolation of two end values along a polyline.
#include "app/models/RiverInterp.h"

#include <cmath>

namespace models {
namespace {

double segmentLength(Array1D<const double> x, Array1D<const double> y, int i) {
  const double dx = x(i + 1) - x(i), dy = y(i + 1) - y(i);
  return std::sqrt(dx * dx + dy * dy);
}

} // namespace

void RIVBAK(int32_t &IFLAG, Array1D<const double> XRIV, Array1D<const double> YRIV, int32_t NPTS,
            double QA1, double QA2, double QB1, double QB2, Array1D<double> QA,
            Array1D<double> QB) {
  double total = 0;
  for (int i = 1; i < NPTS; ++i)
    total += segmentLength(XRIV, YRIV, i);
  // A single point ends here too, since the loop adds no segment; the divisions by total below
  // never meet zero.
  if (total == 0) {
    IFLAG = 0;
    return;
  }
  QA(1) = QA1;
  QA(NPTS) = QA2;
  QB(1) = QB1;
  QB(NPTS) = QB2;
  double travelled = 0;
  for (int i = 2; i < NPTS; ++i) {
    // Length up to point i. With points at distances 0, 3 and 10, QA1 = 2 and QA2 = 12, the middle
    // point gets 2 + 10 * 3 / 10 = 5.
    travelled += segmentLength(XRIV, YRIV, i - 1);
    QA(i) = QA1 + (QA2 - QA1) * travelled / total;
    QB(i) = QB1 + (QB2 - QB1) * travelled / total;
  }
}

} // namespace models
