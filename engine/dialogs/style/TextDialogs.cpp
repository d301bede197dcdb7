// The Text and Text Options panels: the edited record, typing with the
// least redraw, the attribute controls, Close and Cancel, the font sample,
// the listeners and the templates. Every change is drawn at once; there is
// nothing to apply later.
#include "engine/dialogs/style/TextDialogs.h"

#include "engine/action/AnnotationActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/Lock.h"
#include "engine/data/ValueLimits.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/frame/ViewOps.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PickList.h"
#include "engine/style/StyleCore.h"
#include "engine/style/ValueRanges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
namespace txd {

constexpr int32_t TextNumber = 151;
constexpr int32_t OptionsNumber = 152;

// Text dialog controls and events.
constexpr int StringField = 4963, ColorCombo = 4965, FontCombo = 4983, AngleCombo = 4996,
              HeightCombo = 5011, HeightField = 5017, HeightSpinner = 5018, SampleArea = 5019,
              XField = 5022, YField = 5024, FrameFrameRadio = 5026, FramePointRadio = 5027,
              GridGridRadio = 5028, GridFrameRadio = 5029, OptionsButton = 5030,
              CancelButton = 5032;
constexpr int32_t StringCommitEvent = 38000, StringChangeEvent = 38001, FontEvent = 38010,
                  ColorEvent = 38030, AngleCommitEvent = 38059, AnglePresetEvent = 38060,
                  HeightCommitEvent = 38088, HeightOpenEvent = 38089, HeightPresetEvent = 38090,
                  GridHeightEvent = 38100, HeightUpEvent = 38102, HeightDownEvent = 38103,
                  XEvent = 38176, YEvent = 38178, CoordSysEvent = 38179, OptionsEvent = 38183,
                  SamplePaintEvent = 38184, SampleSizeEvent = 38185, CancelEvent = 38186;

// Text Options controls and events.
constexpr int NoBoxRadio = 5036, FilledRadio = 5037, PlainRadio = 5038, BoxColorCombo = 5039,
              BoxColorLabel = 5040, FillColorCombo = 5057, FillColorLabel = 5058,
              ThicknessLabel = 5075, ThicknessCombo = 5076, MarginLabel = 5082, MarginField = 5083,
              MarginSpinner = 5084, AnchorFirst = 5092, AttachCheck = 5101, ZoneField = 5102,
              ScopeCheck = 5103, MacroField = 5105, SpacingField = 5107, SpacingSpinner = 5108;
constexpr int32_t BoxTypeEvent = 38190, BoxColorEvent = 38200, FillColorEvent = 38230,
                  ThicknessCommitEvent = 38258, ThicknessOpenEvent = 38259,
                  ThicknessPresetEvent = 38260, MarginCommitEvent = 38270, MarginDownEvent = 38271,
                  MarginUpEvent = 38272, SpacingCommitEvent = 38273, SpacingDownEvent = 38274,
                  SpacingUpEvent = 38275, AttachEvent = 38290, ZoneEvent = 38292,
                  ScopeEvent = 38294, MacroEvent = 38295;
// The anchor buttons' events, in the order of the buttons: headline, then
// midline, then baseline; left, centre, right.
constexpr int32_t AnchorEvents[9] = {38277, 38278, 38279, 38280, 38281, 38282, 38284, 38286, 38288};
constexpr int32_t AnchorOfButton[9] = {
    TextAnchor_HeadLeft, TextAnchor_HeadCenter, TextAnchor_HeadRight,
    TextAnchor_MidLeft,  TextAnchor_MidCenter,  TextAnchor_MidRight,
    TextAnchor_Left,     TextAnchor_Center,     TextAnchor_Right};

constexpr int32_t TextMouseMode = 6;
constexpr const char *RealFormat = "%.12lG";
constexpr const char *TooManyCharacters =
    "Too many characters in the text label.\n\nTip: Use the \"$!Limits\" command with "
    "the\n\"MaxChrsInTextLabels\" parameter to set\nthe desired upper limit, e.g.\n\n    "
    "$!Limits\n        MaxChrsInTextLabels = 2000\n\nNote: The \"$!Limits\" command can only "
    "be\nused in the Zynaris configuration file.";

const InputSpec AngleSpec = {InputKind_Double, -6.283185307279586, 6.283185307279586,
                             57.29577951308232, nullptr};
const InputSpec BoxThicknessSpec = {InputKind_Double, 1e-06, 1.0, 100.0, FrameYSuffixToPercent};
const InputSpec MarginSpec = {InputKind_Double, 0.0, 20.0, 100.0, nullptr};
const InputSpec SpacingSpec = {InputKind_Double, 0.0, 50.0, 1.0, nullptr};
const InputSpec ZoneSpec = {InputKind_Short, 0.0, 32699.0, 1.0, nullptr, 1};

struct TextState_s {
  // The string under construction and the construction's macro function.
  std::string Typed;
  std::string Macro;
  // The default text as a record, made anew whenever it is asked for.
  TextRecord_s Work;
  // The picked text as it was when the dialog opened, with its own
  // strings.
  TextRecord_s Undo;
  bool HaveUndo = false;
  // The engine lock: taken at the dialog's first event, given back when it
  // drops, so a launch that opened nothing holds none.
  bool LockHeld = false;
  int32_t SampleWidth = 0;
  int32_t SampleHeight = 0;
};

TextState_s &St() {
  static TextState_s state;
  return state;
}

ControlId_t X(int Id) {
  return MakeControlId(TextNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t P(int Id) {
  return MakeControlId(OptionsNumber, 0, static_cast<uint32_t>(Id));
}

// ---- The edited record -------------------------------------------------------------

TextRecord_s *PickedText() {
  if (PickEditState == 0 || NumPickObjects < 1 || PickObjects[0].ObjectType != PickObject_Text)
    return nullptr;
  return reinterpret_cast<TextRecord_s *>(PickObjects[0].Object);
}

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
  w.Text = s.Typed.data();
  w.MacroFunctionCommand = s.Macro.empty() ? nullptr : s.Macro.data();
  return &w;
}

Boolean_t IsConstruction(const TextRecord_s *T) {
  return T == &St().Work;
}

// The changed attributes of the construction go back into DEFAULTTEXT.
void Save(const TextRecord_s *T) {
  if (!IsConstruction(T))
    return;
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

void RedrawEditedText(const TextRecord_s *T, Boolean_t Draw) {
  DrawTextRecord(T, Draw, false, false);
  if (Draw)
    FlushRegionToScreen(false, false);
  SetRedrawPending(true);
}

void Erase(const TextRecord_s *T) {
  RedrawEditedText(T, false);
}
void Draw(const TextRecord_s *T) {
  RedrawEditedText(T, true);
}

void FreeTextUndoCopy() {
  TextState_s &s = St();
  std::free(s.Undo.Text);
  std::free(s.Undo.MacroFunctionCommand);
  s.Undo = TextRecord_s();
  s.HaveUndo = false;
}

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

void ShowTextHeightControls(Boolean_t GridUnits) {
  DlgSetVisibility(X(HeightField), GridUnits);
  DlgSetVisibility(X(HeightSpinner), GridUnits);
  DlgSetVisibility(X(HeightCombo), !GridUnits);
}

void UpdateTextCoordSysButtons() {
  const TextRecord_s *t = Edited();
  const int32_t cs = t->PositionCoordSys, units = t->TextShape.SizeUnits;
  DlgToggleSet(X(FrameFrameRadio), cs == CoordSys_Frame && units == Units_Frame);
  DlgToggleSet(X(FramePointRadio), cs == CoordSys_Frame && units == Units_Point);
  DlgToggleSet(X(GridGridRadio), cs == CoordSys_Grid && units == Units_Grid);
  DlgToggleSet(X(GridFrameRadio), cs == CoordSys_Grid && units == Units_Frame);
  ShowTextHeightControls(units == Units_Grid);
}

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

struct StringChange_s {
  char Removed = 0;
  char Added = 0;
  bool Whole = false;
};

// What changed between Old and New, and whether the whole text must be
// drawn again.
StringChange_s ClassifyChange(const std::string &Old, const std::string &New, Boolean_t Boxed) {
  size_t prefix = 0;
  while (prefix < Old.size() && prefix < New.size() && Old[prefix] == New[prefix])
    prefix++;
  const bool middle = prefix < Old.size() && prefix < New.size();
  StringChange_s c;
  if (Old.size() > New.size())
    c.Removed = Old[prefix];
  else if (New.size() > Old.size())
    c.Added = New[prefix];
  const size_t difference =
      Old.size() > New.size() ? Old.size() - New.size() : New.size() - Old.size();
  c.Whole =
      Boxed || difference > 1 || middle || c.Removed == ')' || c.Added == ')' || c.Added == '\n';
  return c;
}

Boolean_t LeftAligned(int32_t Anchor) {
  return Anchor == TextAnchor_Left || Anchor == TextAnchor_MidLeft || Anchor == TextAnchor_HeadLeft;
}

Boolean_t BaselineAnchor(int32_t Anchor) {
  return Anchor == TextAnchor_Left || Anchor == TextAnchor_Center || Anchor == TextAnchor_Right;
}

void EraseBeforeChange(const TextRecord_s *T, const StringChange_s &C) {
  if (C.Whole)
    RedrawEditedText(T, false);
  else if (C.Removed == '\n')
    DrawTextRecord(T, false, false, false);
  else if (C.Removed)
    DrawTextRecord(T, false, !LeftAligned(T->Anchor), LeftAligned(T->Anchor));
  else if (C.Added && !LeftAligned(T->Anchor))
    DrawTextRecord(T, false, true, false);
}

void DrawAfterChange(const TextRecord_s *T, const StringChange_s &C) {
  if (C.Whole)
    RedrawEditedText(T, true);
  else if (C.Removed == '\n')
    DrawTextRecord(T, true, false, false);
  else if (C.Removed && !LeftAligned(T->Anchor))
    DrawTextRecord(T, true, true, false);
  else if (C.Added)
    DrawTextRecord(T, true, !LeftAligned(T->Anchor), LeftAligned(T->Anchor));
}

// The new string into the edited record; FALSE when it was refused.
Boolean_t StoreTypedString(TextRecord_s *T, const std::string &New) {
  const size_t limit = size_t(std::max(GlobalStyle.Limits.MaxChrsInTextLabels, 0));
  if (New.size() > limit) {
    ReportError(TooManyCharacters);
    if (IsConstruction(T))
      ShowPickedTextString(true); // empties the string and the field
    return false;
  }
  if (IsConstruction(T)) {
    St().Typed = New;
    T->Text = St().Typed.data();
    return true;
  }
  char *copy = strdup(New.c_str());
  if (!copy)
    return false;
  std::free(T->Text);
  T->Text = copy;
  return true;
}

void TextStringChanged() {
  UniqueHeapString field(DlgMultiLineGetString(X(StringField)));
  const std::string typed = field ? field.get() : "";
  TextRecord_s *t = Edited();
  const std::string old = t->Text ? t->Text : "";
  if (typed == old)
    return;
  const StringChange_s c = ClassifyChange(old, typed, t->Box.BoxType != TextBox_None);
  SetRedrawPending(true);
  EraseBeforeChange(t, c);
  if (!StoreTypedString(t, typed)) {
    // A refused string: the text as it was (nothing, for the construction
    // that was emptied).
    t = Edited();
    RedrawEditedText(t, true);
    return;
  }
  if (BaselineAnchor(t->Anchor) && (c.Removed == '\n' || c.Added == '\n')) {
    ShiftTextByLines(t, c.Added == '\n' ? 1 : -1);
    Save(t);
    UpdateTextDialog(true);
  }
  DrawAfterChange(t, c);
  FlushRegionToScreen(false, false);
}

// ---- Text dialog events -------------------------------------------------------------------

// A typed position or angle: erase, store, draw when it changed.
void ReadTextField(int Field, double *Value, const InputSpec *Spec) {
  TextRecord_s *t = Edited();
  double v = *Value;
  if (!Spec || DlgTextFieldGetDouble(X(Field), &v, Spec, true) != ValueEntry_Changed)
    return;
  Erase(t);
  *Value = v;
  Save(t);
  Draw(t);
}

void ChangeHeight(double Height) {
  TextRecord_s *t = Edited();
  Erase(t);
  t->TextShape.Height = Height;
  Save(t);
  Draw(t);
}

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
  if (!yMin || !yMax)
    return;
  TextRecord_s *t = Edited();
  const double step = Sign * 0.02 * (*yMax - *yMin);
  const double sum = t->TextShape.Height + step;
  const InputSpec *spec = GetTextHeightInputSpec(Units_Grid);
  if (!(sum > 0.0 && sum < spec->Max))
    return;
  Erase(t);
  DlgShiftValue(X(HeightField), spec, step, &t->TextShape.Height);
  Save(t);
  Draw(t);
  RefreshTextHeightAndSample();
}

void ChangeCoordSys(int32_t Button) {
  struct Pair {
    int32_t Units, CoordSys;
  };
  static constexpr Pair Pairs[4] = {{Units_Frame, CoordSys_Frame},
                                    {Units_Point, CoordSys_Frame},
                                    {Units_Grid, CoordSys_Grid},
                                    {Units_Frame, CoordSys_Grid}};
  const Pair p = Pairs[Button];
  TextRecord_s *t = Edited();
  Erase(t);
  ConvertTextSizeUnits(&t->TextShape, Units_e(p.Units));
  if (t->PositionCoordSys != p.CoordSys) {
    CoordSys_e from = CoordSys_e(t->PositionCoordSys);
    double x = t->XYPos.X, y = t->XYPos.Y;
    TransformPoint(&from, CoordSys_e(p.CoordSys), &x, &y);
    t->XYPos = {ClampToLimits(x, GetPositionLimits(CoordSys_e(p.CoordSys), true)),
                ClampToLimits(y, GetPositionLimits(CoordSys_e(p.CoordSys), false))};
    t->PositionCoordSys = p.CoordSys;
  }
  Save(t);
  RefreshTextHeightAndSample();
  UpdateTextDialog(true);
  Draw(t);
  UpdatePickDependentControls();
}

void ChooseAnglePreset(int32_t Preset) {
  TextRecord_s *t = Edited();
  Erase(t);
  t->Angle = PresetAngle(Preset);
  Save(t);
  Draw(t);
  UpdateTextDialog(true);
}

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
  Erase(t);
  TextState_s &s = St();
  if (!IsConstruction(t) && s.HaveUndo) {
    char *oldText = t->Text;
    if (CopyTextRecord(t, &s.Undo, true, 0))
      std::free(oldText);
    else
      t->Text = oldText;
    Draw(t);
  }
  FlushRegionToScreen(false, false);
  DropTextDialog();
}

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
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), P(0), FindDialogLauncher(OptionsNumber),
              DialogMode_Modeless);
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
    Draw(t);
  } else if (Event >= FontEvent && Event < FontEvent + 11) {
    Erase(t);
    t->TextShape.Font = FontMenuItemToFont(Event - FontEvent);
    Save(t);
    Draw(t);
  } else if (Event >= AnglePresetEvent && Event < AnglePresetEvent + 13) {
    ChooseAnglePreset(Event - AnglePresetEvent);
  } else if (Event >= HeightPresetEvent && Event < HeightPresetEvent + NumSizes) {
    ChangeHeight(
        gettextsizefromoptionoffset(Units_e(t->TextShape.SizeUnits), Event - HeightPresetEvent));
    RefreshTextHeightAndSample();
  } else if (Event >= CoordSysEvent && Event < CoordSysEvent + 4) {
    ChangeCoordSys(Event - CoordSysEvent);
  }
}

