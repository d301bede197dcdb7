// Every road that stores a value given to it into a variable keeps to what
// the variable's data files carry: a single-precision variable takes no
// value beyond plus or minus 1e36 (the data file readers bring one to 1e36),
// a double keeps its clamp to 1e150, and an equation giving a value that is
// not a number is refused. A refused value leaves the data as it was and
// says why; a taken one is written as binary and ASCII data file and reads
// back as stored. The engine is started once, as the host starts it.
//
// Roads swept: the macro commands SETFIELDVALUE and ALTERDATA and the
// add-on exports ZynUtilDataValueSetByZoneVar, ZynUtilDataValueSetByRef and
// ZynUtilDataAlter; the operations that compute the values they store from
// values given to them (zone creation, 2D rotation, polar to rectangular,
// linear interpolation's constant) by macro command and add-on export; the
// add-on data-file writer. Left out: the Data Spreadsheet's cell edit and
// the probe's Edit dialog call Action_SetFieldValue, the road of
// SETFIELDVALUE; the Specify Equations dialog and equation files run
// Action_AlterData, the road of ALTERDATA; the zone creation and transform
// dialogs run the actions of their commands; inverse-distance interpolation
// and smoothing store averages of the data set's own values, kriging checks
// its estimates with the same check (no small case drives one beyond).
#include "BuiltPrograms.h"
#include "StartedWorkArea.h"

#include "engine/addonapi/ZynAddOn.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/framecore/FrameCore.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace floatfieldvalues {

using redrawtable::StartedWorkArea;

// X and F single precision, D double, three points.
constexpr const char *TypedData = "VARIABLES = \"X\" \"F\" \"D\"\n"
                                  "ZONE I=3, F=POINT, DT=(SINGLE SINGLE DOUBLE)\n"
                                  "1 1 1\n2 2 2\n3 3 3\n";
constexpr int32_t FloatVar = 2, DoubleVar = 3;

enum class Road {
  SetFieldValueCommand,
  AlterDataCommand,
  AddOnSetByZoneVar,
  AddOnSetByRef,
  AddOnAlter
};
struct RoadRow {
  Road Kind;
  const char *Name;
};
constexpr RoadRow Roads[] = {
    {Road::SetFieldValueCommand, "$!SETFIELDVALUE"},
    {Road::AlterDataCommand, "$!ALTERDATA"},
    {Road::AddOnSetByZoneVar, "ZynUtilDataValueSetByZoneVar"},
    {Road::AddOnSetByRef, "ZynUtilDataValueSetByRef"},
    {Road::AddOnAlter, "ZynUtilDataAlter"},
};

std::string Number(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17G", Value);
  return text;
}

// What a double variable keeps of Value: its clamp to 1e150.
double KeptInDouble(double Value) {
  return std::fmax(-1e150, std::fmin(1e150, Value));
}

class FloatFieldValues : public StartedWorkArea {
protected:
  std::string File(const char *Name) const { return (Root / Name).string(); }

  // Every value of F and D.
  static std::vector<double> Values() {
    std::vector<double> values;
    for (int32_t var : {FloatVar, DoubleVar}) {
      const FieldData_s *data = GetFieldDataPtr(CurFrame->DataSet, 0, var - 1);
      for (int32_t n = 0; data && n < data->Count; ++n)
        values.push_back(GetFieldDataValue(data, n));
    }
    return values;
  }

