// The Contour Levels panel and the Enter Contour Level Range dialog: their
// window classes, controllers and templates.
#include "engine/dialogs/style/ContourLevelsDialog.h"

#include "engine/action/ContourActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarValueText.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/render/ContourLevels.h"
#include "engine/style/SetValue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

// Button clicks and committed fields of both dialogs reach their callbacks as event numbers, and
// the handlers turn them into contour-level actions or flood cutoff style values. What the panels
// show is read back from CurFrame, either straight after a change or through the state listener.
// The shared ContourRange carries the chosen operation from the panel to the range dialog, and
// there the mode and numbers wait until OK builds levels from them. The operation must be stored
// before the range dialog is launched. The install function has to run before either dialog can be
// launched, since it registers the launchers and the templates.
ContourRangeState_s ContourRange;

namespace {

constexpr int32_t LevelsNumber = 75;
constexpr int32_t RangeNumber = 76;
constexpr int32_t ContourVarSlot = 5;

// Dialog 75.
constexpr int ResetLevelsButton = 2148, NewLevelsButton = 2149, AddLevelsButton = 2150,
              LevelList = 2152, RemoveButton = 2153, LevelField = 2155, AddLevelButton = 2156,
              VarMinLabel = 2159, VarMaxLabel = 2161, CutoffToggle = 2162, CutoffMinLabel = 2163,
              CutoffMinField = 2164, CutoffMaxLabel = 2165, CutoffMaxField = 2166;
constexpr int32_t LevelFieldEvent = 25500, AddLevelEvent = 25502, RemoveEvent = 25504,
                  NewLevelsEvent = 25508, AddLevelsEvent = 25510, ResetLevelsEvent = 25512,
                  CutoffToggleEvent = 25515, CutoffMinEvent = 25516, CutoffMaxEvent = 25518;

// Dialog 76.
constexpr int CountRadio = 2170, DeltaRadio = 2171, ExponentialRadio = 2172, MinField = 2174,
              MaxField = 2176, NumLevelsLabel = 2177, NumLevelsField = 2178, DeltaLabel = 2179,
              DeltaField = 2180, ResetRangeButton = 2181;
constexpr int32_t CountEvent = 25520, DeltaModeEvent = 25522, ExponentialEvent = 25524,
                  MinEvent = 25526, MaxEvent = 25528, NumLevelsEvent = 25530, DeltaEvent = 25532,
                  ResetRangeEvent = 25534;

// Twelve significant digits keep an edited limit close to its stored value: 1234567.5 appears in
// full here, while plain %g would cut it to six digits.
const char *const LevelFormat = "%.12lG";
const InputSpec LevelSpec = {InputKind_Double, -1e150, 1e150, 1.0, nullptr};

// Built on each call so that the upper bound is whatever ContourLevelLimit() returns at that
// moment, not a value frozen at start-up.
InputSpec NumLevelsSpec() {
  return {InputKind_Short, 1.0, double(ContourLevelLimit()), 1.0, nullptr, 0};
}

// Id 0 names the dialog itself rather than a control in it, which is how the launch, drop and
// redraw calls use it.
ControlId_t LevelLabel(int Id) {
  return MakeControlId(LevelsNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t R(int Id) {
  return MakeControlId(RangeNumber, 0, static_cast<uint32_t>(Id));
}

// CurFrame must be set. The reference is to the frame's own vector, so its contents can change
// under the caller as soon as an action alters the levels; RemoveSelectedLevels works from a copy
// for that reason.
const std::vector<double> &Levels() {
  return CurFrame->LevelValues;
}
// The smaller of the stored count and the vector's size, so that an index below the result can be
// used on Levels(): with NumLevels 12 and 10 stored values the result is 10. Without a frame it is
// 0.
int32_t LevelCount() {
  return CurFrame ? std::min<int32_t>(CurFrame->GlobalContour.NumLevels,
                                      static_cast<int32_t>(CurFrame->LevelValues.size()))
                  : 0;
}

// Window class of dialog 75. It wraps the buttons and edit fields and maps their notifications to
// event numbers; the work itself is done in HandleLevelsEvent, reached through the callback given
// to the base class.
class CQZContourLevelsDialog : public CQZPatternDialog {
public:
  explicit CQZContourLevelsDialog(DialogStart_s Start)
      : CQZPatternDialog(LevelsNumber, Start, ContourLevelsDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // These are the buttons the template makes owner-drawn. Such a button is not painted by
    // Windows, so one added to the template with that style needs an entry here and a larger
    // m_buttons.
    const int buttons[] = {ResetLevelsButton, NewLevelsButton, AddLevelsButton, RemoveButton,
                           AddLevelButton};
    if (!SubclassEach(m_buttons, buttons, m_hWnd))
      return false;
    const int fields[] = {LevelField, CutoffMinField, CutoffMaxField};
    return SubclassEach(m_fields, fields, m_hWnd);
  }

private:
  // Buttons report on a click, edit fields when their text is committed. An event listed here also
  // needs a case in HandleLevelsEvent to have an effect.
  static std::vector<ControlEvent_s> Events() {
    return {{ResetLevelsButton, ControlEvent_s::Clicked, ResetLevelsEvent},
            {NewLevelsButton, ControlEvent_s::Clicked, NewLevelsEvent},
            {AddLevelsButton, ControlEvent_s::Clicked, AddLevelsEvent},
            {RemoveButton, ControlEvent_s::Clicked, RemoveEvent},
            {LevelField, ControlEvent_s::Commit, LevelFieldEvent},
            {AddLevelButton, ControlEvent_s::Clicked, AddLevelEvent},
            {CutoffToggle, ControlEvent_s::Clicked, CutoffToggleEvent},
            {CutoffMinField, ControlEvent_s::Commit, CutoffMinEvent},
            {CutoffMaxField, ControlEvent_s::Commit, CutoffMaxEvent}};
  }
  // One wrapper for each id listed in SubclassControls. The array sizes and the id lists have to
  // change together.
  std::array<CQZMultilineButton, 5> m_buttons;
  std::array<CQZEdit, 3> m_fields;
};

// Window class of dialog 76. Its fields write into ContourRange as they are committed, so nothing
// reaches the frame before OK.
class CQZContLevelRangeDialog : public CQZPatternDialog {
public:
  explicit CQZContLevelRangeDialog(DialogStart_s Start)
      : CQZPatternDialog(RangeNumber, Start, ContLevelRangeDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    if (!m_reset.SubclassDlgItem(ResetRangeButton, m_hWnd))
      return false;
    const int fields[] = {MinField, MaxField, NumLevelsField, DeltaField};
    if (!SubclassEach(m_fields, fields, m_hWnd))
      return false;
    // A starting state for the radio group. ShowRangeMode sets the buttons from ContourRange.Mode
    // when the dialog is filled.
    win::CheckRadioButton(m_hWnd, CountRadio, ExponentialRadio, CountRadio);
    return true;
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{CountRadio, ControlEvent_s::Clicked, CountEvent},
            {DeltaRadio, ControlEvent_s::Clicked, DeltaModeEvent},
            {ExponentialRadio, ControlEvent_s::Clicked, ExponentialEvent},
            {MinField, ControlEvent_s::Commit, MinEvent},
            {MaxField, ControlEvent_s::Commit, MaxEvent},
            {NumLevelsField, ControlEvent_s::Commit, NumLevelsEvent},
            {DeltaField, ControlEvent_s::Commit, DeltaEvent},
            {ResetRangeButton, ControlEvent_s::Clicked, ResetRangeEvent}};
  }
  CQZMultilineButton m_reset;
  std::array<CQZEdit, 4> m_fields;
};

// ---- The level list and its changes ------------------------------------------------

// The contour variable's range, recomputed from the active zones.
void ContourVarRange(double *Min, double *Max) {
  // This refresh must come before the two reads, which otherwise would return whatever range was
  // last stored in the slot.
  UpdateFrameVarRange(CurFrame, ContourVarSlot, CurFrame->GlobalContour.Var);
  *Min = CurFrame->StyleVarMin[ContourVarSlot];
  *Max = CurFrame->StyleVarMax[ContourVarSlot];
}

void ShowVarRange() {
  double min = 0.0, max = 0.0;
  ContourVarRange(&min, &max);
  // Digits that read back as the range, so that a level typed as shown
  // lies on the minimum or maximum and not beside it.
  const auto text = [](double Value) {
    return VarValueText(CurFrame->DataSet, CurFrame->ActiveFieldZones, CurFrame->GlobalContour.Var,
                        Value, "%g");
  };
  DlgLabelSetString(LevelLabel(VarMinLabel), text(min).c_str());
  DlgLabelSetString(LevelLabel(VarMaxLabel), text(max).c_str());
}

// The limits are written even while the cutoff is off, so the disabled fields still show the
// stored values.
void ShowFloodCutoff() {
  const auto &cutoff = CurFrame->GlobalContour.FloodCutoff;
  DlgToggleSet(LevelLabel(CutoffToggle), cutoff.Include);
  for (int id : {CutoffMinLabel, CutoffMinField, CutoffMaxLabel, CutoffMaxField})
    DlgSetSensitivity(LevelLabel(id), cutoff.Include);
  DlgTextFieldSetValue(LevelLabel(CutoffMinField), &LevelSpec, cutoff.RangeMin, LevelFormat);
  DlgTextFieldSetValue(LevelLabel(CutoffMaxField), &LevelSpec, cutoff.RangeMax, LevelFormat);
}

// A scratch copy of the levels, as large as the level limit allows.
double *AllocScratchLevels() {
  // The nothrow form makes a failed allocation a null result, reported here, which the callers
  // test for. The caller owns the array and releases it with delete[].
  double *scratch = new (std::nothrow) double[static_cast<size_t>(ContourLevelLimit())];
  if (!scratch)
    ReportError("Cannot allocate temporary contour levels array");
  return scratch;
}

void AddOneLevel() {
  double *scratch = AllocScratchLevels();
  if (scratch) {
    double value = 0.0;
    const int32_t read = DlgTextFieldGetDouble(LevelLabel(LevelField), &value, &LevelSpec, false);
    // Unchanged counts as a good reading too. Any other result leaves the levels alone, yet the
    // field is still cleared below, so rejected text does not remain.
    if (read == ValueEntry_Changed || read == ValueEntry_Unchanged) {
      // An existing level or one past the limit leaves the levels as they are.
      scratch[0] = value;
      // Adding passes a count and an array and leaves the two range values at zero; deleting a
      // range does the reverse.
      Action_ContourLevel(ContourLevel_Add, 0.0, 0.0, 1, scratch, true);
      FillContourLevelList(true, value);
    }
    delete[] scratch;
  }
  DlgClearText(LevelLabel(LevelField));
}

// Deletes the selected lines by value range instead of by index, because each deletion shifts the
// indexes of the levels after it. The copy in scratch keeps the indexes of the list lines
// meaningful throughout the loop.
void RemoveSelectedLevels() {
  double *scratch = AllocScratchLevels();
  if (!scratch) {
    FillContourLevelList(false, 0.0);
    return;
  }
  const int32_t count = LevelCount();
  std::copy_n(Levels().begin(), count, scratch);
  int32_t *items = nullptr;
  int32_t selected = 0;
  DlgListGetSelectedItems(LevelLabel(LevelList), &items, &selected);
  // Each run of neighbouring lines is one deletion, its range taken from
  // the copy made before the first.
  for (int32_t i = 0; i < selected;) {
    int32_t last = i;
    // The run grows while the next item is exactly one higher: items 1, 2, 5 give the runs 1 to 2
    // and 5 to 5, hence two deletions.
    while (last + 1 < selected && items[last + 1] == items[last] + 1)
      last++;
    // A run reaching outside the copied levels is skipped whole, since the margins read neighbours
    // in scratch up to count - 1.
    if (items[i] >= 0 && items[last] < count)
      DeleteContourLevelRun(items[i], items[last], count - 1, scratch);
    i = last + 1;
  }
  const int32_t top = DlgListGetTopIndex(LevelLabel(LevelList));
  const double topLevel = top >= 0 && top < count ? scratch[top] : 0.0;
  delete[] scratch;
  // The scroll position is handed over as a level value, since an index from before the deletions
  // could now belong to another level.
  FillContourLevelList(count > 0, topLevel);
  std::free(items);
}

// Cancelling the prompt leaves both the levels and the range mode unchanged. The current count is
// offered as the starting value.
void ResetLevels() {
  int16_t count = static_cast<int16_t>(LevelCount());
  const InputSpec spec = NumLevelsSpec();
  if (!DialogEnterValue("Enter the number of contour levels.", "Number of Levels", nullptr, &spec,
                        &count, true))
    return;
  Action_ContourLevel(ContourLevel_Reset, 0.0, 0.0, count, nullptr, true);
  // Both modes are set, so that a later Cancel in the range dialog cannot bring back a mode chosen
  // before the reset.
  ContourRange.Mode = ContourRange.CommittedMode = ContourRangeMode_Count;
  FillContourLevelList(false, 0.0);
}

// The limit controls follow the check box at once, while the value sent is the opposite of the
// flag stored in the frame.
void ToggleFloodCutoff() {
  const Boolean_t on = DlgToggleGet(LevelLabel(CutoffToggle));
  for (int id : {CutoffMinLabel, CutoffMinField, CutoffMaxLabel, CutoffMaxField})
    DlgSetSensitivity(LevelLabel(id), on);
  SetValue(0, 0.0, !CurFrame->GlobalContour.FloodCutoff.Include, AssignOp_Equals,
           MacroOption_GLOBALCONTOUR, MacroOption_FLOODCUTOFF, MacroOption_INCLUDE, -1, -1, -1,
           true);
}

// Names the edit field and passes zeros for the value, whereas the toggle above passes no control
// and gives its value outright.
void SetCutoffLimit(int Field, int32_t Keyword) {
  SetValue(LevelLabel(Field), 0.0, 0, AssignOp_Equals, MacroOption_GLOBALCONTOUR,
           MacroOption_FLOODCUTOFF, Keyword, -1, -1, -1, true);
}

void OpenRangeDialog(int32_t Op) {
  // Stored before the launch because ApplyContourLevelRange passes it on as the action's operation
  // when OK is pressed.
  ContourRange.Op = Op;
  DlgLaunch(LevelLabel(0), R(0), FindDialogLauncher(RangeNumber), DialogMode_ModelessLocked);
}

// ---- The range dialog ----------------------------------------------------------------

void SetRangeSensitivity() {
  const int32_t mode = ContourRange.Mode;
  DlgSetSensitivity(R(NumLevelsLabel), mode != ContourRangeMode_Delta);
  DlgSetSensitivity(R(NumLevelsField), mode != ContourRangeMode_Delta);
  DlgSetSensitivity(R(DeltaLabel), mode == ContourRangeMode_Delta);
  DlgSetSensitivity(R(DeltaField), mode == ContourRangeMode_Delta);
  DlgSetSensitivity(R(ResetRangeButton), mode == ContourRangeMode_Count);
}

void ShowRangeMode() {
  DlgToggleSet(R(CountRadio), ContourRange.Mode == ContourRangeMode_Count);
  DlgToggleSet(R(DeltaRadio), ContourRange.Mode == ContourRangeMode_Delta);
  DlgToggleSet(R(ExponentialRadio), ContourRange.Mode == ContourRangeMode_Exponential);
  SetRangeSensitivity();
}

void ShowMinMax() {
  DlgTextFieldSetValue(R(MinField), &LevelSpec, ContourRange.MinLevel, LevelFormat);
  DlgTextFieldSetValue(R(MaxField), &LevelSpec, ContourRange.MaxLevel, LevelFormat);
}

// Places the levels inside the variable's range, with a gap at each end as wide as the step. For a
// range of 0 to 10 and 4 levels, d is 10 / 5 = 2, so the limits become 2 and 8 and the levels 2,
// 4, 6, 8. With one level or none both limits are the midpoint, here 5. The frame's levels are not
// touched until OK.
void ResetRange() {
  double vmin = 0.0, vmax = 0.0;
  ContourVarRange(&vmin, &vmax);
  const int32_t n = ContourRange.NumLevels;
  if (n <= 1) {
    ContourRange.MinLevel = ContourRange.MaxLevel = (vmin + vmax) * 0.5;
  } else {
    // The n levels of the count mode then fall at vmin + (i + 1) d.
    const double d = (vmax - vmin) / (n + 1);
    ContourRange.MinLevel = vmin + d;
    ContourRange.MaxLevel = ContourRange.MinLevel + (n - 1) * d;
  }
  ShowMinMax();
}

// CommittedMode is left as it was, which is what lets Cancel undo the choice. The radio buttons
// need no update here, as they are automatic ones and switch themselves.
void SetRangeMode(int32_t Mode) {
  ContourRange.Mode = Mode;
  SetRangeSensitivity();
}

void HandleLevelsEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    // The same listener is handed to DropFollowingDialog when the panel is dropped, so the two
    // places must name the same function.
    AddStateChangeListener(ContourLevelsStateListener);
    UpdateContourLevelsDialog(true, true);
    return;
  case DialogEvent_Close:
    DropContourLevelsDialog();
    return;
  case ResetLevelsEvent:
    ResetLevels();
    return;
  case NewLevelsEvent:
    OpenRangeDialog(ContourRangeOp_New);
    return;
  case AddLevelsEvent:
    OpenRangeDialog(ContourRangeOp_Add);
    return;
  case RemoveEvent:
    RemoveSelectedLevels();
    return;
  case AddLevelEvent:
    AddOneLevel();
    return;
  case CutoffToggleEvent:
    ToggleFloodCutoff();
    return;
  case CutoffMinEvent:
    SetCutoffLimit(CutoffMinField, MacroOption_RANGEMIN);
    return;
  case CutoffMaxEvent:
    SetCutoffLimit(CutoffMaxField, MacroOption_RANGEMAX);
    return;
  default: // the level field and the list take effect through the buttons
    return;
  }
}

