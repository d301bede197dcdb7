// Every command that changes the data (values, zones, variables, their
// names, the data set's title) leaves the data set asking to be saved, and a
// layout saved after it is refused as the layout would read the old file
// again. The rows come from the action table: each command has a row (its
// macro, and for the data operations an add-on also reaches by its own
// export, that export too) or is named as changing no data, with the reason.
// One run of the executable: the tests' probe add-on carries out every case
// at the engine's start, so a refusal does not end the run.
#include "BuiltPrograms.h"
#include "ViewProbeRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace datachangesweep {

constexpr std::chrono::seconds RunLimit{180};

// The action commands, read from the macro language's keyword table.
const char *const ActionCommands[] = {
#define MACRO_ACTION(Number, Name) #Name,
#include "engine/macro/MacroKeywordTable.inc"
};

// Two zones over X and Y with P, U and V: a 3 x 3 grid over 0..4 and a
// 4 x 3 zone of zeros inside it for the interpolations to fill; a
// triangulated zone of four points and two triangles.
constexpr const char *GridData =
    "TITLE = \"Grid\"\nVARIABLES = \"X\" \"Y\" \"P\" \"U\" \"V\"\n"
    "ZONE T=\"grid\", I=3, J=3, F=POINT\n"
    "0 0 1 1 0\n2 0 2 1 0.1\n4 0 3 1 0.2\n0 2 4 1 0\n2 2 5 1 0.1\n4 2 6 1 0.2\n"
    "0 4 7 1 0\n2 4 8 1 0.1\n4 4 9 1 0.2\n"
    "ZONE T=\"empty\", I=4, J=3, F=POINT\n"
    "0.5 0.5 0 0 0\n1.5 0.5 0 0 0\n2.5 0.5 0 0 0\n3.5 0.5 0 0 0\n"
    "0.5 2 0 0 0\n1.5 2 0 0 0\n2.5 2 0 0 0\n3.5 2 0 0 0\n"
    "0.5 3.5 0 0 0\n1.5 3.5 0 0 0\n2.5 3.5 0 0 0\n3.5 3.5 0 0 0\n"
    "ZONE T=\"triangles\", N=4, E=2, F=FEPOINT, ET=TRIANGLE\n"
    "0 0 1 1 0\n4 0 2 1 0\n4 4 3 1 0\n0 4 4 1 0\n1 2 3\n1 3 4\n";
// A box of 3 x 3 x 3 points over 0..1 with C = i + j + k.
std::string BoxData() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"Z\" \"C\"\nZONE I=3, J=3, K=3, F=POINT\n";
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        text += std::to_string(i / 2.0) + " " + std::to_string(j / 2.0) + " " +
                std::to_string(k / 2.0) + " " + std::to_string(i + j + k) + "\n";
  return text;
}
constexpr const char *XYData = "VARIABLES = \"T\" \"A\"\nZONE I=4\n10 12\n12 14\n15 17\n20 19\n";

// The page each case starts from: a fresh layout of one frame reading a
// data file, so that the data set matches its file before the command.
const std::map<std::string, std::string> Pages = {
    {"2D", "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
           "$!GLOBALTWODVECTOR UVAR = 4 VVAR = 5\n"},
    {"3D", "$!NEWLAYOUT\n$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n"
           "$!GLOBALCONTOUR VAR = 4\n"},
    {"XY", "$!NEWLAYOUT\n$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n"},
};

// One change of the data: Page's frame, Setup (macro lines that change no
// data), then Macro, run as a macro file and, unless it holds raw data
// (which a single command from an add-on cannot carry), as a command an
// add-on hands to the engine; or Export, the road of an add-on export in
// the probe's words.
struct Case {
  const char *Command; // of the action table
  const char *Label;
  const char *Page;
  std::string Macro;
  std::string Setup = "";
  std::string Export = "";
};

const std::string Streamtrace =
    "$!STREAMTRACE ADD STREAMTYPE = TWODLINE ALTSTARTPOS {X = 0.5 Y = 2}\n";

