// Every number an add-on or an automation client hands the engine, given a
// value that is no number (NaN, plus and minus infinity) or one far beyond
// any limit (1e300): the call is refused as the engine refuses a bad
// argument (its report, and the process ends), or the value is limited as
// the member's own rules say and the state stays one a layout keeps: saved,
// opened again and saved again, the two layouts are alike. The members come
// from the engine's export declarations (every export that takes a double)
// and the automation object's method table (every method that takes an R8
// or an array of them), so that a new one without a row here fails; a
// member the sweep leaves out is a row of Exclusions with its reason. The
// client calls each member through "Zynaris.Application", which hands the
// numbers on to the export of the same name unchanged, once with good
// values and once for each value under test in each number argument, in a
// child process of its own: the run starts the engine once.
#include "ClientBatchRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

// A box of 3 x 3 x 3 points with a vector (U, V, W) and a scalar C.
std::string BoxData() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"Z\" \"U\" \"V\" \"W\" \"C\"\nZONE I=3, J=3, K=3, "
                     "F=POINT\n";
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        text += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k) +
                " 1 0.5 0.25 " + std::to_string(i + j + k) + "\n";
  return text;
}

// The page every row starts from: the box in 2D with contours of C and the
// vector (U, V, W). The layouts name the box written as a binary file,
// which reads at once.
constexpr const char *PageMacro = "$!READDATASET '\"box.dat\"'\n"
                                  "$!WRITEDATASET \"box.plt\"\n"
                                  "$!READDATASET '\"box.plt\"'\n"
                                  "$!FRAMEMODE = TWOD\n"
                                  "$!GLOBALCONTOUR VAR = 7\n"
                                  "$!GLOBALTWODVECTOR UVAR = 4 VVAR = 5\n"
                                  "$!GLOBALTHREEDVECTOR UVAR = 4 VVAR = 5 WVAR = 6\n";

// Setups: the frame mode (Frame_ThreeD 1, Frame_TwoD 2, Frame_XY 3), the
// frame picked (PickObject_Frame 1).
constexpr const char *TwoD = "mode:2";
constexpr const char *ThreeD = "mode:1";
constexpr const char *XY = "mode:3";
constexpr const char *FramePicked = "mode:2;pick:1";

// One member: the setup (steps of ClientNumbers.c separated by ';', "-" for none), its
// arguments with good values (tokens of ClientNumbers.c), and what becomes
// of each value under test in each number argument: for NaN, +inf, -inf and
// 1e300 in that order S (the engine's report ends the call), K (the call
// returns and the layout keeps), R (the call returns a refusal and the
// layout keeps); one group of four for every number argument, or one for
// them all.
struct Row {
  const char *Member;
  const char *Setup;
  const char *Arguments;
  const char *Expected;
};

// Numbers without a range of their own: no number, or beyond the
// interface's largest double, is a bad argument.
constexpr const char *Stops = "SSSS";
// Values a setter clamps into its limits (a NaN to the least).
constexpr const char *Clamped = "KKKK";
// A size that must not be 0 (a NaN is none), then clamped.
constexpr const char *NonZero = "SKKK";
// A length that must not be negative (NaN and -inf fail), then clamped.
constexpr const char *NotNegative = "SKSK";
// Style values refused by SetValue's ranges with its return code.
constexpr const char *SetValueRefuses = "RRRR";
// A 3D coordinate: stored as it is, within single precision.
constexpr const char *ThreeDCoordinate = "SSSK";

