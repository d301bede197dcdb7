// XY-plot and plume-layout macros of the transport results
// (TransportPlotMacros.h). Every file name and label passes through the
// macro quoting helper; the data files are read by absolute, quoted paths.
#include "app/analysis/TransportPlotMacros.h"

#include "app/analysis/BoundaryGeometry.h"
#include "app/analysis/GaussPlotMacro.h"
#include "app/analysis/PlotLauncher.h"
#include "app/analysis/PlotMacroText.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ResultFileNames.h"
#include "app/document/dialogs/DialogSupport.h"

#include <optional>

namespace {

// Read at index Species - 1, and only for option 2, where writeXYPlotMacro has already limited
// Species to 1 to 4.
constexpr const char *ChainTitles[4] = {"PCE", "TCE", "DCE", "Vinyl Chloride"};

// The four texts are stored already quoted for the macro language, so the writers below paste them
// in as they are and must not quote them again.
struct XYLabels {
  std::string Time, Unit, DataFile, Directory;
};

// The quoted values of one XY macro; nullopt after a refusal.
std::optional<XYLabels> QuoteXY(const CPluvexDoc &Doc, XYPlot Plot, const std::string &DataPath) {
  // The same test as in VarNameList and YTitle. It decides the unit label here and the wording
  // there, so the three have to agree on which plots count as mass plots.
  const bool Mass = Plot == XYPlot::TM || Plot == XYPlot::TMP;
  // Only fills the macro variable MFBD. The data file is read by its own quoted path, so this
  // folder does not decide which results are loaded.
  const std::string Folder =
      Mass ? absoluteProjectDirectory() : absoluteProjectDirectory() + "/TR_OUT";
  // Each later value is quoted only if the earlier ones succeeded, and a refusal passes down the
  // chain as nullopt. F is therefore set only when T, U and D are too, which is why the single
  // test of F covers all four dereferences in the return.
  auto T = quoteMacroValue(Doc.m_timeLabel, false);
  auto U = quoteMacroValue(Mass ? Doc.m_massLabel : Doc.m_concLabel, false);
  auto D = T && U ? quoteMacroValue(DataPath, true) : std::nullopt;
  auto F = D ? quoteMacroValue(Folder, false) : std::nullopt;
  if (!F)
    return std::nullopt;
  return XYLabels{*T, *U, *D, *F};
}

// Names the columns of the result file in file order, time first. The callers' variable numbers
// count along this list: in option 2 DCE is the fourth name, so it is plotted as variable 4.
// Adding or moving a name shifts those numbers.
std::string VarNameList(int Option, XYPlot Plot, const XYLabels &Q) {
  const bool Mass = Plot == XYPlot::TM || Plot == XYPlot::TMP;
  const char *T = Q.Time.c_str(), *U = Q.Unit.c_str();
  switch (Option) {
  case 1:
    // Each %s needs its own argument: one T for the time column and one U for each column after
    // it. The mass list has one more column than the concentration list, for the total of water
    // and soil.
    return Mass
               ? formatMessage("  VARNAMELIST = '\"T (%s)\" \"C (%s)\" \"TOTAL W+S(%s)\"'", T, U, U)
               : formatMessage("  VARNAMELIST = '\"T (%s)\" \"C(%s)\"'", T, U);
  case 2:
    return Mass ? formatMessage("  VARNAMELIST = '\"T (%s)\" \"PCE(%s)\" \"TCE(%s)\" \"DCE(%s)\" "
                                "\"VC(%s)\" \"TOTAL W+S(%s)\"'",
                                T, U, U, U, U, U)
                : formatMessage("  VARNAMELIST = '\"T (%s)\" \"PCE(%s)\" \"TCE(%s)\" \"DCE(%s)\" "
                                "\"VC(%s)\"'",
                                T, U, U, U, U);
  case 3:
    // An empty list tells writeXYPlotMacro to leave the VARNAMELIST line out altogether.
    return "";
  default:
    return Mass ? formatMessage(
                      "  VARNAMELIST = '\"T (%s)\", \"BTEX (%s)\",\"O2 (%s)\",\"NO3 "
                      "(%s)\",\"FE2 (%s)\",\"SO4 (%s)\",\"CH4 (%s)\",\"TOT BTEX W+S(%s)\"'",
                      T, U, U, U, U, U, U, U)
                : formatMessage("  VARNAMELIST = '\"T (%s)\", \"BTEX(%s)\",\"O2(%s)\",\"NO3(%s)\","
                                "\"FE2(%s)\",\"SO4(%s)\",\"CH4(%s)\"'",
                                T, U, U, U, U, U, U);
  }
}

// Appends one macro line per string and keeps the order. Order matters, since later commands
// override earlier ones, and a line without a leading command belongs to the command above it, so
// nothing may be inserted between the two.
void Add(MacroLines &L, std::initializer_list<std::string> Lines) {
  L.insert(L.end(), Lines);
}

void AddLegend(MacroLines &L) {
  Add(L, {"$!GLOBALXY LEGEND{SHOW = YES}", "$!GLOBALXY LEGEND{BOX{BOXTYPE = NONE}}",
          "$!GLOBALXY LEGEND{TEXTSHAPE{HEIGHT = 2}}"});
}

void AddPick(MacroLines &L) {
  Add(L, {"$!PICK SETMOUSEMODE", "  MOUSEMODE = SELECT"});
}

// The word in front of the unit has to fit Q.Unit, which QuoteXY chose for its own Plot. Pass the
// same kind of plot here that Q was built for.
std::string YTitle(XYPlot Plot, const XYLabels &Q) {
  const bool Mass = Plot == XYPlot::TM || Plot == XYPlot::TMP;
  return std::string("$!XYAXIS YDETAIL 1 {TITLE{TEXT = '") +
         (Mass ? "Contaminant Mass (" : "Concentration (") + Q.Unit + ")'}}";
}

// Axis block for option 1 and for the concentration plots of all options. It sets the lower end of
// the y axis to 0 itself, so a data fit issued after it makes the caller set that limit again.
void AddAxesA(MacroLines &L, XYPlot Plot, const XYLabels &Q) {
  Add(L,
      {"$!XYAXIS YDETAIL 1 {RANGEMIN = 0}", "$!XYAXIS XDETAIL 1 {LINETHICKNESS = 0.1}",
       "$!XYAXIS YDETAIL 1 {LINETHICKNESS = 0.1}",
       "$!XYAXIS YDETAIL 1 {TICKS{LINETHICKNESS = 0.1}}",
       "$!XYAXIS XDETAIL 1 {TICKS{LINETHICKNESS = 0.1}}",
       "$!XYAXIS XDETAIL 1 {TICKLABEL{TEXTSHAPE{HEIGHT = 2.5}}}",
       "$!XYAXIS YDETAIL 1 {TICKLABEL{TEXTSHAPE{HEIGHT = 2.5}}}",
       "$!XYAXIS YDETAIL 1 {TITLE{TITLEMODE = USETEXT}}", YTitle(Plot, Q),
       "$!XYAXIS YDETAIL 1 {TITLE{TEXTSHAPE{HEIGHT = 3}}}",
       "$!XYAXIS YDETAIL 1 {TITLE{OFFSET = 9}}", "$!XYAXIS XDETAIL 1 {TITLE{TITLEMODE = USETEXT}}",
       "$!XYAXIS XDETAIL 1 {TITLE{TEXT = 'Time (" + Q.Time + ")'}}",
       "$!XYAXIS XDETAIL 1 {TITLE{TEXTSHAPE{HEIGHT = 3}}}", "$!XYAXIS GRIDAREA{EXTENTS{X1 = 20}}",
       "$!XYAXIS GRIDAREA{EXTENTS{X2 = 80}}", "$!XYAXIS YDETAIL 1 {AXISPOSITION = 20}"});
}

// Axis block for the mass plots of the other options. Unlike AddAxesA it does not set the y
// minimum, which is left to the caller. Where a setting occurs twice the later line wins: title
// heights end at 3, not 3.6, and the empty x title is replaced by the time title. X2First only
// swaps the order of the two grid extents, not their values.
void AddAxesB(MacroLines &L, XYPlot Plot, const XYLabels &Q, bool X2First) {
  const std::string X1 = "$!XYAXIS GRIDAREA{EXTENTS{X1 = 20}}";
  const std::string X2 = "$!XYAXIS GRIDAREA{EXTENTS{X2 = 80}}";
  Add(L,
      {X2First ? X2 : X1, X2First ? X1 : X2, "$!XYAXIS YDETAIL 1 {AXISPOSITION = 20}",
       "$!XYAXIS YDETAIL 1 {LINETHICKNESS = 0.1}",
       "$!XYAXIS YDETAIL 1 {TICKS{LINETHICKNESS = 0.1}}",
       "$!XYAXIS XDETAIL 1 {TICKS{LINETHICKNESS = 0.1}}",
       "$!XYAXIS XDETAIL 1 {LINETHICKNESS = 0.1}",
       "$!XYAXIS XDETAIL 1 {TICKLABEL{TEXTSHAPE{HEIGHT = 2.5}}}",
       "$!XYAXIS YDETAIL 1 {TICKLABEL{TEXTSHAPE{HEIGHT = 2.5}}}",
       "$!XYAXIS YDETAIL 1 {TITLE{TEXTSHAPE{HEIGHT = 3.6}}}",
       "$!XYAXIS YDETAIL 1 {TITLE{TEXTSHAPE{HEIGHT = 3}}}",
       "$!XYAXIS YDETAIL 1 {TITLE{TITLEMODE = USETEXT}}", YTitle(Plot, Q),
       "$!XYAXIS XDETAIL 1 {TITLE{TEXT = ''}}", "$!XYAXIS XDETAIL 1 {TITLE{TITLEMODE = USETEXT}}",
       "$!XYAXIS XDETAIL 1 {TITLE{TEXT = 'Time (" + Q.Time + ")'}}",
       "$!XYAXIS XDETAIL 1 {TITLE{TEXTSHAPE{HEIGHT = 3.6}}}",
       "$!XYAXIS XDETAIL 1 {TITLE{TEXTSHAPE{HEIGHT = 3}}}",
       "$!XYAXIS YDETAIL 1 {TITLE{OFFSET = 10}}"});
}

// Text goes between single quotes without passing through the quoting helper, so it may only be
// built from fixed words or the species titles of this file, never from project input.
void AddTitleA(MacroLines &L, const std::string &Text) {
  Add(L, {"$!ATTACHTEXT", "  XYPOS", "    {", "    X = 20.0724253665", "    Y = 92.1283783784",
          "    }", "  TEXTSHAPE", "    {", "    HEIGHT = 18", "    }", "  TEXT = '" + Text + "'"});
}

// Gives its height in frame units, whereas AddTitleA leaves the unit at the program's default. The
// 3 here and the 18 there are therefore not on the same scale.
void AddTitleB(MacroLines &L, const std::string &Text) {
  Add(L, {"$!ATTACHTEXT", "  XYPOS", "    {", "    X = 20.1936799185", "    Y = 89.6139143731",
          "    }", "  TEXTSHAPE", "    {", "    SIZEUNITS = FRAME", "    HEIGHT = 3", "    }",
          "  TEXT = '" + Text + "'"});
}

// Ties map z to zone z, both counted from 1, so that curve and zone numbers agree. A Count of 0
// adds nothing.
void AddZoneLines(MacroLines &L, int Count) {
  for (int z = 1; z <= Count; ++z)
    L.push_back(formatMessage("$!XYMAP [%d]  ASSIGN{ZONE = %d}", z, z));
}

// Draws three zones of the mass file: 1 is water, 2 is soil and 3 is the total. Map 2 first takes
// the total and the newly created map 3 the soil, and the shift further down swaps these two.
void BodyTM1(MacroLines &L, const XYLabels &Q) {
  Add(L, {"$!ACTIVEXYMAPS += [2]", "$!XYMAP [2]  ASSIGN{ZONE = 3}", "$!CREATEXYMAP",
          "$!XYMAP [3]  NAME = 'Soil'", "$!XYMAP [3]  ASSIGN{XAXISVAR = 1}",
          "$!XYMAP [3]  ASSIGN{YAXISVAR = 2}", "$!XYMAP [3]  ASSIGN{ZONE = 2}",
          "$!ACTIVEXYMAPS += [3]"});
  AddLegend(L);
  L.push_back("$!VIEW DATAFIT");
  AddAxesA(L, XYPlot::TM, Q);
  // The shift moves map 2 behind map 3 and renumbers them: soil goes from 3 to 2 and the total
  // from 2 to 3. The dashed pattern is set before the shift and so travels with the soil curve,
  // while the names set after it already use the new numbers.
  Add(L, {"$!XYMAP [1-3]  LINES{LINETHICKNESS = 0.3}", "$!XYMAP [1]  LINES{LINEPATTERN = DASHDOT}",
          "$!XYMAP [3]  LINES{LINEPATTERN = DASHED}", "$!SHIFTXYMAPSTOBOTTOM  [2]",
          "$!XYMAP [1]  NAME = 'Water'", "$!XYMAP [3]  NAME = 'Total'"});
  AddTitleA(L, "Contaminant Mass Vs. Time");
  // Colours use the numbering after the shift, so red is the total and CUSTOM3 the soil, as in
  // BodyTMn. The second data fit recomputes the axis ranges, which is why the y minimum is put
  // back to 0 after it.
  Add(L, {"$!XYMAP [3]  LINES{COLOR = RED}", "$!XYMAP [1]  LINES{COLOR = BLUE}",
          "$!XYMAP [2]  LINES{COLOR = CUSTOM3}", "$!XYMAP [3]  ASSIGN{YAXISVAR = 2}",
          "$!VIEW DATAFIT", "$!XYAXIS YDETAIL 1 {RANGEMIN = 0}"});
}

// Plots zone 4 of the mass file, the pumped mass. The curve is created as map 3 and becomes map 2
// through the shift.
void BodyTMP1(MacroLines &L, const XYLabels &Q) {
  Add(L, {"$!CREATEXYMAP", "$!XYMAP [3]  NAME = 'Total Mass Pumped'",
          "$!XYMAP [3]  ASSIGN{XAXISVAR = 1}", "$!XYMAP [3]  ASSIGN{YAXISVAR = 2}",
          "$!XYMAP [3]  ASSIGN{ZONE = 4}", "$!ACTIVEXYMAPS += [3]", "$!VIEW DATAFIT"});
  AddAxesA(L, XYPlot::TMP, Q);
  Add(L,
      {"$!XYMAP [1-3]  LINES{LINETHICKNESS = 0.3}", "$!XYMAP [3]  LINES{LINEPATTERN = SOLID}",
       "$!SHIFTXYMAPSTOBOTTOM  [2]", "$!XYMAP [1]  NAME = 'Water'", "$!XYMAP [3]  NAME = 'Total'"});
  AddTitleA(L, "Total Mass Pumped From All Wells");
  // After the shift the pumped mass is map 2, so the colour goes there, and map 1 with the water
  // mass is switched off.
  Add(L, {"$!XYMAP [2]  LINES{COLOR = BLUE}", "$!ACTIVEXYMAPS -= [1]"});
}

// Sets neither zone nor variable for its maps, unlike BodyConcN, and relies on the maps the plot
// program creates on reading the data. Count must be at least 1, since it becomes the upper end of
// the map range; writeTransportPlotMacros checks this before asking for the plot.
void BodyConc1(MacroLines &L, XYPlot Plot, const XYLabels &Q, int Count) {
  AddPick(L);
  Add(L, {formatMessage("$!ACTIVEXYMAPS += [1-%d]", Count), "$!REDRAW", "$!VIEW DATAFIT"});
  AddAxesA(L, Plot, Q);
  L.push_back(formatMessage("$!XYMAP [1-%d]  LINES{LINETHICKNESS = 0.3}", Count));
  AddTitleA(L,
            Plot == XYPlot::WC ? "Well Concentration vs. Time" : "Monitor Concentration vs. Time");
  AddLegend(L);
}

// TM of options 2 to 5; Var is the plotted variable, Title the plot title.
void BodyTMn(MacroLines &L, const XYLabels &Q, int Option, int Var, const std::string &Title) {
  // All three maps show the same variable and differ only in their zone. For TCE in option 2, Var
  // is 3 and the text becomes ASSIGN{YAXISVAR = 3}.
  const std::string Y = formatMessage("ASSIGN{YAXISVAR = %d}", Var);
  Add(L, {"$!ACTIVEXYMAPS += [1]", "$!XYMAP [1]  " + Y, "$!XYMAP [1]  ASSIGN{ZONE = 1}",
          "$!XYMAP [2]  " + Y, "$!XYMAP [2]  ASSIGN{ZONE = 2}", "$!ACTIVEXYMAPS += [2]",
          "$!ACTIVEXYMAPS += [3]", "$!XYMAP [3]  " + Y, "$!XYMAP [3]  ASSIGN{ZONE = 3}",
          "$!VIEW DATAFIT"});
  AddLegend(L);
  Add(L, {"$!VIEW DATAFIT", "$!XYMAP [1]  NAME = 'Water'", "$!XYMAP [2]  NAME = 'Soil'",
          "$!XYMAP [3]  NAME = 'Total'", "$!XYMAP [1-3]  LINES{LINETHICKNESS = 0.3}",
          "$!XYMAP [1]  LINES{COLOR = BLUE}", "$!XYMAP [2]  LINES{COLOR = CUSTOM3}",
          "$!XYMAP [3]  LINES{COLOR = RED}", "$!XYMAP [2]  LINES{LINEPATTERN = DASHED}",
          "$!XYMAP [1]  LINES{LINEPATTERN = DASHDOT}"});
  // Has to follow the data fit above, which would otherwise replace the 0. Option 3 gets its limit
  // only from the block at the end of this function.
  if (Option == 2)
    L.push_back("$!XYAXIS YDETAIL 1 {RANGEMIN = 0}");
  else if (Option >= 4)
    L.push_back("$!XYAXIS YDETAIL 1 {RANGEMIN=0}");
  AddAxesB(L, XYPlot::TM, Q, false);
  AddTitleB(L, Title);
  AddPick(L);
  // For option 3 this is the only place that sets the y minimum; for options 4 and 5 it repeats
  // the value.
  if (Option != 2)
    Add(L, {"$!GLOBALFRAME PRESERVEAXISSCALE = NO", "$!XYAXIS YDETAIL 1 {RANGEMIN = 0}"});
}

// Only option 2 uses Var and Species. The other options plot variable 2 under a fixed BTEX title.
void BodyTMPn(MacroLines &L, const XYLabels &Q, int Option, int Var, const std::string &Species) {
  if (Option == 2) {
    Add(L, {"$!ACTIVEXYMAPS += [1]", "$!XYMAP [1-3]  LINES{LINETHICKNESS = 0.3}",
            "$!XYMAP [1]  LINES{COLOR = BLUE}", "$!XYAXIS YDETAIL 1 {RANGEMIN = 0}"});
    AddAxesB(L, XYPlot::TMP, Q, false);
    // Zone 4 holds the pumped mass. Maps 2 to 5 are switched off so that this one curve remains,
    // and with a single curve the legend is hidden below.
    Add(L,
        {formatMessage("$!XYMAP [1]  ASSIGN{YAXISVAR = %d}", Var), "$!XYMAP [1]  ASSIGN{ZONE = 4}",
         "$!XYMAP [1]  LINES{LINEPATTERN = SOLID}", "$!ACTIVEXYMAPS -= [2-5]", "$!VIEW DATAFIT"});
    AddTitleB(L, "Total " + Species + " Mass Pumped from All Wells");
    AddPick(L);
    L.push_back("$!GLOBALXY LEGEND{SHOW = NO}");
    return;
  }
  Add(L,
      {"$!ACTIVEXYMAPS += [1]", "$!XYMAP [1]  ASSIGN{YAXISVAR = 2}",
       "$!XYMAP [1]  ASSIGN{ZONE = 4}", "$!VIEW DATAFIT", "$!XYMAP [1]  LINES{LINEPATTERN = SOLID}",
       "$!XYMAP [1]  LINES{LINETHICKNESS = 0.3}", "$!XYMAP [1]  LINES{COLOR = BLUE}"});
  AddAxesB(L, XYPlot::TMP, Q, true);
  L.push_back("$!VIEW DATAFIT");
  AddTitleB(L, "Total BTEX Mass Pumped from All Wells");
  AddPick(L);
  // The data fit after the axis block recalculates the ranges, so the y minimum is set to 0 once
  // more at the end.
  Add(L, {"$!GLOBALXY LEGEND{SHOW = NO}", "$!GLOBALFRAME PRESERVEAXISSCALE = NO",
          "$!XYAXIS YDETAIL 1 {RANGEMIN = 0}"});
}

void BodyConcN(MacroLines &L, XYPlot Plot, const XYLabels &Q, int Option, int Var,
               const std::string &Species, int Count) {
  // Option 2 writes one plot per species, so the variable and the title follow the arguments. The
  // branch below always plots variable 2 as BTEX and ignores both.
  if (Option == 2) {
    Add(L, {formatMessage("$!ACTIVEXYMAPS += [1-%d]", Count),
            formatMessage("$!XYMAP [1-%d]  ASSIGN{YAXISVAR = %d}", Count, Var)});
    AddZoneLines(L, Count);
    // The placeholder &ZN& is replaced by the zone's name when plotting, so the legend shows each
    // well or point by the name its zone has in the data file.
    Add(L, {formatMessage("$!XYMAP [1-%d]  NAME = '&ZN&'", Count), "$!VIEW DATAFIT"});
    AddAxesA(L, Plot, Q);
    L.push_back(formatMessage("$!XYMAP [1-%d]  LINES{LINETHICKNESS = 0.3}", Count));
    AddTitleA(L, Species + " Concentration vs. Time");
    AddLegend(L);
    return;
  }
  AddPick(L);
  Add(L, {formatMessage("$!ACTIVEXYMAPS += [1-%d]", Count),
          formatMessage("$!XYMAP [1-%d]  ASSIGN{YAXISVAR = 2}", Count),
          formatMessage("$!XYMAP [1-%d]  LINES{LINETHICKNESS = 0.3}", Count),
          formatMessage("$!XYMAP [1-%d]  NAME = '&ZN&'", Count)});
  AddZoneLines(L, Count);
  Add(L, {"$!REDRAW", "$!VIEW DATAFIT"});
  AddAxesA(L, Plot, Q);
  AddTitleA(L, "BTEX Concentration vs. Time");
  AddLegend(L);
}

// Index of the macro's file name within its option. Option 2 keeps four consecutive slots per
// plot, one per species: a plot with enum value 2 and species 3 gives 2 * 4 + 3 - 1 = 10. Other
// options have one slot per plot. The order of the XYPlot values is thus part of the file naming
// and cannot be changed on its own.
int SlotOf(XYPlot Plot, int Option, int Species) {
  const int Base = static_cast<int>(Plot);
  return Option == 2 ? Base * 4 + Species - 1 : Base;
}

// TM and TMP both read the mass file and differ only in the zones they plot, 1 to 3 against 4.
TransportResultFile DataOf(XYPlot Plot) {
  switch (Plot) {
  case XYPlot::WC:
    return WellcResult;
  case XYPlot::MC:
    return MonptcResult;
  default:
    return MassResult;
  }
}

// The plume-layout macro (one writer for every option; the option decides
// the flood cut-off, the axis block and the vector variables).
MacroLines PlumeLayout(CPluvexDoc &Doc, int Species, int S, int K, const std::string &Dir,
                       const std::string &Data, const std::string &Length, const std::string &Title,
                       const std::string &Dxf) {
  const int Option = Doc.m_transportOption;
  // Number of zones in the result file. Boundary zones appended later come after these, so ranges
  // from 1 to Zones keep addressing the result alone.
  const int Zones = Doc.m_fieldZoneCount;
  MacroLines L = {"#!MC 700",
                  "$!VarSet |MFBD| = '" + Dir + "'",
                  "$!NEWLAYOUT",
                  "$!DrawGraphics Off",
                  "$!READDATASET  '\"" + Data + "\"'",
                  "$!FIELDLAYERS SHOWCONTOUR = YES",
                  "$!FIELDLAYERS SHOWMESH = NO",
                  formatMessage("$!ACTIVEFIELDZONES += [1-%d]", Zones),
                  formatMessage("$!FIELD [1-%d]  CONTOUR{CONTOURTYPE = FLOOD}", Zones),
                  "$!PAPER SHOWGRID = NO",
                  "$!GLOBALCONTOUR LEGEND{SHOW = YES}",
                  "$!GLOBALCONTOUR LEGEND{BOX{BOXTYPE = NONE}}",
                  "$!GLOBALCONTOUR LEGEND{NUMFORMAT{FORMATTING = FIXEDFLOAT}}",
                  "$!GLOBALCONTOUR LEGEND{NUMFORMAT{PRECISION = 1}}"};
  // Dxf is empty when no overlay is shown, and the loader command is then left out. The number
  // after F is the length of the path before quoting: for a path of 10 characters the command
  // starts with F10 and a colon.
  if (!Dxf.empty())
    Add(L, {"$!ADDONCOMMAND", "  ADDONID = 'DXF Loader'",
            formatMessage("  COMMAND = 'F%d:", static_cast<int>(plotOverlayPath(Doc).size())) +
                Dxf + "B255Y1T1Z0@'"});
  // The boundary file is written on demand. The flag is tested again afterwards because the call
  // can set it; if it is still false, the macro simply has no boundary.
  if (!Doc.m_bdyFileState)
    writeBoundaryFile(&Doc);
  // Appending keeps the results loaded, and RESETSTYLE = NO keeps the contour settings made above.
  if (Doc.m_bdyFileState)
    Add(L, {"$!READDATASET  '\"" + *quoteMacroValue(engineFilePath("TEMP/bdy.dat"), true) + "\"'",
            "  READDATAOPTION = APPEND", "  RESETSTYLE = NO", "  INCLUDETEXT = NO",
            "  INCLUDECUSTOMLABELS = NO", "  INCLUDEDATA = NO", "  VARLOADMODE = BYPOSITION"});
  // Options 1 and 2 take the lower contour limit from plumeFloodCutoff, scaled by the
  // concentration factor; option 1 asks for species 1 whatever was passed. From option 3 on the
  // limit is 0.
  const double Cutoff =
      Option <= 2 ? plumeFloodCutoff(Doc, "ONE", Option == 1 ? 1 : Species) * Doc.m_concFactor
                  : 0.0;
  Add(L, {"$!GLOBALCONTOUR FLOODCUTOFF{INCLUDE = YES}",
          "$!GLOBALCONTOUR FLOODCUTOFF{RANGEMIN = " + macroNumber(Cutoff) + "}",
          "$!GLOBALCONTOUR LEGEND{XYPOS{X = 90}}",
          "$!TWODAXIS XDETAIL{TITLE{TITLEMODE = USETEXT}}",
          "$!TWODAXIS XDETAIL{TITLE{TEXT = 'X-Coordinate (" + Length + ")'}}",
          "$!TWODAXIS YDETAIL{TITLE{TEXT = ''}}",
          "$!TWODAXIS YDETAIL{TITLE{TITLEMODE = USETEXT}}",
          "$!TWODAXIS YDETAIL{TITLE{TEXT = 'Y-Coordinate (" + Length + ")'}}",
          "$!ATTACHTEXT",
          "  XYPOS",
          "    {",
          "    X = 12.8882093102",
          "    Y = 95.3669724771",
          "    }",
          "  TEXTSHAPE",
          "    {",
          "    HEIGHT = 24",
          "    }",
          "  TEXT = '" + Title + "'",
          "$!GLOBALCONTOUR LEGEND{TEXTSHAPE{HEIGHT = 2.0}}",
          "$!TWODAXIS YDETAIL{TICKLABEL{TEXTSHAPE{HEIGHT = 2.5}}}",
          "$!TWODAXIS YDETAIL{TITLE{OFFSET = 10}}",
          "$!TWODAXIS YDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3}}}",
          "$!TWODAXIS XDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3}}}",
          "$!TWODAXIS YDETAIL{AXISPOSITION = 20}",
          "$!TWODAXIS GRIDAREA{EXTENTS{X1 = 20}}",
          "$!TWODAXIS GRIDAREA{EXTENTS{X2 = 80}}"});
  // The range lines are collected apart so that option 3 can place its axis lines after the second
  // one. addAxisRangeLines has to deliver at least two lines, or the iterators below run past the
  // end.
  MacroLines Ranges;
  addAxisRangeLines(Ranges, Doc);
  L.insert(L.end(), Ranges.begin(), Ranges.begin() + 2);
  // These repeat values already set above, so they affect the sequence of the macro and not the
  // settings.
  if (Option == 3)
    Add(L, {"$!TWODAXIS YDETAIL{AXISPOSITION = 20}", "$!TWODAXIS GRIDAREA{EXTENTS{X1 = 20}}",
            "$!TWODAXIS GRIDAREA{EXTENTS{X2 = 80}}"});
  L.insert(L.end(), Ranges.begin() + 2, Ranges.end());
  Add(L,
      {"$!FIELDLAYERS SHOWBOUNDARY = NO", "$!TWODAXIS XDETAIL{TICKLABEL{TEXTSHAPE{HEIGHT = 2.5}}}",
       "$!TWODAXIS YDETAIL{AXISPOSITION = 20}", "$!TWODAXIS YDETAIL{TICKS{LINETHICKNESS = 0.1}}",
       "$!TWODAXIS XDETAIL{TICKS{LINETHICKNESS = 0.1}}", "$!TWODAXIS XDETAIL{LINETHICKNESS = 0.1}",
       "$!TWODAXIS YDETAIL{LINETHICKNESS = 0.1}"});
  // Column of the first vector component in the result file; the second is the column after it. It
  // lies behind the concentration columns and so depends on their number. In option 2 with S = 1
  // and K = 4 it is 4 * (1 + 1) + 3 = 11, and the second component is 12.
  int U = 0;
  switch (Option) {
  case 1:
    U = S + 4;
    break;
  case 2:
    U = K * (S + 1) + 3;
    break;
  case 3:
    U = 6;
    break;
  case 4:
    U = 10;
    break;
  case 5:
    U = S + 9;
    break;
  }
  Add(L, {formatMessage("$!GLOBALTWODVECTOR UVAR = %d", U),
          formatMessage("$!GLOBALTWODVECTOR VVAR = %d", U + 1), "$!RESETVECTORLENGTH"});
  // The first species is variable 3, so species 3 is contoured as variable 5. Option 1 leaves the
  // contour variable as the program chose it.
  if (Option != 1)
    L.push_back(formatMessage("$!GLOBALCONTOUR VAR = %d", Species + 2));
  // Replaces the legend position of 90 set earlier. Drawing is switched on before the animation so
  // that its steps appear, and the animation ends at the last result zone, leaving out the
  // appended boundary.
  Add(L, {"  $!GLOBALCONTOUR LEGEND{XYPOS{X = 91.5}}", "  $!GLOBALCONTOUR LEGEND{XYPOS{Y = 62}}",
          "$!DrawGraphics On", "$!ANIMATEZONES", "  START = 1", formatMessage("  END = %d", Zones),
          "  SKIP = 1", "  CREATEMOVIEFILE = NO", "$!REDRAWALL", "$!RemoveVar |MFBD|"});
  return L;
}

} // namespace

