// The Edit Current Frame and Order Frames panels: window classes,
// controllers, listeners and templates. Every change goes through SetValue
// or the frame-control action, which record it.
#include "engine/dialogs/style/FrameDialogs.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PickList.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "engine/workarea/WorkAreaDrawing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {
namespace framedlg {

// Runs two panels, one editing the place, border, colors and name of the current frame, the other
// listing the frames so one can be popped or pushed. In the first, events become SetValue calls,
// and a new side or size passes through ApplyFrameLayout, which also erases and redraws. The
// second rebuilds its list in FillOrderFramesList, and ReadSelectedFrame records the chosen line
// in a shared state that PopOrPush later acts on. Each panel adds a state listener when it opens,
// refills from it, and removes it when it is dropped.
constexpr int32_t OrderNumber = 70;
constexpr int32_t EditNumber = 71;

// Edit Current Frame controls and events.
constexpr int LeftField = 1936, TopField = 1938, WidthField = 1940, HeightField = 1942;
constexpr int BorderCheck = 1943, HeaderCheck = 1944, BackgroundCheck = 1945;
constexpr int ThicknessLabel = 1946, ThicknessField = 1947;
constexpr int HeaderColorCombo = 1948, HeaderColorLabel = 1949;
constexpr int BackColorCombo = 1966, BackColorLabel = 1967, NameField = 1985;
// The two color events are bases for 17 menu entries each: 23030 to 23046 for the header and 23060
// to 23076 for the background. Other events must stay outside these ranges.
constexpr int32_t BorderEvent = 23002, ThicknessEvent = 23003, HeaderEvent = 23004,
                  BackgroundEvent = 23006, LeftEvent = 23010, WidthEvent = 23012, TopEvent = 23014,
                  HeightEvent = 23016, NameEvent = 23018, HeaderColorEvent = 23030,
                  BackColorEvent = 23060;

// Order Frames controls and events.
constexpr int ListByCombo = 1923, FrameList = 1927, PopButton = 1928, PushButton = 1929;
// ByNameEvent is a base as well: 23100 lists by name and 23101 by draw order, so 23101 must stay
// unused.
constexpr int32_t ByNameEvent = 23100, SelectEvent = 23120, DoubleClickEvent = 23122,
                  PopEvent = 23124, PushEvent = 23126;

ControlId_t E(int Id) {
  return MakeControlId(EditNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t O(int Id) {
  return MakeControlId(OrderNumber, 0, static_cast<uint32_t>(Id));
}

// The border thickness: the same record as a text box's line thickness.
const InputSpec ThicknessSpec = {InputKind_Double, 1e-06, 1.0, 100.0, FrameYSuffixToPercent};

// The ruler-unit records. Their limits stay in inches and the ruler factor
// is the scale, so it applies once: a frame may be 0.1 to 500 inches wide
// in any unit.
InputSpec PositionSpec = {InputKind_Double, -FramePositionLimit, FramePositionLimit, 1.0, nullptr};
// Not constant, because UpdateEditFrameSizeFields writes the ruler factor into Scale. With a
// factor of 2.54, a width of 2 inches shows as 5.08. ReadFrameSide uses the same record, so an
// entry is read in the units in which it was shown.
InputSpec SizeSpec = {InputKind_Double, LeastFrameSize, GreatestFrameSize, 1.0, nullptr};

// ---- Edit Current Frame ---------------------------------------------------------

Boolean_t CurrentFrameIsPickedOrNone() {
  // False only when frames are picked and the current one is not among them. Picked objects of
  // other types do not count.
  bool anyFrame = false;
  for (int32_t i = 0; i < NumPickObjects; i++) {
    if (PickObjects[i].ObjectType != PickObject_Frame)
      continue;
    anyFrame = true;
    if (reinterpret_cast<const Frame_s *>(PickObjects[i].Object) == CurFrame)
      return true;
  }
  return !anyFrame;
}

// Callers pass either a control, with both values 0, to have its entry read, or Field 0 with the
// one value that the keyword takes.
void SetFrameLayoutValue(ControlId_t Field, double DValue, ArbParam_t IValue, int32_t Sub1,
                         int32_t Sub2 = -1) {
  SetValue(Field, DValue, IValue, AssignOp_Equals, MacroOption_FRAMELAYOUT, Sub1, Sub2, -1, -1, -1,
           true);
}

// The header depends on the border, so its color needs both flags. With the border off and
// ShowHeader still set, the header box, its color and the thickness are all disabled, while the
// stored ShowHeader is kept.
void SetLayoutSensitivity() {
  const FrameLayout_s &l = CurFrame->FrameLayout;
  DlgSetSensitivity(E(HeaderCheck), l.ShowBorder);
  DlgSetSensitivity(E(HeaderColorLabel), l.ShowBorder && l.ShowHeader);
  DlgSetSensitivity(E(HeaderColorCombo), l.ShowBorder && l.ShowHeader);
  DlgSetSensitivity(E(BackColorLabel), !l.IsTransparent);
  DlgSetSensitivity(E(BackColorCombo), !l.IsTransparent);
  DlgSetSensitivity(E(ThicknessLabel), l.ShowBorder);
  DlgSetSensitivity(E(ThicknessField), l.ShowBorder);
}

// The field's entry read into Place; FALSE when it did not change. A moved
// side carries the opposite side with it; a size is kept as it was typed.
Boolean_t ReadFrameSide(int32_t Event, FramePlace_s *Place) {
  // Only the field that sent the event is read; the other three members of Place keep what the
  // caller put there.
  switch (Event) {
  case LeftEvent:
    return DlgTextFieldGetDouble(E(LeftField), &Place->X, &PositionSpec, true) ==
           ValueEntry_Changed;
  case TopEvent:
    return DlgTextFieldGetDouble(E(TopField), &Place->Y, &PositionSpec, true) == ValueEntry_Changed;
  case WidthEvent:
    return DlgTextFieldGetDouble(E(WidthField), &Place->Width, &SizeSpec, true) ==
           ValueEntry_Changed;
  default: // HeightEvent
    return DlgTextFieldGetDouble(E(HeightField), &Place->Height, &SizeSpec, true) ==
           ValueEntry_Changed;
  }
}

void ChangeFrameSide(int32_t Event) {
  const Rect_s &r = CurFrame->FrameLayout.Position;
  // Y2 is the top side and Y1 the bottom, so the height is Y1 - Y2. With X1 1, X2 9, Y1 8 and Y2
  // 0.5, the place is 1, 0.5, 8, 7.5. Typing 3 as the left side changes only the first number, and
  // with the width still 8 the right side lands at 11.
  FramePlace_s place = {r.X1, r.Y2, r.X2 - r.X1, r.Y1 - r.Y2};
  const Boolean_t changed = ReadFrameSide(Event, &place);
  ApplyFrameLayout(place, changed);
}

void ToggleLayoutFlag(int32_t Keyword, Boolean_t Current) {
  SetFrameLayoutValue(0, 0.0, !Current, Keyword);
  SetLayoutSensitivity();
}

void HandleEditFrameEvent(int32_t Event) {
  FrameLayout_s &l = CurFrame->FrameLayout;
  switch (Event) {
  case LeftEvent:
  case TopEvent:
  case WidthEvent:
  case HeightEvent:
    ChangeFrameSide(Event);
    return;
  case BorderEvent:
    ToggleLayoutFlag(MacroOption_SHOWBORDER, l.ShowBorder);
    return;
  case HeaderEvent:
    ToggleLayoutFlag(MacroOption_SHOWHEADER, l.ShowHeader);
    return;
  // The box says Show Background but the stored flag is the opposite. Sending the inverse of
  // IsTransparent still flips the box's meaning correctly.
  case BackgroundEvent:
    ToggleLayoutFlag(MacroOption_ISTRANSPARENT, l.IsTransparent);
    return;
  case ThicknessEvent:
    SetFrameLayoutValue(E(ThicknessField), 0.0, 0, MacroOption_BORDERTHICKNESS);
    return;
  case NameEvent:
    SetValue(E(NameField), 0.0, 0, AssignOp_Equals, MacroOption_FRAMENAME, -1, -1, -1, -1, -1,
             true);
    return;
  default:
    break;
  }
  if (Event >= HeaderColorEvent && Event < HeaderColorEvent + 17)
    SetFrameLayoutValue(0, 0.0, ColorMenuItemToColor(Event - HeaderColorEvent),
                        MacroOption_HEADERCOLOR);
  else if (Event >= BackColorEvent && Event < BackColorEvent + 17)
    SetFrameLayoutValue(0, 0.0, ColorMenuItemToColor(Event - BackColorEvent),
                        MacroOption_BACKGROUNDCOLOR);
}

// ---- Order Frames ---------------------------------------------------------------

enum ListMode_e : int32_t { ListByName = 0, ListByDrawOrder = 1 };

// Lives in a static, so the list mode and the selection outlast the panel and are there when it
// opens again. Only ResetFrameDialogs puts back the defaults.
struct OrderState_s {
  ListMode_e Mode = ListByDrawOrder;
  // Stack indices, one per line; empty before the first fill.
  std::vector<int16_t> DisplayOrder;
  bool Filled = false;
  // Counts from 0 at the bottom of the stack. It goes stale when frames move, so each fill that
  // has frames to list reads it again.
  int16_t SelectedIndex = 0;
  // The selected frame's name, whatever its length, so Pop and Push by
  // name find it again.
  std::string SelectedName;
};

OrderState_s &Order() {
  static OrderState_s state;
  return state;
}

// An empty slot and a frame without a name both give an empty string, so callers never compare or
// copy a null pointer.
const char *FrameName(int16_t StackIndex) {
  const Frame_s *f = FrameStack[StackIndex];
  return f && f->Name ? f->Name : "";
}

// Compares by byte value, so capitals sort before small letters: "Zone" comes before "area". Equal
// names give false both ways, as the sort requires.
bool CompareFrameNames(int16_t A, int16_t B) {
  const unsigned char *a = reinterpret_cast<const unsigned char *>(FrameName(A));
  const unsigned char *b = reinterpret_cast<const unsigned char *>(FrameName(B));
  return std::strcmp(reinterpret_cast<const char *>(a), reinterpret_cast<const char *>(b)) < 0;
}

// The list's top line: the selected line in the middle where it can be.
void ScrollToSelected(int32_t Selected, int32_t Count) {
  const int32_t visible = DlgListGetVisibleCount(O(FrameList));
  if (visible <= 0 || visible >= Count)
    return;
  int32_t top = Selected - visible / 2;
  if (top < 1)
    top = 0;
  else if (top > Count - visible)
    top = Count - visible;
  DlgListSetTopIndex(O(FrameList), top);
}

// Pop or push the remembered frame: by name when the name is unique, else
// by its place on the stack (warned about while recording).
void PopOrPush(bool Pop) {
  // Works from the remembered selection, not from the list control. If no frame has the remembered
  // name any more, nothing happens. The stored index matters only when several frames share the
  // name.
  OrderState_s &s = Order();
  const int32_t count = CountFramesNamed(s.SelectedName.c_str());
  if (count == 0)
    return;
  if (count == 1) {
    Action_FrameControl(Pop ? FrameControl_PopByName : FrameControl_PushByName, 0,
                        s.SelectedName.c_str(), 0.0, 0.0);
    return;
  }
  if (MacroRecordingActive)
    ReportWarning(Pop ? "The frame you are popping is not uniquely named, therefore it must be "
                        "popped by it's relative order instead of by it's name."
                      : "The frame you are pushing is not uniquely named, therefore it must be "
                        "pushed by it's relative order instead of by it's name.");
  // The stored index counts from 0 and the action from 1, so index 2 is sent as 3.
  Action_FrameControl(Pop ? FrameControl_Pop : FrameControl_Push, s.SelectedIndex + 1, nullptr, 0.0,
                      0.0);
}

void HandleOrderFramesEvent(int32_t Event) {
  switch (Event) {
  case ByNameEvent:
  case ByNameEvent + 1:
    Order().Mode = ListMode_e(Event - ByNameEvent);
    FillOrderFramesList();
    return;
  case SelectEvent:
    ReadSelectedFrame();
    return;
  // Reads the line again before popping, because PopOrPush would otherwise act on whatever
  // selection was remembered last.
  case DoubleClickEvent:
    ReadSelectedFrame();
    PopOrPush(true);
    return;
  case PopEvent:
    PopOrPush(true);
    return;
  case PushEvent:
    PopOrPush(false);
    return;
  default:
    return;
  }
}

// ---- Window classes ---------------------------------------------------------------

class CQZEditFrameDialog : public CQZPatternDialog {
public:
  explicit CQZEditFrameDialog(DialogStart_s Start)
      : CQZPatternDialog(EditNumber, Start, EditFrameDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    constexpr int Fields[6] = {LeftField,   TopField,       WidthField,
                               HeightField, ThicknessField, NameField};
    if (!SubclassEach(m_fields, Fields, m_hWnd))
      return false;
    // Each combo takes its entries from the menu resource stored under its own control id in
    // AddFrameDialogResources.
    return FillComboFromMenuResource(GetDlgItem(HeaderColorCombo), HeaderColorCombo) &&
           FillComboFromMenuResource(GetDlgItem(BackColorCombo), BackColorCombo);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{LeftField, ControlEvent_s::Commit, LeftEvent},
            {TopField, ControlEvent_s::Commit, TopEvent},
            {WidthField, ControlEvent_s::Commit, WidthEvent},
            {HeightField, ControlEvent_s::Commit, HeightEvent},
            {ThicknessField, ControlEvent_s::Commit, ThicknessEvent},
            {NameField, ControlEvent_s::Commit, NameEvent},
            {BorderCheck, ControlEvent_s::Clicked, BorderEvent},
            {HeaderCheck, ControlEvent_s::Clicked, HeaderEvent},
            {BackgroundCheck, ControlEvent_s::Clicked, BackgroundEvent},
            {HeaderColorCombo, ControlEvent_s::List, HeaderColorEvent},
            {BackColorCombo, ControlEvent_s::List, BackColorEvent}};
  }
  std::array<CQZEdit, 6> m_fields;
};

class CQZOrderFramesDialog : public CQZPatternDialog {
public:
  explicit CQZOrderFramesDialog(DialogStart_s Start)
      : CQZPatternDialog(OrderNumber, Start, OrderFramesDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    return FillComboFromMenuResource(GetDlgItem(ListByCombo), ListByCombo);
  }
  // The list's selection change and double click.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The low word holds the control id and the high word the notification. Every notification of
    // the list ends here, including those that need no action; the base class handles the other
    // controls.
    if (win::LOWORD(WParam) == FrameList) {
      const win::UINT notification = win::HIWORD(WParam);
      if (notification == win::LBN_SELCHANGE)
        OrderFramesDialogCallback(SelectEvent);
      else if (notification == win::LBN_DBLCLK)
        OrderFramesDialogCallback(DoubleClickEvent);
      return true;
    }
    return CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{ListByCombo, ControlEvent_s::List, ByNameEvent},
            {PopButton, ControlEvent_s::Clicked, PopEvent},
            {PushButton, ControlEvent_s::Clicked, PushEvent}};
  }
};

