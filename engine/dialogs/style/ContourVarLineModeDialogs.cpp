// The Contour Variable and Contour Line Mode panels: window classes,
// controllers, listeners and templates.
#include "engine/dialogs/style/ContourVarLineModeDialogs.h"

#include "engine/base/Files.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/render/ContourLevels.h"
#include "engine/style/SetValue.h"

#include <array>

namespace {

// A choice in either panel becomes a GLOBALCONTOUR style value sent through SetValue, and the
// panels are filled again from CurFrame. Events pass from the window classes to the callbacks;
// state changes reach the listeners, which refresh a panel or drop it when the frame no longer
// suits it. The line mode also decides which of that panel's fields are enabled, both when it is
// filled and when a radio button is clicked. Installation registers the templates and launchers
// and offers the variable panel to the main menu and the frame dialog services.
constexpr int32_t VarNumber = 79;
constexpr int32_t LineModeNumber = 80;

constexpr int VarList = 2393;
constexpr int32_t VarListEvent = 25482;

constexpr int ZoneTypeRadio = 2395, SkipRadio = 2396, DashNegativeRadio = 2397, PatternLabel = 2398,
              PatternCombo = 2399, SkipLabel = 2405, SkipField = 2406;
constexpr int32_t ZoneTypeEvent = 25600, SkipEvent = 25601, DashNegativeEvent = 25602,
                  PatternCommitEvent = 25630, PatternOpenEvent = 25635, PatternPresetEvent = 25640,
                  SkipCommitEvent = 25625;

// CONTOURLINEMODE values.
constexpr int32_t UseZoneLineType = 0, SkipToSolid = 1, DashNegative = 2;

// The style keeps a fraction from 0 to 1 and the field is labelled in percent, hence the factor of
// 100: a stored 0.02 corresponds to 2 in the field.
const InputSpec PatternSpec = {InputKind_Double, 0.0, 1.0, 100.0, nullptr};

InputSpec SkipSpec() {
  return {InputKind_Short, 1.0, double(ContourLevelLimit()), 1.0, nullptr, 0};
}

ControlId_t V(int Id) {
  return MakeControlId(VarNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t M(int Id) {
  return MakeControlId(LineModeNumber, 0, static_cast<uint32_t>(Id));
}

// A missing frame counts as unsuitable too, so listeners that test this first can go on to use
// CurFrame.
Boolean_t IsFieldFrame() {
  return CurFrame && CurFrame->FrameMode != Frame_XY && CurFrame->FrameMode != Frame_Sketch;
}

// Its single control event comes when the variable list closes, not while the user moves through
// the entries.
class CQZContourVarDialog : public CQZPatternDialog {
public:
  explicit CQZContourVarDialog(DialogStart_s Start)
      : CQZPatternDialog(VarNumber, Start, ContourVarDialogCallback, Events()) {}

private:
  static std::vector<ControlEvent_s> Events() {
    return {{VarList, ControlEvent_s::ListEnd, VarListEvent}};
  }
};

class CQZContLineModeDialog : public CQZPatternDialog {
public:
  explicit CQZContLineModeDialog(DialogStart_s Start)
      : CQZPatternDialog(LineModeNumber, Start, ContLineModeDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    if (!m_pattern.SubclassDlgItem(PatternCombo, m_hWnd) ||
        !m_skip.SubclassDlgItem(SkipField, m_hWnd))
      return false;
    win::CheckRadioButton(m_hWnd, ZoneTypeRadio, DashNegativeRadio, ZoneTypeRadio);
    return true;
  }

  // The pattern-length combo box: its list rebuilt as it opens, a chosen
  // entry sent as its preset number.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The relay gets the command first, and the base class sees it just when the relay did not
    // take it. Opening the list and choosing a preset arrive this way; committing typed text goes
    // through the event table below.
    return RelaySizeCombo(m_hWnd, WParam, PatternCombo, PatternOpenEvent, PatternPresetEvent,
                          ContLineModeDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{ZoneTypeRadio, ControlEvent_s::Clicked, ZoneTypeEvent},
            {SkipRadio, ControlEvent_s::Clicked, SkipEvent},
            {DashNegativeRadio, ControlEvent_s::Clicked, DashNegativeEvent},
            {PatternCombo, ControlEvent_s::Commit, PatternCommitEvent},
            {SkipField, ControlEvent_s::Commit, SkipCommitEvent}};
  }
  CQZCombo m_pattern;
  CQZEdit m_skip;
};

// ---- Contour variable ------------------------------------------------------------------

void ChooseContourVariable() {
  if (!CurFrame || !CurFrame->DataSet)
    return;
  const int32_t position = DlgOptionMenuGet(V(VarList));
  if (position < 0)
    return;
  const int32_t var = GetMemberAtPosition(CurFrame->DataSet->EnabledVars, position);
  if (var < 0)
    return;
  SetValue(0, 0.0, var + 1, AssignOp_Equals, MacroOption_GLOBALCONTOUR, MacroOption_VAR, -1, -1, -1,
           -1, true);
}

// ---- Contour line mode -------------------------------------------------------------------

void SetLineStyleValue(ControlId_t Field, double DValue, ArbParam_t IValue, int32_t Keyword) {
  SetValue(Field, DValue, IValue, AssignOp_Equals, MacroOption_GLOBALCONTOUR,
           MacroOption_CONTOURLINESTYLE, Keyword, -1, -1, -1, true);
}

// The dependent fields are enabled or disabled here at once, without waiting for a listener to
// report the new style.
void SetLineMode(int32_t Mode) {
  SetLineStyleValue(0, 0.0, Mode, MacroOption_CONTOURLINEMODE);
  SetContLineModeSensitivity(Mode);
}

// The length is written into the combo box first, because the call after it names that control
// instead of passing the number. The range test protects the index into the preset table.
void ChoosePatternPreset(int32_t Preset) {
  if (Preset < 0 || Preset >= NumSizes)
    return;
  const double length = GlobalStyle.BasicSize.LinePatLengths[Preset];
  DlgTextFieldSetValue(M(PatternCombo), &PatternSpec, length, "%.12lG");
  SetLineStyleValue(M(PatternCombo), 0.0, 0, MacroOption_PATTERNLENGTH);
}

void HandleLineModeEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    AddStateChangeListener(ContLineModeStateListener);
    UpdateContLineModeDialog(true);
    return;
  case DialogEvent_Close:
    DropContLineModeDialog();
    return;
  case ZoneTypeEvent:
    SetLineMode(UseZoneLineType);
    return;
  case SkipEvent:
    SetLineMode(SkipToSolid);
    return;
  case DashNegativeEvent:
    SetLineMode(DashNegative);
    return;
  case PatternOpenEvent:
    DlgOptionMenuSetSizeNames(M(PatternCombo), SizeKind_LinePattern);
    return;
  case PatternCommitEvent:
    SetLineStyleValue(M(PatternCombo), 0.0, 0, MacroOption_PATTERNLENGTH);
    return;
  case SkipCommitEvent:
    SetLineStyleValue(M(SkipField), 0.0, 0, MacroOption_LINESKIP);
    return;
  default:
    // Presets occupy NumSizes consecutive event numbers from PatternPresetEvent, so 25642 is
    // preset 2. New events must stay clear of that span, or their own case would hide a preset.
    if (Event >= PatternPresetEvent && Event < PatternPresetEvent + NumSizes)
      ChoosePatternPreset(Event - PatternPresetEvent);
  }
}

} // namespace

