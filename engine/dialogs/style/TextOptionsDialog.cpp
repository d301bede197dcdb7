// The Text Options panel: the box, anchor, spacing, zone, scope and macro
// function of the text the Text panel edits, drawn at once as they change.
#include "engine/dialogs/style/TextDialogs.h"

#include "engine/base/HeapString.h"
#include "engine/data/ValueLimits.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/dialogs/style/TextDialogsInternal.h"
#include "engine/frame/PaperView.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PickList.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace txd {

// Text Options controls and events.
constexpr int NoBoxRadio = 5036, FilledRadio = 5037, PlainRadio = 5038, BoxColorCombo = 5039,
              BoxColorLabel = 5040, FillColorCombo = 5057, FillColorLabel = 5058,
              ThicknessLabel = 5075, ThicknessCombo = 5076, MarginLabel = 5082, MarginField = 5083,
              MarginSpinner = 5084, AnchorFirst = 5092, AttachCheck = 5101, ZoneField = 5102,
              ScopeCheck = 5103, MacroField = 5105, SpacingField = 5107, SpacingSpinner = 5108;
// Box type, the two colours and thickness presets use runs of consecutive events, where the offset
// from the first is the item's index. Box colours take 38200 to 38215 and fill colours 38230 to
// 38245. A new event must stay clear of these runs, or the handler will take it for an item.
constexpr int32_t BoxTypeEvent = 38190, BoxColorEvent = 38200, FillColorEvent = 38230,
                  ThicknessCommitEvent = 38258, ThicknessOpenEvent = 38259,
                  ThicknessPresetEvent = 38260, MarginCommitEvent = 38270, MarginDownEvent = 38271,
                  MarginUpEvent = 38272, SpacingCommitEvent = 38273, SpacingDownEvent = 38274,
                  SpacingUpEvent = 38275, AttachEvent = 38290, ZoneEvent = 38292,
                  ScopeEvent = 38294, MacroEvent = 38295;
// The anchor buttons' events, in the order of the buttons: headline, then
// midline, then baseline; left, centre, right.
constexpr int32_t AnchorEvents[9] = {38277, 38278, 38279, 38280, 38281, 38282, 38284, 38286, 38288};
// This runs parallel to AnchorEvents: element i belongs to the button AnchorFirst + i. The
// handler, the event table and the panel's fill all rely on that, so the two arrays and the
// buttons in the template must be reordered together.
constexpr int32_t AnchorOfButton[9] = {
    TextAnchor_HeadLeft, TextAnchor_HeadCenter, TextAnchor_HeadRight,
    TextAnchor_MidLeft,  TextAnchor_MidCenter,  TextAnchor_MidRight,
    TextAnchor_Left,     TextAnchor_Center,     TextAnchor_Right};

// The text records' ranges (engine/datawriter/AnnotationRanges.h).
namespace r = annotationrange;
const InputSpec BoxThicknessSpec = {InputKind_Double, r::BoxLineThickness.Min,
                                    r::BoxLineThickness.Max, r::BoxLineThickness.Scale,
                                    FrameYSuffixToPercent};
const InputSpec MarginSpec = {InputKind_Double, r::BoxMargin.Min, r::BoxMargin.Max,
                              r::BoxMargin.Scale, nullptr};
const InputSpec SpacingSpec = {InputKind_Double, r::LineSpacing.Min, r::LineSpacing.Max,
                               r::LineSpacing.Scale, nullptr};
// The zone is read and kept as a short, and the upper limit of 32699 fits one.
const InputSpec ZoneSpec = {InputKind_Short, 0.0, 32699.0, 1.0, nullptr, 1};

// ---- Text Options events ---------------------------------------------------------------

void SetTextBoxControlsSensitivity(int32_t BoxType) {
  // Colour, thickness and margin apply to either kind of box, while the fill colour applies to a
  // filled one alone. A hollow box therefore enables the first group and leaves the fill controls
  // grey.
  const Boolean_t boxed = BoxType != TextBox_None;
  for (int id : {BoxColorCombo, BoxColorLabel, ThicknessCombo, ThicknessLabel, MarginField,
                 MarginLabel, MarginSpinner})
    DlgSetSensitivity(P(id), boxed);
  DlgSetSensitivity(P(FillColorCombo), BoxType == TextBox_Filled);
  DlgSetSensitivity(P(FillColorLabel), BoxType == TextBox_Filled);
}