  // Gives point 2 of Var the value Equation's right side or Value makes by
  // Kind; TRUE when the road took it without an error box.
  bool Store(Road Kind, int32_t Var, double Value, const std::string &Equation = "") {
    const std::string var = Var == FloatVar ? "{F}" : "{D}";
    const std::string equation = var + " = " + (Equation.empty() ? Number(Value) : Equation);
    const size_t before = BoxTexts().size();
    bool taken = false;
    switch (Kind) {
    case Road::SetFieldValueCommand:
      return Runs("$!SETFIELDVALUE ZONE = 1 VAR = " + std::to_string(Var) +
                  " INDEX = 2 FIELDVALUE = " + Number(Value) + "\n");
    case Road::AlterDataCommand:
      return Runs("$!ALTERDATA IRANGE {MIN = 2 MAX = 2} EQUATION = '" + equation + "'\n");
    case Road::AddOnSetByZoneVar:
      ZynUtilLockOn();
      taken = ZynUtilDataValueSetByZoneVar(1, Var, 2, Value);
      ZynUtilLockOff();
      break;
    case Road::AddOnSetByRef:
      ZynUtilLockOn();
      ZynUtilDataValueSetByRef(ZynUtilDataValueGetRef(1, Var), 2, Value);
      ZynUtilLockOff();
      taken = true;
      break;
    case Road::AddOnAlter:
      ZynUtilLockOn();
      taken = ZynUtilDataAlter(equation.c_str(), nullptr, 2, 2, 1, 1, 0, 1, 1, 0, 1, 255);
      ZynUtilLockOff();
      break;
    }
    return taken && BoxTexts().size() == before;
  }
};

