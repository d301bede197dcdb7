/*
 * Drives four dialogs that alter the current data set: smoothing a variable, converting polar
 * coordinates, shifting cell-centered values and rotating zones in 2D. A traits struct per dialog
 * maps control notifications to event numbers, which reach that dialog's callback; OpenOrClose
 * takes the opening and closing events, and the remaining ones go to code that reads the controls
 * and calls an Action function. While a dialog is open, its state change listener refills the
 * window or drops it when the frame no longer suits. State keeps choices between events, along
 * with the zone sets behind two of the lists. InstallTransformDialogs has to run before the
 * dialogs can be launched.
 */
#include "engine/dialogs/data/TransformDialogs.h"

#include "engine/action/Actions.h"
#include "engine/action/ZoneActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/dialogs/data/DataDialogShell.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/dialogs/data/ZoneLists.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/DataOptionLimits.h"
#include "engine/style/SetValue.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>
#include <vector>

namespace {
namespace transform_dialogs {

constexpr int32_t SmoothNumber = 56, PolarNumber = 57, CellNumber = 58, RotateNumber = 59;

constexpr int SmoothZoneList = 1777, SmoothVarList = 1776, PassesField = 1711, WeightField = 1712,
              BoundaryList = 1713, SmoothButton = 1717;
// BoundaryBase is the first of three consecutive events, one per boundary menu entry, so 52021 and
// 52022 are taken as well.
constexpr int32_t SmoothComputeEvent = 52000, SmoothZoneEvent = 52002, SmoothVarEvent = 52006,
                  PassesEvent = 52008, WeightEvent = 52010, BoundaryBase = 52020;
// PolarVarTexts holds the radius, theta and psi lines in that order; ShowPolarVariables indexes it
// in step with the X, Y and Z axis variables.
constexpr int PolarList = 1730, PolarButton = 1731, PolarIntro = 1721, PsiLabel = 1724,
              PolarVarTexts[] = {1725, 1726, 1727}, PolarOutro = 1728;
constexpr int32_t PolarComputeEvent = 52228;
constexpr int CellZoneList = 1736, CellVarList = 1738, CellButton = 1740;
constexpr int32_t CellComputeEvent = 52240;
constexpr int AngleCombo = 1747, XOriginField = 1755, YOriginField = 1756, RotateList = 1758,
              RotateButton = 1759;
// AngleBase starts a run of seven events, 52255 to 52261, one for each preset angle.
constexpr int32_t RotateComputeEvent = 52249, XOriginEvent = 52252, YOriginEvent = 52253,
                  AngleEvent = 52254, AngleBase = 52255;

constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double Pi = 3.14159265358979323846;

// The limits are in radians like the stored angle: 25.1327 is 8 pi, so the field takes -1440 to
// 1440 degrees. The factor DegreesPerRadian links the stored radians to the degrees the label
// promises.
const InputSpec AngleSpec{
    InputKind_Double, -25.132741228818343, 25.132741228818343, DegreesPerRadian, nullptr, 0};
const InputSpec OriginSpec{InputKind_Double, -1.0E150, 1.0E150, 1, nullptr, 0};

// Choices that outlive a single event. Zone and variable are 0-based with -1 for none, and the
// angle is in radians. Closing a dialog frees its zone set but leaves the other values, so
// reopening starts from the last choices as far as they are still valid.
struct TransformState_s {
  int16_t SmoothZone = -1;
  int16_t SmoothVar = -1;
  // The zones offered in the Smooth list. It has to stay the set the list was filled from, because
  // a list position is turned back into a zone number through it.
  Set_pa SmoothZoneSet = nullptr;
  Set_pa CellCenterZoneSet = nullptr;
  double Rotate2DAngle = Pi / 2;
  double Rotate2DOriginX = 0.0;
  double Rotate2DOriginY = 0.0;
};
TransformState_s State;

// Builds the id of one control of a dialog; with Control left at 0 the id stands for the dialog
// itself, as in DlgExists and DlgDrop.
ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

const DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// Borrowed from the data set, as is the result of CurVars: read here but not freed. Null without a
// frame or data set.
const Set_s *CurZones() {
  return CurData() ? CurData()->EnabledZones : nullptr;
}

const Set_s *CurVars() {
  return CurData() ? CurData()->EnabledVars : nullptr;
}

FrameMode_e CurMode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

// Copies the selected entries of a list into a new set that the caller must free. Members has to
// be the set the list was filled from. Null means the set could not be allocated; an empty
// selection gives an empty set, which the callers still pass on to the action.
Set_pa SetOfSelection(ControlId_t List, const Set_s *Members) {
  Set_pa set = AllocSet(true);
  if (!set)
    return nullptr;
  for (int32_t member : SelectedListMembers(List, Members))
    if (!AddToSet(set, member, true))
      break;
  return set;
}

// Decides whether a window can be written to. During Init it is enough that the dialog exists; a
// later refresh also requires it to be up, so a listener call for a window that is not showing
// does nothing.
Boolean_t Refreshable(int32_t Number, Boolean_t Init) {
  return DlgExists(C(Number)) && (Init || DlgIsUp(C(Number)));
}

// ---- Smooth ---------------------------------------------------------------------

Boolean_t Smoothable(int32_t Zone) {
  int32_t i = 0, j = 0, k = 0;
  // Only ordered zones whose dimensions can be read qualify.
  if (GetZoneType(CurData(), Zone) != ZoneType_Ordered ||
      !GetZoneIndicies(CurData(), Zone, &i, &j, &k))
    return false;
  if (i > 1 && j > 1 && k > 1)
    return CurMode() == Frame_ThreeD;
  return !(CurMode() == Frame_XY && k == 1 && j > 1 && i > 1);
}

// Picks the variable to offer when the earlier choice is gone. In XY mode it comes from the first
// active map; otherwise it is the contour variable, then the first enabled variable that is not on
// an axis, then the first enabled one. The result is -1 if nothing fits.
int16_t DefaultSmoothVar() {
  const DataSet_s *data = CurData();
  if (CurMode() == Frame_XY) {
    const Set_s *maps = CurFrame->ActiveXYMaps;
    const int32_t map = maps ? GetNextMember(maps, BAD_SET_VALUE) : BAD_SET_VALUE;
    // The active set may name a map beyond the attribute table or one whose slot is null, so both
    // are checked before the entry is read.
    if (map == BAD_SET_VALUE || map >= static_cast<int32_t>(CurFrame->XYMapAttributes.size()) ||
        !CurFrame->XYMapAttributes[static_cast<size_t>(map)])
      return -1;
    const auto &assign = CurFrame->XYMapAttributes[static_cast<size_t>(map)]->Assign;
    // The dependent variable: X when the map is a function of Y.
    return assign.FunctionDependency == 1 ? assign.XAxisVar : assign.YAxisVar;
  }
  // The contour variable is taken only if it is enabled and not an axis variable; otherwise the
  // search below decides.
  const int16_t contour = CurFrame->GlobalContour.Var;
  if (contour >= 0 && IsVarEnabled(data, contour) && IsNonAxisVariable(contour))
    return contour;
  const Set_s *vars = CurVars();
  for (int32_t v = GetNextMember(vars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(vars, v))
    if (IsNonAxisVariable(v))
      return static_cast<int16_t>(v);
  // Reached when all enabled variables are axis variables: the first of them is better than an
  // empty choice.
  const int32_t first = GetNextMember(vars, BAD_SET_VALUE);
  return first == BAD_SET_VALUE ? -1 : static_cast<int16_t>(first);
}

// Rebuilds the zone set, repairs the chosen variable and zone, then writes the controls. The order
// matters: the zone choice is checked against the new set, and the menus select from choices that
// have already been repaired.
void UpdateSmooth(Boolean_t Init) {
  if (!Refreshable(SmoothNumber, Init))
    return;
  // Skipped during Init, so only a refresh of an open dialog can close it here. The return is
  // needed because the drop has just freed the zone set used below.
  if (!Init && !CanSmooth()) {
    DropTransformDialog(SmoothNumber);
    return;
  }
  // Allocated on first use and then reused; after a drop or a reset the next update makes a new
  // one.
  if (!State.SmoothZoneSet && !(State.SmoothZoneSet = AllocSet(true)))
    return;
  ClearSet(State.SmoothZoneSet);
  const Set_s *zones = CurZones();
  if (zones)
    for (int32_t z = GetNextMember(zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(zones, z))
      if (Smoothable(z))
        AddToSet(State.SmoothZoneSet, z, true);
  // A choice that is still enabled survives the refresh, so an unrelated state change does not
  // undo what the user picked.
  if (!CurVars() || State.SmoothVar < 0 || !InSet(CurVars(), State.SmoothVar))
    State.SmoothVar = DefaultSmoothVar();
  // The set may have shrunk with the frame mode. For example, with smoothable zones 1 and 3 a
  // remembered zone 2 is replaced by 1; with no smoothable zone the choice becomes -1.
  if (State.SmoothZone < 0 || !InSet(State.SmoothZoneSet, State.SmoothZone)) {
    const int32_t first = GetNextMember(State.SmoothZoneSet, BAD_SET_VALUE);
    State.SmoothZone = first == BAD_SET_VALUE ? int16_t(-1) : static_cast<int16_t>(first);
  }
  const InterfaceDataStyle_s &d = GlobalStyle.Interface.Data;
  // The boundary menu has three entries, so a style value outside 0 to 2 leaves the menu as it is.
  if (d.SmoothBndryCond >= 0 && d.SmoothBndryCond <= 2)
    DlgOptionMenuSet(C(SmoothNumber, BoundaryList), d.SmoothBndryCond);
  DlgOptionMenuSelectSetMember(C(SmoothNumber, SmoothVarList), CurVars(), State.SmoothVar,
                               SetList_Variables);
  DlgOptionMenuSelectSetMember(C(SmoothNumber, SmoothZoneList), State.SmoothZoneSet,
                               State.SmoothZone, SetList_Zones);
  DlgTextFieldSetValue(C(SmoothNumber, WeightField), &DataOptionRange(MacroOption_SMOOTHWEIGHT),
                       d.SmoothWeight, nullptr);
  DlgTextFieldSetValue(C(SmoothNumber, PassesField), &DataOptionRange(MacroOption_NUMSMOOTHPASSES),
                       d.NumSmoothPasses, nullptr);
}

// Sends one smoothing option through SetValue rather than assigning to GlobalStyle directly. For
// the two edit fields the field's id goes along with a Value of 0; the boundary menu has no field
// to name and passes its number as Value.
void WriteSmoothOption(ControlId_t Field, int32_t Option, ArbParam_t Value) {
  SetValue(Field, 0.0, Value, AssignOp_Equals, MacroOption_INTERFACE, MacroOption_DATA, Option, -1,
           -1, -1, true);
}

// Turns the list position into a set member, since the two differ as soon as numbers are missing:
// with members 0, 2 and 5 the second entry means 2, not 1. Without a selection or a matching
// member the old choice stays.
void ChooseSmoothMember(int List, const Set_s *Members, int16_t *Member) {
  const int32_t position = DlgOptionMenuGet(C(SmoothNumber, List));
  const int32_t m = position < 0 ? -1 : GetMemberAtPosition(Members, position);
  if (m >= 0)
    *Member = static_cast<int16_t>(m);
}

void SmoothEvent(int32_t Event) {
  // A scratch copy: the field readers below parse into it, so GlobalStyle is left untouched until
  // SetValue stores the option.
  InterfaceDataStyle_s work = GlobalStyle.Interface.Data;
  switch (Event) {
  case SmoothZoneEvent:
    ChooseSmoothMember(SmoothZoneList, State.SmoothZoneSet, &State.SmoothZone);
    break;
  case SmoothVarEvent:
    ChooseSmoothMember(SmoothVarList, CurVars(), &State.SmoothVar);
    break;
  case PassesEvent: {
    const int32_t r = DlgTextFieldGetInt(C(SmoothNumber, PassesField), &work.NumSmoothPasses,
                                         &DataOptionRange(MacroOption_NUMSMOOTHPASSES), true);
    // Both results count as a usable entry and are written; after any other result the style keeps
    // its value.
    if (r == ValueEntry_Changed || r == ValueEntry_Unchanged)
      WriteSmoothOption(C(SmoothNumber, PassesField), MacroOption_NUMSMOOTHPASSES, 0);
    break;
  }
  case WeightEvent: {
    const int32_t r = DlgTextFieldGetDouble(C(SmoothNumber, WeightField), &work.SmoothWeight,
                                            &DataOptionRange(MacroOption_SMOOTHWEIGHT), true);
    if (r == ValueEntry_Changed || r == ValueEntry_Unchanged)
      WriteSmoothOption(C(SmoothNumber, WeightField), MacroOption_SMOOTHWEIGHT, 0);
    break;
  }
  case SmoothComputeEvent: {
    // Reads the stored style, not the scratch copy, so the action uses the passes, coefficient and
    // boundary condition that SetValue accepted. Zone and variable go from 0-based to 1-based:
    // zone 2 is passed as 3, and no choice, -1, as 0.
    const InterfaceDataStyle_s &d = GlobalStyle.Interface.Data;
    if (Action_SmoothVariable(State.SmoothZone + 1, State.SmoothVar + 1, d.NumSmoothPasses,
                              d.SmoothWeight, d.SmoothBndryCond))
      ShowMessageBox("Smoothing was successful", MessageBox_Information);
    break;
  }
  default:
    // The offset from BoundaryBase is the option's value: 52021 stores 1, the First Order entry.
    if (Event >= BoundaryBase && Event <= BoundaryBase + 2)
      WriteSmoothOption(0, MacroOption_SMOOTHBNDRYCOND, Event - BoundaryBase);
  }
}

// ---- Polar to rectangular --------------------------------------------------------

void ShowPolarVariables() {
  const Boolean_t threeD = CurMode() == Frame_ThreeD;
  DlgLabelSetString(C(PolarNumber, PolarIntro),
                    threeD ? "The current XYZ-variables will be treated as polar coordinates."
                           : "The current XY-variables will be treated as polar coordinates.");
  // The axis variables in the order radius, theta, psi. The third is a placeholder in 2D, where
  // the loop blanks that line before using it.
  const int16_t vars[] = {threeD ? CurFrame->ThreeDAxis.XVar : CurFrame->TwoDAxis.XVar,
                          threeD ? CurFrame->ThreeDAxis.YVar : CurFrame->TwoDAxis.YVar,
                          threeD ? CurFrame->ThreeDAxis.ZVar : int16_t(-1)};
  for (int n = 0; n < 3; n++) {
    if (n == 2 && !threeD) {
      // Overwrites the psi text, since the window may still show it from 3D mode; the Psi label is
      // blanked below for the same reason.
      DlgLabelSetString(C(PolarNumber, PolarVarTexts[n]), " ");
      continue;
    }
    UniqueHeapString name(CurData() ? GetNameAliasesBracedText(CurData()->VarNames, vars[n])
                                    : nullptr);
    // The precision of 60 keeps a long name within the buffer: 3 characters before the number, at
    // most 5 digits, 3 for the colon part and 60 of the name make 71 plus the terminator. The
    // number is 1-based, so variable 3 shows as V4.
    char text[80];
    std::snprintf(text, sizeof text, "  V%d : %.60s", vars[n] + 1, name ? name.get() : "");
    DlgLabelSetString(C(PolarNumber, PolarVarTexts[n]), text);
  }
  DlgLabelSetString(C(PolarNumber, PsiLabel), threeD ? "Psi : " : " ");
  DlgLabelSetString(C(PolarNumber, PolarOutro),
                    "These variables will be transformed into rectangular coordinates.");
}

void UpdatePolar(Boolean_t Init, Boolean_t KeepSelection) {
  if (!Refreshable(PolarNumber, Init))
    return;
  FillZoneOrVarList(C(PolarNumber), C(PolarNumber, PolarList), CurZones(), true, KeepSelection);
  if (CurFrame)
    ShowPolarVariables();
}

void PolarCompute() {
  Set_pa zones = SetOfSelection(C(PolarNumber, PolarList), CurZones());
  // The message appears only after the action reports success; the temporary set is freed either
  // way.
  if (zones && Action_PolarToRectangular(zones))
    ShowMessageBox("Polar to rectangular transformation successful", MessageBox_Information);
  DeallocSet(&zones);
}

// ---- Cell centre -----------------------------------------------------------------

void UpdateCellCenter(Boolean_t Init) {
  // Follows the same pattern as UpdateSmooth: check the window, close it on a refresh if no
  // ordered zone is left, then rebuild the set before filling the list from it.
  if (!Refreshable(CellNumber, Init))
    return;
  if (!Init && !HasOrderedZone()) {
    DropTransformDialog(CellNumber);
    return;
  }
  if (!State.CellCenterZoneSet && !(State.CellCenterZoneSet = AllocSet(true)))
    return;
  ClearSet(State.CellCenterZoneSet);
  if (CurZones())
    for (int32_t z = GetNextMember(CurZones(), BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(CurZones(), z))
      if (GetZoneType(CurData(), z) == ZoneType_Ordered)
        AddToSet(State.CellCenterZoneSet, z, true);
  // The selection is kept on a refresh and starts afresh on opening, which is why this dialog
  // needs no KeepSelection argument. The zone list is filled from the ordered zones only, and
  // CellCenterCompute reads it back through the same set.
  FillZoneOrVarList(C(CellNumber), C(CellNumber, CellZoneList), State.CellCenterZoneSet, true,
                    !Init);
  FillZoneOrVarList(C(CellNumber), C(CellNumber, CellVarList), CurVars(), false, !Init);
}

void CellCenterCompute() {
  Set_pa zones = SetOfSelection(C(CellNumber, CellZoneList), State.CellCenterZoneSet);
  // If the zone set could not be made, the variable set is not tried either and stays null, which
  // alone is enough to skip the action.
  Set_pa vars = zones ? SetOfSelection(C(CellNumber, CellVarList), CurVars()) : nullptr;
  if (vars && Action_AverageCellCenterData(zones, vars))
    ShowMessageBox("Cell-centered transformation successful", MessageBox_Information);
  DeallocSet(&zones);
  DeallocSet(&vars);
}

// ---- 2D rotate -------------------------------------------------------------------

void ShowRotateValues() {
  DlgTextFieldSetValue(C(RotateNumber, AngleCombo), &AngleSpec, State.Rotate2DAngle, nullptr);
  DlgTextFieldSetValue(C(RotateNumber, XOriginField), &OriginSpec, State.Rotate2DOriginX, nullptr);
  DlgTextFieldSetValue(C(RotateNumber, YOriginField), &OriginSpec, State.Rotate2DOriginY, nullptr);
}

void UpdateRotate(Boolean_t Init, Boolean_t KeepSelection) {
  if (!Refreshable(RotateNumber, Init))
    return;
  FillZoneOrVarList(C(RotateNumber), C(RotateNumber, RotateList), CurZones(), true, KeepSelection);
  ShowRotateValues();
}

// True when the X or Y axis variable is also the U or V vector variable; an unassigned axis, below
// 0, is passed over so that it cannot match an unassigned vector variable.
Boolean_t AxisIsVectorVariable() {
  const GlobalVector_s &v = CurFrame->GlobalTwoDVector;
  for (int16_t axis : {CurFrame->TwoDAxis.XVar, CurFrame->TwoDAxis.YVar})
    if (axis >= 0 && (axis == v.UVar || axis == v.VVar))
      return true;
  return false;
}

void RotateCompute() {
  if (!CurFrame)
    return;
  // Checked when Compute is pressed rather than when the window is filled, so it sees the
  // assignments in force at that moment.
  if (AxisIsVectorVariable()) {
    ReportError("One of your axis variables is also assigned as a vector variable.  The 2D "
                "rotation will not be performed.");
    return;
  }
  Set_pa zones = SetOfSelection(C(RotateNumber, RotateList), CurZones());
  // State holds radians while the action is given degrees: the starting value pi / 2 becomes 90.
  if (zones && Action_Rotate2D(zones, State.Rotate2DAngle * DegreesPerRadian, State.Rotate2DOriginX,
                               State.Rotate2DOriginY))
    ShowMessageBox("2D Rotation successful", MessageBox_Information);
  DeallocSet(&zones);
}

void RotateEvent(int32_t Event) {
  // In radians and in the order of the angle menu's texts, because the event offset is the index:
  // 52259 gives entry 4, -3 pi / 4, which the menu shows as -135. A change to one list needs the
  // same change in the other and in the bound of 7 below.
  static const double Presets[] = {Pi / 4, Pi / 2, 3 * Pi / 4, Pi, -3 * Pi / 4, -Pi / 2, -Pi / 4};
  if (Event == AngleEvent) {
    DlgTextFieldGetDouble(C(RotateNumber, AngleCombo), &State.Rotate2DAngle, &AngleSpec, true);
  } else if (Event == XOriginEvent) {
    DlgTextFieldGetDouble(C(RotateNumber, XOriginField), &State.Rotate2DOriginX, &OriginSpec, true);
  } else if (Event == YOriginEvent) {
    DlgTextFieldGetDouble(C(RotateNumber, YOriginField), &State.Rotate2DOriginY, &OriginSpec, true);
  } else if (Event >= AngleBase && Event < AngleBase + 7) {
    State.Rotate2DAngle = Presets[Event - AngleBase];
    // Writes the preset back through AngleSpec so that the combo shows it in the same format as a
    // typed angle.
    DlgTextFieldSetValue(C(RotateNumber, AngleCombo), &AngleSpec, State.Rotate2DAngle, nullptr);
  } else if (Event == RotateComputeEvent) {
    RotateCompute();
  }
}

// ---- Listeners -------------------------------------------------------------------

Boolean_t BaseRefreshCode(StateChange_e Code) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_ZoneNameChanged:
    return true;
  default:
    return false;
  }
}

// Data is compared with an option number only for a style change, as other codes may give it
// another meaning.
Boolean_t FieldStyleCode(StateChange_e Code, ArbParam_t Data) {
  return Code == StateChange_Style &&
         (Data == MacroOption_FRAMEMODE || Data == MacroOption_ACTIVEFIELDZONES);
}

// Quitting and sketch mode close the dialog at once. Other modes are left to UpdateSmooth, which
// closes it when CanSmooth says no. XY map changes are watched because the default variable comes
// from the first active map.
void SmoothListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || CurMode() == Frame_Sketch)
    DropTransformDialog(SmoothNumber);
  else if (BaseRefreshCode(Code) || Code == StateChange_XYMapAssignment ||
           Code == StateChange_VarNameChanged || Code == StateChange_AxisVarsAssigned ||
           FieldStyleCode(Code, Data) ||
           (Code == StateChange_Style && Data == MacroOption_ACTIVEXYMAPS))
    UpdateSmooth(false);
}

Boolean_t IsFieldMode() {
  return CurMode() == Frame_TwoD || CurMode() == Frame_ThreeD;
}

// The mode is tested on every notification, whatever its code, so leaving 2D and 3D closes the
// dialog. New axis variables are handled ahead of the other refreshes because they alone ask for
// the zone selection not to be kept.
void PolarListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || !IsFieldMode())
    DropTransformDialog(PolarNumber);
  else if (Code == StateChange_AxisVarsAssigned)
    UpdatePolar(false, false);
  else if (BaseRefreshCode(Code) || Code == StateChange_VarNameChanged ||
           FieldStyleCode(Code, Data))
    UpdatePolar(false, true);
}

void CellListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || !IsFieldMode())
    DropTransformDialog(CellNumber);
  else if (BaseRefreshCode(Code) || Code == StateChange_VarNameChanged ||
           FieldStyleCode(Code, Data))
    UpdateCellCenter(false);
}

// Variable renames are not watched, since this window lists zones only, and the axis variables are
// read when Compute is pressed.
void RotateListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || CurMode() != Frame_TwoD)
    DropTransformDialog(RotateNumber);
  else if (BaseRefreshCode(Code) || FieldStyleCode(Code, Data))
    UpdateRotate(false, true);
}

// Opening and dropping both look the listener up here, so the function removed is the one that was
// added. Any number other than the first three dialogs' gives RotateListener.
StateChangeListener_pf ListenerOf(int32_t Number) {
  switch (Number) {
  case SmoothNumber:
    return SmoothListener;
  case PolarNumber:
    return PolarListener;
  case CellNumber:
    return CellListener;
  default:
    return RotateListener;
  }
}

// ---- Windows and templates ------------------------------------------------------

struct SmoothTraits {
  static constexpr int32_t Number = SmoothNumber;
  static constexpr DialogCallback_pf Callback = SmoothDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    // The zone and variable lists each raise one fixed event, and the handler then asks the list
    // for its position. The boundary list differs: SmoothEvent expects its row already added to
    // BoundaryBase.
    return {{SmoothZoneList, ControlEvent_s::ListEnd, SmoothZoneEvent},
            {SmoothVarList, ControlEvent_s::ListEnd, SmoothVarEvent},
            {PassesField, ControlEvent_s::Commit, PassesEvent},
            {WeightField, ControlEvent_s::Commit, WeightEvent},
            {BoundaryList, ControlEvent_s::List, BoundaryBase},
            {SmoothButton, ControlEvent_s::Clicked, SmoothComputeEvent}};
  }
  static std::vector<int> Edits() { return {PassesField, WeightField}; }
  // Pairs the control with a menu resource of the same number, the one AddTransformResources
  // stores under BoundaryList.
  static std::vector<std::pair<int, int>> Menus() { return {{BoundaryList, BoundaryList}}; }
};
struct PolarTraits {
  static constexpr int32_t Number = PolarNumber;
  static constexpr DialogCallback_pf Callback = PolarToRectDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    return {{PolarButton, ControlEvent_s::Clicked, PolarComputeEvent}};
  }
};
struct CellTraits {
  static constexpr int32_t Number = CellNumber;
  static constexpr DialogCallback_pf Callback = CellCenterDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    return {{CellButton, ControlEvent_s::Clicked, CellComputeEvent}};
  }
};
struct RotateTraits {
  static constexpr int32_t Number = RotateNumber;
  static constexpr DialogCallback_pf Callback = Rotate2DDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    // A typed angle arrives as AngleEvent on commit, while a menu pick comes through the relay
    // below as AngleBase plus its row.
    return {{AngleCombo, ControlEvent_s::Commit, AngleEvent},
            {XOriginField, ControlEvent_s::Commit, XOriginEvent},
            {YOriginField, ControlEvent_s::Commit, YOriginEvent},
            {RotateButton, ControlEvent_s::Clicked, RotateComputeEvent}};
  }
  static std::vector<int> Edits() { return {XOriginField, YOriginField}; }
  static std::vector<int> Combos() { return {AngleCombo}; }
  static std::vector<std::pair<int, int>> Menus() { return {{AngleCombo, AngleCombo}}; }
  static std::vector<DataComboRelay_s> Relays() { return {{AngleCombo, 0, AngleBase}}; }
};

