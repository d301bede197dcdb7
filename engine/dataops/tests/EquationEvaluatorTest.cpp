// Data alteration: the values and types equations produce, index ranges and
// subscripts, derivatives of computed arguments, failures that leave the
// data set exactly as it was, and results held bit for bit to a recorded
// run.
#include "EquationFixture.h"
#include "TestSupport.h"

#include "engine/data/ValueLimits.h"
#include "engine/dataops/DataOpsServices.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace eqntest;

PointFn Index(int32_t Scale, int32_t Offset) {
  return [=](int32_t I, int32_t, int32_t) { return Scale * (I + Offset); };
}

class EquationEvaluatorTest : public EquationFixture {
protected:
  void SetUp() override {
    EquationFixture::SetUp();
    DefineVars({{"X", FieldDataType_Float, Index(1, 0)},
                {"Y", FieldDataType_Float, [](int32_t, int32_t J, int32_t) { return J; }},
                {"A", FieldDataType_Float, Index(1, 1)},
                {"B", FieldDataType_Double, Index(2, 1)}});
  }
};

TEST_F(EquationEvaluatorTest, ArithmeticAndFunctionsGiveTheirValuesOrTheirMessages) {
  AddZone(5);
  struct Case {
    std::string Equation;
    Values B;            // B afterwards when it succeeds
    std::string Message; // the report when it fails
  } cases[] = {
      {"{B} = (-2)**3", Values(5, -8), ""},
      {"{B} = (-2)**(-1)", Values(5, -0.5), ""},
      {"{B} = (-{A})**2 + (-{A})**(-1)*0", {1, 4, 9, 16, 25}, ""},
      {"{B} = 10**200", Values(5, 1e150), ""},
      {"{B} = ({A} + 9)**-400", Values(5, 1e-150), ""},
      // Literals below the smallest magnitude read as 0, however small.
      {"{B} = 1e-300 + 1e-308 + 1e-320 + 2", Values(5, 2), ""},
      {"{B} = ROUND(-2.5) + TRUNC(-2.5)*10 + SIGN(0)*100", Values(5, -3 - 20 + 100), ""},
      {"{B} = ROUND({A} - 3.5)", {-3, -2, -1, 1, 2}, ""},
      {"{B} = LOG10(1000) + LOG(1) + EXP(0)", Values(5, 4), ""},
      {"{B} = (-8)**(1/3)", {}, "Attempt to raise negative value to non-integer power"},
      {"{B} = 0**0", {}, "Overflow or underflow in Power operation"},
      {"{B} = (-10)**(0.5 + 150)", {}, "Overflow or underflow in Power operation"},
      {"{B} = (-10)**180", {}, "Overflow or underflow in Power operation"},
      {"{B} = 1/({X} - 2)", {}, "Overflow or underflow in Divide operation"},
      {"{B} = SQRT(3 - {X})", {}, "Bad Arg to SQRT"},
      {"{B} = EXP(400)", {}, "Bad Arg to EXP"},
      {"{B} = EXP(-400*{A})", {}, "Bad Arg to EXP"},
      {"{B} = LOG({X})", {}, "Bad Arg to LN"},
      {"{B} = ASIN({A})", {}, "Bad Arg to ASIN"},
  };
  for (const Case &c : cases) {
    const auto before = Snapshot();
    if (c.Message.empty()) {
      EXPECT_EQ(Alter(c.Equation, true), Texts{}) << c.Equation;
      EXPECT_EQ(ValuesOf("B"), c.B) << c.Equation;
      continue;
    }
    EXPECT_EQ(Alter(c.Equation, false), Texts{WithEquation(c.Message, c.Equation)}) << c.Equation;
    EXPECT_EQ(Snapshot(), before) << c.Equation;
  }
}

