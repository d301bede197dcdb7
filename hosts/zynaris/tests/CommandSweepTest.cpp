// Every command of the macro language, run on a page of a 2D, a 3D and an
// XY frame with data and a transparent frame with a plot over all three,
// leaves the work area showing what Redraw All draws from the same state,
// or leaves Redraw lit and then the Redraw it lit ($!REDRAW) shows that;
// and what leaves the program right after the command (the work area
// exported as a raster, read back from the screen; the page printed and
// copied to the clipboard) is what leaves it after Redraw All. The list of
// commands is read from the keyword tables (the action commands, the
// control commands and the SetValue majors), so that a command added there
// without a case here fails the coverage test; a command the sweep cannot
// run is a row of Exclusions with its reason. The engine is started once,
// as the host starts it (-p, a window's road), on the headless display;
// each case builds the page again, runs what it needs first, runs the
// command and compares the window and the outputs with those after
// $!REDRAWALL. A command that leaves Redraw lit is run twice: once for the
// outputs (an export lets the lit redraw through) and once for the Redraw
// it lit. A case that differs keeps both pictures in the build folder's
// screenshots (sweep-<command>-<case>-{command,redraw,redrawall}.png).
#include "StartedWorkArea.h"

#include "engine/addonapi/ZynAddOn.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/interact/MouseModes.h"
#include "engine/macro/MacroKeywords.h"
#include "platform/win/Clipboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace commandsweep {

using redrawtable::Compare;
using redrawtable::CopyLayoutItem;
using redrawtable::Difference;
using redrawtable::GlobalStyleKept;
using redrawtable::RedrawLit;
using redrawtable::Screen;
using redrawtable::StartedWorkArea;

// The commands of the keyword tables: the action and control commands and
// the options that open a SetValue command.
std::vector<std::string> TableCommands() {
  std::vector<std::string> names;
  for (int32_t i = 0; i < NumMacroActionCommands; ++i)
    names.push_back(MacroActionCommandTable[i]);
  for (int32_t i = 0; i < NumMacroControlCommands; ++i)
    names.push_back(MacroControlCommandTable[i]);
  for (int32_t i = 0; i < NumMacroOptions; ++i)
    if (IsMajorMacroCommand(i, SetValueCommandToken))
      names.push_back(MacroOptionTable[i].Name);
  return names;
}

class CommandSweep;
using Step_f = std::function<void(CommandSweep &)>;

// One command run on the page. Current names the frame brought to the top
// first ("2D", "3D", "XY" or the transparent "T"); Setup runs after it (a
// macro fragment, its picture not compared); then the command: Text as a
// macro, or Act. Answer queues the answers of the dialogs the command opens
// and Boxes is the number of message boxes it shows (answered Yes). Undo
// puts back, through the commands, what the case changed beyond the page and
// the global style record (which is put back before each case): the colours
// and colour maps in use, open dialogs, the style base.
struct Case {
  const char *Command;
  const char *Name;
  const char *Current;
  const char *Text;
  const char *Setup = "";
  const char *Undo = "";
  Step_f Act = nullptr;
  Step_f Answer = nullptr;
  size_t Boxes = 0;
  // The command draws what it changed in full: Redraw is not lit after it.
  bool Drawn = false;
};

// A command the sweep leaves out, and why.
struct Exclusion {
  const char *Command;
  const char *Reason;
};

const Exclusion Exclusions[] = {
    {"QUIT", "ends the run: no work area is left to compare"},
    {"LIMITS", "allowed only in the configuration file, which runs before the work area exists"},
    {"LOADADDON",
     "loads a module that links libzyn.so, a second engine beside the one linked into this "
     "test; the add-on host tests load add-ons through the executable"},
};

// The page: a 2D frame with contours and vectors, a 3D frame with contours
// touching its right edge, an XY frame with two maps touching its lower
// edge, and on top a transparent 2D frame with a plot, a text and a
// rectangle over all three.
constexpr const char *PageMacro =
    "$!NEWLAYOUT\n"
    "$!READDATASET '\"sweep2d.dat\"'\n$!FRAMEMODE = TWOD\n$!FRAMENAME = '2D'\n"
    "$!FRAMELAYOUT XYPOS {X = 0.5 Y = 0.5} WIDTH = 5 HEIGHT = 3.8\n"
    "$!GLOBALTWODVECTOR UVAR = 4 VVAR = 5\n"
    "$!FIELDLAYERS SHOWCONTOUR = YES SHOWVECTOR = YES\n$!GLOBALCONTOUR VAR = 3\n"
    "$!CREATENEWFRAME XYPOS {X = 5.5 Y = 0.5} WIDTH = 5 HEIGHT = 3.8\n"
    "$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n$!FRAMENAME = '3D'\n"
    "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 4\n"
    "$!CREATENEWFRAME XYPOS {X = 0.5 Y = 4.3} WIDTH = 5 HEIGHT = 3.7\n"
    "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n$!FRAMENAME = 'XY'\n"
    "$!CREATEXYMAP\n$!XYMAP [2] ASSIGN{YAXISVAR = 3}\n$!ACTIVEXYMAPS = [1-2]\n"
    "$!CREATENEWFRAME XYPOS {X = 4 Y = 3.3} WIDTH = 3.5 HEIGHT = 3.2\n"
    "$!READDATASET '\"other.dat\"'\n$!FRAMEMODE = TWOD\n$!FRAMENAME = 'T'\n"
    "$!FRAMELAYOUT ISTRANSPARENT = YES\n"
    "$!ATTACHTEXT XYPOS {X = 10 Y = 80} TEXT = 'Over'\n"
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS {X = 60 Y = 10} "
    "RAWDATA\n20 15\n";

// X, Y, P, U and V on 6 x 5 points.
std::string SweepGridData() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"P\" \"U\" \"V\"\nZONE I=6, J=5, F=POINT\n";
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 6; ++i)
      text += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(i * j) + " " +
              std::to_string(1 + 0.1 * j) + " " + std::to_string(0.3 - 0.1 * i) + "\n";
  return text;
}