void HandleRangeEvent(int32_t Event) {
  const InputSpec countSpec = NumLevelsSpec();
  switch (Event) {
  case DialogEvent_Init:
    UpdateContLevelRangeDialog();
    return;
  case DialogEvent_OK:
    // After a refusal the dialog stays open and is refilled from the frame's present levels, so
    // the numbers typed before are replaced.
    if (ApplyContourLevelRange())
      DlgDrop(R(0));
    else
      UpdateContLevelRangeDialog();
    return;
  case DialogEvent_Cancel:
    // Restoring the mode is enough: the limits, count and delta are read from the frame again when
    // the dialog next opens.
    ContourRange.Mode = ContourRange.CommittedMode;
    DlgDrop(R(0));
    return;
  case CountEvent:
    SetRangeMode(ContourRangeMode_Count);
    return;
  case DeltaModeEvent:
    SetRangeMode(ContourRangeMode_Delta);
    return;
  case ExponentialEvent:
    SetRangeMode(ContourRangeMode_Exponential);
    return;
  // The number goes straight into ContourRange, where ApplyContourLevelRange reads it. The
  // maximum, the count and the delta work the same way.
  case MinEvent:
    DlgTextFieldGetDouble(R(MinField), &ContourRange.MinLevel, &LevelSpec, true);
    return;
  case MaxEvent:
    DlgTextFieldGetDouble(R(MaxField), &ContourRange.MaxLevel, &LevelSpec, true);
    return;
  case NumLevelsEvent:
    DlgTextFieldGetShort(R(NumLevelsField), &ContourRange.NumLevels, &countSpec, true);
    return;
  case DeltaEvent:
    DlgTextFieldGetDouble(R(DeltaField), &ContourRange.Delta, &LevelSpec, true);
    return;
  case ResetRangeEvent:
    ResetRange();
    return;
  default:
    return;
  }
}

} // namespace