TEST_F(EquationEvaluatorTest, ANewVariableIsFloatUnlessTheEquationNeedsDouble) {
  AddZone(3);
  AddZone(3);
  struct Case {
    const char *Equation;
    FieldDataType_e Type;
  } cases[] = {
      {"{N1} = {A}*2", FieldDataType_Float},
      {"{N2} = {A}*2 + 0", FieldDataType_Double},
      {"{N3} = {A} + 1e40", FieldDataType_Double},
      {"{N4} = {A} + MAXX", FieldDataType_Double},
      {"{N5} = {B}", FieldDataType_Double},
      {"{N6} = I + J + ZONENUM + MAXI", FieldDataType_Float},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Alter(c.Equation, true), Texts{}) << c.Equation;
    const std::string name = std::string(c.Equation).substr(1, 2);
    EXPECT_EQ(TypeOf(name, 0), c.Type) << c.Equation;
    EXPECT_EQ(TypeOf(name, 1), c.Type) << c.Equation;
  }
  EXPECT_EQ(ValuesOf("N1", 1), (Values{2, 4, 6}));
  EXPECT_EQ(ValuesOf("N6", 1), (Values{1 + 1 + 2 + 3, 2 + 1 + 2 + 3, 3 + 1 + 2 + 3}));
  // A given type wins.
  EXPECT_EQ(Alter("{N7} = 1.5", true, nullptr, nullptr, nullptr, nullptr, FieldDataType_ShortInt),
            Texts{});
  EXPECT_EQ(TypeOf("N7"), FieldDataType_ShortInt);
  EXPECT_EQ(ValuesOf("N7"), (Values{1, 1, 1}));
}

TEST_F(EquationEvaluatorTest, RangesLimitWhatChanges) {
  AddZone(6);
  const IndexRange_t every2nd = {1, -2, 1}; // I = 2, 4 (of 6: 2 .. 5 in steps of 2)
  EXPECT_EQ(Alter("{B} = -1", true, nullptr, &every2nd), Texts{});
  EXPECT_EQ(ValuesOf("B"), (Values{2, -1, 6, -1, 10, 12}));
  // A new variable holds 0 where the range does not reach.
  EXPECT_EQ(Alter("{N} = {A} + 100", true, nullptr, &every2nd), Texts{});
  EXPECT_EQ(ValuesOf("N"), (Values{0, 102, 0, 104, 0, 0}));
  // Subscripts are clamped into the zone; past 32 bits they do not wrap.
  EXPECT_EQ(Alter("{B} = {A}(I+2) + {A}(4294967297)*10 + {A}(I+2147483646)*100", true), Texts{});
  EXPECT_EQ(ValuesOf("B"), (Values{3 + 660, 4 + 660, 5 + 660, 6 + 660, 6 + 660, 6 + 660}));
}

TEST_F(EquationEvaluatorTest, ZonesMustMatchAndANewVariableTakesThemAll) {
  AddZone(3);
  AddZone(4);
  Set_pa first = AllocSet(false);
  AddToSet(first, 0, false);
  const auto before = Snapshot();
  const char *incompatible = "{B} = {A}[2]";
  EXPECT_EQ(Alter(incompatible, false, first),
            Texts{WithEquation("Incompatible zones referenced in equation", incompatible)});
  EXPECT_EQ(Alter("{N} = 1", false, first),
            Texts{WithEquation("Must alter all zones when creating a new variable", "{N} = 1")});
  Set_pa missing = AllocSet(false);
  AddToSet(missing, 5, false);
  EXPECT_EQ(Alter("{B} = 1", false, missing),
            Texts{WithEquation("Invalid zone set requested", "{B} = 1")});
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Alter("{B} = {A}[1] * 10", true, first), Texts{});
  EXPECT_EQ(ValuesOf("B", 0), (Values{10, 20, 30}));
  EXPECT_EQ(ValuesOf("B", 1), (Values{2, 4, 6, 8}));
  DeallocSet(&first);
  DeallocSet(&missing);
}

TEST_F(EquationEvaluatorTest, FiniteElementZonesAreListsOfNodes) {
  AddZone(4, 2, 1, ZoneType_FEQuad);
  EXPECT_EQ(Alter("{N} = {A}(I+1) + I", true), Texts{});
  EXPECT_EQ(ValuesOf("N"), (Values{3, 5, 7, 8}));
  const char *equation = "{B} = {A}(I, 2)";
  EXPECT_EQ(Alter(equation, false),
            Texts{WithEquation("Cannot subscript J or K if zone is finite element", equation)});
}