const std::vector<Row> &Rows() {
  static const std::vector<Row> rows = {
      // Streamtraces, picking, the work area, frames, contours, views.
      {"ZynUtilStreamtraceAdd", TwoD, "i4:1 i4:5 i4:0 r8:0.5 r8:0.5 r8:0 r8:1.5 r8:1.5 r8:0",
       Stops},
      {"ZynUtilStreamtraceSetTermLine", TwoD, "i4:2 r8a:0,2 r8a:1,1", Stops},
      {"ZynUtilPickAtPosition", TwoD, "r8:3 r8:3 bool:0 bool:0", Stops},
      {"ZynUtilPickAddAllInRect", TwoD, "r8:0 r8:0 r8:11 r8:8.5 i4:5 str:-", Stops},
      {"ZynUtilPickShift", FramePicked, "r8:0.1 r8:0.1 i4:3", Stops},
      {"ZynUtilPickMagnify", FramePicked, "r8:1.1", Stops},
      {"ZynUtilWorkViewZoom", TwoD, "r8:0 r8:0 r8:11 r8:8.5", Stops},
      {"ZynUtilWorkViewTranslate", TwoD, "r8:1 r8:1", Stops},
      {"ZynUtilFramePopAtPosition", TwoD, "r8:3 r8:3", Stops},
      {"ZynUtilFrameCreateNew", "-", "bool:1 r8:1 r8:1 r8:3 r8:3",
       // Sizes below the least or not a number take the least.
       "SSSS SSSS KSKS KSKS"},
      {"ZynUtilContourLevelAdd", TwoD, "i4:3 r8a:1.5,2.5,3.5 bool:0", Stops},
      {"ZynUtilContourLevelNew", TwoD, "i4:3 r8a:1.5,2.5,3.5 bool:0", Stops},
      {"ZynUtilContourLevelDeleteRange", TwoD, "r8:1 r8:2 bool:0", Stops},
      {"ZynUtilContourLevelDelNearest", TwoD, "r8:1 bool:0", Stops},
      {"ZynUtilContourLabelAdd", TwoD, "r8:1 r8:1 r8:0 bool:0", Stops},
      {"ZynUtilViewScale", TwoD, "r8:1.5", Stops},
      {"ZynUtilViewTranslate", TwoD, "r8:1 r8:1", Stops},
      {"ZynUtilViewZoom", TwoD, "r8:0 r8:0 r8:2 r8:2", Stops},
      {"ZynUtilViewRotate", ThreeD, "i4:0 r8:10", Stops},
      // Zones and data operations.
      {"ZynUtilCreateRectangularZone", "-", "i4:2 i4:2 i4:2 r8:0 r8:0 r8:0 r8:1 r8:1 r8:1 i4:255",
       Stops},
      {"ZynUtilCreateCircularZone", "-", "i4:3 i4:4 i4:1 r8:0 r8:0 r8:1 r8:0 r8:0 i4:255", Stops},
      {"ZynUtilSmooth", TwoD, "i2:1 i2:7 i4:1 r8:0.5 i4:0", Stops},
      {"ZynUtilCreateSliceZone", ThreeD, "r8:1 r8:1 r8:1 r8:0 r8:0 r8:1", Stops},
      {"ZynUtilExtractFromPolyline", TwoD,
       "r8a:0,2 r8a:0,2 r8a:0,0 i4:2 bool:0 bool:1 bool:0 i4:0 bool:0 str:-", Stops},
      {"ZynUtilRotate2D", TwoD, "i4:0 r8:10 r8:0 r8:0", Stops},
      {"ZynUtilLinearInterpolate", TwoD, "i4:0 i2:1 i4:0 r8:0 i4:0", Stops},
      {"ZynUtilInverseDistInterpolation", TwoD, "i4:0 i2:1 i4:0 r8:3.5 r8:0 i4:0 i4:8", Stops},
      {"ZynUtilKrig", TwoD, "i4:0 i2:1 i4:0 r8:0.3 r8:0 i4:0 i4:0 i4:8", Stops},
      {"ZynUtilTriangulate", TwoD, "i4:0 bool:0 i4:0 bool:0 i4ref:0 r8:0.25", Stops},
      {"ZynUtilAnimateIJKBlanking", ThreeD,
       "r8:0 r8:0 r8:0 r8:1 r8:1 r8:1 r8:0 r8:0 r8:0 r8:1 r8:1 r8:1 i4:1 bool:0 str:-", Stops},
      {"ZynUtilProbeAtPosition", TwoD,
       "r8:1 r8:1 r8:0 i4ref:0 i4ref:0 i4ref:0 i4ref:0 i2ref:0 bool:0 r8a:0,0,0,0,0,0,0 i4:0 "
       "bool:0 bool:0 bool:0",
       Stops},
      // Style values, through SetValue.
      {"ZynUtilStyleSetLowLevel", TwoD,
       "r8:1 i4:0 i4:0 i4:0 str:FRAMELAYOUT str:XYPOS str:X str:- str:- str:- bool:0",
       SetValueRefuses},
      {"ZynUtilZoneSetMesh", TwoD, "str:LINETHICKNESS id:zones r8:0.2 i4:0", SetValueRefuses},
      {"ZynUtilZoneSetContour", TwoD, "str:LINETHICKNESS id:zones r8:0.2 i4:0", SetValueRefuses},
      {"ZynUtilZoneSetVector", TwoD, "str:LINETHICKNESS id:zones r8:0.2 i4:0", SetValueRefuses},
      {"ZynUtilZoneSetScatter", TwoD, "str:FRAMESIZE id:zones r8:2 i4:0", SetValueRefuses},
      // Shading has no real-valued attribute: the double is not used.
      {"ZynUtilZoneSetShade", TwoD, "str:COLOR id:zones r8:0 i4:2", Clamped},
      {"ZynUtilZoneSetBoundary", TwoD, "str:LINETHICKNESS id:zones r8:0.2 i4:0", SetValueRefuses},
      {"ZynUtilXYMapSetLine", XY, "str:LINETHICKNESS id:maps r8:0.2 i4:0", SetValueRefuses},
      // The assignment has no real-valued attribute: the double is not used.
      {"ZynUtilXYMapSetAssignment", XY, "str:XAXISVAR id:maps r8:0 i4:2", Clamped},
      {"ZynUtilXYMapSetCurve", XY, "str:INDVARMIN id:maps r8:1 i4:0", SetValueRefuses},
      {"ZynUtilXYMapSetSymbol", XY, "str:SIZE id:maps r8:2 i4:0", SetValueRefuses},
      {"ZynUtilXYMapSetBarChart", XY, "str:SIZE id:maps r8:2 i4:0", SetValueRefuses},
      {"ZynUtilXYMapSetErrorBar", XY, "str:SIZE id:maps r8:2 i4:0", SetValueRefuses},
      {"ZynUtilPrintSetup", "-", "str:PLOTTERUNITSPERINCH str:- r8:1000 i4:0", SetValueRefuses},
      {"ZynUtilExportSetup", "-", "str:EXPORTSCALEFACTOR str:- r8:1 i4:0", SetValueRefuses},
      // Texts.
      {"ZynUtilTextCreate", "-", "i4:1 r8:50 r8:50 i4:1 r8:5 str:t", Clamped},
      {"ZynUtilTextSetXYPos", "-", "id:text r8:30 r8:40", Clamped},
      {"ZynUtilTextSetHeight", "-", "id:text r8:5", NotNegative},
      {"ZynUtilTextBoxSetMargin", "-", "id:text r8:5", NotNegative},
      {"ZynUtilTextBoxSetLineThickness", "-", "id:text r8:0.2", NotNegative},
      {"ZynUtilTextSetAngle", "-", "id:text r8:30", Stops},
      {"ZynUtilTextSetLineSpacing", "-", "id:text r8:1.5", NotNegative},
      // Geometries.
      {"ZynUtilGeomSetXYZAnchorPos", "-", "id:rect r8:30 r8:30 r8:0", Clamped},
      {"ZynUtilGeomSetPatternLength", "-", "id:line2d r8:2", NotNegative},
      {"ZynUtilGeomSetLineThickness", "-", "id:rect r8:0.2", NotNegative},
      {"ZynUtilGeomArrowheadSetSize", "-", "id:line2d r8:5", NotNegative},
      {"ZynUtilGeomArrowheadSetAngle", "-", "id:line2d r8:15", Clamped},
      {"ZynUtilGeomSquareCreate", "-", "i4:1 r8:20 r8:20 r8:10", "KKKK KKKK SKKK"},
      {"ZynUtilGeomCircleCreate", "-", "i4:1 r8:20 r8:20 r8:10", "KKKK KKKK SKKK"},
      {"ZynUtilGeomRectangleCreate", "-", "i4:1 r8:20 r8:20 r8:10 r8:10", "KKKK KKKK SKKK SKKK"},
      {"ZynUtilGeomEllipseCreate", "-", "i4:1 r8:20 r8:20 r8:10 r8:10", "KKKK KKKK SKKK SKKK"},
      // The points of an arc are clamped as those of any polyline; its
      // angles lie from 0 to 360 degrees and its radius above 0. In grid
      // units: points in frame units do not yet read back alike (a float's
      // last bit), whatever the numbers.
      {"ZynUtilGeomArcCreate", "-", "i4:0 r8:1 r8:1 r8:1 r8:0 r8:90", "KKKK KKKK SKSK SSSS SSSS"},
      {"ZynUtilGeom2DLineSegmentCreate", "-", "i4:1 r8:10 r8:10 r8:20 r8:20", Clamped},
      {"ZynUtilGeom3DLineSegmentCreate", "-", "r8:0 r8:0 r8:0 r8:1 r8:1 r8:1",
       "KKKK KKKK SSSK KKKK KKKK SSSK"},
      {"ZynUtilGeom2DPolylineCreate", "-", "i4:1 r8a:10,20 r8a:10,20 i4:2", Clamped},
      {"ZynUtilGeom3DPolylineCreate", "-", "r8a:0,1 r8a:0,1 r8a:0,1 i4:2", "KKKK KKKK SSSK"},
      {"ZynUtilGeom2DMPolySetPoint", "-", "id:line2d i4:1 i4:1 r8:15 r8:15", Clamped},
      {"ZynUtilGeom2DPolylineSetPoint", "-", "id:line2d i4:1 r8:15 r8:15", Clamped},
      {"ZynUtilGeom2DMPolySetPolyline", "-", "id:line2d i4:1 r8a:10,20 r8a:10,20", Clamped},
      {"ZynUtilGeom3DMPolySetPoint", "-", "id:line3d i4:1 i4:1 r8:0 r8:0 r8:0", ThreeDCoordinate},
      {"ZynUtilGeom3DPolylineSetPoint", "-", "id:line3d i4:1 r8:0 r8:0 r8:0", ThreeDCoordinate},
      {"ZynUtilGeom3DMPolySetPolyline", "-", "id:line3d i4:1 r8a:0,1 r8a:0,1 r8a:0,1",
       ThreeDCoordinate},
      {"ZynUtilGeomCircleSetRadius", "-", "id:circle r8:5", NonZero},
      {"ZynUtilGeomSquareSetSize", "-", "id:square r8:5", NonZero},
      {"ZynUtilGeomRectangleSetSize", "-", "id:rect r8:5 r8:5", NonZero},
      {"ZynUtilGeomEllipseSetSize", "-", "id:ellipse r8:5 r8:5", NonZero},
      // Conversions.
      {"ZynUtilConvertXPosition", "-", "i4:1 i4:3 r8:50", Stops},
      {"ZynUtilConvertYPosition", "-", "i4:1 i4:3 r8:50", Stops},
      {"ZynUtilConvertXDimension", "-", "i4:1 i4:3 r8:10", Stops},
      {"ZynUtilConvertYDimension", "-", "i4:1 i4:3 r8:10", Stops},
      {"ZynUtilConvertUnits", "-", "i4:1 i4:2 r8:10", Stops},
  };
  return rows;
}

