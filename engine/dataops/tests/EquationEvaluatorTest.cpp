// Data alteration: the values and types equations produce, index ranges and
// subscripts, derivatives of computed arguments, and failures that leave
// the data set exactly as it was.
#include "EquationFixture.h"

#include "engine/dataops/DataOpsServices.h"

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
