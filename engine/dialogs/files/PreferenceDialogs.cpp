// The preference dialogs: window classes, controllers and templates.
// Color Preferences changes the style as the user moves a bar and keeps a
// copy of the opening colours for Cancel; Size and Miscellaneous
// Preferences edit working copies and apply them on OK; Save Configuration
// hands the style to the configuration-file writer.
#include "engine/dialogs/files/PreferenceDialogs.h"

#include "engine/action/GlobalStyleWriters.h"
#include "engine/base/Paths.h"
#include "engine/dialogs/files/OutputDialogTemplates.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/graphics/ColorTables.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/render/ColorMaps.h"
#include "engine/startup/Startup.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "platform/win/CommonControls.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace {
namespace prefdlg {

// Turns the control events of four preference dialogs into reads and writes of the global style.
// Each window class pairs its controls with event codes, and the dialog's callback passes a code
// to a handler that switches on it. The opening event fills the controls from the style, and later
// codes edit it directly or through working copies at file level. Those copies outlive a dialog,
// so the opening event has to refresh them. Several tables are parallel and share one index, so a
// change of order in one must be made in its partners too.
constexpr int32_t ColorsNumber = 123, SaveNumber = 124, SizesNumber = 125, MiscNumber = 126;

ControlId_t Id(int32_t Dialog, int Control) {
  return MakeControlId(static_cast<uint32_t>(Dialog), 0, static_cast<uint32_t>(Control));
}

// ---- Color Preferences: controls and state --------------------------------------------------

constexpr int ColorList = 3795, Swatch = 3812, RedBar = 3813, GreenBar = 3817, BlueBar = 3821,
              ResetColorsButton = 3825;
// ColorListEvent starts a run of 16 codes, one for each list item, so 33030 to 33045 are taken.
constexpr int32_t ColorListEvent = 33030, SwatchPaintEvent = 33027, SwatchSizeEvent = 33028,
                  RedEvent = 33020, GreenEvent = 33022, BlueEvent = 33024, ResetColorsEvent = 33026;
constexpr int32_t NumPreferColors = 16;
// Red, green, blue is the order of this table, of the two below and of the value arrays in
// SelectPreferColor and RestoreBasicColors; one index runs through them all.
constexpr std::array<int, 3> ColorBars = {RedBar, GreenBar, BlueBar};
constexpr std::array<int, 3> ColorBarBuddies = {3922, 3923, 3924};
constexpr std::array<int32_t, 3> RGBWords = {MacroOption_R, MacroOption_G, MacroOption_B};

// The colour the bars edit now, 0 to 15. SelectPreferColor sets it, and ApplyCurrentPreferColor
// writes the bar positions to it.
int32_t CurrentColor = 0;
// The colours as they were when the dialog opened, valid only while SavedColorsTaken is true.
BasicColorStyle_s SavedColors;
Boolean_t SavedColorsTaken = false;
// The draw-area event of the colour dialog is given the addresses of these two, so they live at
// file level and not in the window object.
int32_t SwatchWidth = 0, SwatchHeight = 0;

// The BASICCOLOR keyword of colour 0 .. 15.
int32_t ColorKeyword(int32_t Color) {
  // Relies on the eight basic keywords and the custom keywords each being consecutive: colour 3
  // gives MacroOption_BLACK + 3, colour 10 gives MacroOption_CUSTOM1 + 2.
  return Color < 8 ? MacroOption_BLACK + Color : MacroOption_CUSTOM1 + (Color - 8);
}

// The style entry of colour 0 .. 15: the custom colours follow two greys.
const RGB_s &ColorEntry(const BasicColorStyle_s &Colors, int32_t Color) {
  // Colour 7 is Entry[7], 8 is Entry[10] and 15 is Entry[17]. The index is not checked here, so
  // callers must keep it within 0 to 15.
  return Colors.Entry[Color < 8 ? Color : Color + 2];
}

// ---- Size Preferences: fields and state --------------------------------------------------------

// The BASICSIZE groups, one column of five fields (Tiny .. Huge) each.
constexpr int32_t NumSizeGroups = 7;
// The group index fixed here also selects the field, event code, heading, style array and input
// range of a group.
constexpr std::array<int32_t, NumSizeGroups> GroupWords = {
    MacroOption_LINETHICKNESSES, MacroOption_SYMBOLSIZES, MacroOption_LINEPATLENGTHS,
    MacroOption_ARROWHEADSIZES,  MacroOption_TICKLENGTHS, MacroOption_POINTTEXTSIZES,
    MacroOption_FRAMETEXTSIZES};
// The first field of each group; the other four sizes follow it, so group 1 has 3851 to 3855. The
// number before the first field is used for the heading.
constexpr std::array<int, NumSizeGroups> GroupFields = {3845, 3851, 3857, 3863, 3869, 3875, 3881};
// Codes are ten apart and five are used in each group, as 33110 to 33114 for group 1; a size index
// is added to the base.
constexpr std::array<int32_t, NumSizeGroups> GroupEvents = {33100, 33110, 33120, 33130,
                                                            33140, 33150, 33160};
constexpr std::array<const char *, NumSizeGroups> GroupLabels = {
    "Line\nThcknss (%)",    "Symbol\nSize (%)",   "Pattern\nLength (%)", "Arrowhead\nSize (%)",
    "Tickmark\nLength (%)", "Text\nHeight (Pts)", "Text\nHeight (%)"};
// Listed by size index, Tiny as 0 to Huge as 4, the same index that is added to the field and
// event bases.
constexpr std::array<int32_t, NumSizes> SizeWords = {
    MacroOption_TINY, MacroOption_SMALL, MacroOption_MEDIUM, MacroOption_LARGE, MacroOption_HUGE};

// The step columns: Small, Medium, Large.
constexpr int32_t NumSteps = 3;
constexpr int TranslateFields = 3890, RotateFields = 3894, ScaleFields = 3898, StrokeField = 3902,
              ResetSizesButton = 3903;
// Each step column uses three codes from its base, for Small, Medium and Large; the stroke
// thickness has a single one.
constexpr int32_t TranslateEvent = 33180, RotateEvent = 33190, ScaleEvent = 33170,
                  StrokeEvent = 33096, ResetSizesEvent = 33095;
constexpr std::array<int32_t, NumSteps> StepWords = {MacroOption_SMALLSTEP, MacroOption_MEDIUMSTEP,
                                                     MacroOption_LARGESTEP};
constexpr std::array<int32_t, NumSteps> AngleWords = {
    MacroOption_SMALLANGLE, MacroOption_MEDIUMANGLE, MacroOption_LARGEANGLE};

// Working copy of the size dialog, refilled by LoadPreferSizes each time it opens. Presets is
// indexed by group, then by size. The Rotate angles are in radians, although the user sees
// degrees.
struct PreferSizes_s {
  std::array<std::array<double, NumSizes>, NumSizeGroups> Presets{};
  std::array<double, NumSteps> Translate{};
  std::array<double, NumSteps> Rotate{};
  std::array<double, NumSteps> Scale{};
  double StrokeThickness = 0.0;
};
PreferSizes_s WorkingSizes;

// The style's arrays in the order of the dialog's columns.
std::array<const double *, NumSizeGroups> GroupArrays(const BasicSizeStyle_s &S) {
  // The pointers lead into S itself, so S must outlive the result; a temporary style must not be
  // passed.
  return {S.LineThicknesses, S.SymbolSizes,    S.LinePatLengths, S.ArrowheadSizes,
          S.TickLengths,     S.PointTextSizes, S.FrameTextSizes};
}

// Accepted input by group index. Line thickness (0) must stay above zero, text in points (5) takes
// plain numbers from 0.5 to 2500, and frame text (6) may go up to 200 instead of 100.
InputSpec GroupSpec(int32_t Group) {
  switch (Group) {
  case 0:
    return FrameLengthRange(0.0001, 100);
  case 5:
    return PlainRange(0.5, 2500);
  case 6:
    return FrameLengthRange(0, 200);
  default:
    return FrameLengthRange(0, 100);
  }
}

InputSpec RotateSpec() {
  InputSpec spec = DegreesRange(0.001, 180);
  // The limit is held in radians. The small margin above pi lets 180 degrees through even if its
  // conversion rounds slightly upwards.
  spec.Max = std::numbers::pi + 1e-10;
  return spec;
}

// ---- Miscellaneous Preferences: controls and state
// -----------------------------------------------

constexpr int StatusLineCheck = 3909, ContinuousStatusCheck = 3910, CoordinatesCheck = 3911,
              ContinuousRadio = 3913, PeriodicRadio = 3914, NotUsedRadio = 3915,
              MaxLinesField = 3917, ResetMiscButton = 3918;
constexpr int32_t StatusLineEvent = 33010, ContinuousStatusEvent = 33014, CoordinatesEvent = 33015,
                  ContinuousEvent = 33006, PeriodicEvent = 33007, NotUsedEvent = 33008,
                  MaxLinesEvent = 33018, ResetMiscEvent = 33019;
// BACKINGSTOREMODE values.
constexpr int32_t NotUsedMode = 0, RealTimeMode = 1, PeriodicMode = 2;

// LoadPreferMisc fills this record by position, and several members share a type, so a changed
// order would mix up values without a compile error.
struct PreferMisc_s {
  Boolean_t ShowStatusLine = true;
  Boolean_t ShowContinuousStatus = true;
  Boolean_t ShowCoordinates = true;
  int32_t BackingStoreMode = PeriodicMode;
  int32_t MaxRotateLines = 300;
};
PreferMisc_s WorkingMisc;

// ---- Save Configuration ---------------------------------------------------------------------

constexpr int IncludeDefaultsCheck = 3831, FileNameLabel = 3833, ChangeNameButton = 3834;
constexpr int32_t IncludeDefaultsEvent = 33002, ChangeNameEvent = 33000;
// Mirrors the check box of the save dialog: each click flips it, and UpdatePreferSaveDialog clears
// both together.
Boolean_t IncludeFactoryDefaults = false;

// ---- Window classes -----------------------------------------------------------------------

class CQZPreferColorsDialog : public CQZPatternDialog {
public:
  explicit CQZPreferColorsDialog(DialogStart_s Start)
      : CQZPatternDialog(ColorsNumber, Start, PreferColorsDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // The colour list takes its lines from the menu resource that has the same number as the
    // control, which AddPreferenceResources adds. Failure to fill the list or attach a control
    // makes the whole step fail.
    if (!FillComboFromMenuResource(GetDlgItem(ColorList), ColorList) ||
        !m_swatch.SubclassDlgItem(Swatch, m_hWnd) ||
        !m_reset.SubclassDlgItem(ResetColorsButton, m_hWnd))
      return false;
    // Each bar is attached together with its buddy, the static text at the right end of its row.
    for (size_t i = 0; i < ColorBars.size(); i++)
      if (!m_bars[i].SubclassDlgItem(ColorBars[i], m_hWnd, ColorBarBuddies[i]))
        return false;
    return true;
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{ColorList, ControlEvent_s::List, ColorListEvent},
            {Swatch, ControlEvent_s::DrawArea, SwatchSizeEvent, SwatchPaintEvent, &SwatchWidth,
             &SwatchHeight},
            {RedBar, ControlEvent_s::Slider, RedEvent},
            {GreenBar, ControlEvent_s::Slider, GreenEvent},
            {BlueBar, ControlEvent_s::Slider, BlueEvent},
            {ResetColorsButton, ControlEvent_s::Clicked, ResetColorsEvent}};
  }
  CQZDrawArea m_swatch;
  CQZMultilineButton m_reset;
  std::array<CQZValueScrollBar, 3> m_bars;
};

