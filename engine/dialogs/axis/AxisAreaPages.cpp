// The Line page (the current axis's line and, in 3D, the box edge it is
// drawn on) and the Area page (the frame's grid area, whatever the axis).
#include "engine/dialogs/axis/AxisEditInternal.h"

#include "engine/framecore/FrameAxes.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "platform/win/Win.h"

namespace {

// The order matters: a colour's position here is its menu item number, and the 16 entries match
// the 16 events each colour menu can send.
constexpr const char *Colors[] = {
    "Black",    "Red",      "Green",    "Blue",     "Cyan",     "Yellow",   "Purple",   "White",
    "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5", "Custom 6", "Custom 7", "Custom 8"};
constexpr int32_t SizeKindThickness = 0;
// The edge captions of the X, Y and Z axes in 3D frames.
constexpr const char *EdgeCaptions[3][4] = {
    {"Y-Min, Z-Min", "Y-Max, Z-Min", "Y-Min, Z-Max", "Y-Max, Z-Max"},
    {"Z-Min, X-Min", "Z-Max, X-Min", "Z-Min, X-Max", "Z-Max, X-Max"},
    {"X-Min, Y-Min", "X-Max, Y-Min", "X-Min, Y-Max", "X-Max, Y-Max"}};

ControlId_t N(int Control) {
  return MakeControlId(AxisLinePageNumber, 0, static_cast<uint32_t>(Control));
}
ControlId_t A(int Control) {
  return MakeControlId(AxisAreaPageNumber, 0, static_cast<uint32_t>(Control));
}

// The spec is a function-local static, so the address handed to the text field stays valid after
// the call.
const InputSpec &PaddingSpec() {
  static const InputSpec spec{InputKind_Double, 0, 2, 100, nullptr};
  return spec;
}

// False without a current frame, so callers may read CurFrame once this returns true.
Boolean_t ThreeD() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

// Changes one setting of the grid area under the current major keyword. The result is returned so
// that a caller can update its field only when the value was accepted.
SetValueReturnCode_e SetGridArea(double DValue, ArbParam_t IValue, int32_t Sub) {
  return SetValue(0, DValue, IValue, AssignOp_Equals, AxisEditMajorKeyword(), MacroOption_GRIDAREA,
                  Sub, -1, -1, -1, true);
}

// Any letter other than X or Y counts as Z. Needs a current frame.
int32_t EdgeOf(int16_t Letter) {
  const ThreeDAxis_s &axes = CurFrame->ThreeDAxis;
  return Letter == 'X' ? axes.XEdge : Letter == 'Y' ? axes.YEdge : axes.ZEdge;
}

// The four edge buttons can be used only in 3D with the automatic edge choice off, so this must
// run again whenever that toggle changes.
void SetEdgeSensitivity() {
  const Boolean_t edges = ThreeD() && !CurFrame->ThreeDAxis.EdgeAutoReset;
  for (int c = 1287; c <= 1290; c++)
    DlgSetSensitivity(N(c), edges);
}

// In 3D the colour and thickness controls stay off even when the border is drawn, while the second
// group, with the all-sides toggles, stays on even when it is not.
void SetGridAreaBorderSensitivity(const GridArea_s &Area) {
  for (int c : {1313, 1314, 1331, 1332})
    DlgSetSensitivity(A(c), !ThreeD() && Area.DrawBorder);
  for (int c : {1338, 1339, 1340})
    DlgSetSensitivity(A(c), ThreeD() || Area.DrawBorder);
}

// The fill colour has no use while the light source colours the area, so its controls need a fill
// without that option. The light source toggle itself needs 3D and a fill.
void SetFillSensitivity(const GridArea_s &Area) {
  for (int c : {1293, 1294})
    DlgSetSensitivity(A(c), Area.IsFilled && !Area.UseLightSourceToFill);
  DlgSetSensitivity(A(1311), ThreeD() && Area.IsFilled);
}

void RefillArea() {
  if (const GridArea_s *area = GetCurrentGridArea()) {
    SetFillSensitivity(*area);
    SetGridAreaBorderSensitivity(*area);
  }
}

// Returns true once the event is recognised, even if the new value is refused. False lets the Area
// page try it.
Boolean_t RunLineEvent(int32_t Event, const AxisDetail_s &Axis) {
  if (Event == 15850) {
    SetAxisDetailValue(0, !Axis.ShowAxisLine, MacroOption_SHOWAXISLINE, -1, -1);
  } else if (Event >= 15870 && Event < 15886) {
    SetAxisDetailValue(0, ColorMenuItemToColor(Event - 15870), MacroOption_AXISCOLOR, -1, -1);
  } else if (Event == 15900) {
    SetAxisDetailFromField(N(1279), MacroOption_LINETHICKNESS, -1, -1);
  } else if (Event == 15905) {
    DlgOptionMenuSetSizeNames(N(1279), SizeKindThickness);
  } else if (Event >= 15910 && Event < 15915) {
    // Presets are fractions but the command takes percent, so a preset of 0.004 is sent as 0.4.
    SetAxisDetailValue(GetPresetSize(GlobalStyle.BasicSize.LineThicknesses, Event - 15910) * 100, 0,
                       MacroOption_LINETHICKNESS, -1, -1);
    // The record is fetched again after the change, so the field shows the thickness actually
    // stored, even if the preset was refused.
    if (const AxisDetail_s *axis = CurrentAxisRecord())
      DlgTextFieldSetValue(N(1279), &PercentSpec(), axis->LineThickness, nullptr);
  } else if (Event == 15852) {
    SetValue(0, 0, !CurFrame->ThreeDAxis.EdgeAutoReset, AssignOp_Equals, MacroOption_THREEDAXIS,
             MacroOption_EDGEAUTORESET, -1, -1, -1, -1, true);
    SetEdgeSensitivity();
  } else if (Event >= 15860 && Event < 15864) {
    const int16_t letter = CurrentAxisEditChoice().Letter;
    const int32_t edge = letter == 'X'   ? MacroOption_XEDGE
                         : letter == 'Y' ? MacroOption_YEDGE
                                         : MacroOption_ZEDGE;
    // The command counts edges from 1 although the buttons count from 0: event 15862, the third
    // button, sends 3.
    SetValue(0, 0, Event - 15860 + 1, AssignOp_Equals, MacroOption_THREEDAXIS, edge, -1, -1, -1, -1,
             true);
  } else {
    return false;
  }
  return true;
}

Boolean_t RunAreaEvent(int32_t Event) {
  const GridArea_s *area = GetCurrentGridArea();
  if (!area)
    return false;
  if (Event == 15540) {
    SetGridArea(0, !area->IsFilled, MacroOption_ISFILLED);
  } else if (Event >= 15570 && Event < 15586) {
    SetGridArea(0, ColorMenuItemToColor(Event - 15570), MacroOption_FILLCOLOR);
  } else if (Event == 15541) {
    SetGridArea(0, !area->UseLightSourceToFill, MacroOption_USELIGHTSOURCETOFILL);
  } else if (Event == 15542) {
    SetGridArea(0, !area->DrawBorder, MacroOption_DRAWBORDER);
  } else if (Event >= 15600 && Event < 15616) {
    SetGridArea(0, ColorMenuItemToColor(Event - 15600), MacroOption_COLOR);
  } else if (Event == 15558) {
    SetGridAreaFromField(A(1332), MacroOption_LINETHICKNESS, -1);
  } else if (Event == 15559) {
    DlgOptionMenuSetSizeNames(A(1332), SizeKindThickness);
  } else if (Event >= 15560 && Event < 15565) {
    const double preset = GetPresetSize(GlobalStyle.BasicSize.LineThicknesses, Event - 15560);
    // Here the field is written only on success, and takes the preset as a fraction, without the
    // factor of 100.
    if (SetGridArea(preset * 100, 0, MacroOption_LINETHICKNESS) == SetValue_Ok)
      DlgTextFieldSetValue(A(1332), &PercentSpec(), preset, nullptr);
  } else if (Event == 15548) {
    SetGridArea(0, !area->LabelsAllSides, MacroOption_LABELSALLSIDES);
  } else if (Event == 15549) {
    SetGridArea(0, !area->TicksAllSides, MacroOption_TICKSALLSIDES);
  } else if (Event == 15550) {
    // The padding belongs to the global 3D settings, not the grid area. The field's own id is
    // passed along with zero values, unlike the toggles, which pass their new value.
    SetValue(A(1342), 0, 0, AssignOp_Equals, MacroOption_GLOBALTHREED, MacroOption_AXISBOXPADDING,
             -1, -1, -1, -1, true);
  } else if (Event == 15544 || Event == 15546) {
    // Two events share one setting: 15546 sends 1 to draw the grid last, 15544 sends 0.
    SetGridArea(0, Event == 15546, MacroOption_DRAWGRIDLAST);
  } else {
    return false;
  }
  // Fill, border and light source changes alter which controls apply, so sensitivities are worked
  // out again from the current grid area. Field and toggle values are not rewritten.
  RefillArea();
  return true;
}

} // namespace

