// The Quick Macro Panel's window class and controller. The panel follows
// the macro function list: it refreshes after each processed macro file
// (complete reset), except while one of its own buttons plays a function.
#include "engine/dialogs/macro/QuickMacroPanel.h"

#include "engine/action/MacroRunActions.h"
#include "engine/base/StringList.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/macro/MacroLoader.h"
#include "engine/startup/Startup.h"

#include <array>
#include <cstdlib>
#include <string>

// Maps the macro function list onto pages of fifteen buttons: a function's position among the
// entries marked ShowInMacroPanel gives its page and button, and nothing else is stored per
// button. Clicks reach QuickMacroDialogCallback as event numbers, which HandleEvent turns into a
// run, a page turn or a close. The refresh functions write captions, sensitivity and title back
// through control ids. The page, the cached function count and the in-event flag are shared by all
// of these, and the count must be current before the page buttons are set. InstallQuickMacroPanel
// has to run before a launch, since it registers the launcher.
int32_t QuickMacroPage = 0;

namespace {

constexpr int32_t PanelNumber = 104;
constexpr int32_t ButtonsPerPage = 15;
constexpr int FirstButton = 3057;
constexpr int PreviousButton = 3072;
constexpr int NextButton = 3073;
constexpr int32_t FirstButtonEvent = 29151;
constexpr int32_t NextEvent = 29181;
constexpr int32_t PreviousEvent = 29182;
constexpr size_t ShownNameLength = 24;

// Set only by UpdateQuickMacroDialog and the reset; a page turn reuses it without counting again.
int32_t PanelFunctionCount = 0;
Boolean_t InEvent = false;

ControlId_t Panel() {
  return MakeControlId(PanelNumber, 0, 0);
}

ControlId_t Control(int Id) {
  return MakeControlId(PanelNumber, 0, static_cast<uint32_t>(Id));
}

class CQZQuickMacroDialog : public CQZPatternDialog {
public:
  explicit CQZQuickMacroDialog(DialogStart_s Start)
      : CQZPatternDialog(PanelNumber, Start, QuickMacroDialogCallback, Events()) {}

protected:
  // The template makes these buttons owner-drawn, so each needs its CQZMultilineButton. Slots 15
  // and 16 hold Previous and Next, after the fifteen function buttons (3057 to 3071).
  Boolean_t SubclassControls() override {
    for (int i = 0; i < ButtonsPerPage; i++)
      if (!m_buttons[i].SubclassDlgItem(FirstButton + i, m_hWnd))
        return false;
    return m_buttons[15].SubclassDlgItem(PreviousButton, m_hWnd) &&
           m_buttons[16].SubclassDlgItem(NextButton, m_hWnd);
  }

private:
  // Button i raises 29151 + i, so control 3071 raises 29165; HandleEvent subtracts the base again
  // to get the index.
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events;
    for (int i = 0; i < ButtonsPerPage; i++)
      events.push_back({FirstButton + i, ControlEvent_s::Clicked, FirstButtonEvent + i});
    events.push_back({NextButton, ControlEvent_s::Clicked, NextEvent});
    events.push_back({PreviousButton, ControlEvent_s::Clicked, PreviousEvent});
    return events;
  }
  std::array<CQZMultilineButton, ButtonsPerPage + 2> m_buttons;
};

// Next needs a function beyond this page: with 16 functions, page 0 gives 16 > 15 and page 1 gives
// 16 > 30, so it is off there. HandleEvent turns pages without a range check and relies on these
// states.
void UpdateQuickMacroPageButtons() {
  DlgSetSensitivity(Control(NextButton),
                    PanelFunctionCount > (QuickMacroPage + 1) * ButtonsPerPage);
  DlgSetSensitivity(Control(PreviousButton), QuickMacroPage > 0);
}

namespace {

// The buttons take "&" as a mnemonic prefix; a function's name shows as
// written.
std::string QuickMacroCaption(const std::string &Name) {
  std::string caption;
  // The cut comes before the doubling, so a pair of "&" is never split and the caption can be
  // longer than 24 characters.
  for (char c : Name.substr(0, ShownNameLength)) {
    if (c == '&')
      caption += '&';
    caption += c;
  }
  return caption;
}

} // namespace

void UpdateQuickMacroButtons() {
  DlgSetRedraw(Panel(), false);
  for (int32_t b = 0; b < ButtonsPerPage; b++) {
    // Null for a slot past the last function, which then reads "Not Used" and cannot be clicked.
    const MacroFunction_s *f = GetQuickMacroOnPage(QuickMacroPage, b);
    const ControlId_t button = Control(FirstButton + b);
    if (f) {
      const std::string name = f->Name ? f->Name.get() : "";
      DlgPutText(button, QuickMacroCaption(name).c_str());
    } else {
      DlgPutText(button, "Not Used");
    }
    DlgSetSensitivity(button, f != nullptr);
  }
  DlgSetRedraw(Panel(), true);
}

// The page number indexes the titles: with one title defined, page 0 shows it and page 1 falls
// back to the default.
void UpdateQuickMacroTitle() {
  if (QuickMacroPage < StringListCount(MacroPanelTitles)) {
    char *title = StringListGetString(MacroPanelTitles, QuickMacroPage);
    DlgSetTitle(Panel(), title ? title : "");
    std::free(title);
    return;
  }
  DlgSetTitle(Panel(), "Quick Macro Panel");
}

void RefreshPage() {
  UpdateQuickMacroPageButtons();
  UpdateQuickMacroButtons();
  UpdateQuickMacroTitle();
}

