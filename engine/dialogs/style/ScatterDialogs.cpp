// The Scatter Size/Font panel and the Reference Scatter Symbol dialog:
// window classes, controllers, the panel's listener and the templates.
#include "engine/dialogs/style/ScatterDialogs.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/render/Scatter.h"
#include "engine/render/Vectors.h"
#include "engine/style/SetValue.h"

#include <array>
#include <cstdio>

namespace {
namespace scatterdlg {

// Runs two dialogs that reach the frame's global scatter style in different ways. Dialog 84 writes
// each choice to the style as it is made, and a state change listener refills it when the style or
// data changes elsewhere. Dialog 85 edits a working copy and sends it to the style only on OK. In
// both, the window class turns control notifications into event numbers, a callback sorts them,
// and small handlers act on them. The installer registers the launchers and the resources that the
// windows are built from.
constexpr int32_t SizeNumber = 84, RefNumber = 85;
// Twelve significant digits without trailing zeros: 0.1 shows as 0.1, not with the tail of its
// binary value.
const char *const RealFormat = "%.12lG";

// Zero is accepted as a size here, while the magnitude and line thickness below have lower limits
// just above zero. The origin and thickness specs carry a factor of 100 to go with their percent
// labels; the sizes carry 1.
const InputSpec SizeSpec = {InputKind_Double, 0.0, 1e150, 1.0, nullptr};
const InputSpec RefXSpec = {InputKind_Double, 0.0, 1.0, 100.0, FrameXSuffixToPercent};
const InputSpec RefYSpec = {InputKind_Double, 0.0, 1.0, 100.0, FrameYSuffixToPercent};
const InputSpec MagnitudeSpec = {InputKind_Double, 1e-150, 1e150, 1.0, nullptr};
const InputSpec ThicknessSpec = {InputKind_Double, 0.000001, 1.0, 100.0, nullptr};

// ---- Dialog 84 ----
constexpr int FontLabel = 2571, FontList = 2572, VarLabel = 2654, VarList = 2655,
              MultiplierLabel = 2582, GridRadio = 2583, CmRadio = 2584, GridField = 2585,
              CmField = 2586, Recalculate = 2587;
// EFont is the base of a range, with the list entry added to it: 26023 is entry 3. The other
// events stand for themselves and must stay out of 26020 to 26027.
constexpr int32_t EFont = 26020, EVar = 26002, EGrid = 26006, ECm = 26010, EGridCommit = 26003,
                  ECmCommit = 26004, ERecalculate = 26012;
// Bounds both the font event range and the entries that can be selected when the panel is filled,
// so it must match the length of the font menu.
constexpr int32_t NumTextFonts = 8;

// ---- Dialog 85 ----
constexpr int RShow = 2591, RShapeLabel = 2592, RShape = 2593, RColorLabel = 2602, RColor = 2603,
              RThicknessLabel = 2620, RThickness = 2621, RMagnitudeLabel = 2627, RMagnitude = 2628,
              RFill = 2629, RFillColor = 2630, ROrigin = 2647, RXLabel = 2648, RX = 2649,
              RYLabel = 2650, RY = 2651;
// Shape, colour, fill colour and thickness preset are bases to which the entry is added.
// ROtherEvent is RShapeEvent plus OtherEntry, 26350 + 7 = 26357, so the last shape entry arrives
// as an event of its own. Move one and the other must follow.
constexpr int32_t RShowEvent = 26260, RShapeEvent = 26350, ROtherEvent = 26357, RColorEvent = 26290,
                  RFillEvent = 26275, RFillColorEvent = 26320, RThicknessCommit = 26388,
                  RThicknessOpen = 26389, RThicknessPreset = 26390, RMagnitudeCommit = 26380,
                  RXCommit = 26265, RYCommit = 26270;
// Both the menu position of "Other..." and the number of geometric shapes before it, which are
// entries 0 to 6.
constexpr int32_t OtherEntry = 7;
// The controls greyed while the symbol is hidden. RShow is left out, as otherwise the symbol could
// not be switched on again.
constexpr int RefControls[] = {RShapeLabel, RShape,          RColorLabel, RColor,  RThicknessLabel,
                               RThickness,  RMagnitudeLabel, RMagnitude,  RFill,   RFillColor,
                               ROrigin,     RXLabel,         RX,          RYLabel, RY};

const char *const UnusedVarWarning =
    "None of the currently active zones use the scatter sizing variable.  Choose HELP to find "
    "out how to assign a zone to use the scatter sizing variable.";
const char *const UnassignedVarWarning =
    "The Reference Scatter Symbol will not appear on your plot until the scatter sizing "
    "variable is assigned (from the Field/\"Scatter Size/Font\" dialog).";

// Id 0 stands for the dialog itself, as in DlgExists(S(0)) and DlgDrop(S(0)); the same holds for R
// below.
ControlId_t S(int Id) {
  return MakeControlId(SizeNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t R(int Id) {
  return MakeControlId(RefNumber, 0, static_cast<uint32_t>(Id));
}

// Needs a current frame, so callers test CurFrame first. It returns a reference into the style, so
// a read after SetValue sees the new value.
GlobalScatter_s &Scatter() {
  return CurFrame->GlobalScatter;
}

// Callers pass either a value with Field 0, or a text field's id with zero values so that the
// style layer takes the number from the field. P2 to P5 narrow down which setting under
// GLOBALSCATTER is meant; -1 marks an unused place.
SetValueReturnCode_e SetScatter(ControlId_t Field, double DValue, ArbParam_t IValue, ArbParam_t P2,
                                ArbParam_t P3 = -1, ArbParam_t P4 = -1, ArbParam_t P5 = -1) {
  return SetValue(Field, DValue, IValue, AssignOp_Equals, MacroOption_GLOBALSCATTER, P2, P3, P4, P5,
                  -1, true);
}

// TRUE when the sizing variable is an enabled variable of the data set.
Boolean_t SizingVarIsValid() {
  // The order matters: the frame and data set are tested before they are followed. A negative Var
  // means that none is assigned, and an assigned variable still fails if it is not enabled.
  return CurFrame && CurFrame->DataSet && Scatter().Var >= 0 &&
         InSet(CurFrame->DataSet->EnabledVars, Scatter().Var);
}

// ---- Window classes ---------------------------------------------------------------------

class CQZGlobalScatDialog : public CQZPatternDialog {
public:
  // Events() is static because it is called for the base constructor's argument, before this
  // object's own members exist.
  explicit CQZGlobalScatDialog(DialogStart_s Start)
      : CQZPatternDialog(SizeNumber, Start, GlobalScatDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    if (!m_grid.SubclassDlgItem(GridField, m_hWnd) || !m_cm.SubclassDlgItem(CmField, m_hWnd))
      return false;
    // The menu resource is filed under the control's own id. The variable list gets no such menu,
    // since its entries come from the data set when the panel is filled.
    FillComboFromMenuResource(win::GetDlgItem(m_hWnd, FontList), FontList);
    // Only a starting state; UpdateGlobalScatDialog sets both radio buttons from the style.
    win::CheckRadioButton(m_hWnd, GridRadio, CmRadio, GridRadio);
    return true;
  }

private:
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    // The font list's entry is part of its event number. The variable list reports the plain EVar
    // instead, and ChooseSizingVariable reads the position itself, so a long list cannot run into
    // other event numbers.
    return {{FontList, E::List, EFont},
            {VarList, E::ListEnd, EVar},
            {GridRadio, E::Clicked, EGrid},
            {CmRadio, E::Clicked, ECm},
            {GridField, E::Commit, EGridCommit},
            {CmField, E::Commit, ECmCommit},
            {Recalculate, E::Clicked, ERecalculate}};
  }
  CQZEdit m_grid;
  CQZEdit m_cm;
};

// Works like the panel's class, but the thickness combo's opening and preset choices do not go
// through the event table; OnCommand relays them.
class CQZRefScatSymbolDialog : public CQZPatternDialog {
public:
  explicit CQZRefScatSymbolDialog(DialogStart_s Start)
      : CQZPatternDialog(RefNumber, Start, RefScatSymbolDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    if (!m_thickness.SubclassDlgItem(RThickness, m_hWnd) ||
        !m_fields[0].SubclassDlgItem(RMagnitude, m_hWnd) ||
        !m_fields[1].SubclassDlgItem(RX, m_hWnd) || !m_fields[2].SubclassDlgItem(RY, m_hWnd))
      return false;
    // The thickness combo is missing here on purpose: its size names are filled in each time it
    // opens, on RThicknessOpen.
    for (int id : {RShape, RColor, RFillColor})
      FillComboFromMenuResource(win::GetDlgItem(m_hWnd, id), id);
    return true;
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The relay gets the first look at each command; what it does not take goes on to the base
    // class, which handles the event table.
    return RelaySizeCombo(m_hWnd, WParam, RThickness, RThicknessOpen, RThicknessPreset,
                          RefScatSymbolDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    // ROtherEvent has no row because it comes from the RShape row, as entry 7 of that list.
    return {{RShow, E::Clicked, RShowEvent},
            {RShape, E::List, RShapeEvent},
            {RColor, E::List, RColorEvent},
            {RFill, E::Clicked, RFillEvent},
            {RFillColor, E::List, RFillColorEvent},
            {RThickness, E::Commit, RThicknessCommit},
            {RMagnitude, E::Commit, RMagnitudeCommit},
            {RX, E::Commit, RXCommit},
            {RY, E::Commit, RYCommit}};
  }
  CQZCombo m_thickness;
  std::array<CQZEdit, 3> m_fields;
};

// ---- Scatter Size/Font controller -------------------------------------------------------

// Set while the controller handles an event: its own SetValue calls
// broadcast style changes that must not refill the panel half-way.
Boolean_t SizePanelBusy = false;

// Turns the list position into a variable by counting through the enabled variables. With
// variables 0, 2 and 5 enabled, position 1 is variable 2, and the command gets 3 because it counts
// from one. No selection or no data set leaves the style alone.
void ChooseSizingVariable() {
  if (!CurFrame->DataSet)
    return;
  const int32_t position = DlgOptionMenuGet(S(VarList));
  const int32_t var =
      position < 0 ? -1 : GetMemberAtPosition(CurFrame->DataSet->EnabledVars, position);
  if (var < 0)
    return;
  SetScatter(0, 0.0, var + 1, MacroOption_VAR);
  // The listener ignores changes while the panel handles an event, so the panel must refresh
  // itself: the new variable alters the automatic size and may enable the size controls.
  FillGlobalScatSizes();
  UpdateGlobalScatSensitivity();
}

void ChooseSizeUnit(Boolean_t InGridUnits) {
  SetScatter(0, 0.0, InGridUnits, MacroOption_RELATIVESIZEINGRIDUNITS);
  // RelativeSize is read after the unit is set, so the newly active field shows the number the
  // style now holds. The other field keeps its text and is greyed. The variable is not tested
  // again, since the radio buttons are insensitive without a valid one.
  DlgTextFieldSetValue(S(InGridUnits ? GridField : CmField), &SizeSpec, Scatter().RelativeSize,
                       RealFormat);
  DlgSetSensitivity(S(GridField), InGridUnits);
  DlgSetSensitivity(S(CmField), !InGridUnits);
}

void HandleSizeEvent(int32_t Event) {
  switch (Event) {
  case EVar:
    ChooseSizingVariable();
    return;
  case EGrid:
  case ECm:
    ChooseSizeUnit(Event == EGrid);
    return;
  case EGridCommit:
  case ECmCommit:
    // Passes the id of the committed field and no value; the style layer reads the number from the
    // field.
    SetScatter(S(Event == EGridCommit ? GridField : CmField), 0.0, 0, MacroOption_RELATIVESIZE);
    return;
  case ERecalculate:
    // Straight into the style: a recalculation is not a command to replay.
    AutoSetScatterSize();
    // The size was changed behind the panel's back, so both fields are filled again.
    FillGlobalScatSizes();
    return;
  default:
    break;
  }
  // A range cannot be a case label, so the font entries are tested after the switch. Events
  // outside the range are ignored.
  if (Event >= EFont && Event < EFont + NumTextFonts)
    SetScatter(0, 0.0, FontMenuItemToFont(Event - EFont), MacroOption_BASEFONT);
}

// Opening adds the listener and fills the panel; DropGlobalScatDialog removes it again. Events
// other than opening and closing are dropped when there is no current frame, because the handlers
// below use it untested.
void SizePanelEvent(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(GlobalScatDialogStateListener);
    UpdateGlobalScatDialog(true);
  } else if (Event == DialogEvent_Close) {
    // Without an assigned variable there is nothing that zones could fail to use, so the warning
    // is skipped.
    if (CurFrame && Scatter().Var >= 0)
      WarnUnusedScatterSizingVar();
    DropGlobalScatDialog();
  } else if (CurFrame) {
    HandleSizeEvent(Event);
  }
}

// Picks the changes that can alter what the panel shows. Style changes pass only for the three
// listed settings, so that unrelated edits do not overwrite a number being typed.
Boolean_t RefreshesSizePanel(StateChange_e Code, ArbParam_t Detail) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_VarNameChanged:
  case StateChange_PickedObjectsEdited:
    return true;
  case StateChange_Style:
    return Detail == MacroOption_FRAMEMODE || Detail == MacroOption_ACTIVEFIELDZONES ||
           Detail == MacroOption_GLOBALSCATTER;
  default:
    return false;
  }
}

// Starting from BAD_SET_VALUE yields the first member, and the same value ends the walk. A zone
// without attributes is passed over. With no active zones the result is false, so the warning
// appears. The caller must have tested CurFrame.
Boolean_t AnyActiveZoneSizesByVariable() {
  const Frame_s *frame = CurFrame;
  for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(frame->ActiveFieldZones, z))
    if (z < int32_t(frame->FieldAttributes.size()) && frame->FieldAttributes[size_t(z)] &&
        frame->FieldAttributes[size_t(z)]->Scatter.SizeByVariable)
      return true;
  return false;
}

