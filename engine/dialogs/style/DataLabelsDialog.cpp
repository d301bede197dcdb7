// The Data Labels panel: the window class with its two control groups, the
// controller, the listener and the template.
#include "engine/dialogs/style/DataLabelsDialog.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/style/SetValue.h"
#include "engine/macro/ValueScan.h"

#include <array>

namespace {
namespace datalabeldlg {

// Edits the node and cell label settings of the current frame. After opening and closing are dealt
// with, the callback offers each event to the switch, field and menu handlers in turn, which store
// through SetLabel and then refresh the enabled state of dependent controls. Fill runs the other
// way: it shows the control group that fits the frame mode and copies the stored settings into the
// controls. The panel keeps no copy of the settings, so its functions read them from CurFrame,
// which has to be set before a handler runs.
constexpr int32_t Number = 86;
const char *const RealFormat = "%.12lG";

// NODELABELTYPE, SKIPMODE and NUMFORMAT FORMATTING values.
constexpr int32_t TypeIndex = 0, TypeVarValue = 1, TypeXAndY = 2;
constexpr int32_t SkipByIndex = 0, SkipByFrameUnits = 1;
// These values equal the positions in the format menu, so event 26522 stores 2, Exponential.
constexpr int32_t FixedFloat = 1, Exponential = 2, Superscript = 4, CustomLabel = 5;

const InputSpec IndexSkipSpec = MacroCountSpec(1);
// The setting is held as a fraction from 0 to 1, and the scale of 100 shows it as a percentage: a
// stored 0.05 reads 5.
const InputSpec DistanceSpec = {InputKind_Double, 0.0, 1.0, 100.0, nullptr};
const InputSpec SizeSpec = {InputKind_Double, 0.0, 2.0, 100.0, nullptr};
const InputSpec PrecisionSpec = {InputKind_Short, 1.0, 18.0, 1.0, nullptr, 0};
const InputSpec CustomSetSpec = {InputKind_Short, 0.0, 9.0, 1.0, nullptr, 1};

// XY group.
constexpr int XShow = 2657, XTypeGroup = 2658, XIndex = 2659, XDependent = 2660, XPair = 2661,
              XSkipGroup = 2662, XSkipLabel = 2663, XByIndex = 2664, XByDistance = 2665,
              XIndexSkip = 2666, XDistanceSkip = 2667;
// Field group.
constexpr int FShow = 2668, FTypeGroup = 2669, FIndex = 2670, FValue = 2671, FVar = 2729,
              FCells = 2672, FSkipLabel = 2673, FSkip = 2674;
// Common.
constexpr int ColorLabel = 2676, Color = 2675, FontLabel = 2694, Font = 2693, SizeLabel = 2706,
              Size = 2707, IncludeBox = 2713, ValuesLabel = 2714, FormatLabel = 2716, Format = 2715,
              PrecisionLabel = 2723, Precision = 2724, CustomLabelLabel = 2725, Custom = 2726;

// ShowGroup touches just the listed ids, so labels and group boxes belong here too. One left out
// would stay visible over the field group, which uses the same area.
constexpr int XYGroup[] = {XShow,       XTypeGroup, XIndex,       XDependent,
                           XPair,       XSkipGroup, XSkipLabel,   XByIndex,
                           XByDistance, XIndexSkip, XDistanceSkip};
constexpr int FieldGroup[] = {FShow, FTypeGroup, FIndex, FValue, FVar, FCells, FSkipLabel, FSkip};
constexpr int StyleControls[] = {Color,
                                 ColorLabel,
                                 Font,
                                 FontLabel,
                                 SizeLabel,
                                 Size,
                                 IncludeBox,
                                 ValuesLabel,
                                 Format,
                                 FormatLabel,
                                 PrecisionLabel,
                                 Precision,
                                 CustomLabelLabel,
                                 Custom};

// List controls report a base plus the chosen entry, so some values reserve a range: colors take
// 26460 to 26475, fonts 26490 to 26500 and formats 26520 to 26525. A new event must stay out of
// these, and NumSizes must not exceed 10, or size presets from 26450 would run into the colors.
enum Event_e : int32_t {
  EXShow = 26410,
  EXIndex = 26412,
  EXDependent = 26414,
  EXPair = 26416,
  EXByIndex = 26418,
  EXByDistance = 26420,
  EXIndexSkip = 26422,
  EXDistanceSkip = 26424,
  EFShow = 26426,
  EFIndex = 26427,
  EFValue = 26428,
  EFCells = 26429,
  EFSkip = 26430,
  EFVar = 26432,
  EIncludeBox = 26433,
  EPrecision = 26434,
  ECustom = 26435,
  ESize = 26440,
  ESizeOpen = 26445,
  ESizePreset = 26450,
  EColor = 26460,
  EFont = 26490,
  EFormat = 26520
};

// Id 0 stands for the panel itself, as DlgExists and DlgDrop need it; other ids are its controls.
ControlId_t D(int Id) {
  return MakeControlId(Number, 0, static_cast<uint32_t>(Id));
}

// Reads CurFrame without a test, as Labels does, so callers must rule out null first.
Boolean_t IsXY() {
  return CurFrame->FrameMode == Frame_XY;
}
// Returns a reference into the frame, so reading through it after SetLabel gives the value stored
// by then.
DataLabels_s &Labels() {
  return IsXY() ? CurFrame->GlobalXY.DataLabels : CurFrame->GlobalScatter.DataLabels;
}
// Callers pass either a control with IValue 0, to have the entry taken from that field, or Field 0
// with the value itself. P4 is the keyword below P3, such as PRECISION under NUMFORMAT, and stays
// -1 where P3 is the last one.
SetValueReturnCode_e SetLabel(ControlId_t Field, ArbParam_t IValue, ArbParam_t P3,
                              ArbParam_t P4 = -1) {
  const int32_t major = IsXY() ? MacroOption_GLOBALXY : MacroOption_GLOBALSCATTER;
  return SetValue(Field, 0.0, IValue, AssignOp_Equals, major, MacroOption_DATALABELS, P3, P4, -1,
                  -1, true);
}

void Enable(std::initializer_list<int> Controls, Boolean_t On) {
  for (int c : Controls)
    DlgSetSensitivity(D(c), On);
}

Boolean_t LabelsShown() {
  const DataLabels_s &l = Labels();
  return IsXY() ? l.ShowNodeLabels : l.ShowNodeLabels || l.ShowCellLabels;
}

// Tells whether node labels print a number that the format settings affect. Index labels give
// false, and so do cell labels without node labels.
Boolean_t ValuesShown() {
  const DataLabels_s &l = Labels();
  if (!l.ShowNodeLabels)
    return false;
  return l.NodeLabelType == TypeVarValue || (IsXY() && l.NodeLabelType == TypeXAndY);
}

// A stored format outside 1 to 5 shows the first entry.
int32_t FormatEntry(int32_t Format) {
  return Format >= 1 && Format <= 5 ? Format : 0;
}

// ---- Window class -----------------------------------------------------------------------

class CQZDataLabelsDialog : public CQZPatternDialog {
public:
  explicit CQZDataLabelsDialog(DialogStart_s Start)
      : CQZPatternDialog(Number, Start, DataLabelsDialogCallback, Events()) {}