// ---- Text Options events ---------------------------------------------------------------

void SetTextBoxControlsSensitivity(int32_t BoxType) {
  const Boolean_t boxed = BoxType != TextBox_None;
  for (int id : {BoxColorCombo, BoxColorLabel, ThicknessCombo, ThicknessLabel, MarginField,
                 MarginLabel, MarginSpinner})
    DlgSetSensitivity(P(id), boxed);
  DlgSetSensitivity(P(FillColorCombo), BoxType == TextBox_Filled);
  DlgSetSensitivity(P(FillColorLabel), BoxType == TextBox_Filled);
}

void SetBoxType(int32_t BoxType) {
  TextRecord_s *t = Edited();
  if (t->Box.BoxType == BoxType)
    return;
  Erase(t);
  t->Box.BoxType = BoxType;
  Save(t);
  Draw(t);
  SetTextBoxControlsSensitivity(BoxType);
}

// A box value: erased and drawn only while there is a box.
void ChangeBoxValue(double *Value, double NewValue) {
  TextRecord_s *t = Edited();
  const Boolean_t boxed = t->Box.BoxType != TextBox_None;
  if (boxed)
    Erase(t);
  *Value = NewValue;
  Save(t);
  if (boxed)
    Draw(t);
}

// A value of the options panel: a box value goes through ChangeBoxValue,
// any other is redrawn at once.
void ChangeOptionsValue(double *Value, double NewValue, Boolean_t BoxValue) {
  if (BoxValue) {
    ChangeBoxValue(Value, NewValue);
    return;
  }
  TextRecord_s *t = Edited();
  Erase(t);
  *Value = NewValue;
  Save(t);
  Draw(t);
}

