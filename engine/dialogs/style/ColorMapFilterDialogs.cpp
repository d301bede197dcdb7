// The ColorMap Adjustments and ColorMap Overrides panels: window classes,
// controllers, fills, sensitivity rules, listeners and templates. How the
// flood colours follow from these values is the renderer's.
#include "engine/dialogs/style/ColorMapFilterDialogs.h"

#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"

#include <algorithm>
#include <array>

namespace {
namespace cmapfilter {

// Panel numbers go into every control ID through A and O, and they key the launchers registered in
// InstallColorMapFilterDialogs.
constexpr int32_t AdjustNumber = 82, OverridesNumber = 81;

// Dialog 82.
constexpr int Reverse = 2443, CyclesLabel = 2444, Cycles = 2445, Zebra = 2446, Transparent = 2447,
              ZebraColor = 2448, ZebraColorLabel = 2449, OverridesButton = 2466;
// ZebraColorEvent is the base of a block of 16 codes, one per menu item, so 25390 to 25405 are
// taken. A new event code must stay out of that block.
constexpr int32_t ReverseEvent = 25350, CyclesEvent = 25360, ZebraEvent = 25370,
                  TransparentEvent = 25380, OverridesEvent = 25385, ZebraColorEvent = 25390;

// Dialog 81.
constexpr int Use = 2410, BandLabel = 2411, Band = 2412, BandSpinner = 2413, Active = 2414,
              Color = 2415, ColorLabel = 2416, LevelsLabel = 2433, MinimumLabel = 2434,
              Minimum = 2435, MinimumSpinner = 2436, MaximumLabel = 2437, Maximum = 2438,
              MaximumSpinner = 2439;
// Spinners have a separate code for each direction. ColorEvent opens a block of 16 codes, 25690 to
// 25705, decoded in the default branch of HandleOverridesEvent.
constexpr int32_t UseEvent = 25650, BandEvent = 25652, BandUpEvent = 25654, BandDownEvent = 25656,
                  ActiveEvent = 25658, MinimumEvent = 25660, MinimumUpEvent = 25662,
                  MinimumDownEvent = 25664, MaximumEvent = 25666, MaximumUpEvent = 25668,
                  MaximumDownEvent = 25670, ColorEvent = 25690;

// Bands are 0-based here. The upper limit of 15 is repeated by the clamp in HandleOverridesEvent,
// so the two have to change together.
const InputSpec BandSpec = {InputKind_Short, 0.0, 15.0, 1.0, nullptr, 1};
// StepLevel clamps to this same range of -1 to 32766 with literals of its own.
const InputSpec LevelSpec = {InputKind_Short, -1.0, 32766.0, 1.0, nullptr, 1};
const InputSpec CyclesSpec = {InputKind_Short, 1.0, 75.0, 1.0, nullptr, 0};

// The band the Overrides panel shows and edits, 0 to 15. It belongs to the module rather than to
// the window, so the panel reopens on the band last shown. Shown and SetOverride both go by it.
int32_t OverrideBand = 0;

// Builds the ID of a control in dialog 82; A(0) stands for the dialog itself.
ControlId_t A(int Id) {
  return MakeControlId(AdjustNumber, 0, static_cast<uint32_t>(Id));
}
// The same for dialog 81, with O(0) for the dialog.
ControlId_t O(int Id) {
  return MakeControlId(OverridesNumber, 0, static_cast<uint32_t>(Id));
}

// False without a current frame, so a true result also means that CurFrame can be dereferenced.
Boolean_t IsFieldFrame() {
  return CurFrame && CurFrame->FrameMode != Frame_XY && CurFrame->FrameMode != Frame_Sketch;
}

// Dereferences CurFrame unchecked, so callers must have tested it first. It returns a reference
// into the current frame, so values read after a SetValue call are the frame's own and not a copy
// taken earlier.
auto &Filter() {
  return CurFrame->GlobalContour.ColorMapFilter;
}

// The current frame's override for the band on show; it needs CurFrame, as Filter does.
const ColorMapOverride_s &Shown() {
  return Filter().ColorMapOverride[OverrideBand];
}

// Field is 0 when Value carries the new setting, as the toggles and the colour menu do. For a text
// entry Field names the control and Value is 0.
SetValueReturnCode_e SetFilter(ControlId_t Field, ArbParam_t Value, ArbParam_t Sub1,
                               ArbParam_t Sub2 = -1) {
  return SetValue(Field, 0.0, Value, AssignOp_Equals, MacroOption_GLOBALCONTOUR,
                  MacroOption_COLORMAPFILTER, Sub1, Sub2, -1, -1, true);
}

// Bands are 1-based in this call, so OverrideBand 0 is sent as 1 and 15 as 16. Field and Value
// work as in SetFilter.
SetValueReturnCode_e SetOverride(ControlId_t Field, ArbParam_t Value, int32_t Keyword) {
  return SetValue(Field, 0.0, Value, AssignOp_Equals, MacroOption_GLOBALCONTOUR,
                  MacroOption_COLORMAPFILTER, MacroOption_COLORMAPOVERRIDE, OverrideBand + 1,
                  Keyword, -1, true);
}

// Codes on which both panels refresh.
Boolean_t RefreshesOn(StateChange_e Code, ArbParam_t Detail) {
  // Data structure changes count whatever Detail holds; Detail is looked at for style changes
  // only.
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_XYMapAssignment:
    return true;
  case StateChange_Style:
    return Detail == MacroOption_FRAMEMODE || Detail == MacroOption_ACTIVEFIELDZONES ||
           Detail == MacroOption_ACTIVEXYMAPS;
  default:
    return false;
  }
}

// Both panels follow a field frame: dropped without one, filled again on
// the codes above.
void FollowFieldFrame(StateChange_e Code, ArbParam_t Detail, void (*Drop)(),
                      void (*Update)(Boolean_t)) {
  // The drop test comes before the refresh, so Update runs only while a field frame exists.
  // Switching the frame to XY or Sketch therefore closes the panel instead of refilling it.
  if (Code == StateChange_Quitting || !IsFieldFrame()) {
    Drop();
    return;
  }
  if (RefreshesOn(Code, Detail))
    Update(false);
}

// ---- Adjustments controller -------------------------------------------------------------

void HandleAdjustEvent(int32_t Event) {
  switch (Event) {
  case ReverseEvent:
    // The toggles send the inverse of the stored setting and do not read the check box, so the
    // frame decides what a click means.
    SetFilter(0, !Filter().ReverseSpectrum, MacroOption_REVERSESPECTRUM);
    return;
  case CyclesEvent:
    SetFilter(A(Cycles), 0, MacroOption_SPECTRUMCYCLES);
    return;
  case ZebraEvent:
    SetFilter(0, !Filter().Zebra.Include, MacroOption_ZEBRA, MacroOption_INCLUDE);
    // Runs after the set because it reads the stored zebra settings to decide which controls are
    // enabled.
    SetZebraSensitivity();
    return;
  case TransparentEvent:
    SetFilter(0, !Filter().Zebra.IsTransparent, MacroOption_ZEBRA, MacroOption_ISTRANSPARENT);
    SetZebraSensitivity();
    return;
  case OverridesEvent:
    LaunchCMapOverridesDialog();
    return;
  default:
    // A menu choice arrives as the base code plus the item index: 25393 is item 3, which
    // ColorMenuItemToColor turns into a colour.
    if (Event >= ZebraColorEvent && Event < ZebraColorEvent + 16)
      SetFilter(0, ColorMenuItemToColor(Event - ZebraColorEvent), MacroOption_ZEBRA,
                MacroOption_COLOR);
  }
}

// ---- Overrides controller ------------------------------------------------------------------

void ShowBand(int32_t Band) {
  // Must be set before the refill, which reads the override through Shown.
  OverrideBand = Band;
  // The parameter Band hides the control constant, hence the qualified name. The field is written
  // here as well, so it follows the band even when DialogToFill turns down the unforced update.
  DlgTextFieldSetValue(O(cmapfilter::Band), &BandSpec, Band, nullptr);
  UpdateCMapOverridesDialog(false);
}

void EnterBand() {
  // Starts from the current band. A non-zero result from the field leaves OverrideBand and the
  // panel as they were.
  int16_t band = static_cast<int16_t>(OverrideBand);
  if (DlgTextFieldGetShort(O(Band), &band, &BandSpec, true) != 0)
    return;
  // Re-entering the band already on show causes no refill.
  if (band != OverrideBand)
    ShowBand(band);
}

// A level spinner steps the stored number, shows it and sets it from the
// field, so that the field and the frame agree.
void StepLevel(int Field, int32_t Keyword, int32_t Step) {
  // Steps from the frame's number, so text typed but not yet committed is replaced rather than
  // stepped.
  const int16_t stored = Keyword == MacroOption_STARTLEVEL ? Shown().StartLevel : Shown().EndLevel;
  // The sum is formed as an int and then clamped: 32766 plus 1 gives 32767 and comes back as
  // 32766, while -1 minus 1 gives -2 and comes back as -1.
  const int32_t level = std::clamp<int32_t>(stored + Step, -1, 32766);
  DlgTextFieldSetValue(O(Field), &LevelSpec, level, nullptr);
  SetOverride(O(Field), 0, Keyword);
  // Rereads both levels from the frame, so the field falls back to the stored number if the set
  // was refused.
  ShowOverrideLevelNumbers();
}

// Sets a typed level and rewrites both level fields only when the set succeeds; otherwise the
// entered text is left in place.
void EnterLevel(int Field, int32_t Keyword) {
  if (SetOverride(O(Field), 0, Keyword) == SetValue_Ok)
    ShowOverrideLevelNumbers();
}

// Reached only with a current frame, which CMapOverridesDialogCallback checks, so Filter and Shown
// can be used freely here.
void HandleOverridesEvent(int32_t Event) {
  switch (Event) {
  case UseEvent:
    SetFilter(0, !Filter().ColorMapOverrideActive, MacroOption_COLORMAPOVERRIDEACTIVE);
    // Reads the setting back instead of reusing the inverted value, so the controls match what the
    // frame holds even if the set was refused.
    SetCMapOverridesSensitivity(Filter().ColorMapOverrideActive);
    return;
  case BandEvent:
    EnterBand();
    return;
  case BandUpEvent:
  case BandDownEvent:
    // Stepping stops at the ends and does not wrap: up from 15 stays at 15 and down from 0 stays
    // at 0. The panel is refilled in either case.
    ShowBand(std::clamp<int32_t>(OverrideBand + (Event == BandUpEvent ? 1 : -1), 0, 15));
    return;
  case ActiveEvent:
    SetOverride(0, !Shown().Include, MacroOption_INCLUDE);
    // Only the controls of the band itself change. The Active box can be clicked only while
    // overrides are in use, so the wider rule needs no second pass.
    SetOverrideBandSensitivity(Shown().Include);
    return;
  case MinimumEvent:
    EnterLevel(Minimum, MacroOption_STARTLEVEL);
    return;
  case MaximumEvent:
    EnterLevel(Maximum, MacroOption_ENDLEVEL);
    return;
  case MinimumUpEvent:
  case MinimumDownEvent:
    StepLevel(Minimum, MacroOption_STARTLEVEL, Event == MinimumUpEvent ? 1 : -1);
    return;
  case MaximumUpEvent:
  case MaximumDownEvent:
    StepLevel(Maximum, MacroOption_ENDLEVEL, Event == MaximumUpEvent ? 1 : -1);
    return;
  default:
    if (Event >= ColorEvent && Event < ColorEvent + 16)
      SetOverride(0, ColorMenuItemToColor(Event - ColorEvent), MacroOption_COLOR);
  }
}

// ---- Window classes ---------------------------------------------------------------------------

class CQZCMapAdjustDialog : public CQZPatternDialog {
public:
  // Events has to be static, since it is called for the base constructor's argument before this
  // object's own members exist.
  explicit CQZCMapAdjustDialog(DialogStart_s Start)
      : CQZPatternDialog(AdjustNumber, Start, CMapAdjustDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // A control that cannot be subclassed fails the whole step, before the colour list is filled.
    if (!m_cycles.SubclassDlgItem(Cycles, m_hWnd) ||
        !m_overrides.SubclassDlgItem(OverridesButton, m_hWnd))
      return false;
    // The control number doubles as the number of the menu resource that supplies the list;
    // AddColorMapFilterResources stores the menu under the same number.
    FillComboFromMenuResource(GetDlgItem(ZebraColor), ZebraColor);
    return true;
  }

private:
  // Ties each control to the code its action sends. For a list the code is a base to which the
  // chosen item's index is added.
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{Reverse, E::Clicked, ReverseEvent},    {Cycles, E::Commit, CyclesEvent},
            {Zebra, E::Clicked, ZebraEvent},        {Transparent, E::Clicked, TransparentEvent},
            {ZebraColor, E::List, ZebraColorEvent}, {OverridesButton, E::Clicked, OverridesEvent}};
  }
  CQZEdit m_cycles;
  CQZMultilineButton m_overrides;
};