// Members that take a double and are not called, with the reason.
const std::map<std::string, std::string> &Exclusions() {
  static const std::map<std::string, std::string> exclusions = [] {
    std::map<std::string, std::string> e;
    for (const char *member :
         {"ZynUtilDataValueSetByZoneVar", "ZynUtilDataValueSetByRef", "ZynUtilCreateSimpleXYZone"})
      e[member] = "field values: a NaN is a gap in the plot, an infinity is stored as the "
                  "largest value, and the data writers refuse both with their message";
    for (const char *member : {"ZynUtilZynDat", "ZynUtilZynGeo", "ZynUtilZynTxt"})
      e[member] = "the data-file writer: it refuses a value that is not finite with -1, and "
                  "its own tests hold that";
    for (const char *member :
         {"ZynUtilProbeXYGetDepValue", "ZynUtilFrameGetPosAndSize", "ZynUtilAxisGetRange",
          "ZynUtilTextBoxGetPosition", "ZynUtilInterfaceGetDotsPerInch", "ZynUtilTextGetXYPos",
          "ZynUtilGeomGetXYZAnchorPos", "ZynUtilGeom2DMPolyGetPoint",
          "ZynUtilGeom2DPolylineGetPoint", "ZynUtilGeom3DMPolyGetPoint",
          "ZynUtilGeom3DPolylineGetPoint", "ZynUtilGeomRectangleGetSize",
          "ZynUtilGeomEllipseGetSize", "ZynUtilVarGetMinMax", "ZynUtilReadBinaryData"})
      e[member] = "takes no number: its doubles are the results it writes";
    return e;
  }();
  return exclusions;
}

