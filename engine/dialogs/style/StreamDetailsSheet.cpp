// The Streamtrace Details sheet: its pages and their event tables, the
// controller that applies each change through SetValue, the listener and
// the templates.
#include "engine/dialogs/style/StreamDetailsSheet.h"

#include "engine/action/StreamtraceActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/PlotClip.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Redraw.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/macro/ValueScan.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
namespace streamsheet {

// 145 is the number under which the sheet is launched, registered and dropped. 146 to 149 number
// its four pages, and C combines a page number with a control id, so a control is always addressed
// through its page and not through the sheet.
constexpr int32_t SheetNumber = 145, StylePage = 146, TimingPage = 147, TermPage = 148,
                  StepPage = 149;
constexpr int CaptionId = 4768;
constexpr int32_t HelpTopic = 1352;
// The page's index is added to this base, so the four pages report 28120 to 28123. HandleEvent
// tests exactly that range, and a fifth page would need its bound widened.
constexpr int32_t PageShownBase = 28120;
constexpr int32_t TermLineMouseMode = 24;
// Twelve significant digits without trailing zeros: 1.5 is shown as 1.5, and the limit 1e150 as
// 1E+150. Whole-number fields pass a null format instead.
const char *const RealFormat = "%.12lG";

// The specs with 100.0 serve the fields labelled "(%)", whose stored value is a fraction: 0.05 in
// the frame reads as 5 in the field. The specs written out with 1.0 show the stored number
// unchanged.
const InputSpec PercentSpec = {InputKind_Double, 0.0, 1.0, 100.0, nullptr};
const InputSpec ThicknessSpec = {InputKind_Double, 0.000001, 1.0, 100.0, nullptr};
const InputSpec WidthSpec = {InputKind_Double, 1e-150, 1e150, 1.0, nullptr};
const InputSpec TimeSpec = {InputKind_Double, 0.0, 1e150, 1.0, nullptr};
const InputSpec FractionSpec = {InputKind_Double, 0.00001, 2.5, 1.0, nullptr};
const InputSpec SpacingSpec = {InputKind_Long, 1, 2000, 1.0, nullptr};
const InputSpec RodPointsSpec = {InputKind_Long, 3, 100, 1.0, nullptr};
const InputSpec SkipSpec = MacroCountSpec(1);
const InputSpec StepsSpec = {InputKind_Long, 1, 100000, 1.0, nullptr};

// ---- Style page ----
constexpr int ShowCheck = 4770, ArrowsCheck = 4797, ColorList = 4771, SpacingLabel = 4798,
              SpacingField = 4799, HeadLabel = 4800, HeadSize = 4801, Thickness = 4791,
              WidthField = 4809, RodField = 4811;
// A list or preset code is a base plus the chosen position, so the codes after a base must stay
// free. The colour list takes 28140 to 28156, its seventeen positions, and the next code in use is
// 28170.
constexpr int32_t EShow = 28135, EArrows = 28136, EColor = 28140, ESpacing = 28137,
                  EHeadCommit = 28170, EHeadOpen = 28172, EHeadPreset = 28175, EThickCommit = 28185,
                  EThickOpen = 28187, EThickPreset = 28190, EWidth = 28138, ERod = 28139;
// ---- Timing page ----
constexpr int DashCheck = 4820, SkipLabel = 4822, SkipField = 4823, MarkCheck = 4824,
              MarkSize = 4826, MarkColor = 4832, ShapeList = 4850, StartField = 4815,
              EndField = 4817, DeltaField = 4819, ResetTiming = 4821;
// The marker size presets have room for five codes, 28300 to 28304, because EStep is 28305.
// HandleFieldEvent runs before HandleSizeEvent, so a sixth preset would be taken for a commit of
// the step size field.
constexpr int32_t EDash = 28212, ESkip = 28207, EMark = 28210, EMarkCommit = 28295,
                  EMarkOpen = 28298, EMarkPreset = 28300, EMarkColor = 28220, EShape = 28250,
                  EStart = 28200, EEnd = 28202, EDelta = 28205, EResetTiming = 28215;
// ---- Term Line page ----
constexpr int ActiveCheck = 4861, TermShowCheck = 4862, DrawButton = 4903, TermColor = 4864,
              PatternList = 4882, PatternLength = 4890, TermThickness = 4897;
// The sixteen colours use 28330 to 28345 and the six patterns 28360 to 28365. A longer list must
// still end before the next base.
constexpr int32_t EActive = 28320, ETermShow = 28325, EDraw = 28327, ETermColor = 28330,
                  EPattern = 28360, ELengthCommit = 28370, ELengthOpen = 28372,
                  ELengthPreset = 28375, ETermThickCommit = 28385, ETermThickOpen = 28387,
                  ETermThickPreset = 28390;
// ---- Integration page ----
constexpr int StepField = 4907, MinStepField = 4911, MaxStepsField = 4909;
constexpr int32_t EStep = 28305, EMinStep = 28310, EMaxSteps = 28315;

// The position of "Other..." in the shape list, right after the geometric shapes 0 to 6. It is a
// list position only and is never stored as a GeomShape.
constexpr int32_t OtherShape = 7;
// A drop-down list closed without a choice.
constexpr win::UINT ComboSelEndCancel = 10;

// True while GlobalStreamSheetCallback is handling an event. The state listener returns at once
// then, so changes the sheet makes itself do not refill or drop it in the middle of an event.
Boolean_t Busy = false;
// Remembers that the Draw button chose the termination line mouse mode, so that closing the sheet
// puts the mouse back to Mouse_Select. If the button was not used, closing leaves the mouse mode
// alone.
Boolean_t SetTermMode = false;

ControlId_t C(int32_t Page, int Id) {
  return MakeControlId(static_cast<uint32_t>(Page), 0, static_cast<uint32_t>(Id));
}

// One control's notification and the code it sends: a click, a commit, a
// list ended (code + position), a size list opened or a preset chosen
// (code + position).
struct PageEvent_s {
  enum Kind_e { Clicked, Commit, List, Opens, Preset } Kind;
  int Control;
  int32_t Code;
};

// One class serves all four pages. What differs is the event table: it decides which controls get
// wrapped, which lists get filled and which code each notification sends to
// GlobalStreamSheetCallback. A new control therefore needs a table entry, a template item and a
// handler for its code.
class CQZStreamPage : public CQZEnginePage {
public:
  CQZStreamPage(int32_t Number, int Template, int Index, std::vector<PageEvent_s> Events)
      : CQZEnginePage(Number, Template), m_index(Index), m_events(std::move(Events)) {}

protected:
  void CreatePageControls() override {
    for (const PageEvent_s &e : m_events) {
      // A size field has both a Commit and an Opens entry for the same control. The Commit entry
      // is passed over here, because the control is a combo box and the Opens entry wraps it;
      // otherwise it would be subclassed as an edit as well.
      if (e.Kind == PageEvent_s::Commit && !Has(e.Control, PageEvent_s::Opens)) {
        auto edit = std::make_unique<CQZEdit>();
        // A wrapper is kept only if the subclassing worked; otherwise the unique_ptr deletes it at
        // the end of the block. Kept ones must outlive this method, since they go on receiving the
        // control's messages.
        if (edit->SubclassDlgItem(e.Control, m_hWnd))
          m_controls.push_back(std::move(edit));
      } else if (e.Kind == PageEvent_s::Opens) {
        auto combo = std::make_unique<CQZCombo>();
        if (combo->SubclassDlgItem(e.Control, m_hWnd))
          m_controls.push_back(std::move(combo));
      } else if (e.Kind == PageEvent_s::List) {
        // The control id doubles as the id of the menu resource that holds the entries, so
        // AddStreamDetailsResources must store a menu under the id of every List control.
        FillComboFromMenuResource(GetDlgItem(e.Control), e.Control);
      }
    }
    // Only the Term Line template contains this button. On the other pages the lookup gives null
    // and nothing is wrapped.
    if (GetDlgItem(DrawButton)) {
      auto button = std::make_unique<CQZMultilineButton>();
      if (button->SubclassDlgItem(DrawButton, m_hWnd))
        m_controls.push_back(std::move(button));
    }
  }
  void OnPageShown() override { GlobalStreamSheetCallback(PageShownBase + m_index); }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    const int id = win::LOWORD(WParam);
    const win::UINT code = win::HIWORD(WParam);
    const PageEvent_s *e = nullptr;
    // The table is searched by control and kind together, because Windows shares notification
    // numbers between control classes: 7 is CBN_DROPDOWN for a combo box and BN_KILLFOCUS for a
    // button. A notification without a matching entry falls through to the base page.
    if (code == win::BN_CLICKED && (e = Find(id, PageEvent_s::Clicked)))
      return Send(e->Code);
    if (code == win::CBN_DROPDOWN && (e = Find(id, PageEvent_s::Opens)))
      return Send(e->Code);
    // A list that ends, picked or cancelled, sends its current entry; a
    // size list only a picked one.
    const Boolean_t picked = code == win::CBN_SELENDOK;
    if ((picked || code == ComboSelEndCancel) && (e = Find(id, PageEvent_s::List)))
      return SendEntry(id, e->Code);
    if (picked && (e = Find(id, PageEvent_s::Preset)))
      return SendEntry(id, e->Code);
    return CQZBasePage::OnCommand(WParam, LParam);
  }
  // The commit request carries the control id in WParam. The result is set to 0 first, so a
  // control without a Commit entry, or a request that arrives while another commit is still
  // running, is answered without sending an event. Otherwise RunGuardedCommit supplies the answer.
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    if (Message != EditCommitRequest)
      return CQZBasePage::OnMessage(Message, WParam, LParam, Result);
    *Result = 0;
    const PageEvent_s *e = Find(static_cast<int>(WParam), PageEvent_s::Commit);
    if (!e || EditCommitInProgress)
      return true;
    *Result =
        RunGuardedCommit(GlobalStreamSheetCallback, e->Code, GetDlgItem(static_cast<int>(WParam)));
    return true;
  }

