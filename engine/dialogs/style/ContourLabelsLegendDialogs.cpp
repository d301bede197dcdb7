// The Contour Labels and Contour Legend panels: window classes, controllers,
// listeners, templates and the option-menu resources they fill from.
#include "engine/dialogs/style/ContourLabelsLegendDialogs.h"

#include "engine/action/ContourActions.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/render/ContourLevels.h"
#include "engine/style/SetValue.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// The dialog numbers serve twice: L and G build them into each control id, and
// InstallContourLabelsLegendDialogs registers the launchers under them. Both uses have to keep the
// same number, or a panel opens whose controls the updates can't reach.
constexpr int32_t LabelNumber = 77;
constexpr int32_t LegendNumber = 78;
// Twelve significant digits, with G dropping trailing zeros, so a height stored as 0.03 and scaled
// by 100 shows as 3 rather than 3.000000. The integer fields pass a null format instead.
const char *const RealFormat = "%.12lG";

// NUMFORMAT FORMATTING values and box types.
constexpr int32_t FixedFloat = 1, Exponential = 2, Superscript = 4, CustomLabel = 5;
// Stored in the legend's BOXTYPE. A value outside these three leaves the three box radio buttons
// unchecked when the panel is filled, and SetContLegendBoxSensitivity then treats it as a box
// without fill.
constexpr int32_t BoxNone = 0, BoxFilled = 1, BoxHollow = 2;

const InputSpec PercentSpec = {InputKind_Double, 0.0, 1.0, 100.0, nullptr};
// The digits of the label or legend numbers. Both panels use this one spec, so a changed limit
// applies to both.
const InputSpec PrecisionSpec = {InputKind_Short, 1.0, 18.0, 1.0, nullptr, 0};
const InputSpec CustomSetSpec = {InputKind_Short, 0.0, 9.0, 1.0, nullptr, 1};
// StepMargin reads this spec's Min, Max and Scale too, so the spinner and the typed field keep to
// the same range. Stored 0.5 shows as 50.
const InputSpec MarginSpec = {InputKind_Double, 0.0, 20.0, 100.0, nullptr};
// A scale of 1 means the spacing is shown as it is stored, unlike the percent fields of the same
// panel.
const InputSpec RowSpacingSpec = {InputKind_Double, 0.5, 150.0, 1.0, nullptr};
// The smallest value is just above zero, so the field does not take a line thickness of 0; a
// legend without an outline is chosen with the No Box button instead.
const InputSpec ThicknessSpec = {InputKind_Double, 0.000001, 1.0, 100.0, nullptr};
constexpr double MarginStep = 0.2;

// Built on each call rather than held as a constant, because the upper end comes from
// ContourLevelLimit() at run time. Callers keep the result in a local while they pass its address
// to DlgTextFieldSetValue. Both panels use it for the one shared level skip.
InputSpec LevelSkipSpec() {
  return {InputKind_Short, 1.0, double(ContourLevelLimit()), 1.0, nullptr, 0};
}

// The option menus' resources.
constexpr int LabelFormatMenu = 2190, LegendFormatMenu = 2325;
// Resource ids equal to the ids of the five colour option menus: LColor, LFillColor, GColor,
// GBoxColor and GFillColor. FillMenus loads each menu by its control's own id, so a new colour
// menu needs its id here as well, or there is no resource under that id to fill it from.
constexpr int ColorMenus[] = {2204, 2240, 2286, 2341, 2359};
// LFont and GFont, under the same rule that resource id and control id are equal.
constexpr int FontMenus[] = {2221, 2304};

// ---- Dialog 77 ------------------------------------------------------------------------------
constexpr int LShow = 2186, LNumberRadio = 2187, LValueRadio = 2188, LFormatLabel = 2189,
              LFormat = 2190, LPrecisionLabel = 2197, LPrecision = 2198, LCustomLabel = 2199,
              LCustom = 2200, LColorLabel = 2201, LFontLabel = 2202, LSizeLabel = 2203,
              LColor = 2204, LFont = 2221, LSize = 2233, LFill = 2239, LFillColor = 2240,
              LFillColorLabel = 2241, LMarginLabel = 2258, LMargin = 2259, LSpinner = 2260,
              LGenerate = 2261, LAlign = 2262, LSpacingLabel = 2263, LSpacing = 2264,
              LSkipLabel = 2265, LSkip = 2266, LAlignNext = 2267, LClearAll = 2268;
// Menus and size presets take a run of events, the base plus the 0-based entry: the fourth colour
// arrives as 25250 + 3 = 25253. The runs must not overlap. EFont takes 11 values (25230 to 25240),
// EColor and EFillColor 16 each, EFormat 6, and ESizePreset comes last because its length is
// NumSizes.
constexpr int32_t EAlign = 25200, EShow = 25202, EGenerate = 25203, EAlignNext = 25204,
                  EValue = 25206, ENumber = 25208, EPrecision = 25210, ECustom = 25212,
                  ESpacing = 25214, ESkip = 25216, EClearAll = 25218, EMargin = 25220,
                  EMarginUp = 25222, EMarginDown = 25224, EFill = 25226, EFont = 25230,
                  EColor = 25250, EFillColor = 25280, EFormat = 25310, ESizeCommit = 25328,
                  ESizeOpen = 25329, ESizePreset = 25330;
// Every control the Show switch governs.
constexpr int LabelControls[] = {
    LNumberRadio, LValueRadio, LFormatLabel, LFormat,    LPrecisionLabel, LPrecision,
    LCustomLabel, LCustom,     LColorLabel,  LFontLabel, LSizeLabel,      LColor,
    LFont,        LSize,       LFill,        LFillColor, LFillColorLabel, LMarginLabel,
    LMargin,      LSpinner,    LGenerate,    LAlign,     LSpacingLabel,   LSpacing,
    LSkipLabel,   LSkip,       LAlignNext,   LClearAll};

// ---- Dialog 78 ------------------------------------------------------------------------------
constexpr int GShow = 2272, GHeader = 2273, GBands = 2274, GVertical = 2275, GHorizontal = 2276,
              GXLabel = 2277, GX = 2278, GYLabel = 2279, GY = 2280, GSkipLabel = 2281, GSkip = 2282,
              GSpacingLabel = 2283, GSpacing = 2284, GTextGroup = 2285, GColor = 2286,
              GColorLabel = 2287, GFont = 2304, GFontLabel = 2305, GSizeLabel = 2317, GSize = 2318,
              GNumbersGroup = 2324, GFormat = 2325, GFormatLabel = 2326, GPrecisionLabel = 2333,
              GPrecision = 2334, GCustomLabel = 2335, GCustom = 2336, GBoxGroup = 2337,
              GNoBox = 2338, GFilledBox = 2339, GPlainBox = 2340, GBoxColor = 2341,
              GBoxColorLabel = 2342, GFillColor = 2359, GFillColorLabel = 2360,
              GThicknessLabel = 2377, GThickness = 2378, GMarginLabel = 2384, GMargin = 2385,
              GSpinner = 2386;
