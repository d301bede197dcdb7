// The Vector Length and Vector Arrowheads panels and the Reference Vector
// dialog: window classes, controllers, listeners and templates. The panels
// apply each change at once; the Reference Vector dialog edits a copy.
#include "engine/dialogs/style/VectorDialogs.h"

#include "engine/action/ThreeDActions.h"
#include "engine/data/PlotClip.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/render/Vectors.h"
#include "engine/style/SetValue.h"

#include <array>

namespace {
namespace vectordlg {

// These numbers tie three things together: the control ids built by L, H and R, the window class
// constructors, and the launchers registered in InstallVectorDialogs. The templates are stored
// under different numbers.
constexpr int32_t LengthNumber = 88, HeadNumber = 89, RefNumber = 87;
// Twelve significant digits with trailing zeros dropped, so 0.5 shows as "0.5". A preset that
// travels through a text field is rounded to this precision.
const char *const RealFormat = "%.12lG";
// A combo box whose list is fixed sends nothing as it opens.
constexpr int32_t NoEvent = -1;

// The specs give the lowest and highest stored value, then the factor from the stored to the shown
// value. A uniform length stored as 0.25 has factor 100 and shows as 25, so the limits must be
// written in stored units, not shown ones.
const InputSpec RelativeSpec = {InputKind_Double, 0.0, 1e150, 1.0, nullptr};
const InputSpec UniformSpec = {InputKind_Double, 0.0, 1.0, 100.0, nullptr};
// Stored in radians and shown in degrees: the limits are 1 and 90 degrees, and the factor is 180
// divided by pi.
const InputSpec HeadAngleSpec = {InputKind_Double, 0.017453292419943294, 1.5707963268948966,
                                 57.29577951308232, nullptr};
const InputSpec HeadFractionSpec = {InputKind_Double, 0.0, 10.0, 1.0, nullptr};
const InputSpec HeadFrameSpec = {InputKind_Double, 0.0, 1.0, 100.0, nullptr};
// X and Y share limits and factor but need separate specs, because each axis has its own suffix
// function.
const InputSpec RefXSpec = {InputKind_Double, 0.0, 1.0, 100.0, FrameXSuffixToPercent};
const InputSpec RefYSpec = {InputKind_Double, 0.0, 1.0, 100.0, FrameYSuffixToPercent};
// The lower limit is just above zero, so a zero magnitude is outside the range.
const InputSpec MagnitudeSpec = {InputKind_Double, 1e-150, 1e150, 1.0, nullptr};
// The limits are plus and minus eight pi, which is four full turns or 1440 degrees either way.
const InputSpec RefAngleSpec = {InputKind_Double, -25.132741228818343, 25.132741228818343,
                                57.29577951308232, nullptr};
// The smallest stored thickness shows as 0.0001 percent; zero is outside the range.
const InputSpec ThicknessSpec = {InputKind_Double, 0.000001, 1.0, 100.0, nullptr};

// ---- Dialog 88 ----
constexpr int GridRadio = 2783, CmRadio = 2784, UniformRadio = 2785, GridField = 2786,
              CmField = 2787, UniformField = 2788, Recalculate = 2789;
constexpr int32_t EGrid = 27170, ECm = 27171, EUniform = 27172, EGridCommit = 27173,
                  ECmCommit = 27174, EUniformCommit = 27175, ERecalculate = 27176;

// ---- Dialog 89 ----
constexpr int HeadAngleLabel = 2793, HeadAngle = 2794, FractionRadio = 2804, FrameRadio = 2805,
              FractionField = 2806, FrameField = 2807;
// EHeadPreset is the base of a run of codes, one per list entry: 27010 to 27017 for the eight
// presets. No other event of this dialog may fall in that run.
constexpr int32_t EHeadAngle = 27009, EHeadPreset = 27010, EFraction = 27002, EFrameSize = 27001,
                  EByFraction = 27003, EByFrame = 27004;
// Must equal the number of entries in the HeadAngle menu built by AddVectorDialogResources; picks
// beyond it are ignored.
constexpr int32_t NumHeadPresets = 8;

// ---- Dialog 87 ----
constexpr int RShow = 2731, RColorLabel = 2732, RColor = 2733, RAngleLabel = 2750, RAngle = 2751,
              RThicknessLabel = 2765, RThickness = 2766, RMagnitudeLabel = 2772, RMagnitude = 2773,
              ROrigin = 2774, RXLabel = 2775, RX = 2776, RYLabel = 2777, RY = 2778;
// RColorEvent, RAnglePreset and RThicknessPreset are bases to which the picked index is added.
// Colors take 27050 to 27065 and angles 27100 to 27112, so a new single code must stay clear of
// those runs and of the thickness run from 27142 up.
constexpr int32_t RShowEvent = 27030, RColorEvent = 27050, RAngleCommit = 27039,
                  RAnglePreset = 27100, RThicknessCommit = 27140, RThicknessOpen = 27141,
                  RThicknessPreset = 27142, RMagnitudeCommit = 27036, RXCommit = 27032,
                  RYCommit = 27034;
// Must equal the number of entries in the RAngle menu built by AddVectorDialogResources.
constexpr int32_t NumAnglePresets = 13;
// Everything that is greyed while the reference vector is hidden. RShow is left out on purpose,
// since it must stay usable to turn the vector on again.
constexpr int RefControls[] = {RColorLabel, RColor,          RAngleLabel, RAngle,  RThicknessLabel,
                               RThickness,  RMagnitudeLabel, RMagnitude,  ROrigin, RXLabel,
                               RX,          RYLabel,         RY};

// An Id of 0 stands for the dialog itself, as in the DlgExists and DialogToFill calls; H and R
// work the same way.
ControlId_t L(int Id) {
  return MakeControlId(LengthNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t H(int Id) {
  return MakeControlId(HeadNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t R(int Id) {
  return MakeControlId(RefNumber, 0, static_cast<uint32_t>(Id));
}

// The vector record and its major keyword follow the current frame's mode.
Boolean_t IsThreeD() {
  return CurFrame->FrameMode == Frame_ThreeD;
}
// Returns a reference into the live frame, not a copy, so calling it again after SetVector reads
// what was stored. CurFrame must not be null, which the callers check first.
GlobalVector_s &Vect() {
  return IsThreeD() ? CurFrame->GlobalThreeDVector : CurFrame->GlobalTwoDVector;
}
// With Field 0 the value comes from the arguments, here IValue. With a control id the callers pass
// zeros and the value is taken from that text field. P2 to P4 are the keyword path below the major
// keyword, and -1 marks an unused level.
SetValueReturnCode_e SetVector(ControlId_t Field, double DValue, ArbParam_t IValue, ArbParam_t P2,
                               ArbParam_t P3 = -1, ArbParam_t P4 = -1) {
  const ArbParam_t major =
      IsThreeD() ? MacroOption_GLOBALTHREEDVECTOR : MacroOption_GLOBALTWODVECTOR;
  return SetValue(Field, DValue, IValue, AssignOp_Equals, major, P2, P3, P4, -1, -1, true);
}

// The panels go away where vectors cannot be drawn.
void DropOrRefresh(StateChange_e Code, void (*Drop)(), void (*Update)(Boolean_t)) {
  // The order of the tests matters: CurFrame is checked for null before its mode is read, and
  // VerifyVectorVariables is reached only with a frame that is neither XY nor Sketch.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode == Frame_XY ||
      CurFrame->FrameMode == Frame_Sketch || !VerifyVectorVariables()) {
    Drop();
    return;
  }
  // A change of variable values alone leaves the shown fields as they are, although the test above
  // can still drop the panel for it.
  if (Code != StateChange_VarValuesAltered)
    Update(false);
}

// ---- Window classes ---------------------------------------------------------------------

class CQZVectorLengthDialog : public CQZPatternDialog {
public:
  explicit CQZVectorLengthDialog(DialogStart_s Start)
      : CQZPatternDialog(LengthNumber, Start, VectorLengthDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // One id for each element of m_fields; the array size there must grow with this list.
    const int fields[] = {GridField, CmField, UniformField};
    if (!SubclassEach(m_fields, fields, m_hWnd))
      return false;
    if (!m_recalculate.SubclassDlgItem(Recalculate, m_hWnd))
      return false;
    // CheckRadioButton clears every id from the first to the last and checks one, so the three
    // radio ids must stay consecutive. This is just a starting state; DoFillVectorLengthDialog
    // sets the buttons from the frame.
    win::CheckRadioButton(m_hWnd, GridRadio, UniformRadio, GridRadio);
    return true;
  }

private:
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    // Radio buttons and the push button report clicks, text fields report a commit, so a
    // half-typed number raises no event from this table.
    return {{GridRadio, E::Clicked, EGrid},         {CmRadio, E::Clicked, ECm},
            {UniformRadio, E::Clicked, EUniform},   {GridField, E::Commit, EGridCommit},
            {CmField, E::Commit, ECmCommit},        {UniformField, E::Commit, EUniformCommit},
            {Recalculate, E::Clicked, ERecalculate}};
  }
  std::array<CQZEdit, 3> m_fields;
  CQZMultilineButton m_recalculate;
};

class CQZVectorHeadDialog : public CQZPatternDialog {
public:
  explicit CQZVectorHeadDialog(DialogStart_s Start)
      : CQZPatternDialog(HeadNumber, Start, VectorHeadDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    if (!m_angle.SubclassDlgItem(HeadAngle, m_hWnd) ||
        !m_fraction.SubclassDlgItem(FractionField, m_hWnd) ||
        !m_frame.SubclassDlgItem(FrameField, m_hWnd))
      return false;
    // HeadAngle is both the control id and the key of the menu that holds its entries, so the two
    // must be changed together.
    FillComboFromMenuResource(win::GetDlgItem(m_hWnd, HeadAngle), HeadAngle);
    win::CheckRadioButton(m_hWnd, FractionRadio, FrameRadio, FractionRadio);
    return true;
  }
  // The list picks of the combo box are tried first and sent as EHeadPreset plus the index. What
  // the relay does not take goes on to the base class, which must still be called for the other
  // controls.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    return RelaySizeCombo(m_hWnd, WParam, HeadAngle, NoEvent, EHeadPreset,
                          VectorHeadDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{HeadAngle, E::Commit, EHeadAngle},
            {FractionField, E::Commit, EFraction},
            {FrameField, E::Commit, EFrameSize},
            {FractionRadio, E::Clicked, EByFraction},
            {FrameRadio, E::Clicked, EByFrame}};
  }
  CQZCombo m_angle;
  CQZEdit m_fraction;
  CQZEdit m_frame;
};

class CQZRefVectorDialog : public CQZPatternDialog {
public:
  explicit CQZRefVectorDialog(DialogStart_s Start)
      : CQZPatternDialog(RefNumber, Start, RefVectorDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // The test stops at the first control that fails. The elements of m_fields are magnitude, X
    // and Y, in that order.
    if (!m_angle.SubclassDlgItem(RAngle, m_hWnd) ||
        !m_thickness.SubclassDlgItem(RThickness, m_hWnd) ||
        !m_fields[0].SubclassDlgItem(RMagnitude, m_hWnd) ||
        !m_fields[1].SubclassDlgItem(RX, m_hWnd) || !m_fields[2].SubclassDlgItem(RY, m_hWnd))
      return false;
    // Color and angle have fixed lists, filled once here. The thickness list is not filled here
    // but when it opens, through RThicknessOpen.
    FillComboFromMenuResource(win::GetDlgItem(m_hWnd, RColor), RColor);
    FillComboFromMenuResource(win::GetDlgItem(m_hWnd, RAngle), RAngle);
    return true;
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // Two combo boxes need relaying. The thickness one also reports that it opens, so its size
    // names can be set in time; the angle list is fixed and passes NoEvent.
    return RelaySizeCombo(m_hWnd, WParam, RAngle, NoEvent, RAnglePreset, RefVectorDialogCallback) ||
           RelaySizeCombo(m_hWnd, WParam, RThickness, RThicknessOpen, RThicknessPreset,
                          RefVectorDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    // RColor is a plain list whose pick arrives as RColorEvent plus the index, unlike the two
    // combo boxes, whose entries in this table cover only typed values.
    return {{RShow, E::Clicked, RShowEvent},
            {RColor, E::List, RColorEvent},
            {RAngle, E::Commit, RAngleCommit},
            {RThickness, E::Commit, RThicknessCommit},
            {RMagnitude, E::Commit, RMagnitudeCommit},
            {RX, E::Commit, RXCommit},
            {RY, E::Commit, RYCommit}};
  }
  CQZCombo m_angle;
  CQZCombo m_thickness;
  std::array<CQZEdit, 3> m_fields;
};

// ---- Vector Length controller -------------------------------------------------------------

// USERELATIVE TRUE, then the unit; the style layer recomputes the length
// for a new unit, and the unit's field shows what it stored.
void ChooseRelativeUnit(Boolean_t InGridUnits) {
  SetVector(0, 0.0, true, MacroOption_USERELATIVE);
  SetVector(0, 0.0, InGridUnits, MacroOption_RELATIVELENGTHINGRIDUNITS);
  DlgTextFieldSetValue(L(InGridUnits ? GridField : CmField), &RelativeSpec, Vect().RelativeLength,
                       RealFormat);
  // Takes the enabled state from the radio buttons, not from the frame just changed.
  UpdateVectorLengthSensitivity();
}

// The refill must come last, since it reads the new length and mode back from the frame and
// updates all three fields, radio buttons and sensitivities.
void RecalculateLength() {
  Action_ResetVectorLength();
  SetVector(0, 0.0, true, MacroOption_USERELATIVE);
  FillVectorLengthDialog();
}

void HandleLengthEvent(int32_t Event) {
  switch (Event) {
  case EGrid:
  case ECm:
    ChooseRelativeUnit(Event == EGrid);
    return;
  // Just the mode flag changes; the relative length and its unit stay stored for a later return to
  // relative mode.
  case EUniform:
    SetVector(0, 0.0, false, MacroOption_USERELATIVE);
    UpdateVectorLengthSensitivity();
    return;
  // Both fields write the same keyword. The unit is a separate flag in the frame, so the number is
  // taken in whichever unit is current; disabling the field of the other unit keeps the two in
  // step.
  case EGridCommit:
  case ECmCommit:
    SetVector(L(Event == EGridCommit ? GridField : CmField), 0.0, 0, MacroOption_RELATIVELENGTH);
    return;
  case EUniformCommit:
    SetVector(L(UniformField), 0.0, 0, MacroOption_UNIFORMLENGTH);
    return;
  case ERecalculate:
    RecalculateLength();
    return;
  default:
    return;
  }
}

// ---- Vector Arrowheads controller ---------------------------------------------------------

void HandleHeadEvent(int32_t Event) {
  switch (Event) {
  case EHeadAngle:
    SetVector(H(HeadAngle), 0.0, 0, MacroOption_ARROWHEADANGLE);
    return;
  case EFraction:
    SetVector(H(FractionField), 0.0, 0, MacroOption_HEADSIZEASFRACTION);
    return;
  case EFrameSize:
    SetVector(H(FrameField), 0.0, 0, MacroOption_HEADSIZEINFRAMEUNITS);
    return;
  case EByFraction:
  case EByFrame:
    SetVectorHeadSizeMode(Event == EByFraction);
    return;
  default:
    break;
  }
  // The code minus the base gives the entry: 27012 gives index 2, the third entry, "12". The angle
  // has to be written to the field first, because SetVector then reads it from there.
  if (Event >= EHeadPreset && Event < EHeadPreset + NumHeadPresets) {
    DlgTextFieldSetValue(H(HeadAngle), &HeadAngleSpec, PresetArrowheadAngle(Event - EHeadPreset),
                         RealFormat);
    SetVector(H(HeadAngle), 0.0, 0, MacroOption_ARROWHEADANGLE);
  }
}

// ---- Reference Vector controller ----------------------------------------------------------

// The dialog's copy of the reference vector, loaded as it opens.
RefVector_s WorkingRefVector;

void FillRefVectorDialog() {
  if (!DlgExists(R(0)) || !CurFrame)
    return;
  // A copy by value, so edits leave the frame alone until ApplyRefVectorDialog. Each opening
  // overwrites what an earlier, cancelled dialog left behind.
  WorkingRefVector = Vect().RefVector;
  const RefVector_s &v = WorkingRefVector;
  DlgToggleSet(R(RShow), v.Show);
  DlgTextFieldSetValue(R(RX), &RefXSpec, v.XYPos.X, RealFormat);
  DlgTextFieldSetValue(R(RY), &RefYSpec, v.XYPos.Y, RealFormat);
  DlgTextFieldSetValue(R(RMagnitude), &MagnitudeSpec, v.Magnitude, RealFormat);
  DlgTextFieldSetValue(R(RAngle), &RefAngleSpec, v.Angle, RealFormat);
  DlgTextFieldSetValue(R(RThickness), &ThicknessSpec, v.LineThickness, RealFormat);
  DlgOptionMenuSet(R(RColor), ColorToColorMenuItem(v.Color));
  SetRefVectorSensitivity(v.Show);
}

// Returns true when the event was one of its own. False lets the callback offer the event to
// HandleRefPreset.
bool HandleRefField(int32_t Event) {
  RefVector_s &v = WorkingRefVector;
  switch (Event) {
  case RShowEvent:
    // The flag is flipped in the copy rather than read from the check box; both start from the
    // same value in FillRefVectorDialog.
    v.Show = !v.Show;
    SetRefVectorSensitivity(v.Show);
    return true;
  case RAngleCommit:
    // The spec turns the shown value back into the stored one: 45 degrees becomes about 0.785
    // radians in the copy.
    DlgTextFieldGetDouble(R(RAngle), &v.Angle, &RefAngleSpec, true);
    return true;
  case RThicknessCommit:
    DlgTextFieldGetDouble(R(RThickness), &v.LineThickness, &ThicknessSpec, true);
    return true;
  // The names are set each time the list opens, ahead of any pick from it.
  case RThicknessOpen:
    DlgOptionMenuSetSizeNames(R(RThickness), SizeKind_LineThickness);
    return true;
  case RMagnitudeCommit:
    DlgTextFieldGetDouble(R(RMagnitude), &v.Magnitude, &MagnitudeSpec, true);
    return true;
  case RXCommit:
    DlgTextFieldGetDouble(R(RX), &v.XYPos.X, &RefXSpec, true);
    return true;
  case RYCommit:
    DlgTextFieldGetDouble(R(RY), &v.XYPos.Y, &RefYSpec, true);
    return true;
  default:
    return false;
  }
}

// Each range test turns the code back into a list index by taking off its base. A code outside all
// three ranges does nothing.
void HandleRefPreset(int32_t Event) {
  RefVector_s &v = WorkingRefVector;
  // Sixteen colors: 27053 is item 3, which ColorMenuItemToColor maps to a color. The color has no
  // text field, so the copy alone carries it to ApplyRefVectorDialog.
  if (Event >= RColorEvent && Event < RColorEvent + 16) {
    v.Color = static_cast<int16_t>(ColorMenuItemToColor(Event - RColorEvent));
  } else if (Event >= RAnglePreset && Event < RAnglePreset + NumAnglePresets) {
    v.Angle = PresetAngle(Event - RAnglePreset);
    // Writing the copy is not enough: ApplyRefVectorDialog reads the angle from the text field.
    // The same holds for the thickness below.
    DlgTextFieldSetValue(R(RAngle), &RefAngleSpec, v.Angle, RealFormat);
  } else if (Event >= RThicknessPreset && Event < RThicknessPreset + NumSizes) {
    // The size comes from the current global style's presets, so the same entry can give another
    // thickness once those presets change.
    v.LineThickness =
        GetPresetSize(GlobalStyle.BasicSize.LineThicknesses, Event - RThicknessPreset);
    DlgTextFieldSetValue(R(RThickness), &ThicknessSpec, v.LineThickness, RealFormat);
  }
}

// ---- Dialog 88 -----------------------------------------------------------------------------

void DoVectorLengthDialogCallback(int32_t Event) {
  // HandleStartOrClose returns true for the events it has dealt with itself. The remaining ones
  // reach HandleLengthEvent only with a current frame, which Vect and SetVector need.
  if (!HandleStartOrClose(
          Event, VectorLengthDialogStateListener, [] { UpdateVectorLengthDialog(true); },
          DropVectorLengthDialog) &&
      CurFrame)
    HandleLengthEvent(Event);
}

void DoVectorLengthDialogStateListener(StateChange_e Code, ArbParam_t) {
  DropOrRefresh(Code, DropVectorLengthDialog, UpdateVectorLengthDialog);
}

// Force is true when the dialog starts and false when a state change asks for a refresh.
void DoUpdateVectorLengthDialog(Boolean_t Force) {
  if (DialogToFill(L(0), Force))
    FillVectorLengthDialog();
}

void DoFillVectorLengthDialog() {
  if (!DlgExists(L(0)) || !CurFrame)
    return;
  const GlobalVector_s &v = Vect();
  // The three conditions exclude each other and cover every case, so exactly one radio button ends
  // up on.
  DlgToggleSet(L(GridRadio), v.UseRelative && v.RelativeLengthInGridUnits);
  DlgToggleSet(L(CmRadio), v.UseRelative && !v.RelativeLengthInGridUnits);
  DlgToggleSet(L(UniformRadio), !v.UseRelative);
  // The unit not in use shows what an automatic length would be in it.
  const double automatic = ComputeAutoRelativeLength(
      CalcMaxVectorMagnitude(), !v.RelativeLengthInGridUnits, GlobalStyle.FrameSetup.VectDefLen);
  // With grid units in use and a stored length of 2, the grid field shows 2 and the cm field shows
  // the automatic length. With cm in use the roles swap.
  const double grid = v.RelativeLengthInGridUnits ? v.RelativeLength : automatic;
  const double cm = v.RelativeLengthInGridUnits ? automatic : v.RelativeLength;
  DlgTextFieldSetValue(L(GridField), &RelativeSpec, grid, RealFormat);
  DlgTextFieldSetValue(L(CmField), &RelativeSpec, cm, RealFormat);
  DlgTextFieldSetValue(L(UniformField), &UniformSpec, v.UniformLength, RealFormat);
  // Must follow the toggles above, because it reads the radio buttons to decide what to enable.
  UpdateVectorLengthSensitivity();
}

// Works from the radio buttons alone: one length field is enabled, and Recalculate is available
// for either relative unit but not for a uniform length.
void DoUpdateVectorLengthSensitivity() {
  const Boolean_t uniform = DlgToggleGet(L(UniformRadio));
  DlgSetSensitivity(L(GridField), DlgToggleGet(L(GridRadio)));
  DlgSetSensitivity(L(CmField), DlgToggleGet(L(CmRadio)));
  DlgSetSensitivity(L(UniformField), uniform);
  DlgSetSensitivity(L(Recalculate), !uniform);
}

void DoDropVectorLengthDialog() {
  DropFollowingDialog(L(0), VectorLengthDialogStateListener);
}

// ---- Dialog 89 -----------------------------------------------------------------------------

void DoVectorHeadDialogCallback(int32_t Event) {
  if (!HandleStartOrClose(
          Event, VectorHeadDialogStateListener, [] { UpdateVectorHeadDialog(true); },
          DropVectorHeadDialog) &&
      CurFrame)
    HandleHeadEvent(Event);
}

void DoVectorHeadDialogStateListener(StateChange_e Code, ArbParam_t) {
  DropOrRefresh(Code, DropVectorHeadDialog, UpdateVectorHeadDialog);
}

void DoUpdateVectorHeadDialog(Boolean_t Force) {
  if (!DialogToFill(H(0), Force) || !CurFrame)
    return;
  const GlobalVector_s &v = Vect();
  DlgTextFieldSetValue(H(HeadAngle), &HeadAngleSpec, v.ArrowheadAngle, RealFormat);
  DlgTextFieldSetValue(H(FractionField), &HeadFractionSpec, v.HeadSizeAsFraction, RealFormat);
  DlgTextFieldSetValue(H(FrameField), &HeadFrameSpec, v.HeadSizeInFrameUnits, RealFormat);
  // Exactly one of the two size fields is enabled; the other still shows its stored value.
  DlgSetSensitivity(H(FractionField), v.SizeHeadByFraction);
  DlgSetSensitivity(H(FrameField), !v.SizeHeadByFraction);
  DlgToggleSet(H(FractionRadio), v.SizeHeadByFraction);
  DlgToggleSet(H(FrameRadio), !v.SizeHeadByFraction);
}

// Records the mode and swaps the enabled field without a refill. The radio buttons are not set
// here; UpdateVectorHeadDialog does that.
void DoSetVectorHeadSizeMode(Boolean_t ByFraction) {
  SetVector(0, 0.0, ByFraction, MacroOption_SIZEHEADBYFRACTION);
  DlgSetSensitivity(H(FractionField), ByFraction);
  DlgSetSensitivity(H(FrameField), !ByFraction);
}

void DoDropVectorHeadDialog() {
  DropFollowingDialog(H(0), VectorHeadDialogStateListener);
}

// ---- Dialog 87 -----------------------------------------------------------------------------

void DoRefVectorDialogCallback(int32_t Event) {
  // Runs for every event of this dialog, before the event is looked at, Cancel included.
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case DialogEvent_Init:
    FillRefVectorDialog();
    return;
  // Apply must come before the drop, since it reads most values from the dialog's text fields.
  case DialogEvent_OK:
    ApplyRefVectorDialog();
    DlgDrop(R(0));
    return;
  // Both ways out skip ApplyRefVectorDialog, so the frame keeps its reference vector.
  case DialogEvent_Cancel:
  case DialogEvent_Close:
    DlgDrop(R(0));
    return;
  default:
    if (!HandleRefField(Event))
      HandleRefPreset(Event);
  }
}

// Each value one SetValue; a field the style layer refuses is restored and
// left out, the others still apply.
void DoApplyRefVectorDialog() {
  if (!CurFrame)
    return;
  const RefVector_s &v = WorkingRefVector;
  // Show and color come from the working copy; the position, magnitude, angle and thickness below
  // are read from their text fields.
  SetVector(0, 0.0, v.Show, MacroOption_REFVECTOR, MacroOption_SHOW);
  SetVector(0, 0.0, v.Color, MacroOption_REFVECTOR, MacroOption_COLOR);
  // The position needs one keyword level more than the others: REFVECTOR, then XYPOS, then the
  // axis.
  SetVector(R(RX), 0.0, 0, MacroOption_REFVECTOR, MacroOption_XYPOS, MacroOption_X);
  SetVector(R(RY), 0.0, 0, MacroOption_REFVECTOR, MacroOption_XYPOS, MacroOption_Y);
  SetVector(R(RMagnitude), 0.0, 0, MacroOption_REFVECTOR, MacroOption_MAGNITUDE);
  SetVector(R(RAngle), 0.0, 0, MacroOption_REFVECTOR, MacroOption_ANGLE);
  SetVector(R(RThickness), 0.0, 0, MacroOption_REFVECTOR, MacroOption_LINETHICKNESS);
}

void DoSetRefVectorSensitivity(Boolean_t Show) {
  for (int id : RefControls)
    DlgSetSensitivity(R(id), Show);
}

} // namespace vectordlg
} // namespace