private:
  // Returns the first match, or null. The pointer leads into m_events, which is not changed after
  // construction, so it stays valid while the page exists.
  const PageEvent_s *Find(int Control, PageEvent_s::Kind_e Kind) const {
    for (const PageEvent_s &e : m_events)
      if (e.Control == Control && e.Kind == Kind)
        return &e;
    return nullptr;
  }
  bool Has(int Control, PageEvent_s::Kind_e Kind) const { return Find(Control, Kind) != nullptr; }
  static bool Send(int32_t Code) {
    GlobalStreamSheetCallback(Code);
    return true;
  }
  bool SendEntry(int Control, int32_t Base) {
    const auto index = win::SendMessage(GetDlgItem(Control), win::CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected. Without this test the code before the base
    // would go out: for the colour list 28140 - 1 = 28139, which is ERod, the commit of the rod
    // points field.
    if (index >= 0)
      GlobalStreamSheetCallback(Base + static_cast<int32_t>(index));
    return true;
  }
  int m_index;
  std::vector<PageEvent_s> m_events;
  std::vector<std::unique_ptr<CQZWindow>> m_controls;
};

using K = PageEvent_s;

// A size field: its commit, its list opening and its presets.
void AddSize(std::vector<PageEvent_s> *Events, int Control, int32_t Commit, int32_t Open,
             int32_t Preset) {
  Events->push_back({K::Commit, Control, Commit});
  Events->push_back({K::Opens, Control, Open});
  Events->push_back({K::Preset, Control, Preset});
}