class CQZPreferSaveDialog : public CQZPatternDialog {
public:
  explicit CQZPreferSaveDialog(DialogStart_s Start)
      : CQZPatternDialog(SaveNumber, Start, PreferSaveDialogCallback, Events()) {}

private:
  static std::vector<ControlEvent_s> Events() {
    return {{IncludeDefaultsCheck, ControlEvent_s::Clicked, IncludeDefaultsEvent},
            {ChangeNameButton, ControlEvent_s::Clicked, ChangeNameEvent}};
  }
};

// Every field of the Size Preferences dialog with its commit code.
std::vector<std::pair<int, int32_t>> SizeFieldEvents() {
  // The one list from which the window attaches its edits, builds its commit events and shows its
  // values, so a field added here reaches all three. It has 7 * 5 + 3 * 3 + 1 = 45 entries.
  std::vector<std::pair<int, int32_t>> fields;
  for (int32_t g = 0; g < NumSizeGroups; g++)
    for (int32_t s = 0; s < NumSizes; s++)
      fields.push_back({GroupFields[g] + s, GroupEvents[g] + s});
  for (int32_t s = 0; s < NumSteps; s++) {
    fields.push_back({TranslateFields + s, TranslateEvent + s});
    fields.push_back({RotateFields + s, RotateEvent + s});
    fields.push_back({ScaleFields + s, ScaleEvent + s});
  }
  fields.push_back({StrokeField, StrokeEvent});
  return fields;
}