// ---- Templates -------------------------------------------------------------------

win::DialogTemplate EditFrameTemplate() {
  using win::DialogItem;
  win::DialogTemplate t = stylepanel::Panel("Edit Current Frame", 250, 178);
  // In a Windows dialog the access key of a static label moves the focus to the next control that
  // accepts it, so each label must stand directly before its field. A combo box's height includes
  // its dropped list, hence 120 for a control that looks one line high.
  t.Items = {
      DialogItem(1933, "Button", "Position and Size", win::BS_GROUPBOX, 6, 4, 238, 48),
      DialogItem(1935, "Static", "&Left Side", 0, 12, 18, 40, 9),
      DialogItem(LeftField, "Edit", "", stylepanel::FieldStyle, 56, 16, 60, 12),
      DialogItem(1937, "Static", "&Top Side", 0, 126, 18, 44, 9),
      DialogItem(TopField, "Edit", "", stylepanel::FieldStyle, 176, 16, 60, 12),
      DialogItem(1939, "Static", "&Width", 0, 12, 34, 40, 9),
      DialogItem(WidthField, "Edit", "", stylepanel::FieldStyle, 56, 32, 60, 12),
      DialogItem(1941, "Static", "&Height", 0, 126, 34, 44, 9),
      DialogItem(HeightField, "Edit", "", stylepanel::FieldStyle, 176, 32, 60, 12),
      DialogItem(1950, "Button", "Border and Header", win::BS_GROUPBOX, 6, 56, 238, 46),
      DialogItem(BorderCheck, "Button", "Show &Border", stylepanel::CheckStyle, 12, 68, 70, 10),
      DialogItem(ThicknessLabel, "Static", "Thic&kness (%)", 0, 90, 69, 60, 9),
      DialogItem(ThicknessField, "Edit", "", stylepanel::FieldStyle, 176, 66, 60, 12),
      DialogItem(HeaderCheck, "Button", "Show H&eader", stylepanel::CheckStyle, 12, 86, 70, 10),
      DialogItem(HeaderColorLabel, "Static", "&Color", 0, 90, 87, 40, 9),
      DialogItem(HeaderColorCombo, "ComboBox", "", stylepanel::ListStyle, 176, 84, 60, 120),
      DialogItem(1951, "Button", "Background", win::BS_GROUPBOX, 6, 106, 238, 28),
      DialogItem(BackgroundCheck, "Button", "Show B&ackground", stylepanel::CheckStyle, 12, 118, 76,
                 10),
      DialogItem(BackColorLabel, "Static", "C&olor", 0, 90, 119, 40, 9),
      DialogItem(BackColorCombo, "ComboBox", "", stylepanel::ListStyle, 176, 116, 60, 120),
      DialogItem(1984, "Static", "Frame &Name", 0, 12, 142, 48, 9),
      DialogItem(NameField, "Edit", "", stylepanel::FieldStyle, 64, 140, 172, 12),
      DialogItem(win::IDOK, "Button", "Close", stylepanel::DefaultButtonStyle, 62, 158, 60, 14),
      DialogItem(HelpButtonControl, "Button", "Help", stylepanel::ButtonStyle, 128, 158, 60, 14)};
  return t;
}

