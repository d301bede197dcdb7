// Derivatives as the equations meet them: a zone that has none and a folded
// cell, each through the alteration, which reports and leaves the data set
// as it was.
#include "EquationFixture.h"

#include <string>

namespace {

using namespace eqntest;

class DerivativeEquationTest : public EquationFixture {
protected:
  // X from Xs along I, Y = J, A = X*X, B = 0.
  void DefineGrid(std::vector<double> Xs) {
    DefineVars(
        {{"X", FieldDataType_Double, [Xs](int32_t I, int32_t, int32_t) { return Xs[I]; }},
         {"Y", FieldDataType_Double, [](int32_t, int32_t J, int32_t) { return J; }},
         {"A", FieldDataType_Double, [Xs](int32_t I, int32_t, int32_t) { return Xs[I] * Xs[I]; }},
         {"B", FieldDataType_Double, [](int32_t, int32_t, int32_t) { return 0.0; }}});
  }
};

TEST_F(DerivativeEquationTest, OneColumnHasNoDerivatives) {
  DefineGrid({0});
  AddZone(1, 3);
  const auto before = Snapshot();
  EXPECT_EQ(Alter("{B} = DDX({A})", false),
            Texts{"Zone 1 has invalid format (1,J) for Differentiate"});
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(DerivativeEquationTest, FoldedCellIsABadArgument) {
  DefineGrid({0, 1, 2, 1.5, 3, 4});
  AddZone(6, 3);
  const auto before = Snapshot();
  // x runs 0, 1, 2, 1.5, 3, 4 along I: the cell from I = 2 to 3 is folded.
  EXPECT_EQ(Alter("{B} = D2DX2({A})", false),
            Texts{WithEquation("Bad Arg to D2DX2", "{B} = D2DX2({A})")});
  EXPECT_EQ(Snapshot(), before);
}

} // namespace