// The window of dialog 81. Its three number fields each have a spinner, and both lists of numbers
// below are in the same order, so index i always means a matching pair.
class CQZCMapOverridesDialog : public CQZPatternDialog {
public:
  explicit CQZCMapOverridesDialog(DialogStart_s Start)
      : CQZPatternDialog(OverridesNumber, Start, CMapOverridesDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    const int fields[] = {Band, Minimum, Maximum};
    const int spinners[] = {BandSpinner, MinimumSpinner, MaximumSpinner};
    // The spinner is also given the number of its field, which is subclassed just before it.
    for (size_t i = 0; i < 3; i++)
      if (!m_fields[i].SubclassDlgItem(fields[i], m_hWnd) ||
          !m_spinners[i].SubclassDlgItem(spinners[i], m_hWnd, fields[i]))
        return false;
    FillComboFromMenuResource(GetDlgItem(Color), Color);
    return true;
  }

private:
  // The spinner rows carry two codes, up first and then down; swapping them would reverse the
  // arrows.
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{Use, E::Clicked, UseEvent},
            {Band, E::Commit, BandEvent},
            {Active, E::Clicked, ActiveEvent},
            {Color, E::List, ColorEvent},
            {Minimum, E::Commit, MinimumEvent},
            {Maximum, E::Commit, MaximumEvent},
            {BandSpinner, E::Spinner, BandUpEvent, BandDownEvent},
            {MinimumSpinner, E::Spinner, MinimumUpEvent, MinimumDownEvent},
            {MaximumSpinner, E::Spinner, MaximumUpEvent, MaximumDownEvent}};
  }
  std::array<CQZEdit, 3> m_fields;
  std::array<CQZSpinner, 3> m_spinners;
};