// ---- Reference Scatter Symbol controller ---------------------------------------------------

// The dialog's copy of the reference symbol, loaded as it opens.
decltype(GlobalScatter_s::RefScatSymbol) WorkingSymbol;

// Maps the working symbol to its menu entry: a character gives 7, shapes 0 to 6 give themselves,
// and a number outside that range falls back to 0, the square.
int32_t ShapeEntry() {
  const SymbolShape_s &shape = WorkingSymbol.SymbolShape;
  if (shape.IsASCII)
    return OtherEntry;
  return shape.GeomShape >= 0 && shape.GeomShape < OtherEntry ? shape.GeomShape : 0;
}

void ChooseCharacter() {
  SymbolShape_s &shape = WorkingSymbol.SymbolShape;
  // Has the size of AsciiChar so that the text fits when copied either way. The entry starts from
  // the current character, or from "A" if the symbol is a geometric shape.
  char symbol[sizeof shape.AsciiChar] = "A";
  if (shape.IsASCII)
    std::snprintf(symbol, sizeof symbol, "%s", shape.AsciiChar);
  if (!DialogEnterCharSymbol(symbol)) {
    // The list already shows "Other..." when the entry is cancelled, so the selection is put back
    // to the shape still held.
    SelectSymbolShapeEntry();
    return;
  }
  std::snprintf(shape.AsciiChar, sizeof shape.AsciiChar, "%s", symbol);
  shape.IsASCII = true;
}

