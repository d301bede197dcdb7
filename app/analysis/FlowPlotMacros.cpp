// The macros of the flow result plots. Each file reads HEAD.PLT and, when the
// boundary geometry file holds cells, TEMP/bdy.dat; sets up the axes from
// the grid extent; then the plot's own blocks around the common vector and
// stream settings and the title; the DXF overlay when one is shown; and
// ends by drawing. Values that come from the project (directory, labels,
// overlay name) go through the macro quoting helper.
#include "app/analysis/FlowPlotMacros.h"

#include "app/analysis/BoundaryGeometry.h"
#include "app/analysis/MacroQuote.h"
#include "app/analysis/PlotLauncher.h"
#include "app/analysis/PlotMacroText.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/ReplacementFile.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The distance of the stream traces' start points from the well's cell
// centre, in feet or metres, and the angle between two of the 13 points.
constexpr double CaptureRadiusFeet = 10;
constexpr double CaptureRadiusMetres = 3.05;
constexpr double CaptureAngleStep = 0.523598775;
constexpr int CapturePoints = 13; // the last repeats the first
constexpr const char *StaleGridMessage = "The grid lines of the site map are out of date:\r\n"
                                         "the capture-zone stream traces cannot be placed.";

const char *MacroName(FlowPlot Plot) {
  switch (Plot) {
  case FlowPlot::LineContours:
    return "flow-lin.mcr";
  case FlowPlot::ShadedContours:
    return "flow-shd.mcr";
  case FlowPlot::Vectors:
    return "flow-vec.mcr";
  case FlowPlot::CaptureZone:
    return "flow-cap.mcr";
  }
  return "flow-lin.mcr";
}

// The project values a macro names, quoted for it.
struct QuotedValues {
  std::string Directory; // inside '...'
  std::string DataFile;  // inside '"..."'
  std::string BoundaryFile;
  std::string LengthLabel;
  std::string ConductivityLabel;
  std::string DxfFile; // empty without an overlay to load
};

// Quotes every value; on the first that cannot be written, tells the user
// and gives nothing.
std::optional<QuotedValues> QuoteValues(const ProjectState &Doc, bool Overlay) {
  QuotedValues Q;
  struct Item {
    std::string Value;
    std::string *Into;
    bool FileName;
  };
  std::vector<Item> Items = {
      {absoluteProjectDirectory(), &Q.Directory, false},
      {flowPlotDataPath(), &Q.DataFile, true},
      {engineFilePath("TEMP/bdy.dat"), &Q.BoundaryFile, true},
      {Doc.m_lengthLabel, &Q.LengthLabel, false},
      {Doc.m_conductivityLabel, &Q.ConductivityLabel, false},
  };
  if (Overlay)
    Items.push_back({plotOverlayPath(Doc), &Q.DxfFile, false});
  for (const Item &I : Items) {
    std::optional<std::string> Quoted =
        I.FileName ? quoteFileNameForMacro(I.Value) : quoteForMacro(I.Value, '\'');
    if (!Quoted) {
      afx::AfxMessageBox(macroValueRefusal(I.Value));
      return std::nullopt;
    }
    *I.Into = *Quoted;
  }
  return Q;
}

std::string Num(double Value) {
  return formatMessage("%g", Value);
}

void AddHeader(Lines &L, const ProjectState &Doc, const QuotedValues &Q) {
  L.insert(L.end(), {"#!MC 750", "$!VarSet |MFBD| = '" + Q.Directory + "'", "$!DRAWGRAPHICS FALSE",
                     "$!FRAMELAYOUT SHOWBORDER = YES", "$!READDATASET  '\"" + Q.DataFile + "\"'"});
  if (Doc.m_bdyFileState)
    L.insert(L.end(), {"$!READDATASET  '\"" + Q.BoundaryFile + "\"'", "  READDATAOPTION = APPEND",
                       "  RESETSTYLE = NO", "  INCLUDETEXT = NO", "  INCLUDECUSTOMLABELS = NO",
                       "  INCLUDEDATA = NO", "  VARLOADMODE = BYPOSITION"});
}