// Each road with each value in F and D: refused with its message and the
// data as it was, or taken as the variable keeps it (a single-precision
// magnitude below 1e-36 as 0); what was taken reads back from a binary and
// an ASCII data file as stored.
TEST_F(FloatFieldValues, EveryRoadKeepsToWhatTheDataFilesCarry) {
  WriteText(Root / "typed.dat", TypedData);
  Play("$!READDATASET '\"typed.dat\"'\n");
  ASSERT_EQ(GetFieldDataType(GetFieldDataPtr(CurFrame->DataSet, 0, FloatVar - 1)),
            FieldDataType_Float);
  const double values[] = {1e36,   -1e36, 1.0000001e36, -1.0000001e36, 1.0000001e150, 1e150,
                           -1e300, 1e-36, -1e-36,       9.9999e-37,    -1e-37,        1e-40};
  const std::string range = "Value Out of Range.  Value must be within the range:  -1E+36 to 1E+36";
  for (const RoadRow &road : Roads)
    for (int32_t var : {FloatVar, DoubleVar})
      for (double value : values) {
        SCOPED_TRACE(std::string(road.Name) + (var == FloatVar ? " single " : " double ") +
                     Number(value));
        // The values the equation road cannot be given as numbers beyond
        // 1e150 are swept through its arithmetic below.
        const std::vector<double> before = Values();
        const bool fits = var == DoubleVar || std::fabs(value) <= 1e36;
        EXPECT_EQ(Store(road.Kind, var, value), fits) << LastBox();
        const FieldData_s *data = GetFieldDataPtr(CurFrame->DataSet, 0, var - 1);
        if (!fits) {
          EXPECT_NE(LastBox().find(range), std::string::npos) << LastBox();
          EXPECT_EQ(Values(), before) << "a refused value changed the data";
          continue;
        }
        // A single-precision magnitude below 1e-36 is kept as 0, as the
        // data files read it.
        const double kept = var == DoubleVar           ? KeptInDouble(value)
                            : std::fabs(value) < 1e-36 ? 0.0
                                                       : double(float(value));
        EXPECT_EQ(GetFieldDataValue(data, 1), kept);
        // Back to a plain value, so that the next row's change is seen.
        ASSERT_TRUE(Store(Road::SetFieldValueCommand, var, 2)) << LastBox();
      }

  // Only an add-on's setter can be given a value that is not a number or
  // an infinity: no type takes one.
  for (Road kind : {Road::AddOnSetByZoneVar, Road::AddOnSetByRef})
    for (int32_t var : {FloatVar, DoubleVar})
      for (double value : {double(NAN), double(INFINITY), -double(INFINITY)}) {
        SCOPED_TRACE(std::string(kind == Road::AddOnSetByRef ? "by reference " : "by zone ") +
                     Number(value) + (var == FloatVar ? " single" : " double"));
        const std::vector<double> before = Values();
        EXPECT_FALSE(Store(kind, var, value));
        EXPECT_NE(LastBox().find(std::isnan(value) ? "Value is not a number"
                                 : var == FloatVar ? range
                                                   : "-1E+150 to 1E+150"),
                  std::string::npos)
            << LastBox();
        EXPECT_EQ(Values(), before) << "a refused value changed the data";
      }

  // Equations over the whole variable: results beyond the bound and values
  // that are not numbers are refused before anything changes.
  struct EquationRow {
    int32_t Var;
    const char *Right;
    const char *Message; // NULL: taken
  };
  const EquationRow equations[] = {
      {FloatVar, "{X} * 1e30 * 1e30",
       "-1E+36 to 1E+36 (3 values of the single-precision variable F"},
      {FloatVar, "{X} * 1e20 * 1e20 * 1e20 * 1e20 * 1e20 * 1e20 * 1e20 * 1e20", "-1E+36 to 1E+36"},
      {FloatVar, "-{X} * 1e36", "-1E+36 to 1E+36 (2 values"},
      {FloatVar, "SQRT(-{X})", "Bad Arg to SQRT"},
      {FloatVar, "LOG({X} - {X})", "Bad Arg to LN"},
      {DoubleVar, "SQRT(-{X})", "Bad Arg to SQRT"},
      {DoubleVar, "{X} / ({X} - {X})", "Overflow or underflow in Divide operation"},
      {FloatVar, "{X} * 1e35", nullptr},
      {DoubleVar, "{X} * 1e100 * 1e100", nullptr},
  };
  for (Road kind : {Road::AlterDataCommand, Road::AddOnAlter})
    for (const EquationRow &row : equations) {
      SCOPED_TRACE(std::string(row.Right) + (kind == Road::AddOnAlter ? " (add-on)" : ""));
      const std::vector<double> before = Values();
      const std::string var = row.Var == FloatVar ? "{F}" : "{D}";
      const std::string equation = var + " = " + row.Right;
      const size_t boxes = BoxTexts().size();
      bool taken;
      if (kind == Road::AlterDataCommand)
        taken = Runs("$!ALTERDATA EQUATION = '" + equation + "'\n");
      else {
        ZynUtilLockOn();
        taken = ZynUtilDataAlter(equation.c_str(), nullptr, 1, 0, 1, 1, 0, 1, 1, 0, 1, 255) &&
                BoxTexts().size() == boxes;
        ZynUtilLockOff();
      }
      EXPECT_EQ(taken, row.Message == nullptr) << LastBox();
      if (row.Message) {
        EXPECT_NE(LastBox().find(row.Message), std::string::npos) << LastBox();
        EXPECT_EQ(Values(), before) << "a refused alteration changed the data";
      }
    }
  // A new variable of automatic type is double when the equation's numbers
  // lie beyond the single-precision bound; a single-precision one is
  // refused the values beyond it, and is not made.
  EXPECT_TRUE(Runs("$!ALTERDATA EQUATION = '{N} = {X} * 1e37'\n")) << LastBox();
  const int32_t n = CurFrame->DataSet->NumVars - 1;
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(CurFrame->DataSet, 0, n)), FieldDataType_Double);
  EXPECT_EQ(GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, 0, n), 2), 3.0 * 1e37);
  EXPECT_FALSE(Runs("$!ALTERDATA EQUATION = '{M} = {X} * 1e30 * 1e30'\n"));
  EXPECT_NE(LastBox().find("(3 values of the single-precision variable M beyond it"),
            std::string::npos)
      << LastBox();
  EXPECT_EQ(CurFrame->DataSet->NumVars, n + 1) << "a refused alteration made its variable";

  // The first column as the taken rows left it: within each type's bound.
  Play("$!SETFIELDVALUE ZONE = 1 VAR = 2 INDEX = 1 FIELDVALUE = 1E+36\n"
       "$!SETFIELDVALUE ZONE = 1 VAR = 2 INDEX = 3 FIELDVALUE = -1E+36\n"
       "$!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 1 FIELDVALUE = 1E+150\n"
       "$!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 3 FIELDVALUE = -1E+150\n"
       "$!SETFIELDVALUE ZONE = 1 VAR = 2 INDEX = 2 FIELDVALUE = 1E-36\n"
       "$!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 2 FIELDVALUE = 1E-149\n");
  const std::vector<double> stored = Values();
  Play("$!WRITEDATASET \"typed.plt\" BINARY = YES\n$!WRITEDATASET \"typed_out.dat\" BINARY = NO\n");
  for (const char *name : {"typed.plt", "typed_out.dat"}) {
    Play("$!NEWLAYOUT\n$!READDATASET '\"" + std::string(name) + "\"'\n");
    EXPECT_EQ(Values(), stored) << name << " did not read back as written";
    EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(CurFrame->DataSet, 0, FloatVar - 1)),
              FieldDataType_Float)
        << name;
  }
}