// ---- Dialog 75 --------------------------------------------------------------------------

void LaunchContourLevelsDialog() {
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), LevelLabel(0),
            FindDialogLauncher(LevelsNumber), DialogMode_Modeless);
}

void DropContourLevelsDialog() {
  DropFollowingDialog(LevelLabel(0), ContourLevelsStateListener);
}

// Force is for the first fill. ListReset also discards the text in the level field, scrolls
// nothing back and returns the range mode to the count mode; without it those are left alone and
// just the cutoff and the variable's range are refreshed.
void UpdateContourLevelsDialog(Boolean_t Force, Boolean_t ListReset) {
  if (!DialogToFill(LevelLabel(0), Force) || !CurFrame)
    return;
  if (Force || ListReset) {
    DlgClearText(LevelLabel(LevelField));
    FillContourLevelList(false, 0.0);
    ContourRange.Mode = ContourRange.CommittedMode = ContourRangeMode_Count;
  }
  ShowFloodCutoff();
  ShowVarRange();
}

void FillContourLevelList(Boolean_t Position, double Value) {
  const ControlId_t list = LevelLabel(LevelList);
  // Drawing is held back while the lines are rebuilt. It has to be switched on again at the end,
  // so an early return added between the two calls would leave the panel frozen.
  DlgSetRedraw(LevelLabel(0), false);
  DlgListDeleteAllItems(list);
  const int32_t count = LevelCount();
  for (int32_t i = 0; i < count; i++) {
    char line[64];
    // Line numbers start at 1 while the levels are indexed from 0, so line i of the list box
    // always stands for Levels()[i].
    std::snprintf(line, sizeof line, "%3d  :  %s", int(i + 1),
                  os::FormatOrRoundTripText("%g", Levels()[i]).c_str());
    DlgListAppendItem(list, line);
  }
  if (Position && count > 0) {
    int32_t i = 0;
    while (i < count - 1 && !(Levels()[i] > Value))
      i++;
    const int32_t most = count - DlgListGetVisibleCount(list);
    DlgListSetTopIndex(list, std::max(0, std::min(i - 1, most)));
  }
  DlgSetRedraw(LevelLabel(0), true);
}

