// The Text panel: the edited record, typing with the least redraw, the
// attribute controls, Close and Cancel, the listener and the template.
// Every change is drawn at once; there is nothing to apply later.
#include "engine/dialogs/style/TextDialogs.h"

#include "engine/action/AnnotationActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/ValueLimits.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/dialogs/style/TextDialogsInternal.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PickList.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "engine/text/RichText.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ViewOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace txd {

constexpr const char *TooManyCharacters =
    "Too many characters in the text label.\n\nTip: Use the \"$!Limits\" command with "
    "the\n\"MaxChrsInTextLabels\" parameter to set\nthe desired upper limit, e.g.\n\n    "
    "$!Limits\n        MaxChrsInTextLabels = 2000\n\nNote: The \"$!Limits\" command can only "
    "be\nused in the Zynaris configuration file.";

// The text records' range (engine/datawriter/AnnotationRanges.h).
const InputSpec AngleSpec = {InputKind_Double, annotationrange::TextAngle.Min,
                             annotationrange::TextAngle.Max, annotationrange::TextAngle.Scale,
                             nullptr};

// The state is built on the first call and lives until the program ends, so the addresses taken
// from it stay good: IsConstruction compares against its Work record, and the sample area's event
// entry keeps pointers to SampleWidth and SampleHeight.
TextState_s &St() {
  static TextState_s state;
  return state;
}