// Runs are laid out as for the labels, but two of them have a close neighbour: FSizePreset at
// 25100 is followed by FNoBox at 25110, and FThicknessPreset at 25135 by FBoxColor at 25145. Each
// leaves room for ten sizes, so a NumSizes above ten would need these bases moved apart.
constexpr int32_t FVertical = 25000, FHorizontal = 25002, FShow = 25003, FHeader = 25004,
                  FBands = 25006, FX = 25008, FY = 25010, FPrecision = 25012, FCustom = 25014,
                  FSpacing = 25016, FSkip = 25018, FFont = 25020, FColor = 25040, FFormat = 25070,
                  FSizeCommit = 25090, FSizeOpen = 25095, FSizePreset = 25100, FNoBox = 25110,
                  FFilledBox = 25111, FPlainBox = 25112, FMargin = 25120, FMarginDown = 25125,
                  FMarginUp = 25130, FThicknessCommit = 25133, FThicknessOpen = 25134,
                  FThicknessPreset = 25135, FBoxColor = 25145, FFillColor = 25180;
// GShow is left out on purpose of the switch: it has to stay usable while the rest is grey, or the
// legend could not be turned on again from here. Unlike the label list, this one also holds the
// group boxes, so their titles grey with their contents.
constexpr int LegendControls[] = {GHeader,         GBands,
                                  GVertical,       GHorizontal,
                                  GXLabel,         GX,
                                  GYLabel,         GY,
                                  GSkipLabel,      GSkip,
                                  GSpacingLabel,   GSpacing,
                                  GTextGroup,      GColor,
                                  GColorLabel,     GFont,
                                  GFontLabel,      GSizeLabel,
                                  GSize,           GNumbersGroup,
                                  GFormat,         GFormatLabel,
                                  GPrecisionLabel, GPrecision,
                                  GCustomLabel,    GCustom,
                                  GBoxGroup,       GNoBox,
                                  GFilledBox,      GPlainBox,
                                  GBoxColor,       GBoxColorLabel,
                                  GFillColor,      GFillColorLabel,
                                  GThicknessLabel, GThickness,
                                  GMarginLabel,    GMargin,
                                  GSpinner};

// L(0) addresses the dialog as a whole; DialogToFill and DropFollowingDialog are called with it.
ControlId_t L(int Id) {
  return MakeControlId(LabelNumber, 0, static_cast<uint32_t>(Id));
}
// The legend's counterpart of L. Both have the same signature so that Enable can take either one
// as its first argument.
ControlId_t G(int Id) {
  return MakeControlId(LegendNumber, 0, static_cast<uint32_t>(Id));
}

// Takes L or G as a function, so one helper serves both panels and the lists can hold plain
// resource ids.
void Enable(ControlId_t (*Id)(int), std::initializer_list<int> Controls, Boolean_t On) {
  for (int c : Controls)
    DlgSetSensitivity(Id(c), On);
}

// A stored format outside 1 to 5 shows the first entry, and an entry
// outside them sets 0.
int32_t FormatEntry(int32_t Format) {
  // Works in both directions, from stored value to menu entry and from chosen entry to stored
  // value, since the two numberings coincide. 4 stays 4, while 7 or -1 becomes 0.
  return Format >= 1 && Format <= 5 ? Format : 0;
}
// Formats 1, 2 and 4 have a precision. Format 3, the custom format 5 and the fallback 0 do not, so
// the precision field is grey for them.
Boolean_t HasPrecision(int32_t Format) {
  return Format == FixedFloat || Format == Exponential || Format == Superscript;
}

// One GLOBALCONTOUR value: P2 LABELS or LEGEND, then up to three keywords.
void SetContour(ControlId_t Field, double DValue, ArbParam_t IValue, ArbParam_t P2, ArbParam_t P3,
                ArbParam_t P4 = -1, ArbParam_t P5 = -1) {
  // With a field id the value is taken from that field and the numbers passed are placeholders;
  // with 0 as the field, DValue or IValue carries the value. Trailing keywords of -1 are unused
  // places in the path.
  SetValue(Field, DValue, IValue, AssignOp_Equals, MacroOption_GLOBALCONTOUR, P2, P3, P4, P5, -1,
           true);
}

// The margin one step up or down, clamped to the field's limits, shown and
// applied from the field as a typed value would be.
void StepMargin(ControlId_t Field, double Margin, double Step) {
  // The step starts from the stored margin handed in, not from the text in the field, so text
  // typed but not yet committed is replaced. A result of 20.3 is held at 20 and one below 0 at 0.
  const double stepped =
      std::clamp(StepInShownUnit(Margin, Step, MarginSpec.Scale), MarginSpec.Min, MarginSpec.Max);
  // This changes the field alone. The caller must follow with the SetLabel or SetLegend call that
  // commits the field, or the frame keeps its old margin.
  DlgTextFieldSetValue(Field, &MarginSpec, stepped, RealFormat);
}

// Shared by both state listeners. The tests run in this order because FrameMode can be read only
// once CurFrame is known to be set, and quitting comes before any look at the frame. XY and Sketch
// frames, and frames whose contour variable does not verify, close the panel.
void DropIfNotContoured(StateChange_e Code, void (*Drop)(), void (*Update)(Boolean_t)) {
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode == Frame_XY ||
      CurFrame->FrameMode == Frame_Sketch || !VerifyContourVariable(false)) {
    Drop();
    return;
  }
  // Altered variable values change none of the settings the panels show, so a refill is skipped.
  // The checks above still run for that code, because the contour variable may no longer verify.
  if (Code != StateChange_VarValuesAltered)
    Update(false);
}

// ---- Window classes --------------------------------------------------------------------------

void FillMenus(win::HWND Dialog, std::initializer_list<int> Menus) {
  // Control id and menu resource id are the same number here, which is why AddOptionMenus stores
  // its menus under control ids.
  for (int id : Menus)
    FillComboFromMenuResource(win::GetDlgItem(Dialog, id), id);
}