// ---- Templates -------------------------------------------------------------------------------

void CloseHelp(win::DialogTemplate &T, int X, int Y) {
  // The buttons are 56 wide and 62 apart, leaving a gap of 6. With X at 40 the row spans 40 to 158
  // of the panel's 196 units.
  T.Items.push_back(win::DialogItem(win::IDOK, "Button", "Close",
                                    win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, X, Y, 56, 14));
  T.Items.push_back(win::DialogItem(HelpButtonControl, "Button", "Help",
                                    win::BS_PUSHBUTTON | win::WS_TABSTOP, X + 62, Y, 56, 14));
}

win::DialogTemplate AdjustTemplate() {
  stylepanel::Items i;
  i.Check(Reverse, " &Reverse", 8, 8, 80);
  // A label comes directly before its field because Windows hands a static label's mnemonic on to
  // the next control in the dialog's order.
  i.Label(CyclesLabel, "C&ycles", 96, 6, 30);
  i.Field(Cycles, 130, 6, 56);
  i.Check(Zebra, "Zebra &Shading", 8, 28, 100);
  i.Check(Transparent, "&Transparent Zebra Color", 8, 42, 120);
  i.Label(ZebraColorLabel, "Zebra &Color", 8, 58, 50);
  i.Menu(ZebraColor, 62, 58, 124);
  i.MultilineButton(OverridesButton, "ColorMap Overrides...", 8, 80, 178, 16);
  win::DialogTemplate t = stylepanel::Panel("ColorMap Adjustments", 196, 128, std::move(i));
  // The item list is moved into the panel here, so Close and Help are appended to the template
  // itself and come after the panel's controls in tab order.
  CloseHelp(t, 40, 106);
  return t;
}