// For levels 1, 2, 5 and index 1 the gaps are 3 and 1, so the margin is 0.01. At an end of the
// list, or beside a duplicate, the one positive gap is used. With no positive gap the margin is a
// hundredth of the level's own size, 0.04 for a lone level 4, and 0.01 for a level of zero, where
// that would come to nothing.
double ContourLevelDeleteMargin(const double *V, int32_t Index, int32_t LastIndex) {
  const double up = Index < LastIndex ? V[Index + 1] - V[Index] : 0.0;
  const double down = Index > 0 ? V[Index] - V[Index - 1] : 0.0;
  if (up > 0.0 && down > 0.0)
    return 0.01 * std::min(up, down);
  if (up > 0.0 || down > 0.0)
    return 0.01 * (up + down);
  return V[Index] == 0.0 ? 0.01 : 0.01 * std::fabs(V[Index]);
}

// The range runs slightly past both end levels but stops well short of the neighbours that stay.
// With levels 0, 10, 20, 30 and the run 1 to 2 it is 9.9 to 20.1. A run touching an end of the
// list has no outer neighbour, so its margin comes from ContourLevelDeleteMargin. V must hold
// LastIndex + 1 values.
void DeleteContourLevelRun(int32_t First, int32_t Last, int32_t LastIndex, const double *V) {
  double low = 0.0, high = 0.0;
  if (First == Last) {
    const double m = ContourLevelDeleteMargin(V, First, LastIndex);
    low = V[First] - m;
    high = V[First] + m;
  } else {
    low = First == 0 ? V[0] - ContourLevelDeleteMargin(V, 0, LastIndex)
                     : V[First] - 0.01 * (V[First] - V[First - 1]);
    high = Last == LastIndex ? V[Last] + ContourLevelDeleteMargin(V, Last, LastIndex)
                             : V[Last] + 0.01 * (V[Last + 1] - V[Last]);
  }
  Action_ContourLevel(ContourLevel_DeleteRange, low, high, 0, nullptr, true);
}

void ContourLevelsDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  HandleLevelsEvent(Event);
}

void ContourLevelsStateListener(StateChange_e Code, ArbParam_t Detail) {
  // The panel needs a frame that is neither XY nor Sketch and has a valid contour variable. This
  // is tested before the code is looked at, so such a change of frame closes the panel whatever
  // was reported.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode == Frame_XY ||
      CurFrame->FrameMode == Frame_Sketch || !VerifyContourVariable(false)) {
    DropContourLevelsDialog();
    return;
  }
  if (IsDataStructureChange(Code) || Code == StateChange_ContourLevels ||
      Code == StateChange_ContourVarChanged) {
    UpdateContourLevelsDialog(false, true);
    return;
  }
  switch (Code) {
  case StateChange_Style:
    // For a style change Detail is the keyword that changed. A new frame mode or set of active
    // zones resets the list; other style changes keep a half-typed level and the scroll position.
    UpdateContourLevelsDialog(false, Detail == MacroOption_FRAMEMODE ||
                                         Detail == MacroOption_ACTIVEFIELDZONES);
    return;
  default:
    UpdateContourLevelsDialog(false, false);
  }
}

// ---- Dialog 76 --------------------------------------------------------------------------

void UpdateContLevelRangeDialog() {
  if (!DlgExists(R(0)) || !CurFrame)
    return;
  const int32_t n = LevelCount();
  ContourRange.NumLevels = static_cast<int16_t>(n);
  // Fewer than two levels have no step, so the mode falls back to the count mode and the division
  // by n - 1 below is avoided.
  if (n <= 1) {
    ContourRange.Delta = 0.0;
    ContourRange.MinLevel = ContourRange.MaxLevel = n == 1 ? Levels()[0] : 0.0;
    ContourRange.Mode = ContourRangeMode_Count;
  } else {
    ContourRange.MinLevel = Levels()[0];
    ContourRange.MaxLevel = Levels()[n - 1];
    const double span = ContourRange.MaxLevel - ContourRange.MinLevel;
    ContourRange.Delta = span == 0.0 ? 0.0 : std::fabs(span / (n - 1));
  }
  ShowRangeMode();
  if (n <= 0) {
    DlgClearText(R(MinField));
    DlgClearText(R(MaxField));
  } else {
    ShowMinMax();
  }
  if (n < 2)
    DlgClearText(R(DeltaField));
  else
    DlgTextFieldSetValue(R(DeltaField), &LevelSpec, ContourRange.Delta, LevelFormat);
  const InputSpec countSpec = NumLevelsSpec();
  DlgTextFieldSetValue(R(NumLevelsField), &countSpec, ContourRange.NumLevels, nullptr);
}