// The window side of the Contour Labels panel. It turns control notifications into the E events by
// way of the Events table and OnCommand, and hands them to ContLabelDialogCallback; it holds no
// label settings itself. Those live in the current frame and are shown by UpdateContLabelDialog.
class CQZContLabelDialog : public CQZPatternDialog {
public:
  // The event table is handed to the base class at construction, so the mapping is fixed for the
  // life of the window.
  explicit CQZContLabelDialog(DialogStart_s Start)
      : CQZPatternDialog(LabelNumber, Start, ContLabelDialogCallback, Events()) {}

protected:
  // Runs on the window's real controls and gives up with false as soon as one cannot be
  // subclassed. The menus are filled here, before an update selects an entry in them.
  Boolean_t SubclassControls() override {
    const int fields[] = {LPrecision, LCustom, LMargin, LSpacing, LSkip};
    // m_fields has one element for each id in this list. A new edit field needs its id added and
    // the array made longer.
    if (!SubclassEach(m_fields, fields, m_hWnd))
      return false;
    // The spinner is tied to LMargin, the field it sits beside.
    if (!m_size.SubclassDlgItem(LSize, m_hWnd) ||
        !m_spinner.SubclassDlgItem(LSpinner, m_hWnd, LMargin) ||
        !m_clear.SubclassDlgItem(LClearAll, m_hWnd))
      return false;
    FillMenus(m_hWnd, {LFormat, LColor, LFont, LFillColor});
    // CheckRadioButton clears each button from the first id to the last and then checks the third
    // argument, so the two radio ids must stay next to each other. This is a starting state; an
    // update sets the pair from the frame.
    win::CheckRadioButton(m_hWnd, LNumberRadio, LValueRadio, LNumberRadio);
    return true;
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The size combo gets the first look, since opening its list and picking a preset are not in
    // the Events table, which carries just its commit. What the relay does not take goes on to the
    // base class.
    return RelaySizeCombo(m_hWnd, WParam, LSize, ESizeOpen, ESizePreset, ContLabelDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  // One row for each control that acts. A List row gives the base of a run of events, the Spinner
  // row gives the up event and then the down event, and a Commit row fires for a finished entry.
  // LSize appears as a commit because its drop-down is relayed in OnCommand.
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{LShow, E::Clicked, EShow},
            {LNumberRadio, E::Clicked, ENumber},
            {LValueRadio, E::Clicked, EValue},
            {LFormat, E::List, EFormat},
            {LPrecision, E::Commit, EPrecision},
            {LCustom, E::Commit, ECustom},
            {LColor, E::List, EColor},
            {LFont, E::List, EFont},
            {LSize, E::Commit, ESizeCommit},
            {LFill, E::Clicked, EFill},
            {LFillColor, E::List, EFillColor},
            {LMargin, E::Commit, EMargin},
            {LGenerate, E::Clicked, EGenerate},
            {LAlign, E::Clicked, EAlign},
            {LSpacing, E::Commit, ESpacing},
            {LSkip, E::Commit, ESkip},
            {LAlignNext, E::Clicked, EAlignNext},
            {LClearAll, E::Clicked, EClearAll},
            {LSpinner, E::Spinner, EMarginUp, EMarginDown}};
  }
  // Edit controls for precision, custom set, margin, spacing and level skip, in the order of the
  // id list in SubclassControls.
  std::array<CQZEdit, 5> m_fields;
  CQZCombo m_size;
  CQZSpinner m_spinner;
  CQZMultilineButton m_clear;
};

// The window side of the Contour Legend panel, built like the label window but with two size
// combos, for text height and line thickness. Its events go to ContLegendDialogCallback, and the
// settings stay in the current frame.
class CQZContLegendDialog : public CQZPatternDialog {
public:
  explicit CQZContLegendDialog(DialogStart_s Start)
      : CQZPatternDialog(LegendNumber, Start, ContLegendDialogCallback, Events()) {}

protected:
  // As in the label window, a control that cannot be subclassed ends the set-up with false before
  // the menus are filled.
  Boolean_t SubclassControls() override {
    const int fields[] = {GX, GY, GSkip, GSpacing, GPrecision, GCustom, GMargin};
    if (!SubclassEach(m_fields, fields, m_hWnd))
      return false;
    if (!m_size.SubclassDlgItem(GSize, m_hWnd) ||
        !m_thickness.SubclassDlgItem(GThickness, m_hWnd) ||
        !m_spinner.SubclassDlgItem(GSpinner, m_hWnd, GMargin))
      return false;
    FillMenus(m_hWnd, {GColor, GFont, GFormat, GBoxColor, GFillColor});
    // Both radio groups rely on consecutive ids: 2275 to 2276 for the alignment and 2338 to 2340
    // for the box. An id placed between them would be swept into the group.
    win::CheckRadioButton(m_hWnd, GVertical, GHorizontal, GVertical);
    win::CheckRadioButton(m_hWnd, GNoBox, GPlainBox, GNoBox);
    return true;
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // Each combo is offered the message with its own pair of events, and the first that takes it
    // ends the chain. The base class sees what neither combo used.
    return RelaySizeCombo(m_hWnd, WParam, GSize, FSizeOpen, FSizePreset,
                          ContLegendDialogCallback) ||
           RelaySizeCombo(m_hWnd, WParam, GThickness, FThicknessOpen, FThicknessPreset,
                          ContLegendDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  // Both combos have commit rows here; their open and preset events come from OnCommand. The
  // spinner row lists up before down, though FMarginDown has the lower number.
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{GShow, E::Clicked, FShow},
            {GHeader, E::Clicked, FHeader},
            {GBands, E::Clicked, FBands},
            {GVertical, E::Clicked, FVertical},
            {GHorizontal, E::Clicked, FHorizontal},
            {GX, E::Commit, FX},
            {GY, E::Commit, FY},
            {GSkip, E::Commit, FSkip},
            {GSpacing, E::Commit, FSpacing},
            {GColor, E::List, FColor},
            {GFont, E::List, FFont},
            {GSize, E::Commit, FSizeCommit},
            {GFormat, E::List, FFormat},
            {GPrecision, E::Commit, FPrecision},
            {GCustom, E::Commit, FCustom},
            {GNoBox, E::Clicked, FNoBox},
            {GFilledBox, E::Clicked, FFilledBox},
            {GPlainBox, E::Clicked, FPlainBox},
            {GThickness, E::Commit, FThicknessCommit},
            {GBoxColor, E::List, FBoxColor},
            {GFillColor, E::List, FFillColor},
            {GMargin, E::Commit, FMargin},
            {GSpinner, E::Spinner, FMarginUp, FMarginDown}};
  }
  // Seven edits, matching the id list in SubclassControls; size and thickness are combos and have
  // members of their own.
  std::array<CQZEdit, 7> m_fields;
  CQZCombo m_size;
  CQZCombo m_thickness;
  CQZSpinner m_spinner;
};