void ReadOptionsDouble(int Field, double *Value, const InputSpec &Spec, Boolean_t BoxValue) {
  double v = *Value;
  if (DlgTextFieldGetDouble(P(Field), &v, &Spec, true) != ValueEntry_Changed)
    return;
  ChangeOptionsValue(Value, v, BoxValue);
}

void ShiftOptionsValue(int Field, double *Value, const InputSpec &Spec, double Step,
                       Boolean_t BoxValue) {
  double v = *Value;
  DlgShiftValue(P(Field), &Spec, Step, &v);
  if (v == *Value)
    return;
  ChangeOptionsValue(Value, v, BoxValue);
}

void SetMacroFunction(TextRecord_s *T) {
  UniqueHeapString text(DlgGetText(P(MacroField)));
  const std::string value = text ? text.get() : "";
  if (IsConstruction(T)) {
    St().Macro = value;
    return;
  }
  std::free(T->MacroFunctionCommand);
  T->MacroFunctionCommand = value.empty() ? nullptr : strdup(value.c_str());
}

void HandleOptionsEvent(int32_t Event) {
  TextRecord_s *t = Edited();
  switch (Event) {
  case DialogEvent_Close:
    DropOptionsTextDialog();
    return;
  case ThicknessOpenEvent:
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
  if (Event >= BoxTypeEvent && Event < BoxTypeEvent + 3) {
    static constexpr int32_t Types[3] = {TextBox_None, TextBox_Filled, TextBox_Hollow};
    SetBoxType(Types[Event - BoxTypeEvent]);
  } else if (Event >= BoxColorEvent && Event < BoxColorEvent + 16) {
    t->Box.Color = int16_t(ColorMenuItemToColor(Event - BoxColorEvent));
    Save(t);
    if (t->Box.BoxType != TextBox_None)
      Draw(t);
  } else if (Event >= FillColorEvent && Event < FillColorEvent + 16) {
    t->Box.FillColor = int16_t(ColorMenuItemToColor(Event - FillColorEvent));
    Save(t);
    if (t->Box.BoxType == TextBox_Filled)
      Draw(t);
  } else if (Event >= ThicknessPresetEvent && Event < ThicknessPresetEvent + NumSizes) {
    const double preset =
        GetPresetSize(GlobalStyle.BasicSize.LineThicknesses, Event - ThicknessPresetEvent);
    if (preset != t->Box.LineThickness) {
      ChangeBoxValue(&t->Box.LineThickness, preset);
      DlgTextFieldSetValue(P(ThicknessCombo), &BoxThicknessSpec, preset, RealFormat);
    }
  } else {
    for (int i = 0; i < 9; i++) {
      if (Event != AnchorEvents[i] || t->Anchor == AnchorOfButton[i])
        continue;
      Erase(t);
      t->Anchor = AnchorOfButton[i];
      Save(t);
      Draw(t);
    }
  }
}

// ---- Window classes -----------------------------------------------------------------------

// The combo boxes of the Options dialog and the colour and font boxes of
// the Text dialog are filled from menus of their own id.
Boolean_t FillTextMenus(win::HWND Dialog, std::initializer_list<int> Ids) {
  for (int id : Ids)
    if (!FillComboFromMenuResource(win::GetDlgItem(Dialog, id), id))
      return false;
  return true;
}

class CQZTextDialog : public CQZPatternDialog {
public:
  explicit CQZTextDialog(win::HWND Parent)
      : CQZPatternDialog(*FindDialogTableRow(TextNumber), Parent, TextDialogCallback, Events()) {}
  explicit CQZTextDialog(DialogMode_e Mode)
      : CQZPatternDialog(*FindDialogTableRow(TextNumber), Mode, TextDialogCallback, Events()) {}

protected:
  bool OnInitDialog() override {
    // Exactly one of the two height controls is shown, by the units.
    for (int id : {HeightCombo, HeightField, HeightSpinner})
      if (win::HWND w = GetDlgItem(id))
        win::ShowWindow(w, win::SW_HIDE);
    return CQZPatternDialog::OnInitDialog();
  }

  Boolean_t SubclassControls() override {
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
    if (id == StringField && notification == win::EN_CHANGE) {
      TextDialogCallback(StringChangeEvent);
      return true;
    }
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

  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    if ((Message == SpinnerUpMessage || Message == SpinnerDownMessage) && WParam == HeightSpinner) {
      TextDialogCallback(Message == SpinnerUpMessage ? HeightUpEvent : HeightDownEvent);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    TextState_s &s = St();
    std::vector<ControlEvent_s> events = {{StringField, ControlEvent_s::Commit, StringCommitEvent},
                                          {ColorCombo, ControlEvent_s::List, ColorEvent},
                                          {FontCombo, ControlEvent_s::List, FontEvent},
                                          {AngleCombo, ControlEvent_s::Commit, AngleCommitEvent},
                                          {HeightCombo, ControlEvent_s::Commit, HeightCommitEvent},
                                          {HeightField, ControlEvent_s::Commit, GridHeightEvent},
                                          {SampleArea, ControlEvent_s::DrawArea, SampleSizeEvent,
                                           SamplePaintEvent, &s.SampleWidth, &s.SampleHeight},
                                          {XField, ControlEvent_s::Commit, XEvent},
                                          {YField, ControlEvent_s::Commit, YEvent},
                                          {OptionsButton, ControlEvent_s::Clicked, OptionsEvent},
                                          {CancelButton, ControlEvent_s::Clicked, CancelEvent}};
    for (int i = 0; i < 4; i++)
      events.push_back({FrameFrameRadio + i, ControlEvent_s::Clicked, CoordSysEvent + i});
    return events;
  }
  CQZEdit m_string, m_x, m_y, m_height;
  CQZSpinner m_spinner;
  CQZCombo m_angle, m_heightCombo;
  CQZDrawArea m_sample;
};

class CQZOptionsTextDialog : public CQZPatternDialog {
public:
  explicit CQZOptionsTextDialog(win::HWND Parent)
      : CQZPatternDialog(*FindDialogTableRow(OptionsNumber), Parent, OptionsTextDialogCallback,
                         Events()) {}
  explicit CQZOptionsTextDialog(DialogMode_e Mode)
      : CQZPatternDialog(*FindDialogTableRow(OptionsNumber), Mode, OptionsTextDialogCallback,
                         Events()) {}

protected:
  Boolean_t SubclassControls() override {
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
    return RelaySizeCombo(m_hWnd, WParam, ThicknessCombo, ThicknessOpenEvent, ThicknessPresetEvent,
                          OptionsTextDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    if (Message == SpinnerUpMessage || Message == SpinnerDownMessage) {
      const bool up = Message == SpinnerUpMessage;
      if (WParam == MarginSpinner)
        OptionsTextDialogCallback(up ? MarginUpEvent : MarginDownEvent);
      else if (WParam == SpacingSpinner)
        OptionsTextDialogCallback(up ? SpacingUpEvent : SpacingDownEvent);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events = {
        {BoxColorCombo, ControlEvent_s::List, BoxColorEvent},
        {FillColorCombo, ControlEvent_s::List, FillColorEvent},
        {ThicknessCombo, ControlEvent_s::Commit, ThicknessCommitEvent},
        {MarginField, ControlEvent_s::Commit, MarginCommitEvent},
        {SpacingField, ControlEvent_s::Commit, SpacingCommitEvent},
        {AttachCheck, ControlEvent_s::Clicked, AttachEvent},
        {ZoneField, ControlEvent_s::Commit, ZoneEvent},
        {ScopeCheck, ControlEvent_s::Clicked, ScopeEvent},
        {MacroField, ControlEvent_s::Commit, MacroEvent}};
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

// The Text dialog's launch: the window, then the string field (the picked
// text's string, or empty for a new text) and, for a picked text, both
// panels filled from it. Every road that opens the dialog comes here.
void LaunchTextWindow(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  LaunchPatternDialog<CQZTextDialog>(Parent, Mode);
  if (!DlgExists(X(0)))
    return;
  DrawFontSample();
  ShowPickedTextString(true);
  if (PickEditState != 0) {
    RefreshTextDialog(false);
    UpdateOptionsTextDialog(false);
  }
}

// ---- Templates ---------------------------------------------------------------------------

constexpr win::DWORD DialogStyle =
    win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_VISIBLE | win::DS_SETFONT;
constexpr win::DWORD FieldStyle = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
constexpr win::DWORD ListStyle = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD EditComboStyle = win::CBS_DROPDOWN | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD RadioStyle = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
constexpr win::DWORD CheckStyle = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
constexpr win::DWORD ButtonStyle = win::BS_PUSHBUTTON | win::WS_TABSTOP;

win::DialogTemplate TextTemplate() {
  using win::DialogItem;
  win::DialogTemplate t;
  t.Caption = "Text";
  t.Style = DialogStyle;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = 300;
  t.Cy = 200;
  t.Items = {DialogItem(4962, "Static", "&Enter Text String", 0, 6, 4, 120, 9),
             DialogItem(StringField, "Edit", "",
                        FieldStyle | win::ES_MULTILINE | win::ES_WANTRETURN | win::ES_AUTOVSCROLL |
                            win::WS_VSCROLL,
                        6, 14, 288, 44),
             DialogItem(4964, "Static", "&Color", 0, 6, 66, 36, 9),
             DialogItem(ColorCombo, "ComboBox", "", ListStyle, 44, 64, 70, 120),
             DialogItem(4982, "Static", "&Font", 0, 6, 82, 36, 9),
             DialogItem(FontCombo, "ComboBox", "", ListStyle, 44, 80, 70, 120),
             DialogItem(4995, "Static", "&Angle (deg)", 0, 6, 98, 40, 9),
             DialogItem(AngleCombo, "ComboBox", "", EditComboStyle, 44, 96, 70, 120),
             DialogItem(5010, "Static", "&Height", 0, 6, 114, 36, 9),
             DialogItem(HeightCombo, "ComboBox", "", EditComboStyle, 44, 112, 70, 90),
             DialogItem(HeightField, "Edit", "", FieldStyle, 44, 112, 60, 12),
             DialogItem(HeightSpinner, "CQZSpinner", "", 0, 105, 112, 8, 12),
             DialogItem(SampleArea, "CQZDrawArea", "", 0, 124, 64, 170, 60),
             DialogItem(5020, "Button", "Position", win::BS_GROUPBOX, 6, 130, 108, 46),
             DialogItem(5021, "Static", "&X", 0, 12, 144, 10, 9),
             DialogItem(XField, "Edit", "", FieldStyle, 24, 142, 84, 12),
             DialogItem(5023, "Static", "&Y", 0, 12, 160, 10, 9),
             DialogItem(YField, "Edit", "", FieldStyle, 24, 158, 84, 12),
             DialogItem(5025, "Button", "Coordinate System / Character Height", win::BS_GROUPBOX,
                        120, 130, 174, 46),
             DialogItem(FrameFrameRadio, "Button", "&Frame / Frame", RadioStyle | win::WS_GROUP,
                        126, 142, 80, 10),
             DialogItem(FramePointRadio, "Button", "Frame / &Point", RadioStyle, 126, 158, 80, 10),
             DialogItem(GridGridRadio, "Button", "&Grid / Grid", RadioStyle, 210, 142, 80, 10),
             DialogItem(GridFrameRadio, "Button", "Grid / &Frame", RadioStyle, 210, 158, 80, 10),
             DialogItem(OptionsButton, "Button", "Options...", ButtonStyle | win::WS_GROUP, 6, 182,
                        66, 14),
             DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 82,
                        182, 66, 14),
             DialogItem(CancelButton, "Button", "Cancel", ButtonStyle, 156, 182, 66, 14),
             DialogItem(HelpButtonControl, "Button", "Help", ButtonStyle, 230, 182, 64, 14)};
  return t;
}

win::DialogTemplate OptionsTemplate() {
  using win::DialogItem;
  win::DialogTemplate t;
  t.Caption = "Text Options";
  t.Style = DialogStyle;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = 284;
  t.Cy = 196;
  t.Items = {
      DialogItem(5035, "Button", "Text Box", win::BS_GROUPBOX, 6, 4, 272, 78),
      DialogItem(NoBoxRadio, "Button", "&No Box", RadioStyle | win::WS_GROUP, 12, 16, 60, 10),
      DialogItem(FilledRadio, "Button", "&Filled", RadioStyle, 12, 30, 60, 10),
      DialogItem(PlainRadio, "Button", "&Plain", RadioStyle, 12, 44, 60, 10),
      DialogItem(BoxColorLabel, "Static", "&Box Color", 0, 80, 17, 60, 9),
      DialogItem(BoxColorCombo, "ComboBox", "", ListStyle | win::WS_GROUP, 146, 15, 70, 120),
      DialogItem(FillColorLabel, "Static", "Fill &Color", 0, 80, 33, 60, 9),
      DialogItem(FillColorCombo, "ComboBox", "", ListStyle, 146, 31, 70, 120),
      DialogItem(ThicknessLabel, "Static", "Line &Thickness (%)", 0, 80, 49, 64, 9),
      DialogItem(ThicknessCombo, "ComboBox", "", EditComboStyle, 146, 47, 70, 90),
      DialogItem(MarginLabel, "Static", "&Margin", 0, 80, 65, 60, 9),
      DialogItem(MarginField, "Edit", "", FieldStyle, 146, 63, 60, 12),
      DialogItem(MarginSpinner, "CQZSpinner", "", 0, 207, 63, 8, 12),
      DialogItem(5091, "Button", "Anchor", win::BS_GROUPBOX, 6, 86, 150, 58),
      DialogItem(5086, "Static", "Left", 0, 56, 96, 24, 9),
      DialogItem(5087, "Static", "Cntr", 0, 86, 96, 24, 9),
      DialogItem(5088, "Static", "Right", 0, 116, 96, 24, 9),
      DialogItem(5089, "Static", "Headline", 0, 12, 106, 40, 9),
      DialogItem(5090, "Static", "Midline", 0, 12, 118, 40, 9),
      DialogItem(5085, "Static", "Baseline", 0, 12, 130, 40, 9),
      DialogItem(AnchorFirst, "Button", " ", RadioStyle | win::WS_GROUP, 58, 106, 12, 10),
      DialogItem(AnchorFirst + 1, "Button", " ", RadioStyle, 88, 106, 12, 10),
      DialogItem(AnchorFirst + 2, "Button", " ", RadioStyle, 118, 106, 12, 10),
      DialogItem(AnchorFirst + 3, "Button", " ", RadioStyle, 58, 118, 12, 10),
      DialogItem(AnchorFirst + 4, "Button", " ", RadioStyle, 88, 118, 12, 10),
      DialogItem(AnchorFirst + 5, "Button", " ", RadioStyle, 118, 118, 12, 10),
      DialogItem(AnchorFirst + 6, "Button", " ", RadioStyle, 58, 130, 12, 10),
      DialogItem(AnchorFirst + 7, "Button", " ", RadioStyle, 88, 130, 12, 10),
      DialogItem(AnchorFirst + 8, "Button", " ", RadioStyle, 118, 130, 12, 10),
      DialogItem(AttachCheck, "Button", "&Attach to Zone/Map :", CheckStyle | win::WS_GROUP, 162,
                 92, 82, 10),
      DialogItem(ZoneField, "Edit", "", FieldStyle, 246, 90, 32, 12),
      DialogItem(ScopeCheck, "Button", "Show in All \"&Like\" Frames", CheckStyle, 162, 108, 116,
                 10),
      DialogItem(5106, "Static", "Line &Spacing", 0, 162, 126, 50, 9),
      DialogItem(SpacingField, "Edit", "", FieldStyle, 214, 124, 52, 12),
      DialogItem(SpacingSpinner, "CQZSpinner", "", 0, 267, 124, 8, 12),
      DialogItem(5104, "Static", "Macro F&unction", 0, 6, 154, 56, 9),
      DialogItem(MacroField, "Edit", "", FieldStyle, 64, 152, 214, 12),
      DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 74, 176, 64,
                 14),
      DialogItem(HelpButtonControl, "Button", "Help", ButtonStyle, 146, 176, 64, 14)};
  return t;
}

void AddTextDialogResources(win::ResourceTable *Table) {
  Table->Dialogs[4961] = TextTemplate();
  Table->Dialogs[5034] = OptionsTemplate();
  const win::MenuTemplate colors = stylepanel::ColorMenu();
  for (int id : {ColorCombo, BoxColorCombo, FillColorCombo})
    Table->Menus[id] = colors;
  Table->Menus[FontCombo] = stylepanel::FontMenu();
  Table->Menus[AngleCombo] = stylepanel::OptionMenu(
      {"0", "90", "75", "60", "45", "30", "15", "-15", "-30", "-45", "-60", "-75", "-90"});
}

// The face of a text font in the sample, as the screen shows device text.
const char *SampleFace(int32_t Font, Boolean_t *Bold, Boolean_t *Italic) {
  *Bold = Font == Font_HelveticaBold || Font == Font_TimesBold || Font == Font_TimesItalicBold ||
          Font == Font_CourierBold;
  *Italic = Font == Font_TimesItalic || Font == Font_TimesItalicBold;
  switch (Font) {
  case Font_Courier:
  case Font_CourierBold:
    return "Courier New";
  case Font_Times:
  case Font_TimesBold:
  case Font_TimesItalic:
  case Font_TimesItalicBold:
    return "Times New Roman";
  case Font_Greek:
  case Font_Math:
    return "Symbol";
  default:
    return "Arial";
  }
}

// The sample's text height in pixels: the edited text's height as the
// current frame shows it on the screen, kept inside the area.
int SampleHeightPixels(const TextShape_s &Shape, int32_t AreaHeight) {
  TextShape_s inFrame = Shape;
  ConvertTextSizeUnits(&inFrame, Units_Frame);
  const double frameHeight = std::fabs(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0) -
                                       TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0));
  const int pixels = int(std::lround(inFrame.Height * frameHeight));
  return std::clamp(pixels, 4, std::max(4, AreaHeight - 4));
}

gdi::COLORREF SampleColor(int16_t Color) {
  return MSWinColorOfIndex(Color + BasicColorBase);
}

} // namespace txd
} // namespace