// Builds one macro in a fixed order: header and data set, variable names, the body for option and
// plot, then the ending. It returns false without writing when the option or the option 2 species
// is out of range or a label or path cannot be quoted. Species has no effect outside option 2.
bool writeXYPlotMacro(CPluvexDoc &Doc, XYPlot Plot, int Species) {
  const int Option = Doc.m_transportOption;
  if (!IsValidTransportOption(Option) || (Option == 2 && (Species < 1 || Species > 4)))
    return false;
  const std::optional<XYLabels> Q = QuoteXY(Doc, Plot, transportResultPath(DataOf(Plot), Option));
  if (!Q)
    return false;
  // Number of zones for the two concentration plots. The mass plots do not use it.
  const int Count = Plot == XYPlot::WC ? Doc.m_resultWellCount : Doc.m_resultPointCount;
  MacroLines L = {"#!MC 750",
                  "$!DrawGraphics Off",
                  "$!VarSet |MFBD| = '" + Q->Directory + "'",
                  "$!READDATASET  '\"" + Q->DataFile + "\"'",
                  "  READDATAOPTION = NEW",
                  "  RESETSTYLE = YES",
                  "  INCLUDETEXT = NO",
                  "  INCLUDEGEOM = NO",
                  "  INCLUDECUSTOMLABELS = NO",
                  "  VARLOADMODE = BYNAME"};
  // Must come directly after the header, because the name list is still part of the READDATASET
  // command that ends it.
  const std::string Names = VarNameList(Option, Plot, *Q);
  if (!Names.empty())
    L.push_back(Names);
  const std::string SpeciesTitle = Option == 2 ? ChainTitles[Species - 1] : "BTEX";
  // Variable 1 is the time, so species 3 of option 2 is variable 4. The other options plot
  // variable 2.
  const int Var = Option == 2 ? Species + 1 : 2;
  bool EndB = false;
  if (Option == 1) {
    if (Plot == XYPlot::TM)
      BodyTM1(L, *Q);
    else if (Plot == XYPlot::TMP)
      BodyTMP1(L, *Q);
    else
      BodyConc1(L, Plot, *Q, Count);
  } else if (Plot == XYPlot::TM) {
    BodyTMn(L, *Q, Option, Var, SpeciesTitle + " Contaminant Mass vs. Time");
    EndB = true;
  } else if (Plot == XYPlot::TMP) {
    BodyTMPn(L, *Q, Option, Var, SpeciesTitle);
    EndB = true;
  } else {
    BodyConcN(L, Plot, *Q, Option, Var, SpeciesTitle, Count);
  }
  // The mass plots of all options but 1 remove the macro variable before drawing is switched on;
  // the rest do so after the redraw.
  if (EndB)
    Add(L, {"$!RemoveVar |MFBD|", "$!DrawGraphics On", "$!RedrawAll"});
  else
    Add(L, {"$!DrawGraphics On", "$!REDRAWALL", "$!RemoveVar |MFBD|"});
  const char *Name = plotMacroName(TimeMacroBlock, Option, SlotOf(Plot, Option, Species));
  return writeMacroFile(projectFolderFile("TEMP", Name), L);
}