std::string Compact(std::string Text) {
  Text = std::regex_replace(Text, std::regex(R"(/\*[\s\S]*?\*/|//[^\n]*)"), " ");
  return std::regex_replace(Text, std::regex(R"(\s+)"), " ");
}

// The exports of the declarations with a double among their parameters.
std::set<std::string> ExportsTakingDoubles() {
  const std::string text = Compact(ReadFile(ZYN_ADDON_HEADER));
  const std::regex declaration(R"(ZYN_ADDON_EXPORT [^;(]*?\b(ZynUtil\w+) ?\(([^)]*)\) ?;)");
  std::set<std::string> names;
  for (std::sregex_iterator i(text.begin(), text.end(), declaration), end; i != end; ++i)
    if (std::regex_search((*i)[2].str(), std::regex(R"(\bdouble\b)")))
      names.insert((*i)[1].str());
  return names;
}

// The automation types of each method's parameters, by name.
std::map<std::string, std::vector<std::string>> MethodParameters() {
  const std::string text = Compact(ReadFile(ZYNAX_METHOD_TABLE));
  const std::regex row(R"(ZYNAX_(?:METHOD|OWN)\( ?\d+, ?(\w+), ?(\w+)((?:, ?[\w<>]+)*) ?\))");
  std::map<std::string, std::vector<std::string>> methods;
  for (std::sregex_iterator i(text.begin(), text.end(), row), end; i != end; ++i) {
    std::vector<std::string> types;
    std::stringstream list((*i)[3].str());
    for (std::string type; std::getline(list, type, ',');) {
      type.erase(0, type.find_first_not_of(' '));
      if (!type.empty())
        types.push_back(type);
    }
    methods[(*i)[1].str()] = types;
  }
  return methods;
}