// ---- Dialog 79 -----------------------------------------------------------------------------

void LaunchContourVarDialog() {
  // While a macro command is executing the request is ignored and no panel appears.
  if (MacroCommandExecuting)
    return;
  ResetIncompleteMouseMode(0);
  LaunchModelessDialog(VarNumber);
}

void DropContourVarDialog() {
  DropFollowingDialog(V(0), ContourVarStateListener);
}

void UpdateContourVarDialog(Boolean_t Force) {
  // The list is built from the data set's enabled variables, so without a data set it is left as
  // it stands.
  if (!DialogToFill(V(0), Force) || !CurFrame || !CurFrame->DataSet)
    return;
  const int32_t var = CurFrame->GlobalContour.Var;
  const Set_s *vars = CurFrame->DataSet->EnabledVars;
  // A variable the data set no longer has selects nothing.
  DlgOptionMenuSelectSetMember(V(VarList), vars, InSet(vars, var) ? var : -1, SetList_Variables);
}

void ContourVarDialogCallback(int32_t Event) {
  // Start and close are dealt with by the helper, and an event it has handled ends the test there.
  // The variable is read from the list only for the list's own event.
  if (!HandleStartOrClose(
          Event, ContourVarStateListener, [] { UpdateContourVarDialog(true); },
          DropContourVarDialog) &&
      Event == VarListEvent)
    ChooseContourVariable();
}

void ContourVarStateListener(StateChange_e Code, ArbParam_t Detail) {
  // Unlike the line mode listener, this one does not ask for a valid contour variable, so the
  // panel can stay open while none has been chosen.
  if (Code == StateChange_Quitting || !IsFieldFrame()) {
    DropContourVarDialog();
    return;
  }
  if (IsDataStructureChange(Code) || Code == StateChange_VarNameChanged) {
    UpdateContourVarDialog(false);
    return;
  }
  switch (Code) {
  case StateChange_Style:
    if (Detail == MacroOption_ACTIVEFIELDZONES)
      UpdateContourVarDialog(false);
    return;
  default: // a contour variable set by a macro command leaves the list alone
    return;
  }
}

// ---- Dialog 80 -----------------------------------------------------------------------------

void LaunchContLineModeDialog() {
  LaunchModelessDialog(LineModeNumber);
}

void DropContLineModeDialog() {
  DropFollowingDialog(M(0), ContLineModeStateListener);
}