const std::vector<Case> Cases = {
    {"ALTERDATA", "alterdata", "2D", "$!ALTERDATA EQUATION = '{P} = {P} * 2'"},
    {"ALTERDATA", "alterdata-new-var", "2D", "$!ALTERDATA EQUATION = '{Q} = {P} + 1'"},
    {"SMOOTH", "smooth", "2D", "$!SMOOTH ZONE = 1 VAR = 3 NUMSMOOTHPASSES = 2"},
    {"SMOOTH", "smooth-export", "2D", "", "", "smooth 1 3 2 0.8 1"},
    {"LINEARINTERPOLATE", "linearinterpolate", "2D",
     "$!LINEARINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3]"},
    {"LINEARINTERPOLATE", "linearinterpolate-export", "2D", "", "", "linearinterp 1 2 3"},
    {"INVERSEDISTINTERPOLATE", "inversedistinterpolate", "2D",
     "$!INVERSEDISTINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3]"},
    {"INVERSEDISTINTERPOLATE", "inversedistinterpolate-export", "2D", "", "", "invdist 1 2 3"},
    {"KRIG", "krig", "2D", "$!KRIG SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3]"},
    {"KRIG", "krig-export", "2D", "", "", "krig 1 2 3"},
    {"POLARTORECTANGULAR", "polartorectangular", "2D", "$!POLARTORECTANGULAR [1]"},
    {"ROTATE2D", "rotate2d", "2D", "$!ROTATE2D ANGLE = 30 X = 1 Y = 1 ZONELIST = [1]"},
    {"AVERAGECELLCENTERDATA", "averagecellcenterdata", "2D",
     "$!AVERAGECELLCENTERDATA ZONELIST = [1] VARLIST = [3]"},
    {"TRIANGULATE", "triangulate", "2D", "$!TRIANGULATE SOURCEZONES = [1]"},
    {"CREATEFEBOUNDARY", "createfeboundary", "2D", "$!CREATEFEBOUNDARY SOURCEZONE = 3"},
    {"DELETEZONES", "deletezones", "2D", "$!DELETEZONES [2]"},
    {"DUPLICATEZONE", "duplicatezone", "2D", "$!DUPLICATEZONE SOURCEZONE = 1 IRANGE {MIN = 2}"},
    {"CREATEMIRRORZONES", "createmirrorzones", "2D",
     "$!CREATEMIRRORZONES SOURCEZONES = [1] MIRRORVAR = 'X'"},
    {"CREATERECTANGULARZONE", "createrectangularzone", "2D",
     "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 3 X1 = 0 Y1 = 0 X2 = 1 Y2 = 1"},
    {"CREATECIRCULARZONE", "createcircularzone", "2D",
     "$!CREATECIRCULARZONE IMAX = 4 JMAX = 5 X = 2 Y = 2 RADIUS = 1"},
    {"CREATESIMPLEXYZONE", "createsimplexyzone", "XY",
     "$!CREATESIMPLEXYZONE\nRAWDATA\n3\n10 15\n14 16\n18 12"},
    {"CREATESLICEZONE", "createslicezone", "3D", "$!CREATESLICEZONE",
     "$!GLOBALTHREED SLICE{ORIGIN{Z = 0.5} NORMAL{X = 0 Y = 0 Z = 1}}\n"},
    {"CREATEISOZONES", "createisozones", "3D", "$!CREATEISOZONES"},
    {"EXTRACTFROMPOLYLINE", "extractfrompolyline", "2D",
     "$!EXTRACTFROMPOLYLINE RAWDATA\n2\n1 1 0 3 3 0"},
    {"EXTRACTFROMGEOM", "extractfromgeom", "2D",
     "$!EXTRACTFROMGEOM EXTRACTLINEPOINTSONLY = NO NUMPTS = 3",
     "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS XYZPOS {X = 1 Y = 1} "
     "RAWDATA\n1\n2\n0 0\n2 2\n$!PICK ADDALL SELECTGEOMS = YES\n"},
    {"CREATESTREAMZONES", "createstreamzones", "2D", "$!CREATESTREAMZONES", Streamtrace},
    {"SETFIELDVALUE", "setfieldvalue", "2D",
     "$!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 5 FIELDVALUE = 20"},
    {"SETFIELDVALUE", "datavalue-export", "2D", "", "", "value 1 3 5 20"},
    {"RENAMEDATASETVAR", "renamedatasetvar", "2D", "$!RENAMEDATASETVAR VAR = 3 NAME = 'Pressure'"},
    {"RENAMEDATASETVAR", "renamevar-export", "2D", "", "", "renamevar 3 Pressure"},
    {"RENAMEDATASETZONE", "renamedatasetzone", "2D",
     "$!RENAMEDATASETZONE ZONE = 1 NAME = 'Renamed'"},
    {"RENAMEDATASETZONE", "renamezone-export", "2D", "", "", "renamezone 1 Renamed"},
    {"SETDATASETTITLE", "setdatasettitle", "2D", "$!SETDATASETTITLE \"A new title\""},
    {"SETDATASETTITLE", "setdatasettitle-export", "2D", "", "", "title Another title"},
};