using win::DialogItem;
constexpr win::DWORD ExtendedList =
    win::LBS_EXTENDEDSEL | win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP;
// CBS_DROPDOWNLIST allows picking only. The angle combo uses CBS_DROPDOWN instead, so that an
// angle missing from its menu can be typed.
constexpr win::DWORD DropList = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD FieldStyle = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;

void AddTransformResources(win::ResourceTable *Table) {
  win::DialogTemplate smooth = DataDialogFrame("Smooth", 220, 130);
  // Each label stands directly before its control, because Windows moves the focus from a static
  // text's mnemonic to the next control that can take it; reordering the items would misdirect the
  // Alt keys. A combo box's height includes its opened list, hence 80 units for a one-line
  // control.
  smooth.Items = {DialogItem(1774, "Static", "&Zone", win::SS_RIGHT, 6, 8, 70, 9),
                  DialogItem(SmoothZoneList, "ComboBox", "", DropList, 80, 6, 134, 80),
                  DialogItem(1775, "Static", "&Variable", win::SS_RIGHT, 6, 24, 70, 9),
                  DialogItem(SmoothVarList, "ComboBox", "", DropList, 80, 22, 134, 80),
                  DialogItem(1709, "Static", "&Number of Passes", win::SS_RIGHT, 6, 42, 70, 9),
                  DialogItem(PassesField, "Edit", "", FieldStyle, 80, 40, 60, 12),
                  DialogItem(1710, "Static", "&Coefficient", win::SS_RIGHT, 6, 58, 70, 9),
                  DialogItem(WeightField, "Edit", "", FieldStyle, 80, 56, 60, 12),
                  DialogItem(1714, "Static", "&Boundary", win::SS_RIGHT, 6, 76, 70, 9),
                  DialogItem(BoundaryList, "ComboBox", "", DropList, 80, 74, 90, 60)};
  AddDataDialogButtons(&smooth, SmoothButton, "Compute");
  Table->Dialogs[1705] = smooth;
  // The order of the texts fixes the stored values 0, 1 and 2.
  Table->Menus[BoundaryList] = OptionsMenu({"Fixed", "First Order", "Second Order"});

  win::DialogTemplate polar = DataDialogFrame("Transform Polar to Rectangular", 240, 200);
  polar.Items = {
      DialogItem(1729, "Static", "&Select Zone(s) to Transform", win::SS_LEFT, 6, 4, 228, 9),
      DialogItem(PolarList, "ListBox", "", ExtendedList, 6, 14, 228, 70),
      DialogItem(PolarIntro, "Static", "", win::SS_LEFT, 6, 90, 228, 9),
      DialogItem(1722, "Static", "Radius : ", win::SS_RIGHT, 6, 104, 40, 9),
      DialogItem(PolarVarTexts[0], "Static", "", win::SS_LEFT, 50, 104, 184, 9),
      DialogItem(1723, "Static", "Theta : ", win::SS_RIGHT, 6, 116, 40, 9),
      DialogItem(PolarVarTexts[1], "Static", "", win::SS_LEFT, 50, 116, 184, 9),
      DialogItem(PsiLabel, "Static", "Psi : ", win::SS_RIGHT, 6, 128, 40, 9),
      DialogItem(PolarVarTexts[2], "Static", "", win::SS_LEFT, 50, 128, 184, 9),
      DialogItem(PolarOutro, "Static", "", win::SS_LEFT, 6, 144, 228, 18)};
  AddDataDialogButtons(&polar, PolarButton, "Compute");
  Table->Dialogs[1720] = polar;

  win::DialogTemplate cell = DataDialogFrame("Shift Cell-Centered Data", 260, 190);
  cell.Items = {
      DialogItem(1735, "Static", "&Zone(s)", win::SS_LEFT, 6, 4, 120, 9),
      DialogItem(CellZoneList, "ListBox", "", ExtendedList, 6, 14, 120, 90),
      DialogItem(1737, "Static", "&Variable(s)", win::SS_LEFT, 134, 4, 120, 9),
      DialogItem(CellVarList, "ListBox", "", ExtendedList, 134, 14, 120, 90),
      DialogItem(1739, "Static",
                 "Currently only available for Ordered Zones. The values in the lowest indexed "
                 "corner of each cell are assumed to represent the value at the cell center.  "
                 "Linear interpolation is used to calculate the new values.",
                 win::SS_LEFT, 6, 110, 248, 54)};
  AddDataDialogButtons(&cell, CellButton, "Compute");
  Table->Dialogs[1734] = cell;

  win::DialogTemplate rotate = DataDialogFrame("2D Rotate", 220, 170);
  rotate.Items = {
      DialogItem(1746, "Static", "&Angle (deg)", win::SS_RIGHT, 6, 8, 60, 9),
      DialogItem(AngleCombo, "ComboBox", "", win::CBS_DROPDOWN | win::WS_VSCROLL | win::WS_TABSTOP,
                 70, 6, 70, 90),
      DialogItem(1754, "Static", "&X-Origin", win::SS_RIGHT, 6, 26, 60, 9),
      DialogItem(XOriginField, "Edit", "", FieldStyle, 70, 24, 70, 12),
      DialogItem(1757, "Static", "&Y-Origin", win::SS_RIGHT, 6, 42, 60, 9),
      DialogItem(YOriginField, "Edit", "", FieldStyle, 70, 40, 70, 12),
      DialogItem(1760, "Static", "Select &Zone(s) to Rotate", win::SS_LEFT, 6, 58, 208, 9),
      DialogItem(RotateList, "ListBox", "", ExtendedList, 6, 68, 208, 74)};
  AddDataDialogButtons(&rotate, RotateButton, "Compute");
  Table->Dialogs[1743] = rotate;
  // The order must match Presets in RotateEvent, which looks the angle up by row and does not read
  // these texts.
  Table->Menus[AngleCombo] = OptionsMenu({" 45", " 90", " 135", " 180", "-135", "-90", "-45"});
}

} // namespace transform_dialogs
} // namespace