// A parameter that hands the engine numbers: R8 by value, or an array of
// doubles the engine reads (not one it writes).
bool TakesNumbers(const std::string &Type) {
  return Type == "R8" || Type.rfind("R8Array<", 0) == 0 || Type.rfind("R8OrR4Array", 0) == 0 ||
         Type == "R8ArrayPolyline";
}

struct Case {
  std::string Label;
  std::string Line;
  char Expected;
};

constexpr const char *Values[] = {"nan", "inf", "-inf", "1e300"};

// The good call of Row, then calls with the values under test (in an array,
// its second value, or its only one).
std::vector<Case> CasesOf(const Row &R, const std::vector<std::string> &Types,
                          std::string *Problem) {
  std::vector<std::string> tokens;
  std::stringstream split(R.Arguments);
  for (std::string token; split >> token;)
    tokens.push_back(token);
  if (tokens.size() != Types.size()) {
    *Problem = "has " + std::to_string(tokens.size()) + " arguments, the method " +
               std::to_string(Types.size());
    return {};
  }
  std::vector<std::string> groups;
  std::stringstream expected(R.Expected);
  for (std::string group; expected >> group;)
    groups.push_back(group);
  const auto joined = [](const std::vector<std::string> &Args) {
    std::string text;
    for (size_t i = 0; i < Args.size(); ++i)
      text += (i ? " " : "") + Args[i];
    return text;
  };
  // The good call goes first in the child of the first call under test:
  // it shows that the good values pass every check.
  std::vector<Case> cases = {{R.Member, "", 'G'}};
  const auto line = [&](const std::string &Label, const std::vector<std::string> &Args) {
    const std::string good = cases.size() == 1 ? joined(tokens) : "-";
    return Label + "|" + R.Setup + "|" + R.Member + "|" + good + "|" + joined(Args) + "|layout\n";
  };
  int number = 0;
  for (size_t a = 0; a < tokens.size(); ++a) {
    if (!TakesNumbers(Types[a]))
      continue;
    const std::string group = groups.size() == 1            ? groups[0]
                              : number < int(groups.size()) ? groups[size_t(number)]
                                                            : "";
    if (group.size() != 4) {
      *Problem = "has no expectation for its number argument " + std::to_string(number + 1);
      return {};
    }
    // All four values in the first number argument and in any other with
    // a rule of its own; NaN in each further one.
    const bool all = number == 0 || group != groups[0];
    for (int v = 0; v < 4; ++v) {
      if (!all && v != 0)
        continue;
      std::vector<std::string> args = tokens;
      const size_t colon = args[a].find(':');
      std::string values = args[a].substr(colon + 1);
      const size_t comma = values.find(',');
      if (comma == std::string::npos) {
        values = Values[v];
      } else {
        const size_t next = values.find(',', comma + 1);
        values = values.substr(0, comma + 1) + Values[v] +
                 (next == std::string::npos ? "" : values.substr(next));
      }
      args[a] = args[a].substr(0, colon + 1) + values;
      const std::string label =
          std::string(R.Member) + "#" + std::to_string(number + 1) + ":" + Values[v];
      cases.push_back({label, line(label, args), group[size_t(v)]});
    }
    ++number;
  }
  if (groups.size() > 1 && int(groups.size()) != number)
    *Problem = "has " + std::to_string(groups.size()) + " expectations for " +
               std::to_string(number) + " number arguments";
  return cases;
}