// Flips the working copy without asking the check box; the two agree because the box was set from
// the same copy. The missing variable is only warned about, and only when switching on; the
// setting stays.
void ToggleRefShow() {
  WorkingSymbol.Show = !WorkingSymbol.Show;
  SetRefScatSymbolSensitivity(WorkingSymbol.Show);
  if (WorkingSymbol.Show && !SizingVarIsValid())
    ReportWarning(UnassignedVarWarning);
}

// Handles the events that have one fixed number and returns false for the rest, which RefEvent
// then passes to HandleRefMenu. Everything here changes the working copy, not the style.
bool HandleRefSwitch(int32_t Event) {
  auto &s = WorkingSymbol;
  switch (Event) {
  case RShowEvent:
    ToggleRefShow();
    return true;
  case ROtherEvent:
    ChooseCharacter();
    return true;
  case RFillEvent:
    s.IsFilled = !s.IsFilled;
    DlgSetSensitivity(R(RFillColor), s.IsFilled);
    return true;
  case RThicknessCommit:
    DlgTextFieldGetDouble(R(RThickness), &s.LineThickness, &ThicknessSpec, true);
    return true;
  case RThicknessOpen:
    DlgOptionMenuSetSizeNames(R(RThickness), SizeKind_LineThickness);
    return true;
  case RMagnitudeCommit:
    DlgTextFieldGetDouble(R(RMagnitude), &s.Magnitude, &MagnitudeSpec, true);
    return true;
  case RXCommit:
    DlgTextFieldGetDouble(R(RX), &s.XYPos.X, &RefXSpec, true);
    return true;
  case RYCommit:
    DlgTextFieldGetDouble(R(RY), &s.XYPos.Y, &RefYSpec, true);
    return true;
  default:
    return false;
  }
}