// ---- Entry points ----------------------------------------------------------------------------

void VectorLengthDialogCallback(int32_t Event) {
  // The entry points from here on only forward. Code inside vectordlg also calls these global
  // names, so calls from the dialogs and from elsewhere take the same road.
  vectordlg::DoVectorLengthDialogCallback(Event);
}

void VectorLengthDialogStateListener(StateChange_e Code, ArbParam_t P1) {
  vectordlg::DoVectorLengthDialogStateListener(Code, P1);
}

void UpdateVectorLengthDialog(Boolean_t Force) {
  vectordlg::DoUpdateVectorLengthDialog(Force);
}

void FillVectorLengthDialog() {
  vectordlg::DoFillVectorLengthDialog();
}

void UpdateVectorLengthSensitivity() {
  vectordlg::DoUpdateVectorLengthSensitivity();
}

void DropVectorLengthDialog() {
  vectordlg::DoDropVectorLengthDialog();
}

void VectorHeadDialogCallback(int32_t Event) {
  vectordlg::DoVectorHeadDialogCallback(Event);
}

void VectorHeadDialogStateListener(StateChange_e Code, ArbParam_t P1) {
  vectordlg::DoVectorHeadDialogStateListener(Code, P1);
}

void UpdateVectorHeadDialog(Boolean_t Force) {
  vectordlg::DoUpdateVectorHeadDialog(Force);
}