  // Each shows or hides its group only when its recorded state differs.
  void ShowXYDataLabelGroup(Boolean_t Show) {
    if (m_xyShown != Show)
      ShowGroup(XYGroup, Show);
    m_xyShown = Show;
  }
  void ShowFieldDataLabelGroup(Boolean_t Show) {
    if (m_fieldShown != Show)
      ShowGroup(FieldGroup, Show);
    m_fieldShown = Show;
  }

protected:
  Boolean_t SubclassControls() override {
    const int fields[] = {XIndexSkip, XDistanceSkip, FSkip, Precision, Custom};
    if (!SubclassEach(m_fields, fields, m_hWnd))
      return false;
    if (!m_size.SubclassDlgItem(Size, m_hWnd))
      return false;
    // The control id doubles as the menu resource id, the key under which AddDataLabelsResources
    // stores the entries.
    for (int id : {Color, Font, Format})
      FillComboFromMenuResource(win::GetDlgItem(m_hWnd, id), id);
    // CheckRadioButton clears the whole id range before it checks one button, so the ids of a set
    // must stay consecutive: 2659 to 2661 here.
    win::CheckRadioButton(m_hWnd, XIndex, XPair, XIndex);
    win::CheckRadioButton(m_hWnd, XByIndex, XByDistance, XByIndex);
    win::CheckRadioButton(m_hWnd, FIndex, FValue, FIndex);
    // Neither group shows until the first fill picks one.
    ShowXYDataLabelGroup(false);
    ShowFieldDataLabelGroup(false);
    return true;
  }
  // The size combo gets the message first, because opening its list and choosing a preset use
  // events that the Events table does not hold. The base class sees only what the relay declines.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    return RelaySizeCombo(m_hWnd, WParam, Size, ESizeOpen, ESizePreset, DataLabelsDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  template <size_t N>
  void ShowGroup(const int (&Ids)[N], Boolean_t Show) {
    for (int id : Ids)
      win::ShowWindow(win::GetDlgItem(m_hWnd, id), Show ? win::SW_SHOW : win::SW_HIDE);
  }
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{XShow, E::Clicked, EXShow},
            {XIndex, E::Clicked, EXIndex},
            {XDependent, E::Clicked, EXDependent},
            {XPair, E::Clicked, EXPair},
            {XByIndex, E::Clicked, EXByIndex},
            {XByDistance, E::Clicked, EXByDistance},
            {XIndexSkip, E::Commit, EXIndexSkip},
            {XDistanceSkip, E::Commit, EXDistanceSkip},
            {FShow, E::Clicked, EFShow},
            {FIndex, E::Clicked, EFIndex},
            {FValue, E::Clicked, EFValue},
            {FCells, E::Clicked, EFCells},
            {FSkip, E::Commit, EFSkip},
            {FVar, E::ListEnd, EFVar},
            {IncludeBox, E::Clicked, EIncludeBox},
            {Precision, E::Commit, EPrecision},
            {Custom, E::Commit, ECustom},
            {Size, E::Commit, ESize},
            {Color, E::List, EColor},
            {Font, E::List, EFont},
            {Format, E::List, EFormat}};
  }
  // Both flags start true so that the first call with false differs from the record and really
  // hides the controls.
  Boolean_t m_xyShown = true;
  Boolean_t m_fieldShown = true;
  std::array<CQZEdit, 5> m_fields;
  CQZCombo m_size;
};