TEST_F(EquationEvaluatorTest, DerivativesOfComputedArgumentsOnALine) {
  AddZone(5);
  struct Case {
    const char *Equation;
    int32_t Boundary;
    Values Expected;
  } cases[] = {
      {"{B} = DDX({X}*{X})", 0, {1, 2, 4, 6, 7}},       {"{B} = DDX({X}*{X})", 1, {0, 2, 4, 6, 8}},
      {"{B} = D2DX2({X}*{X})", 0, Values(5, 2)},        {"{B} = D2DX2({X}*{X})", 1, Values(5, 2)},
      {"{B} = DDX(5) + DDX(I+0)*10", 0, Values(5, 10)},
  };
  for (const Case &c : cases) {
    GlobalStyle.Interface.Data.DerivativeBoundary = c.Boundary;
    EXPECT_EQ(Alter(c.Equation, true), Texts{}) << c.Equation;
    EXPECT_EQ(ValuesOf("B"), c.Expected) << c.Equation << " boundary " << c.Boundary;
  }
  // Over part of the line the argument is still known around every point.
  GlobalStyle.Interface.Data.DerivativeBoundary = 0;
  const IndexRange_t inner = {1, 2, 0};
  EXPECT_EQ(Alter("{B} = D2DX2({X}*{X}*{X})", true, nullptr, &inner), Texts{});
  EXPECT_EQ(ValuesOf("B"), (Values{10, 6, 12, 10, 10}));
}

TEST_F(EquationEvaluatorTest, DerivativeMisuseIsRefused) {
  AddZone(5);
  const IndexRange_t skip2 = {0, -1, 1};
  struct Case {
    const char *Equation;
    const IndexRange_t *I;
    const char *Message;
  } cases[] = {
      {"{B} = DDX(I)", nullptr,
       "Cannot generate derivatives of\nI,J, or K by themselves.  Use I+0"},
      {"{B} = DDX({A})", &skip2, "Cannot calculate derivatives if an index skip > 1"},
  };
  const auto before = Snapshot();
  for (const Case &c : cases)
    EXPECT_EQ(Alter(c.Equation, false, nullptr, c.I), Texts{WithEquation(c.Message, c.Equation)})
        << c.Equation;
  EXPECT_EQ(Snapshot(), before);
  // Without a derivative the same skip alters every second point.
  EXPECT_EQ(Alter("{B} = 0", true, nullptr, &skip2), Texts{});
  EXPECT_EQ(ValuesOf("B"), (Values{0, 4, 0, 8, 0}));
}

TEST_F(EquationEvaluatorTest, CancelStopsTheEquationAndChangesNothing) {
  AddZone(5);
  AddZone(5);
  const auto before = Snapshot();
  // Cancel at the third poll: after the third token of the first zone.
  PercentDoneStandInRecord().CancelAtPoll = 3;
  const std::string equation = "{NEW} = {A}*2 + {B} - 1234567890123456789012345678";
  EXPECT_EQ(Alter(equation, false),
            Texts{"Calculation interrupted!  The current equation has been cancelled."});
  EXPECT_EQ(Snapshot(), before);
  const PercentDoneRecord_s &r = PercentDoneStandInRecord();
  EXPECT_EQ(r.Labels, Texts{"Processing Equation:\n\n  {NEW} = {A}*2 + {B} - 1234567890..."});
  EXPECT_EQ(r.ShowScale, (std::vector<Boolean_t>{false}));
  EXPECT_EQ(r.Drops, 1);
}

TEST_F(EquationEvaluatorTest, CancelStopsAZoneOfManyBlocksAtOnce) {
  AddZone(2 * EqnBlockSpan + 3);
  const auto before = Snapshot();
  // Seven polls a block (after every token but the first of the eight):
  // Cancel in the third block, after its fourth token.
  PercentDoneStandInRecord().CancelAtPoll = 2 * 7 + 3;
  EXPECT_EQ(Alter("{NEW} = SQRT({A}*2 + {B}) - 1", false),
            Texts{"Calculation interrupted!  The current equation has been cancelled."});
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(PercentDoneStandInRecord().Polls, 2 * 7 + 3);
}

TEST_F(EquationEvaluatorTest, ANewVariableThatCannotGetItsArraysIsNotAdded) {
  AddZone(3);
  AddZone(3);
  const auto before = Snapshot();
  // The float array of the first zone is had, that of the second is not.
  FailFieldDataAllocsAfter(FieldDataType_Float, 1);
  EXPECT_EQ(Alter("{N} = {A}*2", false), Texts{"Cannot allocate temp space to process equation"});
  FailFieldDataAllocsAfter(FieldDataType_Float, -1);
  EXPECT_EQ(Frame.DataSet->NumVars, 4);
  EXPECT_EQ(VarNumber("N"), -1);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(EquationEvaluatorTest, SuccessAnnouncesTheChange) {
  AddZone(2);
  std::vector<std::string> heard;
  DataOpsHostServices_s host;
  host.BroadcastStateChange = [&](StateChange_e Code, ArbParam_t) {
    heard.push_back("state " + std::to_string(Code));
  };
  host.BroadcastVarAltered = [&](int32_t Var) { heard.push_back("var " + std::to_string(Var)); };
  InstallDataOpsHostServices(host);
  EXPECT_EQ(Alter("{N} = 1", true), Texts{});
  EXPECT_EQ(Alter("{A} = 2", true), Texts{});
  EXPECT_EQ(Alter("{A} = SQRT(-1)", false).size(), 1u);
  EXPECT_EQ(heard, (Texts{"state " + std::to_string(StateChange_VarsCreated), "var 2"}));
  EXPECT_TRUE(Frame.DataSet->RequiresSaving);
}

} // namespace

