// gaus.mcr, the flood cut-off of the plume plots, and the current-plume and
// all-plumes plots that write their files and start the engine.
#include "app/analysis/GaussPlotMacro.h"

#include "app/analysis/BoundaryGeometry.h"
#include "app/analysis/EngineProcess.h"
#include "app/analysis/GaussRun.h"
#include "app/analysis/PlotMacroText.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"

#include <optional>

namespace {

// Builds the plume macro as a list of text lines and works out the concentration at which its
// flooding starts. writeGaussMacro drives the work: it calls for the boundary file if the
// document's flag is not set, quotes the values that go into the text, computes the cut-off and
// hands them to BuildGaussMacro, whose lines then go to the macro file. A value that cannot be
// quoted ends this before the macro file is written. The cut-off functions return internal units,
// which writeGaussMacro multiplies by the concentration factor.
constexpr double CutoffLimit = 1e30;

// The zones of every species of an option, as the "ALL" macro lists them.
const char *ZoneListOf(int Option) {
  // Option 3 gives [1-2], so the macro activates zones 1 and 2 and draws both as contour lines; an
  // option outside 2 to 5 gets zone 1 alone.
  switch (Option) {
  case 2:
    return "[1-4]";
  case 3:
    return "[1-2]";
  case 4:
  case 5:
    return "[1-6]";
  default:
    return "[1]";
  }
}

struct GaussQuoted {
  std::string Directory, DataFile, BoundaryFile, LengthLabel, Title, DxfFile;
};

// All or nothing: the first value that cannot be quoted ends the loop, and the partly filled
// struct is dropped. Each value is quoted on its own, before any macro line is put together.
std::optional<GaussQuoted> QuoteGaussValues(const ProjectState &Doc, bool Overlay) {
  GaussQuoted Q;
  const struct {
    std::string Value;
    std::string *Into;
    bool FileName;
  } Items[] = {
      {absoluteProjectDirectory(), &Q.Directory, false},
      {engineFilePath("TEMP/gaus2d.plt"), &Q.DataFile, true},
      {engineFilePath("TEMP/bdy.dat"), &Q.BoundaryFile, true},
      {Doc.m_lengthLabel, &Q.LengthLabel, false},
      {Doc.m_gridTitle, &Q.Title, false},
      {Overlay ? plotOverlayPath(Doc) : std::string(), &Q.DxfFile, false},
  };
  for (const auto &I : Items) {
    std::optional<std::string> Quoted = quoteMacroValue(I.Value, I.FileName);
    if (!Quoted)
      return std::nullopt;
    *I.Into = *Quoted;
  }
  return Q;
}

MacroLines BuildGaussMacro(const ProjectState &Doc, bool One, float Cutoff, const GaussQuoted &Q) {
  MacroLines L = {"#!MC 700",
                  "$!VarSet |MFBD| = '" + Q.Directory + "'",
                  "$!NEWLAYOUT",
                  "$!DrawGraphics Off",
                  "$!READDATASET  '\"" + Q.DataFile + "\"'",
                  "$!FIELDLAYERS SHOWCONTOUR = YES",
                  "$!FIELDLAYERS SHOWMESH = NO"};
  if (One) {
    L.push_back("$!FIELD [1]  CONTOUR{CONTOURTYPE = FLOOD}");
  } else {
    const std::string Zones = ZoneListOf(Doc.m_transportOption);
    L.push_back("$!ACTIVEFIELDZONES += " + Zones);
    L.push_back("$!FIELD " + Zones + "  CONTOUR{CONTOURTYPE = lines}");
  }
  L.push_back("$!PAPER SHOWGRID = NO");
  if (One)
    L.insert(L.end(),
             {"$!GLOBALCONTOUR LEGEND{SHOW = YES}", "$!GLOBALCONTOUR LEGEND{BOX{BOXTYPE = NONE}}",
              "$!GLOBALCONTOUR LEGEND{NUMFORMAT{FORMATTING = FIXEDFLOAT}}",
              "$!GLOBALCONTOUR LEGEND{NUMFORMAT{PRECISION = 1}}"});
  // The number after F is the length of the path before quoting, not of the quoted text that
  // follows: C:\maps\a.dxf has 13 characters and gives F13:.
  if (!Q.DxfFile.empty())
    L.insert(L.end(),
             {"$!ADDONCOMMAND", "  ADDONID = 'DXF Loader'",
              formatMessage("  COMMAND = 'F%d:", static_cast<int>(plotOverlayPath(Doc).size())) +
                  Q.DxfFile + "B255Y1T1Z0@'"});
  // Appending the boundary after the plume data leaves the plume zones their numbers, so the zone
  // lists above still fit, and RESETSTYLE = NO keeps the contour styles already set.
  if (Doc.m_bdyFileState)
    L.insert(L.end(), {"$!READDATASET  '\"" + Q.BoundaryFile + "\"'", "  READDATAOPTION = APPEND",
                       "  RESETSTYLE = NO", "  INCLUDETEXT = NO", "  INCLUDECUSTOMLABELS = NO",
                       "  INCLUDEDATA = NO", "  VARLOADMODE = BYPOSITION"});
  // Cutoff goes into the macro of a single plume only; the lines for all species leave it out. The
  // legend's X of 90 lasts until the closing block sets 91.5.
  if (One)
    L.insert(L.end(), {"$!GLOBALCONTOUR FLOODCUTOFF{INCLUDE = YES}",
                       "$!GLOBALCONTOUR FLOODCUTOFF{RANGEMIN = " + macroNumber(Cutoff) + "}",
                       "$!GLOBALCONTOUR LEGEND{XYPOS{X = 90}}"});
  L.insert(L.end(), {"$!TWODAXIS XDETAIL{TITLE{TITLEMODE = USETEXT}}",
                     "$!TWODAXIS XDETAIL{TITLE{TEXT = 'X-Coordinate (" + Q.LengthLabel + ")'}}",
                     "$!TWODAXIS YDETAIL{TITLE{TEXT = ''}}",
                     "$!TWODAXIS YDETAIL{TITLE{TITLEMODE = USETEXT}}",
                     "$!TWODAXIS YDETAIL{TITLE{TEXT = 'Y-Coordinate (" + Q.LengthLabel + ")'}}",
                     "$!ATTACHTEXT", "  XYPOS", "    {", "    X = 12.8882093102",
                     "    Y = 95.3669724771", "    }", "  TEXTSHAPE", "    {", "    HEIGHT = 24",
                     "    }", "  TEXT = '" + Q.Title + "'"});
  if (One)
    L.push_back("$!GLOBALCONTOUR LEGEND{TEXTSHAPE{HEIGHT = 2.0}}");
  L.insert(
      L.end(),
      {"$!TWODAXIS YDETAIL{TICKLABEL{TEXTSHAPE{HEIGHT = 2.5}}}",
       "$!TWODAXIS YDETAIL{TITLE{OFFSET = 10}}", "$!TWODAXIS YDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3}}}",
       "$!TWODAXIS XDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3}}}", "$!TWODAXIS YDETAIL{AXISPOSITION = 20}",
       "$!TWODAXIS GRIDAREA{EXTENTS{X1 = 20}}", "$!TWODAXIS GRIDAREA{EXTENTS{X2 = 80}}"});
  addAxisRangeLines(L, Doc);
  // Drawing has been off since the fourth macro line; it is switched on only after the last style
  // line, so REDRAWALL shows the finished plot.
  L.insert(
      L.end(),
      {"$!FIELDLAYERS SHOWBOUNDARY = NO", "$!TWODAXIS XDETAIL{TICKLABEL{TEXTSHAPE{HEIGHT = 2.5}}}",
       "$!TWODAXIS YDETAIL{AXISPOSITION = 20}", "$!TWODAXIS YDETAIL{TICKS{LINETHICKNESS = 0.1}}",
       "$!TWODAXIS XDETAIL{TICKS{LINETHICKNESS = 0.1}}", "$!TWODAXIS XDETAIL{LINETHICKNESS = 0.1}",
       "$!TWODAXIS YDETAIL{LINETHICKNESS = 0.1}", "  $!GLOBALCONTOUR LEGEND{XYPOS{X = 91.5}}",
       "  $!GLOBALCONTOUR LEGEND{XYPOS{Y = 62}}", "$!DrawGraphics On", "$!REDRAWALL",
       "$!RemoveVar |MFBD|"});
  return L;
}

} // namespace