win::DialogTemplate OrderFramesTemplate() {
  using win::DialogItem;
  win::DialogTemplate t = stylepanel::Panel("Order Frames", 180, 150);
  // LBS_NOTIFY makes the list box report selection changes and double clicks, which OnCommand
  // relies on. The list must not get a sorting style, because a line number is used directly as an
  // index into DisplayOrder.
  t.Items = {
      DialogItem(1924, "Static", "&List By", 0, 6, 8, 34, 9),
      DialogItem(ListByCombo, "ComboBox", "", stylepanel::ListStyle, 44, 6, 80, 40),
      DialogItem(FrameList, "ListBox", "",
                 win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP, 6, 24, 118,
                 100),
      DialogItem(PopButton, "Button", "&Pop", stylepanel::DefaultButtonStyle, 130, 24, 44, 14),
      DialogItem(PushButton, "Button", "Pu&sh", stylepanel::ButtonStyle, 130, 42, 44, 14),
      DialogItem(win::IDOK, "Button", "Close", stylepanel::ButtonStyle, 26, 130, 60, 14),
      DialogItem(HelpButtonControl, "Button", "Help", stylepanel::ButtonStyle, 94, 130, 60, 14)};
  return t;
}

void AddFrameDialogResources(win::ResourceTable *Table) {
  Table->Dialogs[1932] = EditFrameTemplate();
  Table->Dialogs[1922] = OrderFramesTemplate();
  const win::MenuTemplate colors = stylepanel::ColorMenu();
  Table->Menus[HeaderColorCombo] = colors;
  Table->Menus[BackColorCombo] = colors;
  // The entry order must match ListMode_e, since the chosen position becomes the mode.
  Table->Menus[ListByCombo] = stylepanel::OptionMenu({"Name", "Draw Order"});
}

} // namespace framedlg
} // namespace