// Takes the entry out of a ranged event: 26353 is shape 3, the right triangle. The shape range
// stops before 26357, which HandleRefSwitch has already taken. Choosing a geometric shape only
// clears IsASCII and leaves the stored character in place.
void HandleRefMenu(int32_t Event) {
  auto &s = WorkingSymbol;
  if (Event >= RShapeEvent && Event < RShapeEvent + OtherEntry) {
    s.SymbolShape.GeomShape = Event - RShapeEvent;
    s.SymbolShape.IsASCII = false;
  } else if (Event >= RColorEvent && Event < RColorEvent + 16) {
    s.Color = static_cast<int16_t>(ColorMenuItemToColor(Event - RColorEvent));
  } else if (Event >= RFillColorEvent && Event < RFillColorEvent + 16) {
    s.FillColor = static_cast<int16_t>(ColorMenuItemToColor(Event - RFillColorEvent));
  } else if (Event >= RThicknessPreset && Event < RThicknessPreset + NumSizes) {
    s.LineThickness =
        GetPresetSize(GlobalStyle.BasicSize.LineThicknesses, Event - RThicknessPreset);
    // Replaces the preset's name in the combo with its number, so that the field holds a value
    // that can be read back on OK.
    DlgTextFieldSetValue(R(RThickness), &ThicknessSpec, s.LineThickness, RealFormat);
  }
}