class CQZPreferSizesDialog : public CQZPatternDialog {
public:
  explicit CQZPreferSizesDialog(DialogStart_s Start)
      : CQZPatternDialog(SizesNumber, Start, PreferSizesDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    const auto fields = SizeFieldEvents();
    for (size_t i = 0; i < fields.size(); i++)
      if (!m_fields[i].SubclassDlgItem(fields[i].first, m_hWnd))
        return false;
    return true;
  }

private:
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events = {
        {ResetSizesButton, ControlEvent_s::Clicked, ResetSizesEvent}};
    for (const auto &[field, code] : SizeFieldEvents())
      events.push_back({field, ControlEvent_s::Commit, code});
    return events;
  }
  // One edit for each entry of SizeFieldEvents, 45 in all. SubclassControls indexes this array by
  // list position, so it must grow along with the list.
  std::array<CQZEdit, NumSizeGroups * NumSizes + 3 * NumSteps + 1> m_fields;
};

class CQZPreferMiscDialog : public CQZPatternDialog {
public:
  explicit CQZPreferMiscDialog(DialogStart_s Start)
      : CQZPatternDialog(MiscNumber, Start, PreferMiscDialogCallback, Events()) {}

protected:
  // The line count is the only control that needs a window object; the check boxes and radio
  // buttons work as plain buttons.
  Boolean_t SubclassControls() override { return m_lines.SubclassDlgItem(MaxLinesField, m_hWnd); }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{StatusLineCheck, ControlEvent_s::Clicked, StatusLineEvent},
            {ContinuousStatusCheck, ControlEvent_s::Clicked, ContinuousStatusEvent},
            {CoordinatesCheck, ControlEvent_s::Clicked, CoordinatesEvent},
            {ContinuousRadio, ControlEvent_s::Clicked, ContinuousEvent},
            {PeriodicRadio, ControlEvent_s::Clicked, PeriodicEvent},
            {NotUsedRadio, ControlEvent_s::Clicked, NotUsedEvent},
            {MaxLinesField, ControlEvent_s::Commit, MaxLinesEvent},
            {ResetMiscButton, ControlEvent_s::Clicked, ResetMiscEvent}};
  }
  CQZEdit m_lines;
};

// ---- Color Preferences ----------------------------------------------------------------------

ControlId_t C(int Control) {
  return Id(ColorsNumber, Control);
}

// Reads the position from the window object attached to the bar; a missing dialog or a control
// without such an object gives 0.
int32_t BarPosition(int Bar) {
  const win::HWND w = win::GetDlgItem(DlgIdToWindow(C(0)), Bar);
  const auto *bar = dynamic_cast<CQZValueScrollBar *>(CQZWindow::FromHandle(w));
  return bar ? bar->GetPosition() : 0;
}

void ResetPreferColorsDialog() {
  DlgOptionMenuSet(C(ColorList), 0);
  SelectPreferColor(0);
}

void InitPreferColorsDialog() {
  if (!DlgExists(C(0)))
    return;
  // The copy is taken once for each opening. A further opening event while the dialog is up leaves
  // it alone, so Cancel still goes back to the first colours and not to edited ones.
  if (!SavedColorsTaken) {
    SavedColors = GlobalStyle.BasicColor;
    SavedColorsTaken = true;
  }
  // The limits come before the values, because the reset that follows places the bars within 0 to
  // 255.
  for (int bar : ColorBars)
    DlgScaleSetLimits(C(bar), 0, 255, 0);
  ResetPreferColorsDialog();
  DrawPreferColorSwatch(CurrentColor);
  if (!DisplayUsesPalette)
    WarnTrueColorRedraw();
}

