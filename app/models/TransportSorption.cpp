// Decay, rate-limited exchange and dilution of the single-constituent mode.
#include "app/models/TransportSorption.h"

namespace models {

void sorbedHalfStep(const SingleSpeciesRates &p, int32_t NUMCOL, int32_t NUMROW,
                    Array2D<const double> C, Array3D<const double> from, Array3D<double> to) {
  for (int32_t l = 1; l <= p.NK; ++l) {
    const double a = (1 - p.F) * p.r(l) * p.KD * p.DT / 2;
    const double b = 1 + (p.LAMS2 + p.r(l)) * p.DT / 2;
    for (int32_t J = 1; J <= NUMROW; ++J)
      for (int32_t I = 1; I <= NUMCOL; ++I)
        to(I, J, l) = (from(I, J, l) + a * C(I, J)) / b;
  }
}

void updateDissolved(const SingleSpeciesRates &p, int32_t NUMCOL, int32_t NUMROW,
                     Array2D<const int32_t> INACT, Array2D<const double> RINFIL,
                     Array2D<const double> B, Array2D<const double> CINF,
                     Array3D<const double> SORB, Array2D<double> C) {
  const double exchange = (1 - p.F) * p.KD * p.RMEAN * p.RHOB / (2 * p.POR);
  const double decay = p.LAML / 2 + (p.RF - 1) * p.LAMS1 / 2;
  const double D0 = p.RF / p.DT + decay + exchange;
  const double N0 = p.RF / p.DT - decay - exchange;
  for (int32_t J = 1; J <= NUMROW; ++J)
    for (int32_t I = 1; I <= NUMCOL; ++I) {
      if (INACT(I, J) == 1)
        continue;
      const double q = RINFIL(I, J) / (2 * B(I, J) * p.POR);
      double released = 0;
      for (int32_t l = 1; l <= p.NK; ++l)
        released += p.r(l) * SORB(I, J, l);
      const double source =
          p.RHOB * released / (p.NK * p.POR) + CINF(I, J) * RINFIL(I, J) / (B(I, J) * p.POR);
      C(I, J) = (C(I, J) * (N0 - q) + source) / (D0 + q);
    }
}

void sorbedFullStep(const SingleSpeciesRates &p, int32_t NUMCOL, int32_t NUMROW,
                    Array2D<const int32_t> INACT, Array2D<const double> C, Array3D<double> SORB) {
  for (int32_t l = 1; l <= p.NK; ++l) {
    const double gain = p.r(l) * (1 - p.F) * p.KD * p.DT;
    const double keep = 1 + (p.LAMS2 + p.r(l)) * p.DT;
    for (int32_t J = 1; J <= NUMROW; ++J)
      for (int32_t I = 1; I <= NUMCOL; ++I)
        if (INACT(I, J) != 1)
          SORB(I, J, l) = (SORB(I, J, l) + gain * C(I, J)) / keep;
  }
}

} // namespace models