// ---- Results, bit for bit ---------------------------------------------------------
//
// A table of equations (every operator and function kind, subscripts,
// special values, folded constants, clamped and flushed values, ranges with
// starts, ends and skips, failing points) run over zones whose sizes
// straddle the evaluator's block of points, compared with the results
// recorded in tests/data/equation-results.txt.
//
// The recorded figure of a case is a 64-bit FNV-1a hash of the bits of
// every value of the altered double variable in every zone. To record the
// file afresh (only after a deliberate change of results), run the test
// with ZYN_RECORD_EQUATION_RESULTS set to the file to write.

namespace eqnresults {

using namespace eqntest;

constexpr int32_t W = EqnBlockSpan;

struct Shape {
  int32_t IMax, JMax = 1, KMax = 1;
};

struct Case {
  const char *Name;
  Shape Zone;
  std::string Equation;
  std::optional<IndexRange_t> I = {}, J = {}, K = {};
  // The report when the alteration fails; empty when it succeeds.
  std::string Message = {};
};

// Point number n of the zone, and fields that go negative, large and
// non-integer.
double PointNumber(int32_t I, int32_t J, int32_t K, const Shape &S) {
  return I + double(S.IMax) * (J + double(S.JMax) * K);
}

uint64_t HashValues(const FieldData_s *Data, uint64_t Hash) {
  for (int32_t n = 0; Data && n < Data->Count; ++n) {
    const double value = GetFieldDataValue(Data, n);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 8; ++b) {
      Hash ^= (bits >> (8 * b)) & 0xff;
      Hash *= 0x100000001b3ull;
    }
  }
  return Hash;
}

std::map<std::string, std::string> ReadRecorded(const std::string &Path) {
  std::map<std::string, std::string> recorded;
  std::ifstream in(Path);
  std::string name, figure;
  while (in >> name >> figure)
    recorded[name] = figure;
  return recorded;
}

class EquationResultsTest : public EquationFixture {
protected:
  // Two zones of the shape with float X (the point number), float A,
  // double B and 16-bit S; the result goes to a new double variable R or
  // to B.
  void MakeZones(const Shape &S) {
    DefineVars({{"X", FieldDataType_Float,
                 [S](int32_t I, int32_t J, int32_t K) { return PointNumber(I, J, K, S); }},
                {"A", FieldDataType_Float,
                 [S](int32_t I, int32_t J, int32_t K) {
                   return 3 * std::sin(0.37 * PointNumber(I, J, K, S)) + 0.5;
                 }},
                {"B", FieldDataType_Double,
                 [S](int32_t I, int32_t J, int32_t K) {
                   return 2000 * std::cos(0.11 * PointNumber(I, J, K, S)) - 7.25;
                 }},
                {"S", FieldDataType_ShortInt, [S](int32_t I, int32_t J, int32_t K) {
                   return std::fmod(PointNumber(I, J, K, S), 17) - 8;
                 }}});
    AddZone(S.IMax, S.JMax, S.KMax);
    AddZone(S.IMax, S.JMax, S.KMax);
  }