win::DialogTemplate OverridesTemplate() {
  stylepanel::Items i;
  i.Check(Use, "&Use ColorMap Overrides", 8, 8, 140);
  i.Label(BandLabel, "&Band", 8, 26, 36);
  i.Field(Band, 48, 26, 36);
  i.Spinner(BandSpinner, 86, 26);
  i.Check(Active, "&Active", 110, 28, 60);
  i.Label(ColorLabel, "&Color", 8, 46, 36);
  i.Menu(Color, 48, 46, 138);
  // This heading has no mnemonic, so it can stand before another label without taking the keyboard
  // focus anywhere.
  i.Label(LevelsLabel, "Contour Level Numbers", 8, 66, 140, 0);
  i.Label(MinimumLabel, "Mi&nimum", 8, 82, 44);
  i.Field(Minimum, 56, 82, 40);
  i.Spinner(MinimumSpinner, 98, 82);
  i.Label(MaximumLabel, "Ma&ximum", 8, 102, 44);
  i.Field(Maximum, 56, 102, 40);
  i.Spinner(MaximumSpinner, 98, 102);
  win::DialogTemplate t = stylepanel::Panel("ColorMap Overrides", 196, 150, std::move(i));
  CloseHelp(t, 40, 128);
  return t;
}

} // namespace cmapfilter
} // namespace