std::vector<PageEvent_s> StyleEvents() {
  std::vector<PageEvent_s> e = {
      {K::Clicked, ShowCheck, EShow},  {K::Clicked, ArrowsCheck, EArrows},
      {K::List, ColorList, EColor},    {K::Commit, SpacingField, ESpacing},
      {K::Commit, WidthField, EWidth}, {K::Commit, RodField, ERod}};
  AddSize(&e, HeadSize, EHeadCommit, EHeadOpen, EHeadPreset);
  AddSize(&e, Thickness, EThickCommit, EThickOpen, EThickPreset);
  return e;
}
std::vector<PageEvent_s> TimingEvents() {
  std::vector<PageEvent_s> e = {{K::Clicked, DashCheck, EDash},
                                {K::Commit, SkipField, ESkip},
                                {K::Clicked, MarkCheck, EMark},
                                {K::List, MarkColor, EMarkColor},
                                {K::List, ShapeList, EShape},
                                {K::Commit, StartField, EStart},
                                {K::Commit, EndField, EEnd},
                                {K::Commit, DeltaField, EDelta},
                                {K::Clicked, ResetTiming, EResetTiming}};
  AddSize(&e, MarkSize, EMarkCommit, EMarkOpen, EMarkPreset);
  return e;
}
std::vector<PageEvent_s> TermEvents() {
  std::vector<PageEvent_s> e = {{K::Clicked, ActiveCheck, EActive},
                                {K::Clicked, TermShowCheck, ETermShow},
                                {K::Clicked, DrawButton, EDraw},
                                {K::List, TermColor, ETermColor},
                                {K::List, PatternList, EPattern}};
  AddSize(&e, PatternLength, ELengthCommit, ELengthOpen, ELengthPreset);
  AddSize(&e, TermThickness, ETermThickCommit, ETermThickOpen, ETermThickPreset);
  return e;
}
std::vector<PageEvent_s> StepEvents() {
  return {{K::Commit, StepField, EStep},
          {K::Commit, MinStepField, EMinStep},
          {K::Commit, MaxStepsField, EMaxSteps}};
}

// The sheet opens on the page StreamSheetPage remembers. The order in which pages are added gives
// their index, and the switch in UpdateGlobalStreamSheet relies on it: 0 Style, 1 Timing, 2 Term
// Line, 3 Integration.
class CQZGlobalStreamSheet : public CQZBaseSheet {
public:
  explicit CQZGlobalStreamSheet(win::HWND Parent)
      : CQZBaseSheet(CaptionId, "Streamtrace Details", Parent, SheetNumber, StreamSheetPage()) {
    // Changes take effect as they are made, so the sheet has no use for an Apply button. The flag
    // has to be set before the window is created.
    m_psh.dwFlags |= afx::PSH_NOAPPLYNOW;
    // The second argument is the dialog template id, under which AddStreamDetailsResources stores
    // the page's layout. The two places must change together.
    m_pages[0] = std::make_unique<CQZStreamPage>(StylePage, 4769, 0, StyleEvents());
    m_pages[1] = std::make_unique<CQZStreamPage>(TimingPage, 4812, 1, TimingEvents());
    m_pages[2] = std::make_unique<CQZStreamPage>(TermPage, 4860, 2, TermEvents());
    m_pages[3] = std::make_unique<CQZStreamPage>(StepPage, 4904, 3, StepEvents());
    for (auto &page : m_pages)
      AddPage(page.get());
  }
  ~CQZGlobalStreamSheet() override {
    for (auto &page : m_pages)
      page.reset();
  }
  // Parent may be null, and the sheet then has no parent window. Ownership passes to
  // CreateSelfDeleting, so nothing here keeps a pointer to the sheet; SheetWindow finds it again
  // through the registry.
  static void Launch(RegisteredWindow_c *Parent, DialogMode_e Mode) {
    const win::HWND parent = Parent ? Parent->Window() : win::HWND();
    if (!CreateSelfDeleting(std::make_unique<CQZGlobalStreamSheet>(parent), parent, Mode))
      ReportDialogNotCreated(SheetNumber);
  }

protected:
  void CreateSheetControls() override {
    SetTitle("Streamtrace Details");
    CreateCloseAndHelp(HelpTopic);
  }
  void InitSheetControls() override { GlobalStreamSheetCallback(DialogEvent_Init); }
  void OnCloseSheet() override { GlobalStreamSheetCallback(DialogEvent_Close); }

private:
  // The sheet owns the pages, while AddPage gets only raw pointers. The pages must therefore stay
  // alive as long as the sheet can use them.
  std::array<std::unique_ptr<CQZStreamPage>, 4> m_pages;
};

// Returns null if the registry has no sheet under 145, if the entry is of another type, or if its
// window no longer exists. Callers must test the result.
CQZGlobalStreamSheet *SheetWindow() {
  auto *sheet = dynamic_cast<CQZGlobalStreamSheet *>(DialogRegistry.Window[SheetNumber]);
  return sheet && win::IsWindow(sheet->Window()) ? sheet : nullptr;
}

// ---- Applying -----------------------------------------------------------------------------

SetValueReturnCode_e Set(ControlId_t Field, double DValue, ArbParam_t IValue, ArbParam_t P2,
                         ArbParam_t P3 = -1, ArbParam_t P4 = -1) {
  return SetValue(Field, DValue, IValue, AssignOp_Equals, MacroOption_GLOBALSTREAM, P2, P3, P4, -1,
                  -1, true);
}