// The commands of the action table that change no data, and why.
const std::map<std::string, const char *> ChangeNoData = {
    {"REDRAW", "draws"},
    {"REDRAWALL", "draws"},
    {"READDATASET", "reads a data set from its files: it matches them"},
    {"WRITEDATASET", "writes the data set: it then matches the written file"},
    {"LOADCOLORMAP", "colour map, a style"},
    {"RAWCOLORMAP", "colour map, a style"},
    {"WRITECOLORMAP", "writes a colour map"},
    {"OPENLAYOUT", "reads data sets from their files: they match them"},
    {"SAVELAYOUT", "writes a layout"},
    {"NEWLAYOUT", "drops the data sets"},
    {"READSTYLESHEET", "styles"},
    {"WRITESTYLESHEET", "writes styles"},
    {"EXPORT", "writes a picture"},
    {"WRITECURVEINFO", "writes curve coefficients"},
    {"ATTACHDATASET", "shares another frame's data set as it is"},
    {"ATTACHTEXT", "a text of the frame, saved in the layout"},
    {"ATTACHGEOM", "a geometry of the frame, saved in the layout"},
    {"VIEW", "the view, a style"},
    {"WORKSPACEVIEW", "the work area's view"},
    {"FRAMECONTROL", "frames"},
    {"PRINT", "prints"},
    {"PICK", "picks, moves and edits texts, geometries and frames, a style"},
    {"DUPLICATEXYMAP", "XY maps, a style"},
    {"CREATEXYMAP", "XY maps, a style"},
    {"DELETEXYMAPS", "XY maps, a style"},
    {"SHIFTXYMAPSTOTOP", "XY maps, a style"},
    {"SHIFTXYMAPSTOBOTTOM", "XY maps, a style"},
    {"CONTOURLABELS", "contour labels, a style"},
    {"CONTOURLEVELS", "contour levels, a style"},
    {"COLORMAPCONTROL", "colour map, a style"},
    {"STREAMTRACE", "streamtraces, a style until made zones"},
    {"CREATENEWFRAME", "a frame"},
    {"SETSTYLEBASE", "styles"},
    {"RESETVECTORLENGTH", "vector length, a style"},
    {"ROTATE", "the 3D view"},
    {"RESET3DAXES", "the 3D axes, a style"},
    {"RESET3DSCALEFACTORS", "the 3D axes, a style"},
    {"RESET3DORIGIN", "the 3D view"},
    {"ANIMATEZONES", "draws"},
    {"ANIMATEXYMAPS", "draws"},
    {"ANIMATECONTOURLEVELS", "draws"},
    {"ANIMATEIJKPLANES", "draws"},
    {"ANIMATEIJKBLANKING", "draws"},
    {"ANIMATESTREAM", "draws"},
    {"DOUBLEBUFFER", "draws"},
    {"DRAWGRAPHICS", "draws"},
    {"FLUSHGRAPHICS", "draws"},
    {"PAUSE", "waits"},
    {"DELAY", "waits"},
    {"GETFIELDVALUE", "reads a value"},
    {"SYSTEM", "runs a program outside the engine"},
    {"ADDMACROPANELTITLE", "the macro panel"},
    {"LAUNCHDIALOG", "opens a dialog"},
    {"DROPDIALOG", "closes a dialog"},
    {"GETUSERINPUT", "a macro variable"},
    {"GETCURFRAMENAME", "a macro variable"},
    {"GETVARNUMBYNAME", "a macro variable"},
    {"PROMPTFORYESNO", "a macro variable"},
    {"PROMPTFORFILENAME", "a macro variable"},
    {"PROMPTFORTEXTSTRING", "a macro variable"},
    {"ADDONCOMMAND", "hands text to an add-on, whose own changes announce themselves"},
    {"LOADADDON", "loads an add-on"},
    {"QUIT", "ends the run"},
};

