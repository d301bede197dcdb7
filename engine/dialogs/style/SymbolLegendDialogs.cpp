// The Scatter Legend and XY Legend panels: one window class and one
// controller driven by a description of each twin, the listeners, and the
// shared template with the twins' ids and captions.
#include "engine/dialogs/style/SymbolLegendDialogs.h"

#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/style/SetValue.h"

#include <array>

namespace {
namespace legenddlg {

// Up to twelve significant digits without trailing zeros, so a shown value of 2.5 reads 2.5.
const char *const RealFormat = "%.12lG";
// Compared with the stored Box.BoxType and passed to SetValue as the new one, so these numbers
// must stay equal to the engine's own.
constexpr int32_t BoxNone = 0, BoxFilled = 1, BoxHollow = 2;
constexpr double MarginStep = 0.2;

// Update, the preset picks and the margin step write a field with the same spec, so a value looks
// the same whichever way it got there. X and Y differ only in the function that converts a typed
// suffix.
const InputSpec SizeSpec = {InputKind_Double, 0.0, 2.0, 100.0, nullptr};
const InputSpec XSpec = {InputKind_Double, 0.0, 1.0, 100.0, FrameXSuffixToPercent};
const InputSpec YSpec = {InputKind_Double, 0.0, 1.0, 100.0, FrameYSuffixToPercent};
const InputSpec SpacingSpec = {InputKind_Double, 0.5, 150.0, 1.0, nullptr};
const InputSpec ThicknessSpec = {InputKind_Double, 0.000001, 1.0, 100.0, nullptr};
const InputSpec MarginSpec = {InputKind_Double, 0.0, 20.0, 100.0, nullptr};

// The Scatter Legend's control ids; the XY Legend's are these plus 341.
enum Control_e : int {
  Show = 2470,
  Names = 2471,
  TextLabel = 2472,
  TextColorLabel = 2473,
  FontLabel = 2474,
  SizeLabel = 2475,
  TextColor = 2476,
  Font = 2493,
  Size = 2505,
  PositionLabel = 2511,
  XLabel = 2512,
  X = 2513,
  YLabel = 2514,
  Y = 2515,
  SpacingLabel = 2516,
  Spacing = 2517,
  BoxLabel = 2518,
  NoBox = 2519,
  FilledBox = 2520,
  PlainBox = 2521,
  BoxColor = 2522,
  BoxColorLabel = 2523,
  FillColor = 2540,
  FillColorLabel = 2541,
  ThicknessLabel = 2558,
  Thickness = 2559,
  MarginLabel = 2565,
  Margin = 2566,
  Spinner = 2567
};
// 341, added to each control id of the second twin: Margin is 2566 in the Scatter Legend and 2907
// in the XY Legend.
constexpr int XYIdOffset = 2811 - 2470;

// Event codes: the twin's base plus these.
enum Offset_e : int32_t {
  OShow = 0,
  ONames = 1,
  OX = 4,
  OY = 5,
  OSpacing = 6,
  ONoBox = 10,
  OFilledBox = 11,
  OPlainBox = 12,
  OMargin = 20,
  OMarginDown = 25,
  OMarginUp = 30,
  OThickness = 33,
  OThicknessOpen = 34,
  // Start of a run: this code plus the index of the picked preset. NumSizes may be at most 10
  // here, or the run would reach OBoxColor at 45.
  OThicknessPreset = 35,
  // The colour and font codes start runs too, one code for each list entry. With 16 colours this
  // run takes 45 to 60, and the next starts at 80. A longer list must still end before the
  // following code.
  OBoxColor = 45,
  OFillColor = 80,
  OFont = 110,
  OTextColor = 130,
  OSize = 160,
  OSizeOpen = 165,
  OSizePreset = 170
};

// Every control except Show itself, which has to stay usable so that a hidden legend can be
// switched on again. A new control belongs in this list, or it stays enabled while the legend is
// hidden.
constexpr int ShowControls[] = {
    Names,     TextLabel,      TextColorLabel, FontLabel, SizeLabel,   TextColor, Font,
    Size,      PositionLabel,  XLabel,         X,         YLabel,      Y,         SpacingLabel,
    Spacing,   BoxLabel,       NoBox,          FilledBox, PlainBox,    BoxColor,  BoxColorLabel,
    FillColor, FillColorLabel, ThicknessLabel, Thickness, MarginLabel, Margin,    Spinner};

// What the shared code needs to know to act as one panel or the other. The legend itself is not in
// here; Legend() picks it by twin.
struct Twin_s {
  // The dialog number, used for launching, for the window and in each control id made by Id().
  int32_t Number;
  int32_t Template;
  const char *Caption;
  // First level of the SetValue path; LEGEND and the field's own options follow it.
  int32_t Major;
  // Added to an Offset_e code when an event is sent and subtracted again in HandleEvent.
  int32_t Base;
  int IdOffset;
  DialogCallback_pf Callback;
  // The letters marked with & must be unique within a panel, counting the fixed texts in
  // LegendTemplate. The Scatter Legend uses F, o and i for Filled, Font and Fill Color; the XY
  // Legend uses i, F and o.
  const char *ShowText;
  const char *NamesText;
  const char *FilledText;
  const char *FontText;
  const char *FillColorText;
};

const Twin_s ScatterTwin = {83,
                            2469,
                            "Scatter Legend",
                            MacroOption_GLOBALSCATTER,
                            26050,
                            0,
                            ScatLegendDialogCallback,
                            "&Show Scatter Legend",
                            "S&how Zone Names",
                            "&Filled",
                            "F&ont",
                            "F&ill Color"};
const Twin_s XYTwin = {90,
                       2810,
                       "XY Legend",
                       MacroOption_GLOBALXY,
                       30020,
                       XYIdOffset,
                       XYLegendDialogCallback,
                       "&Show XY Legend",
                       "S&how XY-Mapping Names",
                       "F&illed",
                       "&Font",
                       "Fill C&olor"};

// Control 0 stands for the dialog itself and gets no offset, so both twins name their window with
// id 0 and their own Number. X of the XY Legend becomes 2513 + 341 = 2854 under dialog 90.
ControlId_t Id(const Twin_s &T, int Control) {
  const int id = Control ? Control + T.IdOffset : 0;
  return MakeControlId(static_cast<uint32_t>(T.Number), 0, static_cast<uint32_t>(id));
}

// Decides by address, so pass ScatterTwin or XYTwin itself: a copy of XYTwin would yield the
// scatter legend. CurFrame must not be null, and the reference belongs to the frame that is
// current at the call.
SymbolLegend_s &Legend(const Twin_s &T) {
  return &T == &XYTwin ? CurFrame->GlobalXY.Legend : CurFrame->GlobalScatter.Legend;
}

// With Field 0 the new value is IValue; with a control id it is taken from that text field and
// IValue is passed as 0. P3 and P4 name the option below LEGEND, and -1 fills the unused levels.
void SetLegend(const Twin_s &T, ControlId_t Field, ArbParam_t IValue, ArbParam_t P3,
               ArbParam_t P4 = -1) {
  SetValue(Field, 0.0, IValue, AssignOp_Equals, T.Major, MacroOption_LEGEND, P3, P4, -1, -1, true);
}

void Enable(const Twin_s &T, std::initializer_list<int> Controls, Boolean_t On) {
  for (int c : Controls)
    DlgSetSensitivity(Id(T, c), On);
}

// ---- Enabling ---------------------------------------------------------------------------

void SetLegendBoxSensitivity(const Twin_s &T, int32_t BoxType) {
  // Colour, thickness and margin apply to either kind of box, the fill colour to a filled one
  // only. With BoxNone all of them go grey.
  Enable(T, {BoxColor, BoxColorLabel, Thickness, ThicknessLabel, Margin, MarginLabel, Spinner},
         BoxType == BoxFilled || BoxType == BoxHollow);
  Enable(T, {FillColor, FillColorLabel}, BoxType == BoxFilled);
}

// The Names toggle is not in the list, so that the names can be turned back on.
void SetLegendTextSensitivity(const Twin_s &T, Boolean_t NamesShown) {
  Enable(T, {TextLabel, TextColorLabel, TextColor, FontLabel, Font, SizeLabel, Size}, NamesShown);
}

// Works from coarse to fine: first all controls follow Show, then the box and text rules grey out
// some of them again. The order matters, because the loop would otherwise re-enable the fill
// colour of a legend without a box. A hidden legend stops after the loop with everything grey.
void SetLegendShowSensitivity(const Twin_s &T, Boolean_t Show) {
  for (int c : ShowControls)
    DlgSetSensitivity(Id(T, c), Show);
  if (!Show || !CurFrame)
    return;
  SetLegendBoxSensitivity(T, Legend(T).Box.BoxType);
  SetLegendTextSensitivity(T, Legend(T).ShowText);
}

// ---- Fill, drop -------------------------------------------------------------------------

void Update(const Twin_s &T, Boolean_t Force) {
  // Does nothing if the panel is not to be filled or there is no frame to read. What follows only
  // reads the legend and writes the controls.
  if (!DialogToFill(Id(T, 0), Force) || !CurFrame)
    return;
  const SymbolLegend_s &l = Legend(T);
  DlgToggleSet(Id(T, Show), l.Show);
  DlgToggleSet(Id(T, Names), l.ShowText);
  DlgToggleSet(Id(T, NoBox), l.Box.BoxType == BoxNone);
  DlgToggleSet(Id(T, FilledBox), l.Box.BoxType == BoxFilled);
  DlgToggleSet(Id(T, PlainBox), l.Box.BoxType == BoxHollow);
  DlgTextFieldSetValue(Id(T, X), &XSpec, l.XYPos.X, RealFormat);
  DlgTextFieldSetValue(Id(T, Y), &YSpec, l.XYPos.Y, RealFormat);
  DlgTextFieldSetValue(Id(T, Spacing), &SpacingSpec, l.RowSpacing, RealFormat);
  DlgTextFieldSetValue(Id(T, Size), &SizeSpec, l.TextShape.Height, RealFormat);
  DlgTextFieldSetValue(Id(T, Thickness), &ThicknessSpec, l.Box.LineThickness, RealFormat);
  DlgTextFieldSetValue(Id(T, Margin), &MarginSpec, l.Box.Margin, RealFormat);
  // Menus hold entry positions, not colours or fonts, so stored values are converted here and
  // converted back in HandleMenu.
  DlgOptionMenuSet(Id(T, TextColor), ColorToColorMenuItem(l.TextColor));
  DlgOptionMenuSet(Id(T, BoxColor), ColorToColorMenuItem(l.Box.Color));
  DlgOptionMenuSet(Id(T, FillColor), ColorToColorMenuItem(l.Box.FillColor));
  DlgOptionMenuSet(Id(T, Font), FontToFontMenuItem(l.TextShape.Font));
  // Comes last and takes the stored Show, so the enabling matches the values just filled in.
  SetLegendShowSensitivity(T, l.Show);
}

// A second call finds no dialog and returns, so the close event and the listener may both ask for
// it. Listener must be the function added at the init event, or it would stay registered after the
// panel is gone.
void Drop(const Twin_s &T, void (*Listener)(StateChange_e, ArbParam_t)) {
  if (!DlgExists(Id(T, 0)))
    return;
  RemoveStateChangeListener(Listener);
  DlgDrop(Id(T, 0));
}

// ---- Controller -------------------------------------------------------------------------

void SetBoxType(const Twin_s &T, int32_t Type) {
  // The enabling follows at once from the type just chosen: BoxHollow leaves colour, thickness and
  // margin on and turns the fill colour off.
  SetLegend(T, 0, Type, MacroOption_BOX, MacroOption_BOXTYPE);
  SetLegendBoxSensitivity(T, Type);
}

// The margin one step up or down from the stored margin, within its limits,
// shown in the field and applied from it.
void StepMargin(const Twin_s &T, double Step) {
  // A local copy, so that the legend itself changes only through SetLegend, as with a typed
  // margin. The shift must come first, because SetLegend reads the field it has written.
  double margin = Legend(T).Box.Margin;
  DlgShiftValue(Id(T, Margin), &MarginSpec, Step, &margin);
  SetLegend(T, Id(T, Margin), 0, MacroOption_BOX, MacroOption_MARGIN);
}

// Takes the toggles, radio buttons and spinner. False means the code is not one of these, and
// HandleEvent goes on to HandleField.
bool HandleSwitch(const Twin_s &T, int32_t Offset) {
  SymbolLegend_s &l = Legend(T);
  switch (Offset) {
  case OShow:
    SetLegend(T, 0, !l.Show, MacroOption_SHOW);
    // l refers to the frame's legend, so this reads the value as stored after SetLegend, and the
    // enabling follows the legend rather than the click.
    SetLegendShowSensitivity(T, l.Show);
    return true;
  case ONames:
    SetLegend(T, 0, !l.ShowText, MacroOption_SHOWTEXT);
    SetLegendTextSensitivity(T, l.ShowText);
    return true;
  case ONoBox:
    SetBoxType(T, BoxNone);
    return true;
  case OFilledBox:
    SetBoxType(T, BoxFilled);
    return true;
  case OPlainBox:
    SetBoxType(T, BoxHollow);
    return true;
  case OMarginDown:
  case OMarginUp:
    // Code 30 gives a step of +0.2, code 25 one of -0.2.
    StepMargin(T, Offset == OMarginUp ? MarginStep : -MarginStep);
    return true;
  default:
    return false;
  }
}

// Applies a text field by passing its id to SetLegend, which leaves reading the number to
// SetValue. False sends the code on to HandleMenu.
bool HandleField(const Twin_s &T, int32_t Offset) {
  switch (Offset) {
  case OX:
    SetLegend(T, Id(T, X), 0, MacroOption_XYPOS, MacroOption_X);
    return true;
  case OY:
    SetLegend(T, Id(T, Y), 0, MacroOption_XYPOS, MacroOption_Y);
    return true;
  case OSpacing:
    SetLegend(T, Id(T, Spacing), 0, MacroOption_ROWSPACING);
    return true;
  case OMargin:
    SetLegend(T, Id(T, Margin), 0, MacroOption_BOX, MacroOption_MARGIN);
    return true;
  case OThickness:
    SetLegend(T, Id(T, Thickness), 0, MacroOption_BOX, MacroOption_LINETHICKNESS);
    return true;
  case OThicknessOpen:
    // Sent as the list opens: names the preset sizes in it and leaves the legend alone.
    DlgOptionMenuSetSizeNames(Id(T, Thickness), SizeKind_LineThickness);
    return true;
  case OSize:
    SetLegend(T, Id(T, Size), 0, MacroOption_TEXTSHAPE, MacroOption_HEIGHT);
    return true;
  case OSizeOpen:
    DlgOptionMenuSetSizeNames(Id(T, Size), SizeKind_FrameText);
    return true;
  default:
    return false;
  }
}

// Last in the chain, for codes that carry a list entry. The entry is the offset less the start of
// its run; a code outside the runs does nothing.
void HandleMenu(const Twin_s &T, int32_t Offset) {
  // The end is exclusive: for First 45 and Count 16 it accepts 45 to 60.
  auto in = [Offset](int32_t First, int32_t Count) {
    return Offset >= First && Offset < First + Count;
  };
  if (in(OThicknessPreset, NumSizes)) {
    // A picked preset is first written into the field, then applied as if it had been typed, since
    // HandleField takes its value from there. Offset 37 is preset 2.
    const double thickness =
        GetPresetSize(GlobalStyle.BasicSize.LineThicknesses, Offset - OThicknessPreset);
    DlgTextFieldSetValue(Id(T, Thickness), &ThicknessSpec, thickness, RealFormat);
    HandleField(T, OThickness);
  } else if (in(OSizePreset, NumSizes)) {
    const double height = gettextsizefromoptionoffset(Units_Frame, Offset - OSizePreset);
    DlgTextFieldSetValue(Id(T, Size), &SizeSpec, height, RealFormat);
    HandleField(T, OSize);
  } else if (in(OBoxColor, 16)) {
    // Event 26098 of the Scatter Legend and 30068 of the XY Legend both give offset 48, which is
    // entry 3 of the box colours.
    SetLegend(T, 0, ColorMenuItemToColor(Offset - OBoxColor), MacroOption_BOX, MacroOption_COLOR);
  } else if (in(OFillColor, 16)) {
    SetLegend(T, 0, ColorMenuItemToColor(Offset - OFillColor), MacroOption_BOX,
              MacroOption_FILLCOLOR);
  } else if (in(OFont, 11)) {
    // The count matches the eleven entries of stylepanel::FontMenu and has to change with it.
    SetLegend(T, 0, FontMenuItemToFont(Offset - OFont), MacroOption_TEXTSHAPE, MacroOption_FONT);
  } else if (in(OTextColor, 16)) {
    SetLegend(T, 0, ColorMenuItemToColor(Offset - OTextColor), MacroOption_TEXTCOLOR);
  }
}

// Common path of both callbacks. Every event first ends an incomplete mouse mode. Init and Close
// are tested before the base is subtracted, as they are shared by all dialogs; other codes go to
// the three handlers until one takes them. Without a frame they are dropped, because Legend()
// would dereference null.
void HandleEvent(const Twin_s &T, int32_t Event, void (*Listener)(StateChange_e, ArbParam_t),
                 void (*Drop)()) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(Listener);
    Update(T, true);
  } else if (Event == DialogEvent_Close) {
    // The parameter, not the function of the same name above: the twin's public drop, which also
    // removes its listener.
    Drop();
  } else if (CurFrame && !HandleSwitch(T, Event - T.Base) && !HandleField(T, Event - T.Base)) {
    HandleMenu(T, Event - T.Base);
  }
}