// The click changes the record first, then the saved default and the plot, and last the controls
// that depend on the type. Clicking the radio button already chosen ends at the comparison,
// without a save or a redraw.
void SetBoxType(int32_t BoxType) {
  TextRecord_s *t = Edited();
  if (t->Box.BoxType == BoxType)
    return;
  t->Box.BoxType = BoxType;
  Save(t);
  ShowChangedText(t);
  SetTextBoxControlsSensitivity(BoxType);
}

// A box value: the text is drawn again only while it has a box.
void ChangeBoxValue(double *Value, double NewValue) {
  // Value must point into the record that Edited returns, since that record is what gets saved and
  // drawn. The default text's record is made anew whenever it is asked for, so Edited has to be
  // called before the new value is stored; called afterwards, it could overwrite the value with
  // the old default.
  TextRecord_s *t = Edited();
  const Boolean_t boxed = t->Box.BoxType != TextBox_None;
  *Value = NewValue;
  Save(t);
  if (boxed)
    ShowChangedText(t);
}

// A value of the options panel: a box value goes through ChangeBoxValue,
// any other is redrawn at once.
void ChangeOptionsValue(double *Value, double NewValue, Boolean_t BoxValue) {
  // The branch returns because ChangeBoxValue already stores and saves; going on would do both
  // again and redraw a text that has no box.
  if (BoxValue) {
    ChangeBoxValue(Value, NewValue);
    return;
  }
  // As in ChangeBoxValue, the record is fetched before the value is stored, so that making the
  // default record anew cannot undo the change.
  TextRecord_s *t = Edited();
  *Value = NewValue;
  Save(t);
  ShowChangedText(t);
}

// The field is read into a copy, so the record stays as it was unless the entry counts as changed.
// Leaving a field without editing it therefore causes neither a save nor a redraw.
void ReadOptionsDouble(int Field, double *Value, const InputSpec &Spec, Boolean_t BoxValue) {
  double v = *Value;
  if (DlgTextFieldGetDouble(P(Field), &v, &Spec, true) != ValueEntry_Changed)
    return;
  ChangeOptionsValue(Value, v, BoxValue);
}

// DlgShiftValue moves a copy of the value along with the field, and the record follows only if the
// copy really moved. A step that has no effect is dropped before it can cause a save or a redraw.
void ShiftOptionsValue(int Field, double *Value, const InputSpec &Spec, double Step,
                       Boolean_t BoxValue) {
  double v = *Value;
  DlgShiftValue(P(Field), &Spec, Step, &v);
  if (v == *Value)
    return;
  ChangeOptionsValue(Value, v, BoxValue);
}

// The macro function has two homes. For a text under construction it is kept in the panels' state
// as a std::string, and for a picked text in the record itself as a C string. Neither way redraws,
// since the function is not part of the text's look.
void SetMacroFunction(TextRecord_s *T) {
  UniqueHeapString text(DlgGetText(P(MacroField)));
  const std::string value = text ? text.get() : "";
  if (IsConstruction(T)) {
    St().Macro = value;
    return;
  }
  // The picked record owns its string on the C heap, so the old one is freed and the new one made
  // with strdup; memory from new would not match the free. An empty field is stored as null, which
  // UpdateOptionsTextDialog shows as an empty string again.
  std::free(T->MacroFunctionCommand);
  T->MacroFunctionCommand = value.empty() ? nullptr : strdup(value.c_str());
}