// ---- Entry points ---------------------------------------------------------------------

const std::string &TextUnderConstruction() {
  return txd::St().Typed;
}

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
  if (const InputSpec *spec = GetPositionLimits(cs, true))
    DlgTextFieldSetValue(X(txd::XField), spec, t->XYPos.X, txd::RealFormat);
  if (const InputSpec *spec = GetPositionLimits(cs, false))
    DlgTextFieldSetValue(X(txd::YField), spec, t->XYPos.Y, txd::RealFormat);
  DlgTextFieldSetValue(X(txd::AngleCombo), &txd::AngleSpec, t->Angle, txd::RealFormat);
}

void RefreshTextDialog(Boolean_t Force) {
  using txd::X;
  if (!DlgExists(X(0)) || !(Force || DlgIsUp(X(0))))
    return;
  const TextRecord_s *t = txd::Edited();
  DlgOptionMenuSet(X(txd::ColorCombo), ColorToColorMenuItem(t->Color));
  DlgOptionMenuSet(X(txd::FontCombo), FontToFontMenuItem(t->TextShape.Font));
  txd::UpdateTextHeightField();
  UpdateTextDialog(false);
  UpdatePickDependentControls();
}

void DropTextDialog() {
  txd::TextState_s &s = txd::St();
  s.Typed.clear();
  if (DlgExists(txd::X(0))) {
    RemoveStateChangeListener(TextDialogStateListener);
    DropOptionsTextDialog();
    DlgDrop(txd::X(0));
    txd::FreeTextUndoCopy();
  }
  if (s.LockHeld) {
    s.LockHeld = false;
    LockOff();
  }
  PickEditState = 0;
}