// Picks the changes after which the Scatter Legend is filled again: data structure changes, edited
// picked objects, and a style change of the active field zones or the frame mode. The XY Legend
// has no such filter.
Boolean_t RefreshesScatterLegend(StateChange_e Code, ArbParam_t Detail) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_PickedObjectsEdited:
    return true;
  case StateChange_Style:
    return Detail == MacroOption_ACTIVEFIELDZONES || Detail == MacroOption_FRAMEMODE;
  default:
    return false;
  }
}

// ---- Window class -----------------------------------------------------------------------

class CQZSymbolLegendDialog : public CQZPatternDialog {
public:
  CQZSymbolLegendDialog(const Twin_s &T, DialogStart_s Start)
      : CQZPatternDialog(T.Number, Start, T.Callback, Events(T)), m_twin(T) {}

protected:
  // Attaches the control objects once the window exists and gives up at the first that fails.
  // Windows wants plain control ids here, hence Own() and not Id().
  Boolean_t SubclassControls() override {
    // Must have as many entries as m_fields, since the loop runs over that array and indexes this
    // one.
    const int fields[] = {X, Y, Spacing, Margin};
    for (size_t i = 0; i < m_fields.size(); i++)
      if (!m_fields[i].SubclassDlgItem(Own(fields[i]), m_hWnd))
        return false;
    if (!m_size.SubclassDlgItem(Own(Size), m_hWnd) ||
        !m_thickness.SubclassDlgItem(Own(Thickness), m_hWnd) ||
        !m_spinner.SubclassDlgItem(Own(Spinner), m_hWnd, Own(Margin)))
      return false;
    // Each list is filled from the menu resource with the same id as its control, which
    // AddSymbolLegendResources provides for these four.
    for (int id : {TextColor, Font, BoxColor, FillColor})
      FillComboFromMenuResource(win::GetDlgItem(m_hWnd, Own(id)), Own(id));
    // Only a starting state; Update sets the real type at the init event. The call clears all ids
    // from the first to the last, so NoBox, FilledBox and PlainBox must stay consecutive.
    win::CheckRadioButton(m_hWnd, Own(NoBox), Own(PlainBox), Own(NoBox));
    return true;
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    const int32_t b = m_twin.Base;
    // The size combos go first, because opening them or picking a preset has codes of its own that
    // the event table lacks. What neither relay takes goes to the base class, which works from
    // that table.
    return RelaySizeCombo(m_hWnd, WParam, Own(Size), b + OSizeOpen, b + OSizePreset,
                          m_twin.Callback) ||
           RelaySizeCombo(m_hWnd, WParam, Own(Thickness), b + OThicknessOpen, b + OThicknessPreset,
                          m_twin.Callback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  // The id within this window, without the dialog number that Id() adds.
  int Own(int Control) const { return Control + m_twin.IdOffset; }
  // Static, as it runs while the base class is being constructed and m_twin is not yet bound. It
  // ties each control to its code: committing X in the XY Legend, control 2854, sends 30020 + 4 =
  // 30024. The spinner carries two codes, up before down.
  static std::vector<ControlEvent_s> Events(const Twin_s &T) {
    using E = ControlEvent_s;
    const int o = T.IdOffset;
    const int32_t b = T.Base;
    return {{Show + o, E::Clicked, b + OShow},
            {Names + o, E::Clicked, b + ONames},
            {X + o, E::Commit, b + OX},
            {Y + o, E::Commit, b + OY},
            {Spacing + o, E::Commit, b + OSpacing},
            {NoBox + o, E::Clicked, b + ONoBox},
            {FilledBox + o, E::Clicked, b + OFilledBox},
            {PlainBox + o, E::Clicked, b + OPlainBox},
            {Margin + o, E::Commit, b + OMargin},
            {Thickness + o, E::Commit, b + OThickness},
            {BoxColor + o, E::List, b + OBoxColor},
            {FillColor + o, E::List, b + OFillColor},
            {Font + o, E::List, b + OFont},
            {TextColor + o, E::List, b + OTextColor},
            {Size + o, E::Commit, b + OSize},
            {Spinner + o, E::Spinner, b + OMarginUp, b + OMarginDown}};
  }
  // A reference to one of the two file constants, which outlive any window.
  const Twin_s &m_twin;
  std::array<CQZEdit, 4> m_fields;
  CQZCombo m_size;
  CQZCombo m_thickness;
  CQZSpinner m_spinner;
};

// Fixes the twin, so that LaunchPatternDialog can build the panel from the start data alone; the
// XY class below does the same.
class CQZScatLegendDialog : public CQZSymbolLegendDialog {
public:
  explicit CQZScatLegendDialog(DialogStart_s Start) : CQZSymbolLegendDialog(ScatterTwin, Start) {}
};

class CQZXYLegendDialog : public CQZSymbolLegendDialog {
public:
  explicit CQZXYLegendDialog(DialogStart_s Start) : CQZSymbolLegendDialog(XYTwin, Start) {}
};

// ---- Template ---------------------------------------------------------------------------

win::DialogTemplate LegendTemplate(const Twin_s &T) {
  const int o = T.IdOffset;
  stylepanel::Items i;
  i.Check(Show + o, T.ShowText, 6, 6, 120);
  i.Check(Names + o, T.NamesText, 6, 20, 120);
  i.Group(TextLabel + o, "Text", 6, 36, 176, 64);
  // A label comes directly before its control throughout, because Windows moves the focus from a
  // label's & letter to the next control that can take it.
  i.Label(TextColorLabel + o, "&Color", 12, 48, 50);
  i.Menu(TextColor + o, 66, 48, 108);
  i.Label(FontLabel + o, T.FontText, 12, 64, 50);
  i.Menu(Font + o, 66, 64, 108);
  i.Label(SizeLabel + o, "Si&ze (%)", 12, 80, 50);
  // An editable combo box, as is Thickness: a number can be typed and committed or picked from the
  // presets.
  i.Combo(Size + o, 66, 80, 108);
  i.Group(PositionLabel + o, "Position", 6, 104, 176, 48);
  i.Label(XLabel + o, "&X (%)", 12, 116, 30);
  i.Field(X + o, 46, 116, 40);
  i.Label(YLabel + o, "&Y (%)", 92, 116, 30);
  i.Field(Y + o, 126, 116, 48);
  i.Label(SpacingLabel + o, "&Line Spacing", 12, 134, 60);
  i.Field(Spacing + o, 76, 134, 50);
  i.Group(BoxLabel + o, "Legend Box", 188, 6, 176, 146);
  // Only the first radio button starts a group, which makes the three exclude one another.
  i.Radio(NoBox + o, "&No Box", 194, 18, 150, true);
  i.Radio(FilledBox + o, T.FilledText, 194, 30, 150, false);
  i.Radio(PlainBox + o, "&Plain", 194, 42, 150, false);
  i.Label(BoxColorLabel + o, "&Box Color", 194, 60, 70);
  i.Menu(BoxColor + o, 268, 60, 88);
  i.Label(FillColorLabel + o, T.FillColorText, 194, 78, 70);
  i.Menu(FillColor + o, 268, 78, 88);
  i.Label(ThicknessLabel + o, "Line &Thickness (%)", 194, 96, 70);
  i.Combo(Thickness + o, 268, 96, 88);
  i.Label(MarginLabel + o, "&Margin", 194, 114, 70);
  i.Field(Margin + o, 268, 114, 74);
  i.Spinner(Spinner + o, 344, 114);
  i.CloseHelp(118, 160);
  return stylepanel::Panel(T.Caption, 370, 180, std::move(i));
}

} // namespace legenddlg
} // namespace