CQZDataLabelsDialog *Window() {
  return dynamic_cast<CQZDataLabelsDialog *>(DlgIdToDialog(D(0)));
}

// ---- Fill -------------------------------------------------------------------------------

void FillXYGroup(CQZDataLabelsDialog &W) {
  W.ShowXYDataLabelGroup(true);
  W.ShowFieldDataLabelGroup(false);
  const DataLabels_s &l = Labels();
  DlgToggleSet(D(XShow), l.ShowNodeLabels);
  DlgToggleSet(D(XIndex), l.NodeLabelType == TypeIndex);
  DlgToggleSet(D(XDependent), l.NodeLabelType == TypeVarValue);
  DlgToggleSet(D(XPair), l.NodeLabelType == TypeXAndY);
  DlgToggleSet(D(XByIndex), l.SkipMode == SkipByIndex);
  DlgToggleSet(D(XByDistance), l.SkipMode == SkipByFrameUnits);
  DlgTextFieldSetValue(D(XIndexSkip), &IndexSkipSpec, l.IndexSkip, nullptr);
  DlgTextFieldSetValue(D(XDistanceSkip), &DistanceSpec, l.DistanceSkip, RealFormat);
}

// A label variable the data set does not have (or has disabled) becomes
// its first enabled variable.
void VerifyLabelVariable() {
  const DataSet_s *data = CurFrame->DataSet;
  if (!data || InSet(data->EnabledVars, Labels().NodeLabelVar))
    return;
  // Without an enabled variable the setting stays as it is. Set members count from 0 but the
  // stored command value from 1, so member 2 is sent as 3.
  const int32_t first = GetNextMember(data->EnabledVars, BAD_SET_VALUE);
  if (first != BAD_SET_VALUE)
    SetLabel(0, first + 1, MacroOption_NODELABELVAR);
}