void SetVectorHeadSizeMode(Boolean_t ByFraction) {
  vectordlg::DoSetVectorHeadSizeMode(ByFraction);
}

void DropVectorHeadDialog() {
  vectordlg::DoDropVectorHeadDialog();
}

void RefVectorDialogCallback(int32_t Event) {
  vectordlg::DoRefVectorDialogCallback(Event);
}

void ApplyRefVectorDialog() {
  vectordlg::DoApplyRefVectorDialog();
}

void SetRefVectorSensitivity(Boolean_t Show) {
  vectordlg::DoSetRefVectorSensitivity(Show);
}

// ---- Templates and installation -------------------------------------------------------

namespace {
namespace vectordlg {

// Items are added in tab order, each radio button just before its field. The last Radio argument
// is true for the first button of the set and false for the others.
win::DialogTemplate LengthTemplate() {
  stylepanel::Items i;
  i.Radio(GridRadio, "&Relative (Grid Units/Magnitude)", 6, 8, 130, true);
  i.Field(GridField, 140, 7, 80);
  i.Radio(CmRadio, "&Relative (Cm/Magnitude)", 6, 24, 130, false);
  i.Field(CmField, 140, 23, 80);
  i.Radio(UniformRadio, "&Uniform (%)", 6, 40, 130, false);
  i.Field(UniformField, 140, 39, 80);
  i.MultilineButton(Recalculate, "Recalculate Length", 140, 56, 80, 14);
  i.CloseHelp(46, 80);
  return stylepanel::Panel("Vector Length", 226, 100, std::move(i));
}

win::DialogTemplate HeadTemplate() {
  stylepanel::Items i;
  // A label must come directly before its control: Windows passes a label's access key on to the
  // next control that can take the focus.
  i.Label(HeadAngleLabel, "&Angle (deg)", 6, 8, 60);
  i.Combo(HeadAngle, 70, 8, 70);
  i.Group(2803, "Set Size Based On", 6, 28, 190, 46);
  i.Radio(FractionRadio, "Fraction of &Length", 12, 40, 100, true);
  i.Field(FractionField, 118, 39, 70);
  i.Radio(FrameRadio, "Frame &Units (%)", 12, 56, 100, false);
  i.Field(FrameField, 118, 55, 70);
  i.CloseHelp(34, 82);
  return stylepanel::Panel("Vector Arrowheads", 202, 102, std::move(i));
}

// The same label-before-control order applies here. X and Y share the row of the Origin label,
// which is why their fields are narrower than the rest.
win::DialogTemplate RefTemplate() {
  stylepanel::Items i;
  i.Check(RShow, "&Show Reference Vector", 6, 6, 150);
  i.Label(RColorLabel, "&Color", 6, 22, 70);
  i.Menu(RColor, 80, 22, 90);
  i.Label(RAngleLabel, "&Angle (deg)", 6, 40, 70);
  i.Combo(RAngle, 80, 40, 90);
  i.Label(RThicknessLabel, "&Line Thickness (%)", 6, 58, 70);
  i.Combo(RThickness, 80, 58, 90);
  i.Label(RMagnitudeLabel, "&Magnitude", 6, 76, 70);
  i.Field(RMagnitude, 80, 76, 90);
  i.Label(ROrigin, "Origin (%)", 6, 94, 70);
  i.Label(RXLabel, "&X", 80, 94, 10);
  i.Field(RX, 92, 94, 34);
  i.Label(RYLabel, "&Y", 128, 94, 10);
  i.Field(RY, 140, 94, 30);
  i.OkCancelHelp(8, 116);
  return stylepanel::Panel("Reference Vector", 178, 136, std::move(i));
}

} // namespace vectordlg
} // namespace