TEST(DataChangeSweepCoverage, EveryCommandOfTheActionTableHasARowOrAReason) {
  std::set<std::string> rows;
  for (const Case &c : Cases)
    rows.insert(c.Command);
  for (const char *command : ActionCommands) {
    const std::string name = command;
    EXPECT_NE(rows.count(name) + ChangeNoData.count(name), 0u)
        << name << " has neither a row nor a reason";
    EXPECT_FALSE(rows.count(name) && ChangeNoData.count(name)) << name << " is both";
  }
}

class DataChangeSweep : public zynaristest::BatchFolderTest {
protected:
  DataChangeSweep() : BatchFolderTest("zyn_datachange") {}

  void SetUp() override {
    BatchFolderTest::SetUp();
    Write("grid.dat", GridData);
    Write("box.dat", BoxData());
    Write("xy.dat", XYData);
  }
  void Write(const std::string &Name, const std::string &Text) {
    std::ofstream(Root / Name) << Text;
  }
};

// Each case: the page; the data set matches its file ("<label>/clean
// modified" refused); the road changes the data; the data set asks to be
// saved; a layout saved now is refused with the modified-data message and
// writes no file.
TEST_F(DataChangeSweep, EveryChangeOfTheDataAsksToBeSavedAndRefusesALayoutSave) {
  // Each case's labels and roads: the macro file and the add-on's command,
  // or the export.
  std::vector<std::pair<std::string, const Case *>> runs;
  std::string script;
  // The probe reads a line break of a macro as "\\n".
  const auto oneLine = [](const std::string &Text) {
    std::string line;
    for (char c : Text)
      line += c == '\n' ? std::string("\\n") : std::string(1, c);
    return line;
  };
  const auto run = [&](const std::string &Label, const Case &C, const std::string &Road) {
    runs.emplace_back(Label, &C);
    script += Label + "/setup macrofile " + oneLine(Pages.at(C.Page) + C.Setup) + "\n";
    script += Label + "/clean modified\n";
    script += Label + " " + Road + "\n";
    script += Label + "/after modified\n";
    script += Label + "/save macro $!SAVELAYOUT \"" + Label + ".lay\"\n";
  };
  for (const Case &c : Cases) {
    if (!c.Export.empty()) {
      run(c.Label, c, c.Export);
      continue;
    }
    run(c.Label, c, "macrofile " + oneLine(c.Macro));
    if (c.Macro.find("RAWDATA") == std::string::npos)
      run(std::string(c.Label) + "-addon", c, "macro " + c.Macro);
  }
  zynaristest::RunViewProbe(Root, script, RunLimit);

  auto [results, messages] = zynaristest::ReadViewProbeLog(Root, {"/setup"});
  for (const auto &[label, c] : runs) {
    SCOPED_TRACE(label + " (" + c->Command + ")");
    EXPECT_EQ(results[label + "/clean"], "refused") << "modified before the command";
    EXPECT_EQ(results[label], "accepted") << messages[label];
    EXPECT_EQ(results[label + "/after"], "accepted") << "the data set does not ask to be saved";
    EXPECT_EQ(results[label + "/save"], "refused");
    EXPECT_NE(messages[label + "/save"].find("One or more datasets have been modified"),
              std::string::npos)
        << messages[label + "/save"];
    EXPECT_FALSE(std::filesystem::exists(Root / (label + ".lay")));
  }
  if (HasFailure())
    ADD_FAILURE() << "the batch log:\n" << BatchLog();
}

