// "3D Axis Limits" (37), which collects the four aspect-ratio values in a
// working copy and applies them on OK, and "3D Orientation Axis" (38),
// whose every change applies at once to the current 3D frame.
#include "engine/dialogs/axis/AxisEditInternal.h"

#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"

#include <algorithm>
#include <array>
#include <utility>

using win::DialogItem;

namespace {

// Each dialog class turns control notifications into event numbers and hands them to its one
// callback, which reads the fields and calls SetValue. The limits dialog carries state between
// events in Working and in the maxima of the two reset specs. The orientation dialog takes its
// values from the frame at each event, and a state listener refills it or drops it when the frame
// changes. InstallThreeDAxisDialogs adds the templates and launchers, and ResetThreeDAxisDialogs
// drops both windows.
constexpr int32_t LimitsNumber = 37, FrameAxisNumber = 38;

ControlId_t L(int Control) {
  return MakeControlId(LimitsNumber, 0, static_cast<uint32_t>(Control));
}
ControlId_t F(int Control) {
  return MakeControlId(FrameAxisNumber, 0, static_cast<uint32_t>(Control));
}

// ---- 3D Axis Limits -----------------------------------------------------------------------

struct Limits_s {
  // Data values belong to the frame's AspectRatio pair, Axes values to its BoxAspectRatio pair.
  // Each reset is kept no greater than its limit. InitAxisLimits replaces these defaults each time
  // it runs.
  double DataLimit = 10, DataReset = 2, AxesLimit = 10, AxesReset = 2;
} Working;

// The minimum of 1 matches that of the reset specs, so a reset's range from 1 to its limit is
// never empty.
InputSpec LimitSpec{InputKind_Double, 1, 1e30, 1, nullptr};
// The reset fields' maxima follow the working limits.
InputSpec DataResetSpec{InputKind_Double, 1, 10, 1, nullptr};
InputSpec AxesResetSpec{InputKind_Double, 1, 10, 1, nullptr};

void ShowLimit(int Field, double Value) {
  DlgTextFieldSetValue(L(Field), &LimitSpec, Value, "%.12lG");
}

// Needs a current frame; the callback checks for one first.
void InitAxisLimits() {
  const ThreeDAxis_s &axes = CurFrame->ThreeDAxis;
  Working.DataLimit = axes.AspectRatioLimit;
  Working.AxesLimit = axes.BoxAspectRatioLimit;
  DataResetSpec.Max = Working.DataLimit;
  AxesResetSpec.Max = Working.AxesLimit;
  // A frame may hold a reset above its limit. With a limit of 25 and a reset of 30 the field shows
  // 25, and the frame keeps 30 until OK.
  Working.DataReset = std::min(axes.AspectRatioReset, Working.DataLimit);
  Working.AxesReset = std::min(axes.BoxAspectRatioReset, Working.AxesLimit);
  ShowLimit(1351, Working.DataLimit);
  ShowLimit(1353, Working.DataReset);
  ShowLimit(1356, Working.AxesLimit);
  ShowLimit(1358, Working.AxesReset);
}

// A new limit bounds its reset at once.
void ReadLimit(int Field, double *Limit, InputSpec *ResetSpec, int ResetField, double *Reset) {
  DlgTextFieldGetDouble(L(Field), Limit, &LimitSpec, true);
  // The maximum must follow the limit, as the next entry in the reset field is checked against it.
  ResetSpec->Max = *Limit;
  // When the limit drops from 25 to 12, a reset of 25 becomes 12 and its field is rewritten; a
  // reset of 8 stays as it is.
  if (*Reset > *Limit) {
    *Reset = *Limit;
    ShowLimit(ResetField, *Reset);
  }
}

// SetValue reads each number from its field, not from Working, so the fields must still exist and
// show the adjusted resets. Each limit is sent before its own reset.
void ApplyAxisLimitsDialog() {
  static constexpr std::array<std::pair<int, int32_t>, 4> Values = {
      {{1351, MacroOption_ASPECTRATIOLIMIT},
       {1353, MacroOption_ASPECTRATIORESET},
       {1356, MacroOption_BOXASPECTRATIOLIMIT},
       {1358, MacroOption_BOXASPECTRATIORESET}}};
  for (const auto &[field, keyword] : Values)
    SetValue(L(field), 0, 0, AssignOp_Equals, MacroOption_THREEDAXIS, keyword, -1, -1, -1, -1,
             true);
}

void AxisLimitsDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case DialogEvent_Init:
    // With no window or no frame there is nothing to load, so the fields stay unfilled.
    if (DlgIdIsValid(L(0)) && CurFrame)
      InitAxisLimits();
    return;
  case 16400:
    ReadLimit(1351, &Working.DataLimit, &DataResetSpec, 1353, &Working.DataReset);
    return;
  case 16402:
    // Checked against the working limit: with a limit of 12, an entry of 15 is refused as outside
    // 1 to 12.
    DlgTextFieldGetDouble(L(1353), &Working.DataReset, &DataResetSpec, true);
    return;
  case 16404:
    ReadLimit(1356, &Working.AxesLimit, &AxesResetSpec, 1358, &Working.AxesReset);
    return;
  case 16406:
    DlgTextFieldGetDouble(L(1358), &Working.AxesReset, &AxesResetSpec, true);
    return;
  case DialogEvent_OK:
    // Must come before the drop, because the values are taken from the window's fields.
    ApplyAxisLimitsDialog();
    DlgDrop(L(0));
    return;
  case DialogEvent_Cancel:
    // Typed limits have moved the reset maxima, so they go back to the frame's limits. Working
    // needs no such step, as the next Init reloads it.
    if (CurFrame) {
      DataResetSpec.Max = CurFrame->ThreeDAxis.AspectRatioLimit;
      AxesResetSpec.Max = CurFrame->ThreeDAxis.BoxAspectRatioLimit;
    }
    DlgDrop(L(0));
    return;
  default:
    return;
  }
}