// ---- Dialog 82 ---------------------------------------------------------------------------------

void LaunchCMapAdjustDialog() {
  using namespace cmapfilter;
  LaunchModelessDialog(AdjustNumber);
}

void DropCMapAdjustDialog() {
  using namespace cmapfilter;
  // Passes the same listener that CMapAdjustDialogCallback gives to HandleStartOrClose.
  DropFollowingDialog(A(0), CMapAdjustStateListener);
}

// Copies the frame's filter settings into the controls and changes nothing in the frame. It does
// nothing when DialogToFill declines or there is no current frame.
void UpdateCMapAdjustDialog(Boolean_t Force) {
  using namespace cmapfilter;
  if (!DialogToFill(A(0), Force) || !CurFrame)
    return;
  const auto &filter = Filter();
  DlgToggleSet(A(Reverse), filter.ReverseSpectrum);
  DlgToggleSet(A(Zebra), filter.Zebra.Include);
  DlgTextFieldSetValue(A(Cycles), &CyclesSpec, filter.SpectrumCycles, nullptr);
  DlgToggleSet(A(Transparent), filter.Zebra.IsTransparent);
  DlgOptionMenuSet(A(ZebraColor), ColorToColorMenuItem(filter.Zebra.Color));
  SetZebraSensitivity();
}

// Transparent is available whenever zebra shading is on; the colour and its label also need the
// zebra bands not to be transparent. With shading on and Transparent set, the box stays enabled
// and the colour is greyed.
void SetZebraSensitivity() {
  using namespace cmapfilter;
  if (!CurFrame)
    return;
  const auto &zebra = Filter().Zebra;
  DlgSetSensitivity(A(Transparent), zebra.Include);
  DlgSetSensitivity(A(ZebraColorLabel), zebra.Include && !zebra.IsTransparent);
  DlgSetSensitivity(A(ZebraColor), zebra.Include && !zebra.IsTransparent);
}

void CMapAdjustDialogCallback(int32_t Event) {
  using namespace cmapfilter;
  // Start and close are handled first and work without a frame. Start fills the panel with Force
  // set, which is why the update is wrapped in a lambda. Any other event needs CurFrame, because
  // the handler dereferences it.
  if (!HandleStartOrClose(
          Event, CMapAdjustStateListener, [] { UpdateCMapAdjustDialog(true); },
          DropCMapAdjustDialog) &&
      CurFrame)
    HandleAdjustEvent(Event);
}

void CMapAdjustStateListener(StateChange_e Code, ArbParam_t Detail) {
  cmapfilter::FollowFieldFrame(Code, Detail, DropCMapAdjustDialog, UpdateCMapAdjustDialog);
}

// ---- Dialog 81 ---------------------------------------------------------------------------------

void LaunchCMapOverridesDialog() {
  using namespace cmapfilter;
  LaunchModelessDialog(OverridesNumber);
}

void DropCMapOverridesDialog() {
  using namespace cmapfilter;
  DropFollowingDialog(O(0), CMapOverridesStateListener);
}