// The macro file of the report: smoothed data cannot be saved as a layout
// that would read the old file again; the run says why and ends non-zero.
TEST_F(DataChangeSweep, ALayoutSavedInAMacroAfterSmoothingIsRefusedAndTheRunFails) {
  const auto status = RunBatch("smooth.mcr",
                               "#!MC 750\n$!READDATASET '\"grid.dat\"'\n"
                               "$!FRAMEMODE = TWOD\n"
                               "$!SMOOTH ZONE = 1 VAR = 3 NUMSMOOTHPASSES = 1\n"
                               "$!SAVELAYOUT \"smoothed.lay\"\n",
                               RunLimit);
  EXPECT_EQ(status, 1) << BatchLog();
  EXPECT_NE(BatchLog().find("One or more datasets have been modified"), std::string::npos)
      << BatchLog();
  EXPECT_FALSE(std::filesystem::exists(Root / "smoothed.lay"));
}

// A command that leaves the data as it was (the value, name or title it
// sets is the one the data set holds, after the trimming of names) does not
// make the data set ask to be saved, on each road: a macro file, an add-on's
// command and the add-on's own export. One run of the executable.
TEST_F(DataChangeSweep, ACommandThatLeavesTheDataAsItWasKeepsALayoutSaveAllowed) {
  struct Same {
    const char *Label;
    std::string Macro;  // run as a macro file and as an add-on's command
    std::string Export; // the add-on export's road, empty when none
  };
  // grid.dat: title "Grid", P of point 5 of zone 1 is 5, zone 1 "grid".
  const std::vector<Same> rows = {
      {"value", "$!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 5 FIELDVALUE = 5", "value 1 3 5 5"},
      {"title", "$!SETDATASETTITLE \"Grid\"", "title Grid"},
      {"varname", "$!RENAMEDATASETVAR VAR = 3 NAME = 'P'", "renamevar 3 P"},
      {"varname-trimmed", "$!RENAMEDATASETVAR VAR = 3 NAME = '  P  '", "renamevar 3   P  "},
      {"zonename", "$!RENAMEDATASETZONE ZONE = 1 NAME = 'grid'", "renamezone 1 grid"},
      {"zonename-trimmed", "$!RENAMEDATASETZONE ZONE = 1 NAME = ' grid '", ""},
  };
  std::vector<std::string> labels;
  std::string script;
  std::string page;
  for (char c : Pages.at("2D"))
    page += c == '\n' ? std::string("\\n") : std::string(1, c);
  const auto run = [&](const std::string &Label, const std::string &Road) {
    labels.push_back(Label);
    script += Label + "/setup macrofile " + page + "\n";
    script += Label + " " + Road + "\n";
    script += Label + "/after modified\n";
    script += Label + "/save macro $!SAVELAYOUT \"" + Label + ".lay\"\n";
  };
  for (const Same &row : rows) {
    run(std::string(row.Label) + "-macrofile", "macrofile " + row.Macro);
    run(std::string(row.Label) + "-macro", "macro " + row.Macro);
    if (!row.Export.empty())
      run(std::string(row.Label) + "-export", row.Export);
  }
  zynaristest::RunViewProbe(Root, script, RunLimit);

  auto [results, messages] = zynaristest::ReadViewProbeLog(Root);
  for (const std::string &label : labels) {
    SCOPED_TRACE(label);
    EXPECT_EQ(results[label + "/setup"], "accepted") << messages[label + "/setup"];
    EXPECT_EQ(results[label], "accepted") << messages[label];
    EXPECT_EQ(results[label + "/after"], "refused") << "the data set asks to be saved";
    EXPECT_EQ(results[label + "/save"], "accepted") << messages[label + "/save"];
    EXPECT_TRUE(std::filesystem::exists(Root / (label + ".lay")));
  }
}

// The add-on exports that reach a data set: their names begin with one of
// these, or are the data operations named here.
const char *const DataExportPrefixes[] = {"ZynUtilData", "ZynUtilZone", "ZynUtilVar",
                                          "ZynUtilCreate", "ZynUtilExtract"};
const char *const DataOperationExports[] = {
    "ZynUtilSmooth",   "ZynUtilLinearInterpolate",    "ZynUtilInverseDistInterpolation",
    "ZynUtilKrig",     "ZynUtilTriangulate",          "ZynUtilPolarToRectangular",
    "ZynUtilRotate2D", "ZynUtilAverageCellCenterData"};