// ---- Label controller ------------------------------------------------------------------------

auto &Labels() {
  // A reference into the current frame, so CurFrame must be set before the call. Calling it afresh
  // after each SetValue reads what was really stored.
  return CurFrame->GlobalContour.Labels;
}

// Puts LABELS in front of the keywords. Field works as in SetContour: 0 for a value passed in, a
// control id for one taken from the panel.
void SetLabel(ControlId_t Field, double DValue, ArbParam_t IValue, ArbParam_t P3,
              ArbParam_t P4 = -1, ArbParam_t P5 = -1) {
  SetContour(Field, DValue, IValue, MacroOption_LABELS, P3, P4, P5);
}

// Reads the stored values rather than the event, so it must follow the SetLabel call whose effect
// it shows.
void ApplyLabelFormatSensitivity() {
  SetContLabelFormatSensitivity(Labels().LabelWithValue, Labels().NumFormat.Formatting);
}

// Deleting waits for the user's yes; with any other answer nothing changes.
void ClearAllLabels() {
  if (AskAreYouSure("delete all contour labels?"))
    Action_ContourLabel(ContourLabel_DeleteAll, 0.0, 0.0, 0.0, false);
}

// The events of the check boxes and radio buttons; FALSE for others.
bool HandleLabelSwitch(int32_t Event) {
  switch (Event) {
  case EShow:
    SetLabel(0, 0.0, !Labels().Show, MacroOption_SHOW);
    // Show is read back after the set, so the controls follow what the frame now holds. Turning it
    // on also restores the finer greying by format, fill and automatic placement.
    SetContLabelSensitivity(Labels().Show);
    return true;
  case ENumber:
  case EValue:
    // Both radio buttons write one Boolean: EValue gives true and ENumber gives false. Format,
    // precision and custom set matter just for values, hence the new sensitivity afterwards.
    SetLabel(0, 0.0, Event == EValue, MacroOption_LABELWITHVALUE);
    ApplyLabelFormatSensitivity();
    return true;
  case EFill: {
    // The sensitivity comes from the check box, which the click has already changed, while the
    // stored value is switched from the frame's own IsFilled.
    const Boolean_t filled = DlgToggleGet(L(LFill));
    SetContLabelFillSensitivity(filled);
    SetLabel(0, 0.0, !Labels().IsFilled, MacroOption_ISFILLED);
    return true;
  }
  case EGenerate:
    SetLabel(0, 0.0, !Labels().GenerateAutoLabels, MacroOption_GENERATEAUTOLABELS);
    // Automatic placement and Clear All exclude each other, so this one call enables the spacing
    // controls and greys the button, or the reverse.
    SetContLabelAutoSensitivity(Labels().GenerateAutoLabels);
    return true;
  case EAlign:
    SetLabel(0, 0.0, !Labels().AlignAutoLabels, MacroOption_ALIGNAUTOLABELS);
    return true;
  case EAlignNext:
    // This switch belongs to the frame setup and not to the contour settings of one frame, so it
    // bypasses SetLabel and writes the FRAMESETUP path directly.
    SetValue(0, 0.0, !GlobalStyle.FrameSetup.AligningContourLabels, AssignOp_Equals,
             MacroOption_FRAMESETUP, MacroOption_ALIGNINGCONTOURLABELS, -1, -1, -1, -1, true);
    return true;
  default:
    return false;
  }
}

// The events of fields, menus and the spinner; FALSE for others.
bool HandleLabelValue(int32_t Event) {
  switch (Event) {
  case EPrecision:
    SetLabel(L(LPrecision), 0.0, 0, MacroOption_NUMFORMAT, MacroOption_PRECISION);
    return true;
  case ECustom:
    SetLabel(L(LCustom), 0.0, 0, MacroOption_NUMFORMAT, MacroOption_CUSTOMLABEL);
    return true;
  case ESizeCommit:
    SetLabel(L(LSize), 0.0, 0, MacroOption_TEXTSHAPE, MacroOption_HEIGHT);
    return true;
  case ESizeOpen:
    // The size names are set when the list opens rather than when the panel is filled.
    DlgOptionMenuSetSizeNames(L(LSize), SizeKind_FrameText);
    return true;
  case EMargin:
    SetLabel(L(LMargin), 0.0, 0, MacroOption_MARGIN);
    return true;
  case EMarginUp:
  case EMarginDown:
    // The step puts the new margin into the field and the next line commits it from there, the
    // same path that a typed margin takes.
    StepMargin(L(LMargin), Labels().Margin, Event == EMarginUp ? MarginStep : -MarginStep);
    SetLabel(L(LMargin), 0.0, 0, MacroOption_MARGIN);
    return true;
  case ESpacing:
    SetLabel(L(LSpacing), 0.0, 0, MacroOption_AUTOLABELSPACING);
    return true;
  case ESkip:
    SetLabel(L(LSkip), 0.0, 0, MacroOption_AUTOLEVELSKIP);
    return true;
  case EClearAll:
    ClearAllLabels();
    return true;
  default:
    break;
  }
  if (Event >= ESizePreset && Event < ESizePreset + NumSizes) {
    // With no field to scale the value, the preset is passed in percent: a stored size of 0.03
    // goes in as 3.0.
    SetLabel(0, GlobalStyle.BasicSize.FrameTextSizes[Event - ESizePreset] * 100.0, 0,
             MacroOption_TEXTSHAPE, MacroOption_HEIGHT);
    // Shows the height now stored in the frame. The field gets the unscaled value, as PercentSpec
    // multiplies by 100 itself.
    DlgTextFieldSetValue(L(LSize), &PercentSpec, Labels().TextShape.Height, RealFormat);
  } else if (Event >= EFormat && Event < EFormat + 6) {
    // Entry 0 stores 0, the others their own number. Choosing event 25315 gives entry 5, the
    // custom format, and so enables the custom set field and greys the precision.
    SetLabel(0, 0.0, FormatEntry(Event - EFormat), MacroOption_NUMFORMAT, MacroOption_FORMATTING);
    ApplyLabelFormatSensitivity();
  } else if (Event >= EColor && Event < EColor + 16) {
    // Menu order and colour numbers differ, so entries pass through ColorMenuItemToColor; the
    // update uses ColorToColorMenuItem for the way back.
    SetLabel(0, 0.0, ColorMenuItemToColor(Event - EColor), MacroOption_COLOR);
  } else if (Event >= EFillColor && Event < EFillColor + 16) {
    SetLabel(0, 0.0, ColorMenuItemToColor(Event - EFillColor), MacroOption_FILLCOLOR);
  } else if (Event >= EFont && Event < EFont + 11) {
    SetLabel(0, 0.0, FontMenuItemToFont(Event - EFont), MacroOption_TEXTSHAPE, MacroOption_FONT);
  } else {
    // An event outside the runs changes nothing.
    return false;
  }
  return true;
}