void AddAxes(Lines &L, const ProjectState &Doc, const QuotedValues &Q) {
  L.insert(L.end(),
           {"$!FIELDLAYERS SHOWMESH = NO", "$!FIELDLAYERS SHOWCONTOUR = YES",
            "$!TWODAXIS GRIDAREA{EXTENTS{X1 = 20}}", "$!TWODAXIS GRIDAREA{EXTENTS{X2 = 80}}",
            "$!TWODAXIS YDETAIL{AXISPOSITION = 20}", "$!TWODAXIS YDETAIL{LINETHICKNESS = 0.1}",
            "$!TWODAXIS XDETAIL{LINETHICKNESS = 0.1}",
            "$!TWODAXIS XDETAIL{TICKS{LINETHICKNESS = 0.1}}",
            "$!TWODAXIS YDETAIL{TICKS{LINETHICKNESS = 0.1}}"});
  addAxisRangeLines(L, Doc);
  L.insert(L.end(), {"$!TWODAXIS YDETAIL{TICKLABEL{TEXTSHAPE{HEIGHT = 2}}}",
                     "$!TWODAXIS YDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3.6}}}",
                     "$!TWODAXIS YDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3}}}",
                     "$!TWODAXIS XDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3.6}}}",
                     "$!TWODAXIS XDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3}}}",
                     "$!TWODAXIS XDETAIL{TICKLABEL{TEXTSHAPE{HEIGHT = 2}}}",
                     "$!TWODAXIS YDETAIL{TITLE{OFFSET = 9}}",
                     "$!TWODAXIS YDETAIL{TITLE{TITLEMODE = USETEXT}}",
                     "$!TWODAXIS YDETAIL{TITLE{TEXT = 'Y-Coordinate (" + Q.LengthLabel + ")'}}",
                     "$!TWODAXIS XDETAIL{TITLE{TEXT = ''}}",
                     "$!TWODAXIS XDETAIL{TITLE{TITLEMODE = USETEXT}}",
                     "$!TWODAXIS XDETAIL{TITLE{TEXT = 'X-Coordinate (" + Q.LengthLabel + ")'}}"});
}

void AddLineContourBlock(Lines &L) {
  L.insert(L.end(),
           {"$!GLOBALCONTOUR LABELS{SHOW = YES}",
            "$!GLOBALCONTOUR LABELS{NUMFORMAT{FORMATTING = FIXEDFLOAT}}",
            "$!GLOBALCONTOUR LABELS{NUMFORMAT{PRECISION = 2}}",
            "$!FIELD [1]  BOUNDARY{LINETHICKNESS = 0.1}", "$!FIELD [1]  BOUNDARY{COLOR = BLACK}",
            "$!FIELD [1]  CONTOUR{LINETHICKNESS = 0.2}", "$!FIELD [1]  CONTOUR{COLOR = BLUE}"});
}

void AddShadedContourBlock(Lines &L) {
  L.insert(L.end(),
           {"$!FIELD [1]  CONTOUR{CONTOURTYPE = FLOOD}", "$!GLOBALCONTOUR LEGEND{SHOW = YES}",
            "$!GLOBALCONTOUR LEGEND{BOX{BOXTYPE = NONE}}", "$!REDRAW",
            "$!GLOBALCONTOUR LEGEND{NUMFORMAT{FORMATTING = FIXEDFLOAT}}",
            "$!GLOBALCONTOUR LEGEND{NUMFORMAT{PRECISION = 2}}",
            "$!GLOBALCONTOUR LEGEND{TEXTSHAPE{HEIGHT = 2}}"});
}

void AddBoundaryLook(Lines &L) {
  L.insert(L.end(),
           {"$!FIELD [1]  BOUNDARY{LINETHICKNESS = 0.1}", "$!FIELD [1]  BOUNDARY{COLOR = BLACK}"});
}

void AddLegendPosition(Lines &L) {
  L.insert(L.end(), {"  $!GLOBALCONTOUR LEGEND{XYPOS{X = 91.5}}",
                     "  $!GLOBALCONTOUR LEGEND{XYPOS{Y = 62}}"});
}

// A text in frame units at (X, Y), without its TEXT line.
void AddTextPlacement(Lines &L, const char *X, const char *Y, const char *Height) {
  L.insert(L.end(), {"$!ATTACHTEXT", "  XYPOS", "    {", std::string("    X = ") + X,
                     std::string("    Y = ") + Y, "    }", "  TEXTSHAPE", "    {",
                     "    SIZEUNITS = FRAME", std::string("    HEIGHT = ") + Height, "    }"});
}

