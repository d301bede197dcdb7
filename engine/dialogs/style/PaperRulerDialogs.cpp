// The Paper Setup and Ruler/Grid dialogs: window classes, controllers and
// templates. The dialogs never touch GlobalStyle.Paper themselves; OK hands
// each working value to SetValue, which checks and records it.
#include "engine/dialogs/style/PaperRulerDialogs.h"

#include "engine/action/Actions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "engine/workarea/WorkAreaDrawing.h"

#include <array>

namespace {
namespace paperdlg {

// Runs two dialogs that edit one shared record, WorkingPaper. Each window class ties its controls
// to event codes, and its callback passes these to a handler that changes the record and refreshes
// the controls depending on it. The Init event copies GlobalStyle.Paper into the record, so
// whatever an earlier dialog left there is replaced before use. OK sends the values through
// SetPaperWord and then redraws. The templates and list texts at the end share ids and list order
// with the tables at the top, so the two must change together.
constexpr int32_t PaperNumber = 153;
constexpr int32_t RulerGridNumber = 154;

// Paper Setup controls and their event codes.
constexpr int LetterRadio = 5113, DoubleRadio = 5114, A4Radio = 5115, A3Radio = 5116,
              Custom1Radio = 5117, Custom2Radio = 5118, PortraitRadio = 5120, LandscapeRadio = 5121,
              UnitsLabel = 5122, WidthLabel = 5124, HeightLabel = 5126, ShowPaperCheck = 5127,
              UseFillCheck = 5128, FillColorList = 5129, FillColorLabel = 5130;
// FillColorEvent is a base, not a single code: a list choice arrives as base plus position. Codes
// 39040 to 39055 therefore belong to the colour list, and no other control may use them.
constexpr int32_t LetterEvent = 39024, DoubleEvent = 39026, A4Event = 39034, A3Event = 39032,
                  Custom1Event = 39028, Custom2Event = 39030, PortraitEvent = 39020,
                  LandscapeEvent = 39022, UseFillEvent = 39036, ShowPaperEvent = 39037,
                  FillColorEvent = 39040;
constexpr int32_t NumColorEntries = 16;

// The size radio buttons by PAPERSIZE value (LETTER, DOUBLE, A4, A3,
// CUSTOM1, CUSTOM2).
constexpr std::array<int, NumPaperSizes> SizeRadios = {LetterRadio, DoubleRadio,  A4Radio,
                                                       A3Radio,     Custom1Radio, Custom2Radio};

// Ruler/Grid controls and their event codes.
constexpr int PaperCheck = 5151, GridCheck = 5152, RulerCheck = 5153, GridList = 5154,
              GridLabel = 5155, RulerList = 5166, RulerLabel = 5167;
// Both list codes are bases to which the chosen position is added. The grid list takes 39085 to
// 39094 and the ruler list 39120 to 39124; the ranges must not meet.
constexpr int32_t PaperCheckEvent = 39083, GridCheckEvent = 39080, RulerCheckEvent = 39082,
                  GridListEvent = 39085, RulerListEvent = 39120;
// Equals the number of texts given for GridList in AddPaperRulerResources. A spacing value is its
// own list position, so it also bounds the valid spacings: 0 to 9.
constexpr int32_t NumGridEntries = 10;

// The ruler list's entries by position: ONECENTIMETER, TWOCENTIMETERS,
// ONEINCH, FIFTYPOINTS, SEVENTYTWOPOINTS.
constexpr std::array<int32_t, 5> RulerListValues = {1, 2, 5, 9, 10};
// A position in RulerListValues, not a spacing: entry 2 holds the value 5.
constexpr int32_t RulerListDefault = 2; // "1 in"

// The paper record both dialogs edit between opening and OK.
PaperStyle_s WorkingPaper;

// Id 0 names the dialog itself, as in DlgDrop(P(0)).
ControlId_t P(int Id) {
  return MakeControlId(PaperNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t R(int Id) {
  return MakeControlId(RulerGridNumber, 0, static_cast<uint32_t>(Id));
}

class CQZPaperDialog : public CQZPatternDialog {
public:
  explicit CQZPaperDialog(DialogStart_s Start)
      : CQZPatternDialog(PaperNumber, Start, PaperDialogCallback, Events()) {}

protected:
  // Returns FALSE when the colour list cannot be filled. The radio choices made here are only
  // starting states; FillPaperDialog sets those of the record on Init.
  Boolean_t SubclassControls() override {
    if (!FillComboFromMenuResource(GetDlgItem(FillColorList), FillColorList))
      return false;
    // CheckRadioButton clears every other button in the id range, so the six size ids must stay
    // consecutive.
    win::CheckRadioButton(m_hWnd, LetterRadio, Custom2Radio, LetterRadio);
    // A range of its own, so that size and orientation each keep one choice. The id between the
    // two ranges, 5119, is the Orientation group box.
    win::CheckRadioButton(m_hWnd, PortraitRadio, LandscapeRadio, PortraitRadio);
    return true;
  }

private:
  // Static because the constructor calls it to build an argument for the base class, before this
  // object's own part exists.
  static std::vector<ControlEvent_s> Events() {
    return {{LetterRadio, ControlEvent_s::Clicked, LetterEvent},
            {DoubleRadio, ControlEvent_s::Clicked, DoubleEvent},
            {A4Radio, ControlEvent_s::Clicked, A4Event},
            {A3Radio, ControlEvent_s::Clicked, A3Event},
            {Custom1Radio, ControlEvent_s::Clicked, Custom1Event},
            {Custom2Radio, ControlEvent_s::Clicked, Custom2Event},
            {PortraitRadio, ControlEvent_s::Clicked, PortraitEvent},
            {LandscapeRadio, ControlEvent_s::Clicked, LandscapeEvent},
            {UseFillCheck, ControlEvent_s::Clicked, UseFillEvent},
            {ShowPaperCheck, ControlEvent_s::Clicked, ShowPaperEvent},
            {FillColorList, ControlEvent_s::List, FillColorEvent}};
  }
};

class CQZRulerGridDialog : public CQZPatternDialog {
public:
  explicit CQZRulerGridDialog(DialogStart_s Start)
      : CQZPatternDialog(RulerGridNumber, Start, RulerGridDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    return FillComboFromMenuResource(GetDlgItem(GridList), GridList) &&
           FillComboFromMenuResource(GetDlgItem(RulerList), RulerList);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{PaperCheck, ControlEvent_s::Clicked, PaperCheckEvent},
            {GridCheck, ControlEvent_s::Clicked, GridCheckEvent},
            {RulerCheck, ControlEvent_s::Clicked, RulerCheckEvent},
            {GridList, ControlEvent_s::List, GridListEvent},
            {RulerList, ControlEvent_s::List, RulerListEvent}};
  }
};

// ---- Paper Setup ---------------------------------------------------------------------

void SetSize(int32_t Size) {
  // Stored before the call, since ShowPaperDimensions reads the size from WorkingPaper and takes
  // no argument.
  WorkingPaper.PaperSize = Size;
  ShowPaperDimensions();
}

// Width and height are worked out from the whole record, so a turn of the paper needs the same
// refresh as a new size.
void SetOrientation(Boolean_t Portrait) {
  WorkingPaper.OrientPortrait = Portrait;
  ShowPaperDimensions();
}

void FillPaperDialog() {
  // Copies the whole record, so fields this dialog does not show, such as RulerSpacing, are at
  // hand for the dimensions.
  WorkingPaper = GlobalStyle.Paper;
  ShowPaperDimensions();
  // Needed only at the fill: no event of this dialog changes RulerSpacing, so the unit stays the
  // same until it closes.
  ShowPaperUnits();
  // Sets all six buttons, not just the chosen one, which also clears the Letter button checked by
  // SubclassControls.
  for (int32_t size = 0; size < NumPaperSizes; size++)
    DlgToggleSet(P(SizeRadios[size]), WorkingPaper.PaperSize == size);
  // List positions and colour numbers are different scales. This conversion is undone by
  // ColorMenuItemToColor when an entry is chosen.
  DlgOptionMenuSet(P(FillColorList), ColorToColorMenuItem(WorkingPaper.BackgroundColor));
  DlgToggleSet(P(PortraitRadio), WorkingPaper.OrientPortrait);
  DlgToggleSet(P(LandscapeRadio), !WorkingPaper.OrientPortrait);
  DlgToggleSet(P(ShowPaperCheck), WorkingPaper.ShowPaper);
  // Inverted: the box says that the fill is used, while the record says that the paper is
  // transparent.
  DlgToggleSet(P(UseFillCheck), !WorkingPaper.IsTransparent);
  UpdatePaperFillColor();
}

// TRUE when SetValue changed the PAPER value.
Boolean_t SetPaperWord(int32_t Word, ArbParam_t Value) {
  // Any result other than SetValue_Ok counts as no change, so a value that was not taken causes no
  // redraw by itself.
  return SetValue(0, 0.0, Value, AssignOp_Equals, MacroOption_PAPER, Word, -1, -1, -1, -1, true) ==
         SetValue_Ok;
}

void ApplyPaperDialog() {
  // The window goes first, so it is gone before the fit question and the redraw that may follow.
  // WorkingPaper is not part of the window and keeps its values.
  DlgDrop(P(0));
  const PaperStyle_s &w = WorkingPaper;
  Boolean_t redraw = SetPaperWord(MacroOption_BACKGROUNDCOLOR, w.BackgroundColor);
  // SetPaperWord stands left of the || on purpose. The other way round, a changed colour would
  // make redraw TRUE and the short circuit would skip this call, losing the new ShowPaper value.
  redraw = SetPaperWord(MacroOption_SHOWPAPER, w.ShowPaper) || redraw;
  // The result is dropped because this value alone calls for no redraw of the screen.
  SetPaperWord(MacroOption_ISTRANSPARENT, w.IsTransparent); // printing only
  Boolean_t paperChange = SetPaperWord(MacroOption_ORIENTPORTRAIT, w.OrientPortrait);
  // As above, the call comes before the || so that the size is recorded even when the orientation
  // has already changed.
  paperChange = SetPaperWord(MacroOption_PAPERSIZE, w.PaperSize) || paperChange;
  // ApplyPaperChange ends with a page redraw of its own, hence the else: a new size together with
  // a new colour redraws once here, not twice.
  if (paperChange)
    ApplyPaperChange();
  else if (redraw)
    GetFrameStackServices().RedrawWholePage();
}

// Until OK every event changes only WorkingPaper, which is why Cancel has nothing to undo and just
// closes the window.
void HandlePaperEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    FillPaperDialog();
    return;
  case DialogEvent_OK:
    ApplyPaperDialog();
    return;
  case DialogEvent_Cancel:
    DlgDrop(P(0));
    return;
  case LetterEvent:
    return SetSize(Paper_Letter);
  case DoubleEvent:
    return SetSize(Paper_Double);
  case A4Event:
    return SetSize(Paper_A4);
  case A3Event:
    return SetSize(Paper_A3);
  case Custom1Event:
    return SetSize(Paper_Custom1);
  case Custom2Event:
    return SetSize(Paper_Custom2);
  case PortraitEvent:
    return SetOrientation(true);
  case LandscapeEvent:
    return SetOrientation(false);
  case UseFillEvent:
    // Flips the record instead of reading the control. The box flips itself on each click
    // (BS_AUTOCHECKBOX), so the two agree as long as the fill started them equal.
    WorkingPaper.IsTransparent = !WorkingPaper.IsTransparent;
    return UpdatePaperFillColor();
  case ShowPaperEvent:
    WorkingPaper.ShowPaper = !WorkingPaper.ShowPaper;
    return UpdatePaperFillColor();
  default:
    // Event 39043, for example, is list position 3, which is then turned into a colour number.
    // Codes outside the sixteen entries are ignored.
    if (Event >= FillColorEvent && Event < FillColorEvent + NumColorEntries)
      WorkingPaper.BackgroundColor =
          static_cast<int16_t>(ColorMenuItemToColor(Event - FillColorEvent));
  }
}

// ---- Ruler/Grid --------------------------------------------------------------------------

void FillRulerGridDialog() {
  // Taken afresh at every opening, so choices cancelled in either dialog do not show up here.
  WorkingPaper = GlobalStyle.Paper;
  DlgToggleSet(R(GridCheck), WorkingPaper.ShowGrid);
  DlgToggleSet(R(RulerCheck), WorkingPaper.ShowRuler);
  DlgToggleSet(R(PaperCheck), WorkingPaper.ShowPaper);
  // A spacing missing from a list changes only the entry shown. WorkingPaper keeps the original
  // value, and OK writes that back unless another entry is chosen.
  DlgOptionMenuSet(R(GridList), GridSpacingToMenuItem(WorkingPaper.PaperGridSpacing));
  DlgOptionMenuSet(R(RulerList), RulerSpacingToMenuItem(WorkingPaper.RulerSpacing));
  UpdateRulerGridSensitivity();
}

void HandleRulerGridEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    FillRulerGridDialog();
    return;
  case DialogEvent_OK:
    // Unlike Paper Setup, this applies the values while the dialog is still up, then closes it and
    // redraws the page once whether or not a value changed.
    ApplyRulerGridDialog();
    DlgDrop(R(0));
    GetFrameStackServices().RedrawWholePage();
    return;
  case DialogEvent_Cancel:
    DlgDrop(R(0));
    return;
  case PaperCheckEvent:
    WorkingPaper.ShowPaper = !WorkingPaper.ShowPaper;
    return UpdateRulerGridSensitivity();
  case GridCheckEvent:
    WorkingPaper.ShowGrid = !WorkingPaper.ShowGrid;
    return UpdateRulerGridSensitivity();
  case RulerCheckEvent:
    WorkingPaper.ShowRuler = !WorkingPaper.ShowRuler;
    return UpdateRulerGridSensitivity();
  default:
    // The grid position is stored as it is: 39090 gives 5, "1 in". The ruler position goes through
    // RulerListValues: 39122 is position 2 and gives 5. Other codes do nothing.
    if (Event >= GridListEvent && Event < GridListEvent + NumGridEntries)
      WorkingPaper.PaperGridSpacing = Event - GridListEvent;
    else if (Event >= RulerListEvent &&
             Event < RulerListEvent + static_cast<int32_t>(RulerListValues.size()))
      WorkingPaper.RulerSpacing = RulerListValues[static_cast<size_t>(Event - RulerListEvent)];
  }
}

} // namespace paperdlg
} // namespace