  // The figure of the case: the hash of the altered variable, or the report.
  std::string Run(const Case &C) {
    MakeZones(C.Zone);
    const auto before = Snapshot();
    const std::string target = C.Equation.substr(1, 1);
    const IndexRange_t *i = C.I ? &*C.I : nullptr;
    const IndexRange_t *j = C.J ? &*C.J : nullptr;
    const IndexRange_t *k = C.K ? &*C.K : nullptr;
    const Boolean_t expected = C.Message.empty();
    InitPseudoRandom(); // RAND from the start of its sequence
    const Texts texts = Alter(C.Equation, expected, nullptr, i, j, k, FieldDataType_Double);
    if (!expected) {
      EXPECT_EQ(texts, Texts{WithEquation(C.Message, C.Equation)}) << C.Name;
      EXPECT_EQ(Snapshot(), before) << C.Name;
      return "failed";
    }
    EXPECT_EQ(texts, Texts{}) << C.Name;
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int32_t z = 0; z < Frame.DataSet->NumZones; ++z) {
      const FieldData_s *data = GetFieldDataPtr(Frame.DataSet, z, VarNumber(target));
      EXPECT_EQ(GetFieldDataType(data), FieldDataType_Double) << C.Name;
      hash = HashValues(data, hash);
    }
    char figure[24];
    std::snprintf(figure, sizeof figure, "%016" PRIx64, hash);
    return figure;
  }
};

const Shape Line1{1}, LineBelow{W - 1}, LineBlock{W}, LineAbove{W + 1}, LineOdd{2 * W + 3};
// Rows grouped into blocks; rows longer than a block; planes grouped.
const Shape Grid{67, 131}, LongRows{W + 5, 3}, Box{16, 16, 41};