// X(0) names the Text panel itself, as in DlgExists(X(0)); any other id names one of its controls.
// P does the same for the options panel.
ControlId_t X(int Id) {
  return MakeControlId(TextNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t P(int Id) {
  return MakeControlId(OptionsNumber, 0, static_cast<uint32_t>(Id));
}

// ---- The edited record -------------------------------------------------------------

TextRecord_s *PickedText() {
  // Only the first picked object counts: a pick that starts with something other than a text gives
  // null even if a text follows. The pointer is borrowed from the pick list, so an edit through it
  // changes the frame's own record.
  if (PickEditState == 0 || NumPickObjects < 1 || PickObjects[0].ObjectType != PickObject_Text)
    return nullptr;
  return reinterpret_cast<TextRecord_s *>(PickObjects[0].Object);
}

// With no picked text this rebuilds Work from the default style on each call and returns the same
// address. A change made to Work is therefore lost at the next call unless Save has copied it to
// the defaults first, also for callers that still hold an older pointer.
TextRecord_s *Edited() {
  if (TextRecord_s *picked = PickedText())
    return picked;
  TextState_s &s = St();
  const DefaultTextStyle_s &d = GlobalStyle.DefaultText;
  TextRecord_s &w = s.Work;
  w.XYPos = {d.X, d.Y};
  w.PositionCoordSys = d.PositionCoordSys;
  w.Zone = d.Zone;
  w.AttachToZone = d.AttachToZone;
  w.Color = d.Color;
  w.TextShape = d.TextShape;
  w.Box = d.Box;
  w.Angle = d.Angle;
  w.Anchor = d.Anchor;
  w.LineSpacing = d.LineSpacing;
  w.Scope = d.Scope;
  // Work borrows the buffers of Typed and Macro and must not free them. The pointers go stale when
  // either string is reassigned; the next call of Edited sets them again.
  w.Text = s.Typed.data();
  w.MacroFunctionCommand = s.Macro.empty() ? nullptr : s.Macro.data();
  return &w;
}

// Identity is decided by address, not by content, which works because Edited hands out either a
// picked record or the one Work record.
Boolean_t IsConstruction(const TextRecord_s *T) {
  return T == &St().Work;
}

// Every attribute of T but its string and macro function becomes the
// default text style.
void CopyStyleToDefaultText(const TextRecord_s *T) {
  DefaultTextStyle_s &d = GlobalStyle.DefaultText;
  d.X = T->XYPos.X;
  d.Y = T->XYPos.Y;
  d.PositionCoordSys = T->PositionCoordSys;
  d.Zone = T->Zone;
  d.AttachToZone = T->AttachToZone;
  d.Color = T->Color;
  d.TextShape = T->TextShape;
  d.Box = T->Box;
  d.Angle = T->Angle;
  d.Anchor = T->Anchor;
  d.LineSpacing = T->LineSpacing;
  d.Scope = T->Scope;
}

// The changed attributes of the construction go back into DEFAULTTEXT.
void Save(const TextRecord_s *T) {
  // A picked text needs no saving, since it was edited in place; its changes do not touch the
  // default style here.
  if (IsConstruction(T))
    CopyStyleToDefaultText(T);
}

// The record is not used: whichever text changed, the current frame and those overlapping it are
// redrawn. The pending flag is set before the redraw is asked for.
void ShowChangedText(const TextRecord_s *) {
  SetRedrawPending(true);
  RedrawCurFrameAndOverlaps(true, true);
}

// The undo copy owns its two strings. Assigning a fresh record drops the freed pointers, so a
// second call does not free them again.
void FreeTextUndoCopy() {
  TextState_s &s = St();
  std::free(s.Undo.Text);
  std::free(s.Undo.MacroFunctionCommand);
  s.Undo = TextRecord_s();
  s.HaveUndo = false;
}

// The earlier copy is released first, since CopyTextRecord overwrites the record. When the copy
// fails HaveUndo stays false, and Cancel then leaves the picked text as it is.
void TakeUndoCopy() {
  FreeTextUndoCopy();
  TextState_s &s = St();
  const TextRecord_s *t = Edited();
  s.HaveUndo = CopyTextRecord(&s.Undo, t, true, 0);
}

// ---- Height, coordinate systems, sample ------------------------------------------------

const InputSpec *GetTextHeightInputSpec(int32_t Units) {
  return GetTextHeightRange(Units);
}

// Grid heights are typed or stepped with the field and spinner; other units use the combo with its
// list of sizes. The two share one place in the template, so they must never be visible together.
void ShowTextHeightControls(Boolean_t GridUnits) {
  DlgSetVisibility(X(HeightField), GridUnits);
  DlgSetVisibility(X(HeightSpinner), GridUnits);
  DlgSetVisibility(X(HeightCombo), !GridUnits);
}

// Each button stands for a pair of position system and height unit, so a pair outside these four,
// such as a frame position with grid-unit height, leaves all of them off. The visible height
// control is switched here too, which keeps it in step with the units.
void UpdateTextCoordSysButtons() {
  const TextRecord_s *t = Edited();
  const int32_t cs = t->PositionCoordSys, units = t->TextShape.SizeUnits;
  DlgToggleSet(X(FrameFrameRadio), cs == CoordSys_Frame && units == Units_Frame);
  DlgToggleSet(X(FramePointRadio), cs == CoordSys_Frame && units == Units_Point);
  DlgToggleSet(X(GridGridRadio), cs == CoordSys_Grid && units == Units_Grid);
  DlgToggleSet(X(GridFrameRadio), cs == CoordSys_Grid && units == Units_Frame);
  ShowTextHeightControls(units == Units_Grid);
}

// The buttons come first because they bring up the control that fits the units; the value then
// goes into that same control. Units without a range leave the shown value alone.
void UpdateTextHeightField() {
  UpdateTextCoordSysButtons();
  const TextRecord_s *t = Edited();
  const InputSpec *spec = GetTextHeightInputSpec(t->TextShape.SizeUnits);
  if (!spec)
    return;
  const int field = t->TextShape.SizeUnits == Units_Grid ? HeightField : HeightCombo;
  DlgTextFieldSetValue(X(field), spec, t->TextShape.Height, RealFormat);
}

void RefreshTextHeightAndSample() {
  UpdateTextHeightField();
  DrawFontSample();
}

// ---- Typing -----------------------------------------------------------------------------

Boolean_t LeftAligned(int32_t Anchor) {
  return Anchor == TextAnchor_Left || Anchor == TextAnchor_MidLeft || Anchor == TextAnchor_HeadLeft;
}

Boolean_t BaselineAnchor(int32_t Anchor) {
  return Anchor == TextAnchor_Left || Anchor == TextAnchor_Center || Anchor == TextAnchor_Right;
}

// A character typed at the end of a left-aligned text without a box adds
// one glyph and moves none of the others: only that glyph need be drawn.
// A removal, a change in the middle, a line break or a character that
// turns what stood before it into markup ("~a", a closing parenthesis of
// dynamic text) changes glyphs already drawn.
Boolean_t AddsOneGlyphAtTheEnd(const TextRecord_s *T, const std::string &Old,
                               const std::string &New) {
  // The cheap tests run before any conversion: \"ab\" to \"abc\" passes, \"ab\" to \"xab\" fails
  // on the prefix, and a paste of two characters fails on the length. Sizes count bytes, so a
  // character stored in several bytes also takes the full redraw.
  if (New.size() != Old.size() + 1 || New.compare(0, Old.size(), Old) != 0 ||
      T->Box.BoxType != TextBox_None || !LeftAligned(T->Anchor))
    return false;
  const int32_t font = T->TextShape.Font;
  // Both arrays are released with free when the function returns, on the early exits as well. A
  // failed conversion answers false, which costs a full redraw but draws nothing wrong.
  std::unique_ptr<RichChar, decltype(&std::free)> before(ConvertTextToRichChars(font, Old.c_str()),
                                                         std::free);
  std::unique_ptr<RichChar, decltype(&std::free)> after(ConvertTextToRichChars(font, New.c_str()),
                                                        std::free);
  if (!before || !after)
    return false;
  // The loop cannot run past the end of the new array: if that one is shorter, its zero Code
  // differs from the old glyph's and the function returns at once.
  size_t n = 0;
  for (; before.get()[n].Code != 0; ++n) {
    const RichChar &a = before.get()[n], &b = after.get()[n];
    if (b.Code != a.Code || b.Font != a.Font || b.Script != a.Script)
      return false;
  }
  const RichChar &added = after.get()[n];
  // Exactly one glyph must follow the old ones. A zero Code means the character added none, 10 is
  // a line break, and a nonzero Code after it means there is more than one; that last element is
  // read only once the added glyph is known not to be the terminator.
  return added.Code != 0 && added.Code != 10 && after.get()[n + 1].Code == 0;
}

// The new string into the edited record; FALSE when it was refused.
Boolean_t StoreTypedString(TextRecord_s *T, const std::string &New) {
  // A negative limit counts as 0; converted to size_t directly it would become a huge number and
  // let any length through. A string exactly at the limit is accepted: with 2000, 2000 bytes pass
  // and 2001 are refused.
  const size_t limit = size_t(std::max(GlobalStyle.Limits.MaxChrsInTextLabels, 0));
  if (New.size() > limit) {
    ReportError(TooManyCharacters);
    if (IsConstruction(T))
      ShowPickedTextString(true); // empties the string and the field
    return false;
  }
  if (IsConstruction(T)) {
    // The assignment may move the string's buffer, so the record's borrowed pointer is set again
    // right after it.
    St().Typed = New;
    T->Text = St().Typed.data();
    return true;
  }
  // A picked record owns its string on the heap. The copy is made before the old string is freed,
  // so running out of memory leaves the record unchanged and reports a refusal.
  char *copy = strdup(New.c_str());
  if (!copy)
    return false;
  std::free(T->Text);
  T->Text = copy;
  return true;
}

// The whole field is read and compared with the record's string, so typing, pasting and deleting
// take the same path and a notification without a real change costs no redraw. Control then passes
// through the store, the line shift and one of two ways of drawing.
void TextStringChanged() {
  UniqueHeapString field(DlgMultiLineGetString(X(StringField)));
  const std::string typed = field ? field.get() : "";
  TextRecord_s *t = Edited();
  // The old string is copied because StoreTypedString frees or overwrites the buffer that t->Text
  // points to, while the line count below still needs it.
  const std::string old = t->Text ? t->Text : "";
  if (typed == old)
    return;
  const Boolean_t oneGlyph = AddsOneGlyphAtTheEnd(t, old, typed);
  SetRedrawPending(true);
  // The refusal may have emptied the construction, so the redraw asks Edited for the record
  // afresh. A picked text whose copy could not be allocated ends here too.
  if (!StoreTypedString(t, typed)) {
    // A refused string: the text as it was (nothing, for the construction
    // that was emptied).
    ShowChangedText(Edited());
    return;
  }
  // Line breaks are counted before and after: going from \"a\" to \"a\\nb\" gives 1, and deleting
  // that break gives -1, so the shift below is undone when the line is removed.
  const auto lines = [](const std::string &S) { return std::count(S.begin(), S.end(), '\n'); };
  const auto lineChange = lines(typed) - lines(old);
  if (BaselineAnchor(t->Anchor) && lineChange != 0) {
    ShiftTextByLines(t, int32_t(lineChange));
    // The shifted position must be saved before the panel is updated: UpdateTextDialog calls
    // Edited, which would reset the construction to the old default position.
    Save(t);
    UpdateTextDialog(true);
  }
  if (!oneGlyph) {
    ShowChangedText(t);
    return;
  }
  // The record is drawn over what is already on the screen and flushed here, because
  // TextDialogCallback leaves out its general flush for string changes. The line shift above
  // cannot have happened on this path, since a line break never counts as one glyph.
  DrawTextRecord(t, true, false, true);
  FlushRegionToScreen(false, false);
}

// ---- Text dialog events -------------------------------------------------------------------

// A typed position or angle: stored, and the frame drawn again, when it
// changed.
void ReadTextField(int Field, double *Value, const InputSpec *Spec) {
  // Value points into the edited record. Reading goes through the copy v, so a rejected or
  // unchanged entry leaves the record alone, and an accepted one is written before Save so that
  // the construction keeps it.
  TextRecord_s *t = Edited();
  double v = *Value;
  if (!Spec || DlgTextFieldGetDouble(X(Field), &v, Spec, true) != ValueEntry_Changed)
    return;
  *Value = v;
  Save(t);
  ShowChangedText(t);
}

void ChangeHeight(double Height) {
  TextRecord_s *t = Edited();
  t->TextShape.Height = Height;
  Save(t);
  ShowChangedText(t);
}

// The value is read from the control that the current units make visible, the same choice
// UpdateTextHeightField makes when writing. ChangeHeight saves it before the sample is drawn
// again.
void ReadHeightField() {
  TextRecord_s *t = Edited();
  const InputSpec *spec = GetTextHeightInputSpec(t->TextShape.SizeUnits);
  const int field = t->TextShape.SizeUnits == Units_Grid ? HeightField : HeightCombo;
  double height = t->TextShape.Height;
  if (!spec || DlgTextFieldGetDouble(X(field), &height, spec, true) != ValueEntry_Changed)
    return;
  ChangeHeight(height);
  DrawFontSample();
}

// The grid-unit height spinner: 2 percent of the frame's vertical range.
void StepGridHeight(double Sign) {
  double *xMin = nullptr, *yMin = nullptr, *xMax = nullptr, *yMax = nullptr;
  GetCurFrameAxisRanges(&xMin, &yMin, &xMax, &yMax);
  // A frame without a Y range has nothing to measure the step against, so the spinner does nothing
  // there.
  if (!yMin || !yMax)
    return;
  TextRecord_s *t = Edited();
  // With Y running from 0 to 50 the step is 0.02 * 50 = 1: a height of 3 becomes 4 going up or 2
  // going down.
  const double step = Sign * 0.02 * (*yMax - *yMin);
  const double sum = t->TextShape.Height + step;
  const InputSpec *spec = GetTextHeightInputSpec(Units_Grid);
  // The new height must stay strictly between 0 and the range's maximum, so a step down of 1 from
  // 0.5 is ignored, not clamped. Written as a negated test it also turns away a sum that is not a
  // number.
  if (!(sum > 0.0 && sum < spec->Max))
    return;
  DlgShiftValue(X(HeightField), spec, step, &t->TextShape.Height);
  // DlgShiftValue was given the address of the record's height. The result must reach the defaults
  // before the refresh below calls Edited again.
  Save(t);
  ShowChangedText(t);
  RefreshTextHeightAndSample();
}

void ChangeCoordSys(int32_t Button) {
  struct Pair {
    int32_t Units, CoordSys;
  };
  // The order is that of the four radio buttons, whose events are CoordSysEvent + 0 to 3. Button
  // 3, for example, sets a grid position with the height in frame units. Reordering the table or
  // the control ids alone would make a button set the wrong pair.
  static constexpr Pair Pairs[4] = {{Units_Frame, CoordSys_Frame},
                                    {Units_Point, CoordSys_Frame},
                                    {Units_Grid, CoordSys_Grid},
                                    {Units_Frame, CoordSys_Grid}};
  const Pair p = Pairs[Button];
  TextRecord_s *t = Edited();
  // The height is converted to the new units, not merely relabelled. This runs even when the
  // position system stays the same, as between Frame / Frame and Frame / Point.
  ConvertTextSizeUnits(&t->TextShape, Units_e(p.Units));
  if (t->PositionCoordSys != p.CoordSys) {
    CoordSys_e from = CoordSys_e(t->PositionCoordSys);
    double x = t->XYPos.X, y = t->XYPos.Y;
    // The position is carried over into the new system, then each coordinate is clamped to that
    // system's limits, so a point that falls outside them ends up on the limit.
    TransformPoint(&from, CoordSys_e(p.CoordSys), &x, &y);
    t->XYPos = {ClampToLimits(x, GetPositionLimits(CoordSys_e(p.CoordSys), true)),
                ClampToLimits(y, GetPositionLimits(CoordSys_e(p.CoordSys), false))};
    t->PositionCoordSys = p.CoordSys;
  }
  // Both refreshes below start from Edited, so the construction's new units and position have to
  // be in the defaults by now.
  Save(t);
  RefreshTextHeightAndSample();
  UpdateTextDialog(true);
  ShowChangedText(t);
  UpdatePickDependentControls();
}

// Preset is the index of an entry in the angle menu built by AddTextDialogResources, 0 to 12. The
// panel is updated after Save so that the combo shows the stored angle as a number.
void ChooseAnglePreset(int32_t Preset) {
  TextRecord_s *t = Edited();
  t->Angle = PresetAngle(Preset);
  Save(t);
  ShowChangedText(t);
  UpdateTextDialog(true);
}

// A picked text is already changed in the frame, so closing only ends its edit. A text under
// construction becomes a real one here, and this must come before DropTextDialog, which clears the
// typed string. Without a current frame the string is discarded.
void CloseTextDialog() {
  if (PickedText()) {
    FinishPickedTextEdit();
    return;
  }
  TextState_s &s = St();
  if (CurFrame)
    CommitTextEntry(s.Typed.c_str(), true, nullptr, s.Macro.empty() ? nullptr : s.Macro.c_str());
  DropTextDialog();
}

void CancelTextDialog() {
  TextRecord_s *t = Edited();
  TextState_s &s = St();
  // Only a picked text is restored. For a new text Cancel discards the typed string, while
  // attributes already saved stay in the default style.
  if (!IsConstruction(t) && s.HaveUndo) {
    // The old string is kept aside because the deep copy replaces t->Text. It is freed only once
    // the copy has succeeded; otherwise the pointer is put back.
    char *oldText = t->Text;
    if (CopyTextRecord(t, &s.Undo, true, 0))
      std::free(oldText);
    else
      t->Text = oldText;
  }
  // The restore has to precede this call, which frees the undo copy and ends the pick edit. After
  // it Edited would no longer return the picked text, hence the use of t below.
  DropTextDialog();
  // The picked text as it was, or the frame without the text that was
  // being typed.
  ShowChangedText(t);
}

// Single events are handled in the switch; menus and radio buttons arrive as a base code plus an
// index and are decoded after it. The attribute branches keep one order: change the record, Save,
// then redraw, so that later calls of Edited see the new value.
void HandleTextEvent(int32_t Event) {
  TextRecord_s *t = Edited();
  switch (Event) {
  case StringChangeEvent:
    TextStringChanged();
    return;
  case AngleCommitEvent:
    ReadTextField(AngleCombo, &t->Angle, &AngleSpec);
    return;
  case HeightCommitEvent:
  case GridHeightEvent:
    ReadHeightField();
    return;
  // The list is named when it opens, so it follows the units in force at that moment. Grid units
  // do not matter here, as the combo is hidden then.
  case HeightOpenEvent:
    DlgOptionMenuSetSizeNames(X(HeightCombo), t->TextShape.SizeUnits == Units_Point
                                                  ? SizeKind_PointText
                                                  : SizeKind_FrameText);
    return;
  case HeightUpEvent:
  case HeightDownEvent:
    if (t->TextShape.SizeUnits == Units_Grid)
      StepGridHeight(Event == HeightUpEvent ? 1.0 : -1.0);
    return;
  case XEvent:
    ReadTextField(XField, &t->XYPos.X, GetPositionLimits(CoordSys_e(t->PositionCoordSys), true));
    return;
  case YEvent:
    ReadTextField(YField, &t->XYPos.Y, GetPositionLimits(CoordSys_e(t->PositionCoordSys), false));
    return;
  case OptionsEvent:
    LaunchModelessDialog(OptionsNumber);
    return;
  case SamplePaintEvent:
  case SampleSizeEvent:
    DrawFontSample();
    return;
  case CancelEvent:
    CancelTextDialog();
    return;
  case DialogEvent_Close:
    CloseTextDialog();
    return;
  default:
    break;
  }
  if (Event >= ColorEvent && Event < ColorEvent + 16) {
    t->Color = int16_t(ColorMenuItemToColor(Event - ColorEvent));
    Save(t);
    ShowChangedText(t);
    DrawFontSample();
  } else if (Event >= FontEvent && Event < FontEvent + 11) {
    t->TextShape.Font = FontMenuItemToFont(Event - FontEvent);
    Save(t);
    ShowChangedText(t);
    DrawFontSample();
  } else if (Event >= AnglePresetEvent && Event < AnglePresetEvent + 13) {
    ChooseAnglePreset(Event - AnglePresetEvent);
  } else if (Event >= HeightPresetEvent && Event < HeightPresetEvent + NumSizes) {
    // The list entry is turned into a height in the record's current units, so the same index can
    // mean different heights for points and for frame units.
    ChangeHeight(
        gettextsizefromoptionoffset(Units_e(t->TextShape.SizeUnits), Event - HeightPresetEvent));
    RefreshTextHeightAndSample();
  } else if (Event >= CoordSysEvent && Event < CoordSysEvent + 4) {
    ChangeCoordSys(Event - CoordSysEvent);
  }
}

// ---- Window classes -----------------------------------------------------------------------

Boolean_t FillTextMenus(win::HWND Dialog, std::initializer_list<int> Ids) {
  // The control id doubles as the id of its menu resource, so AddTextDialogResources must register
  // a menu for each combo named here. The first failure stops the filling and fails the
  // subclassing.
  for (int id : Ids)
    if (!FillComboFromMenuResource(win::GetDlgItem(Dialog, id), id))
      return false;
  return true;
}

// The window of the Text panel: it turns control messages into event codes for TextDialogCallback,
// mostly through the table from Events. Changes of the string, choices from the angle list and the
// height combo's list are caught in OnCommand first. The control members belong to the dialog
// object, as they are attached to its child windows.
class CQZTextDialog : public CQZPatternDialog {
public:
  explicit CQZTextDialog(DialogStart_s Start)
      : CQZPatternDialog(TextNumber, Start, TextDialogCallback, Events()) {}

protected:
  bool OnInitDialog() override {
    // Exactly one of the two height controls is shown, by the units.
    for (int id : {HeightCombo, HeightField, HeightSpinner})
      if (win::HWND w = GetDlgItem(id))
        win::ShowWindow(w, win::SW_HIDE);
    return CQZPatternDialog::OnInitDialog();
  }

  Boolean_t SubclassControls() override {
    // The chain stops at the first control that cannot be attached and reports failure; the menus
    // are filled last. The spinner is told its partner field, HeightField.
    return m_string.SubclassDlgItem(StringField, m_hWnd) && m_x.SubclassDlgItem(XField, m_hWnd) &&
           m_y.SubclassDlgItem(YField, m_hWnd) && m_height.SubclassDlgItem(HeightField, m_hWnd) &&
           m_spinner.SubclassDlgItem(HeightSpinner, m_hWnd, HeightField) &&
           m_angle.SubclassDlgItem(AngleCombo, m_hWnd) &&
           m_heightCombo.SubclassDlgItem(HeightCombo, m_hWnd) &&
           m_sample.SubclassDlgItem(SampleArea, m_hWnd) &&
           FillTextMenus(m_hWnd, {ColorCombo, FontCombo, AngleCombo});
  }

  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    const int id = win::LOWORD(WParam);
    const win::UINT notification = win::HIWORD(WParam);
    // EN_CHANGE arrives while the user types, which is what lets the frame follow each keystroke.
    if (id == StringField && notification == win::EN_CHANGE) {
      TextDialogCallback(StringChangeEvent);
      return true;
    }
    // Choosing from the list sends a preset index, whereas an angle typed into the combo arrives
    // as AngleCommitEvent. CB_GETCURSEL gives a negative value when nothing is selected, which is
    // swallowed without an event.
    if (id == AngleCombo && notification == win::CBN_SELENDOK) {
      const auto index = win::SendMessage(GetDlgItem(AngleCombo), win::CB_GETCURSEL, 0, 0);
      if (index >= 0)
        TextDialogCallback(AnglePresetEvent + static_cast<int32_t>(index));
      return true;
    }
    return RelaySizeCombo(m_hWnd, WParam, HeightCombo, HeightOpenEvent, HeightPresetEvent,
                          TextDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  // It is static because the constructor calls it while the base class is still being initialised,
  // before the members exist.
  static std::vector<ControlEvent_s> Events() {
    TextState_s &s = St();
    std::vector<ControlEvent_s> events = {
        {StringField, ControlEvent_s::Commit, StringCommitEvent},
        {ColorCombo, ControlEvent_s::List, ColorEvent},
        {FontCombo, ControlEvent_s::List, FontEvent},
        {AngleCombo, ControlEvent_s::Commit, AngleCommitEvent},
        {HeightCombo, ControlEvent_s::Commit, HeightCommitEvent},
        {HeightField, ControlEvent_s::Commit, GridHeightEvent},
        {SampleArea, ControlEvent_s::DrawArea, SampleSizeEvent, SamplePaintEvent, &s.SampleWidth,
         &s.SampleHeight},
        {XField, ControlEvent_s::Commit, XEvent},
        {YField, ControlEvent_s::Commit, YEvent},
        {OptionsButton, ControlEvent_s::Clicked, OptionsEvent},
        {CancelButton, ControlEvent_s::Clicked, CancelEvent},
        {HeightSpinner, ControlEvent_s::Spinner, HeightUpEvent, HeightDownEvent}};
    // This relies on the four radio ids being consecutive, in the order of the Pairs table in
    // ChangeCoordSys.
    for (int i = 0; i < 4; i++)
      events.push_back({FrameFrameRadio + i, ControlEvent_s::Clicked, CoordSysEvent + i});
    return events;
  }
  CQZEdit m_string, m_x, m_y, m_height;
  CQZSpinner m_spinner;
  CQZCombo m_angle, m_heightCombo;
  CQZDrawArea m_sample;
};

// The Text dialog's launch: the window, then the string field (the picked
// text's string, or empty for a new text) and, for a picked text, both
// panels filled from it. Every road that opens the dialog comes here.
void LaunchTextWindow(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  LaunchPatternDialog<CQZTextDialog>(Parent, Mode);
  // The launch can end without a window, and then there is nothing to fill.
  if (!DlgExists(X(0)))
    return;
  DrawFontSample();
  ShowPickedTextString(true);
  if (PickEditState != 0) {
    RefreshTextDialog(false);
    UpdateOptionsTextDialog(false);
  }
}

// ---- Template ---------------------------------------------------------------------------

win::DialogTemplate TextTemplate() {
  using win::DialogItem;
  win::DialogTemplate t = stylepanel::Panel("Text", 300, 200);
  // Windows takes the tab order from the order of the items, and a label's mnemonic moves to the
  // next control that accepts input, so each label stays just before its field. WS_GROUP on the
  // first radio and on Options encloses the four radios, so that the arrow keys move among them.
  t.Items = {
      DialogItem(4962, "Static", "&Enter Text String", 0, 6, 4, 120, 9),
      DialogItem(StringField, "Edit", "",
                 stylepanel::FieldStyle | win::ES_MULTILINE | win::ES_WANTRETURN |
                     win::ES_AUTOVSCROLL | win::WS_VSCROLL,
                 6, 14, 288, 44),
      DialogItem(4964, "Static", "&Color", 0, 6, 66, 36, 9),
      DialogItem(ColorCombo, "ComboBox", "", stylepanel::ListStyle, 44, 64, 70, 120),
      DialogItem(4982, "Static", "&Font", 0, 6, 82, 36, 9),
      DialogItem(FontCombo, "ComboBox", "", stylepanel::ListStyle, 44, 80, 70, 120),
      DialogItem(4995, "Static", "&Angle (deg)", 0, 6, 98, 40, 9),
      DialogItem(AngleCombo, "ComboBox", "", stylepanel::EditComboStyle, 44, 96, 70, 120),
      DialogItem(5010, "Static", "&Height", 0, 6, 114, 36, 9),
      DialogItem(HeightCombo, "ComboBox", "", stylepanel::EditComboStyle, 44, 112, 70, 90),
      DialogItem(HeightField, "Edit", "", stylepanel::FieldStyle, 44, 112, 60, 12),
      DialogItem(HeightSpinner, "CQZSpinner", "", 0, 105, 112, 8, 12),
      DialogItem(SampleArea, "CQZDrawArea", "", 0, 124, 64, 170, 60),
      DialogItem(5020, "Button", "Position", win::BS_GROUPBOX, 6, 130, 108, 46),
      DialogItem(5021, "Static", "&X", 0, 12, 144, 10, 9),
      DialogItem(XField, "Edit", "", stylepanel::FieldStyle, 24, 142, 84, 12),
      DialogItem(5023, "Static", "&Y", 0, 12, 160, 10, 9),
      DialogItem(YField, "Edit", "", stylepanel::FieldStyle, 24, 158, 84, 12),
      DialogItem(5025, "Button", "Coordinate System / Character Height", win::BS_GROUPBOX, 120, 130,
                 174, 46),
      DialogItem(FrameFrameRadio, "Button", "&Frame / Frame",
                 stylepanel::RadioStyle | win::WS_GROUP, 126, 142, 80, 10),
      DialogItem(FramePointRadio, "Button", "Frame / &Point", stylepanel::RadioStyle, 126, 158, 80,
                 10),
      DialogItem(GridGridRadio, "Button", "&Grid / Grid", stylepanel::RadioStyle, 210, 142, 80, 10),
      DialogItem(GridFrameRadio, "Button", "Grid / &Frame", stylepanel::RadioStyle, 210, 158, 80,
                 10),
      DialogItem(OptionsButton, "Button", "Options...", stylepanel::ButtonStyle | win::WS_GROUP, 6,
                 182, 66, 14),
      DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 82, 182, 66,
                 14),
      DialogItem(CancelButton, "Button", "Cancel", stylepanel::ButtonStyle, 156, 182, 66, 14),
      DialogItem(HelpButtonControl, "Button", "Help", stylepanel::ButtonStyle, 230, 182, 64, 14)};
  return t;
}

void AddTextDialogResources(win::ResourceTable *Table) {
  Table->Dialogs[4961] = TextTemplate();
  const win::MenuTemplate colors = stylepanel::ColorMenu();
  Table->Menus[ColorCombo] = colors;
  Table->Menus[FontCombo] = stylepanel::FontMenu();
  // The 13 entries must match the 13 codes from AnglePresetEvent on and the index order
  // PresetAngle expects.
  Table->Menus[AngleCombo] = stylepanel::OptionMenu(
      {"0", "90", "75", "60", "45", "30", "15", "-15", "-30", "-45", "-60", "-75", "-90"});
  AddOptionsResources(Table);
}

} // namespace txd

// ---- Entry points ---------------------------------------------------------------------

const std::string &TextUnderConstruction() {
  return txd::St().Typed;
}

// A dialog that is already up is left as it is, without a refill, even when Refill is set.
void LaunchTextDialog(Boolean_t Refill) {
  if (DlgIsUp(txd::X(0)))
    return;
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), txd::X(0),
            FindDialogLauncher(txd::TextNumber), DialogMode_Modeless);
  if (Refill && DlgExists(txd::X(0))) {
    RefreshTextDialog(false);
    UpdateOptionsTextDialog(false);
  }
}