// CurFrame is not tested here, so the caller must know that a frame exists. The reference is to
// the frame's own data, which is how the rules and fill methods see a value just after it was set.
GlobalStream_s &Style() {
  return CurFrame->GlobalStream;
}

// A size preset: the global table's value in percent, then the frame's new
// value shown.
struct SizeField_s {
  int32_t Page;
  int Control;
  int32_t PresetBase;
  int32_t Kind;
  const double *Table;
  // The levels below MacroOption_GLOBALSTREAM, handed to Set as P2 to P4. Unused levels are -1.
  std::array<ArbParam_t, 3> Path;
  const InputSpec *Spec;
  // A function and not a pointer to the value, because the table is built once while the current
  // frame can change. Each call reads the frame that is current at that moment.
  double (*Value)();
};

// The order is fixed: 0 arrowhead, 1 line thickness, 2 marker, 3 pattern length, 4 termination
// line thickness. The fill methods use these indexes, and HandleSizeEvent pairs them with its own
// list of codes.
const std::array<SizeField_s, 5> &SizeFields() {
  static const std::array<SizeField_s, 5> fields = {
      {{StylePage,
        HeadSize,
        EHeadPreset,
        SizeKind_Arrowhead,
        GlobalStyle.BasicSize.ArrowheadSizes,
        {MacroOption_ARROWHEADSIZE, -1, -1},
        &PercentSpec,
        [] { return Style().ArrowheadSize; }},
       {StylePage,
        Thickness,
        EThickPreset,
        SizeKind_LineThickness,
        GlobalStyle.BasicSize.LineThicknesses,
        {MacroOption_LINETHICKNESS, -1, -1},
        &ThicknessSpec,
        [] { return Style().LineThickness; }},
       {TimingPage,
        MarkSize,
        EMarkPreset,
        SizeKind_Symbol,
        GlobalStyle.BasicSize.SymbolSizes,
        {MacroOption_STREAMTIMING, MacroOption_MARKSIZE, -1},
        &PercentSpec,
        [] { return Style().StreamTiming.MarkSize; }},
       {TermPage,
        PatternLength,
        ELengthPreset,
        SizeKind_LinePattern,
        GlobalStyle.BasicSize.LinePatLengths,
        {MacroOption_TERMLINE, MacroOption_PATTERNLENGTH, -1},
        &PercentSpec,
        [] { return Style().TermLine.PatternLength; }},
       {TermPage,
        TermThickness,
        ETermThickPreset,
        SizeKind_LineThickness,
        GlobalStyle.BasicSize.LineThicknesses,
        {MacroOption_TERMLINE, MacroOption_LINETHICKNESS, -1},
        &ThicknessSpec,
        [] { return Style().TermLine.LineThickness; }}}};
  return fields;
}

void ShowSize(const SizeField_s &F) {
  DlgTextFieldSetValue(C(F.Page, F.Control), F.Spec, F.Value(), RealFormat);
}

// The commits and openings of the size fields; TRUE when Event was one.
Boolean_t HandleSizeEvent(int32_t Event) {
  struct Other_s {
    int32_t Commit, Open;
  };
  // Must have the same order as SizeFields, since entry i of both describes one control. A swapped
  // pair would commit one field's text into another field's setting.
  constexpr std::array<Other_s, 5> others = {{{EHeadCommit, EHeadOpen},
                                              {EThickCommit, EThickOpen},
                                              {EMarkCommit, EMarkOpen},
                                              {ELengthCommit, ELengthOpen},
                                              {ETermThickCommit, ETermThickOpen}}};
  for (size_t i = 0; i < others.size(); i++) {
    const SizeField_s &f = SizeFields()[i];
    if (Event == others[i].Commit) {
      // The zeros are placeholders: the control itself is passed, because what was typed is in the
      // control. A preset does the opposite and passes field 0 with a number.
      Set(C(f.Page, f.Control), 0.0, 0, f.Path[0], f.Path[1], f.Path[2]);
      return true;
    }
    if (Event == others[i].Open) {
      // The names are set each time the list opens, not when the page is filled.
      DlgOptionMenuSetSizeNames(C(f.Page, f.Control), f.Kind);
      return true;
    }
    if (Event >= f.PresetBase && Event < f.PresetBase + NumSizes) {
      // Settings labelled "(%)" are sent in percent while the table holds fractions. Event 28177
      // is arrowhead preset 28177 - 28175 = 2, and a table entry of 0.05 would be sent as 5.
      Set(0, 100.0 * f.Table[Event - f.PresetBase], 0, f.Path[0], f.Path[1], f.Path[2]);
      ShowSize(f);
      return true;
    }
  }
  return false;
}

// ---- Enabling rules -----------------------------------------------------------------------

void SetSensitive(int32_t Page, std::initializer_list<int> Ids, Boolean_t Enable) {
  for (int id : Ids)
    DlgSetSensitivity(C(Page, id), Enable);
}

// The arrow check box depends on the traces being shown, and the arrow fields on both switches.
// The other controls of the page stay enabled when the traces are hidden, so they can be set
// beforehand.
void StyleRules() {
  const GlobalStream_s &s = Style();
  SetSensitive(StylePage, {ArrowsCheck}, s.Show);
  SetSensitive(StylePage, {SpacingLabel, SpacingField, HeadLabel, HeadSize}, s.Show && s.AddArrows);
}

void TimingRules() {
  const auto &t = Style().StreamTiming;
  SetSensitive(TimingPage, {SkipLabel, SkipField}, t.DoTimeDashes);
  SetSensitive(TimingPage, {4825, MarkSize, MarkColor, 4833, ShapeList, 4851}, t.DoTimeMarks);
  // Start, end and delta time serve both dashes and markers, so either switch enables them. Dash
  // skip and the marker controls each follow their own switch.
  SetSensitive(TimingPage, {4813, 4814, StartField, 4816, EndField, 4818, DeltaField, ResetTiming},
               t.DoTimeMarks || t.DoTimeDashes);
}