class CommandSweep : public StartedWorkArea {
public:
  // Runs Text as a macro; Boxes message boxes are expected (answered Yes).
  void Run(const std::string &Text, size_t Boxes = 0) {
    const size_t before = BoxTexts().size();
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    const bool ran = Action_RunMacro((Root / "step.mcr").string().c_str());
    const std::vector<std::string> boxes = BoxTexts();
    const std::string shown = boxes.size() > before ? boxes.back() : std::string("no box");
    EXPECT_TRUE(ran) << shown << "\nin:\n" << Text;
    EXPECT_EQ(boxes.size(), before + Boxes) << shown << "\nin:\n" << Text;
  }

  // Picks the object at the point of the current frame (percent).
  void Pick(double X, double Y) {
    double px = 0.0, py = 0.0;
    FramePercentToPaper(X, Y, &px, &py);
    Run("$!PICK ADD X = " + std::to_string(px) + " Y = " + std::to_string(py) + "\n");
  }

  // What leaves the program now: the whole work area exported as a Sun
  // raster (read back from the screen), and with Drawn the page printed to
  // a PostScript file and the clipboard's picture after Edit > Copy Layout
  // to Clipboard (both drawn from the page). The set-up goes into the style
  // record directly: a style command lights Redraw, which an export lets
  // through, and the export after a command that left the screen stale
  // without it would then look right.
  struct Outputs {
    std::string Raster, Print, Clipboard;
  };
  Outputs Output(bool Drawn) {
    const auto text = [](char **Field, const std::filesystem::path &Path) {
      std::free(*Field);
      *Field = strdup(Path.string().c_str());
    };
    ExportSetupStyle_s &e = GlobalStyle.ExportSetup;
    text(&e.ExportFName, Root / "sweep.ras");
    e.ExportFormat = ExportFormat_SunView;
    e.BitDumpRegion = 2; // the whole work area
    Run("$!EXPORT\n");
    Outputs o;
    o.Raster = Contents(Root / "sweep.ras");
    if (!Drawn)
      return o;
    PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
    text(&p.PrintFName, Root / "sweep.ps");
    p.SendPrintToFile = true;
    p.Driver = PrintDriver_PS;
    GlobalStyle.Interface.UseZynarisPrintDrivers = true;
    Run("$!PRINT\n");
    o.Print = Contents(Root / "sweep.ps");
    win::ResetClipboard();
    ChooseMenuCommand(CopyLayoutItem);
    if (win::OpenClipboard(win::HWND())) {
      o.Clipboard = win::GetClipboardData(win::CF_METAFILEPICT).value_or("");
      win::CloseClipboard();
    }
    win::ResetClipboard();
    return o;
  }