// ---- Scatter Legend --------------------------------------------------------------------------

void ScatLegendDialogCallback(int32_t Event) {
  legenddlg::HandleEvent(legenddlg::ScatterTwin, Event, ScatLegendDialogStateListener,
                         DropScatLegendDialog);
}

void ScatLegendDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  // The panel goes when the program quits, when no frame is left, or when the frame becomes an XY
  // or sketch frame. The null test must precede the reads of FrameMode.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode == Frame_XY ||
      CurFrame->FrameMode == Frame_Sketch) {
    DropScatLegendDialog();
    return;
  }
  if (legenddlg::RefreshesScatterLegend(Code, Detail))
    UpdateScatLegendDialog(false);
}

void UpdateScatLegendDialog(Boolean_t Force) {
  legenddlg::Update(legenddlg::ScatterTwin, Force);
}

void DropScatLegendDialog() {
  legenddlg::Drop(legenddlg::ScatterTwin, ScatLegendDialogStateListener);
}

// ---- XY Legend -------------------------------------------------------------------------------

void XYLegendDialogCallback(int32_t Event) {
  legenddlg::HandleEvent(legenddlg::XYTwin, Event, XYLegendDialogStateListener, DropXYLegendDialog);
}

void XYLegendDialogStateListener(StateChange_e Code, ArbParam_t) {
  // The reverse of the scatter rule: only an XY frame keeps this panel up. Any other change
  // refreshes it, whatever the code.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode != Frame_XY) {
    DropXYLegendDialog();
    return;
  }
  UpdateXYLegendDialog(false);
}