void FillFieldGroup(CQZDataLabelsDialog &W) {
  W.ShowFieldDataLabelGroup(true);
  W.ShowXYDataLabelGroup(false);
  // Has to run before the menu is filled, so that the selected entry is a variable the list
  // contains.
  VerifyLabelVariable();
  const DataLabels_s &l = Labels();
  if (const DataSet_s *data = CurFrame->DataSet)
    DlgOptionMenuSelectSetMember(D(FVar), data->EnabledVars,
                                 InSet(data->EnabledVars, l.NodeLabelVar) ? l.NodeLabelVar : -1,
                                 SetList_Variables);
  DlgToggleSet(D(FShow), l.ShowNodeLabels);
  DlgToggleSet(D(FCells), l.ShowCellLabels);
  DlgToggleSet(D(FIndex), l.NodeLabelType == TypeIndex);
  DlgToggleSet(D(FValue), l.NodeLabelType == TypeVarValue);
  DlgTextFieldSetValue(D(FSkip), &IndexSkipSpec, l.IndexSkip, nullptr);
}

// The tests come before IsXY because that reads CurFrame. The window pointer is needed as well,
// since it records which group is visible.
void Fill(Boolean_t Force) {
  if (!DialogToFill(D(0), Force) || !CurFrame)
    return;
  CQZDataLabelsDialog *window = Window();
  if (!window)
    return;
  if (IsXY())
    FillXYGroup(*window);
  else
    FillFieldGroup(*window);
  const DataLabels_s &l = Labels();
  SetDataLabelSensitivity(LabelsShown());
  DlgToggleSet(D(IncludeBox), l.IncludeBox);
  DlgOptionMenuSet(D(Color), ColorToColorMenuItem(l.Color));
  DlgOptionMenuSet(D(Font), FontToFontMenuItem(l.TextShape.Font));
  DlgOptionMenuSet(D(Format), FormatEntry(l.NumFormat.Formatting));
  DlgTextFieldSetValue(D(Size), &SizeSpec, l.TextShape.Height, RealFormat);
  DlgTextFieldSetValue(D(Precision), &PrecisionSpec, l.NumFormat.Precision, nullptr);
  DlgTextFieldSetValue(D(Custom), &CustomSetSpec, l.NumFormat.CustomLabel, nullptr);
}

// ---- Controller -------------------------------------------------------------------------

void SetLabelType(int32_t Type) {
  // Store first: the sensitivity call reads NodeLabelType again to decide whether the format
  // controls apply.
  SetLabel(0, Type, MacroOption_NODELABELTYPE);
  SetDataLabelFormatSensitivity();
}

void ChooseLabelVariable() {
  const DataSet_s *data = CurFrame->DataSet;
  // The position counts enabled variables only and must be mapped back to a set member. With
  // variables 0, 2 and 5 enabled, position 1 gives 2, which is sent as 3.
  const int32_t position = DlgOptionMenuGet(D(FVar));
  if (!data || position < 0)
    return;
  const int32_t var = GetMemberAtPosition(data->EnabledVars, position);
  if (var >= 0)
    SetLabel(0, var + 1, MacroOption_NODELABELVAR);
}