void RefEvent(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case DialogEvent_Init:
    FillRefScatSymbolDialog();
    return;
  case DialogEvent_OK:
    // The values must be applied before the drop, because four of them are read from the dialog's
    // text fields. Cancel and Close skip this step, and the working copy is simply replaced at the
    // next opening.
    ApplyRefScatSymbolDialog();
    DlgDrop(R(0));
    return;
  case DialogEvent_Cancel:
  case DialogEvent_Close:
    DlgDrop(R(0));
    return;
  default:
    if (!HandleRefSwitch(Event))
      HandleRefMenu(Event);
  }
}

SetValueReturnCode_e SetRef(ControlId_t Field, ArbParam_t IValue, ArbParam_t P3,
                            ArbParam_t P4 = -1) {
  return SetScatter(Field, 0.0, IValue, MacroOption_REFSCATSYMBOL, P3, P4);
}

} // namespace scatterdlg
} // namespace

// ---- Dialog 84 -----------------------------------------------------------------------------

void GlobalScatDialogCallback(int32_t Event) {
  // Stays set for the whole event, opening and closing included. Handlers that change the style
  // must therefore update the affected controls themselves.
  scatterdlg::SizePanelBusy = true;
  scatterdlg::SizePanelEvent(Event);
  scatterdlg::SizePanelBusy = false;
}

void GlobalScatDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  if (scatterdlg::SizePanelBusy)
    return;
  // Tested before the kind of change, so whatever change arrives while the frame is in XY or
  // sketch mode closes the panel. The null test must come before the mode is read.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode == Frame_XY ||
      CurFrame->FrameMode == Frame_Sketch) {
    DropGlobalScatDialog();
    return;
  }
  if (scatterdlg::RefreshesSizePanel(Code, Detail))
    UpdateGlobalScatDialog(false);
}