void EndPreferColors(Boolean_t Restore) {
  // Clearing the flag makes the next opening take a fresh copy. SavedColors itself keeps its
  // contents, so the restore below can still use it after the dialog is gone.
  SavedColorsTaken = false;
  DlgDrop(C(0));
  if (Restore)
    RestoreBasicColors(SavedColors);
}

void HandleColorsEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    return InitPreferColorsDialog();
  case DialogEvent_OK:
    return EndPreferColors(false);
  case DialogEvent_Cancel:
    return EndPreferColors(true);
  // Whichever bar moved, all three are read again and written to the current colour.
  case RedEvent:
  case GreenEvent:
  case BlueEvent:
    return ApplyCurrentPreferColor();
  case SwatchPaintEvent:
  case SwatchSizeEvent:
    return DrawPreferColorSwatch(CurrentColor);
  case ResetColorsEvent:
    // Only the style goes back to the factory colours; the opening copy is left as it is, so
    // Cancel can still undo the reset.
    RestoreBasicColors(FactoryGlobalStyle.BasicColor);
    ResetPreferColorsDialog();
    return DrawPreferColorSwatch(CurrentColor);
  default:
    // The offset within the run is a menu item, not a colour, and is translated first: code 33035
    // is item 5.
    if (Event >= ColorListEvent && Event < ColorListEvent + NumPreferColors) {
      SelectPreferColor(ColorMenuItemToColor(Event - ColorListEvent));
      DrawPreferColorSwatch(CurrentColor);
    }
  }
}

// ---- Size Preferences -------------------------------------------------------------------------

ControlId_t S(int Control) {
  return Id(SizesNumber, Control);
}

// The working value, its field and its input record behind a commit code;
// NULL for another code.
double *SizeValueOf(int32_t Event, int *Field, InputSpec *Spec) {
  // The value returned is part of WorkingSizes, so it stays valid between events. As an example,
  // code 33122 is group 2, size 2: field 3859 and Presets[2][2].
  PreferSizes_s &w = WorkingSizes;
  for (int32_t g = 0; g < NumSizeGroups; g++)
    if (Event >= GroupEvents[g] && Event < GroupEvents[g] + NumSizes) {
      *Field = GroupFields[g] + (Event - GroupEvents[g]);
      *Spec = GroupSpec(g);
      return &w.Presets[g][Event - GroupEvents[g]];
    }
  struct Steps_s {
    int32_t Event;
    int Field;
    std::array<double, NumSteps> *Values;
    InputSpec Spec;
  };
  // The three step columns follow the same pattern: code 33191 gives field 3895 and the medium
  // rotation angle.
  const std::array<Steps_s, 3> steps = {
      {{TranslateEvent, TranslateFields, &w.Translate, PercentRange(0.01, 50)},
       {RotateEvent, RotateFields, &w.Rotate, RotateSpec()},
       {ScaleEvent, ScaleFields, &w.Scale, PercentRange(0.01, 100)}}};
  for (const Steps_s &s : steps)
    if (Event >= s.Event && Event < s.Event + NumSteps) {
      *Field = s.Field + (Event - s.Event);
      *Spec = s.Spec;
      return &(*s.Values)[Event - s.Event];
    }
  // The stroke thickness is a line thickness too, so it shares the range of group 0.
  if (Event == StrokeEvent) {
    *Field = StrokeField;
    *Spec = GroupSpec(0);
    return &w.StrokeThickness;
  }
  return nullptr;
}

void CommitSizeField(int32_t Event) {
  int field = 0;
  InputSpec spec{};
  // A code that belongs to no field, including one in the gap between two groups such as 33105, is
  // ignored here.
  if (double *value = SizeValueOf(Event, &field, &spec))
    DlgTextFieldGetDouble(S(field), value, &spec, true);
}

void HandleSizesEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    return LoadPreferSizes(false);
  case ResetSizesEvent:
    return LoadPreferSizes(true);
  case DialogEvent_OK:
    return ApplyPreferSizes();
  // Dropping the dialog is enough, as edits have gone no further than WorkingSizes, which is
  // loaded anew on the next opening.
  case DialogEvent_Cancel:
    return DlgDrop(S(0));
  default:
    CommitSizeField(Event);
  }
}

// ---- Miscellaneous Preferences ----------------------------------------------------------------

ControlId_t M(int Control) {
  return Id(MiscNumber, Control);
}

// Kept in one place so that showing the line count and reading it back use the same range.
InputSpec MaxLinesSpec() {
  return CountRange;
}

void HandleMiscEvent(int32_t Event) {
  PreferMisc_s &w = WorkingMisc;
  switch (Event) {
  case DialogEvent_Init:
    return LoadPreferMisc(false);
  case ResetMiscEvent:
    return LoadPreferMisc(true);
  case DialogEvent_OK:
    return ApplyPreferMisc();
  case DialogEvent_Cancel:
    return DlgDrop(M(0));
  case StatusLineEvent:
    // The check box flips itself on a click, and the working value flips with it. They agree only
    // because ShowPreferMisc sets the box from the value first.
    w.ShowStatusLine = !w.ShowStatusLine;
    return;
  case ContinuousStatusEvent:
    w.ShowContinuousStatus = !w.ShowContinuousStatus;
    return;
  case CoordinatesEvent:
    w.ShowCoordinates = !w.ShowCoordinates;
    return;
  case ContinuousEvent:
    // The radio buttons store a fixed mode instead of toggling, so a second click on the same one
    // changes nothing.
    w.BackingStoreMode = RealTimeMode;
    return;
  case PeriodicEvent:
    w.BackingStoreMode = PeriodicMode;
    return;
  case NotUsedEvent:
    w.BackingStoreMode = NotUsedMode;
    return;
  case MaxLinesEvent: {
    const InputSpec spec = MaxLinesSpec();
    DlgTextFieldGetInt(M(MaxLinesField), &w.MaxRotateLines, &spec, true);
    return;
  }
  default:
    return;
  }
}