// ---- Edit Current Frame (71) ----------------------------------------------------

void UpdateEditFrameSizeFields() {
  if (!CurFrame)
    return;
  // The factor goes into both records before the fields are written, since the stored rectangle is
  // in inches and the scale converts it for display.
  const double factor = GetRulerUnitsPerInch(GlobalStyle.Paper.RulerSpacing);
  framedlg::PositionSpec.Scale = factor;
  framedlg::SizeSpec.Scale = factor;
  const Rect_s &r = CurFrame->FrameLayout.Position;
  DlgTextFieldSetValue(framedlg::E(framedlg::LeftField), &framedlg::PositionSpec, r.X1, "%.12lG");
  DlgTextFieldSetValue(framedlg::E(framedlg::TopField), &framedlg::PositionSpec, r.Y2, "%.12lG");
  DlgTextFieldSetValue(framedlg::E(framedlg::WidthField), &framedlg::SizeSpec, r.X2 - r.X1,
                       "%.12lG");
  DlgTextFieldSetValue(framedlg::E(framedlg::HeightField), &framedlg::SizeSpec, r.Y1 - r.Y2,
                       "%.12lG");
}

void UpdateEditFrameDialog(Boolean_t Force) {
  if (!DialogToFill(framedlg::E(0), Force) || !CurFrame)
    return;
  // Only a warning: the panel is still filled with the current frame, which is the one its edits
  // go to.
  if (!framedlg::CurrentFrameIsPickedOrNone())
    ReportWarning("Although other frames are selected, this dialog can only be used to edit the "
                  "\"current\" or \"top-most\" frame");
  const FrameLayout_s &l = CurFrame->FrameLayout;
  DlgToggleSet(framedlg::E(framedlg::BackgroundCheck), !l.IsTransparent);
  DlgToggleSet(framedlg::E(framedlg::BorderCheck), l.ShowBorder);
  DlgToggleSet(framedlg::E(framedlg::HeaderCheck), l.ShowHeader);
  framedlg::SetLayoutSensitivity();
  DlgOptionMenuSet(framedlg::E(framedlg::HeaderColorCombo), ColorToColorMenuItem(l.HeaderColor));
  DlgOptionMenuSet(framedlg::E(framedlg::BackColorCombo), ColorToColorMenuItem(l.BackgroundColor));
  DlgTextFieldSetValue(framedlg::E(framedlg::ThicknessField), &framedlg::ThicknessSpec,
                       l.BorderThickness, "%.12lG");
  UpdateEditFrameSizeFields();
  DlgTextFieldSetString(framedlg::E(framedlg::NameField), CurFrame->Name ? CurFrame->Name : "");
}