// ---- Legend controller -----------------------------------------------------------------------

auto &Legend() {
  // Like Labels(), this needs a current frame; ContLegendDialogCallback checks for one before its
  // handlers run.
  return CurFrame->GlobalContour.Legend;
}

// The legend's counterpart of SetLabel, with LEGEND as the first keyword after GLOBALCONTOUR.
void SetLegend(ControlId_t Field, double DValue, ArbParam_t IValue, ArbParam_t P3,
               ArbParam_t P4 = -1, ArbParam_t P5 = -1) {
  SetContour(Field, DValue, IValue, MacroOption_LEGEND, P3, P4, P5);
}

// One step for the three box buttons: store the type, then grey the colour, thickness and margin
// controls to suit it.
void SetBoxType(int32_t Type) {
  SetLegend(0, 0.0, Type, MacroOption_BOX, MacroOption_BOXTYPE);
  SetContLegendBoxSensitivity(Type);
}

// Check boxes and radio buttons of the legend. The check boxes invert the stored value and the
// radio buttons set a fixed one. False passes the event on to HandleLegendField.
bool HandleLegendSwitch(int32_t Event) {
  switch (Event) {
  case FShow:
    SetLegend(0, 0.0, !Legend().Show, MacroOption_SHOW);
    SetContLegendSensitivity(Legend().Show);
    return true;
  case FHeader:
    SetLegend(0, 0.0, !Legend().ShowHeader, MacroOption_SHOWHEADER);
    return true;
  case FBands:
    SetLegend(0, 0.0, !Legend().OverlayBarGrid, MacroOption_OVERLAYBARGRID);
    return true;
  case FVertical:
  case FHorizontal:
    // One Boolean behind two buttons: FVertical stores true, FHorizontal false.
    SetLegend(0, 0.0, Event == FVertical, MacroOption_ISVERTICAL);
    return true;
  case FNoBox:
    SetBoxType(BoxNone);
    return true;
  case FFilledBox:
    SetBoxType(BoxFilled);
    return true;
  case FPlainBox:
    SetBoxType(BoxHollow);
    return true;
  default:
    return false;
  }
}

// Events that take their value from a field, the two list openings and the margin spinner.
// HandleLegendMenu also calls it to commit a preset.
bool HandleLegendField(int32_t Event) {
  switch (Event) {
  case FX:
    SetLegend(G(GX), 0.0, 0, MacroOption_XYPOS, MacroOption_X);
    return true;
  case FY:
    SetLegend(G(GY), 0.0, 0, MacroOption_XYPOS, MacroOption_Y);
    return true;
  case FSkip: // the labels' level skip: one value shown in both panels
    SetContour(G(GSkip), 0.0, 0, MacroOption_LABELS, MacroOption_AUTOLEVELSKIP);
    return true;
  case FSpacing:
    SetLegend(G(GSpacing), 0.0, 0, MacroOption_ROWSPACING);
    return true;
  case FSizeCommit:
    SetLegend(G(GSize), 0.0, 0, MacroOption_TEXTSHAPE, MacroOption_HEIGHT);
    return true;
  case FSizeOpen:
    DlgOptionMenuSetSizeNames(G(GSize), SizeKind_FrameText);
    return true;
  case FPrecision:
    SetLegend(G(GPrecision), 0.0, 0, MacroOption_NUMFORMAT, MacroOption_PRECISION);
    return true;
  case FCustom:
    SetLegend(G(GCustom), 0.0, 0, MacroOption_NUMFORMAT, MacroOption_CUSTOMLABEL);
    return true;
  case FThicknessCommit:
    SetLegend(G(GThickness), 0.0, 0, MacroOption_BOX, MacroOption_LINETHICKNESS);
    return true;
  case FThicknessOpen:
    DlgOptionMenuSetSizeNames(G(GThickness), SizeKind_LineThickness);
    return true;
  case FMargin:
    SetLegend(G(GMargin), 0.0, 0, MacroOption_BOX, MacroOption_MARGIN);
    return true;
  case FMarginUp:
  case FMarginDown:
    // Starts from the stored box margin; the commit below then reads the field that StepMargin
    // filled.
    StepMargin(G(GMargin), Legend().Box.Margin, Event == FMarginUp ? MarginStep : -MarginStep);
    SetLegend(G(GMargin), 0.0, 0, MacroOption_BOX, MacroOption_MARGIN);
    return true;
  default:
    return false;
  }
}

// The last handler in the chain, for events that arrive as a base plus an entry number. False
// means that no run contains the event.
bool HandleLegendMenu(int32_t Event) {
  if (Event >= FSizePreset && Event < FSizePreset + NumSizes) {
    // A preset is written into the field and then committed as if typed, so it needs no scaling
    // here: 0.03 shows as 3 and the commit reads it back from the field. The label panel passes
    // its preset to SetValue directly instead.
    DlgTextFieldSetValue(G(GSize), &PercentSpec,
                         GlobalStyle.BasicSize.FrameTextSizes[Event - FSizePreset], RealFormat);
    return HandleLegendField(FSizeCommit);
  }
  if (Event >= FThicknessPreset && Event < FThicknessPreset + NumSizes) {
    // The same path as for the text size, with the line thickness table and its own spec.
    DlgTextFieldSetValue(G(GThickness), &ThicknessSpec,
                         GlobalStyle.BasicSize.LineThicknesses[Event - FThicknessPreset],
                         RealFormat);
    return HandleLegendField(FThicknessCommit);
  }
  if (Event >= FFormat && Event < FFormat + 6) {
    // FormatEntry maps the entry once for the sensitivity and once for the stored value, so both
    // agree. Event 25071 is entry 1, which leaves the precision field enabled.
    SetContLegendFormatSensitivity(FormatEntry(Event - FFormat));
    SetLegend(0, 0.0, FormatEntry(Event - FFormat), MacroOption_NUMFORMAT, MacroOption_FORMATTING);
  } else if (Event >= FColor && Event < FColor + 16) {
    SetLegend(0, 0.0, ColorMenuItemToColor(Event - FColor), MacroOption_TEXTCOLOR);
  } else if (Event >= FBoxColor && Event < FBoxColor + 16) {
    SetLegend(0, 0.0, ColorMenuItemToColor(Event - FBoxColor), MacroOption_BOX, MacroOption_COLOR);
  } else if (Event >= FFillColor && Event < FFillColor + 16) {
    SetLegend(0, 0.0, ColorMenuItemToColor(Event - FFillColor), MacroOption_BOX,
              MacroOption_FILLCOLOR);
  } else if (Event >= FFont && Event < FFont + 11) {
    SetLegend(0, 0.0, FontMenuItemToFont(Event - FFont), MacroOption_TEXTSHAPE, MacroOption_FONT);
  } else {
    return false;
  }
  return true;
}

} // namespace