// ---- Paper Setup ---------------------------------------------------------------------------

void ShowPaperDimensions() {
  double width = 0.0, height = 0.0;
  // When there are no dimensions to show, both labels keep the text they had.
  if (!GetPaperDimensions(paperdlg::WorkingPaper, &width, &height))
    return;
  // The inch values are scaled once, by the ruler unit's factor.
  const InputSpec spec = {InputKind_Double, 0.0, 1e150,
                          GetRulerUnitsPerInch(paperdlg::WorkingPaper.RulerSpacing), nullptr};
  // With a factor of 72, a width of 8.5 inches reads 612. The G format leaves out trailing zeros.
  DlgTextFieldSetValueAlt(paperdlg::P(paperdlg::WidthLabel), &spec, width, "%lG");
  DlgTextFieldSetValueAlt(paperdlg::P(paperdlg::HeightLabel), &spec, height, "%lG");
}

void ShowPaperUnits() {
  // The label names the unit the dimensions are shown in, so it follows
  // the factor of ShowPaperDimensions for every spacing.
  const double factor = GetRulerUnitsPerInch(paperdlg::WorkingPaper.RulerSpacing);
  // The factors are compared exactly, so only 1.0 and 72.0 select inches and points; every other
  // factor is labelled as centimetres.
  const char *label = factor == 1.0    ? "Dimensions (inches)"
                      : factor == 72.0 ? "Dimensions (points)"
                                       : "Dimensions (cm)";
  DlgLabelSetString(paperdlg::P(paperdlg::UnitsLabel), label);
}