// With Changed false the four values are still set, but nothing is marked, erased or redrawn here.
// With Changed true the frames overlapping the old place are marked before the move, because
// afterwards the old rectangle is gone.
void ApplyFrameLayout(const FramePlace_s &Place, Boolean_t Changed) {
  if (!CurFrame)
    return;
  if (Changed) {
    BeginWorkAreaDrawing();
    MarkOverlappingFrames(CurFrame, true, true);
    // This refers to the live rectangle, so the comparison must come before the values are set.
    // Exact comparison works for a place from ChangeFrameSide, whose untouched members come from
    // the same subtractions.
    const Rect_s &old = CurFrame->FrameLayout.Position;
    if (old.X1 != Place.X || old.Y2 != Place.Y || old.X2 - old.X1 != Place.Width ||
        old.Y1 - old.Y2 != Place.Height)
      EraseMarkedFrames(); // all of them are drawn again below
  }
  // Each value is set against the rectangle the previous one left.
  framedlg::SetFrameLayoutValue(0, Place.X, 0, MacroOption_XYPOS, MacroOption_X);
  framedlg::SetFrameLayoutValue(0, Place.Y, 0, MacroOption_XYPOS, MacroOption_Y);
  framedlg::SetFrameLayoutValue(0, Place.Width, 0, MacroOption_WIDTH);
  framedlg::SetFrameLayoutValue(0, Place.Height, 0, MacroOption_HEIGHT);
  if (Changed) {
    // Runs after the last value is set, so the frame is drawn once at its final place.
    // EndWorkAreaDrawing must stay under the same condition as BeginWorkAreaDrawing to keep the
    // pair balanced.
    RedrawCurFrameAndOverlaps(false, true);
    EndWorkAreaDrawing(true, true);
  }
}