// ---- 3D Orientation Axis --------------------------------------------------------------------

constexpr const char *Colors[] = {
    "Black",    "Red",      "Green",    "Blue",     "Cyan",     "Yellow",   "Purple",   "White",
    "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5", "Custom 6", "Custom 7", "Custom 8"};
// The lower bound is just above zero, so a thickness of 0 is out of range. Values are fractions
// shown as percent.
const InputSpec ThicknessSpec{InputKind_Double, 0.000001, 1, 100, nullptr};

// Sends a value with no control behind it, for the toggle and the colour list;
// SetFrameAxisFromField instead names the field whose text SetValue is to read.
SetValueReturnCode_e SetFrameAxisValue(ArbParam_t Value, int32_t Sub) {
  return SetValue(0, 0, Value, AssignOp_Equals, MacroOption_THREEDAXIS, MacroOption_FRAMEAXIS, Sub,
                  -1, -1, -1, true);
}

SetValueReturnCode_e SetFrameAxisFromField(int Field, int32_t Sub, int32_t Sub2) {
  return SetValue(F(Field), 0, 0, AssignOp_Equals, MacroOption_THREEDAXIS, MacroOption_FRAMEAXIS,
                  Sub, Sub2, -1, -1, true);
}

// The Show toggle, 1363, is left out of the list, since greying it would leave no way to turn the
// axis back on here.
void SetFrameAxisSensitivity(Boolean_t Show) {
  for (int c : {1364, 1365, 1382, 1383, 1384, 1385, 1386, 1392, 1393, 1394, 1395, 1396})
    DlgSetSensitivity(F(c), Show);
}

// Force skips the test that the dialog is up, which the first fill needs; refreshes from the
// listener do nothing unless it is up.
void UpdateFrameAxisDialog(Boolean_t Force) {
  if (!DlgIdIsValid(F(0)) || (!Force && !DlgIsUp(F(0))) || !CurFrame)
    return;
  const auto &axis = CurFrame->ThreeDAxis.FrameAxis;
  FillList(F(1365), Colors, 16);
  DlgOptionMenuSet(F(1365), ColorToColorMenuItem(axis.Color));
  DlgToggleSet(F(1363), axis.Show);
  DlgTextFieldSetValue(F(1383), &PercentSpec(), axis.Size, nullptr);
  DlgTextFieldSetValue(F(1386), &ThicknessSpec, axis.LineThickness, nullptr);
  DlgTextFieldSetValue(F(1394), &PercentSpec(), axis.XYPos.X, nullptr);
  DlgTextFieldSetValue(F(1396), &PercentSpec(), axis.XYPos.Y, nullptr);
  SetFrameAxisSensitivity(axis.Show);
}

// Declared early because the listener calls it and its body in turn names the listener.
void DropFrameAxisDialog();

void FrameAxisDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  // The dialog makes sense only for a 3D frame, so quitting, losing the frame or changing its mode
  // closes it.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode != Frame_ThreeD) {
    DropFrameAxisDialog();
    return;
  }
  // Of the style changes, only those to the frame mode or the active zones cause a refill; the
  // others pass unnoticed.
  if (IsDataStructureChange(Code) || Code == StateChange_PickedObjectsEdited ||
      (Code == StateChange_Style &&
       (Detail == MacroOption_FRAMEMODE || Detail == MacroOption_ACTIVEFIELDZONES)))
    UpdateFrameAxisDialog(false);
}

void DropFrameAxisDialog() {
  // The listener goes first, so no later state change reaches a dropped dialog through it.
  RemoveStateChangeListener(FrameAxisDialogStateListener);
  DlgDrop(F(0));
}