void UpdateTextDialog(Boolean_t OnlyIfUp) {
  using txd::X;
  if (!DlgExists(X(0)) || (OnlyIfUp && !DlgIsUp(X(0))))
    return;
  txd::UpdateTextCoordSysButtons();
  const TextRecord_s *t = txd::Edited();
  const CoordSys_e cs = CoordSys_e(t->PositionCoordSys);
  // The limits depend on the position system, so X and Y are looked up anew each time. A system
  // without limits leaves its field unchanged.
  if (const InputSpec *spec = GetPositionLimits(cs, true))
    DlgTextFieldSetValue(X(txd::XField), spec, t->XYPos.X, txd::RealFormat);
  if (const InputSpec *spec = GetPositionLimits(cs, false))
    DlgTextFieldSetValue(X(txd::YField), spec, t->XYPos.Y, txd::RealFormat);
  DlgTextFieldSetValue(X(txd::AngleCombo), &txd::AngleSpec, t->Angle, txd::RealFormat);
}

void RefreshTextDialog(Boolean_t Force) {
  using txd::X;
  if (!DialogToFill(X(0), Force))
    return;
  const TextRecord_s *t = txd::Edited();
  DlgOptionMenuSet(X(txd::ColorCombo), ColorToColorMenuItem(t->Color));
  DlgOptionMenuSet(X(txd::FontCombo), FontToFontMenuItem(t->TextShape.Font));
  txd::UpdateTextHeightField();
  // False, because DialogToFill has already decided that the panel is to be filled; the position
  // and angle then need only an existing dialog.
  UpdateTextDialog(false);
  UpdatePickDependentControls();
}