void DropEditFrameDialog() {
  RemoveStateChangeListener(EditFrameDialogStateListener);
  DlgDrop(framedlg::E(0));
  PickEditState = 0;
}

void EditFrameDialogCallback(int32_t Event) {
  if (HandleStartOrClose(
          Event, EditFrameDialogStateListener, [] { UpdateEditFrameDialog(true); },
          DropEditFrameDialog))
    return;
  // The handlers read the frame's layout at once, so events that arrive without a current frame
  // are dropped.
  if (CurFrame)
    framedlg::HandleEditFrameEvent(Event);
}

void EditFrameDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  if (Code == StateChange_Quitting) {
    DropEditFrameDialog();
    return;
  }
  if (IsFrameStackChange(Code) || Code == StateChange_PickedObjectsEdited) {
    UpdateEditFrameDialog(false);
    return;
  }
  switch (Code) {
  case StateChange_Style:
    // PAPER matters because the ruler units are a paper setting, and changing them changes the
    // scale of the position and size fields.
    if (Detail == MacroOption_FRAMEMODE || Detail == MacroOption_PAPER)
      UpdateEditFrameDialog(false);
    return;
  default:
    return;
  }
}

// ---- Order Frames (70) -------------------------------------------------------------

void UpdateOrderFramesDialog(Boolean_t Force) {
  if (!DialogToFill(framedlg::O(0), Force))
    return;
  DlgOptionMenuSet(framedlg::O(framedlg::ListByCombo), framedlg::Order().Mode);
  FillOrderFramesList();
}