// Handles events that bring no typed entry and returns whether the event was one of them. A check
// box sends the inverse of the stored flag; the box itself is not asked for its state.
bool HandleSwitch(int32_t Event) {
  DataLabels_s &l = Labels();
  switch (Event) {
  case EXShow:
  case EFShow:
    SetLabel(0, !l.ShowNodeLabels, MacroOption_SHOWNODELABELS);
    SetDataLabelSensitivity(LabelsShown());
    return true;
  // Turning cell labels off while node labels are on keeps the style controls enabled, because
  // LabelsShown accepts either flag in a field frame.
  case EFCells:
    SetLabel(0, !l.ShowCellLabels, MacroOption_SHOWCELLLABELS);
    SetDataLabelSensitivity(LabelsShown());
    return true;
  case EXIndex:
  case EFIndex:
    SetLabelType(TypeIndex);
    return true;
  case EXDependent:
  case EFValue:
    SetLabelType(TypeVarValue);
    return true;
  case EXPair:
    SetLabelType(TypeXAndY);
    return true;
  case EXByIndex:
  case EXByDistance:
    SetLabel(0, Event == EXByIndex ? SkipByIndex : SkipByFrameUnits, MacroOption_SKIPMODE);
    SetDataLabelSkipSensitivity();
    return true;
  case EIncludeBox:
    SetLabel(0, !l.IncludeBox, MacroOption_INCLUDEBOX);
    return true;
  case EFVar:
    ChooseLabelVariable();
    return true;
  default:
    return false;
  }
}

// Commits a typed entry by handing its control to SetLabel. Both groups have a skip field for the
// same IndexSkip setting, so the event decides which of the two is read.
bool HandleField(int32_t Event) {
  switch (Event) {
  case EXIndexSkip:
  case EFSkip:
    SetLabel(D(Event == EFSkip ? FSkip : XIndexSkip), 0, MacroOption_INDEXSKIP);
    return true;
  case EXDistanceSkip:
    SetLabel(D(XDistanceSkip), 0, MacroOption_DISTANCESKIP);
    return true;
  case EPrecision:
    SetLabel(D(Precision), 0, MacroOption_NUMFORMAT, MacroOption_PRECISION);
    return true;
  case ECustom:
    SetLabel(D(Custom), 0, MacroOption_NUMFORMAT, MacroOption_CUSTOMLABEL);
    return true;
  case ESize:
    SetLabel(D(Size), 0, MacroOption_TEXTSHAPE, MacroOption_HEIGHT);
    return true;
  case ESizeOpen:
    DlgOptionMenuSetSizeNames(D(Size), SizeKind_FrameText);
    return true;
  default:
    return false;
  }
}

// Subtracting the base turns the event back into an entry: 26462 is color entry 2. Events outside
// the four ranges are ignored.
void HandleMenu(int32_t Event) {
  if (Event >= ESizePreset && Event < ESizePreset + NumSizes) {
    // The preset goes into the field first, because HandleField has the size read from there, just
    // as for a typed one.
    DlgTextFieldSetValue(D(Size), &SizeSpec,
                         gettextsizefromoptionoffset(Units_Frame, Event - ESizePreset), RealFormat);
    HandleField(ESize);
  } else if (Event >= EColor && Event < EColor + 16) {
    SetLabel(0, ColorMenuItemToColor(Event - EColor), MacroOption_COLOR);
  } else if (Event >= EFont && Event < EFont + 11) {
    SetLabel(0, FontMenuItemToFont(Event - EFont), MacroOption_TEXTSHAPE, MacroOption_FONT);
  } else if (Event >= EFormat && Event < EFormat + 6) {
    SetLabel(0, Event - EFormat, MacroOption_NUMFORMAT, MacroOption_FORMATTING);
    SetDataLabelFormatSensitivity();
  }
}

} // namespace datalabeldlg
} // namespace