// Events with a number of their own are handled in the switch and return there. What is left is
// tested against the runs of consecutive events, and last against the anchor list; an event that
// matches nothing has no effect.
void HandleOptionsEvent(int32_t Event) {
  // The record is fetched once per event, and the cases hand addresses inside it to the helpers.
  // Do not keep the pointer beyond the event, because the picked text may be another one by then.
  TextRecord_s *t = Edited();
  switch (Event) {
  case DialogEvent_Close:
    DropOptionsTextDialog();
    // Back to the Text dialog the options were opened from, in front of
    // the main window that the closed dialog's owner would otherwise bring
    // up.
    if (win::HWND text = DlgIdToWindow(X(0)); text && win::IsWindowVisible(text))
      win::SetActiveWindow(text);
    return;
  case ThicknessOpenEvent:
    // The size names are put into the list each time it opens, not once at the start.
    DlgOptionMenuSetSizeNames(P(ThicknessCombo), SizeKind_LineThickness);
    return;
  case ThicknessCommitEvent:
    ReadOptionsDouble(ThicknessCombo, &t->Box.LineThickness, BoxThicknessSpec, false);
    return;
  case MarginCommitEvent:
    ReadOptionsDouble(MarginField, &t->Box.Margin, MarginSpec, true);
    return;
  case MarginDownEvent:
  case MarginUpEvent:
    // One click on the spinner moves the margin by 0.2, up or down, and the line spacing below by
    // 0.25.
    ShiftOptionsValue(MarginField, &t->Box.Margin, MarginSpec, Event == MarginUpEvent ? 0.2 : -0.2,
                      true);
    return;
  case SpacingCommitEvent:
    ReadOptionsDouble(SpacingField, &t->LineSpacing, SpacingSpec, false);
    return;
  case SpacingDownEvent:
  case SpacingUpEvent:
    ShiftOptionsValue(SpacingField, &t->LineSpacing, SpacingSpec,
                      Event == SpacingUpEvent ? 0.25 : -0.25, false);
    return;
  case AttachEvent:
    // The click flips the value in the record; the check box itself is not read. Attachment and
    // scope are saved without a redraw, unlike the attributes that change how the text looks.
    t->AttachToZone = !t->AttachToZone;
    Save(t);
    return;
  case ZoneEvent:
    DlgTextFieldGetShort(P(ZoneField), &t->Zone, &ZoneSpec, true);
    Save(t);
    return;
  case ScopeEvent:
    t->Scope = t->Scope == Scope_Local ? Scope_Global : Scope_Local;
    Save(t);
    return;
  case MacroEvent:
    SetMacroFunction(t);
    return;
  default:
    break;
  }
  // The offset picks the type, so event 38191 gives Types[1], a filled box. Types must follow the
  // order of the three radio buttons, where Plain stands for the hollow box.
  if (Event >= BoxTypeEvent && Event < BoxTypeEvent + 3) {
    static constexpr int32_t Types[3] = {TextBox_None, TextBox_Filled, TextBox_Hollow};
    SetBoxType(Types[Event - BoxTypeEvent]);
  } else if (Event >= BoxColorEvent && Event < BoxColorEvent + 16) {
    // The menu's order is not the colour numbering, so the item's index is translated: event 38203
    // is item 3, and ColorMenuItemToColor says which colour that is. UpdateOptionsTextDialog goes
    // the other way with ColorToColorMenuItem.
    t->Box.Color = int16_t(ColorMenuItemToColor(Event - BoxColorEvent));
    Save(t);
    if (t->Box.BoxType != TextBox_None)
      ShowChangedText(t);
  } else if (Event >= FillColorEvent && Event < FillColorEvent + 16) {
    t->Box.FillColor = int16_t(ColorMenuItemToColor(Event - FillColorEvent));
    Save(t);
    // The fill colour shows in a filled box alone. For the other types it is saved for later use
    // and the plot is left as it is.
    if (t->Box.BoxType == TextBox_Filled)
      ShowChangedText(t);
  } else if (Event >= ThicknessPresetEvent && Event < ThicknessPresetEvent + NumSizes) {
    // The offset is the preset's index in the global style's list of line thicknesses, so event
    // 38262 takes the entry with index 2.
    const double preset =
        GetPresetSize(GlobalStyle.BasicSize.LineThicknesses, Event - ThicknessPresetEvent);
    if (preset != t->Box.LineThickness) {
      ChangeBoxValue(&t->Box.LineThickness, preset);
      // The combo box is given the number itself, in the format used when the panel is filled, so
      // that a later commit reads a value and not a size name.
      DlgTextFieldSetValue(P(ThicknessCombo), &BoxThicknessSpec, preset, RealFormat);
    }
  } else {
    // The anchor events have gaps after 38282, so the button is found by search and not by
    // subtraction. Event 38284 is element 6, which is the left end of the baseline. Choosing the
    // anchor already set changes nothing.
    for (int i = 0; i < 9; i++) {
      if (Event != AnchorEvents[i] || t->Anchor == AnchorOfButton[i])
        continue;
      t->Anchor = AnchorOfButton[i];
      Save(t);
      ShowChangedText(t);
    }
  }
}