// ---- Save Configuration -----------------------------------------------------------------------

ControlId_t V(int Control) {
  return Id(SaveNumber, Control);
}

void ChangeConfigFileName() {
  const win::HWND parent = DlgIdToWindow(V(0));
  // The dialog writes into a local string, so ending it without a choice leaves the configured
  // file name as it was.
  std::string name;
  if (!DialogGetFileName(FileDialog_Write, &name, "Save Configuration File",
                         StartupNames.ConfigFileName.c_str(), "Config Files", "*.cfg", parent,
                         1130))
    return;
  StartupNames.ConfigFileName = name;
  // False refreshes only the name and keeps the user's choice about the factory defaults.
  UpdatePreferSaveDialog(false);
}

void HandleSaveEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    return UpdatePreferSaveDialog(true);
  case IncludeDefaultsEvent:
    IncludeFactoryDefaults = !IncludeFactoryDefaults;
    return;
  case ChangeNameEvent:
    return ChangeConfigFileName();
  case DialogEvent_OK:
    // A declined merge or a failed write leaves the dialog up for another
    // try; the writer has said why.
    if (WriteConfigurationFile(IncludeFactoryDefaults))
      DlgDrop(V(0));
    return;
  case DialogEvent_Cancel:
    return DlgDrop(V(0));
  default:
    return;
  }
}

} // namespace prefdlg
} // namespace

// ---- Color Preferences --------------------------------------------------------------------------

void PreferColorsDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  prefdlg::HandleColorsEvent(Event);
}

void SelectPreferColor(int32_t Color) {
  using namespace prefdlg;
  // A number outside 0 to 15 is ignored, which leaves the bars and the current colour alone and
  // keeps ColorEntry within its table.
  if (Color < 0 || Color >= NumPreferColors)
    return;
  const RGB_s &rgb = ColorEntry(GlobalStyle.BasicColor, Color);
  const std::array<int16_t, 3> values = {rgb.R, rgb.G, rgb.B};
  for (size_t i = 0; i < ColorBars.size(); i++)
    DlgScaleSetValue(C(ColorBars[i]), values[i]);
  CurrentColor = Color;
}

void ApplyCurrentPreferColor() {
  using namespace prefdlg;
  // The three parts are written one by one as BASICCOLOR, the colour's keyword, then R, G or B.
  // The first argument is 0 because the value is passed directly and not by way of a text field.
  for (size_t i = 0; i < ColorBars.size(); i++)
    SetValue(0, 0.0, BarPosition(ColorBars[i]), AssignOp_Equals, MacroOption_BASICCOLOR,
             ColorKeyword(CurrentColor), RGBWords[i], -1, -1, -1, true);
  // Runs once after all three parts are in the style, so the standard colours are not rebuilt from
  // a half-changed one.
  SetStandardColors();
  // Without a palette the swatch has to be drawn again to show the new colour.
  if (!DisplayUsesPalette)
    DrawPreferColorSwatch(CurrentColor);
}

void RestoreBasicColors(const BasicColorStyle_s &Colors) {
  using namespace prefdlg;
  // A copy: Colors may be the record being restored from while SetValue
  // changes the style.
  const BasicColorStyle_s from = Colors;
  // Sixteen colours with three parts each make 48 SetValue calls; the standard colours are rebuilt
  // once, after the last.
  for (int32_t c = 0; c < NumPreferColors; c++) {
    const RGB_s &rgb = ColorEntry(from, c);
    const std::array<int16_t, 3> values = {rgb.R, rgb.G, rgb.B};
    for (size_t i = 0; i < RGBWords.size(); i++)
      SetValue(0, 0.0, values[i], AssignOp_Equals, MacroOption_BASICCOLOR, ColorKeyword(c),
               RGBWords[i], -1, -1, -1, true);
  }
  SetStandardColors();
}

// ---- Size Preferences
// -----------------------------------------------------------------------------

void PreferSizesDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  prefdlg::HandleSizesEvent(Event);
}

void LoadPreferSizes(Boolean_t Factory) {
  using namespace prefdlg;
  // WorkingSizes is left untouched when there is no dialog to show it in.
  if (!DlgExists(S(0)))
    return;
  // The factory values are only loaded into the dialog. The current style does not change until
  // OK, so Cancel also undoes a reset.
  const GlobalStyle_s &style = Factory ? FactoryGlobalStyle : GlobalStyle;
  const auto arrays = GroupArrays(style.BasicSize);
  // The presets are copied by value, so later edits do not reach the style through the arrays.
  for (int32_t g = 0; g < NumSizeGroups; g++)
    for (int32_t s = 0; s < NumSizes; s++)
      WorkingSizes.Presets[g][s] = arrays[g][s];
  const InterfaceStyle_s &ui = style.Interface;
  WorkingSizes.Translate = {ui.Translation.SmallStep, ui.Translation.MediumStep,
                            ui.Translation.LargeStep};
  WorkingSizes.Scale = {ui.Scale.SmallStep, ui.Scale.MediumStep, ui.Scale.LargeStep};
  WorkingSizes.Rotate = {ui.Rotation.SmallAngle, ui.Rotation.MediumAngle, ui.Rotation.LargeAngle};
  WorkingSizes.StrokeThickness = style.FontAdjust.StrokeFontLineThickness;
  ShowPreferSizes();
}