// Quotes every outside text first and writes only if all were accepted, so a refusal leaves no
// half-finished macro. S and K serve only to find the vector columns in PlumeLayout.
bool writePlumeLayoutMacroFor(CPluvexDoc &Doc, int Species, int S, int K) {
  const int Option = Doc.m_transportOption;
  if (!IsValidSpecies(Option, Species))
    return false;
  const bool Overlay = plotOverlayShown(Doc);
  // Same chain as in QuoteXY: Dxf is set only if all four before it are. Without an overlay an
  // empty text is quoted, which makes PlumeLayout skip the loader.
  auto Dir = quoteMacroValue(absoluteProjectDirectory(), false);
  auto Data = Dir ? quoteMacroValue(transportResultPath(TranspResult, Option), true) : std::nullopt;
  auto Length = Data ? quoteMacroValue(Doc.m_lengthLabel, false) : std::nullopt;
  auto Title = Length ? quoteMacroValue(Doc.m_gridTitle, false) : std::nullopt;
  auto Dxf = Title ? quoteMacroValue(Overlay ? plotOverlayPath(Doc) : "", false) : std::nullopt;
  if (!Dxf)
    return false;
  const char *Name = plotMacroName(PlumeMacroBlock, Option, Species - 1);
  return writeMacroFile(projectFolderFile("TEMP", Name),
                        PlumeLayout(Doc, Species, S, K, *Dir, *Data, *Length, *Title, *Dxf));
}