void UpdatePaperFillColor() {
  // The colour has two uses, the paper on screen and the fill in print. The list is greyed only
  // when both are off, so the check boxes for either must call this after a change.
  const Boolean_t on = paperdlg::WorkingPaper.ShowPaper || !paperdlg::WorkingPaper.IsTransparent;
  DlgSetSensitivity(paperdlg::P(paperdlg::FillColorList), on);
  DlgSetSensitivity(paperdlg::P(paperdlg::FillColorLabel), on);
}

void PaperDialogCallback(int32_t Event) {
  // Done ahead of every event, Cancel included, before the handler acts.
  ResetIncompleteMouseMode(0);
  paperdlg::HandlePaperEvent(Event);
}

// Also installed as the PaperChanged service, so it can run with neither dialog open. It must not
// rely on WorkingPaper.
void ApplyPaperChange() {
  // Paired with the call with true below: the frame fit and the view change happen between the
  // two, and the page is redrawn after the second.
  Action_DrawGraphics(false);
  // Comes before the view is fitted, so the frames have their final places when the work area is
  // set.
  ConfirmFitFramesToPaper();
  Action_WorkspaceView(WorkView_FitPaper, 0.0, 0.0, 0.0, 0.0);
  Action_DrawGraphics(true);
  GetFrameStackServices().RedrawWholePage();
}