// Builds the levels for the chosen mode first and passes them on as one action, so a series that
// cannot be built leaves the frame untouched.
Boolean_t ApplyContourLevelRange() {
  ContourRangeState_s &r = ContourRange;
  if (r.NumLevels == 1)
    r.MaxLevel = r.MinLevel;
  std::vector<double> levels;
  Boolean_t made = false;
  if (r.Mode == ContourRangeMode_Delta)
    made = LevelsFromMinMaxDelta(r.MinLevel, r.MaxLevel, r.Delta, &levels);
  else if (r.Mode == ContourRangeMode_Exponential)
    made = LevelsFromMinMaxCountLog(r.MinLevel, r.MaxLevel, r.NumLevels, &levels);
  else
    made = LevelsFromMinMaxCount(r.MinLevel, r.MaxLevel, r.NumLevels, &levels);
  // Stays false when no series was made. In that case no action runs and no error is reported
  // here; the message below is for an action that failed.
  Boolean_t ok = false;
  if (made) {
    ok = Action_ContourLevel(r.Op, 0.0, 0.0, static_cast<int32_t>(levels.size()), levels.data(),
                             true);
    if (!ok)
      ReportError("Could not modify contour level range");
  }
  FillContourLevelList(false, 0.0);
  // Success makes the mode the one Cancel goes back to; a refusal returns to the last accepted
  // mode.
  if (ok)
    r.CommittedMode = r.Mode;
  else
    r.Mode = r.CommittedMode;
  return ok;
}

void ContLevelRangeDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  HandleRangeEvent(Event);
}

// ---- Templates and installation -----------------------------------------------------

void AddContourLevelsResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD Button = win::BS_OWNERDRAW | win::WS_TABSTOP;
  constexpr win::DWORD Edit = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
  constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
  win::DialogTemplate t = stylepanel::Panel("Contour Levels", 236, 214);
  // Order matters here: it sets the tab order, and the mnemonic of a static label moves the focus
  // to the next control that can take it. A label therefore has to stay directly before its list
  // or field.
  t.Items = {DialogItem(2151, "Static", "&Levels", 0, 6, 4, 100, 9),
             DialogItem(LevelList, "ListBox", "",
                        win::LBS_NOTIFY | win::LBS_EXTENDEDSEL | win::WS_VSCROLL | win::WS_BORDER |
                            win::WS_TABSTOP,
                        6, 14, 110, 112),
             DialogItem(RemoveButton, "Button", "&Remove Selected Levels", Button, 6, 130, 110, 14),
             DialogItem(AddLevelButton, "Button", "<< &Add Level", Button, 124, 14, 106, 14),
             DialogItem(2154, "Static", "Le&vel To Add", 0, 124, 34, 106, 9),
             DialogItem(LevelField, "Edit", "", Edit, 124, 44, 106, 12),
             DialogItem(ResetLevelsButton, "Button", "Reset Levels", Button, 124, 64, 106, 14),
             DialogItem(NewLevelsButton, "Button", "New Levels...", Button, 124, 82, 106, 14),
             DialogItem(AddLevelsButton, "Button", "Add Levels...", Button, 124, 100, 106, 14),
             DialogItem(2157, "Static", "Var Min:", 0, 124, 120, 40, 9),
             DialogItem(VarMinLabel, "Static", "", 0, 166, 120, 64, 9),
             DialogItem(2160, "Static", "Var Max:", 0, 124, 132, 40, 9),
             DialogItem(VarMaxLabel, "Static", "", 0, 166, 132, 64, 9),
             DialogItem(CutoffToggle, "Button", "Use &Flood Cutoff",
                        win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 6, 152, 110, 10),
             DialogItem(CutoffMinLabel, "Static", "Mi&n", 0, 6, 168, 20, 9),
             DialogItem(CutoffMinField, "Edit", "", Edit, 28, 166, 86, 12),
             DialogItem(CutoffMaxLabel, "Static", "Ma&x", 0, 124, 168, 20, 9),
             DialogItem(CutoffMaxField, "Edit", "", Edit, 146, 166, 84, 12),
             DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 56,
                        192, 58, 14),
             DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP,
                        122, 192, 58, 14)};
  // Templates are keyed by resource number, which is separate from the dialog number 75 used for
  // control ids and launchers.
  Table->Dialogs[2147] = t;

  win::DialogTemplate r = stylepanel::Panel("Enter Contour Level Range", 220, 170);
  // WS_GROUP on the first radio button starts the group within which the automatic buttons clear
  // one another, so the three must stay together with that one first.
  r.Items = {
      DialogItem(CountRadio, "Button", "Min, Max, and &Number of Levels", Radio | win::WS_GROUP, 6,
                 6, 200, 10),
      DialogItem(DeltaRadio, "Button", "Min, Max, and &Delta", Radio, 6, 18, 200, 10),
      DialogItem(ExponentialRadio, "Button", "&Exponential Distribution", Radio, 6, 30, 200, 10),
      DialogItem(2173, "Static", "&Minimum Level", win::SS_RIGHT, 6, 50, 90, 9),
      DialogItem(MinField, "Edit", "", Edit, 100, 48, 110, 12),
      DialogItem(2175, "Static", "Ma&ximum Level", win::SS_RIGHT, 6, 66, 90, 9),
      DialogItem(MaxField, "Edit", "", Edit, 100, 64, 110, 12),
      DialogItem(NumLevelsLabel, "Static", "Number of &Levels", win::SS_RIGHT, 6, 82, 90, 9),
      DialogItem(NumLevelsField, "Edit", "", Edit, 100, 80, 110, 12),
      DialogItem(DeltaLabel, "Static", "Del&ta", win::SS_RIGHT, 6, 98, 90, 9),
      DialogItem(DeltaField, "Edit", "", Edit, 100, 96, 110, 12),
      DialogItem(ResetRangeButton, "Button", "Reset Range", Button, 100, 116, 110, 14),
      DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 6, 148, 64,
                 14),
      DialogItem(win::IDCANCEL, "Button", "Cancel", win::BS_PUSHBUTTON | win::WS_TABSTOP, 78, 148,
                 64, 14),
      DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP, 150,
                 148, 64, 14)};
  Table->Dialogs[2169] = r;
}

void InstallContourLevelsDialogs() {
  AddEngineResourceAdder(AddContourLevelsResources);
  RegisterDialogLauncher(LevelsNumber, LaunchPatternDialog<CQZContourLevelsDialog>);
  RegisterDialogLauncher(RangeNumber, LaunchPatternDialog<CQZContLevelRangeDialog>);
}

void ResetContourLevelsDialogs() {
  // Assigning a fresh value returns each field to the default given in the struct, so a field
  // added there is reset as well.
  ContourRange = ContourRangeState_s();
}