// The rules form a chain: a termination line must exist before it can be activated, be active
// before it can be shown, and be shown before its look can be edited.
void TermRules() {
  const auto &l = Style().TermLine;
  SetSensitive(TermPage, {ActiveCheck}, !CurFrame->Streams.TermLine.empty());
  SetSensitive(TermPage, {TermShowCheck}, l.IsActive);
  SetSensitive(TermPage,
               {4863, TermColor, 4881, PatternList, 4889, PatternLength, 4896, TermThickness},
               l.IsActive && l.Show);
}

// ---- Filling ------------------------------------------------------------------------------

int32_t ColorPosition(int16_t Color) {
  return Color == 255 ? 16 : Color;
}

void FillStyle() {
  const GlobalStream_s &s = Style();
  DlgToggleSet(C(StylePage, ShowCheck), s.Show);
  DlgToggleSet(C(StylePage, ArrowsCheck), s.AddArrows);
  DlgOptionMenuSet(C(StylePage, ColorList), ColorPosition(s.Color));
  ShowSize(SizeFields()[1]);
  DlgTextFieldSetValue(C(StylePage, WidthField), &WidthSpec, s.RodRibbonWidth, RealFormat);
  ShowSize(SizeFields()[0]);
  DlgTextFieldSetValue(C(StylePage, SpacingField), &SpacingSpec, s.ArrowheadSpacing, nullptr);
  DlgTextFieldSetValue(C(StylePage, RodField), &RodPointsSpec, s.NumRodPoints, nullptr);
  StyleRules();
}

// A character symbol selects "Other...". A geometric shape outside 0 to 6 is shown as entry 0,
// "Square", but the frame keeps its value.
void ShowShape() {
  const SymbolShape_s &m = Style().StreamTiming.MarkSymbol;
  const int32_t shape = m.GeomShape >= 0 && m.GeomShape <= 6 ? m.GeomShape : 0;
  DlgOptionMenuSet(C(TimingPage, ShapeList), m.IsASCII ? OtherShape : shape);
}

void FillTiming() {
  // A reference, so that the delta time shown further down is the one the reset below may just
  // have computed. For the same reason the reset must come before the fields are filled.
  const auto &t = Style().StreamTiming;
  // A delta time not yet computed is computed where the vectors allow it.
  if (t.DeltaTime >= 1e150 && CalcMaxVectorMagnitude() > 0.0)
    Action_Streamtrace(StreamOp_ResetDeltaTime, 0, nullptr, 0, 0, 0, nullptr);
  ShowShape();
  DlgToggleSet(C(TimingPage, DashCheck), t.DoTimeDashes);
  DlgToggleSet(C(TimingPage, MarkCheck), t.DoTimeMarks);
  DlgOptionMenuSet(C(TimingPage, MarkColor), t.MarkColor);
  ShowSize(SizeFields()[2]);
  DlgTextFieldSetValue(C(TimingPage, StartField), &TimeSpec, t.StartTime, RealFormat);
  DlgTextFieldSetValue(C(TimingPage, EndField), &TimeSpec, t.EndTime, RealFormat);
  DlgTextFieldSetValue(C(TimingPage, DeltaField), &TimeSpec, t.DeltaTime, RealFormat);
  DlgTextFieldSetValue(C(TimingPage, SkipField), &SkipSpec, t.DashSkip, nullptr);
  TimingRules();
}

void FillTerm() {
  const auto &l = Style().TermLine;
  DlgToggleSet(C(TermPage, ActiveCheck), l.IsActive);
  DlgToggleSet(C(TermPage, TermShowCheck), l.Show);
  DlgOptionMenuSet(C(TermPage, TermColor), l.Color);
  DlgOptionMenuSet(C(TermPage, PatternList), l.LinePattern);
  ShowSize(SizeFields()[3]);
  ShowSize(SizeFields()[4]);
  TermRules();
}

void FillSteps() {
  const GlobalStream_s &s = Style();
  DlgTextFieldSetValue(C(StepPage, StepField), &FractionSpec, s.CellFraction, RealFormat);
  DlgTextFieldSetValue(C(StepPage, MinStepField), &FractionSpec, s.MinCellFraction, RealFormat);
  DlgTextFieldSetValue(C(StepPage, MaxStepsField), &StepsSpec, s.MaxSteps, nullptr);
}

// ---- Events ---------------------------------------------------------------------------------

void ChooseShape(int32_t Position) {
  SymbolShape_s &m = Style().StreamTiming.MarkSymbol;
  // ISASCII is switched off first, because while it is on the symbol counts as a character and the
  // geometric shape does not decide the entry shown.
  if (Position < OtherShape) {
    Set(0, 0.0, false, MacroOption_STREAMTIMING, MacroOption_MARKSYMBOL, MacroOption_ISASCII);
    Set(0, 0.0, Position, MacroOption_STREAMTIMING, MacroOption_MARKSYMBOL, MacroOption_GEOMSHAPE);
    return;
  }
  char symbol[8];
  // The prompt starts with the present character, or with "A" if the symbol was a geometric shape.
  // The copy is cut to seven characters and the terminating zero.
  std::snprintf(symbol, sizeof symbol, "%s", m.IsASCII ? m.AsciiChar : "A");
  // When the prompt is cancelled the frame has not been touched yet, but the list already stands
  // on "Other...". ShowShape puts it back to the shape in use.
  if (!DialogEnterCharSymbol(symbol)) {
    ShowShape();
    return;
  }
  Set(0, 0.0, true, MacroOption_STREAMTIMING, MacroOption_MARKSYMBOL, MacroOption_ISASCII);
  // The string travels as a pointer to a local buffer, which is valid only until this method
  // returns.
  Set(0, 0.0, reinterpret_cast<ArbParam_t>(symbol), MacroOption_STREAMTIMING,
      MacroOption_MARKSYMBOL, MacroOption_ASCIICHAR);
  ShowShape();
}