// ---- Window class and template ---------------------------------------------------------

class CQZOptionsTextDialog : public CQZPatternDialog {
public:
  // Events is static because its result is passed to the base class constructor, which runs before
  // the members of this class exist.
  explicit CQZOptionsTextDialog(DialogStart_s Start)
      : CQZPatternDialog(OptionsNumber, Start, OptionsTextDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // The chain stops at the first control that cannot be subclassed and returns false. Each
    // spinner is given the id of the field it belongs to, and the two colour lists are filled
    // last.
    return m_margin.SubclassDlgItem(MarginField, m_hWnd) &&
           m_spacing.SubclassDlgItem(SpacingField, m_hWnd) &&
           m_zone.SubclassDlgItem(ZoneField, m_hWnd) &&
           m_macro.SubclassDlgItem(MacroField, m_hWnd) &&
           m_thickness.SubclassDlgItem(ThicknessCombo, m_hWnd) &&
           m_marginSpinner.SubclassDlgItem(MarginSpinner, m_hWnd, MarginField) &&
           m_spacingSpinner.SubclassDlgItem(SpacingSpinner, m_hWnd, SpacingField) &&
           FillTextMenus(m_hWnd, {BoxColorCombo, FillColorCombo});
  }

  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The thickness combo's opening and its presets are relayed here, which is why the event table
    // lists just its commit. Messages that the relay does not take go on to the base class, which
    // serves the other controls.
    return RelaySizeCombo(m_hWnd, WParam, ThicknessCombo, ThicknessOpenEvent, ThicknessPresetEvent,
                          OptionsTextDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    // Each entry ties a control to the event it raises. For a spinner the up event comes first and
    // the down event second; swapping them would reverse the arrows.
    std::vector<ControlEvent_s> events = {
        {BoxColorCombo, ControlEvent_s::List, BoxColorEvent},
        {FillColorCombo, ControlEvent_s::List, FillColorEvent},
        {ThicknessCombo, ControlEvent_s::Commit, ThicknessCommitEvent},
        {MarginField, ControlEvent_s::Commit, MarginCommitEvent},
        {SpacingField, ControlEvent_s::Commit, SpacingCommitEvent},
        {AttachCheck, ControlEvent_s::Clicked, AttachEvent},
        {ZoneField, ControlEvent_s::Commit, ZoneEvent},
        {ScopeCheck, ControlEvent_s::Clicked, ScopeEvent},
        {MacroField, ControlEvent_s::Commit, MacroEvent},
        {MarginSpinner, ControlEvent_s::Spinner, MarginUpEvent, MarginDownEvent},
        {SpacingSpinner, ControlEvent_s::Spinner, SpacingUpEvent, SpacingDownEvent}};
    // The loop needs the three box radio buttons to have consecutive ids, 5036 to 5038, matching
    // events 38190 to 38192. The anchor loop likewise needs ids 5092 to 5100.
    for (int i = 0; i < 3; i++)
      events.push_back({NoBoxRadio + i, ControlEvent_s::Clicked, BoxTypeEvent + i});
    for (int i = 0; i < 9; i++)
      events.push_back({AnchorFirst + i, ControlEvent_s::Clicked, AnchorEvents[i]});
    return events;
  }
  CQZEdit m_margin, m_spacing, m_zone, m_macro;
  CQZCombo m_thickness;
  CQZSpinner m_marginSpinner, m_spacingSpinner;
};

void LaunchOptionsWindow(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  LaunchPatternDialog<CQZOptionsTextDialog>(Parent, Mode);
}