// The typed string, the lock and the pick edit are reset even when no dialog exists, so callers
// may use this as a plain reset. The Macro string is kept. The listener is removed before the
// window goes.
void DropTextDialog() {
  txd::TextState_s &s = txd::St();
  s.Typed.clear();
  if (DlgExists(txd::X(0))) {
    RemoveStateChangeListener(TextDialogStateListener);
    DropOptionsTextDialog();
    DlgDrop(txd::X(0));
    txd::FreeTextUndoCopy();
  }
  s.Lock.Give();
  // From here on PickedText returns null, and Edited falls back to the construction. Anything that
  // still needs the picked record must run before this.
  PickEditState = 0;
}

Boolean_t FinishPickedTextEdit() {
  TextRecord_s *t = txd::PickedText();
  Boolean_t kept = true;
  if (t) {
    // Recording comes before the deletion below because it reads the record. An emptied text is
    // recorded as a clear of the pick instead of an attached text.
    if (MacroRecordingActive) {
      if (t->Text && *t->Text)
        RecordPickClearAndAttachText(t);
      else
        RecordPickClear();
    }
    if (!t->Text || !*t->Text) {
      DeleteTextRecord(t, CurFrame);
      // The pick list pointed at the deleted record, so it is emptied before anything can follow
      // that pointer.
      NumPickObjects = 0;
      kept = false;
    }
  }
  DropTextDialog();
  return kept;
}