// An export that changes the data set of the 2D page: its road in the
// probe's words.
struct ExportRow {
  const char *Export;
  const char *Label;
  const char *Road;
};
// grid.dat's zone 1 is 3 x 3, zone 3 two triangles over four nodes.
const std::vector<ExportRow> ExportRows = {
    {"ZynUtilDataValueSetByRef", "valuebyref", "valuebyref 1 3 5 20"},
    {"ZynUtilDataValueSetByZoneVar", "valuebyzonevar", "value 1 3 5 20"},
    {"ZynUtilDataNodeSetByRef", "nodebyref", "nodebyref 3 1 1 2"},
    {"ZynUtilDataNodeSetByZone", "nodebyzone", "nodebyzone 3 1 1 2"},
    {"ZynUtilZoneRealloc", "realloc", "realloc 1 3 2 1"},
    {"ZynUtilDataSetAddVar", "addvar", "addvar W"},
    {"ZynUtilDataSetAddZone", "addzone", "addzone 2 2 more"},
    {"ZynUtilDataSetSetTitle", "settitle", "title Another title"},
    {"ZynUtilVarRename", "varrename", "renamevar 3 Pressure"},
    {"ZynUtilZoneRename", "zonerename", "renamezone 1 Renamed"},
    {"ZynUtilSmooth", "smooth", "smooth 1 3 2 0.8 1"},
    {"ZynUtilLinearInterpolate", "linearinterp", "linearinterp 1 2 3"},
    {"ZynUtilInverseDistInterpolation", "invdist", "invdist 1 2 3"},
    {"ZynUtilKrig", "krig", "krig 1 2 3"},
};

// The exports of that family that have no row, and why.
const std::map<std::string, const char *> ExportsWithoutRow = {
    {"ZynUtilDataSetCreate", "a new data set in place of the frame's: no file holds it"},
    {"ZynUtilDataValueGetRawPtr", "hands out the array: what an add-on writes through it the "
                                  "engine cannot see, and the add-on announces it itself"},
    {"ZynUtilDataNodeGetRawPtr", "hands out the node map: as the values' raw pointer"},
    {"ZynUtilDataAlter", "runs the action of ALTERDATA, a row of the commands"},
    {"ZynUtilZoneCopy", "runs the action of DUPLICATEZONE, a row of the commands"},
    {"ZynUtilZoneDelete", "runs the action of DELETEZONES, a row of the commands"},
    {"ZynUtilCreateRectangularZone", "runs the action of CREATERECTANGULARZONE, a row"},
    {"ZynUtilCreateCircularZone", "runs the action of CREATECIRCULARZONE, a row"},
    {"ZynUtilCreateSimpleXYZone", "runs the action of CREATESIMPLEXYZONE, a row"},
    {"ZynUtilCreateMirrorZones", "runs the action of CREATEMIRRORZONES, a row"},
    {"ZynUtilCreateStreamZones", "runs the action of CREATESTREAMZONES, a row"},
    {"ZynUtilCreateIsoZones", "runs the action of CREATEISOZONES, a row"},
    {"ZynUtilCreateFEBoundary", "runs the action of CREATEFEBOUNDARY, a row"},
    {"ZynUtilCreateSliceZone", "runs the action of CREATESLICEZONE, a row"},
    {"ZynUtilExtractFromPolyline", "runs the action of EXTRACTFROMPOLYLINE, a row"},
    {"ZynUtilExtractFromGeom", "runs the action of EXTRACTFROMGEOM, a row"},
    {"ZynUtilExtractInstallCallback", "installs the add-on's extraction callback"},
    {"ZynUtilTriangulate", "runs the action of TRIANGULATE, a row"},
    {"ZynUtilPolarToRectangular", "runs the action of POLARTORECTANGULAR, a row"},
    {"ZynUtilRotate2D", "runs the action of ROTATE2D, a row"},
    {"ZynUtilAverageCellCenterData", "runs the action of AVERAGECELLCENTERDATA, a row"},
    {"ZynUtilZoneSetActive", "the active zones, a style"},
    {"ZynUtilZoneSetBoundary", "a zone's style"},
    {"ZynUtilZoneSetContour", "a zone's style"},
    {"ZynUtilZoneSetIJKMode", "a zone's style"},
    {"ZynUtilZoneSetMesh", "a zone's style"},
    {"ZynUtilZoneSetScatter", "a zone's style"},
    {"ZynUtilZoneSetScatterIJKSkip", "a zone's style"},
    {"ZynUtilZoneSetScatterSymbolShape", "a zone's style"},
    {"ZynUtilZoneSetShade", "a zone's style"},
    {"ZynUtilZoneSetVector", "a zone's style"},
    {"ZynUtilZoneSetVectorIJKSkip", "a zone's style"},
};