void ShowPreferSizes() {
  using namespace prefdlg;
  // Goes by commit code, so each field gets the value and the input range that a later edit of it
  // will use.
  for (const auto &[field, code] : SizeFieldEvents()) {
    int shown = 0;
    InputSpec spec{};
    if (const double *value = SizeValueOf(code, &shown, &spec))
      DlgTextFieldSetValue(S(field), &spec, *value, "%lG");
  }
}

void ApplyPreferSizes() {
  using namespace prefdlg;
  // Passes the field's identifier with zero values, unlike the colour dialog, which passes
  // numbers. P3 is -1 where two keywords are enough.
  auto set = [](int Field, int32_t P1, int32_t P2, int32_t P3) {
    SetValue(S(Field), 0.0, 0, AssignOp_Equals, P1, P2, P3, -1, -1, -1, true);
  };
  for (int32_t g = 0; g < NumSizeGroups; g++)
    for (int32_t s = 0; s < NumSizes; s++)
      set(GroupFields[g] + s, MacroOption_BASICSIZE, GroupWords[g], SizeWords[s]);
  for (int32_t s = 0; s < NumSteps; s++)
    set(ScaleFields + s, MacroOption_INTERFACE, MacroOption_SCALE, StepWords[s]);
  // Field, keyword and working value share the step index: s = 1 is the medium step in each of the
  // three columns.
  for (int32_t s = 0; s < NumSteps; s++)
    set(TranslateFields + s, MacroOption_INTERFACE, MacroOption_TRANSLATION, StepWords[s]);
  for (int32_t s = 0; s < NumSteps; s++)
    set(RotateFields + s, MacroOption_INTERFACE, MacroOption_ROTATION, AngleWords[s]);
  set(StrokeField, MacroOption_FONTADJUST, MacroOption_STROKEFONTLINETHICKNESS, -1);
  // The dialog goes last, because the calls above name its fields.
  DlgDrop(S(0));
}

// ---- Miscellaneous Preferences ------------------------------------------------------------------

void PreferMiscDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  prefdlg::HandleMiscEvent(Event);
}

void LoadPreferMisc(Boolean_t Factory) {
  using namespace prefdlg;
  // Without the dialog neither the working copy nor the controls are touched.
  if (!DlgExists(M(0)))
    return;
  const InterfaceStyle_s &ui = Factory ? FactoryGlobalStyle.Interface : GlobalStyle.Interface;
  // Given in member order: status line, continuous status, coordinates, backing store mode, line
  // count.
  WorkingMisc = {ui.ShowStatusLine, ui.ShowContinuousStatus, ui.ShowCoordinates,
                 ui.BackingStoreMode, ui.Rotation.MaxRotateLines};
  ShowPreferMisc();
}

void ShowPreferMisc() {
  using namespace prefdlg;
  const PreferMisc_s &w = WorkingMisc;
  DlgToggleSet(M(StatusLineCheck), w.ShowStatusLine);
  DlgToggleSet(M(ContinuousStatusCheck), w.ShowContinuousStatus);
  DlgToggleSet(M(CoordinatesCheck), w.ShowCoordinates);
  // Each button is set from a comparison with the one mode, so at most one of the three ends up
  // on.
  DlgToggleSet(M(ContinuousRadio), w.BackingStoreMode == RealTimeMode);
  DlgToggleSet(M(PeriodicRadio), w.BackingStoreMode == PeriodicMode);
  DlgToggleSet(M(NotUsedRadio), w.BackingStoreMode == NotUsedMode);
  const InputSpec spec = MaxLinesSpec();
  DlgTextFieldSetValue(M(MaxLinesField), &spec, w.MaxRotateLines, nullptr);
}

void ApplyPreferMisc() {
  using namespace prefdlg;
  const PreferMisc_s &w = WorkingMisc;
  // These four come from the working copy. The flags are widened to integers so that a single loop
  // can send them together with the mode.
  const std::array<std::pair<int32_t, int32_t>, 4> values = {
      {{MacroOption_SHOWCOORDINATES, w.ShowCoordinates},
       {MacroOption_SHOWSTATUSLINE, w.ShowStatusLine},
       {MacroOption_SHOWCONTINUOUSSTATUS, w.ShowContinuousStatus},
       {MacroOption_BACKINGSTOREMODE, w.BackingStoreMode}}};
  for (const auto &[word, value] : values)
    SetValue(0, 0.0, value, AssignOp_Equals, MacroOption_INTERFACE, word, -1, -1, -1, -1, true);
  // The line count is named by its field, as the sizes are, so the dialog must still be up at this
  // point.
  SetValue(M(MaxLinesField), 0.0, 0, AssignOp_Equals, MacroOption_INTERFACE, MacroOption_ROTATION,
           MacroOption_MAXROTATELINES, -1, -1, -1, true);
  DlgDrop(M(0));
}

// ---- Save Configuration -----------------------------------------------------------------------

void PreferSaveDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  prefdlg::HandleSaveEvent(Event);
}

void UpdatePreferSaveDialog(Boolean_t Clear) {
  using namespace prefdlg;
  if (!DlgExists(V(0)))
    return;
  // AbbreviatePath returns memory the caller must release with free, which the pointer's deleter
  // does on leaving. A null result shows as an empty label.
  std::unique_ptr<char, decltype(&std::free)> shown(
      AbbreviatePath(StartupNames.ConfigFileName.c_str(), 30), &std::free);
  DlgLabelSetString(V(FileNameLabel), shown ? shown.get() : "");
  // A mere change of name stops here; only an opening dialog clears the choice about the factory
  // defaults.
  if (!Clear)
    return;
  // Variable and check box are cleared together, since each later click flips both.
  IncludeFactoryDefaults = false;
  DlgToggleSet(V(IncludeDefaultsCheck), false);
}