// ---- Ruler/Grid ------------------------------------------------------------------------------

void UpdateRulerGridSensitivity() {
  using paperdlg::R;
  // A greyed control keeps its check mark, and its field in WorkingPaper is untouched: ShowGrid is
  // still sent on OK while the paper is hidden.
  DlgSetSensitivity(R(paperdlg::GridCheck), paperdlg::WorkingPaper.ShowPaper);
  DlgSetSensitivity(R(paperdlg::RulerList), paperdlg::WorkingPaper.ShowRuler);
  DlgSetSensitivity(R(paperdlg::RulerLabel), paperdlg::WorkingPaper.ShowRuler);
}

void ApplyRulerGridDialog() {
  const PaperStyle_s &w = paperdlg::WorkingPaper;
  // The results of SetPaperWord are not collected, because the OK handler redraws in any case.
  const std::array<std::pair<int32_t, int32_t>, 5> values = {
      {{MacroOption_SHOWGRID, w.ShowGrid},
       {MacroOption_SHOWPAPER, w.ShowPaper},
       {MacroOption_SHOWRULER, w.ShowRuler},
       {MacroOption_RULERSPACING, w.RulerSpacing},
       {MacroOption_PAPERGRIDSPACING, w.PaperGridSpacing}}};
  for (const auto &[word, value] : values)
    paperdlg::SetPaperWord(word, value);
}