void PlayButton(int32_t Button) {
  const MacroFunction_s *f = GetQuickMacroOnPage(QuickMacroPage, Button);
  if (!f || !f->Name)
    return;
  const std::string name = f->Name.get(); // the run may free the definition
  Action_RunMacroFunction(name.c_str(), nullptr, true);
}

void HandleEvent(int32_t Event) {
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(QuickMacroStateListener);
    // Forced, because at Init the panel exists but may not count as up yet.
    UpdateQuickMacroDialog(true);
  } else if (Event == DialogEvent_Close) {
    DropQuickMacroDialog();
  } else if (Event >= FirstButtonEvent && Event < FirstButtonEvent + ButtonsPerPage) {
    PlayButton(Event - FirstButtonEvent);
  } else if (Event == NextEvent || Event == PreviousEvent) {
    QuickMacroPage += Event == NextEvent ? 1 : -1;
    RefreshPage();
  }
}

} // namespace

int32_t CountQuickMacroFunctions() {
  int32_t count = 0;
  for (const MacroFunction_s *f = MacroFunctions.get(); f; f = f->Next.get())
    if (f->ShowInMacroPanel)
      count++;
  return count;
}

// The && lowers Index only at panel functions. With A hidden and B and C shown, Index 1 skips A,
// drops to 0 at B and returns C. The list keeps ownership of the result.
MacroFunction_s *GetQuickMacroFunction(int32_t Index) {
  if (Index < 0)
    return nullptr;
  for (MacroFunction_s *f = MacroFunctions.get(); f; f = f->Next.get())
    if (f->ShowInMacroPanel && Index-- == 0)
      return f;
  return nullptr;
}

// Page 1, button 0 is index 15, the sixteenth panel function.
MacroFunction_s *GetQuickMacroOnPage(int32_t Page, int32_t Button) {
  return GetQuickMacroFunction(Page * ButtonsPerPage + Button);
}

void LaunchQuickMacroDialog() {
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), Panel(), FindDialogLauncher(PanelNumber),
            DialogMode_Modeless);
}

// Does nothing when the panel is down, so the close event, quitting and tests can all call it. It
// also undoes the listener registration made at Init.
void DropQuickMacroDialog() {
  if (!DlgIsUp(Panel()))
    return;
  RemoveStateChangeListener(QuickMacroStateListener);
  DlgDrop(Panel());
}

void UpdateQuickMacroDialog(Boolean_t Force) {
  if (!DialogToFill(Panel(), Force))
    return;
  PanelFunctionCount = CountQuickMacroFunctions();
  // Must follow the recount. On page 1, 16 functions keep the page (15 < 16), while 15 or fewer
  // send it back to 0.
  if (QuickMacroPage < 0 || QuickMacroPage * ButtonsPerPage >= PanelFunctionCount)
    QuickMacroPage = 0;
  RefreshPage();
}

void QuickMacroDialogCallback(int32_t Event) {
  InEvent = true;
  HandleEvent(Event);
  InEvent = false;
}

void QuickMacroStateListener(StateChange_e Code, ArbParam_t) {
  // Tested before InEvent, so the panel closes even when quitting starts from one of its own
  // buttons.
  if (Code == StateChange_Quitting) {
    DropQuickMacroDialog();
    return;
  }
  // A reset that arrives during an event is dropped, not postponed.
  if (InEvent)
    return;
  if (Code == StateChange_CompleteReset)
    UpdateQuickMacroDialog(false);
}

void AddQuickMacroResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD Button = win::BS_OWNERDRAW | win::WS_TABSTOP;
  win::DialogTemplate t = PopupDialogFrame("Quick Macro Panel", 124, 6 + ButtonsPerPage * 15 + 42);
  // The captions are placeholders until Init fills them; the first is as long as the longest name
  // shown, 24 characters.
  for (int i = 0; i < ButtonsPerPage; i++)
    t.Items.push_back(DialogItem(FirstButton + i, "Button",
                                 i == 0 ? "123456789012345678901234" : std::to_string(i + 1),
                                 Button, 6, 6 + 15 * i, 112, 13));
  const int y = 6 + ButtonsPerPage * 15 + 2;
  t.Items.push_back(DialogItem(PreviousButton, "Button", "Previous", Button, 6, y, 54, 13));
  t.Items.push_back(DialogItem(NextButton, "Button", "Next", Button, 64, y, 54, 13));
  t.Items.push_back(DialogItem(win::IDOK, "Button", "Close",
                               win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 6, y + 17, 54, 14));
  t.Items.push_back(DialogItem(HelpButtonControl, "Button", "Help",
                               win::BS_PUSHBUTTON | win::WS_TABSTOP, 64, y + 17, 54, 14));
  Table->Dialogs[3056] = t;
}

void InstallQuickMacroPanel() {
  AddEngineResourceAdder(AddQuickMacroResources);
  RegisterDialogLauncher(PanelNumber, LaunchPatternDialog<CQZQuickMacroDialog>);
  RegisterMainMenuOperation(5350, LaunchQuickMacroDialog);
  RegisterDialogKindEntries(DialogKind_QuickMacroPanel,
                            {LaunchQuickMacroDialog, DropQuickMacroDialog});
  // Installing an empty set hands back the current one, so the other start-up actions survive when
  // it is put back with this one changed.
  StartupActions_s actions = InstallStartupActions(StartupActions_s{});
  actions.LaunchQuickMacroPanel = LaunchQuickMacroDialog;
  InstallStartupActions(std::move(actions));
}

// Leaves the window and its listener alone; drop the panel first.
void ResetQuickMacroPanel() {
  QuickMacroPage = 0;
  PanelFunctionCount = 0;
  InEvent = false;
}