// ---- Templates and installation -----------------------------------------------------------------

namespace {
namespace prefdlg {

// Starts with no controls. The template functions then assign their own list, which replaces this
// one, and append to it.
win::DialogTemplate NewTemplate(const char *Caption, int Cx, int Cy) {
  return outputdlg::Frame(Caption, Cx, Cy, {});
}

// OK, Cancel and Help in a row from X, each Width wide.
void AddOkCancelHelp(win::DialogTemplate *T, int X, int Y, int Width) {
  // Leaves 4 units between buttons: with a width of 42 and X at 92, they stand at 92, 138 and 184.
  const int step = Width + 4;
  T->Items.push_back(win::DialogItem(win::IDOK, "Button", "OK",
                                     win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, X, Y, Width, 14));
  T->Items.push_back(win::DialogItem(win::IDCANCEL, "Button", "Cancel",
                                     win::BS_PUSHBUTTON | win::WS_TABSTOP, X + step, Y, Width, 14));
  T->Items.push_back(win::DialogItem(HelpButtonControl, "Button", "Help",
                                     win::BS_PUSHBUTTON | win::WS_TABSTOP, X + 2 * step, Y, Width,
                                     14));
}

win::DialogItemTemplate Field(int Control, int X, int Y, int W) {
  return win::DialogItem(Control, "Edit", "",
                         win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP, X, Y, W, 12);
}

win::DialogTemplate ColorsTemplate() {
  win::DialogTemplate t = NewTemplate("Color Preferences", 230, 130);
  // The assignment replaces the whole list, so it has to come before the rows and buttons appended
  // below.
  t.Items = {win::DialogItem(3794, "Static", "Basic &Color", 0, 6, 8, 50, 9),
             win::DialogItem(ColorList, "ComboBox", "",
                             win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 60, 6, 80,
                             120),
             win::DialogItem(Swatch, "CQZDrawArea", "", win::WS_BORDER, 150, 6, 74, 40)};
  const std::array<const char *, 3> labels = {"&Red", "&Green", "&Blue"};
  for (size_t i = 0; i < ColorBars.size(); i++) {
    // The rows start at 54, 68 and 82, and each holds a label, the two end values, the bar and its
    // buddy text.
    const int y = 54 + 14 * static_cast<int>(i);
    const int bar = ColorBars[i];
    t.Items.push_back(win::DialogItem(bar - 1, "Static", labels[i], 0, 6, y + 2, 30, 9));
    t.Items.push_back(win::DialogItem(bar + 2, "Static", "0", win::SS_RIGHT, 36, y + 2, 14, 9));
    t.Items.push_back(
        win::DialogItem(bar, "ScrollBar", "", win::SBS_HORZ | win::WS_TABSTOP, 52, y, 110, 11));
    t.Items.push_back(win::DialogItem(bar + 3, "Static", "255", 0, 164, y + 2, 16, 9));
    t.Items.push_back(
        win::DialogItem(ColorBarBuddies[i], "Static", "", win::SS_RIGHT, 184, y + 2, 20, 9));
  }
  t.Items.push_back(win::DialogItem(ResetColorsButton, "Button",
                                    "Reset All Colors to\\Factory Defaults",
                                    win::BS_OWNERDRAW | win::WS_TABSTOP, 6, 100, 80, 24));
  AddOkCancelHelp(&t, 92, 110, 42);
  return t;
}

win::DialogTemplate SaveTemplate() {
  win::DialogTemplate t = NewTemplate("Save Configuration", 230, 120);
  t.Items = {
      win::DialogItem(3830, "Static", "The following configuration items will be saved : ", 0, 6, 6,
                      218, 9),
      win::DialogItem(3835, "Static",
                      "Interface Details\nBasic Color RGB's\nDefault Paper Layout\nPrint/Export "
                      "Setup Information",
                      0, 20, 18, 200, 36),
      win::DialogItem(IncludeDefaultsCheck, "Button", "&Include Factory Defaults",
                      win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 6, 58, 150, 10),
      win::DialogItem(3832, "Static", "Configuration File to Save :  ", 0, 6, 74, 100, 9),
      win::DialogItem(FileNameLabel, "Static", "", 0, 106, 74, 118, 9),
      win::DialogItem(ChangeNameButton, "Button", "Change File Name...",
                      win::BS_PUSHBUTTON | win::WS_TABSTOP, 6, 100, 76, 14)};
  AddOkCancelHelp(&t, 88, 100, 42);
  return t;
}

win::DialogTemplate SizesTemplate() {
  // Seven columns of 48, the left margin of 30 and 6 on the right give a width of 372; another
  // group widens the dialog by itself.
  constexpr int col = 48, left = 30, top = 6, row = 14, head = 28;
  win::DialogTemplate t = NewTemplate("Size Preferences", left + col * NumSizeGroups + 6, 220);
  const std::array<const char *, NumSizes> names = {"Tiny", "Small", "Medium", "Large", "Huge"};
  for (int32_t s = 0; s < NumSizes; s++)
    t.Items.push_back(
        win::DialogItem(3840 + s, "Static", names[s], 0, 4, top + head + 2 + row * s, 26, 9));
  for (int32_t g = 0; g < NumSizeGroups; g++) {
    const int x = left + col * g;
    t.Items.push_back(win::DialogItem(GroupFields[g] - 1, "Static", GroupLabels[g], win::SS_CENTER,
                                      x, top, col - 2, head - 2));
    for (int32_t s = 0; s < NumSizes; s++)
      t.Items.push_back(Field(GroupFields[g] + s, x, top + head + row * s, col - 4));
  }
  // The lower block starts at 6 + 28 + 14 * 5 + 10 = 114. Its fields stand at 142, 156 and 170 and
  // end at 182, above the buttons at 200. A further row would have to fit into that gap.
  const int stepTop = top + head + row * NumSizes + 10;
  const std::array<const char *, NumSteps> steps = {"Small", "Medium", "Large"};
  for (int32_t s = 0; s < NumSteps; s++)
    t.Items.push_back(
        win::DialogItem(3886 + s, "Static", steps[s], 0, 4, stepTop + head + 2 + row * s, 26, 9));
  struct Column_s {
    const char *Label;
    int First;
    int Count;
  };
  // Count lets the stroke thickness share the column layout with one field instead of three. First
  // minus one is the number of the heading, so it must stay free.
  const std::array<Column_s, 4> columns = {{{"Translate\nStepSize (%)", TranslateFields, NumSteps},
                                            {"Rotate\nStepSize (deg)", RotateFields, NumSteps},
                                            {"Mag Factor\nStepSize (deg)", ScaleFields, NumSteps},
                                            {"Stroke Font Line\nThickness (%)", StrokeField, 1}}};
  for (size_t c = 0; c < columns.size(); c++) {
    // The lower columns are 68 apart instead of 48, which leaves room for their wider headings.
    const int x = left + (col + 20) * static_cast<int>(c);
    t.Items.push_back(win::DialogItem(columns[c].First - 1, "Static", columns[c].Label,
                                      win::SS_CENTER, x - 6, stepTop, col + 16, head - 2));
    for (int s = 0; s < columns[c].Count; s++)
      t.Items.push_back(Field(columns[c].First + s, x, stepTop + head + row * s, col - 4));
  }
  t.Items.push_back(win::DialogItem(ResetSizesButton, "Button", "Reset to Factory Defaults",
                                    win::BS_PUSHBUTTON | win::WS_TABSTOP, 4, 200, 100, 14));
  AddOkCancelHelp(&t, t.Cx - 168, 200, 50);
  return t;
}

win::DialogTemplate MiscTemplate() {
  win::DialogTemplate t = NewTemplate("Miscellaneous Preferences", 220, 150);
  auto check = [](int Control, const char *Text, int Y) {
    return win::DialogItem(Control, "Button", Text, win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 6, Y,
                           200, 10);
  };
  // Only the first radio button opens a group; the other two join it, so choosing one clears the
  // others.
  auto radio = [](int Control, const char *Text, int Y, bool First) {
    return win::DialogItem(Control, "Button", Text,
                           win::BS_AUTORADIOBUTTON | win::WS_TABSTOP | (First ? win::WS_GROUP : 0),
                           14, Y, 150, 10);
  };
  // The list order is also the tab order, and the three radio buttons must follow one another to
  // remain one group.
  t.Items = {
      check(StatusLineCheck, "Show Status &Line", 6),
      check(ContinuousStatusCheck, "Show Continuous Status &Messages", 18),
      check(CoordinatesCheck, "Show Continuous &Running Coordinates", 30),
      win::DialogItem(3912, "Button", "WorkArea Internal Backing Store", win::BS_GROUPBOX, 6, 44,
                      208, 50),
      radio(ContinuousRadio, "&Continuous Update", 56, true),
      radio(PeriodicRadio, "&Periodic Update", 68, false),
      radio(NotUsedRadio, "&Not Used", 80, false),
      win::DialogItem(3916, "Static", "Ma&ximum Lines for Rotate/Translate", 0, 6, 102, 130, 9),
      Field(MaxLinesField, 140, 100, 60),
      win::DialogItem(ResetMiscButton, "Button", "Reset to Factory Defaults",
                      win::BS_PUSHBUTTON | win::WS_TABSTOP, 6, 130, 96, 14)};
  AddOkCancelHelp(&t, 106, 130, 33);
  return t;
}

} // namespace prefdlg
} // namespace

