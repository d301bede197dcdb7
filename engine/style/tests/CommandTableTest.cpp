// Every major of the SetValue table, once with a value it takes and once
// with one it refuses, so that no command is left without its handler.
#include "StyleCommandTestSupport.h"

#include "engine/macro/MacroKeywords.h"

#include <set>

namespace {

using CommandTableTest = StyleCommandTest;

// Runs a table of commands through SetValue and compares each return code with the expected one.
// The rows share one frame and run from top to bottom, so a row sees what the rows above it
// changed, and moving one can alter its result. While running, the loop collects the major of each
// row; a second loop then walks the macro option table and fails for any SetValue major that no
// row used. A new major therefore needs a row here.
struct Row {
  // The major comes first, followed by up to five parameters. These are mostly options, but can
  // also be an axis number, an entry index or a set of zones or maps.
  std::vector<ArbParam_t> Path;
  // A command reads either this or IValue, depending on the kind of setting. The one that does not
  // matter is left at 0 in the table.
  double DValue;
  // Carries integers, flags and enum values, and also pointers to strings and sets cast to the
  // parameter type.
  ArbParam_t IValue;
  SetValueReturnCode_e Expected;
  // Being last and defaulted, it can be left out by rows that assign with a plain equals.
  AssignOp_e Op = AssignOp_Equals;
};

TEST_F(CommandTableTest, EveryMajorTakesAValidValueAndRefusesAnInvalidOne) {
  // Two flat zones and three variables fix several results below: WVAR 4 names a variable that
  // does not exist, and zone 0 can be made the only active one.
  Frame_s *frame = FrameWithData(Frame_TwoD, {{3, 3, 1}, {3, 3, 1}}, 3);
  // A known range of 0 to 10 is needed by the row that sets RANGEMAX to 20, so that it widens an
  // ordinary axis.
  frame->TwoDAxes.XDetail[0].RangeMin = 0;
  frame->TwoDAxes.XDetail[0].RangeMax = 10;
  GlobalStyle.Interface.UseZynarisPrintDrivers = true;
  // A zero in the place of a set is a null set, which stands for all zones or all maps.
  const ArbParam_t all = 0;
  // Text travels as a pointer inside the integer parameter. A string literal lives for the whole
  // program, so the pointer stays valid for each row that uses it.
  const ArbParam_t name = reinterpret_cast<ArbParam_t>("Top");
  // Read before the table is built, so that the row can ask for the opposite value. Asking for the
  // current one would be no change and would not test the refusal.
  const Boolean_t conserve = GlobalStyle.Interface.ConserveInterfaceResources;
  using namespace std;
  // Some rows come in pairs that depend on order: the first FRAMENAME row sets "Top", so the same
  // name in the next row is a duplicate. Others sit on both sides of a limit, such as 4 rod points
  // accepted and 2 refused, or image depth 8 accepted and 3 refused. InvalidCommand marks an
  // option that its major does not take, whatever the value, while ContextError marks a refusal
  // that is neither a bad path nor a plain range.
  const Row rows[] = {
      {{MacroOption_THREEDAXIS, MacroOption_XDETAIL, MacroOption_SHOWAXIS}, 0, 0, SetValue_Ok},
      {{MacroOption_THREEDAXIS, MacroOption_FRAMEAXIS, MacroOption_SIZE},
       200,
       0,
       SetValue_ValueOutOfRange},
      {{MacroOption_TWODAXIS, MacroOption_XDETAIL, MacroOption_RANGEMAX}, 20, 0, SetValue_Ok},
      {{MacroOption_TWODAXIS, MacroOption_GRIDAREA, MacroOption_USELIGHTSOURCETOFILL},
       0,
       1,
       SetValue_InvalidCommand},
      {{MacroOption_XYAXIS, MacroOption_YDETAIL, 2, MacroOption_SHOWAXIS}, 0, 0, SetValue_Ok},
      {{MacroOption_XYAXIS, MacroOption_YDETAIL, 6, MacroOption_SHOWAXIS},
       0,
       0,
       SetValue_ValueOutOfRange},
      {{MacroOption_SKETCHAXIS, MacroOption_GRIDAREA, MacroOption_ISFILLED}, 0, 1, SetValue_Ok},
      {{MacroOption_SKETCHAXIS, MacroOption_AXISMODE}, 0, 1, SetValue_ValueOutOfRange},
      {{MacroOption_FRAMEMODE}, 0, Frame_ThreeD, SetValue_Ok},
      {{MacroOption_FRAMEMODE}, 0, 9, SetValue_ValueOutOfRange},
      {{MacroOption_FRAMENAME}, 0, name, SetValue_Ok},
      {{MacroOption_FRAMENAME}, 0, name, SetValue_DuplicateValue},
      {{MacroOption_ACTIVEFIELDZONES}, 0, Members({0}), SetValue_Ok},
      {{MacroOption_ACTIVEFIELDZONES}, 0, Members({}), SetValue_ContextError},
      {{MacroOption_FIELD, all, MacroOption_MESH, MacroOption_COLOR}, 0, 1, SetValue_Ok},
      {{MacroOption_FIELD, all, MacroOption_MESH, MacroOption_COLOR},
       0,
       16,
       SetValue_ValueOutOfRange},
      {{MacroOption_FIELDLAYERS, MacroOption_SHOWMESH}, 0, 0, SetValue_Ok},
      {{MacroOption_FIELDLAYERS, MacroOption_SHOWLINES}, 0, 1, SetValue_InvalidCommand},
      {{MacroOption_GLOBALCONTOUR, MacroOption_LEGEND, MacroOption_SHOW}, 0, 1, SetValue_Ok},
      {{MacroOption_GLOBALCONTOUR, MacroOption_COLORMAPFILTER, MacroOption_COLORMAPOVERRIDE, 17,
        MacroOption_INCLUDE},
       0,
       1,
       SetValue_ContextError},
      {{MacroOption_GLOBALTWODVECTOR, MacroOption_UNIFORMLENGTH}, 5, 0, SetValue_Ok},
      {{MacroOption_GLOBALTWODVECTOR, MacroOption_WVAR}, 0, 1, SetValue_InvalidCommand},
      {{MacroOption_GLOBALTHREEDVECTOR, MacroOption_REFVECTOR, MacroOption_ANGLE},
       720,
       0,
       SetValue_Ok},
      {{MacroOption_GLOBALTHREEDVECTOR, MacroOption_WVAR}, 0, 4, SetValue_InvalidVarOrZone},
      {{MacroOption_GLOBALSCATTER, MacroOption_RELATIVESIZE}, 2, 0, SetValue_Ok},
      {{MacroOption_GLOBALSCATTER, MacroOption_DATALABELS, MacroOption_NODELABELTYPE},
       0,
       2,
       SetValue_ValueOutOfRange},
      {{MacroOption_BLANKING, MacroOption_VALUE, MacroOption_VALUECUTOFF}, 3, 0, SetValue_Ok},
      {{MacroOption_BLANKING, MacroOption_IJK, MacroOption_INCLUDE}, 0, 1, SetValue_ContextError},
      {{MacroOption_GLOBALSTREAM, MacroOption_NUMRODPOINTS}, 0, 4, SetValue_Ok},
      {{MacroOption_GLOBALSTREAM, MacroOption_NUMRODPOINTS}, 0, 2, SetValue_ValueOutOfRange},
      {{MacroOption_GLOBALTHREED, MacroOption_PSIANGLE}, 400, 0, SetValue_Ok},
      {{MacroOption_GLOBALTHREED, MacroOption_EYEMIN}, 0, 0, SetValue_InvalidCommand},
      {{MacroOption_ACTIVEXYMAPS}, 0, Members({0, 1}), SetValue_Ok},
      {{MacroOption_ACTIVEXYMAPS}, 0, Members({1}), SetValue_InvalidAssignOp, AssignOp_TimesEquals},
      {{MacroOption_GLOBALXY, MacroOption_DATALABELS, MacroOption_NODELABELTYPE},
       0,
       2,
       SetValue_Ok},
      {{MacroOption_GLOBALXY, MacroOption_DATALABELS, MacroOption_NODELABELVAR},
       0,
       1,
       SetValue_InvalidCommand},
      {{MacroOption_XYMAP, all, MacroOption_LINES, MacroOption_COLOR}, 0, 1, SetValue_Ok},
      {{MacroOption_XYMAP, all, MacroOption_CURVES, MacroOption_NUMPTS},
       0,
       1,
       SetValue_ValueOutOfRange},
      {{MacroOption_XYLAYERS, MacroOption_SHOWSYMBOLS}, 0, 1, SetValue_Ok},
      {{MacroOption_XYLAYERS, MacroOption_SHOWERRORBARS}, 0, 1, SetValue_ContextError},
      {{MacroOption_BASETEXT, MacroOption_COLOR}, 0, 1, SetValue_Ok},
      {{MacroOption_BASEGEOM, MacroOption_COLOR}, 0, 1, SetValue_Ok},
      {{MacroOption_FRAMELAYOUT, MacroOption_SHOWBORDER}, 0, 0, SetValue_Ok},
      {{MacroOption_FRAMELAYOUT, MacroOption_WIDTH}, 0.05, 0, SetValue_ValueOutOfRange},
      {{MacroOption_ROTATION, MacroOption_X}, 5, 0, SetValue_Ok},
      {{MacroOption_PAPER, MacroOption_SHOWGRID}, 0, 0, SetValue_Ok},
      {{MacroOption_PAPER, MacroOption_RULERSPACING}, 0, 4, SetValue_ContextError},
      {{MacroOption_PRINTSETUP, MacroOption_PENSPEED}, 0, 50, SetValue_Ok},
      {{MacroOption_PRINTSETUP, MacroOption_MAKEROUGHDRAFT}, 0, 1, SetValue_InvalidCommand},
      {{MacroOption_EXPORTSETUP, MacroOption_IMAGEDEPTH}, 0, 8, SetValue_Ok},
      {{MacroOption_EXPORTSETUP, MacroOption_IMAGEDEPTH}, 0, 3, SetValue_ValueOutOfRange},
      {{MacroOption_FILECONFIG, MacroOption_USERELATIVEPATHSINLAYOUTS}, 0, 1, SetValue_Ok},
      {{MacroOption_FILECONFIG, MacroOption_FNAMEEXTENSION, MacroOption_BLACK},
       0,
       name,
       SetValue_InvalidCommand},
      {{MacroOption_BASICCOLOR, MacroOption_RED, MacroOption_R}, 0, 100, SetValue_Ok},
      {{MacroOption_BASICCOLOR, MacroOption_RED, MacroOption_R}, 0, 300, SetValue_ValueOutOfRange},
      {{MacroOption_INTERFACE, MacroOption_PICKHANDLEWIDTH}, 0.2, 0, SetValue_Ok},
      {{MacroOption_INTERFACE, MacroOption_CONSERVEINTERFACERESOURCES},
       0,
       !conserve,
       SetValue_ContextError},
      {{MacroOption_BASICSIZE, MacroOption_LINETHICKNESSES, MacroOption_TINY},
       0.05,
       0,
       SetValue_Ok},
      {{MacroOption_BASICSIZE, MacroOption_LINETHICKNESSES, MacroOption_TINY},
       0,
       0,
       SetValue_ValueOutOfRange},
      {{MacroOption_DEFAULTGEOM, MacroOption_LINETHICKNESS}, 0.2, 0, SetValue_Ok},
      {{MacroOption_DEFAULTGEOM, MacroOption_ARROWHEADANGLE}, 95, 0, SetValue_ValueOutOfRange},
      {{MacroOption_DEFAULTTEXT, MacroOption_ANGLE}, 90, 0, SetValue_Ok},
      {{MacroOption_DEFAULTTEXT, MacroOption_ANGLE}, 400, 0, SetValue_ValueOutOfRange},
      {{MacroOption_FONTADJUST, MacroOption_BOLDFACTOR}, 3, 0, SetValue_Ok},
      {{MacroOption_FONTADJUST, MacroOption_BOLDFACTOR}, 60, 0, SetValue_ValueOutOfRange},
      {{MacroOption_FRAMESETUP, MacroOption_DEFNUMLEVELS}, 0, 20, SetValue_Ok},
      {{MacroOption_FRAMESETUP, MacroOption_DEFAULT2DSTREAMTRACE, MacroOption_STREAMTYPE},
       0,
       1,
       SetValue_ContextError},
      {{MacroOption_COLORSPECTRUM, MacroOption_USERDEFINED, MacroOption_NUMCONTROLPOINTS},
       0,
       6,
       SetValue_Ok},
      {{MacroOption_COLORSPECTRUM, MacroOption_TWOCOLOR, MacroOption_NUMCONTROLPOINTS},
       0,
       6,
       SetValue_ContextError},
      {{MacroOption_LIMITS, MacroOption_MAXPTSINALINE}, 0, 4000, SetValue_Ok},
      {{MacroOption_LIMITS, MacroOption_MAXSTREAMLINES}, 0, 10, SetValue_InvalidCommand},
      {{MacroOption_DATASETUP, MacroOption_KELVOARGS}, 0, name, SetValue_Ok},
      {{MacroOption_DATASETUP, MacroOption_SCRATCHDATAFIELDTYPE}, 0, 99, SetValue_ValueOutOfRange},
      {{MacroOption_GLOBALFRAME, MacroOption_FRAMEHEADERHEIGHT}, 0.2, 0, SetValue_Ok},
      {{MacroOption_GLOBALFRAME, MacroOption_FRAMEHEADERHEIGHT}, 0.05, 0, SetValue_ValueOutOfRange},
  };
  // A set, because most majors occur in more than one row and only their presence counts.
  std::set<int32_t> majors;
  for (const Row &row : rows) {
    // Unused parameters are passed as -1. The array holds the major and five parameters, and the
    // copy below does not check the length, so a path must not exceed six entries.
    ArbParam_t p[6] = {-1, -1, -1, -1, -1, -1};
    std::copy(row.Path.begin(), row.Path.end(), p);
    const int32_t major = int32_t(p[0]);
    // Noted before the call and whatever its outcome: coverage means that a row exists, while the
    // check below judges the result.
    majors.insert(major);
    // On a mismatch the output names the major, the second path entry or -1 if there is none, and
    // the last message, which is usually enough to find the row.
    EXPECT_EQ(row.Expected, SetValue(0, row.DValue, row.IValue, row.Op, major, p[1], p[2], p[3],
                                     p[4], p[5], true))
        << MacroOptionTable[major].Name << " " << (row.Path.size() > 1 ? row.Path[1] : -1) << ": "
        << LastMessage();
  }
  // The check starts from the option table and not from the rows, since only that way can a major
  // without a row be found. A set's count is 0 or 1, so 1 means covered.
  for (int32_t major = 0; major < NumMacroOptions; major++) {
    if (IsSetValueMajor(major)) {
      EXPECT_EQ(1u, majors.count(major)) << MacroOptionTable[major].Name;
    }
  }
}

} // namespace
