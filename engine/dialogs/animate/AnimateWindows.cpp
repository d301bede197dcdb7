// The window side of the six animation dialogs: their templates, the thin
// classes that bind the text fields and the "+"/"-" step boxes, and the
// event table each notification goes through (see AnimateDialogs.cpp for
// the controllers).
#include "engine/dialogs/animate/AnimateDialogs.h"

#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MainMenuResource.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using win::DialogItem;

namespace {
namespace animate_win {

// Describes the six dialogs as data and ties them to their controllers. InstallAnimateDialogs
// hooks AddAnimateResources into the resource table and registers one launcher per dialog number.
// A launched CQZAnimateDialog passes its event table to CQZPatternDialog, then reads the same
// table again to find the text fields it must bind. A control number thus appears in the template,
// in the event table and, for step boxes, in the class arguments, and these must agree. No
// animation values are kept here.
constexpr win::DWORD Check = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
// ES_AUTOHSCROLL lets an entry run past the width of the box; without it typing would stop at the
// edge.
constexpr win::DWORD Field = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
// CBS_DROPDOWNLIST allows no typing, so the start and end can only be entries of the list.
constexpr win::DWORD DropList = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;

// Callers pass the Y of the row; the text sits two units lower to line up with the 12-unit edit
// field beside it.
win::DialogItemTemplate Label(int Id, const std::string &Text, int X, int Y, int W) {
  return DialogItem(Id, "Static", Text, 0, X, Y + 2, W, 9);
}

// The parts every animation dialog shares: the movie check box, then
// Animate (the default button), Close and Help along the bottom.
win::DialogTemplate AnimatePanel(const char *Caption, int Cy, int MovieCheck, int AnimateButton,
                                 std::vector<win::DialogItemTemplate> Items) {
  // The shared controls are placed from the bottom edge, so the caller's items must end above Cy -
  // 40. With Cy 130 the check box is at 90 and the buttons at 108, clear of a step row that spans
  // 60 to 80.
  win::DialogTemplate t = PopupDialogFrame(Caption, 200, Cy);
  // Appended after the caller's items because tab order follows item order: the fields come first,
  // then the check box and the buttons.
  Items.push_back(
      DialogItem(MovieCheck, "Button", "&Create Animated Movie File", Check, 8, Cy - 40, 140, 10));
  Items.push_back(DialogItem(AnimateButton, "Button", "Animate",
                             win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 8, Cy - 22, 56, 14));
  // Close uses the standard IDOK number, yet Enter means Animate, since that is the default
  // button. Neither Close nor Help has a row in the event tables below.
  Items.push_back(DialogItem(win::IDOK, "Button", "Close", Push, 72, Cy - 22, 56, 14));
  Items.push_back(DialogItem(HelpButtonControl, "Button", "Help", Push, 136, Cy - 22, 56, 14));
  t.Items = std::move(Items);
  return t;
}

// The current-step row: the caption, the "????" label and the step box.
void AddStepRow(std::vector<win::DialogItemTemplate> *Items, int Y, const char *Caption, int Label,
                int Box) {
  // The caption takes the number just below the label's, 216 for label 217, so that number must
  // stay free in the dialog. The animate_win qualifier is needed because the parameter Label hides
  // the function.
  Items->push_back(animate_win::Label(Label - 1, Caption, 8, Y + 4, 62));
  // The placeholder stands until ShowStep writes the current value.
  Items->push_back(animate_win::Label(Label, "????", 72, Y + 4, 40));
  // Only the empty toolbar comes from the template; its two buttons are given to it in
  // SubclassControls.
  Items->push_back(DialogItem(Box, "ToolbarWindow32", "", 0, 120, Y, 52, 20));
}

// The zones and maps dialogs: the start and the end chosen from lists of
// the members, the skip and the current step, named after the member.
struct MemberRangeIds_s {
  // Filled by position in the two templates below, so reordering these fields would silently swap
  // controls.
  int StartLabel, StartList, EndLabel, EndList, SkipLabel, SkipField, StepLabel, StepBox, Movie,
      Animate;
};

win::DialogTemplate MemberRangeTemplate(const char *Caption, const std::string &Member,
                                        const MemberRangeIds_s &Ids) {
  // The member name also supplies the skip field's shortcut letter: "Zone" gives "&Zone Skip" and
  // Alt+Z, "Map" gives Alt+M. The combo box height of 90 includes the dropped list, not just the
  // closed box.
  std::vector<win::DialogItemTemplate> items = {
      Label(Ids.StartLabel, "&Start " + Member, 8, 8, 56),
      DialogItem(Ids.StartList, "ComboBox", "", DropList, 70, 8, 122, 90),
      Label(Ids.EndLabel, "&End " + Member, 8, 26, 56),
      DialogItem(Ids.EndList, "ComboBox", "", DropList, 70, 26, 122, 90),
      Label(Ids.SkipLabel, "&" + Member + " Skip", 8, 44, 56),
      DialogItem(Ids.SkipField, "Edit", "", Field, 70, 44, 40, 12)};
  // The temporary string lasts until the call returns, and Label copies the text before that.
  AddStepRow(&items, 60, ("Current " + Member + " : ").c_str(), Ids.StepLabel, Ids.StepBox);
  return AnimatePanel(Caption, 130, Ids.Movie, Ids.Animate, std::move(items));
}

// Buttons 219 and 220 are missing from these numbers because they belong to step box 218.
win::DialogTemplate ZonesTemplate() {
  return MemberRangeTemplate("Animate Zones", "Zone",
                             {223, 226, 224, 225, 214, 215, 217, 218, 221, 222});
}

// The pairs interleave: 207 labels list 209 and 208 labels list 210.
win::DialogTemplate MapsTemplate() {
  return MemberRangeTemplate("Animate XY-Mappings", "Map",
                             {207, 209, 208, 210, 198, 199, 202, 203, 200, 206});
}

win::DialogTemplate ContTemplate() {
  // Levels are typed as numbers, so the start and end are edit fields with Commit events, unlike
  // the lists for zones and maps.
  std::vector<win::DialogItemTemplate> items = {Label(180, "&Start Level Number", 8, 8, 80),
                                                DialogItem(183, "Edit", "", Field, 96, 8, 40, 12),
                                                Label(181, "&End Level Number", 8, 26, 80),
                                                DialogItem(184, "Edit", "", Field, 96, 26, 40, 12),
                                                Label(182, "&Level Number Skip", 8, 44, 80),
                                                DialogItem(185, "Edit", "", Field, 96, 44, 40, 12)};
  AddStepRow(&items, 60, "Current Level : ", 187, 188);
  return AnimatePanel("Animate Contour Levels", 130, 191, 192, std::move(items));
}

win::DialogTemplate PlanesTemplate() {
  // WS_GROUP on the first button opens the group within which the automatic radio buttons clear
  // each other.
  std::vector<win::DialogItemTemplate> items = {
      DialogItem(161, "Button", "&I-Planes", Radio | win::WS_GROUP, 8, 8, 56, 10),
      DialogItem(162, "Button", "&J-Planes", Radio, 70, 8, 56, 10),
      DialogItem(163, "Button", "&K-Planes", Radio, 132, 8, 56, 10),
      Label(164, "&Start Index", 8, 26, 60),
      DialogItem(165, "Edit", "", Field, 96, 26, 50, 12),
      Label(166, "&End Index", 8, 44, 60),
      DialogItem(167, "Edit", "", Field, 96, 44, 50, 12),
      Label(168, "&Index Skip", 8, 62, 60),
      DialogItem(169, "Edit", "", Field, 96, 62, 50, 12)};
  // The radio row pushes everything down by 18 units compared with the contour dialog, hence 78
  // for 60 here and 148 for 130 in the panel height.
  AddStepRow(&items, 78, "Current Index : ", 172, 173);
  return AnimatePanel("Animate IJK-Planes", 148, 170, 176, std::move(items));
}

// Both arrays follow the order of BlankState_s Start and End, and BlankEvents numbers its events
// by the same index. The number below each field belongs to its label, as 114 for 115.
constexpr int BlankStartFields[6] = {115, 117, 119, 121, 123, 125};
constexpr int BlankEndFields[6] = {128, 130, 132, 134, 136, 138};
constexpr const char *BlankNames[6] = {"I-Min", "J-Min", "K-Min", "I-Max", "J-Max", "K-Max"};

win::DialogTemplate BlankTemplate() {
  std::vector<win::DialogItemTemplate> items = {Label(113, "Starting Index (% of Max)", 8, 4, 120),
                                                Label(126, "Ending Index (% of Max)", 8, 46, 120)};
  for (int i = 0; i < 6; i++) {
    // Minima fill the upper row and maxima the lower. For i = 4, J-Max, x is 8 + 62 = 70 and row
    // is 14, which puts the start field at 96, 30 and the end field at 96, 72.
    const int x = 8 + (i % 3) * 62, row = i < 3 ? 0 : 14;
    items.push_back(Label(BlankStartFields[i] - 1, BlankNames[i], x, 16 + row, 26));
    items.push_back(DialogItem(BlankStartFields[i], "Edit", "", Field, x + 26, 16 + row, 32, 12));
    items.push_back(Label(BlankEndFields[i] - 1, BlankNames[i], x, 58 + row, 26));
    items.push_back(DialogItem(BlankEndFields[i], "Edit", "", Field, x + 26, 58 + row, 32, 12));
  }
  items.push_back(Label(139, "&Number of Steps", 8, 90, 80));
  items.push_back(DialogItem(140, "Edit", "", Field, 96, 90, 50, 12));
  AddStepRow(&items, 106, "Current Step : ", 142, 143);
  return AnimatePanel("Animate IJK-Blanking", 176, 146, 147, std::move(items));
}

win::DialogTemplate StreamTemplate() {
  // There is no step row, which is why the class for this dialog is given Box 0.
  return AnimatePanel("Animate Streamtraces", 90, 155, 156,
                      {Label(151, "&Steps Per Cycle", 8, 8, 80),
                       DialogItem(152, "Edit", "", Field, 96, 8, 50, 12),
                       Label(153, "&Number of Cycles", 8, 26, 80),
                       DialogItem(154, "Edit", "", Field, 96, 26, 50, 12)});
}

// These keys number the templates and differ from the dialog numbers 4 to 9 that the launchers are
// registered under.
void AddAnimateResources(win::ResourceTable *Table) {
  Table->Dialogs[211] = ZonesTemplate();
  Table->Dialogs[195] = MapsTemplate();
  Table->Dialogs[179] = ContTemplate();
  Table->Dialogs[159] = PlanesTemplate();
  Table->Dialogs[112] = BlankTemplate();
  Table->Dialogs[150] = StreamTemplate();
  // Each step box holds two buttons in one row: "+", an upward triangle
  // with a plus sign cut out, and "-", a downward one with a minus sign.
  GlyphCanvas plus, minus;
  // The sign is drawn after the triangle; in the other order the fill would cover it.
  plus.Polygon({{7, 1}, {14, 13}, {1, 13}}, 'k').Line(4, 10, 10, 10, '.').Line(7, 7, 7, 12, '.');
  minus.Polygon({{1, 1}, {14, 1}, {7, 13}}, 'k').Line(4, 4, 10, 4, '.');
  for (int box : {218, 203, 188, 173, 143}) {
    Table->Strings[box] = "2";
    // The order "+", "-" must match m_buttons, or the pictures would show on the wrong buttons.
    AddBoxPictures(box, {plus.Done(), minus.Done()});
  }
}

using EventTable_pf = std::vector<ControlEvent_s> (*)();

// The thin class of one animation dialog: the number's table row, its
// controller and event table, the text fields bound as engine edit fields
// and the step box (Box 0: none) with its "+" and "-" buttons.
template <int32_t Number, DialogCallback_pf Callback, EventTable_pf Events, int Box, int Plus,
          int Minus>
class CQZAnimateDialog : public CQZPatternDialog {
public:
  // The table is built at run time, so the template takes the function that makes it rather than
  // the table itself.
  explicit CQZAnimateDialog(DialogStart_s Start)
      : CQZPatternDialog(Number, Start, Callback, Events()) {}

protected:
  // Commit rows alone decide which controls become CQZEdit, so a new text field needs a template
  // item and a Commit row but no code here. A number that cannot be subclassed ends the setup with
  // FALSE.
  Boolean_t SubclassControls() override {
    for (const ControlEvent_s &e : Events()) {
      if (e.Kind != ControlEvent_s::Commit)
        continue;
      // Held by pointer so that a growing m_fields does not move an edit object already attached
      // to its window.
      auto &field = m_fields.emplace_back(std::make_unique<CQZEdit>());
      if (!field->SubclassDlgItem(e.ControlId, m_hWnd))
        return false;
    }
    // Box 0 succeeds at once without touching m_box; otherwise the result of Setup decides.
    return Box == 0 || m_box.Setup(Box, m_hWnd, m_buttons.data(), 2, false);
  }

private:
  std::vector<std::unique_ptr<CQZEdit>> m_fields;
  // Static, so the pointer handed to Setup stays valid for longer than any one dialog.
  static constexpr std::array<int, 2> m_buttons{Plus, Minus};
  CQZBMButtonBox m_box;
};

using E = ControlEvent_s;

// Each row pairs a control with a way of being used and the event code for the controller. The
// codes must match what the callback tests for; 219 and 220 are the "+" and "-" buttons.
std::vector<ControlEvent_s> ZonesEvents() {
  return {{226, E::ListEnd, 54136}, {225, E::ListEnd, 54138}, {215, E::Commit, 54131},
          {219, E::Clicked, 54139}, {220, E::Clicked, 54140}, {221, E::Clicked, 54132},
          {222, E::Clicked, 54134}};
}

std::vector<ControlEvent_s> MapsEvents() {
  return {{209, E::ListEnd, 54126}, {210, E::ListEnd, 54128}, {199, E::Commit, 54120},
          {204, E::Clicked, 54129}, {205, E::Clicked, 54130}, {200, E::Clicked, 54122},
          {206, E::Clicked, 54124}};
}

std::vector<ControlEvent_s> ContEvents() {
  return {{183, E::Commit, 54100},  {184, E::Commit, 54102},  {185, E::Commit, 54104},
          {189, E::Clicked, 54110}, {190, E::Clicked, 54112}, {191, E::Clicked, 54106},
          {192, E::Clicked, 54108}};
}

// The three radio buttons have an event each, so the controller learns the chosen plane from the
// code itself.
std::vector<ControlEvent_s> PlanesEvents() {
  return {{161, E::Clicked, 54070}, {162, E::Clicked, 54072}, {163, E::Clicked, 54074},
          {165, E::Commit, 54076},  {167, E::Commit, 54078},  {169, E::Commit, 54080},
          {174, E::Clicked, 54086}, {175, E::Clicked, 54088}, {170, E::Clicked, 54082},
          {176, E::Clicked, 54084}};
}

// The codes advance by two per field and the blocks join up: 54010 to 54020 for the start box,
// 54022 to 54032 for the end box, then 54034 for the number of steps. A field added to either box
// would run into the next block.
std::vector<ControlEvent_s> BlankEvents() {
  std::vector<ControlEvent_s> events;
  for (int i = 0; i < 6; i++)
    events.push_back({BlankStartFields[i], E::Commit, 54010 + 2 * i});
  for (int i = 0; i < 6; i++)
    events.push_back({BlankEndFields[i], E::Commit, 54022 + 2 * i});
  events.insert(events.end(), {{140, E::Commit, 54034},
                               {144, E::Clicked, 54039},
                               {145, E::Clicked, 54040},
                               {146, E::Clicked, 54036},
                               {147, E::Clicked, 54038}});
  return events;
}

// Two Commit rows make two bound fields; with no stepping there are no "+" and "-" rows.
std::vector<ControlEvent_s> StreamEvents() {
  return {{152, E::Commit, 54052},
          {154, E::Commit, 54054},
          {155, E::Clicked, 54056},
          {156, E::Clicked, 54058}};
}

// One class per dialog, as the registry's launchers make them.
using CQZAnimateZonesDialog =
    CQZAnimateDialog<9, AnimateZonesDialogCallback, ZonesEvents, 218, 219, 220>;
using CQZAnimateMapsDialog =
    CQZAnimateDialog<8, AnimateMapsDialogCallback, MapsEvents, 203, 204, 205>;
using CQZAnimateContDialog =
    CQZAnimateDialog<7, AnimateContDialogCallback, ContEvents, 188, 189, 190>;
using CQZAnimateBlankDialog =
    CQZAnimateDialog<4, AnimateBlankDialogCallback, BlankEvents, 143, 144, 145>;
using CQZAnimateStreamDialog =
    CQZAnimateDialog<5, AnimateStreamDialogCallback, StreamEvents, 0, 0, 0>;

// The planes dialog starts with "&I-Planes" checked.
class CQZAnimatePlanesDialog
    : public CQZAnimateDialog<6, AnimatePlanesDialogCallback, PlanesEvents, 173, 174, 175> {
public:
  using CQZAnimateDialog::CQZAnimateDialog;

protected:
  Boolean_t SubclassControls() override {
    // Agrees with the initial 'I' of Planes.IJOrK. Automatic radio buttons come up unchecked, so
    // without this the group would show no choice until one is set.
    DlgToggleSet(MakeControlId(6, 0, 161), true);
    return CQZAnimateDialog::SubclassControls();
  }
};

} // namespace animate_win
} // namespace

// Each number must equal the class's own Number argument and the constant in AnimateInternal.h,
// since Relaunch looks the launcher up by that constant and does nothing when it finds none.
void InstallAnimateDialogs() {
  using namespace animate_win;
  AddEngineResourceAdder(AddAnimateResources);
  RegisterDialogLauncher(9, LaunchPatternDialog<CQZAnimateZonesDialog>);
  RegisterDialogLauncher(8, LaunchPatternDialog<CQZAnimateMapsDialog>);
  RegisterDialogLauncher(7, LaunchPatternDialog<CQZAnimateContDialog>);
  RegisterDialogLauncher(6, LaunchPatternDialog<CQZAnimatePlanesDialog>);
  RegisterDialogLauncher(4, LaunchPatternDialog<CQZAnimateBlankDialog>);
  RegisterDialogLauncher(5, LaunchPatternDialog<CQZAnimateStreamDialog>);
}