// ---- Dialog 77 -----------------------------------------------------------------------------

void LaunchContLabelDialog() {
  // Passes just the dialog number; the window class behind it is the one
  // InstallContourLabelsLegendDialogs registered, so installation has to come first.
  LaunchModelessDialog(LabelNumber);
}

void DropContLabelDialog() {
  // Names the same listener that ContLabelDialogCallback hands to HandleStartOrClose; the two must
  // match.
  DropFollowingDialog(L(0), ContLabelStateListener);
}

// Copies the frame's label settings into the panel. DialogToFill decides whether there is a panel
// to fill, and Force is passed as true when the dialog starts. The frame is checked separately
// because Labels() dereferences it.
void UpdateContLabelDialog(Boolean_t Force) {
  if (!DialogToFill(L(0), Force) || !CurFrame)
    return;
  const auto &l = Labels();
  DlgToggleSet(L(LGenerate), l.GenerateAutoLabels);
  DlgToggleSet(L(LAlign), l.AlignAutoLabels);
  DlgToggleSet(L(LShow), l.Show);
  DlgToggleSet(L(LAlignNext), GlobalStyle.FrameSetup.AligningContourLabels);
  // The two radio buttons are set one by one to opposite states, as DlgToggleSet addresses a
  // single control.
  DlgToggleSet(L(LValueRadio), l.LabelWithValue);
  DlgToggleSet(L(LNumberRadio), !l.LabelWithValue);
  DlgToggleSet(L(LFill), l.IsFilled);
  DlgTextFieldSetValue(L(LSpacing), &PercentSpec, l.AutoLabelSpacing, RealFormat);
  const InputSpec skip = LevelSkipSpec();
  DlgTextFieldSetValue(L(LSkip), &skip, l.AutoLevelSkip, nullptr);
  DlgTextFieldSetValue(L(LPrecision), &PrecisionSpec, l.NumFormat.Precision, nullptr);
  DlgTextFieldSetValue(L(LCustom), &CustomSetSpec, l.NumFormat.CustomLabel, nullptr);
  DlgTextFieldSetValue(L(LSize), &PercentSpec, l.TextShape.Height, RealFormat);
  DlgTextFieldSetValue(L(LMargin), &MarginSpec, l.Margin, RealFormat);
  DlgOptionMenuSet(L(LFormat), FormatEntry(l.NumFormat.Formatting));
  DlgOptionMenuSet(L(LColor), ColorToColorMenuItem(l.Color));
  DlgOptionMenuSet(L(LFont), FontToFontMenuItem(l.TextShape.Font));
  DlgOptionMenuSet(L(LFillColor), ColorToColorMenuItem(l.FillColor));
  // Done at the end, and through the blanket function, so that controls left grey by the previous
  // frame are enabled again where this frame allows it.
  SetContLabelSensitivity(l.Show);
}

// The blanket setting comes first and the finer rules then grey some controls again; in the other
// order the loop would undo them. With Show off the blanket setting is the final state, and
// without a frame there is nothing to refine it by.
void SetContLabelSensitivity(Boolean_t Show) {
  for (int id : LabelControls)
    DlgSetSensitivity(L(id), Show);
  if (!Show || !CurFrame)
    return;
  ApplyLabelFormatSensitivity();
  SetContLabelFillSensitivity(Labels().IsFilled);
  SetContLabelAutoSensitivity(Labels().GenerateAutoLabels);
}

// With contour numbers as labels, all six controls are grey. With values, the format is open and
// its choice decides the rest: 2 opens the precision, 5 the custom set, and 0 or 3 neither.
void SetContLabelFormatSensitivity(Boolean_t WithValue, int32_t Format) {
  Enable(L, {LFormatLabel, LFormat}, WithValue);
  Enable(L, {LPrecisionLabel, LPrecision}, WithValue && HasPrecision(Format));
  Enable(L, {LCustomLabel, LCustom}, WithValue && Format == CustomLabel);
}

// The margin belongs to the filled box behind the label, so it greys together with the fill
// colour.
void SetContLabelFillSensitivity(Boolean_t Filled) {
  Enable(L, {LFillColorLabel, LFillColor, LMarginLabel, LMargin, LSpinner}, Filled);
}

// Clear All runs opposite to the other controls: it is available while labels are not generated
// automatically.
void SetContLabelAutoSensitivity(Boolean_t Generate) {
  Enable(L, {LAlign, LSpacingLabel, LSpacing, LSkipLabel, LSkip}, Generate);
  DlgSetSensitivity(L(LClearAll), !Generate);
}

// HandleStartOrClose takes the opening and closing events first and these need no frame. Other
// events are dropped when CurFrame is null, because the handlers dereference it. Switches are
// tried before values, and an event unknown to both is ignored.
void ContLabelDialogCallback(int32_t Event) {
  if (!HandleStartOrClose(
          Event, ContLabelStateListener, [] { UpdateContLabelDialog(true); },
          DropContLabelDialog) &&
      CurFrame && !HandleLabelSwitch(Event))
    HandleLabelValue(Event);
}

// The detail argument is not used; the code alone decides between closing, refilling and leaving
// the panel as it is.
void ContLabelStateListener(StateChange_e Code, ArbParam_t) {
  DropIfNotContoured(Code, DropContLabelDialog, UpdateContLabelDialog);
}

// ---- Dialog 78 -----------------------------------------------------------------------------