// The test of CurFrame comes before the handlers, which dereference it. The chain stops at the
// first handler that returns true, so one event is not applied twice.
void DataLabelsDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(DataLabelsDialogStateListener);
    UpdateDataLabelsDialog(true);
  } else if (Event == DialogEvent_Close) {
    DropDataLabelsDialog();
  } else if (CurFrame && !datalabeldlg::HandleSwitch(Event) && !datalabeldlg::HandleField(Event)) {
    datalabeldlg::HandleMenu(Event);
  }
}

// Closes the panel once there is no frame it can edit, which includes a switch to a sketch frame.
// Otherwise it refills only for changes that IsPlottedVarsChange accepts.
void DataLabelsDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode == Frame_Sketch) {
    DropDataLabelsDialog();
    return;
  }
  if (IsPlottedVarsChange(Code, Detail))
    UpdateDataLabelsDialog(false);
}

void UpdateDataLabelsDialog(Boolean_t Force) {
  datalabeldlg::Fill(Force);
}

// A repeated call does nothing, which matters because both the Close event and the listener lead
// here. The listener is removed first, so it gets no notice while the panel is being destroyed.
void DropDataLabelsDialog() {
  if (!DlgExists(datalabeldlg::D(0)))
    return;
  RemoveStateChangeListener(DataLabelsDialogStateListener);
  DlgDrop(datalabeldlg::D(0));
}

// Works from wide to narrow: it enables everything that shown labels could use, then the two calls
// at the end switch off what the skip mode, label type or format rules out. Reversing that order
// would enable those controls again. The show boxes are left alone, or labels could not be turned
// back on from here.
void SetDataLabelSensitivity(Boolean_t Shown) {
  using datalabeldlg::Enable;
  namespace d = datalabeldlg;
  if (!CurFrame)
    return;
  for (int id : d::StyleControls)
    DlgSetSensitivity(d::D(id), Shown);
  if (d::IsXY())
    Enable({d::XIndex, d::XDependent, d::XPair, d::XSkipLabel, d::XByIndex, d::XByDistance,
            d::XIndexSkip, d::XDistanceSkip},
           Shown);
  else
    Enable({d::FIndex, d::FValue, d::FVar, d::FSkipLabel, d::FSkip}, Shown);
  if (!Shown)
    return;
  if (d::IsXY())
    SetDataLabelSkipSensitivity();
  SetDataLabelFormatSensitivity();
}

void SetDataLabelFormatSensitivity() {
  using datalabeldlg::Enable;
  namespace d = datalabeldlg;
  if (!CurFrame)
    return;
  const Boolean_t values = d::ValuesShown();
  const int32_t format = d::Labels().NumFormat.Formatting;
  if (!d::IsXY()) {
    // With only cell labels shown, this disables the node type buttons that
    // SetDataLabelSensitivity has just enabled.
    Enable({d::FIndex, d::FValue}, d::Labels().ShowNodeLabels);
    DlgSetSensitivity(d::D(d::FVar), values);
  }
  Enable({d::ValuesLabel, d::FormatLabel, d::Format}, values);
  // With values shown, format 2 enables the precision and disables the custom set, format 5 does
  // the opposite, and 0 or 3 disables both.
  Enable({d::PrecisionLabel, d::Precision},
         values &&
             (format == d::FixedFloat || format == d::Exponential || format == d::Superscript));
  Enable({d::CustomLabelLabel, d::Custom}, values && format == d::CustomLabel);
}

void SetDataLabelSkipSensitivity() {
  namespace d = datalabeldlg;
  if (!CurFrame)
    return;
  // One of the two fields is enabled at a time; SkipMode 1 selects the distance field.
  const Boolean_t byIndex = d::Labels().SkipMode == d::SkipByIndex;
  DlgSetSensitivity(d::D(d::XIndexSkip), byIndex);
  DlgSetSensitivity(d::D(d::XDistanceSkip), !byIndex);
}

// ---- Template and installation --------------------------------------------------------