void UpdateXYLegendDialog(Boolean_t Force) {
  legenddlg::Update(legenddlg::XYTwin, Force);
}

void DropXYLegendDialog() {
  legenddlg::Drop(legenddlg::XYTwin, XYLegendDialogStateListener);
}

// ---- Templates and installation -------------------------------------------------------

void AddSymbolLegendResources(win::ResourceTable *Table) {
  // Enters both twins under their own ids: the text colour menu is 2476 for the Scatter Legend and
  // 2817 for the XY Legend. The menu ids must equal the list controls' ids, since SubclassControls
  // looks them up that way.
  for (const legenddlg::Twin_s *t : {&legenddlg::ScatterTwin, &legenddlg::XYTwin}) {
    for (int id : {legenddlg::TextColor, legenddlg::BoxColor, legenddlg::FillColor})
      Table->Menus[id + t->IdOffset] = stylepanel::ColorMenu();
    Table->Menus[legenddlg::Font + t->IdOffset] = stylepanel::FontMenu();
    Table->Dialogs[t->Template] = legenddlg::LegendTemplate(*t);
  }
}

// Hands over the function that adds the resources and registers a launcher under each twin's
// Number, the same number its window passes to CQZPatternDialog.
void InstallSymbolLegendDialogs() {
  AddEngineResourceAdder(AddSymbolLegendResources);
  RegisterDialogLauncher(legenddlg::ScatterTwin.Number,
                         LaunchPatternDialog<legenddlg::CQZScatLegendDialog>);
  RegisterDialogLauncher(legenddlg::XYTwin.Number,
                         LaunchPatternDialog<legenddlg::CQZXYLegendDialog>);
}