void LaunchContLegendDialog() {
  // Relies on the launcher registered under this number, as the label panel does.
  LaunchModelessDialog(LegendNumber);
}

// Passes ContLegendStateListener, the listener given to HandleStartOrClose in
// ContLegendDialogCallback.
void DropContLegendDialog() {
  DropFollowingDialog(G(0), ContLegendStateListener);
}

// The legend's counterpart of UpdateContLabelDialog, with the same two conditions before the frame
// is read.
void UpdateContLegendDialog(Boolean_t Force) {
  if (!DialogToFill(G(0), Force) || !CurFrame)
    return;
  const auto &g = Legend();
  const InputSpec skip = LevelSkipSpec();
  // The level skip is taken from the label settings, matching FSkip, which writes it there. The
  // legend has no value of its own to show.
  DlgTextFieldSetValue(G(GSkip), &skip, Labels().AutoLevelSkip, nullptr);
  DlgToggleSet(G(GShow), g.Show);
  DlgToggleSet(G(GHeader), g.ShowHeader);
  DlgToggleSet(G(GBands), g.OverlayBarGrid);
  DlgToggleSet(G(GVertical), g.IsVertical);
  DlgToggleSet(G(GHorizontal), !g.IsVertical);
  // Each button is compared with the stored type, so one is checked for 0, 1 or 2.
  DlgToggleSet(G(GNoBox), g.Box.BoxType == BoxNone);
  DlgToggleSet(G(GFilledBox), g.Box.BoxType == BoxFilled);
  DlgToggleSet(G(GPlainBox), g.Box.BoxType == BoxHollow);
  DlgTextFieldSetValue(G(GX), &PercentSpec, g.XYPos.X, RealFormat);
  DlgTextFieldSetValue(G(GY), &PercentSpec, g.XYPos.Y, RealFormat);
  DlgTextFieldSetValue(G(GSpacing), &RowSpacingSpec, g.RowSpacing, RealFormat);
  DlgTextFieldSetValue(G(GSize), &PercentSpec, g.TextShape.Height, RealFormat);
  DlgTextFieldSetValue(G(GThickness), &ThicknessSpec, g.Box.LineThickness, RealFormat);
  DlgTextFieldSetValue(G(GMargin), &MarginSpec, g.Box.Margin, RealFormat);
  DlgTextFieldSetValue(G(GPrecision), &PrecisionSpec, g.NumFormat.Precision, nullptr);
  DlgTextFieldSetValue(G(GCustom), &CustomSetSpec, g.NumFormat.CustomLabel, nullptr);
  DlgOptionMenuSet(G(GColor), ColorToColorMenuItem(g.TextColor));
  DlgOptionMenuSet(G(GBoxColor), ColorToColorMenuItem(g.Box.Color));
  DlgOptionMenuSet(G(GFillColor), ColorToColorMenuItem(g.Box.FillColor));
  DlgOptionMenuSet(G(GFont), FontToFontMenuItem(g.TextShape.Font));
  DlgOptionMenuSet(G(GFormat), FormatEntry(g.NumFormat.Formatting));
  SetContLegendSensitivity(g.Show);
}

// Same order as in the label panel: enable or grey the whole list, then narrow it by number format
// and box type. With the legend hidden, the function stops after the loop.
void SetContLegendSensitivity(Boolean_t Show) {
  for (int id : LegendControls)
    DlgSetSensitivity(G(id), Show);
  if (!Show || !CurFrame)
    return;
  SetContLegendFormatSensitivity(Legend().NumFormat.Formatting);
  SetContLegendBoxSensitivity(Legend().Box.BoxType);
}

// Unlike the label version it takes no WithValue flag, so the format menu itself is left to
// SetContLegendSensitivity.
void SetContLegendFormatSensitivity(int32_t Format) {
  Enable(G, {GPrecisionLabel, GPrecision}, HasPrecision(Format));
  Enable(G, {GCustomLabel, GCustom}, Format == CustomLabel);
}

// Outline colour, thickness and margin go with either kind of box, the fill colour with the filled
// one alone. Type 2 therefore leaves the first seven controls enabled and greys the last two.
void SetContLegendBoxSensitivity(int32_t BoxType) {
  Enable(G,
         {GBoxColorLabel, GBoxColor, GThicknessLabel, GThickness, GMarginLabel, GMargin, GSpinner},
         BoxType != BoxNone);
  Enable(G, {GFillColorLabel, GFillColor}, BoxType == BoxFilled);
}

// The chain stops at the first handler that returns true: start or close, switches, fields, then
// menus. The null check on CurFrame stands ahead of the three handlers that read the frame.
void ContLegendDialogCallback(int32_t Event) {
  if (!HandleStartOrClose(
          Event, ContLegendStateListener, [] { UpdateContLegendDialog(true); },
          DropContLegendDialog) &&
      CurFrame && !HandleLegendSwitch(Event) && !HandleLegendField(Event))
    HandleLegendMenu(Event);
}

// Closes and refills by the same rules as the label panel, so both disappear together when the
// frame stops being contoured.
void ContLegendStateListener(StateChange_e Code, ArbParam_t) {
  DropIfNotContoured(Code, DropContLegendDialog, UpdateContLegendDialog);
}

// ---- Templates and installation -------------------------------------------------------