// Sends a refresh to the right dialog. KeepSelection matters to the polar and rotate dialogs only:
// Smooth remembers its choices in State, and the cell dialog derives the answer from Init. Other
// numbers are ignored.
void UpdateTransformDialog(int32_t Number, Boolean_t Init, Boolean_t KeepSelection) {
  using namespace transform_dialogs;
  switch (Number) {
  case SmoothNumber:
    UpdateSmooth(Init);
    break;
  case PolarNumber:
    UpdatePolar(Init, KeepSelection);
    break;
  case CellNumber:
    UpdateCellCenter(Init);
    break;
  case RotateNumber:
    UpdateRotate(Init, KeepSelection);
    break;
  default:
    break;
  }
}

void DropTransformDialog(int32_t Number) {
  using namespace transform_dialogs;
  // The listener goes first, so that no later state change can refill a window whose zone set is
  // being freed. Listeners and updates call this function themselves when the frame stops suiting
  // the dialog.
  RemoveStateChangeListener(ListenerOf(Number));
  if (Number == SmoothNumber)
    DeallocSet(&State.SmoothZoneSet);
  if (Number == CellNumber)
    DeallocSet(&State.CellCenterZoneSet);
  DlgDrop(C(Number));
}

namespace {
namespace transform_dialogs {

// Event 0 and 20 of every transform dialog; FALSE for any other event.
Boolean_t OpenOrClose(int32_t Number, int32_t Event) {
  // Runs for every event of these dialogs, not only for opening and closing, so a half-finished
  // mouse operation is ended before any control is handled.
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(ListenerOf(Number));
    // Init is true because the window may not count as up yet, and a plain refresh would then skip
    // it.
    UpdateTransformDialog(Number, true, false);
    return true;
  }
  if (Event == DialogEvent_Close) {
    DropTransformDialog(Number);
    return true;
  }
  return false;
}

} // namespace transform_dialogs
} // namespace