win::DialogTemplate OptionsTemplate() {
  using win::DialogItem;
  // The order of the items matters. Windows moves the focus from a label's mnemonic to the next
  // control that can take it, so a label stands right before its field. WS_GROUP on the first
  // radio button opens a group and the next WS_GROUP closes it: without the one on the box colour
  // list, the arrow keys could leave the box types.
  win::DialogTemplate t = stylepanel::Panel("Text Options", 284, 196);
  t.Items = {
      DialogItem(5035, "Button", "Text Box", win::BS_GROUPBOX, 6, 4, 272, 78),
      DialogItem(NoBoxRadio, "Button", "&No Box", stylepanel::RadioStyle | win::WS_GROUP, 12, 16,
                 60, 10),
      DialogItem(FilledRadio, "Button", "&Filled", stylepanel::RadioStyle, 12, 30, 60, 10),
      DialogItem(PlainRadio, "Button", "&Plain", stylepanel::RadioStyle, 12, 44, 60, 10),
      DialogItem(BoxColorLabel, "Static", "&Box Color", 0, 80, 17, 60, 9),
      DialogItem(BoxColorCombo, "ComboBox", "", stylepanel::ListStyle | win::WS_GROUP, 146, 15, 70,
                 120),
      DialogItem(FillColorLabel, "Static", "Fill &Color", 0, 80, 33, 60, 9),
      DialogItem(FillColorCombo, "ComboBox", "", stylepanel::ListStyle, 146, 31, 70, 120),
      DialogItem(ThicknessLabel, "Static", "Line &Thickness (%)", 0, 80, 49, 64, 9),
      DialogItem(ThicknessCombo, "ComboBox", "", stylepanel::EditComboStyle, 146, 47, 70, 90),
      DialogItem(MarginLabel, "Static", "&Margin", 0, 80, 65, 60, 9),
      DialogItem(MarginField, "Edit", "", stylepanel::FieldStyle, 146, 63, 60, 12),
      DialogItem(MarginSpinner, "CQZSpinner", "", 0, 207, 63, 8, 12),
      DialogItem(5091, "Button", "Anchor", win::BS_GROUPBOX, 6, 86, 150, 58),
      DialogItem(5086, "Static", "Left", 0, 56, 96, 24, 9),
      DialogItem(5087, "Static", "Cntr", 0, 86, 96, 24, 9),
      DialogItem(5088, "Static", "Right", 0, 116, 96, 24, 9),
      DialogItem(5089, "Static", "Headline", 0, 12, 106, 40, 9),
      DialogItem(5090, "Static", "Midline", 0, 12, 118, 40, 9),
      DialogItem(5085, "Static", "Baseline", 0, 12, 130, 40, 9),
      DialogItem(AnchorFirst, "Button", " ", stylepanel::RadioStyle | win::WS_GROUP, 58, 106, 12,
                 10),
      DialogItem(AnchorFirst + 1, "Button", " ", stylepanel::RadioStyle, 88, 106, 12, 10),
      DialogItem(AnchorFirst + 2, "Button", " ", stylepanel::RadioStyle, 118, 106, 12, 10),
      DialogItem(AnchorFirst + 3, "Button", " ", stylepanel::RadioStyle, 58, 118, 12, 10),
      DialogItem(AnchorFirst + 4, "Button", " ", stylepanel::RadioStyle, 88, 118, 12, 10),
      DialogItem(AnchorFirst + 5, "Button", " ", stylepanel::RadioStyle, 118, 118, 12, 10),
      DialogItem(AnchorFirst + 6, "Button", " ", stylepanel::RadioStyle, 58, 130, 12, 10),
      DialogItem(AnchorFirst + 7, "Button", " ", stylepanel::RadioStyle, 88, 130, 12, 10),
      DialogItem(AnchorFirst + 8, "Button", " ", stylepanel::RadioStyle, 118, 130, 12, 10),
      DialogItem(AttachCheck, "Button",
                 "&Attach to Zone/Map :", stylepanel::CheckStyle | win::WS_GROUP, 162, 92, 82, 10),
      DialogItem(ZoneField, "Edit", "", stylepanel::FieldStyle, 246, 90, 32, 12),
      DialogItem(ScopeCheck, "Button", "Show in All \"&Like\" Frames", stylepanel::CheckStyle, 162,
                 108, 116, 10),
      DialogItem(5106, "Static", "Line &Spacing", 0, 162, 126, 50, 9),
      DialogItem(SpacingField, "Edit", "", stylepanel::FieldStyle, 214, 124, 52, 12),
      DialogItem(SpacingSpinner, "CQZSpinner", "", 0, 267, 124, 8, 12),
      DialogItem(5104, "Static", "Macro F&unction", 0, 6, 154, 56, 9),
      DialogItem(MacroField, "Edit", "", stylepanel::FieldStyle, 64, 152, 214, 12),
      DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 74, 176, 64,
                 14),
      DialogItem(HelpButtonControl, "Button", "Help", stylepanel::ButtonStyle, 146, 176, 64, 14)};
  return t;
}