Boolean_t FinishPickedTextEdit() {
  TextRecord_s *t = txd::PickedText();
  Boolean_t kept = true;
  if (t) {
    if (MacroRecordingActive) {
      if (t->Text && *t->Text)
        RecordPickClearAndAttachText(t);
      else
        RecordPickClear();
    }
    if (!t->Text || !*t->Text) {
      DeleteTextRecord(t, CurFrame);
      NumPickObjects = 0;
      kept = false;
    }
  }
  DropTextDialog();
  return kept;
}

void UpdateOptionsTextDialog(Boolean_t Force) {
  using txd::P;
  if (!DlgExists(P(0)) || !(Force || DlgIsUp(P(0))))
    return;
  const TextRecord_s *t = txd::Edited();
  const TextBox_s &box = t->Box;
  DlgToggleSet(P(txd::NoBoxRadio), box.BoxType == TextBox_None);
  DlgToggleSet(P(txd::FilledRadio), box.BoxType == TextBox_Filled);
  DlgToggleSet(P(txd::PlainRadio), box.BoxType == TextBox_Hollow);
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
  for (int i = 0; i < 9; i++)
    DlgToggleSet(P(txd::AnchorFirst + i), t->Anchor == txd::AnchorOfButton[i]);
}

void DropOptionsTextDialog() {
  if (!DlgExists(txd::P(0)))
    return;
  RemoveStateChangeListener(OptionsTextDialogStateListener);
  DlgDrop(txd::P(0));
}