// Rebuilds the list from the frame stack and then restores the selection by name, because a
// frame's stack index changes when it is popped or pushed. Redrawing is off meanwhile, and no path
// returns early, so it is turned on again at the end.
void FillOrderFramesList() {
  framedlg::OrderState_s &s = framedlg::Order();
  DlgSetRedraw(framedlg::O(0), false);
  DlgListDeleteAllItems(framedlg::O(framedlg::FrameList));
  if (!s.Filled) {
    s.Filled = true;
    s.SelectedIndex = 0;
    s.SelectedName.clear();
  }
  const int32_t n = FrameStackTop + 1;
  s.DisplayOrder.clear();
  // The top of the stack comes first: three frames give 2, 1, 0. An empty stack has FrameStackTop
  // -1, so n is 0 and the list stays empty.
  for (int32_t i = 0; i < n; i++)
    s.DisplayOrder.push_back(static_cast<int16_t>(n - 1 - i));
  // The stable sort keeps frames of the same name in stack order, the upper one first.
  if (s.Mode == framedlg::ListByName && n >= 2)
    std::stable_sort(s.DisplayOrder.begin(), s.DisplayOrder.end(), framedlg::CompareFrameNames);
  int32_t selected = -1;
  for (int32_t line = 0; line < n; line++) {
    const char *name = framedlg::FrameName(s.DisplayOrder[size_t(line)]);
    DlgListAppendItem(framedlg::O(framedlg::FrameList), *name ? name : "<UNNAMED>");
    // Takes the first line with the remembered name, so among duplicates the selection may move to
    // another frame. Unnamed frames match through their empty name, not the text shown for them.
    if (selected < 0 && s.SelectedName == name)
      selected = line;
  }
  if (selected < 0)
    selected = 0;
  // Reading the selection back updates SelectedIndex and SelectedName to the line now marked. With
  // no frames, the old values remain.
  if (n > 0) {
    framedlg::ScrollToSelected(selected, n);
    DlgListSetSelectedItem(framedlg::O(framedlg::FrameList), selected);
    ReadSelectedFrame();
  }
  DlgSetRedraw(framedlg::O(0), true);
}