void UpdateGlobalScatDialog(Boolean_t Force) {
  const auto S = scatterdlg::S;
  if (!DialogToFill(S(0), Force) || !CurFrame || !CurFrame->DataSet)
    return;
  const GlobalScatter_s &s = CurFrame->GlobalScatter;
  const Set_s *vars = CurFrame->DataSet->EnabledVars;
  // A variable that is not enabled is absent from the list, so -1 leaves nothing selected instead
  // of marking a wrong entry.
  DlgOptionMenuSelectSetMember(S(scatterdlg::VarList), vars, InSet(vars, s.Var) ? s.Var : -1,
                               SetList_Variables);
  DlgToggleSet(S(scatterdlg::GridRadio), s.RelativeSizeInGridUnits);
  DlgToggleSet(S(scatterdlg::CmRadio), !s.RelativeSizeInGridUnits);
  // Greek, Math and User Defined are not in the list: nothing is selected.
  const int32_t font = FontToFontMenuItem(s.BaseFont);
  DlgOptionMenuSet(S(scatterdlg::FontList), font < scatterdlg::NumTextFonts ? font : -1);
  UpdateGlobalScatSensitivity();
  FillGlobalScatSizes();
}

// The field of the unit in use shows the style's size; the other shows an automatic size computed
// for its own unit, not a conversion. With grid units on and a size of 0.5, the grid field shows
// 0.5 and the centimetre field the automatic value.
void FillGlobalScatSizes() {
  const auto S = scatterdlg::S;
  if (!DlgExists(S(0)) || !CurFrame)
    return;
  const GlobalScatter_s &s = CurFrame->GlobalScatter;
  const double automatic = ComputeAutoRelativeLength(
      LargestScatterSizeValue(), !s.RelativeSizeInGridUnits, AutoScatterSizeFraction());
  const double grid = s.RelativeSizeInGridUnits ? s.RelativeSize : automatic;
  const double cm = s.RelativeSizeInGridUnits ? automatic : s.RelativeSize;
  DlgTextFieldSetValue(S(scatterdlg::GridField), &scatterdlg::SizeSpec, grid,
                       scatterdlg::RealFormat);
  DlgTextFieldSetValue(S(scatterdlg::CmField), &scatterdlg::SizeSpec, cm, scatterdlg::RealFormat);
}

// At most one size field is editable: the one of the unit in use, and only with a valid variable.
// The font and variable lists are not touched, so a variable can still be chosen when none is
// valid.
void UpdateGlobalScatSensitivity() {
  const auto S = scatterdlg::S;
  if (!CurFrame)
    return;
  const Boolean_t valid = scatterdlg::SizingVarIsValid();
  const Boolean_t grid = CurFrame->GlobalScatter.RelativeSizeInGridUnits;
  for (int id : {scatterdlg::MultiplierLabel, scatterdlg::GridRadio, scatterdlg::CmRadio,
                 scatterdlg::Recalculate})
    DlgSetSensitivity(S(id), valid);
  DlgSetSensitivity(S(scatterdlg::GridField), valid && grid);
  DlgSetSensitivity(S(scatterdlg::CmField), valid && !grid);
}

void DropGlobalScatDialog() {
  if (!DlgExists(scatterdlg::S(0)))
    return;
  // The listener goes first, so that it is not called for a panel that is gone. Closing by the
  // user and by the listener both come through here, and the test above makes a repeated call do
  // nothing.
  RemoveStateChangeListener(GlobalScatDialogStateListener);
  DlgDrop(scatterdlg::S(0));
}

void WarnUnusedScatterSizingVar() {
  if (CurFrame && !scatterdlg::AnyActiveZoneSizesByVariable())
    ReportWarning(scatterdlg::UnusedVarWarning);
}

// ---- Dialog 85 -----------------------------------------------------------------------------

void RefScatSymbolDialogCallback(int32_t Event) {
  scatterdlg::RefEvent(Event);
}