// The first match in list order wins, so a later centre line of the same species has no effect.
// The fallback becomes 1 once writeGaussMacro multiplies it by the factor: with a factor of 1000,
// 0.001 * 1000 = 1.
double plumeEdgeConcentration(const ProjectState &Doc, int Species) {
  if (Doc.m_featureList.empty())
    return 0;
  for (const CSiteFeature &F : Doc.m_featureList)
    if (F.kind == FeatureCenterPlume && F.option == Doc.m_transportOption && F.species == Species &&
        F.gaussComputed == 1)
      return F.value5;
  return 1 / Doc.m_concFactor;
}

float plumeFloodCutoff(const ProjectState &Doc, const std::string &Mode, int Species) {
  if (Mode == "ONE") {
    const int Option = Doc.m_transportOption;
    // The species test must come first: options and species count from 1, and the table is indexed
    // with both less 1.
    if (!IsValidSpecies(Option, Species) || Doc.m_plumeChoice[Option - 1][Species - 1] != 1)
      return 0;
  }
  const double Edge = plumeEdgeConcentration(Doc, Species);
  // Written so that a NaN edge also ends at the limit, since its comparison is false. The limit
  // fits a float, whose largest value is about 3.4e38.
  return static_cast<float>(Edge < CutoffLimit ? Edge : CutoffLimit);
}

bool writeGaussMacro(CPluvexDoc &Doc, const std::string &Mode, int Species, int CutoffFlag) {
  const bool One = Mode == "CURRENT";
  // Must precede BuildGaussMacro, which reads the same flag again to decide whether the boundary
  // lines go in.
  if (!Doc.m_bdyFileState)
    writeBoundaryFile(&Doc);
  const std::optional<GaussQuoted> Quoted = QuoteGaussValues(Doc, plotOverlayShown(Doc));
  if (!Quoted)
    return false;
  const float Cutoff =
      CutoffFlag == 0
          ? static_cast<float>(plumeFloodCutoff(Doc, "CURRENT", Species) * Doc.m_concFactor)
          : 0.0f;
  return writeMacroFile(projectFolderFile("TEMP", "gaus.mcr"),
                        BuildGaussMacro(Doc, One, Cutoff, *Quoted));
}
