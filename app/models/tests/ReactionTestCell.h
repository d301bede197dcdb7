// The grid that the per-cell reaction tests run one node of: 3 x 2 cells,
// node (2, 2) reacting, every other cell holding a marker value that no
// reaction may touch. It owns the arrays the reaction routines read and
// binds them into their argument lists.
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace modeltest {

class ReactionTestCell {
public:
  static constexpr int32_t kCols = 3, kRows = 2;
  static constexpr int32_t kNodeI = 2, kNodeJ = 2; // the node under test
  static constexpr double kElsewhere = -5;         // the other cells' values

  // Saturated thickness 10, no infiltration, the node's values 0.
  ReactionTestCell(int32_t ndiss, int32_t nsorb, int32_t nk)
      : classRates(nk, 0.0), ndiss_(ndiss), nsorb_(nsorb) {
    rinfil_.assign(kCols * kRows, 0.0);
    thick_.assign(kCols * kRows, 10.0);
    cnew_.assign(kCols * kRows * ndiss, kElsewhere);
    cinf_.assign(kCols * kRows * ndiss, 0.0);
    sorb_.assign(kCols * kRows * nsorb, kElsewhere);
    for (int32_t m = 1; m <= ndiss; ++m)
      C(m) = 0;
    for (int32_t s = 1; s <= nsorb; ++s)
      sorbed(s) = 0;
  }

  std::vector<double> classRates; // bound as alpha

  double &C(int32_t m) { return cnew_[index(m)]; }
  double &sorbed(int32_t field) { return sorb_[index(field)]; }
  double &Cin(int32_t m) { return cinf_[index(m)]; }
  void setInfiltration(double rate) { rinfil_[index(1)] = rate; }
  double infiltration() const { return rinfil_[index(1)]; }
  void fix(int32_t col, int32_t row, int32_t species, double value) {
    nbcx_.push_back(col);
    nbcy_.push_back(row);
    nbcvar_.push_back(species);
    cbc_.push_back(value);
  }

  // The node, the grid's arrays, the fixed points and the class rates.
  template <class Args>
  void bind(Args &a) {
    a.I = kNodeI;
    a.J = kNodeJ;
    a.NUMCOL = kCols;
    a.NUMROW = kRows;
    a.RINFIL = models::Array2D<const double>(rinfil_.data(), kCols, kRows);
    a.B = models::Array2D<const double>(thick_.data(), kCols, kRows);
    a.CNEW = models::Array3D<double>(cnew_.data(), kCols, kRows, ndiss_);
    a.CINF = models::Array3D<const double>(cinf_.data(), kCols, kRows, ndiss_);
    a.SORB = models::Array3D<double>(sorb_.data(), kCols, kRows, nsorb_);
    a.NBC = static_cast<int32_t>(cbc_.size());
    a.NBCMAX = a.NBC;
    a.NBCX = nbcx_;
    a.NBCY = nbcy_;
    a.NBCVAR = nbcvar_;
    a.CBC = cbc_;
    a.alpha = classRates;
  }

  // Every cell but the node keeps kElsewhere.
  void expectOtherCellsUntouched() const {
    const std::size_t node = static_cast<std::size_t>(index(1));
    for (std::size_t k = 0; k < cnew_.size(); ++k)
      if (k % (kCols * kRows) != node) {
        ASSERT_EQ(cnew_[k], kElsewhere) << "dissolved entry " << k;
      }
    for (std::size_t k = 0; k < sorb_.size(); ++k)
      if (k % (kCols * kRows) != node) {
        ASSERT_EQ(sorb_[k], kElsewhere) << "sorbed entry " << k;
      }
  }

private:
  static int32_t index(int32_t k) {
    return (kNodeI - 1) + (kNodeJ - 1) * kCols + (k - 1) * kCols * kRows;
  }

  int32_t ndiss_, nsorb_;
  std::vector<double> rinfil_, thick_, cnew_, cinf_, sorb_;
  std::vector<int32_t> nbcx_, nbcy_, nbcvar_;
  std::vector<double> cbc_;
};

} // namespace modeltest