// Entry point for the panel's events. Drawing is bracketed so that the handlers may draw to the
// work area, and the closing call is reached for each event because the handlers return here.
void TextDialogCallback(int32_t Event) {
  if (PickEditState != 1)
    ResetIncompleteMouseMode(txd::TextMouseMode);
  BeginWorkAreaDrawing();
  if (Event == DialogEvent_Init) {
    txd::TextState_s &s = txd::St();
    // Held while the dialog is open; DropTextDialog gives it back.
    s.Lock.Take();
    DlgGetControlSize(txd::X(txd::SampleArea), &s.SampleWidth, &s.SampleHeight);
    AddStateChangeListener(TextDialogStateListener);
    RefreshTextDialog(true);
    // Taken once on opening, so Cancel returns a picked text to its state at that time, not to the
    // state before the last change.
    txd::TakeUndoCopy();
  } else {
    txd::HandleTextEvent(Event);
  }
  EndWorkAreaDrawing(false, false);
  // Typing draws and flushes by itself, which keeps a keystroke down to the one glyph where that
  // is possible.
  if (Event != txd::StringChangeEvent)
    FlushGraphics();
}

// Quitting finishes a picked edit, so it is recorded and an emptied text is deleted. The changes
// that make the pick or the mouse mode obsolete just drop the panel: the live edits stay, but no
// macro command is recorded here. Other changes redraw the sample.
void TextDialogStateListener(StateChange_e Code, ArbParam_t) {
  switch (Code) {
  case StateChange_Quitting:
    if (txd::PickedText())
      FinishPickedTextEdit();
    else
      DropTextDialog();
    return;
  case StateChange_LayoutCleared:
  case StateChange_MouseModeChanged:
  case StateChange_PickListCleared:
  case StateChange_PickSelection:
    DropTextDialog();
    return;
  case StateChange_PickedObjectsEdited:
    DrawFontSample();
    RefreshTextDialog(false);
    return;
  default:
    DrawFontSample();
    return;
  }
}