// Spacings 0 to 9 are their own positions; -1 or 10 would give 0, "0.5 cm". The range check keeps
// a bad value from selecting a missing entry.
int32_t GridSpacingToMenuItem(int32_t Spacing) {
  return Spacing >= 0 && Spacing < paperdlg::NumGridEntries ? Spacing : 0;
}

// Searches for the value because the list holds only some spacings: 9 is found at position 3, "50
// pt", while 3 is not found and gives position 2.
int32_t RulerSpacingToMenuItem(int32_t Spacing) {
  const auto &values = paperdlg::RulerListValues;
  for (size_t i = 0; i < values.size(); i++)
    if (values[i] == Spacing)
      return static_cast<int32_t>(i);
  return paperdlg::RulerListDefault;
}

void RulerGridDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  paperdlg::HandleRulerGridEvent(Event);
}

// ---- Templates and installation ---------------------------------------------------------

namespace {
namespace paperdlg {

// First starts a new group with WS_GROUP. An automatic radio button clears the others of its
// group, so without the flag on Portrait, a click there would clear the paper size.
win::DialogItemTemplate Radio(int Id, const char *Text, int X, int Y, bool First, int W = 70) {
  return win::DialogItem(Id, "Button", Text,
                         win::BS_AUTORADIOBUTTON | win::WS_TABSTOP | (First ? win::WS_GROUP : 0), X,
                         Y, W, 10);
}
// BS_AUTOCHECKBOX makes the box flip itself on a click. The event handlers count on this, as they
// flip the record and do not set the box.
win::DialogItemTemplate Check(int Id, const char *Text, int X, int Y, int W) {
  return win::DialogItem(Id, "Button", Text, win::BS_AUTOCHECKBOX | win::WS_TABSTOP, X, Y, W, 10);
}
// For a drop-down combo box the height of 100 includes the opened list, not just the closed field.
win::DialogItemTemplate List(int Id, int X, int Y, int W) {
  return win::DialogItem(Id, "ComboBox", "",
                         win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, X, Y, W, 100);
}
win::DialogItemTemplate Text(int Id, const char *Caption, int X, int Y, int W) {
  return win::DialogItem(Id, "Static", Caption, 0, X, Y, W, 9);
}
// Buttons 50 wide at steps of 56 leave gaps of 6. With X = 40 they start at 40, 96 and 152 and end
// at 202.
std::vector<win::DialogItemTemplate> OkCancelHelp(int X, int Y) {
  return {win::DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, X, Y,
                          50, 14),
          win::DialogItem(win::IDCANCEL, "Button", "Cancel", win::BS_PUSHBUTTON | win::WS_TABSTOP,
                          X + 56, Y, 50, 14),
          win::DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP,
                          X + 112, Y, 50, 14)};
}