void AddOptionsResources(win::ResourceTable *Table) {
  Table->Dialogs[5034] = OptionsTemplate();
  const win::MenuTemplate colors = stylepanel::ColorMenu();
  // Each menu is stored under the id of its combo box, because FillTextMenus looks for a menu with
  // the control's own id. Both lists offer the same colours, so one template serves for both.
  Table->Menus[BoxColorCombo] = colors;
  Table->Menus[FillColorCombo] = colors;
}

} // namespace txd

// ---- Entry points ---------------------------------------------------------------------

void UpdateOptionsTextDialog(Boolean_t Force) {
  using txd::P;
  // The start of the dialog passes Force as true for the first fill, and the state listener passes
  // false for later ones.
  if (!DialogToFill(P(0), Force))
    return;
  const TextRecord_s *t = txd::Edited();
  const TextBox_s &box = t->Box;
  DlgToggleSet(P(txd::NoBoxRadio), box.BoxType == TextBox_None);
  DlgToggleSet(P(txd::FilledRadio), box.BoxType == TextBox_Filled);
  DlgToggleSet(P(txd::PlainRadio), box.BoxType == TextBox_Hollow);
  // The sensitivity has to follow the type at every fill as well, since another picked text may
  // have a different kind of box.
  txd::SetTextBoxControlsSensitivity(box.BoxType);
  DlgOptionMenuSet(P(txd::BoxColorCombo), ColorToColorMenuItem(box.Color));
  DlgOptionMenuSet(P(txd::FillColorCombo), ColorToColorMenuItem(box.FillColor));
  DlgTextFieldSetString(P(txd::MacroField), t->MacroFunctionCommand ? t->MacroFunctionCommand : "");
  DlgTextFieldSetValue(P(txd::ThicknessCombo), &txd::BoxThicknessSpec, box.LineThickness,
                       txd::RealFormat);
  DlgTextFieldSetValue(P(txd::MarginField), &txd::MarginSpec, box.Margin, txd::RealFormat);
  DlgTextFieldSetValue(P(txd::SpacingField), &txd::SpacingSpec, t->LineSpacing, txd::RealFormat);
  DlgToggleSet(P(txd::ScopeCheck), t->Scope == Scope_Global);
  DlgToggleSet(P(txd::AttachCheck), t->AttachToZone);
  DlgTextFieldSetValue(P(txd::ZoneField), &txd::ZoneSpec, t->Zone, "%ld");
  // Each button is compared with the record's one anchor, so at most one of the nine is set and
  // the others are cleared.
  for (int i = 0; i < 9; i++)
    DlgToggleSet(P(txd::AnchorFirst + i), t->Anchor == txd::AnchorOfButton[i]);
}

void DropOptionsTextDialog() {
  // The drop can be asked for by the Close event and by the program's quitting, so a call for a
  // dialog that is already gone must do nothing.
  if (!DlgExists(txd::P(0)))
    return;
  // The listener goes first, so that a state change during the drop cannot try to fill a dialog
  // that is being taken down.
  RemoveStateChangeListener(OptionsTextDialogStateListener);
  DlgDrop(txd::P(0));
}

void OptionsTextDialogCallback(int32_t Event) {
  // While PickEditState is 1, the mouse mode is left alone and the pick edit goes on; otherwise an
  // unfinished mouse action is reset before the event changes anything.
  if (PickEditState != 1)
    ResetIncompleteMouseMode(txd::TextMouseMode);
  // The begin and end calls must stay paired. The event handler returns from many places, and
  // keeping it a separate function makes each of those paths come back to the end call.
  BeginWorkAreaDrawing();
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(OptionsTextDialogStateListener);
    UpdateOptionsTextDialog(true);
  } else {
    txd::HandleOptionsEvent(Event);
  }
  EndWorkAreaDrawing(false, false);
  // The sample belongs to the Text panel but shows the box set here, so it is drawn again after
  // every event. If the Text panel is not there, the call returns by itself.
  DrawFontSample();
}

// A change to the picked objects made elsewhere refills the panel from the record. Other state
// changes are ignored.
void OptionsTextDialogStateListener(StateChange_e Code, ArbParam_t) {
  if (Code == StateChange_Quitting)
    DropOptionsTextDialog();
  else if (Code == StateChange_PickedObjectsEdited)
    UpdateOptionsTextDialog(false);
}