// Shows the settings of one band, the one in OverrideBand, along with the switch that covers all
// bands.
void UpdateCMapOverridesDialog(Boolean_t Force) {
  using namespace cmapfilter;
  if (!DialogToFill(O(0), Force) || !CurFrame)
    return;
  DlgToggleSet(O(Use), Filter().ColorMapOverrideActive);
  DlgToggleSet(O(Active), Shown().Include);
  DlgTextFieldSetValue(O(Band), &BandSpec, OverrideBand, nullptr);
  DlgOptionMenuSet(O(Color), ColorToColorMenuItem(Shown().Color));
  ShowOverrideLevelNumbers();
  // Handles both levels of enabling, so the band's own rule needs no separate call here.
  SetCMapOverridesSensitivity(Filter().ColorMapOverrideActive);
}

void SetCMapOverridesSensitivity(Boolean_t Use) {
  using namespace cmapfilter;
  // The Use box is left out of the list, so overrides can always be switched on again.
  for (int id : {BandLabel, Band, BandSpinner, Active, ColorLabel, Color, LevelsLabel, MinimumLabel,
                 Minimum, MinimumSpinner, MaximumLabel, Maximum, MaximumSpinner})
    DlgSetSensitivity(O(id), Use);
  // With overrides on, all 13 controls have just been enabled, and this narrows the last nine to
  // the band's Active state. With overrides off it must be skipped, or an active band would enable
  // its controls again.
  if (Use && CurFrame)
    SetOverrideBandSensitivity(Shown().Include);
}

// Covers colour and levels only. The band field, its spinner and the Active box stay usable, so an
// inactive band can be activated or left for another.
void SetOverrideBandSensitivity(Boolean_t Active) {
  using namespace cmapfilter;
  for (int id : {ColorLabel, Color, LevelsLabel, MinimumLabel, Minimum, MinimumSpinner,
                 MaximumLabel, Maximum, MaximumSpinner})
    DlgSetSensitivity(O(id), Active);
}

// Writes both level fields from the frame, which also discards any uncommitted text in them.
void ShowOverrideLevelNumbers() {
  using namespace cmapfilter;
  if (!CurFrame)
    return;
  DlgTextFieldSetValue(O(Minimum), &LevelSpec, Shown().StartLevel, nullptr);
  DlgTextFieldSetValue(O(Maximum), &LevelSpec, Shown().EndLevel, nullptr);
}

void CMapOverridesDialogCallback(int32_t Event) {
  using namespace cmapfilter;
  // Works as in CMapAdjustDialogCallback: start and close first, then the controller only with a
  // current frame.
  if (!HandleStartOrClose(
          Event, CMapOverridesStateListener, [] { UpdateCMapOverridesDialog(true); },
          DropCMapOverridesDialog) &&
      CurFrame)
    HandleOverridesEvent(Event);
}

void CMapOverridesStateListener(StateChange_e Code, ArbParam_t Detail) {
  cmapfilter::FollowFieldFrame(Code, Detail, DropCMapOverridesDialog, UpdateCMapOverridesDialog);
}

// The band on show, 0-based, unlike the number SetOverride sends.
int32_t CMapOverrideBand() {
  return cmapfilter::OverrideBand;
}

// ---- Resources and installation -------------------------------------------------------------

void AddColorMapFilterResources(win::ResourceTable *Table) {
  using namespace cmapfilter;
  // Each colour list gets a menu of its own, stored under its control number, where
  // SubclassControls looks it up.
  Table->Menus[ZebraColor] = ColorOptionsMenu("Popup");
  Table->Menus[Color] = ColorOptionsMenu("Popup");
  // Templates are stored under their resource numbers, 2442 and 2409, not under the panel numbers
  // 82 and 81.
  Table->Dialogs[2442] = AdjustTemplate();
  Table->Dialogs[2409] = OverridesTemplate();
}

void InstallColorMapFilterDialogs() {
  using namespace cmapfilter;
  AddEngineResourceAdder(AddColorMapFilterResources);
  // The launch functions pass nothing but the panel number, so this registration is what connects
  // 82 and 81 to their window classes.
  RegisterDialogLauncher(AdjustNumber, LaunchPatternDialog<CQZCMapAdjustDialog>);
  RegisterDialogLauncher(OverridesNumber, LaunchPatternDialog<CQZCMapOverridesDialog>);
}

// Resets the index only; a panel that is open is not refilled from here.
void ResetColorMapFilterDialogs() {
  cmapfilter::OverrideBand = 0;
}