// Writes the single-precision data file Name of variables X and F, two
// points, through the add-on writer; the result of the call that writes F.
int32_t WriteTwoPoints(const std::string &Name, float F0, float F1) {
  ZynUtilLockOn();
  int32_t debug = 0, isDouble = 0, iMax = 2, jMax = 1, kMax = 1, count = 2;
  int32_t result = -2;
  if (ZynUtilZynIni(const_cast<char *>("far"), const_cast<char *>("X F"),
                    const_cast<char *>(Name.c_str()), nullptr, &debug, &isDouble) == 0 &&
      ZynUtilZynZne(const_cast<char *>("z"), &iMax, &jMax, &kMax, const_cast<char *>("BLOCK"),
                    nullptr) == 0) {
    float x[2] = {1, 2}, f[2] = {F0, F1};
    if (ZynUtilZynDat(&count, x, &isDouble) == 0)
      result = ZynUtilZynDat(&count, f, &isDouble);
    // A refused call leaves the zone incomplete: the file cannot end.
    if (result != 0) {
      const float plain[2] = {1, 2};
      ZynUtilZynDat(&count, const_cast<float *>(plain), &isDouble);
    }
    ZynUtilZynEnd();
  }
  ZynUtilLockOff();
  return result;
}

// A single-precision value beyond the bound that a binary file brought (a
// file written by another program) is not written to a data file that
// would read it back changed: both writers refuse with the value and its
// place, and the file that was there stays.
TEST_F(FloatFieldValues, WritersRefuseAFloatBeyondTheBound) {
  const std::string name = File("far.plt");
  ASSERT_EQ(WriteTwoPoints(name, 1, 3e30f), 0);
  // The add-on writer refuses the far value itself: put it in place of
  // 3e30 in the file's bytes.
  std::string bytes = testsupport::ReadFile(name);
  const float nearValue = 3e30f, farValue = 3e37f;
  const std::string pattern(reinterpret_cast<const char *>(&nearValue), sizeof nearValue);
  const size_t at = bytes.find(pattern);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(pattern, at + 1), std::string::npos);
  bytes.replace(at, sizeof farValue, reinterpret_cast<const char *>(&farValue), sizeof farValue);
  WriteText(Root / "far.plt", bytes);
  Play("$!READDATASET '\"far.plt\"'\n");
  WriteText(Root / "kept.dat", TypedData);
  WriteText(Root / "kept.plt", TypedData);
  for (const char *command : {"$!WRITEDATASET \"kept.dat\" BINARY = NO\n",
                              "$!WRITEDATASET \"kept.plt\" BINARY = YES\n"}) {
    EXPECT_FALSE(Runs(command)) << command;
    EXPECT_NE(LastBox().find("Cannot write the value 3.00000011E+37 of variable 2 (F) of zone 1, "
                             "point 2: it must lie within -1E+36 to 1E+36."),
              std::string::npos)
        << LastBox();
  }
  EXPECT_EQ(testsupport::ReadFile((Root / "kept.dat").string()), TypedData);
  EXPECT_EQ(testsupport::ReadFile((Root / "kept.plt").string()), TypedData);
}

// A field of single-precision X, Y and F on 2 x 2 points, and a line of two
// points, one of them outside the field.
constexpr const char *FieldData = "VARIABLES = \"X\" \"Y\" \"F\"\n"
                                  "ZONE I=2, J=2, F=POINT, DT=(SINGLE SINGLE SINGLE)\n"
                                  "0 0 1\n1 0 2\n0 1 3\n1 1 4\n"
                                  "ZONE I=2, F=POINT, DT=(SINGLE SINGLE SINGLE)\n"
                                  "0.5 0.5 0\n5 5 0\n";