namespace {
namespace datalabeldlg {

// The two groups share the top of the panel; only one is shown.
void AddXYGroup(stylepanel::Items &I) {
  // This group ends at 66 + 40 = 106 and the shared controls begin at 108. A taller group would
  // need those moved down.
  I.Check(XShow, "Show &Node Labels", 6, 6, 150);
  I.Group(XTypeGroup, "", 6, 18, 300, 46);
  I.Radio(XIndex, "Show Inde&x Value", 12, 28, 180, true);
  I.Radio(XDependent, "Show &Dependent Variable Value", 12, 40, 180, false);
  I.Radio(XPair, "Show X, Y &Value Pair", 12, 52, 180, false);
  I.Group(XSkipGroup, "", 6, 66, 300, 40);
  I.Label(XSkipLabel, "Skip", 12, 70, 30, win::SS_LEFT);
  I.Radio(XByIndex, "&By Index", 48, 76, 100, true);
  I.Field(XIndexSkip, 160, 75, 80);
  I.Radio(XByDistance, "By Dist&ance (%)", 48, 90, 100, false);
  I.Field(XDistanceSkip, 160, 89, 80);
}

void AddFieldGroup(stylepanel::Items &I) {
  I.Check(FShow, "Show &Node Labels", 6, 6, 150);
  I.Group(FTypeGroup, "", 6, 18, 300, 34);
  I.Radio(FIndex, "Show &Index Value", 12, 26, 120, true);
  I.Radio(FValue, "Show &Variable Value:", 12, 38, 100, false);
  I.Menu(FVar, 116, 37, 150);
  I.Check(FCells, "S&how Cell Labels", 6, 58, 150);
  I.Label(FSkipLabel, "Index S&kip", 6, 76, 60);
  I.Field(FSkip, 70, 76, 60);
}

void AddCommonControls(stylepanel::Items &I) {
  I.Label(ColorLabel, "&Color", 6, 112, 50);
  I.Menu(Color, 60, 112, 90);
  I.Label(FontLabel, "&Font", 6, 130, 50);
  I.Menu(Font, 60, 130, 90);
  I.Label(SizeLabel, "&Size (%)", 6, 148, 50);
  I.Combo(Size, 60, 148, 90);
  I.Check(IncludeBox, "Include Text &Box", 6, 166, 120);
  I.Group(ValuesLabel, "Variable Values", 160, 108, 146, 72);
  I.Label(FormatLabel, "&Format", 166, 120, 50);
  I.Menu(Format, 220, 120, 80);
  I.Label(PrecisionLabel, "&Precision", 166, 138, 50);
  I.Field(Precision, 220, 138, 80);
  I.Label(CustomLabelLabel, "&Custom Set", 166, 156, 50);
  I.Field(Custom, 220, 156, 80);
}

// The Tab key follows the order in which dialog items are added, so the groups come before the
// shared controls, and Close and Help come last.
win::DialogTemplate LabelsTemplate() {
  stylepanel::Items i;
  AddXYGroup(i);
  AddFieldGroup(i);
  AddCommonControls(i);
  i.CloseHelp(92, 188);
  return stylepanel::Panel("Data Labels", 312, 208, std::move(i));
}

} // namespace datalabeldlg
} // namespace

// The menu keys must equal the control ids, because SubclassControls looks the entries up by id.
void AddDataLabelsResources(win::ResourceTable *Table) {
  Table->Menus[datalabeldlg::Color] = stylepanel::ColorMenu();
  Table->Menus[datalabeldlg::Font] = stylepanel::FontMenu();
  Table->Menus[datalabeldlg::Format] = stylepanel::FormatMenu();
  Table->Dialogs[2656] = datalabeldlg::LabelsTemplate();
}

void InstallDataLabelsDialog() {
  AddEngineResourceAdder(AddDataLabelsResources);
  RegisterDialogLauncher(datalabeldlg::Number,
                         LaunchPatternDialog<datalabeldlg::CQZDataLabelsDialog>);
}