// Reads the mode, the pattern length and the skip count from the frame. The sensitivity is set
// from the stored mode, not from the radio buttons.
void UpdateContLineModeDialog(Boolean_t Force) {
  if (!DialogToFill(M(0), Force) || !CurFrame)
    return;
  const auto &style = CurFrame->GlobalContour.ContourLineStyle;
  DlgToggleSet(M(ZoneTypeRadio), style.ContourLineMode == UseZoneLineType);
  DlgToggleSet(M(SkipRadio), style.ContourLineMode == SkipToSolid);
  DlgToggleSet(M(DashNegativeRadio), style.ContourLineMode == DashNegative);
  SetContLineModeSensitivity(style.ContourLineMode);
  DlgTextFieldSetValue(M(PatternCombo), &PatternSpec, style.PatternLength, "%.12lG");
  const InputSpec skip = SkipSpec();
  DlgTextFieldSetValue(M(SkipField), &skip, style.LineSkip, nullptr);
}

// Mode 0 disables both fields, since the zone's own pattern is used. Mode 1 enables both, and mode
// 2 just the pattern length, as the skip count has a meaning for mode 1 alone.
void SetContLineModeSensitivity(int32_t Mode) {
  DlgSetSensitivity(M(SkipLabel), Mode == SkipToSolid);
  DlgSetSensitivity(M(SkipField), Mode == SkipToSolid);
  DlgSetSensitivity(M(PatternLabel), Mode != UseZoneLineType);
  DlgSetSensitivity(M(PatternCombo), Mode != UseZoneLineType);
}

void ContLineModeDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  HandleLineModeEvent(Event);
}

void ContLineModeStateListener(StateChange_e Code, ArbParam_t) {
  if (Code == StateChange_Quitting || !IsFieldFrame() || !VerifyContourVariable(false)) {
    DropContLineModeDialog();
    return;
  }
  // Nothing shown here depends on the data values, so a change of those needs no refill. The test
  // for closing the panel has already been made by then.
  if (Code != StateChange_VarValuesAltered)
    UpdateContLineModeDialog(false);
}

// ---- Templates and installation -------------------------------------------------------

void AddContourVarLineModeResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
  constexpr win::DWORD Close = win::BS_DEFPUSHBUTTON | win::WS_TABSTOP;
  constexpr win::DWORD Help = win::BS_PUSHBUTTON | win::WS_TABSTOP;
  win::DialogTemplate v = stylepanel::Panel("Contour Variable", 190, 66);
  // The height of 90 given for the combo box includes its dropped list. Cutting it to the height
  // of the closed box would leave the list little or no room. CBS_DROPDOWNLIST allows a choice but
  // no typing.
  v.Items = {
      DialogItem(2390, "Button", "Current Contour Variable", win::BS_GROUPBOX, 6, 4, 178, 34),
      DialogItem(VarList, "ComboBox", "", win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP,
                 14, 18, 162, 90),
      DialogItem(win::IDOK, "Button", "Close", Close, 30, 46, 60, 14),
      DialogItem(HelpButtonControl, "Button", "Help", Help, 100, 46, 60, 14)};
  Table->Dialogs[2389] = v;

  win::DialogTemplate m = stylepanel::Panel("Contour Line Mode", 240, 118);
  // The pattern combo box uses CBS_DROPDOWN, so a length can be typed as well as picked from the
  // presets. The three radio buttons form one group that starts at the WS_GROUP button.
  m.Items = {
      DialogItem(ZoneTypeRadio, "Button", "Use &Zone Line Pattern", Radio | win::WS_GROUP, 6, 6,
                 200, 10),
      DialogItem(SkipRadio, "Button", "&Skip to Solid", Radio, 6, 18, 200, 10),
      DialogItem(DashNegativeRadio, "Button", "&Dashed Negative Lines", Radio, 6, 30, 200, 10),
      DialogItem(PatternLabel, "Static", "&Pattern Length for Dashed Lines (%)", 0, 6, 50, 160, 9),
      DialogItem(PatternCombo, "ComboBox", "",
                 win::CBS_DROPDOWN | win::WS_VSCROLL | win::WS_TABSTOP, 170, 48, 64, 70),
      DialogItem(SkipLabel, "Static", "&Number of Dashed Lines to Draw between Solid Lines", 0, 6,
                 70, 160, 18),
      DialogItem(SkipField, "Edit", "", win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP, 170,
                 70, 64, 12),
      DialogItem(win::IDOK, "Button", "Close", Close, 50, 98, 64, 14),
      DialogItem(HelpButtonControl, "Button", "Help", Help, 126, 98, 64, 14)};
  Table->Dialogs[2394] = m;
}

void InstallContourVarLineModeDialogs() {
  AddEngineResourceAdder(AddContourVarLineModeResources);
  RegisterDialogLauncher(VarNumber, LaunchPatternDialog<CQZContourVarDialog>);
  RegisterDialogLauncher(LineModeNumber, LaunchPatternDialog<CQZContLineModeDialog>);
  RegisterMainMenuOperation(5133, LaunchContourVarDialog);
  // The present set is fetched, one entry replaced and the whole set installed again, so entries
  // put there earlier by other dialogs are kept.
  FrameDialogServices_s services = GetFrameDialogServices();
  services.LaunchContourVarDialog = LaunchContourVarDialog;
  InstallFrameDialogServices(std::move(services));
}