void FrameAxisDialogCallback(int32_t Event) {
  // Start and close events end here. The start fill passes true because the window may not be up
  // yet.
  if (HandleStartOrClose(
          Event, FrameAxisDialogStateListener, [] { UpdateFrameAxisDialog(true); },
          DropFrameAxisDialog))
    return;
  if (!CurFrame)
    return;
  // Every event works on a copy taken from the frame as it starts.
  auto working = CurFrame->ThreeDAxis.FrameAxis;
  if (Event == 16300) {
    SetFrameAxisValue(!working.Show, MacroOption_SHOW);
    // Uses the copy, which still holds the old state after the line above has changed the frame.
    // Reading the frame again would negate the new state and grey the wrong way.
    SetFrameAxisSensitivity(!working.Show);
  } else if (Event >= 16350 && Event < 16366) {
    SetFrameAxisValue(ColorMenuItemToColor(Event - 16350), MacroOption_COLOR);
  } else if (Event == 16318) {
    SetFrameAxisFromField(1383, MacroOption_SIZE, -1);
  } else if (Event == 16319 || Event == 16320) {
    // One click is 0.01, or one percent. The shift changes the field's text, and the next call
    // commits that text as if typed. From 99.5 percent, two clicks up end at 100, the top of the
    // range.
    DlgShiftValue(F(1383), &PercentSpec(), Event == 16319 ? 0.01 : -0.01, &working.Size);
    SetFrameAxisFromField(1383, MacroOption_SIZE, -1);
  } else if (Event == 16338) {
    SetFrameAxisFromField(1386, MacroOption_LINETHICKNESS, -1);
  } else if (Event == 16339) {
    DlgOptionMenuSetSizeNames(F(1386), 0);
  } else if (Event >= 16340 && Event < 16345) {
    // The preset goes through the field as well: entry 3, a stored 0.008, shows as 0.8 and is then
    // committed from there.
    DlgTextFieldSetValue(F(1386), &ThicknessSpec,
                         GetPresetSize(GlobalStyle.BasicSize.LineThicknesses, Event - 16340),
                         nullptr);
    SetFrameAxisFromField(1386, MacroOption_LINETHICKNESS, -1);
  } else if (Event == 16305 || Event == 16310) {
    SetFrameAxisFromField(Event == 16305 ? 1394 : 1396, MacroOption_XYPOS,
                          Event == 16305 ? MacroOption_X : MacroOption_Y);
  }
}

// ---- Window classes and templates --------------------------------------------------------

constexpr win::DWORD Check = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
constexpr win::DWORD Field = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
constexpr win::DWORD DropList = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
// Unlike DropList, this style has an edit part, so a thickness can be typed as well as picked.
constexpr win::DWORD EditCombo = win::CBS_DROPDOWN | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;

// The text sits two units lower than Y, which lines it up with a field given the same Y.
win::DialogItemTemplate Label(int Id, const char *Text, int X, int Y, int W) {
  return DialogItem(Id, "Static", Text, 0, X, Y + 2, W, 9);
}

win::DialogTemplate Box(const char *Caption, int Cx, int Cy,
                        std::vector<win::DialogItemTemplate> Items) {
  win::DialogTemplate t = PopupDialogFrame(Caption, Cx, Cy);
  t.Items = std::move(Items);
  return t;
}

// The control numbers here must match those used by the callbacks, event lists and classes. Each
// label stands just before its control because Windows passes a label's mnemonic on to the next
// control that can take focus.
void AddThreeDAxisResources(win::ResourceTable *Table) {
  Table->Dialogs[1348] =
      Box("3D Axis Limits", 196, 116,
          {DialogItem(1349, "Button", "Data", win::BS_GROUPBOX, 6, 4, 184, 40),
           Label(1350, "Aspect Ratio &Limit", 12, 14, 80),
           DialogItem(1351, "Edit", "", Field, 100, 14, 80, 12),
           Label(1352, "Aspect Ratio &Reset", 12, 28, 80),
           DialogItem(1353, "Edit", "", Field, 100, 28, 80, 12),
           DialogItem(1354, "Button", "Axes", win::BS_GROUPBOX, 6, 48, 184, 40),
           Label(1355, "&Aspect Ratio L&imit", 12, 58, 80),
           DialogItem(1356, "Edit", "", Field, 100, 58, 80, 12),
           Label(1357, "Aspect Ratio R&eset", 12, 72, 80),
           DialogItem(1358, "Edit", "", Field, 100, 72, 80, 12),
           DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 6, 96, 56,
                      14),
           DialogItem(win::IDCANCEL, "Button", "Cancel", Push, 70, 96, 56, 14),
           DialogItem(HelpButtonControl, "Button", "Help", Push, 134, 96, 56, 14)});
  // The heights of the two combo boxes, 120 and 80, include the dropped list, not just the closed
  // box.
  Table->Dialogs[1362] =
      Box("3D Orientation Axis", 190, 130,
          {DialogItem(1363, "Button", "&Show 3D Orientation Axis", Check, 6, 6, 120, 10),
           Label(1364, "&Color", 6, 22, 50),
           DialogItem(1365, "ComboBox", "", DropList, 62, 22, 70, 120),
           Label(1382, "Si&ze (%)", 6, 38, 50), DialogItem(1383, "Edit", "", Field, 62, 38, 44, 12),
           DialogItem(1384, "CQZSpinner", "", 0, 107, 38, 9, 12),
           Label(1385, "&Thickness (%)", 6, 54, 54),
           DialogItem(1386, "ComboBox", "", EditCombo, 62, 54, 54, 80),
           Label(1392, "Position (%)", 6, 72, 60), Label(1393, "&X", 12, 86, 10),
           DialogItem(1394, "Edit", "", Field, 24, 86, 44, 12), Label(1395, "&Y", 76, 86, 10),
           DialogItem(1396, "Edit", "", Field, 88, 86, 44, 12),
           DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 62,
                      110, 58, 14),
           DialogItem(HelpButtonControl, "Button", "Help", Push, 126, 110, 58, 14)});
}