void FillRefScatSymbolDialog() {
  const auto R = scatterdlg::R;
  if (!DlgExists(R(0)) || !CurFrame)
    return;
  // The copy must be loaded before the calls below, as the sensitivity and the shape entry are
  // taken from it. Calling this again discards edits not yet applied.
  scatterdlg::WorkingSymbol = CurFrame->GlobalScatter.RefScatSymbol;
  const auto &s = scatterdlg::WorkingSymbol;
  SetRefScatSymbolSensitivity(s.Show);
  SelectSymbolShapeEntry();
  DlgOptionMenuSet(R(scatterdlg::RColor), ColorToColorMenuItem(s.Color));
  DlgOptionMenuSet(R(scatterdlg::RFillColor), ColorToColorMenuItem(s.FillColor));
  DlgToggleSet(R(scatterdlg::RShow), s.Show);
  DlgToggleSet(R(scatterdlg::RFill), s.IsFilled);
  DlgTextFieldSetValue(R(scatterdlg::RMagnitude), &scatterdlg::MagnitudeSpec, s.Magnitude,
                       scatterdlg::RealFormat);
  DlgTextFieldSetValue(R(scatterdlg::RX), &scatterdlg::RefXSpec, s.XYPos.X, scatterdlg::RealFormat);
  DlgTextFieldSetValue(R(scatterdlg::RY), &scatterdlg::RefYSpec, s.XYPos.Y, scatterdlg::RealFormat);
  DlgTextFieldSetValue(R(scatterdlg::RThickness), &scatterdlg::ThicknessSpec, s.LineThickness,
                       scatterdlg::RealFormat);
}

// Each value one SetValue; a field the style layer refuses is restored and
// left out, the others still apply.
void ApplyRefScatSymbolDialog() {
  using scatterdlg::SetRef;
  const auto R = scatterdlg::R;
  if (!CurFrame)
    return;
  const auto &s = scatterdlg::WorkingSymbol;
  // The kind of symbol is set first, then only the value belonging to it, so the style's other
  // shape value is left as it was.
  SetRef(0, s.SymbolShape.IsASCII, MacroOption_SYMBOLSHAPE, MacroOption_ISASCII);
  if (s.SymbolShape.IsASCII)
    SetRef(0, reinterpret_cast<ArbParam_t>(s.SymbolShape.AsciiChar), MacroOption_SYMBOLSHAPE,
           MacroOption_ASCIICHAR);
  else
    SetRef(0, s.SymbolShape.GeomShape, MacroOption_SYMBOLSHAPE, MacroOption_GEOMSHAPE);
  SetRef(0, s.Show, MacroOption_SHOW);
  SetRef(0, s.Color, MacroOption_COLOR);
  SetRef(0, s.IsFilled, MacroOption_ISFILLED);
  SetRef(0, s.FillColor, MacroOption_FILLCOLOR);
  // These four pass the field's id, so the number comes from the text on screen and not from the
  // working copy. The dialog must still exist at this point.
  SetRef(R(scatterdlg::RX), 0, MacroOption_XYPOS, MacroOption_X);
  SetRef(R(scatterdlg::RY), 0, MacroOption_XYPOS, MacroOption_Y);
  SetRef(R(scatterdlg::RMagnitude), 0, MacroOption_MAGNITUDE);
  SetRef(R(scatterdlg::RThickness), 0, MacroOption_LINETHICKNESS);
}

// Order matters: the loop sets the fill colour along with the others, then the last step narrows
// it. Shown but not filled leaves every control on except the fill colour list.
void SetRefScatSymbolSensitivity(Boolean_t Show) {
  for (int id : scatterdlg::RefControls)
    DlgSetSensitivity(scatterdlg::R(id), Show);
  if (Show)
    DlgSetSensitivity(scatterdlg::R(scatterdlg::RFillColor), scatterdlg::WorkingSymbol.IsFilled);
}

void SelectSymbolShapeEntry() {
  DlgOptionMenuSet(scatterdlg::R(scatterdlg::RShape), scatterdlg::ShapeEntry());
}

// ---- Templates and installation -------------------------------------------------------