  static std::string Contents(const std::filesystem::path &Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

protected:
  void SetUp() override {
    StartedWorkArea::SetUp();
    WriteText(Root / "sweep2d.dat", SweepGridData());
  }
};

// Cases of one command, each a macro fragment on the frame Current.
Case On(const char *Command, const char *Name, const char *Current, const char *Text,
        const char *Setup = "", const char *Undo = "") {
  return {Command, Name, Current, Text, Setup, Undo};
}

// A case whose command draws its change in full.
Case DrawnInFull(Case C) {
  C.Drawn = true;
  return C;
}

// A case whose command needs more than a macro fragment.
Case Acting(const char *Command, const char *Name, const char *Current, Step_f Act,
            const char *Setup = "") {
  Case c{Command, Name, Current, "", Setup};
  c.Act = std::move(Act);
  return c;
}

// A pick of the object at the frame point (percent), then Operation.
Step_f PickThen(double X, double Y, const char *Operation) {
  return [=](CommandSweep &T) {
    T.Pick(X, Y);
    EXPECT_GT(NumPickObjects, 0) << "nothing picked";
    T.Run(std::string("$!PICK ") + Operation + "\n");
  };
}

// An add-on command whose add-on moves the current frame's view.
ZynBoolean_t TranslateCommand(char *, char **) {
  ZynUtilLockOn();
  const ZynBoolean_t moved = ZynUtilViewTranslate(5, -5);
  ZynUtilLockOff();
  return moved;
}

// Two zones in the 2D frame: the second a copy of part of the first.
constexpr const char *SecondZone = "$!DUPLICATEZONE SOURCEZONE = 1 IRANGE {MIN = 3}\n";
// A zone of zeros in the 2D frame for the interpolations to fill.
constexpr const char *EmptyZone =
    "$!CREATERECTANGULARZONE IMAX = 4 JMAX = 3 X1 = 0.5 Y1 = 0.5 X2 = 4.5 Y2 = 3.5\n";
constexpr const char *Streamtrace =
    "$!STREAMTRACE ADD STREAMTYPE = TWODLINE ALTSTARTPOS {X = 0.5 Y = 2}\n";

std::vector<Case> Cases() {
  std::vector<Case> c = {
      // Redraw, data sets, files.
      On("REDRAW", "2D", "2D", "$!REDRAW\n"),
      On("REDRAW", "T", "T", "$!REDRAW\n"),
      On("REDRAWALL", "XY", "XY", "$!REDRAWALL\n"),
      On("READDATASET", "New", "2D", "$!READDATASET '\"grid.dat\"'\n"),
      On("READDATASET", "Append", "T", "$!READDATASET '\"more.dat\"' READDATAOPTION = APPEND\n"),
      On("READDATASET", "Replace", "3D",
         "$!READDATASET '\"bigbox.dat\"' READDATAOPTION = REPLACE\n"),
      On("WRITEDATASET", "2D", "2D", "$!WRITEDATASET \"written.plt\"\n"),
      On("LOADCOLORMAP", "T", "T", "$!LOADCOLORMAP \"saved.map\"\n",
         "$!WRITECOLORMAP \"saved.map\"\n$!COLORSPECTRUM CONTOURCOLORMAP = MODERN\n",
         "$!COLORSPECTRUM CONTOURCOLORMAP = SMRAINBOW\n"),
      On("RAWCOLORMAP", "2D", "2D", "$!RAWCOLORMAP RAWDATA\n2\n255 0 0\n0 0 255\n", "",
         "$!COLORSPECTRUM CONTOURCOLORMAP = SMRAINBOW\n"),
      On("WRITECOLORMAP", "2D", "2D", "$!WRITECOLORMAP \"written.map\"\n"),
      On("OPENLAYOUT", "T", "T", "$!OPENLAYOUT \"page.lay\"\n",
         "$!FRAMECONTROL POPBYNAME NAME = '2D'\n$!SAVELAYOUT \"page.lay\"\n"
         "$!FRAMECONTROL POPBYNAME NAME = 'T'\n$!FRAMELAYOUT SHOWBORDER = NO\n"),
      On("SAVELAYOUT", "2D", "2D", "$!SAVELAYOUT \"written.lay\"\n"),
      On("NEWLAYOUT", "T", "T", "$!NEWLAYOUT\n"),
      On("READSTYLESHEET", "T", "T", "$!READSTYLESHEET \"t.sty\"\n",
         "$!WRITESTYLESHEET \"t.sty\"\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
         "$!TWODAXIS XDETAIL{RANGEMIN = 1 RANGEMAX = 3}\n"),
      On("WRITESTYLESHEET", "3D", "3D", "$!WRITESTYLESHEET \"written.sty\"\n"),
      On("EXPORT", "2D", "2D",
         "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP EXPORTFNAME = 'written.eps'\n"
         "$!EXPORT\n"),
      // A map of line segments has no curve to write: the map is a fit.
      On("WRITECURVEINFO", "XY", "XY",
         "$!WRITECURVEINFO \"curve.txt\" SOURCEMAP = 1 CURVEINFOMODE = CURVEPOINTS\n",
         "$!XYMAP [1] LINES{FORM = CURVFIT}\n"),
      On("ATTACHDATASET", "T", "T", "$!ATTACHDATASET FRAME = 1\n"),
      On("ATTACHTEXT", "2D", "2D", "$!ATTACHTEXT XYPOS {X = 30 Y = 40} TEXT = 'Added'\n"),
      On("ATTACHTEXT", "T", "T", "$!ATTACHTEXT XYPOS {X = 30 Y = 40} TEXT = 'Added'\n"),
      On("ATTACHGEOM", "XY", "XY",
         "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = CIRCLE XYZPOS {X = 50 Y = 50} "
         "RAWDATA\n10\n"),
      On("ATTACHGEOM", "T", "T",
         "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS {X = 40 Y = 40} "
         "RAWDATA\n10 10\n"),

      // Views of frames and of the work area.
      On("VIEW", "Fit2D", "2D", "$!VIEW FIT\n", "$!VIEW ZOOM X1 = 1 Y1 = 1 X2 = 3 Y2 = 2\n"),
      On("VIEW", "FitT", "T", "$!VIEW FIT\n", "$!VIEW ZOOM X1 = 1 Y1 = 1 X2 = 3 Y2 = 3\n"),
      On("VIEW", "DataFit3D", "3D", "$!VIEW DATAFIT\n"),
      On("VIEW", "AxisFitXY", "XY", "$!VIEW AXISFIT AXIS = 'Y' AXISNUM = 1\n"),
      DrawnInFull(On("VIEW", "Magnify3D", "3D", "$!VIEW SETMAGNIFICATION MAG = 1.5\n")),
      DrawnInFull(On("VIEW", "Magnify2D", "2D", "$!VIEW SETMAGNIFICATION MAG = 0.8\n")),
      On("VIEW", "Center3D", "3D", "$!VIEW CENTER\n", "$!VIEW TRANSLATE X = 10 Y = 10\n"),
      On("VIEW", "Translate2D", "2D", "$!VIEW TRANSLATE X = 10 Y = 5\n"),
      On("VIEW", "Translate3D", "3D", "$!VIEW TRANSLATE X = -10 Y = 5\n"),
      On("VIEW", "TranslateXY", "XY", "$!VIEW TRANSLATE X = 10 Y = -5\n"),
      On("VIEW", "TranslateT", "T", "$!VIEW TRANSLATE X = 10 Y = 10\n"),
      On("VIEW", "Zoom2D", "2D", "$!VIEW ZOOM X1 = 1 Y1 = 1 X2 = 3 Y2 = 2\n"),
      On("VIEW", "ZoomXY", "XY", "$!VIEW ZOOM X1 = 11 Y1 = 12 X2 = 16 Y2 = 18\n"),
      On("VIEW", "LastT", "T", "$!VIEW LAST\n", "$!VIEW ZOOM X1 = 1 Y1 = 1 X2 = 3 Y2 = 3\n"),
      On("VIEW", "Copy", "2D", "$!VIEW COPY\n"),
      On("VIEW", "PasteT", "T", "$!VIEW PASTE\n",
         "$!FRAMECONTROL POPBYNAME NAME = '2D'\n$!VIEW COPY\n"
         "$!FRAMECONTROL POPBYNAME NAME = 'T'\n"),
      On("VIEW", "Push", "3D", "$!VIEW PUSH\n"),
      On("WORKSPACEVIEW", "Zoom", "2D", "$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 X2 = 6 Y2 = 5\n", "",
         "$!WORKSPACEVIEW FITPAPER\n"),
      On("WORKSPACEVIEW", "Translate", "T", "$!WORKSPACEVIEW TRANSLATE X = 1 Y = 0.5\n", "",
         "$!WORKSPACEVIEW FITPAPER\n"),
      On("WORKSPACEVIEW", "FitAllFrames", "2D", "$!WORKSPACEVIEW FITALLFRAMES\n", "",
         "$!WORKSPACEVIEW FITPAPER\n"),
      On("WORKSPACEVIEW", "LastView", "2D", "$!WORKSPACEVIEW LASTVIEW\n",
         "$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 X2 = 6 Y2 = 5\n", "$!WORKSPACEVIEW FITPAPER\n"),

      // The frame stack.
      On("FRAMECONTROL", "PushTop", "T", "$!FRAMECONTROL PUSHTOP\n"),
      On("FRAMECONTROL", "Pop", "2D", "$!FRAMECONTROL POP FRAME = 1\n"),
      On("FRAMECONTROL", "PopAtPosition", "T", "$!FRAMECONTROL POPATPOSITION X = 1 Y = 1\n"),
      On("FRAMECONTROL", "DeleteTop2D", "2D", "$!FRAMECONTROL DELETETOP\n"),
      On("FRAMECONTROL", "DeleteTopT", "T", "$!FRAMECONTROL DELETETOP\n"),
      On("FRAMECONTROL", "DeleteTopOverT", "XY", "$!FRAMECONTROL DELETETOP\n",
         "$!FRAMECONTROL POPBYNAME NAME = 'T'\n$!FRAMECONTROL POPBYNAME NAME = 'XY'\n"
         "$!FRAMELAYOUT XYPOS {X = 8.5 Y = 6} WIDTH = 2 HEIGHT = 2\n"),
      On("FRAMECONTROL", "FitAllToPaper", "3D", "$!FRAMECONTROL FITALLTOPAPER\n"),
      On("FRAMECONTROL", "PushByName", "XY", "$!FRAMECONTROL PUSHBYNAME NAME = '3D'\n"),
      On("FRAMECONTROL", "PopByName", "T", "$!FRAMECONTROL POPBYNAME NAME = '3D'\n"),
      On("FRAMECONTROL", "Push", "2D", "$!FRAMECONTROL PUSH FRAME = 2\n"),
      On("PRINT", "2D", "2D",
         "$!PRINTSETUP PRINTFNAME = 'printed.ps'\n$!PRINTSETUP SENDPRINTTOFILE = YES\n"
         "$!PRINT\n"),

      // Picks and the picked objects.
      Acting("PICK", "AddText", "T",
             [](CommandSweep &T) {
               T.Pick(11, 81);
               EXPECT_EQ(NumPickObjects, 1);
             }),
      Acting("PICK", "ShiftText", "T", PickThen(11, 81, "SHIFT X = 0.5 Y = 0.3")),
      Acting("PICK", "ShiftRectangle", "T", PickThen(60, 17, "SHIFT X = -0.5 Y = 0.3")),
      Acting("PICK", "MagnifyRectangle", "T", PickThen(60, 17, "MAGNIFY MAG = 1.5")),
      Acting("PICK", "EditTextColor", "T", PickThen(11, 81, "EDIT COLOR = RED")),
      Acting("PICK", "CutText", "T", PickThen(11, 81, "CUT")),
      Acting("PICK", "ClearRectangle", "T", PickThen(60, 17, "CLEAR")),
      Acting("PICK", "CopyText", "T", PickThen(11, 81, "COPY")),
      Acting("PICK", "Paste", "T",
             [](CommandSweep &T) {
               T.Pick(11, 81);
               T.Run("$!PICK COPY\n$!PICK SHIFT X = 1 Y = 0\n$!REDRAWALL\n");
               T.Run("$!PICK PASTE\n");
             }),
      Acting("PICK", "PushText", "T", PickThen(11, 81, "PUSH")),
      Acting("PICK", "PopRectangle", "T", PickThen(60, 17, "POP")),
      Acting("PICK", "ShiftFrameT", "T", PickThen(30, 0, "SHIFT X = 0.5 Y = 0.3")),
      Acting("PICK", "ShiftFrame2D", "2D", PickThen(30, 0, "SHIFT X = 0.3 Y = -0.2")),
      Acting("PICK", "ClearFrameT", "T", PickThen(30, 0, "CLEAR")),
      On("PICK", "AddAll", "T", "$!PICK ADDALL SELECTTEXT = YES SELECTGEOMS = YES\n"),
      On("PICK", "AddAllInRect", "T",
         "$!PICK ADDALLINRECT SELECTTEXT = YES SELECTGEOMS = YES X1 = 3 Y1 = 3 X2 = 9 Y2 = 8\n"),
      On("PICK", "SetMouseMode", "2D", "$!PICK SETMOUSEMODE MOUSEMODE = ADJUST\n"),

      // Zones and XY maps.
      On("DELETEZONES", "2D", "2D", "$!DELETEZONES [2]\n", SecondZone),
      On("DUPLICATEZONE", "2D", "2D", SecondZone),
      On("CREATEMIRRORZONES", "2D", "2D",
         "$!CREATEMIRRORZONES SOURCEZONES = [1] MIRRORVAR = 'X'\n"),
      On("CREATERECTANGULARZONE", "2D", "2D", EmptyZone),
      On("CREATECIRCULARZONE", "T", "T",
         "$!CREATECIRCULARZONE IMAX = 4 JMAX = 5 X = 2 Y = 2 RADIUS = 1\n"),
      On("CREATESIMPLEXYZONE", "XY", "XY",
         "$!CREATESIMPLEXYZONE\nRAWDATA\n3\n10 15\n14 16\n18 12\n"),
      On("DUPLICATEXYMAP", "XY", "XY", "$!DUPLICATEXYMAP SOURCEMAP = 1 DESTINATIONMAP = 3\n"),
      On("CREATEXYMAP", "XY", "XY", "$!CREATEXYMAP\n"),
      On("DELETEXYMAPS", "XY", "XY", "$!DELETEXYMAPS [2]\n"),
      On("SHIFTXYMAPSTOTOP", "XY", "XY", "$!SHIFTXYMAPSTOTOP [2]\n"),
      On("SHIFTXYMAPSTOBOTTOM", "XY", "XY", "$!SHIFTXYMAPSTOBOTTOM [1]\n"),

      // Contours, colour maps, streamtraces.
      On("CONTOURLABELS", "Add", "2D", "$!CONTOURLABELS ADD X = 2 Y = 2\n"),
      On("CONTOURLABELS", "DeleteAll", "2D", "$!CONTOURLABELS DELETEALL\n",
         "$!CONTOURLABELS ADD X = 2 Y = 2\n"),
      On("CONTOURLEVELS", "New", "2D", "$!CONTOURLEVELS NEW RAWDATA\n3\n2\n6\n12\n"),
      On("CONTOURLEVELS", "AddT", "T", "$!CONTOURLEVELS ADD RAWDATA\n1\n4.5\n"),
      On("COLORMAPCONTROL", "CopyStandard", "3D",
         "$!COLORMAPCONTROL COPYSTANDARD CONTOURCOLORMAP = GRAYSCALE\n",
         "$!COLORSPECTRUM CONTOURCOLORMAP = USERDEF\n",
         "$!COLORMAPCONTROL RESETTOFACTORY\n$!COLORSPECTRUM CONTOURCOLORMAP = SMRAINBOW\n"),
      On("COLORMAPCONTROL", "Redistribute", "2D", "$!COLORMAPCONTROL REDISTRIBUTECONTROLPOINTS\n",
         "", "$!COLORMAPCONTROL RESETTOFACTORY\n"),
      On("STREAMTRACE", "Add", "2D", Streamtrace),
      On("STREAMTRACE", "DeleteAll", "2D", "$!STREAMTRACE DELETEALL\n", Streamtrace),
      On("CREATENEWFRAME", "Placed", "2D",
         "$!CREATENEWFRAME XYPOS {X = 7 Y = 5} WIDTH = 3 HEIGHT = 2.5\n"),
      On("CREATENEWFRAME", "Default", "T", "$!CREATENEWFRAME\n"),
      On("SETSTYLEBASE", "2D", "2D", "$!SETSTYLEBASE FACTORY\n", "", "$!SETSTYLEBASE CONFIG\n"),
      On("RESETVECTORLENGTH", "2D", "2D", "$!RESETVECTORLENGTH\n",
         "$!GLOBALTWODVECTOR RELATIVELENGTH = 3\n$!REDRAW\n"),

      // 3D.
      On("ROTATE", "3D", "3D", "$!ROTATE X ANGLE = 20\n"),
      On("RESET3DAXES", "3D", "3D", "$!RESET3DAXES\n"),
      On("RESET3DSCALEFACTORS", "3D", "3D", "$!RESET3DSCALEFACTORS\n"),
      On("RESET3DORIGIN", "3D", "3D", "$!RESET3DORIGIN\n"),

      // Data operations.
      On("ALTERDATA", "2D", "2D", "$!ALTERDATA EQUATION = '{P} = {P} * 2 - 3'\n"),
      On("ALTERDATA", "3D", "3D", "$!ALTERDATA EQUATION = '{X} = {X} + 1'\n"),
      On("SMOOTH", "2D", "2D", "$!SMOOTH ZONE = 1 VAR = 3 NUMSMOOTHPASSES = 2\n"),
      On("CREATESLICEZONE", "3D", "3D", "$!CREATESLICEZONE\n",
         "$!GLOBALTHREED SLICE{ORIGIN{Z = 0.5} NORMAL{X = 0 Y = 0 Z = 1}}\n"),
      On("EXTRACTFROMPOLYLINE", "2D", "2D", "$!EXTRACTFROMPOLYLINE RAWDATA\n2\n1 1 0 4 3 0\n"),
      Acting(
          "EXTRACTFROMGEOM", "2D", "2D",
          [](CommandSweep &T) {
            T.Pick(20, 50);
            EXPECT_EQ(NumPickObjects, 1) << "the polyline was not picked";
            T.Run("$!EXTRACTFROMGEOM EXTRACTLINEPOINTSONLY = NO NUMPTS = 3\n");
          },
          "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = LINESEGS XYZPOS {X = 20 Y = 50} "
          "RAWDATA\n1\n2\n0 0\n50 0\n"),
      On("POLARTORECTANGULAR", "T", "T", "$!POLARTORECTANGULAR [1]\n"),
      On("ROTATE2D", "2D", "2D", "$!ROTATE2D ANGLE = 30 X = 1 Y = 1 ZONELIST = [1]\n"),
      On("AVERAGECELLCENTERDATA", "2D", "2D",
         "$!AVERAGECELLCENTERDATA ZONELIST = [1] VARLIST = [3]\n"),
      On("LINEARINTERPOLATE", "2D", "2D",
         "$!LINEARINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3]\n", EmptyZone),
      On("INVERSEDISTINTERPOLATE", "2D", "2D",
         "$!INVERSEDISTINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3]\n",
         EmptyZone),
      On("KRIG", "2D", "2D", "$!KRIG SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3]\n",
         EmptyZone),
      On("TRIANGULATE", "T", "T", "$!TRIANGULATE SOURCEZONES = [1]\n"),
      On("CREATEFEBOUNDARY", "T", "T", "$!CREATEFEBOUNDARY SOURCEZONE = 2\n",
         "$!TRIANGULATE SOURCEZONES = [1]\n"),
      On("SETFIELDVALUE", "2D", "2D",
         "$!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 8 FIELDVALUE = 20\n"),
      On("GETFIELDVALUE", "2D", "2D", "$!GETFIELDVALUE |V| ZONE = 1 VAR = 3 INDEX = 8\n"),
      On("CREATEISOZONES", "3D", "3D", "$!CREATEISOZONES\n"),
      On("CREATESTREAMZONES", "2D", "2D", "$!CREATESTREAMZONES\n", Streamtrace),
      On("RENAMEDATASETVAR", "2D", "2D", "$!RENAMEDATASETVAR VAR = 3 NAME = 'Pressure'\n",
         "$!GLOBALCONTOUR LEGEND{SHOW = YES}\n"),
      On("RENAMEDATASETZONE", "XY", "XY", "$!RENAMEDATASETZONE ZONE = 1 NAME = 'Renamed'\n",
         "$!GLOBALXY LEGEND{SHOW = YES}\n"),
      On("SETDATASETTITLE", "2D", "2D", "$!SETDATASETTITLE \"A new title\"\n"),

      // Animation.
      On("ANIMATEZONES", "2D", "2D", "$!ANIMATEZONES START = 1 END = 2\n", SecondZone),
      On("ANIMATEXYMAPS", "XY", "XY", "$!ANIMATEXYMAPS START = 1 END = 2\n"),
      On("ANIMATECONTOURLEVELS", "2D", "2D", "$!ANIMATECONTOURLEVELS START = 1 END = 3\n"),
      On("ANIMATEIJKPLANES", "3D", "3D", "$!ANIMATEIJKPLANES PLANES = K START = 1 END = 3\n"),
      On("ANIMATEIJKBLANKING", "3D", "3D",
         "$!ANIMATEIJKBLANKING NUMSTEPS = 2 IMINFRACT2 = 0.5 IMAXFRACT2 = 1\n",
         "$!BLANKING IJK { INCLUDE = YES ZONE = 1 }\n"),
      On("ANIMATESTREAM", "2D", "2D", "$!ANIMATESTREAM STEPSPERCYCLE = 2 NUMCYCLES = 1\n",
         "$!GLOBALSTREAM STREAMTIMING { DOTIMEMARKS = YES DELTATIME = 0.5 }\n"
         "$!STREAMTRACE ADD STREAMTYPE = TWODLINE ALTSTARTPOS {X = 0.5 Y = 2}\n"),

      // Drawing, pauses, the system, dialogs and prompts.
      On("DOUBLEBUFFER", "2D", "2D",
         "$!DOUBLEBUFFER ON\n$!REDRAW\n$!DOUBLEBUFFER SWAP\n$!DOUBLEBUFFER OFF\n"),
      On("DRAWGRAPHICS", "T", "T",
         "$!DRAWGRAPHICS NO\n$!FIELDLAYERS SHOWMESH = YES\n$!DRAWGRAPHICS YES\n"),
      On("FLUSHGRAPHICS", "2D", "2D", "$!FLUSHGRAPHICS\n"),
      On("DELAY", "2D", "2D", "$!DELAY 0\n"),
      On("SYSTEM", "2D", "2D", "$!SYSTEM \"true\"\n"),
      On("ADDMACROPANELTITLE", "2D", "2D", "$!ADDMACROPANELTITLE \"Sweep\"\n"),
      On("LAUNCHDIALOG", "2D", "2D", "$!LAUNCHDIALOG EQUATION\n", "", "$!DROPDIALOG EQUATION\n"),
      On("DROPDIALOG", "2D", "2D", "$!DROPDIALOG EQUATION\n", "$!LAUNCHDIALOG EQUATION\n"),
      On("GETCURFRAMENAME", "T", "T", "$!GETCURFRAMENAME |F|\n"),
      On("GETVARNUMBYNAME", "2D", "2D", "$!GETVARNUMBYNAME |N| NAME = 'P'\n"),
  };

  Case pause = On("PAUSE", "2D", "2D", "$!PAUSE 'Paused'\n");
  pause.Boxes = 1;
  Case yesNo = On("PROMPTFORYESNO", "2D", "2D", "$!PROMPTFORYESNO |A| INSTRUCTIONS = 'Go on?'\n");
  yesNo.Boxes = 1;
  Case input = On("GETUSERINPUT", "2D", "2D", "$!GETUSERINPUT |U| INSTRUCTIONS = 'A word'\n");
  input.Answer = [](CommandSweep &T) {
    T.Session->OnModal([](win::testing::Driver &D) {
      constexpr int StringField = 3660;
      D.Type(StringField, "word");
      D.Click(win::IDOK);
    });
  };
  Case text =
      On("PROMPTFORTEXTSTRING", "2D", "2D", "$!PROMPTFORTEXTSTRING |T| INSTRUCTIONS = 'A word'\n");
  text.Answer = input.Answer;
  Case file = On("PROMPTFORFILENAME", "2D", "2D",
                 "$!PROMPTFORFILENAME |F| DIALOGTITLE = 'A file' FILEFILTER = '*.dat'\n");
  file.Answer = [](CommandSweep &T) {
    T.Session->OnModal([](win::testing::Driver &D) {
      D.Type(win::IDC_FILE_NAME, "grid.dat");
      D.Click(win::IDOK);
    });
  };
  Case command = Acting("ADDONCOMMAND", "Translates", "2D", [](CommandSweep &T) {
    ZynUtilLockOn();
    ZynUtilMacroAddCommandCallback("SweepAddOn", TranslateCommand);
    ZynUtilLockOff();
    T.Run("$!ADDONCOMMAND ADDONID = 'SweepAddOn' COMMAND = 'go'\n");
  });
  for (Case *extra : {&pause, &yesNo, &input, &text, &file, &command})
    c.push_back(*extra);

  // Control commands: each runs a command that draws inside its block.
  const std::vector<Case> control = {
      On("LOOP", "2D", "2D",
         "$!LOOP 2\n$!ROTATE2D ANGLE = 10 ZONELIST = [1]\n$!REDRAW\n$!ENDLOOP\n"),
      On("ENDLOOP", "T", "T", "$!LOOP 2\n$!VIEW TRANSLATE X = 2 Y = 2\n$!ENDLOOP\n"),
      On("BREAK", "2D", "2D",
         "$!LOOP 3\n$!ALTERDATA EQUATION = '{P} = {P} + 1'\n$!BREAK\n$!ENDLOOP\n"),
      On("CONTINUE", "2D", "2D",
         "$!LOOP 2\n$!ALTERDATA EQUATION = '{P} = {P} + 1'\n$!CONTINUE\n$!REDRAW\n$!ENDLOOP\n"),
      On("IF", "2D", "2D", "$!VARSET |A| = 1\n$!IF |A| == 1\n$!ATTACHTEXT TEXT = 'If'\n$!ENDIF\n"),
      On("ENDIF", "T", "T", "$!IF 1 == 2\n$!NEWLAYOUT\n$!ENDIF\n$!REDRAW\n"),
      On("WHILE", "2D", "2D",
         "$!VARSET |N| = 0\n$!WHILE |N| < 2\n$!VARSET |N| += 1\n"
         "$!VIEW TRANSLATE X = 3 Y = 0\n$!ENDWHILE\n"),
      On("ENDWHILE", "XY", "XY",
         "$!VARSET |N| = 0\n$!WHILE |N| < 1\n$!VARSET |N| += 1\n$!CREATEXYMAP\n$!ENDWHILE\n"),
      On("MACROFUNCTION", "2D", "2D",
         "$!MACROFUNCTION NAME = \"Turn\"\n$!ROTATE2D ANGLE = 15 ZONELIST = [1]\n"
         "$!ENDMACROFUNCTION\n$!RUNMACROFUNCTION \"Turn\"\n"),
      On("ENDMACROFUNCTION", "T", "T",
         "$!MACROFUNCTION NAME = \"Note\"\n$!ATTACHTEXT TEXT = 'Note'\n$!ENDMACROFUNCTION\n"
         "$!RUNMACROFUNCTION \"Note\"\n$!REDRAW\n"),
      On("RUNMACROFUNCTION", "3D", "3D",
         "$!MACROFUNCTION NAME = \"Spin\"\n$!ROTATE Z ANGLE = 10\n$!ENDMACROFUNCTION\n"
         "$!RUNMACROFUNCTION \"Spin\"\n"),
      On("INCLUDEMACRO", "2D", "2D", "$!INCLUDEMACRO \"included.mcr\"\n", ""),
      On("VARSET", "2D", "2D", "$!VARSET |X| = 2\n$!VIEW TRANSLATE X = |X| Y = |X|\n"),
      On("REMOVEVAR", "2D", "2D", "$!VARSET |X| = 2\n$!REMOVEVAR |X|\n"),
  };
  c.insert(c.end(), control.begin(), control.end());

  // SetValue commands, each with a change that shows.
  const std::vector<Case> styles = {
      On("THREEDAXIS", "3D", "3D", "$!THREEDAXIS XDETAIL{SHOWAXIS = NO}\n"),
      On("TWODAXIS", "2D", "2D", "$!TWODAXIS XDETAIL{RANGEMIN = 1 RANGEMAX = 3}\n"),
      On("TWODAXIS", "T", "T", "$!TWODAXIS GRIDAREA{EXTENTS{X1 = 20}}\n"),
      On("XYAXIS", "XY", "XY", "$!XYAXIS YDETAIL 1 {RANGEMAX = 30}\n"),
      On("SKETCHAXIS", "T", "T", "$!SKETCHAXIS GRIDAREA {DRAWBORDER = YES}\n"),
      On("FRAMEMODE", "2D", "2D", "$!FRAMEMODE = XY\n"),
      On("FRAMEMODE", "T", "T", "$!FRAMEMODE = SKETCH\n"),
      On("FRAMENAME", "2D", "2D", "$!FRAMENAME = 'Renamed'\n"),
      On("ACTIVEFIELDZONES", "2D", "2D", "$!ACTIVEFIELDZONES = [2]\n", SecondZone),
      On("FIELD", "2D", "2D", "$!FIELD [1] MESH{COLOR = BLUE}\n"),
      On("FIELD", "T", "T", "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n"),
      On("FIELDLAYERS", "2D", "2D", "$!FIELDLAYERS SHOWMESH = YES\n"),
      On("FIELDLAYERS", "T", "T", "$!FIELDLAYERS SHOWBOUNDARY = NO\n"),
      On("GLOBALCONTOUR", "2D", "2D", "$!GLOBALCONTOUR LEGEND{SHOW = YES}\n"),
      On("GLOBALTWODVECTOR", "2D", "2D", "$!GLOBALTWODVECTOR RELATIVELENGTH = 2\n"),
      On("GLOBALTHREEDVECTOR", "3D", "3D", "$!GLOBALTHREEDVECTOR UVAR = 1\n"),
      On("GLOBALSCATTER", "2D", "2D", "$!GLOBALSCATTER LEGEND{SHOW = YES}\n"),
      On("BLANKING", "2D", "2D", "$!BLANKING VALUE{INCLUDE = YES VAR = 3 VALUECUTOFF = 4}\n"),
      On("GLOBALSTREAM", "2D", "2D", "$!GLOBALSTREAM COLOR = RED\n", Streamtrace),
      On("GLOBALTHREED", "3D", "3D", "$!GLOBALTHREED PSIANGLE = 40\n"),
      On("ACTIVEXYMAPS", "XY", "XY", "$!ACTIVEXYMAPS = [2]\n"),
      On("GLOBALXY", "XY", "XY", "$!GLOBALXY LEGEND{SHOW = YES}\n"),
      On("XYMAP", "XY", "XY", "$!XYMAP [1] LINES{COLOR = GREEN}\n"),
      On("XYLAYERS", "XY", "XY", "$!XYLAYERS SHOWSYMBOLS = YES\n"),
      On("BASETEXT", "T", "T", "$!BASETEXT COLOR = BLUE\n", "", "$!BASETEXT COLOR = BLACK\n"),
      On("BASEGEOM", "T", "T", "$!BASEGEOM COLOR = BLUE\n", "", "$!BASEGEOM COLOR = BLACK\n"),
      On("FRAMELAYOUT", "2D", "2D", "$!FRAMELAYOUT XYPOS {X = 1 Y = 1}\n"),
      On("FRAMELAYOUT", "T", "T", "$!FRAMELAYOUT ISTRANSPARENT = NO\n"),
      On("FRAMELAYOUT", "XYTransparent", "XY", "$!FRAMELAYOUT ISTRANSPARENT = YES\n"),
      On("PAPER", "Grid", "2D", "$!PAPER SHOWGRID = NO\n", "", "$!PAPER SHOWGRID = YES\n"),
      On("PAPER", "Background", "T", "$!PAPER BACKGROUNDCOLOR = CUSTOM2\n", "",
         "$!PAPER BACKGROUNDCOLOR = WHITE\n"),
      On("PRINTSETUP", "2D", "2D", "$!PRINTSETUP NUMHARDCOPYCOPIES = 2\n", "",
         "$!PRINTSETUP NUMHARDCOPYCOPIES = 1\n"),
      On("EXPORTSETUP", "2D", "2D", "$!EXPORTSETUP EXPORTFORMAT = PS\n"),
      On("FILECONFIG", "2D", "2D", "$!FILECONFIG TEMPFILEPATH = '.'\n"),
      On("BASICCOLOR", "3D", "3D", "$!BASICCOLOR CUSTOM3 { R = 100 G = 110 B = 120 }\n", "",
         "$!BASICCOLOR CUSTOM3 { R = 0 G = 0 B = 255 }\n"),
      On("INTERFACE", "2D", "2D", "$!INTERFACE SHOWFRAMEBORDERSWHENOFF = NO\n", "",
         "$!INTERFACE SHOWFRAMEBORDERSWHENOFF = YES\n"),
      On("BASICSIZE", "T", "T", "$!BASICSIZE LINETHICKNESSES { TINY = 1 }\n", "",
         "$!BASICSIZE LINETHICKNESSES { TINY = 0.02 }\n"),
      On("DEFAULTGEOM", "2D", "2D", "$!DEFAULTGEOM COLOR = RED\n"),
      On("DEFAULTTEXT", "2D", "2D", "$!DEFAULTTEXT COLOR = RED\n"),
      On("FONTADJUST", "T", "T", "$!FONTADJUST SUBSUPFRACTION = 0.4\n", "",
         "$!FONTADJUST SUBSUPFRACTION = 0.6\n"),
      On("FRAMESETUP", "2D", "2D", "$!FRAMESETUP INITIAL3DSCALE = 1.2\n"),
      On("COLORSPECTRUM", "3D", "3D", "$!COLORSPECTRUM CONTOURCOLORMAP = MODERN\n", "",
         "$!COLORSPECTRUM CONTOURCOLORMAP = SMRAINBOW\n"),
      On("DATASETUP", "2D", "2D", "$!DATASETUP SCRATCHDATAFIELDTYPE = DOUBLE\n", "",
         "$!DATASETUP SCRATCHDATAFIELDTYPE = FLOAT\n"),
      On("GLOBALFRAME", "T", "T", "$!GLOBALFRAME FRAMEHEADERHEIGHT = 0.2\n", "",
         "$!GLOBALFRAME FRAMEHEADERHEIGHT = 0.1\n"),
  };
  c.insert(c.end(), styles.begin(), styles.end());
  return c;
}

// Every command of the tables has a case or an exclusion, and every case and
// exclusion names a command of the tables.
TEST(CommandSweepCoverage, EveryCommandOfTheTablesHasACaseOrAReason) {
  const std::vector<std::string> commands = TableCommands();
  const std::set<std::string> known(commands.begin(), commands.end());
  std::set<std::string> covered;
  for (const Case &c : Cases()) {
    EXPECT_TRUE(known.count(c.Command)) << c.Command << " is no command of the tables";
    covered.insert(c.Command);
  }
  for (const Exclusion &e : Exclusions) {
    EXPECT_TRUE(known.count(e.Command)) << e.Command << " is no command of the tables";
    EXPECT_FALSE(covered.count(e.Command)) << e.Command << " has cases and an exclusion";
    covered.insert(e.Command);
  }
  for (const std::string &command : commands)
    EXPECT_TRUE(covered.count(command)) << "$!" << command << " has no case in the sweep";
}

// Builds the page with Current on top and runs the case's setup, then shows
// the page as Redraw All draws it. Nothing is drawn while the page is built,
// and the page is drawn straight to the window and the back buffer (the
// work area's periodic copies of the back buffer to the window and the data
// files' status dialog make the rebuilding of each case several times
// slower); the command itself runs in the work area's usual mode.
void PreparePage(CommandSweep &T, const Case &C) {
  SetMouseMode(Mouse_Select);
  T.Run(std::string("$!INTERFACE SHOWWAITDIALOGS = NO BACKINGSTOREMODE = REALTIMEUPDATE\n"
                    "$!DRAWGRAPHICS NO\n") +
        PageMacro + "$!FRAMECONTROL POPBYNAME NAME = '" + C.Current + "'\n" + C.Setup +
        "$!DRAWGRAPHICS YES\n$!REDRAWALL\n"
        "$!INTERFACE SHOWWAITDIALOGS = YES BACKINGSTOREMODE = PERIODICUPDATE\n");
}

TEST_F(CommandSweep, EveryCommandLeavesWhatRedrawAllDrawsOnTheScreenAndInEveryOutput) {
  WriteText(Root / "included.mcr", "#!MC 750\n$!ATTACHTEXT TEXT = 'Included'\n$!REDRAW\n");
  // A smaller window: every case draws the whole work area several times.
  win::MoveWindow(MainWindow, 0, 0, 760, 600, true);
  win::PumpPending();
  ASSERT_EQ(GlobalStyle.Interface.BackingStoreMode, Buffer_PeriodicUpdate)
      << "the cases run in the work area's usual mode, which the page goes back to";
  const GlobalStyleKept settings;
  const auto started = std::chrono::steady_clock::now();
  size_t lit = 0;
  const std::vector<Case> cases = Cases();
  for (const Case &c : cases) {
    const std::string name = std::string(c.Command) + "-" + c.Name;
    SCOPED_TRACE(name);
    const auto command = [&] {
      // What a case's undo leaves of the global settings goes too.
      settings.Restore();
      PreparePage(*this, c);
      if (c.Answer)
        c.Answer(*this);
      if (c.Act)
        c.Act(*this);
      else
        Run(c.Text, c.Boxes);
    };
    command();
    // The outputs right after the command. The print and the clipboard's
    // picture are drawn from the page by the pass Redraw All makes, and the
    // screen is checked to show that pass's picture where Redraw is not
    // lit: they are compared where it is, the page then holding changes the
    // screen does not show. A command that left Redraw lit is run again
    // for the screen, which the Redraw it lit repairs.
    const bool redrawn = RedrawLit();
    EXPECT_FALSE(c.Drawn && redrawn) << "the command leaves Redraw lit";
    const Outputs made = Output(redrawn);
    if (redrawn) {
      ++lit;
      if (*c.Undo)
        Run(c.Undo);
      command();
      EXPECT_TRUE(RedrawLit()) << "Redraw is lit only after the first run";
      Run("$!REDRAW\n");
    }
    const Screen shown = Take(name, false);
    Run("$!REDRAWALL\n");
    const Screen all = Take(name, false);
    const Outputs drawn = Output(redrawn);
    const Difference d = Compare(shown, all);
    EXPECT_EQ(d.Count, 0) << (redrawn ? "after $!REDRAW " : "") << "in " << d.Left << "," << d.Top
                          << " - " << d.Right << "," << d.Bottom;
    if (d.Count != 0) {
      Keep(shown, "sweep-" + name + (redrawn ? "-redraw" : "-command"));
      Keep(all, "sweep-" + name + "-redrawall");
    }
    EXPECT_FALSE(made.Raster.empty()) << "no raster was exported";
    EXPECT_TRUE(made.Raster == drawn.Raster)
        << "the raster exported after the command differs from the one after Redraw All";
    if (redrawn) {
      EXPECT_FALSE(made.Print.empty()) << "nothing was printed";
      EXPECT_TRUE(made.Print == drawn.Print)
          << "the print after the command differs from the one after Redraw All";
      EXPECT_FALSE(made.Clipboard.empty()) << "no picture on the clipboard";
      EXPECT_TRUE(made.Clipboard == drawn.Clipboard)
          << "the clipboard's picture after the command differs from the one after Redraw All";
    }
    if (*c.Undo)
      Run(c.Undo);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%zu cases (%zu left Redraw lit) in %.1f s\n", cases.size(), lit, seconds);
}

} // namespace commandsweep