const Case Cases[] = {
    // Operators and functions over whole zones of every size around a block.
    {"sum-1", Line1, "{R} = {A} + {B}"},
    {"sum-below", LineBelow, "{R} = {A} + {B}"},
    {"sum-block", LineBlock, "{R} = {A} + {B}"},
    {"sum-above", LineAbove, "{R} = {A} + {B}"},
    {"mixed-odd", LineOdd, "{R} = {A} - {B}*{X} + {B}/({A} + 10)"},
    {"greater-less", LineOdd, "{R} = ({A} > {B}/1000) + ({A} < 0.25)*{B}"},
    {"powers", LineAbove, "{R} = {A}**2 + {B}**3 + ABS({A})**{A} + (-{A})**3 + ({B}+9000)**-0.5"},
    {"power-clamp", LineOdd, "{R} = (ABS({B}/100) + 0.001)**({X}/100) + {B}**40 + ({A}+3.6)**-300"},
    {"power-grid", Grid, "{R} = ({X}/5000)**2.5 + {X}**0.5"},
    {"two-arg", LineAbove, "{R} = MIN({A},{B}) + MAX({A}, 0.3) + ATAN2({A}, {B})"},
    {"trig-log", LineOdd, "{R} = LOG10(ABS({A})+1) + SIN({B}) + COS({A}) + TAN({A}) + ATAN({B})"},
    {"round", LineOdd, "{R} = ROUND({B}) + TRUNC({B}/7)*1000 + SIGN({A})"},
    {"inverse", LineAbove,
     "{R} = ASIN({A}/4) + ACOS({A}/4) + EXP({A}) + LOG({X}+1) + SQRT({X}) + SQRT({X}-{X})"},
    {"short-int", LineOdd, "{R} = {S}*2 + {S}/3 + {S}**2"},
    {"constants", LineBlock, "{R} = {A} * (2 + 3) * 4 ** 0.5 + SQRT(16) - 1e-200 + 1e160"},
    {"flush", LineOdd, "{R} = {A}*1e-149*1e-10 + {B}*1e148*1e5"},
    {"deep", Grid,
     "{R} = (({A}+1)*({B}+2))/(({A}+3)*({B}+4)+1000000) - ((({X}+1)*2+3)*4+5)/(({S}+20)*6)"},
    {"only-operand", LineOdd, "{R} = {B}"},
    {"only-constant", LineOdd, "{R} = 2*3"},
    // Subscripts and special values.
    {"subscripts-line", LineOdd, "{R} = {A}(I+1) + {B}(I-2) + {A}(1) + {B}(0)*1000 + {S}(I+3)"},
    {"subscripts-grid", Grid, "{R} = {A}(I, J+1) + {B}(I-1, J-1) + {A}(2, 5)"},
    {"subscripts-box", Box, "{R} = {A}(I, J, K+1) - {A}(I, J, K-2) + {B}[2](I+1, J, K)"},
    {"specials", Box,
     "{R} = I + J*10 + K*100 + ZONENUM*1000 + MAXI + MAXJ*3 + MAXK*7 + MAXX - MINX + I*{A}"},
    {"specials-long", LongRows, "{R} = I*J + MAXI - {X}"},
    // Ranges: starts, ends and skips, on a new variable and on an existing one.
    {"range-odd", LineOdd, "{R} = {A}*{B} + I", IndexRange_t{3, -4, 1}},
    {"range-existing", LineOdd, "{B} = {A}*{B} + I", IndexRange_t{W - 2, W + 9, 2}},
    {"range-one", LineOdd, "{R} = {A}**2 + {X}", IndexRange_t{W, W, 0}},
    {"range-grid", Grid, "{R} = {A}**2 + {B}/3 + J", IndexRange_t{1, -2, 0},
     IndexRange_t{2, -1, 2}},
    {"range-grid-existing", Grid, "{B} = SQRT(ABS({B})) + {A}", IndexRange_t{0, 40, 2},
     IndexRange_t{5, 100, 0}},
    {"range-long", LongRows, "{R} = {A}**2 + {B}", IndexRange_t{5, -1, 0}, IndexRange_t{1, 2, 0}},
    {"range-long-skip", LongRows, "{R} = {A} - {B}*2", IndexRange_t{0, -1, 2}},
    {"range-box", Box, "{R} = {A}*K + {B}", IndexRange_t{1, -2, 2}, IndexRange_t{0, -1, 0},
     IndexRange_t{1, -3, 1}},
    {"range-box-planes", Box, "{R} = ABS({A})**0.5 + {B}", {}, {}, IndexRange_t{2, 30, 0}},
    // A failing point outside the ranges does not count.
    {"range-misses-failure", LineOdd, "{R} = 1/({X} - 3)", IndexRange_t{4, -1, 0}},
    // RAND follows the points in order within each token.
    {"rand", LineAbove, "{R} = RAND({A}) + RAND(2)*{B}"},
    {"rand-range", Grid, "{R} = RAND({X}) - {A}", IndexRange_t{2, -3, 1}, IndexRange_t{1, -1, 0}},
    // Derivatives take the argument computed around every point.
    {"derivative", Grid, "{R} = DDX({A}*{X}) + DDI({B}) + {A}"},
    // Failures: the first token in the list that fails anywhere is the one
    // reported, wherever a later token fails first.
    {"divide-late",
     LineOdd,
     "{R} = {A} + 1/({X} - (2*" + std::to_string(W) + "))",
     {},
     {},
     {},
     "Overflow or underflow in Divide operation"},
    {"sqrt-before-divide",
     LineOdd,
     "{R} = SQRT(" + std::to_string(W + 10) + " - {X}) + 1/({X} - 3)",
     {},
     {},
     {},
     "Bad Arg to SQRT"},
    {"sqrt-before-fold",
     LineOdd,
     "{R} = SQRT(" + std::to_string(W + 10) + " - {X}) + 0**0",
     {},
     {},
     {},
     "Bad Arg to SQRT"},
    {"fold-fails",
     LineBlock,
     "{R} = {A} + 0**0",
     {},
     {},
     {},
     "Overflow or underflow in Power operation"},
    {"negative-base",
     LineOdd,
     "{R} = ({X} - " + std::to_string(W + 1) + ")**0.5",
     {},
     {},
     {},
     "Attempt to raise negative value to non-integer power"},
    {"exp-late", LineAbove, "{R} = EXP({X}/10)", {}, {}, {}, "Bad Arg to EXP"},
    {"log-in-range",
     Grid,
     "{R} = LOG({X} - 500)",
     IndexRange_t{0, -1, 0},
     IndexRange_t{3, -1, 0},
     {},
     "Bad Arg to LN"},
    {"asin-grid", Box, "{R} = {A} + ASIN({X}/4000)", {}, {}, {}, "Bad Arg to ASIN"},
};

TEST_F(EquationResultsTest, ResultsMatchTheRecordedRunBitForBit) {
  const char *record = std::getenv("ZYN_RECORD_EQUATION_RESULTS");
  const auto recorded = ReadRecorded(testsupport::FixtureDir() + "/equation-results.txt");
  std::ostringstream figures;
  for (const Case &c : Cases) {
    // Each case on a fresh data set.
    TearDown();
    SetUp();
    const std::string figure = Run(c);
    figures << c.Name << " " << figure << "\n";
    if (record)
      continue;
    const auto found = recorded.find(c.Name);
    ASSERT_NE(found, recorded.end()) << c.Name;
    EXPECT_EQ(figure, found->second) << c.Name << ": " << c.Equation;
  }
  if (record)
    std::ofstream(record) << figures.str();
}

} // namespace eqnresults