void AddVectorDialogResources(win::ResourceTable *Table) {
  // Menus are keyed by control id, the key that SubclassControls hands to
  // FillComboFromMenuResource. RThickness has no menu here, because its names are set when the
  // list opens.
  Table->Menus[vectordlg::RColor] = stylepanel::ColorMenu();
  // The order is part of the contract with PresetAngle, which gets the index and not the text:
  // picking "75" sends 27102, index 2. Adding or moving an entry means changing NumAnglePresets or
  // PresetAngle too.
  Table->Menus[vectordlg::RAngle] =
      stylepanel::OptionMenu({"0 (Horizontal)", "90 (Vertical)", "75", "60", "45", "30", "15",
                              "-15", "-30", "-45", "-60", "-75", "-90"});
  // Here too the position counts, not the text: PresetArrowheadAngle gets an index from 0 to 7.
  Table->Menus[vectordlg::HeadAngle] =
      stylepanel::OptionMenu({"8", "10", "12", "14", "16", "18", "20", "22"});
  Table->Dialogs[2782] = vectordlg::LengthTemplate();
  Table->Dialogs[2792] = vectordlg::HeadTemplate();
  Table->Dialogs[2730] = vectordlg::RefTemplate();
}

// Opens no dialog; it registers the resource adder and one launcher per dialog number, each bound
// to its window class.
void InstallVectorDialogs() {
  AddEngineResourceAdder(AddVectorDialogResources);
  RegisterDialogLauncher(vectordlg::LengthNumber,
                         LaunchPatternDialog<vectordlg::CQZVectorLengthDialog>);
  RegisterDialogLauncher(vectordlg::HeadNumber,
                         LaunchPatternDialog<vectordlg::CQZVectorHeadDialog>);
  RegisterDialogLauncher(vectordlg::RefNumber, LaunchPatternDialog<vectordlg::CQZRefVectorDialog>);
}