void DrawFontSample() {
  const txd::TextState_s &s = txd::St();
  win::HWND area = DlgIdToWindow(txd::X(txd::SampleArea));
  if (!area || !CurFrame || s.SampleWidth <= 0 || s.SampleHeight <= 0)
    return;
  const TextRecord_s *t = txd::Edited();
  const FrameLayout_s &layout = CurFrame->FrameLayout;
  win::HDC dc = win::GetDC(area);
  const win::RECT all{0, 0, s.SampleWidth, s.SampleHeight};
  gdi::HBRUSH background =
      gdi::CreateSolidBrush(txd::SampleColor(layout.IsTransparent ? 7 : layout.BackgroundColor));
  gdi::FillRect(dc, &all, background);
  gdi::DeleteObject(background);

  Boolean_t bold = false, italic = false;
  gdi::LOGFONT lf{};
  lf.lfHeight = -txd::SampleHeightPixels(t->TextShape, s.SampleHeight);
  lf.lfWeight = bold ? gdi::FW_BOLD : gdi::FW_NORMAL;
  std::strncpy(lf.lfFaceName, txd::SampleFace(t->TextShape.Font, &bold, &italic),
               sizeof lf.lfFaceName - 1);
  lf.lfWeight = bold ? gdi::FW_BOLD : gdi::FW_NORMAL;
  lf.lfItalic = italic;
  gdi::HFONT font = gdi::CreateFontIndirect(&lf);
  gdi::HGDIOBJ oldFont = gdi::SelectObject(dc, font);
  constexpr const char *Sample = "Abc 123";
  gdi::SIZE size{};
  gdi::GetTextExtentPoint32(dc, Sample, 7, &size);
  const int x = (s.SampleWidth - size.cx) / 2, y = (s.SampleHeight - size.cy) / 2;
  if (t->Box.BoxType != TextBox_None) {
    const int margin = int(std::lround(t->Box.Margin * size.cy));
    gdi::HBRUSH fill = t->Box.BoxType == TextBox_Filled
                           ? gdi::CreateSolidBrush(txd::SampleColor(t->Box.FillColor))
                           : gdi::HBRUSH();
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, txd::SampleColor(t->Box.Color));
    gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
    gdi::HGDIOBJ oldBrush =
        gdi::SelectObject(dc, fill ? gdi::HGDIOBJ(fill) : gdi::GetStockObject(gdi::NULL_BRUSH));
    gdi::Rectangle(dc, x - margin, y - margin, x + size.cx + margin, y + size.cy + margin);
    gdi::SelectObject(dc, oldBrush);
    gdi::SelectObject(dc, oldPen);
    gdi::DeleteObject(pen);
    if (fill)
      gdi::DeleteObject(fill);
  }
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, txd::SampleColor(t->Color));
  gdi::TextOut(dc, x, y, Sample, 7);
  gdi::SelectObject(dc, oldFont);
  gdi::DeleteObject(font);
  win::ReleaseDC(area, dc);
}