Boolean_t HandleListEvent(int32_t Event) {
  // Position 16 is included here because this list alone has "MultiColor"; the marker and
  // termination line colours stop at position 15. Event 28156 gives position 16 and sends colour
  // 255.
  if (Event >= EColor && Event <= EColor + 16) {
    const int32_t position = Event - EColor;
    // "MultiColor" needs a contour variable: a refused choice is said and
    // the list shows the colour kept.
    if (Set(0, 0.0, position == 16 ? 255 : position, MacroOption_COLOR) >=
        SetValue_InvalidCommand) {
      ReportError(GetSetValueErrorMessage());
      DlgOptionMenuSet(C(StylePage, ColorList), ColorPosition(Style().Color));
    }
  } else if (Event >= EMarkColor && Event < EMarkColor + 16) {
    Set(0, 0.0, Event - EMarkColor, MacroOption_STREAMTIMING, MacroOption_MARKCOLOR);
  } else if (Event >= EShape && Event <= EShape + OtherShape) {
    ChooseShape(Event - EShape);
  } else if (Event >= ETermColor && Event < ETermColor + 16) {
    Set(0, 0.0, Event - ETermColor, MacroOption_TERMLINE, MacroOption_COLOR);
  } else if (Event >= EPattern && Event < EPattern + 6) {
    Set(0, 0.0, Event - EPattern, MacroOption_TERMLINE, MacroOption_LINEPATTERN);
  } else {
    return false;
  }
  return true;
}

// A check box flips its value, then its page's rules.
Boolean_t HandleToggleEvent(int32_t Event) {
  // The new value is the opposite of the frame's setting; the check box's own state is not read.
  // The rules run after Set, because they read the changed setting back from the frame.
  GlobalStream_s &s = Style();
  switch (Event) {
  case EShow:
    Set(0, 0.0, !s.Show, MacroOption_SHOW);
    StyleRules();
    return true;
  case EArrows:
    Set(0, 0.0, !s.AddArrows, MacroOption_ADDARROWS);
    StyleRules();
    return true;
  case EDash:
    Set(0, 0.0, !s.StreamTiming.DoTimeDashes, MacroOption_STREAMTIMING, MacroOption_DOTIMEDASHES);
    TimingRules();
    return true;
  case EMark:
    Set(0, 0.0, !s.StreamTiming.DoTimeMarks, MacroOption_STREAMTIMING, MacroOption_DOTIMEMARKS);
    TimingRules();
    return true;
  case EActive:
    Set(0, 0.0, !s.TermLine.IsActive, MacroOption_TERMLINE, MacroOption_ISACTIVE);
    TermRules();
    return true;
  case ETermShow:
    Set(0, 0.0, !s.TermLine.Show, MacroOption_TERMLINE, MacroOption_SHOW);
    TermRules();
    return true;
  default:
    return false;
  }
}

Boolean_t HandleFieldEvent(int32_t Event) {
  struct Field_s {
    int32_t Event, Page;
    int Control;
    ArbParam_t P2, P3;
  };
  static const std::array<Field_s, 10> fields = {
      {{ESpacing, StylePage, SpacingField, MacroOption_ARROWHEADSPACING, -1},
       {EWidth, StylePage, WidthField, MacroOption_RODRIBBONWIDTH, -1},
       {ERod, StylePage, RodField, MacroOption_NUMRODPOINTS, -1},
       {ESkip, TimingPage, SkipField, MacroOption_STREAMTIMING, MacroOption_DASHSKIP},
       {EStart, TimingPage, StartField, MacroOption_STREAMTIMING, MacroOption_STARTTIME},
       {EEnd, TimingPage, EndField, MacroOption_STREAMTIMING, MacroOption_ENDTIME},
       {EDelta, TimingPage, DeltaField, MacroOption_STREAMTIMING, MacroOption_DELTATIME},
       {EStep, StepPage, StepField, MacroOption_CELLFRACTION, -1},
       {EMinStep, StepPage, MinStepField, MacroOption_MINCELLFRACTION, -1},
       {EMaxSteps, StepPage, MaxStepsField, MacroOption_MAXSTEPS, -1}}};
  for (const Field_s &f : fields)
    if (Event == f.Event) {
      // As with the size fields, the control is passed and the number is left at zero. A P3 of -1
      // marks a setting directly under MacroOption_GLOBALSTREAM, such as MAXSTEPS.
      Set(C(f.Page, f.Control), 0.0, 0, f.P2, f.P3);
      return true;
    }
  return false;
}

// Init, Close and page changes are handled before the test for a current frame, so the sheet can
// still be closed when there is none. The remaining handlers read the frame's style and must stay
// behind that test. A code nobody claims is ignored.
void HandleEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    AddStateChangeListener(GlobalStreamSheetStateListener);
    SetStreamSheetPage(StreamSheetPage());
    UpdateGlobalStreamSheet(true);
    return;
  case DialogEvent_Close:
    if (SetTermMode) {
      SetMouseMode(Mouse_Select);
      SetTermMode = false;
    }
    DropGlobalStreamSheet();
    return;
  case EResetTiming:
    Action_Streamtrace(StreamOp_ResetDeltaTime, 0, nullptr, 0, 0, 0, nullptr);
    FillTiming();
    return;
  case EDraw:
    SetMouseMode(TermLineMouseMode);
    SetTermMode = true;
    return;
  default:
    break;
  }
  if (Event >= PageShownBase && Event < PageShownBase + 4) {
    SetStreamSheetPage(Event - PageShownBase);
    return;
  }
  if (!CurFrame)
    return;
  if (HandleToggleEvent(Event) || HandleListEvent(Event) || HandleFieldEvent(Event))
    return;
  HandleSizeEvent(Event);
}