// The names the interface header declares.
std::set<std::string> DeclaredExports() {
  const std::string header =
      testsupport::ReadFile(std::string(ZYN_SOURCE_DIR) + "/engine/addonapi/ZynAddOn.h");
  std::set<std::string> names;
  for (size_t at = header.find("ZynUtil"); at != std::string::npos;
       at = header.find("ZynUtil", at + 1)) {
    size_t end = at;
    while (end < header.size() &&
           (std::isalnum(static_cast<unsigned char>(header[end])) || header[end] == '_'))
      ++end;
    if (end < header.size() && header[end] == '(')
      names.insert(header.substr(at, end - at));
  }
  return names;
}

TEST(DataChangeSweepCoverage, EveryAddOnExportThatReachesADataSetHasARowOrAReason) {
  std::set<std::string> rows;
  for (const ExportRow &row : ExportRows)
    rows.insert(row.Export);
  const std::set<std::string> declared = DeclaredExports();
  ASSERT_GT(declared.size(), 100u) << "the interface header was not read";
  for (const std::string &name : declared) {
    bool inFamily = std::find(std::begin(DataOperationExports), std::end(DataOperationExports),
                              name) != std::end(DataOperationExports);
    for (const char *prefix : DataExportPrefixes)
      inFamily = inFamily || name.starts_with(prefix);
    // What only reads the data set changes nothing.
    if (!inFamily || name.find("Get") != std::string::npos ||
        name.find("Is") != std::string::npos || name.ends_with("RequiresSaving"))
      continue;
    EXPECT_NE(rows.count(name) + ExportsWithoutRow.count(name), 0u)
        << name << " has neither a row nor a reason";
    EXPECT_FALSE(rows.count(name) && ExportsWithoutRow.count(name)) << name << " is both";
  }
  for (const auto &[name, reason] : ExportsWithoutRow)
    EXPECT_TRUE(declared.count(name)) << name << " is no export";
}

// A value, node, zone or variable an add-on's export changes in a data set
// read from files is not in those files: the data set asks to be saved and
// a layout save is refused.
TEST_F(DataChangeSweep, EveryAddOnExportThatChangesTheDataAsksToBeSaved) {
  std::string page;
  for (char c : Pages.at("2D"))
    page += c == '\n' ? std::string("\\n") : std::string(1, c);
  std::string script;
  for (const ExportRow &row : ExportRows) {
    const std::string label = row.Label;
    script += label + "/setup macrofile " + page + "\n";
    script += label + "/clean modified\n";
    script += label + " " + row.Road + "\n";
    script += label + "/after modified\n";
    script += label + "/save macro $!SAVELAYOUT \"" + label + ".lay\"\n";
  }
  zynaristest::RunViewProbe(Root, script, RunLimit);
  auto [results, messages] = zynaristest::ReadViewProbeLog(Root);
  for (const ExportRow &row : ExportRows) {
    const std::string label = row.Label;
    SCOPED_TRACE(label + " (" + row.Export + ")");
    EXPECT_EQ(results[label + "/setup"], "accepted");
    EXPECT_EQ(results[label + "/clean"], "refused") << "modified before the road";
    EXPECT_EQ(results[label], "accepted") << messages[label];
    EXPECT_EQ(results[label + "/after"], "accepted") << "the data set does not ask to be saved";
    EXPECT_EQ(results[label + "/save"], "refused");
    EXPECT_FALSE(std::filesystem::exists(Root / (label + ".lay")));
  }
}

} // namespace datachangesweep