namespace {
namespace scatterdlg {

// Windows tabs through controls in template order and sends a label's shortcut key to the control
// that follows it. Each label must therefore stay directly before its list or field.
win::DialogTemplate SizeTemplate() {
  stylepanel::Items i;
  i.Label(FontLabel, "&Base Font for ASCII Symbols", 6, 6, 110, win::SS_LEFT);
  i.Menu(FontList, 120, 6, 100);
  i.Label(VarLabel, "&Scatter-Size Variable", 6, 24, 110, win::SS_LEFT);
  i.Menu(VarList, 120, 24, 100);
  i.Group(MultiplierLabel, "Size Multiplier", 6, 42, 214, 64);
  i.Radio(GridRadio, "&Grid Units/Magnitude", 12, 56, 100, true);
  i.Field(GridField, 120, 55, 90);
  i.Radio(CmRadio, "&Cm/Magnitude", 12, 72, 100, false);
  i.Field(CmField, 120, 71, 90);
  i.List.push_back(win::DialogItem(Recalculate, "Button", "&Recalculate Size",
                                   win::BS_PUSHBUTTON | win::WS_TABSTOP, 120, 88, 90, 14));
  i.CloseHelp(46, 114);
  return stylepanel::Panel("Scatter Size/Font", 226, 134, std::move(i));
}

win::DialogTemplate RefTemplate() {
  stylepanel::Items i;
  i.Check(RShow, "&Show Reference Scatter Symbol", 6, 6, 160);
  i.Label(RShapeLabel, "&Shape", 6, 22, 70);
  i.Menu(RShape, 80, 22, 100);
  i.Label(RColorLabel, "&Color", 6, 40, 70);
  i.Menu(RColor, 80, 40, 100);
  i.Label(RThicknessLabel, "&Line Thickness (%)", 6, 58, 70);
  i.Combo(RThickness, 80, 58, 100);
  i.Label(RMagnitudeLabel, "&Magnitude", 6, 76, 70);
  i.Field(RMagnitude, 80, 76, 100);
  i.Check(RFill, "&Fill with Color", 6, 94, 72);
  i.Menu(RFillColor, 80, 93, 100);
  i.Label(ROrigin, "Origin (%)", 6, 112, 70);
  i.Label(RXLabel, "&X", 80, 112, 10);
  i.Field(RX, 92, 112, 38);
  i.Label(RYLabel, "&Y", 132, 112, 10);
  i.Field(RY, 144, 112, 36);
  i.OkCancelHelp(12, 134);
  return stylepanel::Panel("Reference Scatter Symbol", 188, 154, std::move(i));
}

} // namespace scatterdlg
} // namespace

// Menus are filed under the id of the control they fill, which is how SubclassControls asks for
// them. The templates have ids of their own, separate from the dialog numbers 84 and 85.
void AddScatterDialogResources(win::ResourceTable *Table) {
  Table->Menus[scatterdlg::FontList] = stylepanel::TextFontMenu();
  // The order is fixed by the code: an entry's position is stored as GeomShape, and "Other..."
  // must stay at position 7, OtherEntry.
  Table->Menus[scatterdlg::RShape] =
      stylepanel::OptionMenu({"Square", "Delta", "Gradient", "Right Triangle", "Left Triangle",
                              "Diamond", "Circle", "Other..."});
  Table->Menus[scatterdlg::RColor] = stylepanel::ColorMenu();
  Table->Menus[scatterdlg::RFillColor] = stylepanel::ColorMenu();
  Table->Dialogs[2570] = scatterdlg::SizeTemplate();
  Table->Dialogs[2590] = scatterdlg::RefTemplate();
}

// The launchers are registered under the same numbers that S and R build into control ids, so the
// two must change together.
void InstallScatterDialogs() {
  AddEngineResourceAdder(AddScatterDialogResources);
  RegisterDialogLauncher(scatterdlg::SizeNumber,
                         LaunchPatternDialog<scatterdlg::CQZGlobalScatDialog>);
  RegisterDialogLauncher(scatterdlg::RefNumber,
                         LaunchPatternDialog<scatterdlg::CQZRefScatSymbolDialog>);
}