// The reference pore velocity of the vector plot: the regional gradient's
// (a gradient of 0 counts as 0.001) times the conductivity over the
// porosity. The gradient's magnitude is used, so that a gradient given as
// negative still gives arrows a finite length.
double ReferenceVelocity(const ProjectState &Doc) {
  const double Gradient = Doc.m_gradient != 0 ? std::fabs(Doc.m_gradient) : 0.001;
  return Gradient * Doc.m_hydraulicConductivity * Doc.m_conductivityFactor /
         Doc.m_effectivePorosity;
}

void AddVectorBlock(Lines &L, double V, const QuotedValues &Q) {
  L.insert(L.end(),
           {"$!FIELDLAYERS SHOWVECTOR = YES", "$!FIELD [1]  CONTOUR{COLOR = BLACK}",
            "$!FIELD [1]  VECTOR{ARROWHEADSTYLE = FILLED}", "$!FIELD [1]  VECTOR{COLOR = BLUE}",
            "$!FIELD [1]  VECTOR{IJKSKIP{I = 2}}", "$!FIELD [1]  VECTOR{IJKSKIP{J = 2}}",
            "$!GLOBALTWODVECTOR RELATIVELENGTHINGRIDUNITS = NO",
            "$!GLOBALTWODVECTOR RELATIVELENGTH = " + Num(0.15 / V),
            "$!GLOBALTWODVECTOR SIZEHEADBYFRACTION = NO",
            "$!GLOBALTWODVECTOR HEADSIZEINFRAMEUNITS = 0.5",
            "$!GLOBALTWODVECTOR REFVECTOR{SHOW = YES}",
            "$!GLOBALTWODVECTOR REFVECTOR{COLOR = BLUE}",
            "$!GLOBALTWODVECTOR REFVECTOR{MAGNITUDE = " + Num(V) + "}",
            "$!GLOBALTWODVECTOR REFVECTOR{XYPOS{X = 91}}",
            "$!GLOBALTWODVECTOR REFVECTOR{XYPOS{Y = 47}}"});
  AddTextPlacement(L, "89", "48.4549924357", "1.5");
  L.push_back(formatMessage("  TEXT = '%.3g ", V) + Q.ConductivityLabel + "'");
}

// Thirteen reverse stream traces around the cell centre of each extracting
// well. A well that lies in no cell was reported by the cell search and
// gets none.
void AddStreamTraces(Lines &L, const ProjectState &Doc) {
  const double r = Doc.m_lengthUnit == 0 ? CaptureRadiusFeet : CaptureRadiusMetres;
  auto Well = Doc.m_wellList.begin();
  for (int i = 0; i < Doc.NWELL && Well != Doc.m_wellList.end(); ++i, ++Well) {
    if (static_cast<size_t>(i) >= Doc.QW.size() || !(Doc.QW[i] > 0))
      continue;
    int32_t Row = 0;
    int32_t Col = 0;
    if (!findCellOfPoint(Doc, worldToLogical(Doc, Well->x, 0), worldToLogical(Doc, Well->y, 1), Row,
                         Col))
      continue;
    if (static_cast<size_t>(Col) >= Doc.m_colLineX1.size() ||
        static_cast<size_t>(Row) >= Doc.m_rowLineY1.size())
      continue;
    const double cx = (Doc.m_colLineX1[Col - 1] + Doc.m_colLineX1[Col]) / 2;
    const double cy = (Doc.m_rowLineY1[Row - 1] + Doc.m_rowLineY1[Row]) / 2;
    for (int k = 0; k < CapturePoints; ++k) {
      const double a = k * CaptureAngleStep;
      L.insert(L.end(), {"$!STREAMTRACE ADD", "  STREAMTYPE = TWODLINE", "  DIRECTION = REVERSE",
                         "  STARTPOS", "    {", "    X = " + Num(cx + r * std::cos(a)),
                         "    Y = " + Num(cy + r * std::sin(a)), "    }"});
    }
  }
}

