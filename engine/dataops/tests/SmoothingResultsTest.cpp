// Smoothing must give the same bits however its grid metric is computed.
// Each case below smooths a field over an ordered zone (lines, IJ and IJK
// grids, straight, bent, with a collapsed line of points, folded over, in
// float or double) with every boundary condition; the results are held
// against smoothing-results.txt. ZYN_UPDATE_REFERENCE=1 rewrites that file
// from the code under test.
#include "engine/dataops/Smoothing.h"

#include "GridFixture.h"
#include "StoredCases.h"
#include "engine/base/PercentDone.h"
#include "engine/dataops/DataOpsServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace smoothingresults {

using gridtest::GridFixture;
using gridtest::PointFn;

// One zone to build and smooth. Vars holds one function per variable, in variable order: the
// coordinates come first, two in the 2D cases and three in the 3D ones, then the field.
struct Case {
  const char *Name;
  FrameMode_e Mode;
  int32_t IMax, JMax, KMax;
  std::vector<PointFn> Vars; // the last one is smoothed
  int32_t Passes;
  double Weight;
  FieldDataType_e Type = FieldDataType_Double;
};

// No term is linear across the grid, so smoothing has something to change. The modulus adds steps
// of 0.2 from 0 to 0.8: at (1, 0, 0) 7 % 5 = 2 gives 0.4, at (1, 1, 0) 10 % 5 = 0 gives nothing.
double Bumpy(int32_t i, int32_t j, int32_t k) {
  return std::sin(0.9 * i) * std::cos(0.6 * j) + 0.3 * k * k + ((i * 7 + j * 3 + k) % 5) * 0.2;
}

// Names must stay unique: together with the boundary name they key the stored results, and two
// cases under one key would have their lines run together when the file is read.
const std::vector<Case> &Cases() {
  static const std::vector<Case> cases = {
      {"line, uneven spacing",
       Frame_TwoD,
       11,
       1,
       1,
       {[](int32_t i, int32_t, int32_t) { return i + 0.2 * i * i; },
        [](int32_t i, int32_t, int32_t) { return std::sin(0.5 * i); }, Bumpy},
       4,
       0.7},
      {"line along Y, repeated points",
       Frame_TwoD,
       9,
       1,
       1,
       {[](int32_t, int32_t, int32_t) { return 0.0; },
        [](int32_t i, int32_t, int32_t) { return i < 4 ? 0.5 * i : 0.5 * (i - 1); }, Bumpy},
       3,
       1.0},
      {"straight IJ grid",
       Frame_TwoD,
       9,
       7,
       1,
       {[](int32_t i, int32_t, int32_t) { return 0.5 * i; },
        [](int32_t, int32_t j, int32_t) { return 0.3 * j; }, Bumpy},
       3,
       1.0},
      {"bent IJ grid",
       Frame_TwoD,
       10,
       8,
       1,
       {[](int32_t i, int32_t j, int32_t) { return i + 0.3 * j + 0.04 * j * j; },
        [](int32_t i, int32_t j, int32_t) { return 0.8 * j - 0.15 * i + 0.02 * i * j; }, Bumpy},
       5,
       0.6},
      {"IJ grid with a collapsed line and a fold",
       Frame_TwoD,
       9,
       6,
       1,
       {[](int32_t i, int32_t, int32_t) {
          // x runs 0, 1, 2, then 2, 2.1, 2.2, then 1, 0, -1: the columns i = 2 and i = 3 share
          // their x, and from i = 6 the grid turns back over itself.
          return i < 3 ? double(i) : i < 6 ? 2.0 + 0.1 * (i - 3) : 7.0 - i;
        },
        [](int32_t i, int32_t j, int32_t) { return j + 0.1 * i; }, Bumpy},
       3,
       0.8},
      {"bent IJ grid in float",
       Frame_TwoD,
       8,
       7,
       1,
       {[](int32_t i, int32_t j, int32_t) { return i + 0.2 * j; },
        [](int32_t i, int32_t j, int32_t) { return j - 0.1 * i * i; }, Bumpy},
       4,
       1.3,
       FieldDataType_Float},
      {"bent IJ grid two points wide",
       Frame_TwoD,
       2,
       6,
       1,
       {[](int32_t i, int32_t j, int32_t) { return i + 0.3 * j; },
        [](int32_t i, int32_t j, int32_t) { return j - 0.2 * i * j; }, Bumpy},
       3,
       0.7},
      {"IJ surface in 3D",
       Frame_ThreeD,
       8,
       6,
       1,
       {[](int32_t i, int32_t j, int32_t) { return i + 0.1 * j; },
        [](int32_t, int32_t j, int32_t) { return 0.7 * j; },
        [](int32_t i, int32_t j, int32_t) { return 0.2 * i * j; }, Bumpy},
       3,
       0.9},
      {"bent IJK grid",
       Frame_ThreeD,
       6,
       5,
       5,
       {[](int32_t i, int32_t j, int32_t k) { return i + 0.2 * j + 0.05 * k * k; },
        [](int32_t i, int32_t j, int32_t k) { return j - 0.1 * i + 0.1 * k; },
        [](int32_t i, int32_t j, int32_t k) { return 0.8 * k + 0.03 * i * j; }, Bumpy},
       3,
       0.75},
  };
  return cases;
}

// Indexed by the same 0 to 2 that the test passes on as the boundary condition. A changed text
// changes the case key, which is then not found in the stored file.
const char *const BoundaryNames[] = {"fixed", "zero gradient", "zero second derivative"};

// Hexadecimal floating point writes a double without rounding, so two finite results that differ
// in their last bit, or only in the sign of zero, differ as text too.
std::string Hex(double V) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", V);
  return text;
}

class SmoothingResultsTest : public GridFixture {
protected:
  void TearDown() override {
    ResetPercentDone();
    ResetDataOpsHostServices();
    GridFixture::TearDown();
  }

  // Calls SetUp and TearDown itself, on top of the calls googletest makes around the test body, so
  // that each case gets its own round of both within the one test.
  std::vector<std::string> Run(const Case &C, int32_t Boundary) {
    SetUp();
    Build(C.Mode, C.IMax, C.JMax, C.KMax, C.Vars, C.Type);
    const int32_t var = int32_t(C.Vars.size()) - 1;
    std::vector<std::string> out;
    out.push_back(SmoothZoneVariable(0, var, C.Passes, C.Weight, Boundary) ? "ok" : "failed");
    for (double v : ValuesOf(var))
      out.push_back(Hex(v));
    TearDown();
    Messages.Boxes.clear();
    return out;
  }
};

TEST_F(SmoothingResultsTest, ResultsMatchTheStoredBits) {
  storedcases::CaseLines got;
  for (const Case &c : Cases())
    for (int32_t b = 0; b < 3; ++b)
      got.emplace_back(std::string(c.Name) + ", " + BoundaryNames[b], Run(c, b));
  storedcases::ExpectStoredCases("smoothing-results.txt", got);
}

} // namespace smoothingresults