std::vector<ControlEvent_s> LimitsEvents() {
  using E = ControlEvent_s;
  return {{1351, E::Commit, 16400},
          {1353, E::Commit, 16402},
          {1356, E::Commit, 16404},
          {1358, E::Commit, 16406}};
}

// A List entry gives a base to which the position is added, so 16 colours arrive as 16350 to
// 16365. The thickness list and the spinner are missing because the class sends their events
// itself.
std::vector<ControlEvent_s> FrameAxisEvents() {
  using E = ControlEvent_s;
  return {{1363, E::Clicked, 16300}, {1365, E::List, 16350},   {1383, E::Commit, 16318},
          {1386, E::Commit, 16338},  {1394, E::Commit, 16305}, {1396, E::Commit, 16310}};
}

class CQZAxisLimitsDialog : public CQZPatternDialog {
public:
  explicit CQZAxisLimitsDialog(DialogStart_s Start)
      : CQZPatternDialog(LimitsNumber, Start, AxisLimitsDialogCallback, LimitsEvents()) {}

protected:
  // The numbers must be as many as the edits in m_fields, which are attached to them in order.
  Boolean_t SubclassControls() override {
    constexpr int Fields[4] = {1351, 1353, 1356, 1358};
    return SubclassEach(m_fields, Fields, m_hWnd);
  }

private:
  std::array<CQZEdit, 4> m_fields;
};

class CQZFrameAxisDialog : public CQZPatternDialog {
public:
  explicit CQZFrameAxisDialog(DialogStart_s Start)
      : CQZPatternDialog(FrameAxisNumber, Start, FrameAxisDialogCallback, FrameAxisEvents()) {}

protected:
  Boolean_t SubclassControls() override {
    // The thickness control, 1386, is a combo box, so it gets its own wrapper and not one of these
    // edits.
    constexpr int Fields[3] = {1383, 1394, 1396};
    if (!SubclassEach(m_fields, Fields, m_hWnd) || !m_thickness.SubclassDlgItem(1386, m_hWnd))
      return false;
    // The spinner is tied to the size field, 1383, which its clicks change.
    return m_spinner.SubclassDlgItem(1384, m_hWnd, 1383);
  }
  // The thickness box's presets get their names as its list opens.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The relay is tried first: 16339 reports the list opening, and 16340 is the base for its
    // picks. What it does not claim goes to the base class, including the commit of a typed
    // thickness.
    return RelaySizeCombo(m_hWnd, WParam, 1386, 16339, 16340, FrameAxisDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // The message carries the spinner's control number in WParam, so a message from any other
    // control goes on to the base class.
    if ((Message == SpinnerUpMessage || Message == SpinnerDownMessage) && WParam == 1384) {
      FrameAxisDialogCallback(Message == SpinnerUpMessage ? 16319 : 16320);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  std::array<CQZEdit, 3> m_fields;
  CQZCombo m_thickness;
  CQZSpinner m_spinner;
};

} // namespace

// Must run before either dialog can be launched by its number.
void InstallThreeDAxisDialogs() {
  AddEngineResourceAdder(AddThreeDAxisResources);
  RegisterDialogLauncher(LimitsNumber, LaunchPatternDialog<CQZAxisLimitsDialog>);
  RegisterDialogLauncher(FrameAxisNumber, LaunchPatternDialog<CQZFrameAxisDialog>);
}

void ResetThreeDAxisDialogs() {
  // Goes through the function that also removes the state listener; the limits dialog has no
  // listener, so a plain drop is enough.
  DropFrameAxisDialog();
  DlgDrop(L(0));
}