// The colour list is filled before its item is selected. Outside 3D the edge captions and buttons
// keep their previous state, merely disabled.
void FillLinePage(const AxisDetail_s &Axis) {
  FillList(N(1260), Colors, 16);
  DlgSetSensitivity(N(1285), ThreeD());
  DlgSetSensitivity(N(1286), ThreeD());
  SetEdgeSensitivity();
  DlgToggleSet(N(1259), Axis.ShowAxisLine);
  DlgOptionMenuSet(N(1260), ColorToColorMenuItem(Axis.AxisColor));
  DlgTextFieldSetValue(N(1279), &PercentSpec(), Axis.LineThickness, nullptr);
  if (!ThreeD())
    return;
  const int16_t letter = CurrentAxisEditChoice().Letter;
  const int row = letter == 'X' ? 0 : letter == 'Y' ? 1 : 2;
  DlgToggleSet(N(1286), CurFrame->ThreeDAxis.EdgeAutoReset);
  // Captions depend on the axis: for Y with a stored edge of 2, the third button is checked and
  // reads "Z-Min, X-Max".
  for (int k = 0; k < 4; k++) {
    DlgSetText(N(1287 + k), EdgeCaptions[row][k]);
    DlgToggleSet(N(1287 + k), EdgeOf(letter) == k);
  }
}