void TextDialogCallback(int32_t Event) {
  if (PickEditState != 1)
    ResetIncompleteMouseMode(txd::TextMouseMode);
  BeginWorkAreaDrawing();
  if (Event == DialogEvent_Init) {
    txd::TextState_s &s = txd::St();
    if (!s.LockHeld) {
      LockOn();
      s.LockHeld = true;
    }
    DlgGetControlSize(txd::X(txd::SampleArea), &s.SampleWidth, &s.SampleHeight);
    AddStateChangeListener(TextDialogStateListener);
    RefreshTextDialog(true);
    txd::TakeUndoCopy();
  } else {
    txd::HandleTextEvent(Event);
  }
  EndWorkAreaDrawing(false, false);
  if (Event != txd::StringChangeEvent)
    FlushGraphics();
}

void OptionsTextDialogCallback(int32_t Event) {
  if (PickEditState != 1)
    ResetIncompleteMouseMode(txd::TextMouseMode);
  BeginWorkAreaDrawing();
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(OptionsTextDialogStateListener);
    UpdateOptionsTextDialog(true);
  } else {
    txd::HandleOptionsEvent(Event);
  }
  EndWorkAreaDrawing(false, false);
  DrawFontSample();
}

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

void OptionsTextDialogStateListener(StateChange_e Code, ArbParam_t) {
  if (Code == StateChange_Quitting)
    DropOptionsTextDialog();
  else if (Code == StateChange_PickedObjectsEdited)
    UpdateOptionsTextDialog(false);
}