// Returns -1 and leaves the remembered selection alone when no line is selected or the line lies
// outside DisplayOrder, which is empty after the panel is dropped.
int32_t ReadSelectedFrame() {
  framedlg::OrderState_s &s = framedlg::Order();
  const int32_t line = DlgListGetSelectedItem(framedlg::O(framedlg::FrameList));
  if (line < 0 || line >= static_cast<int32_t>(s.DisplayOrder.size()))
    return -1;
  s.SelectedIndex = s.DisplayOrder[size_t(line)];
  s.SelectedName = framedlg::FrameName(s.SelectedIndex);
  return line;
}

// The whole name must match, including case. An empty Name counts the unnamed frames, so two of
// those are treated as duplicates.
int32_t CountFramesNamed(const char *Name) {
  int32_t count = 0;
  for (int16_t i = 0; i <= FrameStackTop; i++)
    if (std::strcmp(framedlg::FrameName(i), Name) == 0)
      count++;
  return count;
}

// Only the line order is cleared. Mode and the selected name stay, so a reopened panel lists the
// same way and finds the same name.
void DropOrderFramesDialog() {
  framedlg::Order().DisplayOrder.clear();
  RemoveStateChangeListener(OrderFramesDialogStateListener);
  DlgDrop(framedlg::O(0));
}

void OrderFramesDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(OrderFramesDialogStateListener);
    UpdateOrderFramesDialog(true);
  } else if (Event == DialogEvent_Close) {
    DropOrderFramesDialog();
  } else {
    framedlg::HandleOrderFramesEvent(Event);
  }
}

void OrderFramesDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  if (Code == StateChange_Quitting) {
    DropOrderFramesDialog();
    return;
  }
  if (IsFrameStackChange(Code)) {
    UpdateOrderFramesDialog(false);
    return;
  }
  switch (Code) {
  case StateChange_Style:
    // Names are shown in the list and can decide its order, so renaming a frame needs a full
    // rebuild.
    if (Detail == MacroOption_FRAMENAME || Detail == MacroOption_FRAMEMODE)
      UpdateOrderFramesDialog(false);
    return;
  default:
    return;
  }
}

// ---- Installation ------------------------------------------------------------------

void InstallFrameDialogs() {
  AddEngineResourceAdder(framedlg::AddFrameDialogResources);
  RegisterDialogLauncher(framedlg::OrderNumber,
                         LaunchPatternDialog<framedlg::CQZOrderFramesDialog>);
  RegisterDialogLauncher(framedlg::EditNumber, LaunchPatternDialog<framedlg::CQZEditFrameDialog>);
}

// The existence tests are needed because these two drop functions do not make one themselves. The
// state is replaced last, which also clears Filled, so the next fill starts without a remembered
// name.
void ResetFrameDialogs() {
  if (DlgExists(framedlg::O(0)))
    DropOrderFramesDialog();
  if (DlgExists(framedlg::E(0)))
    DropEditFrameDialog();
  framedlg::Order() = framedlg::OrderState_s();
}