namespace {

// One template of each kind is built and copied to every id that uses it. The ids must match the
// controls, since FillMenus looks the menus up by control id.
void AddOptionMenus(win::ResourceTable *Table) {
  const win::MenuTemplate formats = stylepanel::FormatMenu();
  const win::MenuTemplate colors = stylepanel::ColorMenu();
  const win::MenuTemplate fonts = stylepanel::FontMenu();
  Table->Menus[LabelFormatMenu] = formats;
  Table->Menus[LegendFormatMenu] = formats;
  for (int id : ColorMenus)
    Table->Menus[id] = colors;
  for (int id : FontMenus)
    Table->Menus[id] = fonts;
}

// Builds the panel item by item; positions and sizes are dialog units. Each label stands directly
// before its control, so in Windows dialogs its mnemonic letter moves the focus to the control
// that follows.
win::DialogTemplate LabelTemplate() {
  stylepanel::Items i;
  i.Check(LShow, "Show &Labels", 6, 6, 120);
  i.Group(2191, "Text", 6, 20, 170, 134);
  i.Radio(LNumberRadio, "Use Contour &Number", 12, 32, 150, true);
  i.Radio(LValueRadio, "Use Contour &Value", 12, 44, 150, false);
  i.Label(LFormatLabel, "Fo&rmat", 12, 58, 50);
  i.Menu(LFormat, 66, 58, 100);
  i.Label(LPrecisionLabel, "&Precision", 12, 74, 50);
  i.Field(LPrecision, 66, 74, 100);
  i.Label(LCustomLabel, "Custom &Set", 12, 90, 50);
  i.Field(LCustom, 66, 90, 100);
  i.Label(LColorLabel, "&Color", 12, 106, 50);
  i.Menu(LColor, 66, 106, 100);
  i.Label(LFontLabel, "&Font", 12, 122, 50);
  i.Menu(LFont, 66, 122, 100);
  i.Label(LSizeLabel, "Si&ze (%)", 12, 138, 50);
  i.Combo(LSize, 66, 138, 100, 80);
  i.Group(2192, "Box", 182, 20, 188, 66);
  i.Check(LFill, "Fill &Behind", 188, 32, 150);
  i.Label(LFillColorLabel, "F&ill Color", 188, 46, 60);
  i.Menu(LFillColor, 252, 46, 94);
  i.Label(LMarginLabel, "Fill &Margin", 188, 64, 60);
  i.Field(LMargin, 252, 64, 80);
  i.Spinner(LSpinner, 334, 64);
  i.Group(2193, "Automatic Placement", 182, 90, 188, 64);
  i.Check(LGenerate, "&Generate Automatic Labels (with each Redraw)", 188, 100, 180);
  i.Check(LAlign, "&Align Labels", 188, 112, 150);
  i.Label(LSpacingLabel, "&Spacing", 188, 124, 60);
  i.Field(LSpacing, 252, 124, 94);
  i.Label(LSkipLabel, "&Level Skip", 188, 139, 60);
  i.Field(LSkip, 252, 139, 94);
  i.Check(LAlignNext, "Align Next &User-Positioned Label", 6, 160, 170);
  // Added by hand because it needs the owner-draw style: Windows then asks for the button to be
  // painted instead of drawing the caption itself. The control is subclassed as m_clear in the
  // label window.
  i.List.push_back(win::DialogItem(LClearAll, "Button", "Clear All\\Contour Labels",
                                   win::BS_OWNERDRAW | win::WS_TABSTOP, 252, 158, 94, 22));
  i.CloseHelp(122, 188);
  // The items are moved into the panel, so i must not be used after this line.
  return stylepanel::Panel("Contour Labels", 376, 208, std::move(i));
}

// Same building blocks as the label panel. The ids given here must be those that the legend window
// subclasses and that LegendControls lists, or a control would appear without its behaviour or its
// greying.
win::DialogTemplate LegendTemplate() {
  stylepanel::Items i;
  i.Check(GShow, "&Show Contour Legend", 6, 6, 120);
  i.Check(GHeader, "Sho&w Header", 6, 20, 100);
  i.Check(GBands, "Separate Color &Bands", 6, 32, 100);
  i.Radio(GVertical, "Align &Vertical", 112, 20, 80, true);
  i.Radio(GHorizontal, "Align &Horizontal", 112, 32, 80, false);
  i.Label(GXLabel, "&X (%)", 6, 48, 50);
  i.Field(GX, 60, 48, 50);
  i.Label(GYLabel, "&Y (%)", 112, 48, 30);
  i.Field(GY, 146, 48, 50);
  i.Label(GSkipLabel, "Level S&kip", 6, 64, 50);
  i.Field(GSkip, 60, 64, 34);
  i.Label(GSpacingLabel, "Line S&pacing", 96, 64, 48);
  i.Field(GSpacing, 146, 64, 50);
  i.Group(GTextGroup, "Text", 6, 82, 190, 62);
  i.Label(GColorLabel, "&Color", 12, 94, 50);
  i.Menu(GColor, 66, 94, 120);
  i.Label(GFontLabel, "&Font", 12, 110, 50);
  i.Menu(GFont, 66, 110, 120);
  i.Label(GSizeLabel, "Si&ze (%)", 12, 126, 50);
  i.Combo(GSize, 66, 126, 120, 80);
  i.Group(GNumbersGroup, "Numbers", 6, 148, 190, 62);
  i.Label(GFormatLabel, "Fo&rmat", 12, 160, 50);
  i.Menu(GFormat, 66, 160, 120);
  i.Label(GPrecisionLabel, "Pr&ecision", 12, 176, 50);
  i.Field(GPrecision, 66, 176, 120);
  i.Label(GCustomLabel, "C&ustom Set", 12, 192, 50);
  i.Field(GCustom, 66, 192, 120);
  i.Group(GBoxGroup, "Box Around Table", 202, 6, 170, 132);
  // The three box buttons follow one another with rising ids, as the CheckRadioButton range from
  // GNoBox to GPlainBox needs; the flag is true on the first button of the group.
  i.Radio(GNoBox, "&No Box", 208, 18, 150, true);
  i.Radio(GFilledBox, "Fille&d", 208, 30, 150, false);
  i.Radio(GPlainBox, "Pl&ain", 208, 42, 150, false);
  i.Label(GThicknessLabel, "&Line Thickness (%)", 208, 58, 70);
  i.Combo(GThickness, 282, 58, 84, 80);
  i.Label(GBoxColorLabel, "B&ox Color", 208, 76, 70);
  i.Menu(GBoxColor, 282, 76, 84);
  i.Label(GFillColorLabel, "F&ill Color", 208, 94, 70);
  i.Menu(GFillColor, 282, 94, 84);
  i.Label(GMarginLabel, "&Margin", 208, 112, 70);
  i.Field(GMargin, 282, 112, 70);
  i.Spinner(GSpinner, 354, 112);
  i.CloseHelp(124, 218);
  return stylepanel::Panel("Contour Legend", 378, 238, std::move(i));
}

} // namespace

// Adds the option menus and both panel templates to one table, because the windows fill their
// menus from the resources stored here.
void AddContourLabelsLegendResources(win::ResourceTable *Table) {
  AddOptionMenus(Table);
  Table->Dialogs[2185] = LabelTemplate();
  Table->Dialogs[2271] = LegendTemplate();
}

// Has to run before either launch function is used. It hands over the resource adder and ties each
// dialog number to its window class.
void InstallContourLabelsLegendDialogs() {
  AddEngineResourceAdder(AddContourLabelsLegendResources);
  RegisterDialogLauncher(LabelNumber, LaunchPatternDialog<CQZContLabelDialog>);
  RegisterDialogLauncher(LegendNumber, LaunchPatternDialog<CQZContLegendDialog>);
}