// Whether Outcome, the client's line after the label, is what Expected says
// of Member.
bool Matches(char Expected, const std::string &Member, const std::string &Outcome) {
  if (Expected == 'S')
    return Outcome.rfind("stopped 1 " + Member + " |", 0) == 0;
  if (Expected == 'G')
    return Outcome.rfind("returned ", 0) == 0;
  const std::regex returned(R"(returned (\S+) layout same)");
  std::smatch m;
  if (!std::regex_match(Outcome, m, returned))
    return false;
  if (Expected == 'K')
    return true;
  // A refusal: FALSE, or a code of SetValue's other than done (0) and
  // unchanged (1).
  return m[1] == "FALSE" || (m[1] != "TRUE" && m[1] != "0" && m[1] != "1");
}

class NumberEntrySweep : public ClientBatchRun {};

TEST_F(NumberEntrySweep, EveryNumberEntryRefusesOrLimitsWhatIsNoNumber) {
  const std::set<std::string> exports = ExportsTakingDoubles();
  const std::map<std::string, std::vector<std::string>> methods = MethodParameters();
  ASSERT_GT(exports.size(), 50u) << "the declarations were not read";
  ASSERT_GT(methods.size(), 400u) << "the method table was not read";

  // Coverage: every member that takes numbers has a row or an exclusion,
  // and every row names a method that takes numbers.
  std::set<std::string> members = exports, rowed;
  for (const auto &[name, types] : methods)
    for (const std::string &type : types)
      if (TakesNumbers(type))
        members.insert(name);
  for (const Row &r : Rows())
    rowed.insert(r.Member);
  for (const std::string &member : members)
    EXPECT_TRUE(rowed.count(member) || Exclusions().count(member))
        << member << " takes a number and has neither a row nor an exclusion";
  for (const std::string &member : rowed)
    EXPECT_TRUE(members.count(member)) << member << " is a row but takes no number";

  std::string rows;
  std::vector<Case> cases;
  for (const Row &r : Rows()) {
    const auto found = methods.find(r.Member);
    if (found == methods.end()) {
      ADD_FAILURE() << r.Member << " has no method of the automation object";
      continue;
    }
    std::string problem;
    for (Case &c : CasesOf(r, found->second, &problem)) {
      rows += c.Line;
      cases.push_back(std::move(c));
    }
    EXPECT_EQ(problem, "") << r.Member;
  }
  std::ofstream(Root / "numbers.txt") << rows;

  std::ofstream(Root / "run" / "box.dat") << BoxData();
  // The client makes every call of the sweep in one run: over a minute
  // alone, more on a busy machine. The run is waited for to its end, short
  // of the whole test's own limit.
  RunLimit = std::chrono::minutes(13);
  EXPECT_EQ(
      Run("numbers", "", PageMacro, {"ZYN_TEST_NUMBER_ROWS=" + (Root / "numbers.txt").string()}), 0)
      << BatchLog();

  std::map<std::string, std::string> outcomes;
  std::stringstream log(ClientLog());
  for (std::string line; std::getline(log, line);) {
    const size_t blank = line.find(' ');
    if (blank != std::string::npos)
      outcomes[line.substr(0, blank)] = line.substr(blank + 1);
  }
  std::string mismatches;
  for (const Case &c : cases) {
    const std::string member = c.Label.substr(0, c.Label.find('#'));
    const auto found = outcomes.find(c.Label);
    const std::string outcome = found == outcomes.end() ? "(no line)" : found->second;
    if (!Matches(c.Expected, member, outcome))
      mismatches += "  " + c.Label + " expected " + c.Expected + ": " + outcome + "\n";
  }
  EXPECT_EQ(mismatches, "") << cases.size() << " calls";
}

} // namespace