// The sheet's page service: sheet 145 shows the page and is filled; other
// sheets go to the service installed before.
std::function<void(int32_t, int32_t)> PreviousSelectPage;

// The active page is not selected again, as it may be the very page that has just reported itself
// shown. The fill is forced and runs even when the page did not change.
void SelectPage(int32_t Sheet, int32_t Page) {
  if (Sheet != SheetNumber) {
    if (PreviousSelectPage)
      PreviousSelectPage(Sheet, Page);
    return;
  }
  if (CQZGlobalStreamSheet *sheet = SheetWindow())
    if (sheet->GetActiveIndex() != Page)
      sheet->SelectPage(Page);
  UpdateGlobalStreamSheet(true);
}

} // namespace streamsheet
} // namespace

void GlobalStreamSheetCallback(int32_t Event) {
  // Runs before the event is handled, so that the Draw button can set this mouse mode afterwards
  // and keep it.
  ResetIncompleteMouseMode(streamsheet::TermLineMouseMode);
  // Handling an event can lead to another one, such as a page being shown. Restoring the former
  // value instead of writing false keeps the flag set until the outermost call ends.
  const Boolean_t wasBusy = streamsheet::Busy;
  streamsheet::Busy = true;
  streamsheet::HandleEvent(Event);
  streamsheet::Busy = wasBusy;
}

void UpdateGlobalStreamSheet(Boolean_t Force) {
  using namespace streamsheet;
  const ControlId_t sheet = MakeControlId(SheetNumber, 0, 0);
  if (!DialogToFill(sheet, Force))
    return;
  if (!CurFrame || !VerifyVectorVariables()) {
    DropGlobalStreamSheet();
    return;
  }
  // Only the page in front is filled. Index 0, and any value other than 1 to 3, means the Style
  // page.
  switch (StreamSheetPage()) {
  case 1:
    return FillTiming();
  case 2:
    return FillTerm();
  case 3:
    return FillSteps();
  default:
    return FillStyle();
  }
}

void DropGlobalStreamSheet() {
  const ControlId_t sheet = MakeControlId(streamsheet::SheetNumber, 0, 0);
  // The listener goes first, so that state changes caused by closing the window no longer reach
  // the sheet. It is removed even when the window is already gone.
  RemoveStateChangeListener(GlobalStreamSheetStateListener);
  if (DlgExists(sheet))
    DlgDrop(sheet);
}

// Drops the sheet when its subject disappears: on quitting, without a frame, in XY and sketch
// frames, or when the vector variables are no longer valid.
void GlobalStreamSheetStateListener(StateChange_e Code, ArbParam_t) {
  if (streamsheet::Busy)
    return;
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode == Frame_XY ||
      CurFrame->FrameMode == Frame_Sketch || !VerifyVectorVariables()) {
    DropGlobalStreamSheet();
    return;
  }
  // Altered variable values change no setting shown here, so they cause no refill. They still pass
  // the test above, which can drop the sheet.
  if (Code != StateChange_VarValuesAltered)
    UpdateGlobalStreamSheet(false);
}

// ---- Templates and installation -------------------------------------------------------------