// Writes the macros for the option the document holds. The counts of zones, wells and points are
// read from the document, so they must describe the current results before this is called. Return
// values are not looked at: one refused macro does not stop the others.
void writeTransportPlotMacros(CPluvexDoc &Doc, int NK, int NDISS) {
  const int Option = Doc.m_transportOption;
  if (!IsValidTransportOption(Option))
    return;
  // NK is passed as S and NDISS as K; swapping them would point the vectors of options 1, 2 and 5
  // at the wrong columns.
  for (int s = 1; s <= SpeciesCountOf(Option); ++s)
    writePlumeLayoutMacroFor(Doc, s, NK, NDISS);
  // Option 2 gets its time plots once per chain species, up to 4 * 4 = 16 macros. The others get
  // one round of up to four.
  const int Chain = Option == 2 ? 4 : 1;
  for (int s = 1; s <= Chain; ++s) {
    writeXYPlotMacro(Doc, XYPlot::TM, s);
    writeXYPlotMacro(Doc, XYPlot::TMP, s);
    // Without wells or points there is no zone to plot: no macro is written
    // and the result dialogs grey their buttons.
    if (Doc.m_resultWellCount > 0)
      writeXYPlotMacro(Doc, XYPlot::WC, s);
    if (Doc.m_resultPointCount > 0)
      writeXYPlotMacro(Doc, XYPlot::MC, s);
  }
}