win::DialogTemplate PaperTemplate() {
  win::DialogTemplate t = stylepanel::Panel("Paper Setup", 250, 160);
  // Item order matters. The size radios must directly follow one another up to Portrait, which
  // opens the next group, and the fill colour label must precede its list so that its access key
  // moves the focus there.
  t.Items = {win::DialogItem(5112, "Button", "Paper Size", win::BS_GROUPBOX, 6, 4, 160, 54),
             Radio(LetterRadio, "&Letter", 14, 16, true),
             Radio(DoubleRadio, "&Double", 14, 28, false),
             Radio(A4Radio, "A&4", 14, 40, false),
             Radio(A3Radio, "A&3", 88, 16, false),
             Radio(Custom1Radio, "Custom &1 ", 88, 28, false),
             Radio(Custom2Radio, "Custom &2", 88, 40, false),
             win::DialogItem(5119, "Button", "Orientation", win::BS_GROUPBOX, 172, 4, 72, 54),
             Radio(PortraitRadio, "&Portrait", 180, 18, true, 58),
             Radio(LandscapeRadio, "L&andscape", 180, 34, false, 58),
             Text(UnitsLabel, "Dimensions (inches)", 6, 64, 100),
             Text(5123, "Width", 14, 76, 30),
             Text(WidthLabel, "", 46, 76, 60),
             Text(5125, "Height", 110, 76, 30),
             Text(HeightLabel, "", 142, 76, 60),
             Check(ShowPaperCheck, "Show Paper on Screen", 6, 92, 160),
             Check(UseFillCheck, "&Use Paper Fill Color when Printing", 6, 104, 160),
             Text(FillColorLabel, "Paper &Fill Color", 6, 120, 70),
             List(FillColorList, 80, 118, 80)};
  for (auto &item : OkCancelHelp(40, 140))
    t.Items.push_back(item);
  return t;
}

win::DialogTemplate RulerGridTemplate() {
  win::DialogTemplate t = stylepanel::Panel("Ruler/Grid", 200, 104);
  // Each label stands just before its list, so that Alt+S and Alt+P reach the lists through the
  // labels.
  t.Items = {Check(PaperCheck, "Show &Paper on Screen", 6, 6, 120),
             Check(GridCheck, "Show &Grid", 6, 20, 120),
             Check(RulerCheck, "Show &Ruler", 6, 34, 120),
             Text(GridLabel, "Grid &Spacing", 6, 52, 60),
             List(GridList, 70, 50, 60),
             Text(RulerLabel, "Ruler S&pacing", 6, 68, 60),
             List(RulerList, 70, 66, 60)};
  for (auto &item : OkCancelHelp(16, 84))
    t.Items.push_back(item);
  return t;
}

} // namespace paperdlg
} // namespace

void AddPaperRulerResources(win::ResourceTable *Table) {
  using namespace paperdlg;
  // Menus are stored under the id of the combo box they fill; SubclassControls looks them up by
  // that same id.
  Table->Menus[FillColorList] = ColorOptionsMenu("List");
  // The order is that of the PaperGridSpacing values, since a position is stored unchanged.
  // Inserting a text in the middle would change the meaning of the later ones.
  Table->Menus[GridList] = OptionsMenu(
      {"0.5 cm", "1 cm", "2 cm", "0.25 in", "0.5 in", "1 in", "10 pt", "24 pt", "36 pt", "50 pt"},
      "List");
  // Must keep the order and length of RulerListValues, which turns positions into spacings.
  Table->Menus[RulerList] = OptionsMenu({"1 cm", "2 cm", "1 in", "50 pt", "72 pt"}, "List");
  // Keyed by template id, which is not the dialog number: 5111 goes with 153 and 5150 with 154.
  Table->Dialogs[5111] = PaperTemplate();
  Table->Dialogs[5150] = RulerGridTemplate();
}

void InstallPaperRulerDialogs() {
  using namespace paperdlg;
  AddEngineResourceAdder(AddPaperRulerResources);
  RegisterDialogLauncher(PaperNumber, LaunchPatternDialog<CQZPaperDialog>);
  RegisterDialogLauncher(RulerGridNumber, LaunchPatternDialog<CQZRulerGridDialog>);
  // Takes the installed set out, changes one entry and puts the set back, so that services
  // installed by others stay in place.
  UpdaterServices_s updaters = InstallUpdaterServices({});
  updaters.PaperChanged = ApplyPaperChange;
  InstallUpdaterServices(std::move(updaters));
}