namespace {
namespace streamsheet {

// A property sheet hosts its pages as child windows and takes the tab text from the caption, hence
// the two window styles. All pages share one size, 194 by 150 dialog units.
win::DialogTemplate Page(const char *Caption, stylepanel::Items I) {
  win::DialogTemplate t = stylepanel::Panel(Caption, 194, 150, std::move(I));
  t.Style = win::WS_CHILD | win::WS_CAPTION | win::DS_SETFONT;
  return t;
}

win::DialogTemplate StyleTemplate() {
  stylepanel::Items i;
  i.Check(ShowCheck, "&Show Streamtraces", 6, 6, 120);
  // A label's & letter moves the focus to the next control in the dialog, so each label must come
  // directly before its own control.
  i.Label(4772, "&Color", 6, 22, 74);
  i.Menu(ColorList, 84, 22, 80);
  i.Label(4790, "&Line Thickness (%)", 6, 40, 74);
  i.Combo(Thickness, 84, 40, 80);
  i.Label(4808, "&Rod/Ribbon Width", 6, 58, 74);
  i.Field(WidthField, 84, 58, 80);
  i.Label(4810, "&Number of Rod Points", 6, 76, 74);
  i.Field(RodField, 84, 76, 80);
  i.Check(ArrowsCheck, "Show &Arrows", 6, 96, 120);
  i.Label(HeadLabel, "Arrowhead Si&ze (%)", 6, 112, 74);
  i.Combo(HeadSize, 84, 112, 80);
  i.Label(SpacingLabel, "S&teps per Arrow", 6, 130, 74);
  i.Field(SpacingField, 84, 130, 80);
  return Page("Style", std::move(i));
}

win::DialogTemplate TimingTemplate() {
  stylepanel::Items i;
  i.Label(4813, "Timing", 6, 4, 60, 0);
  i.Label(4814, "Start &Time", 6, 16, 60);
  i.Field(StartField, 70, 16, 70);
  i.Label(4816, "&End Time", 6, 32, 60);
  i.Field(EndField, 70, 32, 70);
  i.Label(4818, "&Delta Time", 6, 48, 60);
  i.Field(DeltaField, 70, 48, 70);
  // Added to the list directly, as a plain push button. It starts at 144 and is 47 wide, so it
  // ends at 191, just inside the page width of 194.
  i.List.push_back(win::DialogItem(ResetTiming, "Button", "Reset Timing",
                                   win::BS_PUSHBUTTON | win::WS_TABSTOP, 144, 47, 47, 14));
  i.Check(DashCheck, "Show &Dashes", 6, 66, 60);
  i.Label(SkipLabel, "&Dash Skip", 70, 66, 40);
  i.Field(SkipField, 114, 66, 40);
  i.Check(MarkCheck, "&Show Markers", 6, 84, 80);
  i.Label(4825, "&Size (%)", 6, 100, 60);
  i.Combo(MarkSize, 70, 100, 80);
  i.Label(4833, "&Color", 6, 116, 60);
  i.Menu(MarkColor, 70, 116, 80);
  i.Label(4851, "&Shape", 6, 132, 60);
  i.Menu(ShapeList, 70, 132, 80);
  return Page("Timing", std::move(i));
}

win::DialogTemplate TermTemplate() {
  stylepanel::Items i;
  i.Check(ActiveCheck, "&Active Termination Line", 6, 6, 120);
  i.Check(TermShowCheck, "&Show Termination Line", 6, 20, 120);
  i.MultilineButton(DrawButton, "Draw Stream\\Term Line", 130, 6, 58, 26);
  i.Label(4863, "&Color", 6, 44, 74);
  i.Menu(TermColor, 84, 44, 80);
  i.Label(4881, "&Line Pattern", 6, 62, 74);
  i.Menu(PatternList, 84, 62, 80);
  i.Label(4889, "&Pattern Length (%)", 6, 80, 74);
  i.Combo(PatternLength, 84, 80, 80);
  i.Label(4896, "Line &Thickness (%)", 6, 98, 74);
  i.Combo(TermThickness, 84, 98, 80);
  return Page("Term Line", std::move(i));
}

win::DialogTemplate StepTemplate() {
  stylepanel::Items i;
  i.Label(4906, "&StepSize", 6, 10, 70);
  i.Field(StepField, 80, 10, 80);
  i.Label(4910, "Mi&nimum StepSize", 6, 28, 70);
  i.Field(MinStepField, 80, 28, 80);
  i.Label(4908, "&Max Steps", 6, 46, 70);
  i.Field(MaxStepsField, 80, 46, 80);
  return Page("Integration", std::move(i));
}

} // namespace streamsheet
} // namespace

void AddStreamDetailsResources(win::ResourceTable *Table) {
  using namespace streamsheet;
  Table->Strings[CaptionId] = "194";
  Table->Dialogs[4769] = StyleTemplate();
  Table->Dialogs[4812] = TimingTemplate();
  Table->Dialogs[4860] = TermTemplate();
  Table->Dialogs[4904] = StepTemplate();
  win::MenuTemplate colors = stylepanel::ColorMenu();
  // The menu is copied for the marker and termination line colours before "MultiColor" is added.
  // Moving these lines below the addition would offer an entry whose position 16 HandleListEvent
  // does not accept for those lists.
  Table->Menus[MarkColor] = colors;
  Table->Menus[TermColor] = colors;
  colors.Items[0].Popup.push_back({"MultiColor", 17, 0, {}});
  Table->Menus[ColorList] = colors;
  // Positions are stored as shape numbers, so the order is part of the data: "Circle" is 6 and
  // "Other..." must be 7, the value of OtherShape.
  Table->Menus[ShapeList] =
      stylepanel::OptionMenu({"Square", "Delta", "Gradient", "Right Triangle", "Left Triangle",
                              "Diamond", "Circle", "Other..."});
  // The position is stored as the line pattern itself: "DashDot" is 2. Reordering the names would
  // change what existing settings show.
  Table->Menus[PatternList] =
      stylepanel::OptionMenu({"Solid", "Dashed", "DashDot", "Dotted", "LongDash", "DashDotDot"});
}

void InstallStreamDetailsSheet() {
  AddEngineResourceAdder(AddStreamDetailsResources);
  RegisterDialogLauncher(streamsheet::SheetNumber, streamsheet::CQZGlobalStreamSheet::Launch);
  // Field > Streamtrace Details...: the vector variables first.
  RegisterMainMenuOperation(5144, [] {
    if (EnsureVectorVariables())
      DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0),
                MakeControlId(streamsheet::SheetNumber, 0, 0),
                streamsheet::CQZGlobalStreamSheet::Launch, DialogMode_Modeless);
  });
  // Installing an empty set hands back the services in place, which are then changed and installed
  // again, so the ones not named here survive. Run this once: a second run would make SelectPage
  // its own predecessor, and a request for another sheet would call itself without end.
  UpdaterServices_s updaters = InstallUpdaterServices({});
  streamsheet::PreviousSelectPage = updaters.SelectSheetPage;
  updaters.SelectSheetPage = streamsheet::SelectPage;
  // The streamtraces of the current frame's kind (3D ones in 3D frames).
  updaters.StreamtraceCount = [] {
    if (!CurFrame)
      return int32_t(0);
    const FrameStreams_s &s = CurFrame->Streams;
    return static_cast<int32_t>(CurFrame->FrameMode == Frame_ThreeD ? s.ThreeD.size()
                                                                    : s.TwoD.size());
  };
  InstallUpdaterServices(std::move(updaters));
}

// Clears what the sheet remembers between uses: the page to open on and the two flags. The
// registrations made by InstallStreamDetailsSheet stay.
void ResetStreamDetailsSheet() {
  SetStreamSheetPage(0);
  streamsheet::Busy = false;
  streamsheet::SetTermMode = false;
}