// ---- Installation ------------------------------------------------------------------------

void InstallTextDialogs() {
  AddEngineResourceAdder(txd::AddTextDialogResources);
  RegisterDialogLauncher(txd::TextNumber, txd::LaunchTextWindow);
  RegisterDialogLauncher(txd::OptionsNumber, LaunchPatternDialog<txd::CQZOptionsTextDialog>);

  UpdaterServices_s updaters = InstallUpdaterServices({});
  updaters.PickedTextString = [](std::string *Text) {
    const TextRecord_s *t = txd::PickedText();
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
  // A picked text moved by the mouse shows its new position (after what
  // the hook already did).
  auto shown = hooks.ShowMovedInDialogs;
  hooks.ShowMovedInDialogs = [shown] {
    if (shown)
      shown();
    UpdateTextDialog(true);
  };
  hooks.CopyTextToDialog = [](const TextRecord_s *Text) {
    // The next new text looks like the one being edited.
    DefaultTextStyle_s &d = GlobalStyle.DefaultText;
    d.X = Text->XYPos.X;
    d.Y = Text->XYPos.Y;
    d.PositionCoordSys = Text->PositionCoordSys;
    d.Zone = Text->Zone;
    d.AttachToZone = Text->AttachToZone;
    d.Color = Text->Color;
    d.TextShape = Text->TextShape;
    d.Box = Text->Box;
    d.Angle = Text->Angle;
    d.Anchor = Text->Anchor;
    d.LineSpacing = Text->LineSpacing;
    d.Scope = Text->Scope;
  };
  InstallPickEditHooks(std::move(hooks));

  // The top frame's drawing shows the text being typed while the text tool
  // is on.
  InstallTextBeingEntered([]() -> const TextRecord_s * {
    if (CurrentMouseMode != txd::TextMouseMode || !DlgIsUp(txd::X(0)) || txd::PickedText() ||
        txd::St().Typed.empty())
      return nullptr;
    return txd::Edited();
  });

  // The text tool commits what was typed when it is left or clicked away.
  MouseModeServices_s mouse = GetMouseModeServices();
  mouse.CommitTextEntry = [] {
    txd::TextState_s &s = txd::St();
    if (txd::PickedText() || s.Typed.empty())
      return;
    BeginWorkAreaDrawing();
    CommitTextEntry(s.Typed.c_str(), true, nullptr, s.Macro.empty() ? nullptr : s.Macro.c_str());
    EndWorkAreaDrawing(false, false);
    s.Typed.clear();
    DlgClearText(txd::X(txd::StringField));
    UpdateTextDialog(true);
  };
  InstallMouseModeServices(std::move(mouse));
}

void ResetTextDialogs() {
  DropTextDialog();
  txd::FreeTextUndoCopy();
  txd::St().Macro.clear();
}