// ---- Installation ------------------------------------------------------------------------

void InstallTextDialogs() {
  AddEngineResourceAdder(txd::AddTextDialogResources);
  RegisterDialogLauncher(txd::TextNumber, txd::LaunchTextWindow);
  RegisterDialogLauncher(txd::OptionsNumber, txd::LaunchOptionsWindow);

  // The set returned by the call is amended and installed again, so that entries not named here go
  // back as they came. The pick edit hooks below are handled the same way.
  UpdaterServices_s updaters = InstallUpdaterServices({});
  updaters.PickedTextString = [](std::string *Text) {
    const TextRecord_s *t = txd::PickedText();
    // False means that no text is picked, and the caller's string is left untouched; a picked text
    // without a string gives true and an empty string.
    if (!t)
      return Boolean_t(false);
    *Text = t->Text ? t->Text : "";
    return Boolean_t(true);
  };
  updaters.ClearDefaultTextString = [] { txd::St().Typed.clear(); };
  updaters.RefreshTextDialog = [] { UpdateTextDialog(true); };
  InstallUpdaterServices(std::move(updaters));

  PickEditHooks_s hooks = InstallPickEditHooks({});
  hooks.CommitTextDialog = [](TextRecord_s *) { FinishPickedTextEdit(); };
  // A picked text moved by the mouse shows its new position.
  AlsoShowMovedIn(&hooks, UpdateTextDialog);
  hooks.CopyTextToDialog = [](const TextRecord_s *Text) {
    // The next new text looks like the one being edited.
    txd::CopyStyleToDefaultText(Text);
  };
  InstallPickEditHooks(std::move(hooks));

  // The top frame's drawing shows the text being typed while the text tool
  // is on.
  InstallTextBeingEntered([]() -> const TextRecord_s * {
    // A picked text is excluded because it is already a record of the frame. The pointer returned
    // is the shared Work record, filled afresh by Edited, so it is for immediate drawing and not
    // for keeping.
    if (CurrentMouseMode != txd::TextMouseMode || !DlgIsUp(txd::X(0)) || txd::PickedText() ||
        txd::St().Typed.empty())
      return nullptr;
    return txd::Edited();
  });

  // The text tool commits what was typed when it is left or clicked away.
  MouseModeServices_s mouse = GetMouseModeServices();
  mouse.CommitTextEntry = [] {
    txd::TextState_s &s = txd::St();
    // A picked text has no pending string to commit, and an empty entry should leave no text
    // behind.
    if (txd::PickedText() || s.Typed.empty())
      return;
    BeginWorkAreaDrawing();
    CommitTextEntry(s.Typed.c_str(), true, nullptr, s.Macro.empty() ? nullptr : s.Macro.c_str());
    EndWorkAreaDrawing(false, false);
    // Unlike Close, this leaves the dialog open for the next text. Typed is emptied before the
    // field, so a change event raised by clearing the field would find nothing new.
    s.Typed.clear();
    DlgClearText(txd::X(txd::StringField));
    UpdateTextDialog(true);
  };
  InstallMouseModeServices(std::move(mouse));
}

void ResetTextDialogs() {
  // DropTextDialog frees the undo copy only if the dialog exists and never clears the macro
  // string, so both are dealt with separately here.
  DropTextDialog();
  txd::FreeTextUndoCopy();
  txd::St().Macro.clear();
}