void SmoothDialogCallback(int32_t Event) {
  using namespace transform_dialogs;
  if (!OpenOrClose(SmoothNumber, Event))
    SmoothEvent(Event);
}

void PolarToRectDialogCallback(int32_t Event) {
  using namespace transform_dialogs;
  // Selecting zones raises no event here; the selection is read when Compute is pressed, so that
  // is the one event left to handle.
  if (!OpenOrClose(PolarNumber, Event) && Event == PolarComputeEvent)
    PolarCompute();
}

void CellCenterDialogCallback(int32_t Event) {
  using namespace transform_dialogs;
  if (!OpenOrClose(CellNumber, Event) && Event == CellComputeEvent)
    CellCenterCompute();
}

void Rotate2DDialogCallback(int32_t Event) {
  using namespace transform_dialogs;
  if (!OpenOrClose(RotateNumber, Event))
    RotateEvent(Event);
}

void InstallTransformDialogs() {
  using namespace transform_dialogs;
  // Registers the templates and menus under the numbers that the traits refer to, then one
  // launcher per dialog number; no window is opened here.
  AddEngineResourceAdder(AddTransformResources);
  RegisterDialogLauncher(SmoothNumber, LaunchPatternDialog<CQZDataShellDialog<SmoothTraits>>);
  RegisterDialogLauncher(PolarNumber, LaunchPatternDialog<CQZDataShellDialog<PolarTraits>>);
  RegisterDialogLauncher(CellNumber, LaunchPatternDialog<CQZDataShellDialog<CellTraits>>);
  RegisterDialogLauncher(RotateNumber, LaunchPatternDialog<CQZDataShellDialog<RotateTraits>>);
}

void ResetTransformDialogs() {
  using namespace transform_dialogs;
  // The sets are freed before State is overwritten, as the assignment would otherwise lose the
  // only pointers to them. Windows and listeners are not touched.
  DeallocSet(&State.SmoothZoneSet);
  DeallocSet(&State.CellCenterZoneSet);
  State = TransformState_s{};
}