void FillAreaPage() {
  const GridArea_s *area = GetCurrentGridArea();
  if (!area)
    return;
  FillList(A(1293), Colors, 16);
  FillList(A(1313), Colors, 16);
  // The padding controls apply only in 3D, the grid drawing order controls only outside it.
  DlgSetSensitivity(A(1341), ThreeD());
  DlgSetSensitivity(A(1342), ThreeD());
  for (int c : {1343, 1344, 1345})
    DlgSetSensitivity(A(c), !ThreeD());
  SetGridAreaBorderSensitivity(*area);
  DlgSetText(A(1312), ThreeD() ? "&Show Box" : "&Show Border");
  DlgToggleSet(A(1311), area->UseLightSourceToFill);
  SetFillSensitivity(*area);
  DlgToggleSet(A(1292), area->IsFilled);
  DlgOptionMenuSet(A(1293), ColorToColorMenuItem(area->FillColor));
  DlgToggleSet(A(1312), area->DrawBorder);
  DlgTextFieldSetValue(A(1332), &PercentSpec(), area->LineThickness, nullptr);
  DlgTextFieldSetValue(A(1342), &PaddingSpec(), CurFrame->GlobalThreeD.AxisBoxPadding, nullptr);
  DlgOptionMenuSet(A(1313), ColorToColorMenuItem(area->Color));
  DlgToggleSet(A(1339), area->LabelsAllSides);
  DlgToggleSet(A(1340), area->TicksAllSides);
  // The two buttons show opposite states of one flag, so exactly one is checked.
  DlgToggleSet(A(1344), !area->DrawGridLast);
  DlgToggleSet(A(1345), area->DrawGridLast);
}

// The two pages use separate event ranges, so trying Line first never hides an Area event. False
// means neither page handled it.
Boolean_t RunLineAreaPageEvent(int32_t Event, const AxisDetail_s &Axis) {
  return RunLineEvent(Event, Axis) || RunAreaEvent(Event);
}