void AddPreferenceResources(win::ResourceTable *Table) {
  using namespace prefdlg;
  // Filed under the number of the colour list, where SubclassControls looks for it; the list stays
  // unfilled without this entry.
  Table->Menus[ColorList] = ColorOptionsMenu("Colors");
  Table->Dialogs[3793] = ColorsTemplate();
  Table->Dialogs[3829] = SaveTemplate();
  Table->Dialogs[3838] = SizesTemplate();
  Table->Dialogs[3907] = MiscTemplate();
}

void InstallPreferenceDialogs() {
  using namespace prefdlg;
  AddEngineResourceAdder(AddPreferenceResources);
  // The colour template contains a control of this window class, and Windows cannot create a
  // dialog with a class it does not know, so the class is registered before a launch is possible.
  RegisterDrawAreaClass();
  RegisterDialogLauncher(ColorsNumber, LaunchPatternDialog<CQZPreferColorsDialog>);
  RegisterDialogLauncher(SaveNumber, LaunchPatternDialog<CQZPreferSaveDialog>);
  RegisterDialogLauncher(SizesNumber, LaunchPatternDialog<CQZPreferSizesDialog>);
  RegisterDialogLauncher(MiscNumber, LaunchPatternDialog<CQZPreferMiscDialog>);
}

void ResetPreferenceDialogs() {
  using namespace prefdlg;
  // The working sizes and miscellaneous values need no reset, as the next opening loads them
  // again. The same holds for the saved colours once their flag is cleared.
  CurrentColor = 0;
  SavedColorsTaken = false;
  IncludeFactoryDefaults = false;
  SwatchWidth = SwatchHeight = 0;
}