// Polar coordinates: a double radius that a single-precision Y cannot take
// times the sine of its angle.
constexpr const char *PolarData = "VARIABLES = \"R\" \"T\"\n"
                                  "ZONE I=2, J=2, F=POINT, DT=(DOUBLE SINGLE)\n"
                                  "1 0\n1E+100 1\n2 0\n2 1\n";

// Every zone's sizes and values, or -1 without a data set: what a refused
// operation leaves as it was.
std::vector<double> DataSetState() {
  const DataSet_s *dataSet = CurFrame ? CurFrame->DataSet : nullptr;
  if (!dataSet)
    return {-1};
  std::vector<double> state = {double(dataSet->NumZones), double(dataSet->NumVars)};
  for (int32_t z = 0; z < dataSet->NumZones; ++z)
    for (int32_t v = 0; v < dataSet->NumVars; ++v) {
      const FieldData_s *data = GetFieldDataPtr(dataSet, z, v);
      for (int32_t n = 0; data && n < data->Count; ++n)
        state.push_back(GetFieldDataValue(data, n));
    }
  return state;
}

// Each road that computes values and stores them (zone creation,
// transformation, interpolation), through its macro command and its add-on
// export, is refused a value its variable does not take before anything
// changes, and says why; the add-on data-file writer refuses such a value.
TEST_F(FloatFieldValues, EveryDataOperationKeepsToWhatTheDataFilesCarry) {
  WriteText(Root / "field.dat", FieldData);
  WriteText(Root / "polar.dat", PolarData);
  const std::string field = "$!NEWLAYOUT\n$!READDATASET '\"field.dat\"'\n$!FRAMEMODE = TWOD\n";
  const std::string polar = "$!NEWLAYOUT\n$!READDATASET '\"polar.dat\"'\n$!FRAMEMODE = TWOD\n";
  const std::string empty = "$!NEWLAYOUT\n";
  auto addOn = [](auto Call) {
    return [Call](FloatFieldValues &) {
      ZynUtilLockOn();
      const bool done = Call();
      ZynUtilLockOff();
      return done;
    };
  };
  auto command = [](std::string Text) {
    return [Text](FloatFieldValues &T) { return T.Runs(Text); };
  };
  const struct {
    const char *Name;
    std::string Page;
    std::function<bool(FloatFieldValues &)> Road;
  } rows[] = {
      {"$!CREATERECTANGULARZONE", field,
       command("$!CREATERECTANGULARZONE IMAX = 2 JMAX = 2 X1 = 0 Y1 = 0 X2 = 1E+37 Y2 = 1\n")},
      {"$!CREATERECTANGULARZONE in an empty frame", empty,
       command("$!CREATERECTANGULARZONE IMAX = 3 JMAX = 2 X1 = 0 Y1 = -1E+37 X2 = 1 Y2 = 1\n")},
      {"$!CREATECIRCULARZONE", field,
       command("$!CREATECIRCULARZONE IMAX = 2 JMAX = 3 X = 0 Y = 0 RADIUS = 1E+37\n")},
      {"$!CREATESIMPLEXYZONE", empty, command("$!CREATESIMPLEXYZONE\nRAWDATA\n2\n0 0\n1E+37 1\n")},
      {"$!ROTATE2D", field, command("$!ROTATE2D ANGLE = 90 X = 1E+36 Y = -1E+36 ZONELIST = [1]\n")},
      {"$!POLARTORECTANGULAR", polar, command("$!POLARTORECTANGULAR [1]\n")},
      {"$!LINEARINTERPOLATE", field,
       command("$!LINEARINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] "
               "LINEARINTERPCONST = 1E+37 LINEARINTERPMODE = SETTOCONST\n")},
      {"ZynUtilCreateRectangularZone", field,
       addOn([] { return ZynUtilCreateRectangularZone(2, 2, 1, 0, 0, 0, 1e37, 1, 0, 255); })},
      {"ZynUtilCreateCircularZone", field,
       addOn([] { return ZynUtilCreateCircularZone(2, 3, 1, 0, 0, 1e37, 0, 0, 255); })},
      {"ZynUtilCreateSimpleXYZone", empty, addOn([] {
         const double x[2] = {0, 1}, y[2] = {0, -1e37};
         return ZynUtilCreateSimpleXYZone(2, x, y, 255);
       })},
      {"ZynUtilRotate2D", field, addOn([] { return ZynUtilRotate2D(nullptr, 90, 1e36, -1e36); })},
      {"ZynUtilLinearInterpolate", field,
       addOn([] { return ZynUtilLinearInterpolate(nullptr, 2, nullptr, 1e37, 1); })},
  };
  const std::string range = "-1E+36 to 1E+36";
  for (const auto &row : rows) {
    SCOPED_TRACE(row.Name);
    Play(row.Page);
    const std::vector<double> before = DataSetState();
    const size_t boxes = BoxTexts().size();
    EXPECT_FALSE(row.Road(*this)) << "a refused operation answered success";
    EXPECT_GT(BoxTexts().size(), boxes) << "nothing said why";
    EXPECT_NE(LastBox().find(range), std::string::npos) << LastBox();
    EXPECT_EQ(DataSetState(), before) << "a refused operation changed the data";
  }
  // The same operations within the bound are taken (the refusal is the
  // value's, not the road's).
  Play(field + "$!CREATERECTANGULARZONE IMAX = 2 JMAX = 2 X1 = 0 Y1 = 0 X2 = 1E+36 Y2 = 1\n"
               "$!ROTATE2D ANGLE = 90 X = 1 Y = 1 ZONELIST = [3]\n"
               "$!LINEARINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] "
               "LINEARINTERPCONST = 1E+36 LINEARINTERPMODE = SETTOCONST\n");
  EXPECT_EQ(GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, 1, 2), 1), double(float(1e36)));

  // The add-on data-file writer: a value beyond the bound in a
  // single-precision file, or one that is not a number, is refused and the
  // call writes nothing.
  for (float far : {3e37f, -1.0000001e36f, NAN})
    EXPECT_EQ(WriteTwoPoints(File("far.plt"), 1, far), -1) << far;
  EXPECT_EQ(WriteTwoPoints(File("near.plt"), 1, 1e36f), 0);
}

