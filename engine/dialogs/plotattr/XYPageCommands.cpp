// The commands of the XY pages' headers: each event code finds its header
// in the XY page tables and assigns values under XYMAP to every selected
// mapping; variables, symbols, ranges and entered values ask first.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/macro/ValueScan.h"

#include <algorithm>

// Turns the event codes of the XY pages' headers into style assignments on the selected mappings.
// PlotAttrXYMapCallback tries a code as a page change, then as a map list command, and last as a
// header command. For a header command, RunPageHeaderCode finds the header and hands it to
// RunXYHeaderCommand, which works out the menu position, offers it to the shared commands and then
// switches on the header's own command. The header's Sub1 and Sub2 travel along as section and
// keyword. Helpers that write with SetSelectionStyle check the selection first and sync the grid
// once afterwards.
const XYMapAttributes_s &MapStyle(int32_t Map);

namespace {

// One value for the selection, then the grid.
void SetXYMapValue(double DValue, ArbParam_t IValue, int32_t Section, int32_t Keyword) {
  if (!VerifyPlotAttrSelection())
    return;
  SetSelectionStyle(DValue, IValue, Section, Keyword, -1, -1);
  SyncPlotAttrSelection(true, false);
}

// Takes a fraction of the frame and assigns percent, so 0.02 goes out as 2.
void SetXYMapPercent(int32_t Section, int32_t Keyword, double Fraction) {
  SetXYMapValue(Fraction * 100, 0, Section, Keyword);
}

void SetXYMapDouble(int32_t Section, int32_t Keyword, double Value) {
  SetXYMapValue(Value, 0, Section, Keyword);
}

void SetXYMapSkipping(int32_t Section, double Value, Boolean_t ByDistance) {
  if (!VerifyPlotAttrSelection())
    return;
  SetSelectionStyle(0, ByDistance ? 1 : 0, Section, MacroOption_SKIPMODE, -1, -1);
  SetSelectionStyle(ByDistance ? Value * 100 : Value, 0, Section, MacroOption_SKIPPING, -1, -1);
  SyncPlotAttrSelection(true, false);
}

// The variable of a mapping in the field Which names: 0 X, 1 Y, 2 the
// weighting variable, 3 the error-bar variable.
int32_t MapVariable(int32_t Map, int32_t Which) {
  const XYMapAttributes_s &s = MapStyle(Map);
  switch (Which) {
  case 0:
    return s.Assign.XAxisVar;
  case 1:
    return s.Assign.YAxisVar;
  case 2:
    return s.Curves.WeightVar;
  default:
    return s.ErrorBars.Var;
  }
}

void ChooseXYMapVariable(int32_t Section, int32_t Keyword, int32_t Which) {
  if (!VerifyPlotAttrSelection())
    return;
  // front() needs at least one member, so the selection check has to come before this.
  const std::vector<int32_t> maps = SelectedMembers();
  int32_t var = MapVariable(maps.front(), Which);
  // The dialog starts on the variable the mappings share; as soon as one differs, it starts on -1,
  // no variable.
  for (int32_t map : maps)
    if (MapVariable(map, Which) != var)
      var = -1;
  if (!DialogEnterVariables("Choose the variable", &var, "", nullptr, nullptr, nullptr, nullptr))
    return;
  // Variables are held from 0 but assigned from 1, so the first one goes out as 1. That leaves 0
  // free for the weighting variable's None item.
  SetXYMapValue(0, var + 1, Section, Keyword);
}

void EnterXYMapValue(const char *Prompt, const char *Label, const InputSpec &Spec, int32_t Section,
                     int32_t Keyword) {
  if (!VerifyPlotAttrSelection())
    return;
  // The spec's kind decides the type the dialog fills in: kind 2 gets an int32_t, the others a
  // double. A cancelled dialog assigns nothing.
  if (Spec.Kind == 2) {
    int32_t value = 0;
    if (DialogEnterValue(Prompt, Label, "", &Spec, &value, false))
      SetXYMapValue(0, value, Section, Keyword);
    return;
  }
  double value = 0;
  if (DialogEnterValue(Prompt, Label, "", &Spec, &value, false))
    SetXYMapDouble(Section, Keyword, value);
}

// LINESEG 0, CURVFIT 1, ETORFIT 2, POWERFIT 3, SPLINE 4, PARASPLINE 5 by
// menu position; the linear and polynomial fits are one form told apart by
// the order.
void SetLineType(int32_t Position) {
  // Seven menu positions share six forms: positions 1 and 2 both give 1, and position 5, Spline,
  // gives 4.
  static constexpr int32_t Forms[] = {0, 1, 1, 2, 3, 4, 5};
  if (Position < 0 || Position > 6)
    return;
  SetSelectionEnum(MacroOption_LINES, MacroOption_FORM, Forms[Position]);
  if (Position == 1)
    SetSelectionEnum(MacroOption_CURVES, MacroOption_POLYORDER, 1);
  // Form 1 with order 1 counts as a linear fit, so choosing the polynomial fit must also raise
  // that order or the mapping would still read LinearFit.
  if (Position != 2 || !VerifyPlotAttrSelection())
    return;
  // Only the linear fits become cubics; other orders stay.
  Set_pa linear = AllocSet(true);
  if (!linear)
    return;
  // A failed add ends the gathering; the mappings already in the set still get their new order.
  for (int32_t map : SelectedMembers())
    if (MapStyle(map).Curves.PolyOrder == 1 && !AddToSet(linear, map, true))
      break;
  // Calls SetValue with its own set because just part of the selection may change. An empty set is
  // skipped, and the set is freed here once the call is done.
  if (!IsEmpty(linear))
    SetValue(0, 0, 3, AssignOp_Equals, MacroOption_XYMAP, reinterpret_cast<ArbParam_t>(linear),
             MacroOption_CURVES, MacroOption_POLYORDER, -1, -1, true);
  DeallocSet(&linear);
  SyncPlotAttrSelection(true, false);
}

// All or nothing: one selected mapping without an error-bar variable refuses the command before
// anything is assigned. Hiding needs no variable.
void ShowErrorBars(Boolean_t Show) {
  if (!VerifyPlotAttrSelection())
    return;
  if (Show)
    for (int32_t map : SelectedMembers())
      if (MapStyle(map).ErrorBars.Var < 0) {
        ReportError("Cannot turn on error bar when the error bar variable is not defined.  Select "
                    "the `EBar Var' button to define the error bar variable.");
        return;
      }
  SetSelectionStyle(0, Show ? 1 : 0, MacroOption_ERRORBARS, MacroOption_SHOW, -1, -1);
  SyncPlotAttrSelection(true, false);
}

// Which is 0 to 2 for I, J, K and indexes both arrays. Starting from 2 makes larger sizes
// irrelevant: maxima of 50 and 1 leave 1 and give one warning for the whole selection.
void WarnXYMapsIndexMaxOne(int32_t Which) {
  int32_t smallest = 2;
  for (int32_t map : SelectedMembers()) {
    int32_t m[3];
    GetZoneIJKMax(MapStyle(map).Assign.Zone, &m[0], &m[1], &m[2]);
    smallest = std::min(smallest, m[Which]);
  }
  static constexpr const char *Warnings[] = {
      "One or more selected XY-Mappings has an I-Max of 1 and will not be affected by I-Index "
      "Attributes",
      "One or more selected XY-Mappings has a J-Max of 1 and will not be affected by J-Index "
      "Attributes",
      "One or more selected XY-Mappings has a K-Max of 1 and will not be affected by K-Index "
      "Attributes"};
  if (smallest == 1)
    ReportWarning(Warnings[Which]);
}

const IndexRange_t &MapRange(int32_t Map, int32_t Which) {
  const auto &i = MapStyle(Map).Indices;
  return Which == 0 ? i.IRange : Which == 1 ? i.JRange : i.KRange;
}

// Hands over two lookups by mapping, its stored range and its zone's size in the same direction.
// The caller warns only when this returns true.
Boolean_t EditXYMapIndexRange(int32_t Keyword, int32_t Which) {
  return EnterSelectionIndexRange(
      MacroOption_INDICES, Keyword,
      [Which](int32_t Map) -> const IndexRange_t & { return MapRange(Map, Which); },
      [Which](int32_t Map) {
        int32_t m[3];
        GetZoneIJKMax(MapStyle(Map).Assign.Zone, &m[0], &m[1], &m[2]);
        return m[Which];
      });
}

// A dialog of the map commands, opened over the sheet.
void LaunchMapDialog(int32_t Number) {
  if (DialogLauncher_pf launcher = FindDialogLauncher(Number))
    DlgLaunch(PlotAttrControl(0), MakeControlId(static_cast<uint32_t>(Number), 0, 0), launcher,
              DialogMode_ModelessLocked);
}

// RunSkipping treats what is read with this spec as a fraction: 0.05 is then assigned as 5
// percent.
constexpr InputSpec SizeInput{4, 0, 1, 100, nullptr};
constexpr InputSpec SkipInput = MacroCountSpec(1);
constexpr InputSpec SlopeInput{4, -99, 99, 1, nullptr};

void RunSkipping(const PageHeader_s &H, int32_t At) {
  // Positions 0 to 3 are index skips and 4 to 6 distances as fractions. The menu's separators have
  // no position, so "Distance=1%" is 4. The two extra items follow as 7 and 8.
  static constexpr double Steps[] = {1, 2, 3, 4, 0.01, 0.02, 0.03};
  if (At >= 0 && At < 7)
    return SetXYMapSkipping(H.Sub1, Steps[At], At >= 4);
  if (!VerifyPlotAttrSelection())
    return;
  if (At == 7) {
    int32_t skip = 1;
    if (DialogEnterValue(H.Prompt, "I-Skip", "", &SkipInput, &skip, false))
      SetXYMapSkipping(H.Sub1, skip, false);
    return;
  }
  double distance = 0;
  if (DialogEnterValue(H.Prompt2, "Distance", "%", &SizeInput, &distance, false))
    SetXYMapSkipping(H.Sub1, distance, true);
}

void RunXYHeaderCommand(const PageHeader_s &H, int32_t Code) {
  const int32_t at = MenuPosition(H, Code);
  // Positions from the run's count upward are the extra items: with three point counts, code 11103
  // gives 3 and is extra. A push header has position -1, which is not.
  const Boolean_t extra = at >= RunItemCount(H);
  if (RunSharedHeaderCommand(H, at, extra))
    return;
  switch (H.Command) {
  case HeaderCommand_ChooseVar:
    return ChooseXYMapVariable(H.Sub1, H.Sub2, H.EnumOffset);
  case HeaderCommand_LaunchZone:
    if (VerifyPlotAttrSelection())
      LaunchMapDialog(26);
    return;
  case HeaderCommand_LineType:
    return SetLineType(at);
  case HeaderCommand_NumPoints: {
    static constexpr int32_t Counts[] = {250, 500, 1000};
    if (!extra)
      return SetSelectionEnum(H.Sub1, H.Sub2, Counts[at]);
    // Built on each call because the upper limit is a setting read at run time.
    const InputSpec points{2, 2,       static_cast<double>(GlobalStyle.Limits.MaxPtsInALine),
                           1, nullptr, 0};
    return EnterXYMapValue("Enter the number of points used to draw the curve.", "Number of Points",
                           points, H.Sub1, H.Sub2);
  }
  case HeaderCommand_WeightVar:
    if (at == 0)
      return SetXYMapValue(0, 0, H.Sub1, H.Sub2);
    return ChooseXYMapVariable(H.Sub1, H.Sub2, 2);
  case HeaderCommand_IndVarRange:
    if (at == 0)
      return SetSelectionFlag(H.Sub1, H.Sub2, false);
    if (VerifyPlotAttrSelection())
      LaunchMapDialog(28);
    return;
  case HeaderCommand_Slope: {
    static constexpr double Slopes[] = {0, 0.5, 1};
    if (!extra)
      return SetXYMapDouble(H.Sub1, H.Sub2, Slopes[at]);
    const char *prompt = H.Sub2 == MacroOption_SPLINESLOPE1
                             ? "Enter the slope for the beginning point of the spline."
                             : "Enter the slope for the ending point of the spline.";
    return EnterXYMapValue(prompt, "Slope", SlopeInput, H.Sub1, H.Sub2);
  }
  case HeaderCommand_XYSymbolShape:
    return extra ? EnterSelectionSymbolChar(MacroOption_SYMBOLS,
                                            [](int32_t Map) -> const SymbolShape_s & {
                                              return MapStyle(Map).Symbols.SymbolShape;
                                            })
                 : SetSelectionSymbolShape(MacroOption_SYMBOLS, at);
  case HeaderCommand_XYSize:
    if (!extra)
      return SetXYMapPercent(H.Sub1, MacroOption_SIZE,
                             GetPresetSize(GlobalStyle.BasicSize.SymbolSizes, at));
    return EnterSelectionSize(H.Sub1, MacroOption_SIZE, H.Prompt, "Size", 0);
  case HeaderCommand_Skipping:
    return RunSkipping(H, at);
  case HeaderCommand_ErrorBarShow:
    // "Yes" is the first menu item, so position 0 means show.
    return ShowErrorBars(at == 0);
  case HeaderCommand_Varying:
    SetSelectionEnum(H.Sub1, H.Sub2, at);
    if (!SelectedMembers().empty())
      WarnXYMapsIndexMaxOne(at);
    return;
  case HeaderCommand_XYIndexRange:
    if (EditXYMapIndexRange(H.Sub2, H.EnumOffset))
      WarnXYMapsIndexMaxOne(H.EnumOffset);
    return;
  default:
    return;
  }
}

} // namespace

Boolean_t RunXYPageCommand(int32_t Event) {
  return RunPageHeaderCode(XYPages, Event, RunXYHeaderCommand);
}

void PlotAttrXYMapCallback(int32_t Event) {
  // Set for the whole callback and cleared at its single exit; an early return added between would
  // leave the sheet marked busy. Codes 10900 to 10906 open pages 0 to 6.
  PlotAttrSheetBusy = true;
  if (Event >= 10900 && Event <= 10906)
    ShowPlotAttrXYPage(Event - 10900);
  else if (!RunMapListCommand(Event))
    RunXYPageCommand(Event);
  PlotAttrSheetBusy = false;
}