void AddOverlay(Lines &L, const ProjectState &Doc, const QuotedValues &Q) {
  if (Q.DxfFile.empty())
    return;
  L.insert(L.end(),
           {"$!ADDONCOMMAND", "  ADDONID = 'DXF Loader'",
            formatMessage("  COMMAND = 'F%d:", static_cast<int>(plotOverlayPath(Doc).size())) +
                Q.DxfFile + "B255Y1T1Z0@'"});
}

const char *TitleOf(FlowPlot Plot) {
  switch (Plot) {
  case FlowPlot::Vectors:
    return "  TEXT = 'Groundwater Pore Velocity'";
  case FlowPlot::CaptureZone:
    return "  TEXT = 'Groundwater Capture Zone'";
  default:
    return "  TEXT = 'Groundwater Flow Field'";
  }
}

Lines BuildMacro(const ProjectState &Doc, FlowPlot Plot, const QuotedValues &Q, double V) {
  const bool Shaded = Plot == FlowPlot::ShadedContours || Plot == FlowPlot::CaptureZone;
  Lines L;
  AddHeader(L, Doc, Q);
  AddAxes(L, Doc, Q);
  if (Shaded)
    AddShadedContourBlock(L);
  else
    AddLineContourBlock(L);
  L.insert(L.end(),
           {"$!GLOBALTWODVECTOR UVAR = 4", "$!GLOBALTWODVECTOR VVAR = 5", "$!RESETVECTORLENGTH",
            "$!GLOBALSTREAM LINETHICKNESS = .2", "$!GLOBALSTREAM COLOR = PURPLE"});
  if (Shaded)
    AddBoundaryLook(L);
  else if (Plot == FlowPlot::Vectors)
    AddVectorBlock(L, V, Q);
  AddTextPlacement(L, "19.6092422698", "91.9151376147", "3");
  L.push_back(TitleOf(Plot));
  if (Plot == FlowPlot::CaptureZone)
    AddStreamTraces(L, Doc);
  if (Shaded)
    AddLegendPosition(L);
  AddOverlay(L, Doc, Q);
  L.insert(L.end(), {"$!DRAWGRAPHICS TRUE", "$!REDRAW", "$!RemoveVar |MFBD|"});
  return L;
}

} // namespace

std::string flowPlotMacroPath(FlowPlot Plot) {
  return engineFilePath(std::string("TEMP/") + MacroName(Plot));
}

std::string flowPlotDataPath() {
  return engineFilePath("head.plt");
}

int countExtractionWells(const ProjectState &Doc) {
  int Count = 0;
  for (int i = 0; i < Doc.NWELL && static_cast<size_t>(i) < Doc.QW.size(); ++i)
    if (Doc.QW[i] > 0)
      ++Count;
  return Count;
}

bool writeFlowPlotMacro(CPluvexDoc &Doc, FlowPlot Plot, std::string &MacroPath) {
  // The stream traces start in the cells the logical grid lines give; lines
  // of another mapping would put them in the wrong cells.
  if (Plot == FlowPlot::CaptureZone && countExtractionWells(Doc) > 0 && !gridLinesLaidOut(Doc)) {
    afx::AfxMessageBox(StaleGridMessage);
    return false;
  }
  double V = 0;
  if (Plot == FlowPlot::Vectors) {
    if (Doc.m_effectivePorosity == 0) {
      afx::AfxMessageBox("Invalid data:  Porosity = 0.0");
      return false;
    }
    V = ReferenceVelocity(Doc);
  }
  if (Plot == FlowPlot::LineContours && !Doc.m_bdyFileState)
    writeBoundaryFile(&Doc);
  const std::optional<QuotedValues> Quoted = QuoteValues(Doc, plotOverlayShown(Doc));
  if (!Quoted)
    return false;

  MacroPath = projectFolderFile("TEMP", MacroName(Plot));
  return writeMacroFile(MacroPath, BuildMacro(Doc, Plot, *Quoted, V));
}

void plotFlowResults(CPluvexDoc &Doc, FlowPlot Plot) {
  std::string MacroPath;
  if (!writeFlowPlotMacro(Doc, Plot, MacroPath))
    return;
  launchEnginePlot(Doc, FlowResultPlot, flowPlotDataPath(), MacroPath);
}