// The reviewer's batch run: an alteration giving a single-precision
// variable 1.0000001e150 is refused, the run stops there and ends with a
// failure status, and the data file after it is never written.
class FloatFieldValueBatch : public zynaristest::BatchFolderTest {
protected:
  FloatFieldValueBatch() : BatchFolderTest("zyn_floatfieldvalues") {}
};

TEST_F(FloatFieldValueBatch, RefusedValueFailsTheRun) {
  std::ofstream(Root / "typed.dat") << TypedData;
  // An alteration, and a zone made with a coordinate beyond the bound.
  for (const char *refused : {"$!ALTERDATA EQUATION = '{F} = 1.0000001e150'\n",
                              "$!CREATERECTANGULARZONE IMAX = 2 JMAX = 2 X2 = 1E+37\n"}) {
    SCOPED_TRACE(refused);
    std::filesystem::remove(Root / "out.dat");
    std::filesystem::remove(Root / "batch.log");
    std::ofstream(Root / "run.mcr") << "#!MC 750\n$!READDATASET '\"typed.dat\"'\n"
                                    << "$!FRAMEMODE = TWOD\n"
                                    << refused << "$!WRITEDATASET \"out.dat\" BINARY = NO\n";
    // The engine tests of this program leave their home folder in the
    // environment; the executable finds its own.
    const std::optional<int> status = testsupport::RunChild(
        {testsupport::BuildDir() + "/bin/zynaris", "-b", "run.mcr"},
        {.WorkingDirectory = Root.string(), .Unset = {"ZYN75HOME", "PLATFORM_DISPLAY"}},
        std::chrono::minutes(1));
    EXPECT_EQ(status, 1);
    EXPECT_NE(BatchLog().find("Value Out of Range"), std::string::npos) << BatchLog();
    EXPECT_FALSE(std::filesystem::exists(Root / "out.dat")) << "the run went on";
  }
}

} // namespace floatfieldvalues
